// The print engine on the sample business: the status and its messages,
// copies, skipped entries, the failure exits and what they free, and the
// raw bytes of laser and text pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/framework/CWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/FontEngine.h"
#include "platform/window/WinStyles.h"
#include "printing/CPreview.h"
#include "printing/CPrintItemList.h"
#include "printing/CPrintProgressDlg.h"
#include "printing/CPrintRecord.h"
#include "printing/tests/GoldenFile.h"
#include "printing/tests/LinesRecord.h"
#include "printing/tests/PrintFixture.h"

namespace print_engine_test {

namespace fs = std::filesystem;

// A text record of given lines and attribute bytes.
class TextRecord : public LinesRecord {
public:
    TextRecord(std::vector<std::string> lines, std::vector<std::string> attributes,
               WORD startLine = 1)
        : LinesRecord(std::move(lines), std::move(attributes), startLine) {
        m_type = 1;
        m_endLine = 1;
    }
};

PrintItem Item(WORD type, const char* layout, const char* laser, WORD form, BYTE copy, WORD target,
               BYTE targetCopy, WORD flags, CFormModule* holder) {
    PrintItem item{};
    item.type = type;
    item.print = 1;
    std::strncpy(item.layoutName, layout, sizeof item.layoutName - 1);
    std::strncpy(item.laserName, laser, sizeof item.laserName - 1);
    item.printSet = 1;
    item.form = form;
    item.copy = copy;
    item.targetForm = target;
    item.targetCopy = targetCopy;
    item.flags = flags;
    item.holder = holder;
    return item;
}

int Count(const std::vector<std::string>& log, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

class PrintEngine : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        main = std::make_unique<CWnd>();
        ASSERT_TRUE(main->CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW,
                                   CRect(0, 0, 400, 300), nullptr, 0));
        app->m_pMainWnd = main.get();
    }
    void TearDown() override {
        app->m_pMainWnd = nullptr;
        if (main && main->m_hWnd)
            main->DestroyWindow();
        main.reset();
        PrintFixture::TearDown();
    }

    // The text pages of the income statement's task: its form page, the
    // supporting forms' pages and the statements.
    void LoadTextTask(CPrintItemList& list) {
        ASSERT_EQ(list.LoadTask(1, kIncome, 1, PRINT_SELECT_TEXT, nullptr), 1)
            << list.LastError().Describe();
        ASSERT_GT(list.GetCount(), 2);
    }
    HDC Printer(std::vector<std::string>* log = nullptr) {
        HDC dc = CPreview::GetPrinterDC(FALSE, nullptr, FALSE, nullptr);
        EXPECT_NE(dc, nullptr);
        if (dc && log)
            CRecordingDC::Record(*CDC::FromHandle(dc), log);
        return dc;
    }
    // Everything a failed run must have given back.
    void ExpectCleanedUp() {
        EXPECT_TRUE(main->IsWindowEnabled());
        EXPECT_EQ(CPreview::GetProgressWindow(), nullptr);
        EXPECT_FALSE(holder.GetPrintFile() && holder.GetPrintFile()->IsOpen());
        // Nothing of the form font is left to remove.
        EXPECT_FALSE(::RemoveFontResource(CPreview::kFontFile));
    }

    std::unique_ptr<CWnd> main;
};

TEST_F(PrintEngine, TheFirstStatusWinsAndEachCodeShowsItsMessage) {
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {-5, "Unable to print due to low memory."},
        {-4, "Unable to continue printing due to lack of disk space."},
        {-3, nullptr},
        {-2, nullptr},
        {-1, "Unable to continue printing."},
        {0, nullptr},
        {101, "Unable to continue printing due to low memory or lack of disk space."},
        {102, "Unable to print due to low memory."},
        {103, "Unable to continue printing due to lack of disk space."},
        {104, "Unable to open print resource file."},
        {105, "Unable to load TORVITAX.FON."},
        {106, "Unable to load printer driver."},
        {107, "Unable to start document."},
        {108, "There are no forms to print."},
        {109, "No default printer is selected."},
        {110, nullptr},
    };
    for (const auto& c : cases) {
        platform::MessageBoxScript::Reset();
        CPreview::SetPrintStatus(0);
        CPreview::SetPrintStatus(c.code);
        CPreview::ReportPrintError();
        EXPECT_EQ(Boxes(),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.code;
        // Reporting leaves the status as it was.
        EXPECT_EQ(CPreview::GetPrintStatus(), c.code);
    }
    platform::MessageBoxScript::Reset();
    CPreview::SetPrintStatus(0);
    CPreview::SetPrintStatus(106);
    CPreview::SetPrintStatus(109);
    CPreview::ReportPrintError();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Unable to load printer driver."});
}

