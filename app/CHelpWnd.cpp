/*
 * Shows topics of the help file in a window of its own and keeps a trail of them for Back.
 * ShowTopic is the main path: it opens the file, loads the topic into the page, makes the window
 * if needed and only then records the topic left behind. Links come back from the page as
 * WM_HTML_LINKQUERY and go through TakeLink, either to ShowTopic or to the main window's
 * navigator. The file, the page and the window each outlast a single topic, and Close resets all
 * the state so that the next ShowTopic starts afresh.
 */
#include "app/CHelpWnd.h"

#include <cctype>
#include <cstdlib>

#include "app/CMainFrame.h"
#include "app/CQORApp.h"
#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "pages/HTMLPagePrinting.h"
#include "pages/MarkupLines.h"
#include "platform/core/PathResolver.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/MenuTable.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"

namespace {

constexpr const char* kCaption = "Quorvane Help";
constexpr const char* kLinkKind = "/HELP/";
constexpr int kMargin = 6;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 24;

struct ButtonSpec {
    UINT id;
    const char* text;
};

// The order here is the order on screen and the index into m_buttons. ShowTopic and GoBack reach
// Back as m_buttons[1], so moving an entry means changing them too.
constexpr ButtonSpec kButtons[] = {
    {CHelpWnd::IDC_CONTENTS, "&Contents"},
    {CHelpWnd::IDC_BACK, "&Back"},
    {CHelpWnd::IDC_PRINT, "&Print"},
    {CHelpWnd::IDC_CLOSE, "C&lose"},
};

} // namespace

CHelpWnd::CHelpWnd() = default;

// The window is destroyed here, while the page and button members it contains still exist.
CHelpWnd::~CHelpWnd() {
    if (m_hWnd)
        DestroyWindow();
}

// Topic 78 gives "TOPIC78"; topic 0 has the name "CONTENTS" instead of a number.
CString CHelpWnd::EntryName(UINT topic) {
    if (topic == kContents)
        return "CONTENTS";
    CString name;
    name.Format("TOPIC%u", topic);
    return name;
}

// The prefix is matched without regard to case, and something must follow it: "/HELP/78" leaves
// "78" and gives topic 78, while "/HELP/" alone is no help link. On FALSE the topic passed in is
// left untouched.
BOOL CHelpWnd::ParseHelpLink(LPCTSTR target, UINT& topic) {
    const CString link(target ? target : "");
    const CString kind(kLinkKind);
    if (link.GetLength() <= kind.GetLength() || link.Left(kind.GetLength()).CompareNoCase(kind))
        return FALSE;
    const CString rest = link.Mid(kind.GetLength());
    if (rest.CompareNoCase("CONTENTS") == 0) {
        topic = kContents;
        return TRUE;
    }
    // Only digits: a topic number of the help file's range.
    if (rest.GetLength() > 9)
        return FALSE;
    for (int i = 0; i < rest.GetLength(); ++i)
        if (rest[i] < '0' || rest[i] > '9')
            return FALSE;
    // At most nine digits get this far, so the largest value is 999999999, which fits a 32-bit
    // UINT. "/HELP/0" gives 0, the contents page.
    topic = static_cast<UINT>(std::strtoul(rest, nullptr, 10));
    return TRUE;
}

