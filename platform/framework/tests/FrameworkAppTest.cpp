// A small program on the framework, driven as a user would: a document
// holding a list of lines, a view that shows and edits it, one frame.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

#include "platform/core/CArchive.h"
#include "platform/core/CArchiveException.h"
#include "platform/core/Clock.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Registry.h"
#include "platform/core/Resource.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/XdgApplications.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CPreviewView.h"
#include "platform/framework/CPrintDialog.h"
#include "platform/framework/CPrintInfo.h"
#include "platform/framework/CRecentFileList.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/PrintoutNotice.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/testing/FaultyFileOps.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/TempWindowsDir.h"
#include "platform/testing/XdgTree.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/WindowSystem.h"

const QOR_RESOURCE_TABLE* TestProgramResources();

namespace framework_app_test {

using platform::Desktop;
using platform::MessageBoxScript;

// Resource id of the document template. The same number comes back when F1 is pressed on the
// frame, as HID_BASE_RESOURCE + 300.
constexpr UINT IDR_LIST = 300;
// Sets how many pages a document has: 60 lines make 2 pages, 120 and 150 lines make 3.
constexpr int kLinesPerPage = 50;

// A document that is a list of strings. The two save hooks let a test swap the file that is
// written or the file operations around it; while both are empty, saving takes the framework's
// usual way.
class CListDoc : public CDocument {
    DECLARE_DYNCREATE(CListDoc)
public:
    std::vector<CString> lines;
    SafeFileWriter::Opener saveOpener;
    std::unique_ptr<FaultyFileOps> saveOps;

    // The single document object is reused for New and Open, so it must be emptied here; Serialize
    // relies on that.
    void DeleteContents() override { lines.clear(); }
    SafeFileWriter::Opener GetSaveOpener() override { return saveOpener; }
    platform::FileOps* GetSaveFileOps() override { return saveOps.get(); }
    // Stores a DWORD count followed by that many strings. Loading appends to lines and does not
    // clear them first, so the list has to be empty when it starts.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << static_cast<DWORD>(lines.size());
            for (const CString& s : lines)
                ar << s;
            return;
        }
        DWORD n = 0;
        ar >> n;
        // The count comes from the file and is checked before the loop, so a damaged one ends in
        // an archive exception instead of a huge run of reads.
        if (n > 100000)
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (DWORD i = 0; i < n; ++i) {
            CString s;
            ar >> s;
            lines.push_back(s);
        }
    }
};
IMPLEMENT_DYNCREATE(CListDoc, CDocument)

class CListView : public CView {
    DECLARE_DYNCREATE(CListView)
public:
    // The log and the switches are static because the framework creates the view itself through
    // its runtime class. A test can thus set them before a view exists, and read the log after the
    // view is gone.
    static std::vector<std::string> events;
    static bool cancelOnFirstPage;
    // Counts its pages only once printing begins, as a laid-out page does.
    static bool countsWhenPrinting;

    CListDoc* Doc() const { return static_cast<CListDoc*>(GetDocument()); }
    // Draws one line of text every 16 units down, starting 4 units in from the top left corner.
    void OnDraw(CDC* pDC) override {
        for (size_t i = 0; i < Doc()->lines.size(); ++i)
            pDC->TextOut(4, 4 + static_cast<int>(i) * 16, Doc()->lines[i]);
    }
    // Return starts an empty line, and a printable character goes to the end of the last line,
    // which is created if there is none. Typing "abc", Return, "de" gives two lines. Other control
    // characters return early, so they neither mark the document as modified nor redraw the views.
    void OnChar(UINT nChar, UINT, UINT) override {
        auto& lines = Doc()->lines;
        if (nChar == '\r')
            lines.emplace_back();
        else if (nChar >= ' ') {
            if (lines.empty())
                lines.emplace_back();
            lines.back() += static_cast<char>(nChar);
        } else
            return;
        Doc()->SetModifiedFlag();
        Doc()->UpdateAllViews(nullptr);
    }
    // Removes the last line, whatever it holds. pop_back needs a list that is not empty, and
    // OnUpdateUndo keeps the command disabled while there are no lines.
    void OnUndo() {
        Doc()->lines.pop_back();
        Doc()->SetModifiedFlag();
        Doc()->UpdateAllViews(nullptr);
    }
    void OnUpdateUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(!Doc()->lines.empty()); }
    UINT PageCount() const {
        // Rounds up: 60 lines give (60 + 49) / 50 = 2 and 50 lines give 99 / 50 = 1. An empty
        // document comes to 0, which max raises to one blank page.
        int n = static_cast<int>(Doc()->lines.size());
        return static_cast<UINT>(std::max(1, (n + kLinesPerPage - 1) / kLinesPerPage));
    }
    // The page count has to be known before DoPreparePrinting, which may show the print dialog.
    // With countsWhenPrinting set the count is left open here, and OnBeginPrinting supplies it.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        if (!countsWhenPrinting)
            pInfo->SetMaxPage(PageCount());
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override {
        // The entry tells a preview from a print run; the tests compare the log entry by entry, so
        // the wording matters.
        events.push_back(pInfo->m_bPreview ? "begin preview" : "begin print");
        if (countsWhenPrinting)
            pInfo->SetMaxPage(PageCount());
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { events.push_back("end"); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        // Logs whether the main window takes input at this moment: a print run disables it, a
        // preview does not.
        CWnd* main = AfxGetMainWnd();
        events.push_back("page " + std::to_string(pInfo->m_nCurPage) +
                         (main->IsWindowEnabled() ? " main enabled" : " main disabled"));
        size_t first = (pInfo->m_nCurPage - 1) * kLinesPerPage;
        for (size_t i = first; i < Doc()->lines.size() && i < first + kLinesPerPage; ++i)
            pDC->TextOut(0, static_cast<int>(i - first) * 50, Doc()->lines[i]);
        // The cancel is posted, not sent, so it waits in the queue while this page is finished and
        // is seen by the run afterwards. Previews are left out because they have no "Printing"
        // window.
        if (cancelOnFirstPage && !pInfo->m_bPreview) {
            // As if the user pressed Cancel in the "Printing" window now.
            HWND status = Desktop::FindByText("Printing");
            ::PostMessage(status, WM_COMMAND, IDCANCEL, 0);
        }
    }

protected:
    DECLARE_MESSAGE_MAP()
};
std::vector<std::string> CListView::events;
bool CListView::cancelOnFirstPage = false;
bool CListView::countsWhenPrinting = false;
IMPLEMENT_DYNCREATE(CListView, CView)
BEGIN_MESSAGE_MAP(CListView, CView)
ON_COMMAND(ID_EDIT_UNDO, OnUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateUndo)
END_MESSAGE_MAP()

class CListFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CListFrame)
public:
    // Maps the framework's help ids to topics, as a program's frame may.
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override {
        // Only a context request for Save is mapped. Open and the rest keep the framework's
        // number, and the help test checks one of each.
        if (nCmd == HELP_CONTEXT && dwData == HID_BASE_COMMAND + ID_FILE_SAVE)
            dwData = 1004;
        CFrameWnd::WinHelp(dwData, nCmd);
    }
};
IMPLEMENT_DYNCREATE(CListFrame, CFrameWnd)