TEST_F(PrintEngine, CopiesRepeatTheWholeListAsDocumentsAndZeroPrintsNothing) {
    CPrintItemList list(&holder);
    LoadTextTask(list);
    std::vector<std::string> log;
    HDC dc = Printer(&log);
    EXPECT_TRUE(CPreview::PrintLoop(dc, &list, 0, nullptr, nullptr));
    EXPECT_EQ(Count(log, "StartDoc"), 0);

    EXPECT_TRUE(CPreview::PrintLoop(dc, &list, 2, nullptr, nullptr));
    EXPECT_EQ(Count(log, "StartDoc"), 2);
    EXPECT_EQ(Count(log, "EndDoc"), 2);
    EXPECT_EQ(Count(log, "StartPage"), Count(log, "EndPage"));
    CRecordingDC::Record(*CDC::FromHandle(dc), nullptr);
    CPreview::EndPrinting(dc, nullptr);
    const std::vector<fs::path> pdfs = Files("pdf");
    ASSERT_EQ(pdfs.size(), 2u);
    // The run ends with word of where its printouts went: both files, one a
    // line.
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string box = Boxes()[0];
    const size_t first = box.find("\n" + pdfs[0].string() + "\n");
    const size_t second = box.find("\n" + pdfs[1].string() + "\n");
    EXPECT_EQ(box.rfind("The printouts were saved as\n\n", 0), 0u) << box;
    EXPECT_NE(first, std::string::npos) << box;
    EXPECT_NE(second, std::string::npos) << box;
    EXPECT_NE(box.find("\n\nShow this message after every printout?"), std::string::npos) << box;
    ExpectCleanedUp();
}

// Notes, when the loop's message pump hands it a posted message, whether the
// progress dialog could be seen at that moment.
class ProgressProbe : public CWnd {
public:
    static constexpr UINT kAsk = WM_APP + 7;
    BOOL asked = FALSE;
    BOOL progressVisible = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != kAsk)
            return CWnd::WindowProc(message, wParam, lParam);
        asked = TRUE;
        const HWND progress = CPreview::GetProgressWindow();
        progressVisible = progress && ::IsWindowVisible(progress);
        return 0;
    }
};

TEST_F(PrintEngine, TheProgressShowsWhileItPrintsAndTheKeyboardComesBackAfter) {
    main->ShowWindow(SW_SHOW);
    main->SetFocus();
    ASSERT_EQ(::GetFocus(), main->m_hWnd);
    ProgressProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, AfxRegisterWndClass(0), "Probe", WS_CHILD, CRect(0, 0, 1, 1),
                               main.get(), 1));
    CPrintItemList list(&holder);
    LoadTextTask(list);
    HDC dc = Printer();
    probe.PostMessage(ProgressProbe::kAsk);
    ASSERT_TRUE(CPreview::PrintLoop(dc, &list, 1, nullptr, nullptr));
    CPreview::EndPrinting(dc, nullptr);
    // The user can see the run and its Cancel button.
    ASSERT_TRUE(probe.asked);
    EXPECT_TRUE(probe.progressVisible);
    // Once it is over, typing reaches the window it reached before.
    EXPECT_EQ(::GetFocus(), main->m_hWnd);
    probe.DestroyWindow();
}

TEST_F(PrintEngine, SkippedEntriesLeaveTheLinePositionAlone) {
    // A skipped form page before the statements (the registers of lines 4
    // and 6 and the note) changes nothing of what they print.
    CPrintItemList full(&holder);
    LoadTextTask(full);
    CPrintItemList statements(&holder);
    CPrintItemList withSkipped(&holder);
    for (WORD n = 1; n <= full.GetCount(); ++n) {
        PrintItem item;
        full.GetItem(n, &item);
        if (item.type == PRINT_ITEM_TEXT && n == 1) {
            item.print = 0;
            withSkipped.AddItem(&item);
        }
        if (item.type == PRINT_ITEM_NOTE || item.type == PRINT_ITEM_REGISTER) {
            statements.AddItem(&item);
            withSkipped.AddItem(&item);
        }
    }
    ASSERT_EQ(statements.GetCount(), 3);
    ASSERT_EQ(withSkipped.GetCount(), 4);

    std::vector<std::string> plain, skipped;
    HDC dc = Printer(&plain);
    ASSERT_TRUE(CPreview::PrintLoop(dc, &statements, 1, nullptr, nullptr));
    CRecordingDC::Record(*CDC::FromHandle(dc), &skipped);
    ASSERT_TRUE(CPreview::PrintLoop(dc, &withSkipped, 1, nullptr, nullptr));
    CRecordingDC::Record(*CDC::FromHandle(dc), nullptr);
    CPreview::EndPrinting(dc, nullptr);
    EXPECT_EQ(Count(plain, "StartPage"), Count(plain, "EndPage"));
    EXPECT_EQ(plain, skipped);
}

