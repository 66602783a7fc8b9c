// Print Blank Forms driven headless on the sample print-form files: which
// files are listed, refilling when the program is activated again, Find,
// and the job of every page of the chosen files under their real names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/CFileDialog.h"
#include "platform/framework/CWnd.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinStyles.h"
#include "printing/CPrintFormsDlg.h"
#include "printing/PrintFormFile.h"
#include "printing/tests/PrintFixture.h"

namespace print_forms_dlg_test {

namespace fs = std::filesystem;
using platform::DialogDriver;

// Drives the Print Blank Forms dialog through its real modal loop and compares the job it leaves
// with the files on disk. Each test queues its steps with DialogDriver::Script before DoModal or
// Run, because those calls return only once the dialog has closed; the steps click, type and store
// what they see in the test's locals. After that the job is read from the dialog object, or the
// messages from Boxes. The program folder holds copies of the sample forms, so tests rename,
// delete and add files there. Pages reads a file's page count from its header, to work out the
// entries to expect.
WORD Pages(const fs::path& file) {
    const std::string bytes = printfixture::ReadAll(file);
    PrintFormHeader header;
    PrintDataError error;
    EXPECT_TRUE(header.Parse(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), error));
    return header.pages;
}

class PrintFormsDlgTest : public PrintWindowFixture<> {
protected:
    // Asks the list box itself, so it has to be called from a script step, while the dialog is
    // open.
    int Listed() const {
        return static_cast<int>(
            ::SendMessage(DialogDriver::Control(CPrintFormsDlg::IDC_FORMS), LB_GETCOUNT, 0, 0));
    }
    // The job's entries as "name page".
    static std::vector<std::string> Job(const CPrintFormsDlg& dlg) {
        std::vector<std::string> out;
        // Entries are numbered from 1 to GetCount() inclusive.
        for (WORD n = 1; n <= dlg.GetList().GetCount(); ++n) {
            PrintItem item;
            dlg.GetList().GetItem(n, &item);
            const WORD flags = item.flags;
            const DWORD print = item.print;
            EXPECT_EQ(flags, PRINT_FLAG_FILE_PAGE);
            EXPECT_EQ(print, 1u);
            // For a file page the form field carries the page number, so page 2 of MILEAGE reads
            // "MILEAGE 2".
            out.push_back(std::string(item.laserName) + " " + std::to_string(item.form));
        }
        return out;
    }
};

