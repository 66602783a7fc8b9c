// The plan preview and the credits: a plan shown, printed through the
// framework's loop to PDF, exported as RTF (read back by pandoc) and text,
// and failures named in a box; the credits scrolling on the animation's
// ticks and starting again at the page's end.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/testing/QORProgramFixture.h"
#include "controls/CAnimTimer.h"
#include "controls/util/PathHelpers.h"
#include "pages/CCreditsDlg.h"
#include "pages/CHTMLPreview.h"
#include "pages/CHTMLWnd.h"
#include "platform/core/PathResolver.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/framework/AfxRes.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/testing/ChildProcess.h"
#include "platform/window/Screen.h"

namespace plan_preview_test {

using platform::Desktop;

// Drives the plan preview and the credits dialog in a started program, on small pages the tests
// write themselves so that the expected words are known. SetUp lays out the plan pages before
// Start; the tests then go through the navigator and the preview's commands, or straight to the
// static export calls. Printing is judged by the files left in a folder, export by the written
// file or the message box. The page files beside the binary and the printer list reach beyond one
// test, so TearDown clears both. The scroll arithmetic is checked first without a window, then on
// a real dialog.
std::string Page(const std::string& title, const std::string& body) {
    return "<HTML>\r\n<HEAD>\r\n<TITLE>" + title + "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n" + body +
           "\r\n</BODY>\r\n</HTML>\r\n";
}

class PlanPreview : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        // The plan pages lie beside the program; this test's own names keep
        // other tests' pages apart.
        CString dir;
        GetProgramDir(dir);
        programDir = PathResolver::ToNative(dir);
        // The test binary's folder is shared by the shards that ctest runs
        // at once: one test at a time owns the plan pages there.
        lockFd =
            ::open((programDir + "PlanPreview.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // LOCK_EX waits until the other holder closes its descriptor. If the lock file can't be
        // opened, the test goes on without the lock. O_CLOEXEC keeps started programs such as
        // pandoc from inheriting the descriptor and holding the lock after this test.
        if (lockFd >= 0)
            ::flock(lockFd, LOCK_EX);
        // The navigator finds them in the application's folder.
        for (const std::string& folder : {programDir, Dir()}) {
            // The bytes 93, E9 and 94 are Windows-1252 for an opening quote, e acute and a closing
            // quote. The backslash and braces are RTF's own control characters, so they come back
            // from an export only if it escapes them.
            WriteBytes(folder + "I0QOUSBP.QRH",
                       Page("Business Plan", "<UL><LI>Summary of \x93the caf\xe9\x94<LI>Loan</UL>"
                                             "Plans keep \\{ braces \\}."));
            WriteBytes(folder + "I0QOUSMP.QRH", Page("Marketing Plan", "Customers first."));
            WriteBytes(folder + "I0QOUSCP.QRH",
                       Page("Business and Marketing Plans", "Both.<PGBR>Second page."));
        }
        // A failure here skips the test body but not TearDown, so the pages are still removed and
        // the lock released.
        ASSERT_TRUE(Start());
        nav = Doc()->GetNavigator();
    }
    // The pages must go while the lock is still held: once it is released, another test may have
    // written its own under the same names.
    void TearDown() override {
        for (const char* name : {"I0QOUSBP.QRH", "I0QOUSMP.QRH", "I0QOUSCP.QRH"})
            std::filesystem::remove(programDir + name);
        platform::PrinterList::Configure({});
        QORProgram::TearDown();
        if (lockFd >= 0)
            ::close(lockFd); // and with it the lock
    }
    // Null when the view on show is of another class, so a test must check it before use.
    CHTMLPreview* Preview() const {
        CView* view = View();
        return view && view->IsKindOf(RUNTIME_CLASS(CHTMLPreview))
                   ? static_cast<CHTMLPreview*>(view)
                   : nullptr;
    }
    // Makes a PDF printer the only one in the list, writing to a folder that exists before
    // anything is printed. The list is global, which is why TearDown empties it.
    std::string PdfFolder() {
        platform::PrinterSettings printer;
        printer.name = "Test PDF";
        printer.pdfFolder = File("pdf");
        std::filesystem::create_directories(printer.pdfFolder);
        platform::PrinterList::Configure({printer});
        return printer.pdfFolder;
    }
    // A file of 500 bytes or fewer fails the test but is still counted, so an empty PDF and a
    // missing one are told apart.
    static int CountFiles(const std::string& folder) {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            EXPECT_GT(std::filesystem::file_size(entry.path()), 500u);
            ++n;
        }
        return n;
    }
    // Must be set before the print command, because a sent message returns only when its handling
    // is over and the test can't press a key meanwhile. The handler removes itself, so Enter is
    // pressed a single time.
    static void PressEnterOnce() {
        Desktop::SetIdleHandler([] {
            Desktop::Key(VK_RETURN);
            Desktop::SetIdleHandler(nullptr);
            return true;
        });
    }
    std::string programDir;
    int lockFd = -1;
    CQORNavigator* nav = nullptr;
};