class CListApp : public CWinApp {
public:
    CListApp() : CWinApp("Sample") {}
    // The order matters: the recent-file list, of four entries, and the document template must be
    // there before the shell command runs, since that opens or creates a document through them.
    // After a print request ProcessShellCommand yields FALSE, which makes the program end instead
    // of entering its message loop.
    BOOL InitInstance() override {
        LoadStdProfileSettings(4);
        AddDocTemplate(new CSingleDocTemplate(IDR_LIST, RUNTIME_CLASS(CListDoc),
                                              RUNTIME_CLASS(CListFrame), RUNTIME_CLASS(CListView)));
        CCommandLineInfo info;
        ParseCommandLine(info);
        return ProcessShellCommand(info);
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CListApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
END_MESSAGE_MAP()

// A pop-up that knows its help context, as a dialog does.
LRESULT HelpfulPopup(HWND h, UINT m, WPARAM w, LPARAM l) {
    // TRUE tells the sender that help has been given, so it looks no further. Other messages get
    // the default treatment.
    if (m == WM_COMMANDHELP) {
        AfxGetApp()->WinHelp(HID_BASE_RESOURCE + 187, HELP_CONTEXT);
        return TRUE;
    }
    return DefWindowProc(h, m, w, l);
}

// The file dialogs' answer: the next name, or a cancel when empty.
CString g_nextFileName;
// Counts each time a file name was asked for, whether a name was given or the prompt was
// cancelled.
int g_prompts = 0;
BOOL ScriptedFilePrompt(CString& fileName, const CString&, DWORD, BOOL, const CString&,
                        const CString&) {
    // Counted before the empty check, so that a cancelled prompt shows up too; the test of failed
    // opens relies on this.
    ++g_prompts;
    if (g_nextFileName.IsEmpty())
        return FALSE;
    fileName = g_nextFileName;
    return TRUE;
}

// Builds the application but does not start it, so that a test can first prepare files, printers
// or arguments and then call Start, or hand the application to AfxWinMain. The document files live
// in a folder of their own, next to the temporary Windows folder of the base class.
struct ListProgram : TempWindowsDir {
    TempDir files;
    std::unique_ptr<CListApp> app;

    void SetUp() override {
        TempWindowsDir::SetUp();
        platform::RegisterProgramResources(TestProgramResources());
        Desktop::Reset(800, 600);
        // The third field of SYSTEMTIME is the weekday, so 12 is the day of the month and 9 the
        // hour.
        SYSTEMTIME t{2026, 12, 6, 12, 9, 0, 0, 0};
        platform::Clock::Freeze(t);
        MessageBoxScript::Reset();
        // One printer that writes its output into a folder. The folder is made here because Pdfs
        // lists it even when nothing has been printed.
        platform::PrinterSettings printer;
        printer.name = "Test PDF";
        printer.pdfFolder = files.file("pdf");
        std::filesystem::create_directories(printer.pdfFolder);
        platform::PrinterList::Configure({printer});
        CWinApp::SetFilePrompt(&ScriptedFilePrompt);
        // These values are global or static and outlive a test, so each test has to start by
        // resetting them.
        g_nextFileName.Empty();
        g_prompts = 0;
        CListView::events.clear();
        CListView::cancelOnFirstPage = false;
        CListView::countsWhenPrinting = false;
        app = std::make_unique<CListApp>();
    }
    void TearDown() override {
        // A test may have closed the window, dropped the application or put another in its place,
        // so each step is checked before the window is destroyed.
        if (app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        app.reset();
        // Takes the scripted prompt away again, which puts the framework's own file dialogs back.
        CWinApp::SetFilePrompt(nullptr);
        platform::PrinterList::Configure({});
        Desktop::Reset();
        platform::Clock::Unfreeze();
        TempWindowsDir::TearDown();
    }
    // The arguments must be in place before InitInstance, which parses them. An ASSERT in a helper
    // ends just the helper, not the test that called it, so a test goes on after a failed start.
    void Start(std::vector<std::string> args = {}) {
        app->SetArguments(args);
        ASSERT_TRUE(app->InitApplication());
        ASSERT_TRUE(app->InitInstance());
        Desktop::PumpUntilIdle();
    }
    // Null once the main window is gone. Doc and Title go through this pointer without a check, so
    // they need a running program.
    CFrameWnd* Frame() const { return static_cast<CFrameWnd*>(app->m_pMainWnd); }
    CListDoc* Doc() const { return static_cast<CListDoc*>(Frame()->GetActiveDocument()); }
    std::string Title() const {
        CString t;
        Frame()->GetWindowText(t);
        return std::string(t);
    }
    // SendMessage returns when the handler has finished, including any dialog it ran; the pump
    // then deals with what was posted and brings the idle updates up to date.
    void Command(UINT id) {
        Frame()->SendMessage(WM_COMMAND, id, 0);
        Desktop::PumpUntilIdle();
    }
    // Runs the command, whose print dialog `fill` answers once it is up,
    // then Enter confirms.
    void CommandThroughPrintDialog(UINT id, const std::function<void(CWnd*)>& fill) {
        // Set once the dialog has been answered, so that later idle moments do not press Enter
        // again.
        bool answered = false;
        // The command does not return while its dialog is open, so the answer has to come from
        // inside the dialog's message loop. The idle handler runs there; true means that it did
        // something, false that it has nothing left to do.
        Desktop::SetIdleHandler([&] {
            if (answered)
                return false;
            // The dialog is taken to be the active window at the first idle moment, before Enter
            // closes it.
            fill(CWnd::FromHandle(::GetActiveWindow()));
            Desktop::Key(VK_RETURN);
            answered = true;
            return true;
        });
        Command(id);
        // The handler refers to local variables, so it must be removed before this function
        // returns.
        Desktop::SetIdleHandler(nullptr);
        // Fails when the command never came to an idle moment, as when no dialog appeared.
        EXPECT_TRUE(answered);
    }
    // The same file has two names here: Win gives the Windows form with a backslash, files.file
    // the host's own form, which is also the one the message boxes show.
    std::string Win(const std::string& name) const { return files.win() + "\\" + name; }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const CString& s : Doc()->lines)
            out.emplace_back(s);
        return out;
    }
    // Text of the latest message box, or an empty string if none was shown since the last reset;
    // comparing with "" therefore checks that the program stayed silent.
    std::string LastBox() const {
        return MessageBoxScript::Shown().empty() ? "" : MessageBoxScript::Shown().back().text;
    }
    // Lists the PDF files in no particular order, so a test should take a file by its position
    // only when there is just one.
    std::vector<std::string> Pdfs() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(files.file("pdf")))
            if (e.path().extension() == ".pdf")
                out.push_back(e.path().string());
        return out;
    }
    // Counts page objects in the raw bytes, which needs their dictionaries to be stored
    // uncompressed.
    static int PdfPages(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Page objects: "/Type", spaces, "/Page" and not "/Pages".  Matched by
        // hand: GCC 12 warns inside std::regex at -O1 with sanitizers.
        int pages = 0;
        for (size_t at = bytes.find("/Type"); at != std::string::npos;
             at = bytes.find("/Type", at + 1)) {
            // Skips the five characters of "/Type" and any blanks behind them, so "/Type /Page"
            // and "/Type/Page" both match.
            size_t p = at + 5;
            while (p < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[p])))
                ++p;
            // The character after "/Page" decides: an "s" means the page tree node "/Pages", which
            // is not a page. A match at the very end of the file does not count either, as there
            // is no such character to look at.
            if (bytes.compare(p, 5, "/Page") == 0 && p + 5 < bytes.size() && bytes[p + 5] != 's')
                ++pages;
        }
        return pages;
    }
};

TEST_F(ListProgram, CreateEditSaveAndReopen) {
    Start();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Title(), "Untitled - Sample");
    EXPECT_TRUE(Frame()->IsWindowVisible());

    Desktop::Type("abc");
    Desktop::Key(VK_RETURN);
    Desktop::Type("de");
    Desktop::PumpUntilIdle();
    // Return opened the second line, so "de" did not join "abc".
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "de"}));
    EXPECT_TRUE(Doc()->IsModified());

    // Ctrl+S through the frame's accelerators; Save asks for a name first.
    g_nextFileName = Win("first.lst").c_str();
    Desktop::Key('S', Desktop::Ctrl);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(g_prompts, 1);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Title(), "first.lst - Sample");
    EXPECT_TRUE(std::filesystem::exists(files.file("first.lst")));
    // The list keeps the name in its Windows form, as the prompt returned it.
    EXPECT_STREQ((*app->m_pRecentFileList)[0], Win("first.lst").c_str());

    // New empties the same document; a second save needs no name prompt.
    Command(ID_FILE_NEW);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Title(), "Untitled - Sample");

    // Opening by name replaces the empty document's contents; the file dialog is not involved.
    ASSERT_NE(app->OpenDocumentFile(Win("first.lst").c_str()), nullptr);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "de"}));
    EXPECT_EQ(Title(), "first.lst - Sample");
    Desktop::Type("f");
    Command(ID_FILE_SAVE);
    // Still one prompt: the document kept the name it was opened under, so this save went straight
    // to the file.
    EXPECT_EQ(g_prompts, 1);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    // The recent-file list survives in the profile.
    app->ExitInstance();
    CRecentFileList stored(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4,
                           app->m_pszProfileName);
    // A second list with the same section, entry format and size reads the profile afresh, so the
    // check covers what ExitInstance stored and not the list in memory.
    stored.ReadList();
    EXPECT_STREQ(stored[0], Win("first.lst").c_str());
}