TEST_F(PrintEngine, EveryFailureReportsFreesWhatItHeldAndEnablesTheWindow) {
    // A record that cannot load.
    {
        CPrintItemList list(&holder);
        const PrintItem bad = Item(1, "NOPAGE", "", kIncome, 1, kIncome, 1, 0, &holder);
        list.AddItem(&bad);
        list.SetLoadFlags(PRINT_SELECT_GRAPHIC);
        HDC dc = Printer();
        EXPECT_FALSE(CPreview::PrintLoop(dc, &list, 1, nullptr, nullptr));
        EXPECT_EQ(Boxes().back(), "Unable to print due to low memory.");
        ExpectCleanedUp();
        CPreview::EndPrinting(dc, nullptr);
        EXPECT_TRUE(Files("pdf").empty()); // the aborted document is dropped
    }
    // A device that cannot start a document.
    {
        platform::MessageBoxScript::Reset();
        CPrintItemList list(&holder);
        LoadTextTask(list);
        CDC screen;
        ASSERT_TRUE(screen.CreateScreenIC());
        EXPECT_FALSE(CPreview::PrintLoop(screen.m_hDC, &list, 1, nullptr, nullptr));
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Unable to start document."});
        ExpectCleanedUp();
        CPreview::SetPrintStatus(0);
    }
    // A document whose output cannot be written: the end of the document
    // fails, and the run with it.
    {
        platform::MessageBoxScript::Reset();
        CPrintItemList list(&holder);
        LoadTextTask(list);
        HDC dc = CPreview::GetPrinterDC(TRUE, (m_dir + "/missing/out.pdf").c_str(), FALSE, nullptr);
        ASSERT_NE(dc, nullptr);
        EXPECT_FALSE(CPreview::PrintLoop(dc, &list, 1, nullptr, nullptr));
        EXPECT_EQ(Boxes(), std::vector<std::string>{
                               "Unable to continue printing due to low memory or lack of "
                               "disk space."});
        ExpectCleanedUp();
        platform::MessageBoxScript::Reset();
        CPreview::EndPrinting(dc, nullptr);
        // A failed run writes no batch file and says nothing is ready.
        EXPECT_TRUE(Boxes().empty());
    }
    // A cancelled run says nothing and still gives everything back.
    {
        platform::MessageBoxScript::Reset();
        CPrintItemList list(&holder);
        LoadTextTask(list);
        list.SetLoadFlags(PRINT_SELECT_GRAPHIC | PRINT_SELECT_TEXT);
        CPrintProgressDlg progress(main.get());
        ASSERT_TRUE(progress.Create(CPrintProgressDlg::IDD, main.get()));
        CPreview::SetAborted(TRUE);
        HDC dc = Printer();
        EXPECT_FALSE(CPreview::PrintLoop(dc, &list, 1, &progress, nullptr));
        EXPECT_EQ(CPreview::GetPrintStatus(), PRINT_STATUS_CANCELLED);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(progress.m_hWnd, nullptr);
        ExpectCleanedUp();
        CPreview::EndPrinting(dc, nullptr);
        CPreview::SetAborted(FALSE);
    }
    // The print resource file is missing.
    {
        platform::MessageBoxScript::Reset();
        CPrintItemList list(&holder);
        LoadTextTask(list);
        fs::remove(program / "QORPRT.OVL");
        HDC dc = Printer();
        EXPECT_FALSE(CPreview::PrintLoop(dc, &list, 1, nullptr, nullptr));
        EXPECT_EQ(Boxes().back(), "Unable to open print resource file.");
        ExpectCleanedUp();
        CPreview::EndPrinting(dc, nullptr);
    }
    // The form font is missing.
    {
        platform::MessageBoxScript::Reset();
        CPrintItemList list(&holder);
        list.SetLoadFlags(PRINT_SELECT_GRAPHIC);
        fs::remove(program / "TORVITAX.FON");
        HDC dc = Printer();
        EXPECT_FALSE(CPreview::PrintLoop(dc, &list, 1, nullptr, nullptr));
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Unable to load TORVITAX.FON."});
        ExpectCleanedUp();
        CPreview::EndPrinting(dc, nullptr);
    }
}

TEST_F(PrintEngine, PrintFormsPrintsAFormCopyWithItsSupportingFormsAndStatements) {
    EXPECT_TRUE(CPreview::PrintForms(&holder, kIncome, 1, 1, TRUE, FALSE, FALSE));
    const std::vector<fs::path> pdfs = Files("pdf");
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_GT(printfixture::CountPdfPages(printfixture::ReadAll(pdfs[0])), 1);
    // The user is told where the printout went, the path as the desktop
    // shows it.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The printout was saved as\n\n" + pdfs[0].string() +
                                                "\n\nShow this message after every printout?"});
    EXPECT_TRUE(main->IsWindowEnabled());

    // A form copy without data has nothing to print, and says so.
    platform::MessageBoxScript::Reset();
    EXPECT_FALSE(CPreview::PrintForms(&holder, 5, 4, 1, TRUE, FALSE, FALSE));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"There are no forms to print."});
    EXPECT_EQ(Files("pdf").size(), 1u);
}

} // namespace print_engine_test