TEST_F(PlanPreview, ShowsAndPrintsThePlan) {
    ASSERT_TRUE(nav->Navigate(nullptr, "/PREVIEW/I0QOUSBP"));
    Desktop::PumpUntilIdle();
    ASSERT_NE(Preview(), nullptr);
    CString title;
    Preview()->GetPageWnd()->GetPage().GetTitle(title);
    EXPECT_EQ(std::string(title), "Business Plan");
    // The view is erased after its page window has painted: the plan's
    // words must stay on the screen.
    CRect r;
    Preview()->GetPageWnd()->GetWindowRect(&r);
    EXPECT_GT(InkOnScreen(r), 100);

    const std::string pdf = PdfFolder();
    PressEnterOnce();
    Preview()->SendMessage(
        WM_COMMAND, MAKEWPARAM(CHTMLPreview::IDC_PRINT, BN_CLICKED),
        reinterpret_cast<LPARAM>(Preview()->GetDlgItem(CHTMLPreview::IDC_PRINT)->m_hWnd));
    Desktop::PumpUntilIdle();
    // Drops a handler that never ran, so that its Enter can't land in a later step.
    Desktop::SetIdleHandler(nullptr);
    EXPECT_EQ(CountFiles(pdf), 1);

    // Printed without being shown: the hidden preview goes afterwards.
    PressEnterOnce();
    Command(CHTMLPreview::ID_PRINT_BOTH);
    Desktop::SetIdleHandler(nullptr);
    // The second print goes to the same folder, so it must get a file name of its own: overwriting
    // the first would leave the count at 1.
    EXPECT_EQ(CountFiles(pdf), 2);
    int previews = 0;
    // The walk takes in hidden children too. Only the preview opened by Navigate may remain.
    for (CWnd* child = Frame()->GetWindow(GW_CHILD); child; child = child->GetNextWindow())
        previews += child->IsKindOf(RUNTIME_CLASS(CHTMLPreview)) ? 1 : 0;
    EXPECT_EQ(previews, 1);
}