TEST_F(ListProgram, DroppedFilesAndRecentFilesOpenAndStaleEntriesGo) {
    Start();
    Desktop::Type("dropped");
    g_nextFileName = Win("drop.lst").c_str();
    Command(ID_FILE_SAVE);
    Command(ID_FILE_NEW);
    // The document is empty at this point, so the line found after the drop can only have come
    // from the file.
    ASSERT_TRUE(Lines().empty());

    // Files dropped on a frame that takes them open like File Open.
    Frame()->DragAcceptFiles();
    CRect r;
    Frame()->GetWindowRect(&r);
    // The drop names the file in the host's form and lands in the middle of the frame.
    platform::WindowSystem::Get().DropFile(r.CenterPoint(), files.file("drop.lst"));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"dropped"}));
    EXPECT_EQ(Title(), "drop.lst - Sample");

    // A recent file that has gone is reported and leaves the list.
    // However its path was written, the file has one entry.
    Command(ID_FILE_NEW);
    EXPECT_STREQ((*app->m_pRecentFileList)[1], "");
    // A copy, because the command below removes the entry while the message still has to be
    // compared with its old text.
    std::string listed((*app->m_pRecentFileList)[0]);
    std::filesystem::remove(files.file("drop.lst"));
    Command(ID_FILE_MRU_FILE1);
    // The message shows the path as the desktop writes it, whereas the list holds the program's
    // form, hence the conversion.
    EXPECT_EQ(LastBox(), std::string(PathResolver::ToDisplay(listed.c_str())) + " was not found.");
    EXPECT_STREQ((*app->m_pRecentFileList)[0], "");
}

// Picking a recent file while the document holds changes asks about them
// first: Cancel keeps the document and the entry; a save before an open
// that then fails moves the entries on, and only the failed one goes.
TEST_F(ListProgram, ARecentFileKeepsItsEntryUnlessItIsGone) {
    Start();
    Desktop::Type("first");
    g_nextFileName = Win("first.lst").c_str();
    Command(ID_FILE_SAVE);
    Command(ID_FILE_NEW);
    // A copy again: the entry moves down the list later in this test.
    const std::string first((*app->m_pRecentFileList)[0]);
    Desktop::Type("unsaved");
    Desktop::PumpUntilIdle();
    // The answer is queued before the command, since the box appears and is answered while the
    // command runs.
    MessageBoxScript::Answer(IDCANCEL);
    Command(ID_FILE_MRU_FILE1);
    EXPECT_EQ(LastBox(), "Save changes to Untitled?");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"unsaved"}));
    EXPECT_EQ(std::string((*app->m_pRecentFileList)[0]), first);

    // From here on opening the entry must fail, but that comes to light only after the question
    // about the changes has been answered.
    std::filesystem::remove(files.file("first.lst"));
    // Yes leads to Save, which has no name yet and so takes second.lst from the prompt. That file
    // enters the list at 0 and pushes first.lst to 1. The open then fails, and the entry to drop
    // is the one with the failed name, not the one at the position that was picked.
    MessageBoxScript::Answer(IDYES);
    g_nextFileName = Win("second.lst").c_str();
    Command(ID_FILE_MRU_FILE1);
    EXPECT_EQ(LastBox(), std::string(PathResolver::ToDisplay(first.c_str())) + " was not found.");
    EXPECT_TRUE(std::filesystem::exists(files.file("second.lst")));
    const std::string second((*app->m_pRecentFileList)[0]);
    EXPECT_NE(second.find("second.lst"), std::string::npos) << second;
    // first.lst had moved to this place and is gone, while second.lst stayed at the top.
    EXPECT_STREQ((*app->m_pRecentFileList)[1], "");
}

