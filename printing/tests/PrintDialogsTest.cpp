// The print dialogs driven headless: Print Options, the progress animation
// and its Cancel, and the batch file beside a print-to-file output.
#include <gtest/gtest.h>

#include <string>

#include "controls/CAnimTimer.h"
#include "controls/CBMPLibrary.h"
#include "controls/tests/AnimTimerOwner.h"
#include "platform/core/FileApi.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/PrinterSelection.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/WinStyles.h"
#include "printing/CPreview.h"
#include "printing/CPrintOptionsDlg.h"
#include "printing/CPrintProgressDlg.h"
#include "printing/tests/PrintFixture.h"

namespace print_dialogs_test {

using platform::DialogDriver;

// What one run of Print Options left behind: the answer of DoModal, the choices read from the
// dialog object after it closed, and the kind then found in the profile. The kind is 2 for graphic
// and 4 for laser.
struct OptionsResult {
    INT_PTR answer;
    WORD kind;
    WORD copies;
    BOOL preview;
    // Unsigned like the profile call that fills it, so the default of -1 for a missing entry shows
    // as a huge number and cannot pass for a kind.
    UINT stored;
};

// The fixture's main window is an AnimTimerOwner, whose timer pointer the progress test sets and
// clears again.
class PrintDialogs : public PrintWindowFixture<ctltest::AnimTimerOwner> {
protected:
    // Runs Print Options with the stored kind and the steps given.
    OptionsResult Options(WORD allowed, int stored, BOOL allowPreview,
                          std::vector<std::function<void()>> steps) {
        // Written before every run, so a kind stored by an earlier run in the same test cannot
        // decide the next one.
        app->WriteProfileInt("Settings", "PrintType", stored);
        CPrintOptionsDlg dlg(&holder, &main, CPrintOptionsDlg::IDD, allowPreview);
        // The allowed kinds are bits of a mask: 0x0002 leaves only graphic, 0x0006 is 2 | 4 and
        // leaves both.
        dlg.m_allowed = allowed;
        dlg.m_title = "Print Business Income Statement";
        // The script has to be in place before DoModal, which returns only once one of the steps
        // has closed the dialog.
        DialogDriver::Script(std::move(steps));
        OptionsResult r{};
        r.answer = dlg.DoModal();
        r.kind = dlg.m_kind;
        r.copies = dlg.m_copies;
        r.preview = dlg.m_bPreview;
        r.stored = app->GetProfileInt("Settings", "PrintType", -1);
        return r;
    }
};

TEST_F(PrintDialogs, PrintOptionsChoosesTheKindAndReadsTheCopies) {
    // The stored laser kind where laser forms are not allowed: graphic.
    std::string caption, printer;
    // Starts as the wrong answer, so the check below also fails if the step never ran.
    bool laserEnabled = true;
    OptionsResult r =
        Options(0x0002, 4, TRUE,
                {[&] {
                     char text[128] = {};
                     ::GetWindowText(DialogDriver::Active(), text, sizeof text);
                     caption = text;
                     printer = DialogDriver::Text(CPrintOptionsDlg::IDC_PRINTER);
                     laserEnabled = DialogDriver::Enabled(CPrintOptionsDlg::IDC_LASER);
                     // Checked inside the step because the controls exist only while the dialog is
                     // up.
                     EXPECT_EQ(DialogDriver::Check(CPrintOptionsDlg::IDC_GRAPHIC), BST_CHECKED);
                     EXPECT_EQ(DialogDriver::Text(CPrintOptionsDlg::IDC_COPIES), "1");
                 },
                 [] { DialogDriver::Click(IDOK); }});
    EXPECT_EQ(caption, "Print Business Income Statement");
    EXPECT_EQ(printer, "Office Laser");
    EXPECT_FALSE(laserEnabled);
    EXPECT_EQ(r.answer, IDOK);
    EXPECT_EQ(r.kind, 2);
    // OK stores the kind in use, so the laser kind 4 stored before the run is now 2.
    EXPECT_EQ(r.stored, 2u);

    // Numbers from 1 to 99 are kept, with leading zeros or a blank allowed: "007" gives 7 and "
    // 12" gives 12. Zero, three digits above the limit and an empty box all fall back to one copy.
    const struct {
        const char* typed;
        WORD copies;
    } copies[] = {{"007", 7}, {"0", 1}, {"100", 1}, {"", 1}, {" 12", 12}, {"99", 99}};
    for (const auto& c : copies) {
        // The steps may hold c by reference, since the dialog has run and closed before Options
        // returns.
        r = Options(0x0006, 4, TRUE,
                    {[&] {
                         // Set as a paste would, past the box's two characters.
                         ::SetWindowText(DialogDriver::Control(CPrintOptionsDlg::IDC_COPIES),
                                         c.typed);
                     },
                     [] { DialogDriver::Click(IDOK); }});
        EXPECT_EQ(r.copies, c.copies) << "\"" << c.typed << "\"";
        EXPECT_EQ(r.kind, 4);
    }

    // Laser with Preview: the profile keeps laser, the preview shows graphic.
    r = Options(0x0006, 2, TRUE,
                {[] { DialogDriver::Click(CPrintOptionsDlg::IDC_LASER); },
                 [] { DialogDriver::Click(CPrintOptionsDlg::IDC_PREVIEW); },
                 [] { DialogDriver::Click(IDOK); }});
    EXPECT_TRUE(r.preview);
    EXPECT_EQ(r.stored, 4u);
    EXPECT_EQ(r.kind, 2);

    // The other button of the pair takes the choice over.
    r = Options(0x0006, 4, TRUE,
                {[] { DialogDriver::Click(CPrintOptionsDlg::IDC_GRAPHIC); },
                 [] { DialogDriver::Click(IDOK); }});
    EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(r.stored, 2u);

    // Hidden preview, and Cancel changes nothing.
    bool previewShown = true;
    // Both bits are allowed here, so the laser click before Cancel is a real change that Cancel
    // has to drop: the profile must still read 2.
    r = Options(0x0006, 2, FALSE,
                {[&] {
                     previewShown = ::IsWindowVisible(
                                        DialogDriver::Control(CPrintOptionsDlg::IDC_PREVIEW)) != 0;
                 },
                 [] { DialogDriver::Click(CPrintOptionsDlg::IDC_LASER); },
                 [] { DialogDriver::Click(IDCANCEL); }});
    EXPECT_FALSE(previewShown);
    EXPECT_EQ(r.answer, IDCANCEL);
    EXPECT_EQ(r.stored, 2u);
}

TEST_F(PrintDialogs, SetupChoosesTheProgramsPrinterAndTheLineFollows) {
    platform::PrinterSettings a, b;
    a.name = "Office Laser";
    b.name = "Back Office";
    a.pdfFolder = b.pdfFolder = (root / "pdf").string();
    platform::PrinterList::Configure({a, b});
    // Answers in place of the system's printer setup: it names the second printer in both handles
    // and returns TRUE, as a user's OK would.
    CWinApp::SetPrintPrompt([](PRINTDLG* pd) -> BOOL {
        pd->hDevNames =
            platform::PrinterSelection::MakeDevNames("winspool", "Back Office", "LPT2:", FALSE);
        pd->hDevMode = platform::PrinterSelection::MakeDevMode("Back Office");
        return TRUE;
    });
    std::string before, after;
    // Both readings come from one run of the dialog, so the line has to change as soon as Setup
    // returns, without OK.
    Options(0x0006, 4, TRUE,
            {[&] { before = DialogDriver::Text(CPrintOptionsDlg::IDC_PRINTER); },
             [] { DialogDriver::Click(CPrintOptionsDlg::IDC_SETUP); },
             [&] { after = DialogDriver::Text(CPrintOptionsDlg::IDC_PRINTER); },
             [] { DialogDriver::Click(IDCANCEL); }});
    // The prompt is static and would otherwise answer for later tests too.
    CWinApp::SetPrintPrompt(nullptr);
    EXPECT_EQ(before, "Office Laser");
    EXPECT_EQ(after, "Back Office on LPT2:");
}

TEST_F(PrintDialogs, TheProgressAnimationRunsSixFramesAndCancelAborts) {
    // Declared before the dialog that uses it, so it is destroyed after it.
    CAnimTimer timer;
    timer.SetMainWindow(main.m_hWnd);
    main.timer = &timer;
    CBMPLibrary library;
    library.SetDisplayCaps(32, 1);
    ASSERT_TRUE(library.Open());

    // Set on purpose, so that the check after Create can tell a cleared flag from one that was
    // never set.
    CPreview::SetAborted(TRUE);
    CPrintProgressDlg dlg(&main);
    dlg.SetServices(&library, &timer);
    ASSERT_TRUE(dlg.Create(CPrintProgressDlg::IDD, &main));
    EXPECT_FALSE(CPreview::IsAborted()); // a new dialog starts a new run
    EXPECT_EQ(CPreview::GetProgressWindow(), dlg.m_hWnd);
    ASSERT_TRUE(dlg.HasAnimation());
    EXPECT_EQ(dlg.GetStripSize().cx, 32);
    // The strip holds the six frames one above the other, 32 pixels each, which makes it 192 high.
    EXPECT_EQ(dlg.GetStripSize().cy, 6 * 32);
    char caption[64] = {};
    dlg.GetWindowText(caption, sizeof caption);
    EXPECT_STREQ(caption, AfxGetAppName());

    // The timer's first tick draws frame 1; each later one the next, and
    // after frame 6 frame 1 again.
    EXPECT_EQ(dlg.GetFrame(), 1);
    // Waits for the first change of frame, at most three intervals, so a timer that never ticks
    // fails the comparison below instead of hanging the test.
    for (int i = 0; i < 3 && dlg.GetFrame() == 1; ++i)
        platform::Desktop::Advance(CAnimTimer::kInterval);
    // Starts with the frame just reached, 2; six more intervals add 3, 4, 5, 6, 1 and 2, which
    // takes in the wrap.
    std::vector<int> frames{dlg.GetFrame()};
    for (int i = 0; i < 6; ++i) {
        platform::Desktop::Advance(CAnimTimer::kInterval);
        frames.push_back(dlg.GetFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 1, 2}));

