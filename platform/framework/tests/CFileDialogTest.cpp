/*
 * Runs the modal file dialog against a real temporary folder and checks the paths, lists and
 * message boxes it yields. DoModal holds the test until the dialog closes, so the steps are queued
 * with DialogDriver::Script beforehand and play while the dialog is up. Text that exists just
 * while the controls live is captured inside a step; the chosen path is read from the dialog
 * object afterwards. MessageBoxScript supplies answers and records the boxes shown; it is shared
 * by the tests, so the fixture resets it around them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/PathResolver.h"
#include "platform/framework/CFileDialog.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/MessageBoxScript.h"

using platform::DialogDriver;
using platform::MessageBoxScript;

namespace c_file_dialog_test {

// The folder holds one file that fits the first filter, one that doesn't, and a subfolder with a
// fitting file of its own, so a listing shows filtering and folder entries at once.
struct FileDialog : wtest::WindowTest {
    void SetUp() override {
        wtest::WindowTest::SetUp();
        MessageBoxScript::Reset();
        dir.write("acme.qor", "x");
        dir.write("notes.txt", "x");
        std::filesystem::create_directory(dir.file("Old"));
        dir.write("Old/older.qor", "x");
    }
    void TearDown() override {
        MessageBoxScript::Reset();
        wtest::WindowTest::TearDown();
    }
    TempDir dir;
};

// Label and pattern pairs separated by bars, with a double bar at the end. The first pair applies
// when the dialog opens, which keeps notes.txt out of the list.
const char* kFilter = "Business Files (*.qor)|*.qor|All Files (*.*)|*.*||";

TEST_F(FileDialog, ChoosingAFileInAFolder) {
    CFileDialog dlg(TRUE, "qor", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    // lpstrInitialDir is a bare pointer, so this string must stay alive until DoModal has
    // returned.
    std::string initial = dir.win();
    dlg.m_ofn.lpstrInitialDir = initial.c_str();
    dlg.m_ofn.lpstrTitle = "Open Business File";
    std::string listed, folder, inOld;
    DialogDriver::Script({
        [&] {
            folder = DialogDriver::Text(IDC_FILEDLG_FOLDER);
            HWND list = DialogDriver::Control(IDC_FILEDLG_LIST);
            for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
                // LB_GETTEXT takes no buffer size; the names made by the fixture, brackets
                // included, fit well within 64 characters.
                char buf[64];
                SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(buf));
                listed += std::string(buf) + ";";
            }
            DialogDriver::Type(IDC_FILEDLG_NAME, "missing");
        },
        [] { DialogDriver::Key(VK_RETURN); }, // refused: not found
        [] { DialogDriver::Type(IDC_FILEDLG_NAME, "old"); },
        [] { DialogDriver::Key(VK_RETURN); }, // into the folder
        [&] {
            inOld = DialogDriver::Text(IDC_FILEDLG_FOLDER);
            DialogDriver::Choose(IDC_FILEDLG_LIST, "older");
        },
        [] { DialogDriver::Click("&Open"); },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The parent entry and the folders come bracketed and ahead of the files.
    EXPECT_EQ(listed, "[..];[Old];acme.qor;");
    // The folder as the desktop shows it, the typed "old" spelt as on disk.
    EXPECT_EQ(folder, dir.path());
    EXPECT_EQ(inOld, dir.file("Old"));
    // Just the missing name raised a box. Typing "old" opened a folder, which needs no message.
    // The caption is the title set in lpstrTitle.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].caption, "Open Business File");
    EXPECT_EQ(MessageBoxScript::Shown()[0].text,
              "missing\nFile not found.\nPlease verify the correct file name was given.");
    EXPECT_EQ(dlg.GetPathName(), (dir.win() + "\\Old\\older.qor").c_str());
    EXPECT_EQ(dlg.GetFileName(), "older.qor");
    EXPECT_EQ(dlg.GetFileTitle(), "older");
    EXPECT_EQ(dlg.GetFileExt(), "qor");
}

TEST_F(FileDialog, SavingOverAFileAsksFirst) {
    // The name has no extension, so "qor" is added and the result meets the existing acme.qor.
    CFileDialog dlg(FALSE, "qor", "acme", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    std::string initial = dir.win();
    dlg.m_ofn.lpstrInitialDir = initial.c_str();
    // Answers are used in the order queued: the first Enter gets No and the dialog stays open, the
    // second asks again, gets Yes and closes it. That is why two boxes are expected below.
    MessageBoxScript::Answer(IDNO);
    MessageBoxScript::Answer(IDYES);
    DialogDriver::Script({
        [] { DialogDriver::Key(VK_RETURN); },
        [] { DialogDriver::Key(VK_RETURN); },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text,
              "acme.qor already exists.\nDo you want to replace it?");
    EXPECT_EQ(MessageBoxScript::Shown()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_EQ(dlg.GetPathName(), (dir.win() + "\\acme.qor").c_str());
    // With a single file chosen, the first step of the walk returns the full path and leaves the
    // position null.
    POSITION pos = dlg.GetStartPosition();
    EXPECT_EQ(dlg.GetNextPathName(pos), dlg.GetPathName());
    EXPECT_EQ(pos, nullptr);
}

// Without a folder of its own the dialog opens in the user's documents
// folder, as the desktop names it, never in the current folder (the
// program's, which may be read-only).
TEST_F(FileDialog, OpensFirstInTheUsersDocuments) {
    std::filesystem::create_directories(dir.file("config"));
    std::filesystem::create_directories(dir.file("Papers"));
    // The desktop's own setting for the documents folder; $HOME stands for the temporary folder
    // once the variable is replaced below.
    dir.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    dir.write("Papers/books.qor", "x");
    // had tells a variable that was unset from one set to an empty string, so the former is unset
    // again rather than left empty.
    struct Env {
        std::string name, old;
        bool had;
    };
    std::vector<Env> saved;
    for (auto [name, value] : {std::pair<const char*, std::string>{"HOME", dir.path()},
                               {"XDG_CONFIG_HOME", dir.file("config")}}) {
        const char* old = std::getenv(name);
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive the change.
        saved.push_back({name, old ? old : "", old != nullptr});
        ::setenv(name, value.c_str(), 1);
    }
    CFileDialog open(TRUE, "qor", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    DialogDriver::Script({
        [] { DialogDriver::Type(IDC_FILEDLG_NAME, "books.qor"); },
        [] { DialogDriver::Key(VK_RETURN); },
    });
    const INT_PTR opened = open.DoModal();
    // A name with its folder keeps it.
    CFileDialog save(FALSE, "qor", (dir.win() + "\\acme").c_str(), OFN_HIDEREADONLY, kFilter);
    DialogDriver::Script({[] { DialogDriver::Key(VK_RETURN); }});
    const INT_PTR saved2 = save.DoModal();
    // The environment belongs to the whole process. It is put back before the first ASSERT, since
    // a failing ASSERT leaves the test at once and would pass the changed folders on to later
    // tests.
    for (const Env& e : saved)
        e.had ? ::setenv(e.name.c_str(), e.old.c_str(), 1) : ::unsetenv(e.name.c_str());
    ASSERT_EQ(opened, IDOK);
    EXPECT_EQ(std::string(open.GetPathName()),
              std::string(PathResolver::ToWindows(dir.file("Papers/books.qor"))));
    ASSERT_EQ(saved2, IDOK);
    EXPECT_EQ(save.GetPathName(), (dir.win() + "\\acme.qor").c_str());
}

TEST_F(FileDialog, CancelChoosesNothing) {
    CFileDialog dlg(TRUE);
    DialogDriver::Script({[] { DialogDriver::Key(VK_ESCAPE); }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetPathName(), "");
    // After a cancel there is no file to walk, so the position is null from the start.
    EXPECT_EQ(dlg.GetStartPosition(), nullptr);
}

} // namespace c_file_dialog_test