TEST_F(ListProgram, ClosingAsksAboutChangesAndEndsTheLoop) {
    Start();
    Desktop::Type("unsaved");
    Desktop::PumpUntilIdle();
    // No means close without saving.
    MessageBoxScript::Answer(IDNO);
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(LastBox(), "Save changes to Untitled?");
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    // Starts at -1 so that the 0 checked below must have come from the quit message.
    int code = -1;
    EXPECT_TRUE(Desktop::QuitPending(&code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Desktop::FindByText("Untitled - Sample"), nullptr);
}

// Another view of the same document, for swapping the frame's one view.
class COtherView : public CView {
    DECLARE_DYNCREATE(COtherView)
public:
    // Counts the calls, to show that the swapped-in view gets its first update exactly once.
    int initialUpdates = 0;
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { ++initialUpdates; }
};
IMPLEMENT_DYNCREATE(COtherView, CView)

TEST_F(ListProgram, TheFramesViewCanBeSwappedKeepingTheDocument) {
    Start();
    Desktop::Type("kept");
    Desktop::PumpUntilIdle();
    CFrameWnd* f = Frame();
    CDocument* doc = f->GetActiveDocument();
    CView* old = f->GetActiveView();

    // The steps a program takes to show another view in the one pane.
    BOOL autoDelete = doc->m_bAutoDelete;
    // A document with auto-delete set is destroyed along with its last view. Turning it off keeps
    // the document alive for the moment in which it has no view.
    doc->m_bAutoDelete = FALSE;
    // The frame must let go of the old view before that is destroyed, or it would be left with a
    // pointer to a view that no longer exists.
    f->SetActiveView(nullptr);
    old->DestroyWindow();
    CCreateContext context;
    // The context tells CreateView which class to create and which document to attach the new view
    // to.
    context.m_pNewViewClass = RUNTIME_CLASS(COtherView);
    context.m_pCurrentDoc = doc;
    auto* next = static_cast<COtherView*>(f->CreateView(&context));
    ASSERT_NE(next, nullptr);
    // Restored only now that the document has a view again, so that closing the window later
    // deletes it as usual.
    doc->m_bAutoDelete = autoDelete;
    f->RecalcLayout();
    // Sends the first update to the new view; creating it does not do so by itself.
    doc->GetDocTemplate()->InitialUpdateFrame(f, doc, TRUE);
    Desktop::PumpUntilIdle();

    EXPECT_EQ(f->GetActiveView(), next);
    EXPECT_EQ(next->GetDocument(), doc);
    EXPECT_EQ(next->initialUpdates, 1);
    // The old view took itself off the document's list when it was destroyed, so just the new one
    // remains.
    EXPECT_EQ(doc->GetViews().size(), 1u);
    EXPECT_EQ(static_cast<CListDoc*>(doc)->lines, std::vector<CString>{"kept"});
    CRect pane = f->GetPaneRect(), client;
    f->GetClientRect(&client);
    // With no bars on this frame the one pane fills the whole client area.
    EXPECT_EQ(pane, client);
    // Commands now reach the new view's document the same way.
    EXPECT_TRUE(f->IsCommandEnabled(ID_FILE_SAVE));
}

// Reads the default value of a key under HKEY_CLASSES_ROOT. A missing key gives "(none)", which a
// test can tell from a value that is present but empty. On entry size holds the room in the
// buffer.
std::string ClassesValue(const char* key) {
    char data[512] = "";
    LONG size = sizeof data;
    if (RegQueryValue(HKEY_CLASSES_ROOT, key, data, &size) != ERROR_SUCCESS)
        return "(none)";
    return data;
}

TEST_F(ListProgram, TheDocumentTypeIsRegisteredWithTheShell) {
    Start();
    app->EnableShellOpen();
    app->RegisterShellFileTypes(TRUE);
    EXPECT_EQ(ClassesValue(".lst"), "Sample.List");
    EXPECT_EQ(ClassesValue("Sample.List"), "Sample List");
    std::string open = ClassesValue("Sample.List\\shell\\open\\command");
    // The quotes around %1 keep a path with blanks together as one argument.
    EXPECT_NE(open.find("\"%1\""), std::string::npos) << open;
    EXPECT_NE(ClassesValue("Sample.List\\shell\\print\\command").find("/p"), std::string::npos);

    // The desktop hears of it too, for this user alone, as no installation
    // set the program up: its file manager opens the documents in it.
    XdgTree desktop;
    // Registered once more now that the desktop tree is set up, so the entries can be read from
    // beneath its path.
    app->RegisterShellFileTypes(TRUE);
    auto read = [&](const std::string& relative) {
        std::ifstream in(desktop.Path() + "/" + relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string entry = read("data/applications/sample.desktop");
    // The line breaks on both sides make this match a whole line and not part of a longer one.
    EXPECT_NE(entry.find("\nMimeType=application/x-sample;\n"), std::string::npos) << entry;
    // Takes the program's path back out of the Exec line, undoing whatever quoting was needed to
    // write it there.
    EXPECT_EQ(platform::ExecProgram(platform::DesktopEntryExec(entry)), platform::ProgramPath());
    const std::string package = read("data/mime/packages/sample.xml");
    EXPECT_NE(package.find("<glob pattern=\"*.lst\"/>"), std::string::npos) << package;
}

// The print set-up prompt hands back new blocks; the old ones are the
// framework's to free.
BOOL ChooseBackRoom(PRINTDLG* pd) {
    // The blocks already in pd are replaced without being freed, which is the case the framework
    // has to cope with.
    pd->hDevNames = platform::PrinterSelection::MakeDevNames("winspool", "Back Room", "", FALSE);
    pd->hDevMode = platform::PrinterSelection::MakeDevMode("Back Room");
    return TRUE;
}

TEST_F(ListProgram, PrintSetupChoiceBecomesTheProcesssPrinter) {
    // Both printers write files but into different folders, so the folder that receives the output
    // shows which of them was used.
    platform::PrinterSettings front, back;
    front.name = "Front Desk";
    front.pdfFolder = files.file("pdf");
    back.name = "Back Room";
    back.pdfFolder = files.file("back");
    std::filesystem::create_directories(back.pdfFolder);
    platform::PrinterList::Configure({front, back});
    Start();
    CWinApp::SetPrintPrompt(&ChooseBackRoom);
    Command(ID_FILE_PRINT_SETUP);
    CWinApp::SetPrintPrompt(nullptr);
    PRINTDLG pd{};
    // Asks the application for its current printer, which must now be the one chosen in the set-up
    // prompt.
    ASSERT_TRUE(app->GetPrinterDeviceDefaults(&pd));
    std::string driver, device, port;
    platform::PrinterSelection::ReadDevNames(pd.hDevNames, driver, device, port);
    EXPECT_EQ(device, "Back Room");
    Doc()->lines.push_back("x");
    Command(ID_FILE_PRINT_DIRECT);
    // Pdfs looks into the folder of the Front Desk printer, so an empty list means that nothing
    // went there.
    EXPECT_TRUE(Pdfs().empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(back.pdfFolder), {}), 1);
}

TEST_F(ListProgram, PrintFromTheShellPrintsTheFileAndEnds) {
    Start();
    Desktop::Type("to print");
    g_nextFileName = Win("shell.lst").c_str();
    Command(ID_FILE_SAVE);
    Frame()->DestroyWindow();
    // A fresh application object plays the second run of the program; the first one has just lost
    // its window.
    app = std::make_unique<CListApp>();
    // AfxWinMain takes modifiable strings, so the arguments are held in std::string objects that
    // outlive the call. --headless is meant for the framework and /p for the program.
    std::string a0 = "sample", a1 = "--headless", a2 = "/p", a3 = files.file("shell.lst");
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data()};
    // Printing from the command line makes InitInstance return FALSE, so the exit code is not 0
    // although the file was printed.
    EXPECT_NE(AfxWinMain(app.get(), 4, argv), 0);
    // Only the word of where the printout went.
    EXPECT_EQ(LastBox().rfind("The printout was saved as\n\n" + files.file("pdf/"), 0), 0u)
        << LastBox();
    EXPECT_EQ(Pdfs().size(), 1u);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(CListView::events.back(), "end");
}

TEST_F(ListProgram, AFileNamedRelativeToTheStartFolderOpensAfterTheFolderChanges) {
    Start();
    Desktop::Type("kept");
    Desktop::PumpUntilIdle();
    g_nextFileName = Win("here.lst").c_str();
    Command(ID_FILE_SAVE);
    Frame()->DestroyWindow();
    app = std::make_unique<CListApp>();

    // The current folder belongs to the whole process, so it has to be put back for the tests that
    // follow.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(files.file(""));
    // The relative name can be tied to its folder only at this moment: by the time InitInstance
    // opens the file, the current folder is the root.
    app->SetArguments({"here.lst"});
    // Programs make their own folder current while they start.
    std::filesystem::current_path("/");
    // The result is stored and not asserted at once, because a failed ASSERT would leave the test
    // before the folder is restored.
    const bool started = app->InitApplication() && app->InitInstance();
    std::filesystem::current_path(before);
    ASSERT_TRUE(started) << LastBox();
    Desktop::PumpUntilIdle();
    EXPECT_EQ(LastBox(), "");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(Title(), "here.lst - Sample");
}

// The desktop names files in UTF-8; the program's strings hold the same name
// in Windows-1252, and the file opens under it.
TEST_F(ListProgram, AFileNamedWithAccentsOpensFromTheCommandLine) {
    // "Café Über.lst", in the program's strings and on the desktop.
    const std::string name = "Caf\xe9 \xdc"
                             "ber.lst";
    // The literal is split because a hex escape takes in every hex digit that follows: "\x9cber"
    // would swallow the "b" and "e" as well.
    const std::string onDisk = "Caf\xc3\xa9 \xc3\x9c"
                               "ber.lst";
    Start();
    Desktop::Type("kept");
    Desktop::PumpUntilIdle();
    g_nextFileName = Win(name).c_str();
    Command(ID_FILE_SAVE);
    // Saving under the program's spelling must have produced the UTF-8 name on disk, or the second
    // half of the test would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(files.file(onDisk)));
    Frame()->DestroyWindow();
    app = std::make_unique<CListApp>();

    // The second run gets the name as the desktop passes it on, in UTF-8.
    Start({files.file(onDisk)});
    EXPECT_EQ(LastBox(), "");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"kept"}));
    // The title is text of the program, so it carries the Windows-1252 spelling.
    EXPECT_EQ(Title(), name + " - Sample");
}

TEST_F(ListProgram, ThePrintDialogConfirmsOrCancelsTheRun) {
    Start();
    Doc()->lines.push_back("x");
    // What the user does once the dialog waits: Esc first, Enter the next time.
    std::vector<UINT> keys = {VK_ESCAPE, VK_RETURN};
    size_t next = 0;
    // The handler stays in place for both commands and uses up one key per dialog; once the keys
    // are gone it returns false and lets the program wait.
    Desktop::SetIdleHandler([&] {
        if (next >= keys.size())
            return false;
        Desktop::Key(keys[next++]);
        return true;
    });
    Command(ID_FILE_PRINT);
    // One key used means that Esc alone closed the dialog. The view logged nothing, so a cancel
    // comes before OnBeginPrinting.
    EXPECT_EQ(next, 1u);
    EXPECT_TRUE(Pdfs().empty());
    EXPECT_TRUE(CListView::events.empty());
    Command(ID_FILE_PRINT);
    Desktop::SetIdleHandler(nullptr);
    EXPECT_EQ(next, 2u);
    EXPECT_EQ(Pdfs().size(), 1u);
}

// A start that fails half-way, after its frame exists.
class CFailingApp : public CListApp {
public:
    bool exited = false;
    BOOL InitInstance() override {
        // The result of the normal start is ignored: what counts is that the frame exists when the
        // failure is reported.
        CListApp::InitInstance();
        AfxMessageBox("Failed to load QOR module!");
        return FALSE;
    }
    int ExitInstance() override {
        exited = true;
        return CListApp::ExitInstance();
    }
};