// The file stays open from one topic to the next until Close, so a second call returns at once.
BOOL CHelpWnd::OpenFile() {
    if (m_file.IsOpen())
        return TRUE;
    const CString path = m_dir + kFileName;
    if (m_file.Open(path, CFormModule::kResourceMagic))
        return TRUE;
    CString text;
    text.Format("Unable to open help file %s.\n\nPlease re-install program.",
                PathResolver::ToDisplay(path).GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL CHelpWnd::LoadTopic(UINT topic) {
    std::string data;
    // The entry is read in full before the page is cleared, so a missing topic leaves the page,
    // m_topic and the caption as they were. ShowTopic and GoBack rely on this.
    if (!m_file.ReadWholeEntry(EntryName(topic), data))
        return FALSE;
    CHTMLPage& page = m_page.GetPage();
    page.Clear();
    SplitMarkupEntry(data.data(), data.size(), [&page](CString& line) { page.AppendLine(line); });
    m_topic = topic;
    m_bLoaded = TRUE;
    // Before the window exists there is nothing to lay out; ShowTopic does it once MakeWindow is
    // through.
    if (m_page.m_hWnd)
        m_page.SetPage();
    UpdateCaption();
    return TRUE;
}

CString CHelpWnd::GetTitle() const {
    CString title;
    if (m_bLoaded)
        const_cast<CHTMLWnd&>(m_page).GetPage().GetTitle(title);
    return title;
}

void CHelpWnd::UpdateCaption() {
    if (!m_hWnd)
        return;
    const CString title = GetTitle();
    SetWindowText(title.IsEmpty() ? CString(kCaption) : CString(kCaption) + " - " + title);
}

BOOL CHelpWnd::MakeWindow() {
    if (m_hWnd)
        return TRUE;
    // The window stands near the right edge: a screen 1024 wide gives 1024 - 440 - 12 = 572. On a
    // narrow screen the position stops at 0 and does not go negative.
    const int x = std::max(0, ::GetSystemMetrics(SM_CXSCREEN) - kWidth - 2 * kMargin);
    const int y = 2 * kMargin;
    LPCTSTR cls =
        AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CreateEx(0, cls, kCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, x, y,
                  kWidth, kHeight, nullptr, nullptr))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    int left = kMargin;
    // Each button starts 76 units after the one before, which puts the left edges at 6, 82, 158
    // and 234.
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        m_buttons[i].Create(kButtons[i].text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                            CRect(left, kMargin, left + kButtonWidth, kMargin + kButtonHeight),
                            this, kButtons[i].id);
        left += kButtonWidth + kMargin;
    }
    if (CQORApp* app = QORGetApp(); app && app->GetGuiFont())
        app->ApplyGuiFont(this);
    // One margin above the buttons and one below them: 12 + 24 = 36.
    const int top = 2 * kMargin + kButtonHeight;
    // The page's scroll bar stands just right of it.
    const CRect pageRect(kMargin, top, client.right - kMargin - CHTMLWnd::kBarWidth,
                         client.bottom - kMargin);
    if (!m_page.Create(pageRect, this, IDC_PAGE)) {
        // A window without its page is of no use, and leaving it would make the next MakeWindow
        // return TRUE at once.
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CHelpWnd::ShowTopic(UINT topic) {
    if (!OpenFile())
        return FALSE;
    // Both values are taken before LoadTopic overwrites m_topic and m_bLoaded.
    const BOOL wasShowing = m_bLoaded && m_hWnd && IsWindowVisible();
    const UINT before = m_topic;
    if (!LoadTopic(topic)) {
        CString text;
        text.Format("Help topic %u is missing from the help file; the contents are shown instead.",
                    topic);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        // When the contents themselves were asked for, a second try would fail in the same way.
        if (topic == kContents || !LoadTopic(kContents))
            return FALSE;
    }
    if (!MakeWindow())
        return FALSE;
    // The page window laid the page out for its size when it was made; a
    // topic loaded into a window that exists is laid out by LoadTopic.
    m_page.SetPage();
    UpdateCaption();
    // Compared with the topic really shown, not the one asked for: from 78 to a missing 500 the
    // contents appear and 78 is recorded. Showing the same topic again adds nothing, nor does the
    // first topic after opening.
    if (wasShowing && before != m_topic)
        m_history.push_back(before);
    m_buttons[1].EnableWindow(!m_history.empty());
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    m_page.SetFocus();
    UpdateWindow();
    return TRUE;
}

BOOL CHelpWnd::GoBack() {
    if (m_history.empty() || !m_hWnd)
        return FALSE;
    const UINT topic = m_history.back();
    // The entry is taken off only after its page has loaded, so a failed read keeps the trail
    // whole. The topic being left is not recorded, so there is no way forward again.
    if (!LoadTopic(topic))
        return FALSE;
    m_history.pop_back();
    m_buttons[1].EnableWindow(!m_history.empty());
    m_page.SetFocus();
    return TRUE;
}

BOOL CHelpWnd::Print(LPCTSTR printer, LPCTSTR output) {
    if (!m_bLoaded)
        return FALSE;
    CString title = GetTitle();
    // A page without a title is printed under the window's caption.
    if (title.IsEmpty())
        title = kCaption;
    if (HTMLPagePrinting::PrintWhole(m_page.GetPage(), printer, output, title) > 0)
        return TRUE;
    AfxMessageBox("The help topic could not be printed.", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CHelpWnd::Close() {
    // With m_bLoaded cleared, the next ShowTopic does not take the old topic for one on show and
    // records no step back to it.
    m_history.clear();
    m_bLoaded = FALSE;
    m_topic = kContents;
    if (m_hWnd)
        DestroyWindow();
    m_file.Close();
}

void CHelpWnd::OnClose() {
    Close();
}

void CHelpWnd::TakeLink(const CString& target) {
    UINT topic = 0;
    // Only links that ParseHelpLink accepts stay in this window.
    if (ParseHelpLink(target, topic)) {
        ShowTopic(topic);
        return;
    }
    // A page of the program: shown in the main window.
    CQORApp* app = QORGetApp();
    CQORDoc* doc = app ? app->GetDocument() : nullptr;
    CMainFrame* frame = CMainFrame::GetMain();
    if (!doc || !frame)
        return;
    frame->SetForegroundWindow();
    doc->GetNavigator()->Navigate(frame, target);
}

BOOL CHelpWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_CONTENTS:
            ShowTopic(kContents);
            return TRUE;
        case IDC_BACK:
            GoBack();
            return TRUE;
        case IDC_PRINT:
            Print();
            return TRUE;
        case IDC_CLOSE:
            Close();
            return TRUE;
        default:
            break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CHelpWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
        ShowTopic(kUsingHelp);
        return TRUE;
    }
    // The window is no dialog, yet a user without a mouse needs a dialog's
    // keys here: Esc closes (the page, which wants every key, would swallow
    // it), Tab goes between the buttons and the page, Enter presses the
    // focused button and Alt with a button's letter presses that one.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Close();
        return TRUE;
    }
    // True for a direct child of this window other than the page, so Tab and Enter inside the page
    // remain the page's own.
    const HWND focus = ::GetFocus();
    const bool onButton = m_hWnd && focus && ::GetParent(focus) == m_hWnd && focus != m_page.m_hWnd;
    if (pMsg->message == WM_KEYDOWN && onButton && pMsg->wParam == VK_TAB) {
        // A negative key state means Shift is down, which turns the direction round.
        if (HWND next = ::GetNextDlgTabItem(m_hWnd, focus, ::GetKeyState(VK_SHIFT) < 0))
            ::SetFocus(next);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && onButton && pMsg->wParam == VK_RETURN) {
        ::SendMessage(focus, BM_CLICK, 0, 0);
        return TRUE;
    }
    if (pMsg->message == WM_SYSCHAR && m_hWnd) {
        // Alt with l arrives as 'l' and is raised to 'L', the letter marked in "C&lose".
        const char letter =
            static_cast<char>(std::toupper(static_cast<unsigned char>(pMsg->wParam)));
        for (CButton& button : m_buttons) {
            CString text;
            button.GetWindowText(text);
            // A greyed button is passed over, so Alt+B does nothing here while the history is
            // empty.
            if (button.IsWindowEnabled() &&
                platform::MenuTable::Mnemonic(static_cast<LPCTSTR>(text)) == letter) {
                button.SetFocus();
                button.SendMessage(BM_CLICK, 0, 0);
                return TRUE;
            }
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CHelpWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NEXTDLGCTL) {
        // The page hands the focus on past its first or last link.
        if (HWND next = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), wParam != 0))
            ::SetFocus(next);
        return 0;
    }
    if (message == WM_HTML_LINKQUERY) {
        // The page asks before it follows an ordinary link: the window takes
        // every one, so that help links stay here.
        CString target;
        // No link has the focus, or it has no target: 0 leaves the matter with the page.
        if (!m_page.GetPage().GetLinkTarget(m_page.GetFocusedLink(), target))
            return 0;
        TakeLink(target);
        return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