    // Cancel through the abort procedure's message loop.
    ::PostMessage(dlg.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    // The Cancel was posted, not sent, so it waits in the queue until the abort procedure pumps
    // messages. FALSE is the answer that stops a print job.
    EXPECT_FALSE(CPreview::AbortProc(nullptr, 0));
    EXPECT_TRUE(CPreview::IsAborted());
    dlg.DestroyWindow();
    EXPECT_EQ(CPreview::GetProgressWindow(), nullptr);
    // Destroying the dialog must also take its entry out of the timer.
    EXPECT_EQ(timer.GetCount(), 0);
    // The window outlives this test body and the timer does not, so the pointer is cleared first.
    main.timer = nullptr;
}

TEST_F(PrintDialogs, PrintToFileWritesTheBatchFileBesideTheOutput) {
    namespace fs = std::filesystem;
    fs::create_directories(root / "out dir");
    const std::string host = (root / "out dir" / "Business forms.prn").string();
    // The output must exist before its short name is asked for, and the temporary stream closes it
    // at the end of the statement.
    std::ofstream(host) << "x";
    const std::string output = static_cast<LPCTSTR>(PathResolver::ToWindows(host));
    CPreview::WriteBatchFile(output.c_str());
    const std::string batch = printfixture::ReadAll(root / "out dir" / "TAXFORMS.BAT");
    char shortName[MAX_PATH] = {};
    ::GetShortPathName(output.c_str(), shortName, sizeof shortName);
    std::string name = shortName;
    // Keeps what follows the last backslash, the name without its folder.
    name = name.substr(name.find_last_of('\\') + 1);
    ASSERT_FALSE(name.empty());
    // A name with a blank is quoted where the commands take it, or they
    // would look for a file of its first word.
    const std::string file = name.find(' ') == std::string::npos ? name : '"' + name + '"';
    // Makes sure the quoted form is the one tested: the short name still has its blank here.
    ASSERT_EQ(file, "\"Business forms.prn\"");
    // The commands take the quoted name and the echoed lines the bare one; every line ends in CR
    // LF.
    const std::string expected =
        "@echo off\r\nif exist " + file + " goto PRINT\r\n@echo " + name +
        " does not exist in this directory.\r\n@echo.\r\n@echo Change to the directory that "
        "contains the file.\r\ngoto EXIT\r\n:PRINT\r\nif \"%1\" == \"\" goto DEFAULT\r\n@echo "
        "Printing " +
        name + " to %1\r\ncopy /b " + file +
        " %1 > NUL\r\n@echo Printing complete.\r\ngoto EXIT\r\n:DEFAULT\r\n@echo Printing " + name +
        " to PRN\r\ncopy /b " + file +
        " PRN > NUL\r\n@echo Printing complete.\r\n@echo.\r\n@echo Usage: TAXFORMS "
        "[port]\r\n@echo e.g. TAXFORMS LPT1\r\n:EXIT\r\n@echo.\r\n";
    EXPECT_EQ(batch, expected);
    // The file as the desktop shows it.
    EXPECT_EQ(Boxes(), std::vector<std::string>{host + "\n\nPrinter file is ready."});

    // A folder that cannot take the batch file still says the file is ready.
    platform::MessageBoxScript::Reset();
    CPreview::WriteBatchFile(PathResolver::ToWindows((root / "gone" / "x.prn").string()));
    EXPECT_FALSE(fs::exists(root / "gone" / "TAXFORMS.BAT"));
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(PrintDialogs, PrintFormsAsksForTheKindAndPrintsLaserFormsToAFile) {
    namespace fs = std::filesystem;
    // With laser stored, Print Options opens on it and no step has to choose it.
    app->WriteProfileInt("Settings", "PrintType", 4);
    const std::string out =
        static_cast<LPCTSTR>(PathResolver::ToWindows((root / "FORM.PRN").string()));
    std::string caption;
    // One script serves two dialogs: the first OK closes Print Options, and the last two steps
    // name the output in the file dialog and accept it.
    DialogDriver::Script({[&] {
                              char text[128] = {};
                              ::GetWindowText(DialogDriver::Active(), text, sizeof text);
                              caption = text;
                          },
                          [] { DialogDriver::Click(CPrintOptionsDlg::IDC_PRINT_TO_FILE); },
                          [] { DialogDriver::Click(IDOK); },
                          [out] { DialogDriver::Type(IDC_FILEDLG_NAME, out); },
                          [] { DialogDriver::Click(IDOK); }});
    EXPECT_TRUE(CPreview::PrintForms(&holder, kIncome, 1, 1, FALSE, FALSE, FALSE));
    // Only the start of the caption is compared; more text may follow it.
    EXPECT_EQ(caption.rfind("Print Form 2       Business Income Statement", 0), 0u) << caption;
    const std::string bytes = printfixture::ReadAll(root / "FORM.PRN");
    // The file opens with ESC E, the PCL printer reset. The literal is split because E is a hex
    // digit and would otherwise be read as part of the \x escape.
    EXPECT_EQ(bytes.compare(0, 2,
                            "\x1b"
                            "E"),
              0);
    // A form feed shows that at least one page was ejected.
    EXPECT_NE(bytes.find('\f'), std::string::npos);
    EXPECT_TRUE(fs::exists(root / "TAXFORMS.BAT"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{(root / "FORM.PRN").string() +
                                                "\n\nPrinter file is ready."});
    // Printing to a file must leave nothing in the printer's own output folder.
    EXPECT_TRUE(Files("pdf").empty());

    // Cancel in Print Options prints nothing.
    platform::MessageBoxScript::Reset();
    DialogDriver::Script({[] { DialogDriver::Click(IDCANCEL); }});
    EXPECT_FALSE(CPreview::PrintForms(&holder, kIncome, 1, 1, FALSE, FALSE, FALSE));
    EXPECT_TRUE(Boxes().empty());
}

} // namespace print_dialogs_test