TEST_F(ListProgram, AFailedStartTakesItsWindowDownAndStillExits) {
    // The fixture's own application is not needed here; TearDown copes with its absence.
    app.reset();
    CFailingApp failing;
    std::string a0 = "sample", a1 = "--headless";
    char* argv[] = {a0.data(), a1.data()};
    EXPECT_NE(AfxWinMain(&failing, 2, argv), 0);
    // ExitInstance runs even though InitInstance returned FALSE, so cleanup placed there also
    // covers a failed start.
    EXPECT_TRUE(failing.exited);
    EXPECT_EQ(failing.m_pMainWnd, nullptr);
    EXPECT_EQ(Desktop::FindByText("Untitled - Sample"), nullptr);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].caption, "Sample");
    EXPECT_EQ(MessageBoxScript::Shown()[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(ListProgram, FailedSavesKeepTheFileAndTheDocument) {
    files.write("kept.lst", "");
    Start();
    Desktop::Type("one");
    g_nextFileName = Win("kept.lst").c_str();
    Command(ID_FILE_SAVE);
    // The contents after the first good save; each failed save below must leave exactly these
    // bytes.
    std::string onDisk = files.read("kept.lst");
    ASSERT_FALSE(onDisk.empty());
    // Goes on in the same line, so the document holds "onetwo" while the file still holds "one".
    Desktop::Type("two");
    Desktop::PumpUntilIdle();

    // Each case sets up one fault and the message it must lead to. They run in order, and a later
    // arrange takes back what an earlier one did: "full disk" makes the file writable again, the
    // flush case clears the opener, and the rename case replaces the file operations.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string message;
    };
    const Case cases[] = {
        {"read-only file", [&] { ::chmod(files.file("kept.lst").c_str(), 0444); },
         "Access to " + files.file("kept.lst") + " was denied."},
        {"full disk",
         [&] {
             ::chmod(files.file("kept.lst").c_str(), 0644);
             // The opener hands back a real file whose Write always throws, so opening succeeds
             // and the failure strikes in the middle of saving. The caller receives the object. If
             // the open itself fails, it is deleted here and null is returned, with the cause in
             // error.
             Doc()->saveOpener = [](LPCTSTR path, UINT flags, CFileException* error) -> CFile* {
                 struct Full : CFile {
                     void Write(const void*, UINT) override {
                         AfxThrowFileException(CFileException::diskFull, 28, GetFilePath());
                     }
                 };
                 auto* f = new Full;
                 if (!f->Open(path, flags, error)) {
                     delete f;
                     return nullptr;
                 }
                 return f;
             };
         },
         "Disk full while accessing " + files.file("kept.lst") + "."},
        {"failed flush to the disk",
         [&] {
             // Writing works again from here on; now the flush that follows it fails.
             Doc()->saveOpener = {};
             Doc()->saveOps = std::make_unique<FaultyFileOps>(FaultyFileOps::kFsync, 1);
         },
         "A hardware I/O error was reported while accessing " + files.file("kept.lst") + "."},
        {"failed rename",
         [&] {
             // The rename fails with ENOSPC, and that cause reaches the user as a full disk, where
             // the failed flush was reported as a hardware error.
             Doc()->saveOps = std::make_unique<FaultyFileOps>(FaultyFileOps::kRename, 1, ENOSPC);
         },
         "Disk full while accessing " + files.file("kept.lst") + "."},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Forgets the previous case's box, so that LastBox can only return the message of this
        // save.
        MessageBoxScript::Reset();
        Command(ID_FILE_SAVE);
        EXPECT_EQ(LastBox(), c.message) << c.what;
        EXPECT_EQ(files.read("kept.lst"), onDisk) << c.what;
        EXPECT_EQ(Lines(), (std::vector<std::string>{"onetwo"})) << c.what;
        // The document must still count as modified, or closing it would drop the changes without
        // asking.
        EXPECT_TRUE(Doc()->IsModified()) << c.what;
        EXPECT_EQ(Title(), "kept.lst - Sample") << c.what;
    }
    // A leftover temporary file from one of the failed saves would raise this count above 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.path()), {}), 2)
        << "only the document and the pdf folder";

    // Closing now asks first; Cancel keeps everything open.
    MessageBoxScript::Reset();
    // Queued before the close message, which shows the box and waits for its answer.
    MessageBoxScript::Answer(IDCANCEL);
    Frame()->SendMessage(WM_CLOSE);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Save changes to " + files.file("kept.lst") + "?");
    ASSERT_NE(app->m_pMainWnd, nullptr);
    EXPECT_TRUE(::IsWindow(Frame()->m_hWnd));
}

TEST_F(ListProgram, FailedOpensNeverLeaveAnEmptyDocumentUnderTheOldName) {
    Start();
    Desktop::Type("precious");
    g_nextFileName = Win("good.lst").c_str();
    Command(ID_FILE_SAVE);
    // A file that cannot be opened at all leaves the document alone.
    EXPECT_EQ(app->OpenDocumentFile(Win("missing.lst").c_str()), nullptr);
    // The missing file was noticed before the document was emptied, so contents and title are
    // unchanged.
    EXPECT_EQ(LastBox(), files.file("missing.lst") + " was not found.");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"precious"}));
    EXPECT_EQ(Title(), "good.lst - Sample");

    // A damaged file is found out after the document was emptied.
    files.write("bad.lst", std::string("\x05\x00\x00\x00\x03"
                                       "abc",
                                       8));
    // The eight bytes are the count 5 in four bytes, the string length 3, and "abc". The first
    // string loads; the length of the second would start at offset 8, which is the end of the
    // file. The size is passed to std::string explicitly because the data contains zero bytes.
    EXPECT_EQ(app->OpenDocumentFile(Win("bad.lst").c_str()), nullptr);
    // The framework's text, then which file and what was wrong where.
    EXPECT_EQ(LastBox(), "Unexpected file format.\n" + files.file("bad.lst") +
                             ": Reached end of file while reading an object. (string length) at "
                             "offset 8");
    // What had been loaded is dropped and the document goes back to an untitled, unmodified state,
    // so no half-read list can be saved under either name.
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Title(), "Untitled - Sample");
    EXPECT_STREQ(Doc()->GetPathName(), "");
    EXPECT_FALSE(Doc()->IsModified());
    // So Save asks for a name instead of emptying the good file.
    g_nextFileName.Empty();
    Command(ID_FILE_SAVE);
    // One prompt came from the first save and one from this save, which the empty name cancels.
    EXPECT_EQ(g_prompts, 2);
    EXPECT_NE(files.read("good.lst").find("precious"), std::string::npos);
}