TEST_F(PrintFormsDlgTest, OnlyOurFilesAreListedAndEveryPageOfTheChosenOnesIsAJob) {
    // A copy whose title differs in case is no print form of ours; a file
    // renamed, with a dot in its name, prints under the name it has now.
    std::string foreign = printfixture::ReadAll(program / "PAYROLL.XWD");
    // The title starts at the file's first byte, so this one letter spoils it and leaves the rest
    // of the file intact.
    foreign[0] = static_cast<char>(std::tolower(foreign[0]));
    std::ofstream(program / "OTHER.XWD", std::ios::binary) << foreign;
    // Only the last extension is dropped for the printed name: MY.PAY.XWD becomes "MY.PAY".
    fs::rename(program / "PAYROLL.XWD", program / "MY.PAY.XWD");
    const WORD mileage = Pages(program / "MILEAGE.XWD");
    const WORD payroll = Pages(program / "MY.PAY.XWD");

    CPrintFormsDlg dlg(&main);
    int listed = -1;
    std::string description;
    // The first step runs before any click, so it sees the list and description as the dialog
    // opens. It writes to locals by reference, which is sound because they outlive DoModal.
    DialogDriver::Script({[&] {
                              listed = Listed();
                              description = DialogDriver::Text(CPrintFormsDlg::IDC_DESCRIPTION);
                          },
                          [] { DialogDriver::Click(CPrintFormsDlg::IDC_SELECT_ALL); },
                          [] { DialogDriver::Click(IDOK); }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // MILEAGE and MY.PAY; OTHER.XWD is left out for its title.
    EXPECT_EQ(listed, 2);
    EXPECT_FALSE(description.empty());
    std::vector<std::string> expected;
    // Listed in the folder's order; each file's pages in order.
    for (WORD p = 1; p <= mileage; ++p)
        expected.push_back("MILEAGE " + std::to_string(p));
    for (WORD p = 1; p <= payroll; ++p)
        expected.push_back("MY.PAY " + std::to_string(p));
    std::vector<std::string> job = Job(dlg);
    // A directory has no guaranteed order, so both sides are sorted and only the set of entries is
    // compared.
    std::sort(job.begin(), job.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(job, expected);
    // Ties the counts to the sample files, so that two empty lists could not pass as equal.
    EXPECT_EQ(mileage + payroll, 5);
}

TEST_F(PrintFormsDlgTest, ClearAllLeavesAnEmptyJobAndADeletedFileGoesOnActivation) {
    CPrintFormsDlg dlg(&main);
    int before = -1, after = -1;
    DialogDriver::Script({[&] { before = Listed(); },
                          [&] {
                              // The file goes while the dialog is open. SendMessage returns after
                              // the message has been handled, so the count on the next line is
                              // that of the refilled list.
                              fs::remove(program / "PAYROLL.XWD");
                              ::SendMessage(DialogDriver::Active(), WM_ACTIVATEAPP, TRUE, 0);
                              after = Listed();
                          },
                          [] { DialogDriver::Click(CPrintFormsDlg::IDC_SELECT_ALL); },
                          [] { DialogDriver::Click(CPrintFormsDlg::IDC_CLEAR_ALL); },
                          [] { DialogDriver::Click(IDOK); }});
    // OK closes the dialog with IDOK even when nothing is selected; the empty job is what tells
    // the caller.
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(dlg.GetList().GetCount(), 0);
}

TEST_F(PrintFormsDlgTest, FindCopiesForeignFoldersFilesAndNeverTheProgramsOwn) {
    // A base name longer than a laser form's name is copied, listed and
    // printed under that name.
    fs::create_directories(root / "downloads");
    fs::copy_file(program / "PAYROLL.XWD", root / "downloads" / "PAYROLL2026.XWD");
    std::ofstream(root / "downloads" / "JUNK.XWD") << "not a print form";
    // Noted before the dialog opens, to show at the end that finding the program's own file did
    // not rewrite it.
    const auto before = fs::last_write_time(program / "MILEAGE.XWD");

    CPrintFormsDlg dlg(&main);
    int listed = -1;
    const std::string found = static_cast<LPCTSTR>(
        PathResolver::ToWindows((root / "downloads" / "PAYROLL2026.XWD").string()));
    const std::string junk =
        static_cast<LPCTSTR>(PathResolver::ToWindows((root / "downloads" / "JUNK.XWD").string()));
    const std::string own =
        static_cast<LPCTSTR>(PathResolver::ToWindows((program / "MILEAGE.XWD").string()));
    // One Find takes three steps: open the file dialog, type the path, confirm. The path is
    // captured by value because the steps run inside DoModal, when the list the loop below walks
    // no longer exists.
    auto find = [](const std::string& path) {
        return std::vector<std::function<void()>>{
            [] { DialogDriver::Click(CPrintFormsDlg::IDC_FIND); },
            [path] { DialogDriver::Type(IDC_FILEDLG_NAME, path); },
            [] { DialogDriver::Click(IDOK); }};
    };
    std::vector<std::function<void()>> steps;
    for (const std::string& path : {found, junk, own})
        for (auto& step : find(path))
            steps.push_back(step);
    steps.push_back([&] { listed = Listed(); });
    steps.push_back([] { DialogDriver::Click(CPrintFormsDlg::IDC_SELECT_ALL); });
    steps.push_back([] { DialogDriver::Click(IDOK); });
    DialogDriver::Script(std::move(steps));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The two sample forms and the copied PAYROLL2026; the junk file adds nothing, nor does the
    // program's own.
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(printfixture::ReadAll(program / "PAYROLL2026.XWD"),
              printfixture::ReadAll(program / "PAYROLL.XWD"));
    const std::vector<std::string> job = Job(dlg);
    EXPECT_NE(std::find(job.begin(), job.end(), "PAYROLL2026 1"), job.end());
    EXPECT_FALSE(fs::exists(program / "JUNK.XWD"));
    EXPECT_EQ(fs::last_write_time(program / "MILEAGE.XWD"), before);
}

// A print form that cannot be copied into the program's folder says which
// file and why, and what was in the way stays as it was.
TEST_F(PrintFormsDlgTest, AFindThatCannotCopySaysWhichFileAndWhy) {
    fs::create_directories(root / "downloads");
    fs::copy_file(program / "PAYROLL.XWD", root / "downloads" / "BLOCKED.XWD");
    const std::string found = static_cast<LPCTSTR>(
        PathResolver::ToWindows((root / "downloads" / "BLOCKED.XWD").string()));
    // The place the copy would go to, which each case fills with something that cannot be
    // overwritten.
    const fs::path inTheWay = program / "BLOCKED.XWD";
    const struct {
        const char* what;
        std::function<void()> block;
        const char* cause;
    } cases[] = {
        {"read-only file",
         [&] {
             // The stream closes at the end of this statement, before the write permission is
             // taken away on the next.
             std::ofstream(inTheWay) << "an older form";
             fs::permissions(inTheWay, fs::perms::owner_read | fs::perms::group_read);
         },
         "A read-only file of that name is in the way."},
        {"folder", [&] { fs::create_directories(inTheWay); },
         "A folder of that name is in the way."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, as a folder cannot be created where a file still
        // stands. On the first round there is nothing to remove, which is no error.
        fs::remove_all(inTheWay);
        c.block();
        // Forgets earlier messages, so that Boxes() below holds those of this case alone.
        platform::MessageBoxScript::Reset();
        CPrintFormsDlg dlg(&main);
        // The OK closes the file dialog; the forms dialog stays open after the failed copy and
        // needs the Cancel.
        DialogDriver::Script({[] { DialogDriver::Click(CPrintFormsDlg::IDC_FIND); },
                              [found] { DialogDriver::Type(IDC_FILEDLG_NAME, found); },
                              [] { DialogDriver::Click(IDOK); },
                              [] { DialogDriver::Click(IDCANCEL); }});
        dlg.DoModal();
        const std::string destination = static_cast<LPCTSTR>(
            PathResolver::ToDisplay(PathResolver::ToWindows(inTheWay.string())));
        EXPECT_EQ(Boxes(),
                  std::vector<std::string>{
                      static_cast<LPCTSTR>(PathResolver::ToDisplay(found.c_str())) +
                      std::string(" could not be copied to ") + destination + ".\n\n" + c.cause});
        // A folder in the way must still be one, and the read-only file must not have been turned
        // into one.
        EXPECT_EQ(fs::is_directory(inTheWay), std::string(c.what) == "folder");
        // Gives the owner full rights again for the clean-up. This overload throws when the path
        // does not exist, so it also requires that the obstacle survived.
        fs::permissions(inTheWay, fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(inTheWay);
}

TEST_F(PrintFormsDlgTest, NothingChosenSaysSoAndPrintsNothing) {
    // A single step is enough, because OK closes the dialog even with nothing selected; the
    // message comes from Run.
    DialogDriver::Script({[] { DialogDriver::Click(IDOK); }});
    CPrintFormsDlg::Run();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"No forms selected to print."});
    // Files returns an empty list for a folder that was never created as well, so this holds
    // whether or not the pdf folder exists.
    EXPECT_TRUE(Files("pdf").empty());
}

} // namespace print_forms_dlg_test