TEST_F(PlanPreview, ExportsRtfAndTextAndNamesWhatFails) {
    const std::string rtf = File("plan.rtf");
    ASSERT_TRUE(CHTMLPreview::ExportPlan("I0QOUSBP", PathResolver::ToWindows(rtf)));
    const std::string bytes = ReadBytes(rtf);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(bytes.rfind("{\\rtf", 0), 0u) << bytes.substr(0, 40);
    const std::string plain = ctest::ShellOutput("pandoc -f rtf -t plain '" + rtf + "' 2>&1");
    EXPECT_NE(plain.find("Summary of"), std::string::npos) << plain;
    EXPECT_NE(plain.find("\\{ braces \\}"), std::string::npos) << plain;
    EXPECT_NE(plain.find("the caf\xc3\xa9"), std::string::npos) << plain;

    const std::string txt = File("plan.txt");
    ASSERT_TRUE(CHTMLPreview::ExportPlan("I0QOUSMP", PathResolver::ToWindows(txt)));
    EXPECT_NE(ReadBytes(txt).find("Customers first."), std::string::npos) << ReadBytes(txt);

    EXPECT_FALSE(CHTMLPreview::ExportPlan(
        "I0QOUSMP", PathResolver::ToWindows(File("missing/folder/plan.txt"))));
    // Fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(Boxes().empty());
    EXPECT_NE(Boxes().back().find("plan.txt"), std::string::npos) << Boxes().back();
    // The box says why, under the file's name, and never names the
    // temporary the export is written to first.
    const std::string why = Boxes().back().substr(Boxes().back().find("\n\n") + 2);
    EXPECT_EQ(why.rfind(static_cast<LPCTSTR>(PathResolver::ToDisplay(
                            PathResolver::ToWindows(File("missing/folder/plan.txt")))),
                        0),
              0u)
        << Boxes().back();
    EXPECT_EQ(Boxes().back().find(SafeFileWriter::kTempMarker), std::string::npos)
        << Boxes().back();
    // Only the copy beside the program goes; the one in Dir() stays. The export must still fail,
    // and the box must name the missing page, not the output file.
    std::filesystem::remove(programDir + "I0QOUSMP.QRH");
    EXPECT_FALSE(CHTMLPreview::ExportPlan("I0QOUSMP", PathResolver::ToWindows(txt)));
    EXPECT_NE(Boxes().back().find("I0QOUSMP.QRH"), std::string::npos) << Boxes().back();
    EXPECT_EQ(platform::MessageBoxScript::Shown().back().type,
              static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));

    struct Case {
        const char* shown;
        const char* title;
        const char* plan;
    };
    const Case cases[] = {
        {"C:\\QOR\\I0QOUSBP.QRH", "Export Business Plan", "I0QOUSBP"},
        {"C:\\QOR\\I0QOUSMP.QRH", "Export Marketing Plan", "I0QOUSMP"},
        {"C:\\QOR\\I0QOUSCP.QRH", "Export Business and Marketing Plans", "I0QOUSCP"},
    };
    for (const Case& c : cases) {
        CString title, plan;
        CHTMLPreview::ExportChoice(c.shown, title, plan);
        EXPECT_EQ(std::string(title), c.title);
        EXPECT_EQ(std::string(plan), c.plan);
    }
}

TEST(CreditsScroll, MovesThreePixelsAndStartsAgainAtTheEnd) {
    struct Case {
        int height;
        int ticks;
        int offset;
    };
    // The rows fit a view 140 high. A page of 200 has 60 to scroll: twenty ticks of 3 reach 60,
    // and the 21st returns to 0. Pages no taller than the view stay at 0.
    const Case cases[] = {
        {100, 1, 0}, {140, 5, 0}, {143, 1, 3}, {143, 2, 0}, {200, 20, 60}, {200, 21, 0},
    };
    for (const Case& c : cases) {
        int offset = 0;
        for (int i = 0; i < c.ticks; ++i)
            CCreditsDlg::Advance(offset, c.height);
        EXPECT_EQ(offset, c.offset) << c.height << " " << c.ticks;
    }
}

class Credits : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        UseSamplePictures(QOR_APP_BIN_DIR);
        std::string body;
        // Thirty lines make the page taller than the view; a shorter page would never scroll.
        for (int i = 0; i < 30; ++i)
            body += "Credit line " + std::to_string(i) + "<BR>\r\n";
        WriteOvl("QOREHELP.OVL", {{"CREDITS", Page("Credits", body)}});
        ASSERT_TRUE(Start());
    }
};

// Makes OnTick callable from the test, so the ticks are counted exactly and don't depend on a
// running timer.
class OpenCreditsDlg : public CCreditsDlg {
public:
    using CCreditsDlg::OnTick;
};

TEST_F(Credits, ScrollsOnEachTickAndLoops) {
    OpenCreditsDlg dialog;
    ASSERT_TRUE(dialog.Create(CCreditsDlg::IDD, Frame()));
    ASSERT_GT(dialog.GetPageHeight(), CCreditsDlg::kViewHeight);
    EXPECT_EQ(dialog.GetOffset(), 0);
    dialog.OnTick(1, 0);
    dialog.OnTick(1, 0);
    EXPECT_EQ(dialog.GetOffset(), 6);
    // Starts at 2 for the two ticks already made. The limit of 1000 ends the loop if the offset
    // never returns to 0.
    int ticks = 2;
    while (dialog.GetOffset() != 0 && ticks < 1000) {
        dialog.OnTick(1, 0);
        ++ticks;
    }
    // Whole steps of 3 that fit into the hidden height, plus the tick that starts again. With 100
    // hidden, 33 steps reach 99 and the 34th tick gives 0.
    EXPECT_EQ(ticks, (dialog.GetPageHeight() - CCreditsDlg::kViewHeight) / 3 + 1);
    // The dialog takes the size of its picture.
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 412);
    dialog.DestroyWindow();
}

} // namespace plan_preview_test