TEST_F(ListProgram, CommandsFollowTheirUpdateHandlersInMenusAndKeys) {
    Start();
    CFrameWnd* f = Frame();
    // No lines yet, so the update handler turns Undo off. The next checks show a command being
    // found in the application, the document and the view in turn, and being off when none of them
    // handles it.
    EXPECT_FALSE(f->IsCommandEnabled(ID_EDIT_UNDO));
    EXPECT_TRUE(f->IsCommandEnabled(ID_FILE_NEW));    // the application's
    EXPECT_TRUE(f->IsCommandEnabled(ID_FILE_SAVE));   // the document's
    EXPECT_TRUE(f->IsCommandEnabled(ID_FILE_PRINT));  // the view's
    EXPECT_FALSE(f->IsCommandEnabled(ID_EDIT_PASTE)); // nobody's

    HMENU bar = ::GetMenu(f->m_hWnd);
    ASSERT_NE(bar, nullptr);
    HMENU edit = ::GetSubMenu(bar, 1);
    // This is the message a menu gets just before it opens, and it brings the state of the items
    // up to date. The last argument is the menu's position in the bar.
    f->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
    EXPECT_TRUE(::GetMenuState(edit, ID_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED);

    // A disabled command does nothing, by menu or by key.
    Desktop::Key('Z', Desktop::Ctrl);
    Desktop::PumpUntilIdle();
    // Had OnUndo run, it would have removed a line from an empty list.
    EXPECT_TRUE(Lines().empty());

    // Leaves two lines, "x" and an empty one, so the undo below takes away the empty one and "x"
    // remains.
    Desktop::Type("x");
    Desktop::Key(VK_RETURN);
    Desktop::PumpUntilIdle();
    // Sent again because the greying belongs to the moment at which the menu last opened.
    f->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
    EXPECT_FALSE(::GetMenuState(edit, ID_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED);
    Desktop::Key('Z', Desktop::Ctrl);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"x"}));

    // The File menu lists the recent files once there are some.
    g_nextFileName = Win("menu.lst").c_str();
    Command(ID_FILE_SAVE);
    HMENU file = ::GetSubMenu(bar, 0);
    f->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    char text[64];
    ::GetMenuString(file, ID_FILE_MRU_FILE1, text, sizeof text, MF_BYCOMMAND);
    // The item shows a numbered shortcut and the bare file name, not the whole path.
    EXPECT_STREQ(text, "&1 menu.lst");
    EXPECT_FALSE(::GetMenuState(file, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(ListProgram, HelpGoesThroughTheFrameWithTheFrameworksIds) {
    Start();
    // The topic and the kind of the latest help request, taken as a pair so that both are compared
    // at once.
    auto last = [&] { return std::make_pair(app->m_dwLastHelpData, app->m_nLastHelpCommand); };
    // F1 on the frame itself: its resource.
    Desktop::Key(VK_F1);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(last(), std::make_pair(DWORD_PTR{HID_BASE_RESOURCE + IDR_LIST}, UINT{HELP_CONTEXT}));
    // F1 while a menu item is chosen: that command, mapped by the frame.
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_SAVE, 0), 1);
    // The selection message before this one marks Save as the chosen item, and the command then
    // asks for help on it.
    Command(ID_HELP);
    EXPECT_EQ(last(), std::make_pair(DWORD_PTR{1004}, UINT{HELP_CONTEXT}));
    // Flags of 0xFFFF with no menu say that the menu was closed, which clears the chosen item
    // before Open is selected.
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_OPEN, 0), 1);
    Command(ID_HELP);
    // CListFrame maps Save only, so Open arrives with the framework's own number.
    EXPECT_EQ(last().first, HID_BASE_COMMAND + ID_FILE_OPEN);
    // Leaves the menu for good, so that the index command is not taken as a request about Open.
    Frame()->SendMessage(WM_EXITMENULOOP, 0, 0);
    Command(ID_HELP_INDEX);
    EXPECT_EQ(last(), std::make_pair(DWORD_PTR{0}, UINT{HELP_INDEX}));

    // F1 in a modal loop over an owned pop-up that names its context.
    WNDCLASS wc{};
    wc.lpfnWndProc = &HelpfulPopup;
    wc.lpszClassName = "HelpfulPopup";
    RegisterClass(&wc);
    HWND popup = CreateWindowEx(0, "HelpfulPopup", "Options", WS_POPUP | WS_VISIBLE, 10, 10, 100,
                                100, Frame()->m_hWnd, nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, "HelpfulPopup", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, popup,
                                nullptr, nullptr, nullptr);
    // The key is aimed at a child inside the pop-up, as it would be when a control in a dialog has
    // the focus.
    MSG f1{child, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
    // Cleared so that a value left over from the requests above cannot satisfy the check.
    app->m_dwLastHelpData = 0;
    // A modal loop offers each message to the filter before it dispatches it. A true result means
    // that the message was used up as a help request.
    EXPECT_TRUE(CallMsgFilter(&f1, MSGF_DIALOGBOX));
    EXPECT_EQ(last().first, HID_BASE_RESOURCE + 187);
    MSG other{child, WM_KEYDOWN, VK_F2, 0, 0, {0, 0}};
    // Any key other than F1 has to pass through, or the pop-up would not receive it.
    EXPECT_FALSE(CallMsgFilter(&other, MSGF_DIALOGBOX));
    DestroyWindow(popup);
}

TEST_F(ListProgram, PrintsPagesToPdfWithTheMainWindowDisabled) {
    Start();
    for (int i = 0; i < 60; ++i)
        Doc()->lines.push_back("line");
    Command(ID_FILE_PRINT_DIRECT);
    // 60 lines fill page 1 and reach into page 2. The main window is disabled while the pages are
    // drawn, so the user cannot change the document during the run.
    EXPECT_EQ(CListView::events, (std::vector<std::string>{"begin print", "page 1 main disabled",
                                                           "page 2 main disabled", "end"}));
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(Desktop::FindByText("Printing"), nullptr);
    auto pdfs = Pdfs();
    ASSERT_EQ(pdfs.size(), 1u);
    // Checks the file itself and not just the calls that the view received.
    EXPECT_EQ(PdfPages(pdfs[0]), 2);
}

// The printer makes no copies itself: the copies asked for in the print
// dialog repeat the pages, each page in turn or, collated, the whole range.
TEST_F(ListProgram, CopiesFromThePrintDialogRepeatThePages) {
    Start();
    for (int i = 0; i < 60; ++i)
        Doc()->lines.push_back("line");
    const std::string one = "page 1 main disabled", two = "page 2 main disabled";
    // Two copies of two pages: uncollated gives 1, 1, 2, 2 and collated gives 1, 2, 1, 2. Begin
    // and end come once, since the copies belong to a single run.
    const struct {
        BOOL collate;
        std::vector<std::string> events;
    } cases[] = {
        {FALSE, {"begin print", one, one, two, two, "end"}},
        {TRUE, {"begin print", one, two, one, two, "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collate);
        CListView::events.clear();
        CommandThroughPrintDialog(ID_FILE_PRINT, [&](CWnd* dialog) {
            // Asks for 2 copies; FALSE means that the number is unsigned.
            dialog->SetDlgItemInt(IDC_PRINT_COPIES, 2, FALSE);
            dialog->CheckDlgButton(IDC_PRINT_COLLATE, c.collate ? BST_CHECKED : BST_UNCHECKED);
        });
        EXPECT_EQ(CListView::events, c.events);
    }
    const auto pdfs = Pdfs();
    ASSERT_EQ(pdfs.size(), 2u);
    // Each run wrote one file of 2 copies x 2 pages = 4 pages.
    for (const std::string& pdf : pdfs)
        EXPECT_EQ(PdfPages(pdf), 4);
}

TEST_F(ListProgram, APrintoutKeptAsAFileSaysWhereItWentUntilTheUserTurnsThatOff) {
    Start();
    Doc()->lines.push_back("line");
    MessageBoxScript::Reset();
    Command(ID_FILE_PRINT_DIRECT);
    auto pdfs = Pdfs();
    ASSERT_EQ(pdfs.size(), 1u);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    // The path as the desktop shows it: the file's own, with slashes.
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "The printout was saved as\n\n" + pdfs[0] +
                                                     "\n\nShow this message after every printout?");
    // The program's form of the path would contain backslashes.
    EXPECT_EQ(MessageBoxScript::Shown()[0].text.find('\\'), std::string::npos);

    // "No" turns it off for this and later runs.
    MessageBoxScript::Answer(IDNO);
    Command(ID_FILE_PRINT_DIRECT);
    // The second printout still shows the box, and this is where the No is given; the third
    // printout adds a file but no box.
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(Pdfs().size(), 3u);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
    // The default of 1 is returned when nothing is stored, so a 0 shows that the answer was
    // written to the profile.
    EXPECT_EQ(
        app->GetProfileInt(platform::PrintoutNotice::kSection, platform::PrintoutNotice::kEntry, 1),
        0u);
}

// The dialog offers every page number when the view counts its pages only
// once printing begins; a range past the end prints nothing and says so.
TEST_F(ListProgram, PagesPastTheEndPrintNothingAndSayWhy) {
    Start();
    CListView::countsWhenPrinting = true;
    // Each range starts one page past the end: 1 line makes 1 page and the range begins at 2, 60
    // lines make 2 pages and it begins at 3. The two cases also cover the singular and the plural
    // of the message.
    const struct {
        size_t lines;
        UINT from;
        const char* message;
    } cases[] = {
        {1, 2,
         "Nothing was printed: the pages chosen are past the end of the document, which has 1 "
         "page."},
        {60, 3,
         "Nothing was printed: the pages chosen are past the end of the document, which has 2 "
         "pages."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Doc()->lines.assign(c.lines, "line");
        CListView::events.clear();
        MessageBoxScript::Reset();
        CommandThroughPrintDialog(ID_FILE_PRINT, [&](CWnd* dialog) {
            // The count is still open when the dialog appears, so its upper limit stands at 65535,
            // the largest 16-bit number. The test leaves it there and changes only the first page.
            EXPECT_EQ(dialog->GetDlgItemInt(IDC_PRINT_TO, nullptr, FALSE), 65535u);
            dialog->CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_PAGES);
            dialog->SetDlgItemInt(IDC_PRINT_FROM, c.from, FALSE);
        });
        // The run must begin before the count is known, and each begin is matched by an end even
        // though no page is drawn.
        EXPECT_EQ(CListView::events, (std::vector<std::string>{"begin print", "end"}));
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::Shown()[0].text, c.message);
        // An abandoned run must not leave an empty file behind.
        EXPECT_TRUE(Pdfs().empty());
        EXPECT_TRUE(Frame()->IsWindowEnabled());
        EXPECT_EQ(Desktop::FindByText("Printing"), nullptr);
    }
    // A range that reaches into the document prints its pages as before.
    Doc()->lines.assign(60, "line");
    MessageBoxScript::Reset();
    CListView::events.clear();
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(CListView::events, (std::vector<std::string>{"begin print", "page 1 main disabled",
                                                           "page 2 main disabled", "end"}));
    ASSERT_EQ(Pdfs().size(), 1u);
}

