#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/framework/CFileDialog.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/MessageBoxScript.h"

using platform::DialogDriver;
using platform::MessageBoxScript;

namespace {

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

const char* kFilter = "Business Files (*.qor)|*.qor|All Files (*.*)|*.*||";

} // namespace

TEST_F(FileDialog, ChoosingAFileInAFolder) {
    CFileDialog dlg(TRUE, "qor", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    std::string initial = dir.win();
    dlg.m_ofn.lpstrInitialDir = initial.c_str();
    dlg.m_ofn.lpstrTitle = "Open Business File";
    std::string listed, folder, inOld;
    DialogDriver::Script({
        [&] {
            folder = DialogDriver::Text(IDC_FILEDLG_FOLDER);
            HWND list = DialogDriver::Control(IDC_FILEDLG_LIST);
            for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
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
    EXPECT_EQ(listed, "[..];[Old];acme.qor;");
    // The folder as the desktop shows it, the typed "old" spelt as on disk.
    EXPECT_EQ(folder, dir.path());
    EXPECT_EQ(inOld, dir.file("Old"));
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
    CFileDialog dlg(FALSE, "qor", "acme", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    std::string initial = dir.win();
    dlg.m_ofn.lpstrInitialDir = initial.c_str();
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
    POSITION pos = dlg.GetStartPosition();
    EXPECT_EQ(dlg.GetNextPathName(pos), dlg.GetPathName());
    EXPECT_EQ(pos, nullptr);
}

TEST_F(FileDialog, CancelChoosesNothing) {
    CFileDialog dlg(TRUE);
    DialogDriver::Script({[] { DialogDriver::Key(VK_ESCAPE); }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetPathName(), "");
    EXPECT_EQ(dlg.GetStartPosition(), nullptr);
}