TEST_F(ListProgram, CancelInThePrintingWindowStopsTheRun) {
    Start();
    // 150 lines make 3 pages, so pages 2 and 3 would appear in the log if the cancel had no
    // effect.
    for (int i = 0; i < 150; ++i)
        Doc()->lines.push_back("line");
    CListView::cancelOnFirstPage = true;
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(CListView::events,
              (std::vector<std::string>{"begin print", "page 1 main disabled", "end"}));
    // Tells a run stopped by the user from one that ran to its end.
    EXPECT_TRUE(AfxPrintUserAborted());
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(Desktop::FindByText("Printing"), nullptr);
}

TEST_F(ListProgram, PreviewPagesThroughItsBarAndCloses) {
    Start();
    // 120 lines make 3 pages, which gives the paging commands both ends to run into.
    for (int i = 0; i < 120; ++i)
        Doc()->lines.push_back("line");
    CView* original = Frame()->GetActiveView();
    Command(ID_FILE_PRINT_PREVIEW);
    auto* preview = dynamic_cast<CPreviewView*>(Frame()->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(original->IsWindowVisible());
    EXPECT_NE(Frame()->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    // While the preview is open it holds the pane id, so the layout gives it the room; the hidden
    // view gets the id back on closing, as checked further down.
    EXPECT_EQ(preview->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(CListView::events.front(), "begin preview");
    // The first page is on the screen, white on the workspace colour.
    CRect r;
    preview->GetWindowRect(&r);
    EXPECT_EQ(Desktop::Pixel(r.left + 20, r.top + 20), RGB(255, 255, 255));
    EXPECT_EQ(Desktop::Pixel(r.right - 3, r.bottom - 3), ::GetSysColor(COLOR_APPWORKSPACE));
    EXPECT_NE(std::find(CListView::events.begin(), CListView::events.end(), "page 1 main enabled"),
              CListView::events.end());

    CFrameWnd* f = Frame();
    CWnd* pageBar = Frame()->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    // Pumps first, because the page text is brought up to date when the program is idle and not by
    // the command itself.
    auto barText = [&] {
        Desktop::PumpUntilIdle();
        CString text;
        pageBar->GetWindowText(text);
        return std::string(text.GetString());
    };
    EXPECT_EQ(barText(), "Page 1");
    EXPECT_FALSE(f->IsCommandEnabled(AFX_ID_PREVIEW_PREV));
    Command(AFX_ID_PREVIEW_NEXT);
    Command(AFX_ID_PREVIEW_NEXT);
    // The preview began at page 1 and two steps lead to the last page; a third step is refused.
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    EXPECT_EQ(barText(), "Page 3");
    EXPECT_FALSE(f->IsCommandEnabled(AFX_ID_PREVIEW_NEXT));
    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    Command(AFX_ID_PREVIEW_PREV);
    // Going back leads to page 2, and showing two pages from there gives 2 and 3.
    Command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPagesShown(), 2u);
    EXPECT_EQ(barText(), "Pages 2-3");
    Command(AFX_ID_PREVIEW_NEXT); // refused: page 3 is already shown
    EXPECT_EQ(barText(), "Pages 2-3");
    EXPECT_FALSE(f->IsCommandEnabled(AFX_ID_PREVIEW_NEXT));
    // The scale at which the whole page fits. Zooming in and out once must lead back to it.
    double fit = preview->GetScale();
    Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_GT(preview->GetScale(), fit);
    // The choice between one and two pages is off while the preview is zoomed in.
    EXPECT_FALSE(f->IsCommandEnabled(AFX_ID_PREVIEW_NUMPAGE));
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_DOUBLE_EQ(preview->GetScale(), fit);

    // The bar's Close button.
    HWND bar = Frame()->GetDlgItem(AFX_IDW_PREVIEW_BAR)->m_hWnd;
    CRect barRect;
    ::GetClientRect(bar, &barRect);
    // The buttons are numbered from 0, so kBarButtons - 1 is the last one, Close. Its place
    // depends on the width of the bar, which is why the bar is measured first.
    const CPoint closeCentre =
        CPreviewView::BarButtonRect(CPreviewView::kBarButtons - 1, barRect.Width()).CenterPoint();
    POINT close = Desktop::ScreenPoint(bar, closeCentre.x, closeCentre.y);
    Desktop::Click(close.x, close.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Frame()->GetActiveView(), original);
    EXPECT_TRUE(original->IsWindowVisible());
    EXPECT_EQ(original->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(Frame()->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(CListView::events.back(), "end");
    // Looking at the preview must not produce a printout.
    EXPECT_TRUE(Pdfs().empty());
}

// The preview turns the frame's shortcuts off, but not help: F1 still asks
// the frame, which names the window on show.
TEST_F(ListProgram, F1InThePreviewStillAsksForHelp) {
    Start();
    Doc()->lines.push_back("line");
    Command(ID_FILE_PRINT_PREVIEW);
    auto* preview = dynamic_cast<CPreviewView*>(Frame()->GetActiveView());
    ASSERT_NE(preview, nullptr);
    preview->SetFocus();
    // Cleared so that the topic checked below must come from the F1 pressed here.
    app->m_dwLastHelpData = 0;
    Desktop::Key('S', Desktop::Ctrl);
    Desktop::PumpUntilIdle();
    // The document has no name yet, so a Save that got through would have asked for one.
    EXPECT_EQ(g_prompts, 0) << "Ctrl+S saves nothing in the preview";
    Desktop::Key(VK_F1);
    Desktop::PumpUntilIdle();
    // The topic is the frame's own resource, the same as for F1 outside the preview.
    EXPECT_EQ(app->m_dwLastHelpData, HID_BASE_RESOURCE + IDR_LIST);
    EXPECT_EQ(app->m_nLastHelpCommand, UINT{HELP_CONTEXT});
    EXPECT_EQ(Frame()->GetActiveView(), preview) << "the preview stays";
    Desktop::Key(VK_ESCAPE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(dynamic_cast<CPreviewView*>(Frame()->GetActiveView()), nullptr);
}

TEST_F(ListProgram, AZoomedPreviewScrollsToTheRestOfThePage) {
    Start();
    for (int i = 0; i < 120; ++i)
        Doc()->lines.push_back("line");
    Command(ID_FILE_PRINT_PREVIEW);
    auto* preview = dynamic_cast<CPreviewView*>(Frame()->GetActiveView());
    ASSERT_NE(preview, nullptr);
    // The whole page fits: nothing to scroll.
    EXPECT_EQ(preview->GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u);
    // Zooms in twice, because the first step alone need not make the page larger than the view in
    // both directions.
    Command(AFX_ID_PREVIEW_ZOOMIN);
    Command(AFX_ID_PREVIEW_ZOOMIN);
    Desktop::PumpUntilIdle();
    // The page at the screen's own size is taller and wider than the view.
    ASSERT_NE(preview->GetStyle() & WS_VSCROLL, 0u);
    EXPECT_NE(preview->GetStyle() & WS_HSCROLL, 0u);
    CRect client;
    preview->GetClientRect(&client);
    const CSize extent = preview->GetPagesExtent();
    EXPECT_GT(extent.cy, client.Height());
    // Just above the sheet lies the workspace; a page further down, the
    // sheet itself fills that place.
    const POINT probe = Desktop::ScreenPoint(preview->m_hWnd, client.right - 30, 3);
    EXPECT_EQ(Desktop::Pixel(probe.x, probe.y), ::GetSysColor(COLOR_APPWORKSPACE));
    preview->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    Desktop::PumpUntilIdle();
    // One page down moves the sheet by exactly the height of the view, and the scroll bar must
    // agree with the offset.
    EXPECT_EQ(preview->GetScrollOffset().y, client.Height());
    EXPECT_EQ(preview->GetScrollPos(SB_VERT), client.Height());
    EXPECT_EQ(Desktop::Pixel(probe.x, probe.y), RGB(255, 255, 255));
    // The keys and the wheel reach the foot and the head of the page.
    Desktop::Key(VK_END);
    Desktop::PumpUntilIdle();
    // The furthest offset puts the foot of the page at the lower edge of the view, with no empty
    // room below it.
    EXPECT_EQ(preview->GetScrollOffset().y, extent.cy - client.Height());
    Desktop::Wheel(probe.x, probe.y + 100, 1);
    Desktop::PumpUntilIdle();
    // One notch upward from the foot takes 48 off the offset.
    EXPECT_EQ(preview->GetScrollOffset().y, extent.cy - client.Height() - 48);
    Desktop::Key(VK_HOME);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(preview->GetScrollOffset().y, 0);
    Desktop::Key(VK_RIGHT);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(preview->GetScrollOffset().x, 16);
    // Back to the whole page: the bars go, and the sheet sits at the top.
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    Desktop::PumpUntilIdle();
    // The page fits again, so both bars are removed. The offsets must return to 0 with them, as
    // there would be no bar left to scroll back with.
    EXPECT_EQ(preview->GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u);
    EXPECT_EQ(preview->GetScrollOffset().x, 0);
    EXPECT_EQ(preview->GetScrollOffset().y, 0);
    Command(AFX_ID_PREVIEW_CLOSE);
}

TEST(PreviewBar, ThePageNumberAndTheLabelsFitInEveryFrameWidth) {
    // The program's frame is at most 640 pixels wide; its bar is narrower.
    // Measured in the bar's font, as the bar paints it.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ::SelectObject(dc.m_hDC, CPreviewView::GetBarFont());
    // The widest text the page display has to hold, two numbers of three digits.
    const int label = dc.GetTextExtent("Pages 999-999").cx;
    // Each label with room to spare inside its button's 3-D edge, in
    // either of its texts.
    const char* const labels[] = {"Print...", "Next Page", "Prev Page", "Two Page",
                                  "One Page", "Zoom In",   "Zoom Out",  "Close"};
    // The widest label decides, since every button is tested against the same width.
    int widest = 0;
    for (const char* text : labels)
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
    for (int width : {560, 632, 800, 1200}) {
        // The index kBarButtons lies one past the last button and gives the place where the page
        // text begins.
        const CRect last = CPreviewView::BarButtonRect(CPreviewView::kBarButtons - 1, width);
        const CRect after = CPreviewView::BarButtonRect(CPreviewView::kBarButtons, width);
        EXPECT_LE(after.left + label, width) << width;
        EXPECT_LT(last.right, after.left) << width;
        EXPECT_GE(last.Width(), 56) << width;
        EXPECT_LE(last.Width(), 80) << width;
        // Leaves 5 pixels on either side of the widest label.
        EXPECT_LE(widest + 2 * 5, last.Width()) << width;
    }
}

TEST_F(ListProgram, PrintFromPreviewClosesItAndPrints) {
    Start();
    Doc()->lines.push_back("only");
    Command(ID_FILE_PRINT_PREVIEW);
    // Print asks through the print dialog, which Enter confirms.
    CommandThroughPrintDialog(AFX_ID_PREVIEW_PRINT, [](CWnd*) {});
    EXPECT_EQ(dynamic_cast<CPreviewView*>(Frame()->GetActiveView()), nullptr);
    EXPECT_EQ(Pdfs().size(), 1u);
    EXPECT_EQ(CListView::events.back(), "end");
}

TEST_F(ListProgram, ScriptedRunEditsSavesAndPrintsWithoutAScreen) {
    std::string script = files.file("run.qs");
    // The stream is a temporary that is closed at the end of this statement, so the script is
    // completely on disk before the program reads it. The names are inserted in the program's form
    // where they are typed into a dialog, and in the host's form for the files that the script
    // itself writes.
    std::ofstream(script) << "# a whole session\n"
                             "type hello\n"
                             "key RETURN\n"
                             "type world\n"
                             "key CTRL+S\n"
                             "# the Save As dialog is up: its name box takes the name\n"
                             "type "
                          << Win("scripted.lst")
                          << "\n"
                             "key RETURN\n"
                             "idle\n"
                             "command ID_FILE_PRINT_DIRECT\n"
                             "command ID_FILE_OPEN\n"
                             "type "
                          << Win("scripted.lst")
                          << "\n"
                             "key RETURN\n"
                             "idle\n"
                             "dump "
                          << files.file("tree.txt") << "\nscreenshot " << files.file("shot.png")
                          << "\n";
    // The real file dialogs this time, for Save As and for Open.
    CWinApp::SetFilePrompt(nullptr);
    std::string a0 = "sample", a1 = "--headless", a2 = "--script";
    char* argv[] = {a0.data(), a1.data(), a2.data(), script.data()};
    // Captured around the run because a headless program writes its message boxes there, along
    // with any complaint about the script.
    testing::internal::CaptureStderr();
    int code = AfxWinMain(app.get(), 4, argv);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << errors;

    // Saved, printed, and opened again.
    EXPECT_NE(files.read("scripted.lst").find("world"), std::string::npos);
    EXPECT_EQ(Pdfs().size(), 1u);
    std::string tree = files.read("tree.txt");
    // The title carries the file name, so the window tree was written after the file had been
    // opened again.
    EXPECT_NE(tree.find("\"scripted.lst - Sample\""), std::string::npos) << tree;
    EXPECT_NE(tree.find(" visible enabled"), std::string::npos) << tree;
    EXPECT_TRUE(std::filesystem::file_size(files.file("shot.png")) > 100);
    // Nothing but the word of where the printout went.
    EXPECT_EQ(errors, "message box: " +
                          std::string(platform::PrintoutNotice::Message(
                              PathResolver::ToWindows(Pdfs().front()))) +
                          "\n");
}

// Refuses to start, with a word to the user as it goes.
struct RefusingApp : CWinApp {
    RefusingApp() : CWinApp("Refusing") {}
    BOOL InitInstance() override {
        AfxMessageBox("Nothing to start with.");
        return FALSE;
    }
};

TEST_F(ListProgram, HeadlessMessageBoxesGoToStandardErrorWithoutAScript) {
    RefusingApp refusing;
    std::string a0 = "sample", a1 = "--headless";
    char* argv[] = {a0.data(), a1.data()};
    testing::internal::CaptureStderr();
    // The refusal itself makes the exit code 1; no script is involved.
    EXPECT_EQ(AfxWinMain(&refusing, 2, argv), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "message box: Nothing to start with.\n");
}

TEST_F(ListProgram, ScriptedMessageBoxesGoToStandardErrorAndBadScriptsStopAtOnce) {
    std::string script = files.file("boxes.qs");
    // The open fails on purpose so that a message box appears; quit then ends the run with code 0,
    // as the box is not an error of the script.
    std::ofstream(script) << "command ID_FILE_OPEN\nquit\n";
    g_nextFileName = Win("nowhere.lst").c_str();
    std::string a0 = "sample", a1 = "--headless", a2 = "--script";
    char* argv[] = {a0.data(), a1.data(), a2.data(), script.data()};
    testing::internal::CaptureStderr();
    EXPECT_EQ(AfxWinMain(app.get(), 4, argv), 0);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "message box: " + files.file("nowhere.lst") + " was not found.\n");

    // Opening the file again replaces the old script with a single line that lacks an argument.
    std::ofstream(script) << "click 1\n";
    CListApp second;
    testing::internal::CaptureStderr();
    // A script that cannot be understood has an exit code of its own, 2, and the report gives the
    // file, the line number and the text of the line.
    EXPECT_EQ(AfxWinMain(&second, 4, argv), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              script + ":1: click takes 2 arguments: click 1\n");
    EXPECT_EQ(second.m_pMainWnd, nullptr);
}

} // namespace framework_app_test
