/*
 * Shows one page with its buttons and keeps the bookmark buttons in step with the page's title.
 * OnCreate makes the page object, but its window and the controls are set up by OnInitialUpdate,
 * which does its work once; ShowPage calls it if the page window is not there yet. Clicks come
 * through OnCommand, which opens a menu for Search and the two bookmark buttons; chosen bookmark
 * items return through the message map. The document's bookmark list and navigator are looked up
 * at each use and may be null.
 */
#include "pages/CHTMLView.h"

#include <cstdlib>
#include <cstring>

#include "app/core/CQORDoc.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/CPopupMenu.h"
#include "controls/FindPictureButton.h"
#include "controls/TiledBackground.h"
#include "controls/util/DialogScaling.h"
#include "pages/CBookMarkDlg.h"
#include "pages/CHTMLWnd.h"
#include "pages/DialogBackground.h"
#include "pages/PictureButtons.h"
#include "platform/core/CResourceException.h"
#include "platform/core/HexDigit.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CMenu.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_DYNCREATE(CHTMLView, CHTMLPageView)

BEGIN_MESSAGE_MAP(CHTMLView, CHTMLPageView)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_USER + 0x214, OnPageShown)
ON_MESSAGE(WM_BUTTON_HINT, OnButtonHint)
ON_COMMAND(CHTMLView::ID_ADD_BOOKMARK, OnAddBookmark)
ON_COMMAND(CHTMLView::ID_DELETE_BOOKMARK, OnDeleteBookmark)
ON_COMMAND(CHTMLView::ID_LIST_BOOKMARKS, OnListBookmarks)
END_MESSAGE_MAP()

CHTMLView::CHTMLView() : CHTMLPageView(IDD) {}

CHTMLView::~CHTMLView() {
    DestroyPageWindows();
}

CBookMarkList* CHTMLView::Bookmarks() const {
    CQORDoc* doc = IShellHost::CurrentDocument();
    return doc ? doc->GetDataObject()->GetBookMarkList() : nullptr;
}

CQORNavigator* CHTMLView::Navigator() const {
    CQORDoc* doc = IShellHost::CurrentDocument();
    return doc ? doc->GetNavigator() : nullptr;
}

CWnd* CHTMLView::GetControl(UINT id) const {
    return m_hWnd ? GetDlgItem(id) : nullptr;
}

CBMPButton* CHTMLView::GetButton(UINT id) const {
    return FindPictureButton(m_buttons, id);
}

int CHTMLView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFormView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The page window exists from the start, so that the navigator can
    // show a page before the first update.
    m_page = std::make_unique<CHTMLWnd>();
    return 0;
}

void CHTMLView::OnInitialUpdate() {
    if (m_bInitialised)
        return;
    // Set before the work starts, so a nested or later call returns at once.
    m_bInitialised = TRUE;
    SetRedraw(FALSE);
    CFormView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    ScaleDialogControls(this, 0, 0);
    CBMPLibrary& library = Library();
    PictureButtons::Subclass(this,
                             {{IDC_SEARCH, "HTML_SEARCH"},
                              {IDC_PRINT, "HTML_PRINT"},
                              {IDC_PREVIOUS, "HTML_PREV"},
                              {IDC_CLOSE, "HTML_CLOSE"},
                              {IDC_BOOKMARK, "BOOKMARK"},
                              {IDC_ATTACH, "BOOKMARK_ATTACH"}},
                             library, Timer(), m_buttons);
    library.LoadBitmap("HTML_BCKG", m_background);
    CRect frame(8, 56, 600, 400);
    // The placeholder is measured after ScaleDialogControls has run, and its screen rectangle is
    // turned into client coordinates, which Create expects for a child. The fixed rectangle serves
    // when the placeholder is missing.
    if (CWnd* place = GetDlgItem(IDC_PAGE_FRAME)) {
        place->GetWindowRect(&frame);
        ScreenToClient(&frame);
    }
    if (!m_page->m_hWnd && !m_page->Create(frame, this, IDC_PAGE)) {
        SetRedraw(TRUE);
        AfxThrowResourceException();
    }
    ShareBackground(frame);
    // Neither button shows until SetBookmarkButtons has a page title to look up.
    for (UINT id : {IDC_BOOKMARK, IDC_ATTACH})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(SW_HIDE);
    SetRedraw(TRUE);
    Invalidate();
    // Posted, so the focus moves after the current message is done; the TRUE says that wParam is a
    // window handle.
    PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_page->m_hWnd), TRUE);
}

// Turns %XX into the byte it stands for: %7C gives 7 * 16 + 12 = 124, the bar. A percent sign
// without two hex digits after it is copied as it is, so 50% stays 50%; the tests stop at the
// terminator and do not read past it.
CString CHTMLView::DecodeWord(LPCTSTR word) {
    CString out;
    for (const char* p = word ? word : ""; *p; ++p) {
        if (*p == '%' && platform::HexDigit(p[1]) >= 0 && platform::HexDigit(p[2]) >= 0) {
            out += static_cast<char>(platform::HexDigit(p[1]) * 16 + platform::HexDigit(p[2]));
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}

std::vector<CString> CHTMLView::SplitWords(LPCTSTR words) {
    std::vector<CString> out;
    const CString text(words ? words : "");
    if (text.IsEmpty())
        return out;
    // A text that starts with the separator is one word.
    if (text[0] == '|') {
        out.push_back(DecodeWord(text));
        return out;
    }
    // Words are split before they are decoded, so an escaped bar stays inside its word: tax||a%7Cb
    // gives tax and a|b, the empty piece being dropped. After the last word bar is the text's
    // length, so start goes one beyond it and the loop ends.
    int start = 0;
    while (start <= text.GetLength()) {
        int bar = text.Find('|', start);
        if (bar < 0)
            bar = text.GetLength();
        const CString word = DecodeWord(text.Mid(start, bar - start));
        if (!word.IsEmpty())
            out.push_back(word);
        start = bar + 1;
    }
    return out;
}

BOOL CHTMLView::ShowPage(LPCTSTR file, LPCTSTR extra, LPCTSTR anchor, LPCTSTR words) {
    if (!m_page)
        return FALSE;
    if (!m_page->m_hWnd)
        OnInitialUpdate();
    CHTMLPage& page = m_page->GetPage();
    const std::vector<CString> highlight = SplitWords(words);
    // The same page again keeps its text, highlights and all: a page that
    // is to show other words, or none, is read afresh.
    if (!highlight.empty() || std::strstr(page.GetText(), "STYLE=HIGHLIGHT") != nullptr)
        page.Clear();
    BOOL result = page.Load(file);
    // Highlighting works on the page's text, so it comes before SetPage lays the page out.
    for (const CString& word : highlight)
        page.HighlightWord(word);
    m_page->SetPage();
    // SetPage has put the scroll position back to 0, so both moves must follow it. The @n position
    // comes last and wins over the named place: @120 scrolls to 120, while @0 or a non-number
    // leaves the position as it is.
    if (extra && *extra)
        result = m_page->GoToAnchor(extra) || result;
    if (anchor && anchor[0] == '@') {
        const int position = std::atoi(anchor + 1);
        if (position != 0)
            m_page->ScrollToPosition(position);
    }
    m_page->Invalidate();
    m_page->UpdateWindow();
    SetBookmarkButtons(FALSE);
    return result;
}

// A page counts as kept when its title is in the bookmark list; with no document it counts as not
// kept. One of the two buttons shows at a time, and when focus is set the visible one takes it, as
// the other may have had it.
void CHTMLView::SetBookmarkButtons(BOOL focus) {
    CWnd* bookmark = GetDlgItem(IDC_BOOKMARK);
    CWnd* attach = GetDlgItem(IDC_ATTACH);
    if (!bookmark || !attach || !m_page)
        return;
    CString title;
    m_page->GetPage().GetTitle(title);
    CBookMarkList* list = Bookmarks();
    const BOOL kept = list && list->HasTitle(title);
    bookmark->ShowWindow(kept ? SW_HIDE : SW_SHOW);
    attach->ShowWindow(kept ? SW_SHOW : SW_HIDE);
    if (focus)
        (kept ? attach : bookmark)->SetFocus();
}

LRESULT CHTMLView::OnPageShown(WPARAM, LPARAM) {
    UpdateWindow();
    CWnd* previous = GetDlgItem(IDC_PREVIOUS);
    CQORNavigator* nav = Navigator();
    if (previous) {
        if (!nav || !nav->CanGoBackInLevel()) {
            previous->EnableWindow(FALSE);
            // Previous may have held the focus, which a disabled control cannot use, so the dialog
            // is told to move on to its next control.
            PostMessage(WM_NEXTDLGCTL, 0, 0);
        } else {
            previous->EnableWindow(TRUE);
        }
    }
    return 1;
}

// A nonzero lParam opens the same menu as a click does.
LRESULT CHTMLView::OnButtonHint(WPARAM wParam, LPARAM lParam) {
    const UINT id = static_cast<UINT>(wParam);
    if (lParam && (id == IDC_SEARCH || id == IDC_BOOKMARK || id == IDC_ATTACH))
        OpenMenu(id);
    return 0;
}

BOOL CHTMLView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (lParam != 0 && code == BN_CLICKED) {
        switch (id) {
        case IDC_SEARCH:
        case IDC_BOOKMARK:
        case IDC_ATTACH:
            OpenMenu(id);
            return TRUE;
        case IDC_CLOSE:
            if (CQORNavigator* nav = Navigator())
                nav->CloseLevels(1);
            return TRUE;
        case IDC_PREVIOUS:
            if (CQORNavigator* nav = Navigator())
                nav->GoBack(this);
            return TRUE;
        case IDC_PRINT:
            SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
            return TRUE;
        default:
            break;
        }
    }
    // Routed through the frame (accelerators, the document's commands).
    if (lParam == 0 && (id == IDC_BOOKMARK || id == IDC_ATTACH)) {
        ListBookmarks();
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

void CHTMLView::OpenMenu(UINT buttonId) {
    CWnd* button = GetControl(buttonId);
    // One menu at a time: hint and click both lead here, and a second request is ignored while a
    // menu is open.
    if (!button || CPopupMenu::GetOpen())
        return;
    const UINT menuId = buttonId == IDC_SEARCH     ? kSearchMenu
                        : buttonId == IDC_BOOKMARK ? kBookmarkMenu
                                                   : kAttachMenu;
    // The popup belongs to this menu, so it must stay in scope until Track returns.
    CMenu loaded;
    if (!loaded.LoadMenu(menuId))
        return;
    CMenu* popup = loaded.GetSubMenu(0);
    if (!popup)
        return;
    if (menuId == kSearchMenu) {
        CQORDoc* doc = IShellHost::CurrentDocument();
        const BOOL saved = doc && doc->GetSearchList()->GetSavedCount() > 0;
        popup->EnableMenuItem(ID_SEARCH_SAVED, MF_BYCOMMAND | (saved ? MF_ENABLED : MF_GRAYED));
    }
    const CPoint at = buttonId == IDC_SEARCH ? CPoint(100, 56) : CPoint(10, 56);
    CPopupMenu menu(Library());
    menu.Track(menuId, at.x, at.y, this, button, popup->GetSafeHmenu());
}

void CHTMLView::OnAddBookmark() {
    AddBookmark();
}
void CHTMLView::OnDeleteBookmark() {
    DeleteBookmark();
}
void CHTMLView::OnListBookmarks() {
    ListBookmarks();
}

void CHTMLView::AddBookmark() {
    CBookMarkList* list = Bookmarks();
    CQORNavigator* nav = Navigator();
    if (!list || !nav || !m_page)
        return;
    CString url, title;
    nav->GetCurrentUrl(url);
    m_page->GetPage().GetTitle(title);
    list->Add(url, title, 0);
    // The list may have changed, so the button pair is chosen again and the visible one takes the
    // focus.
    SetBookmarkButtons(TRUE);
}

void CHTMLView::DeleteBookmark() {
    CBookMarkList* list = Bookmarks();
    if (!list || !m_page)
        return;
    CString title;
    m_page->GetPage().GetTitle(title);
    // A deletion the file would not keep is no deletion: the document must
    // be saved again.
    if (list->RemoveTitle(title)) {
        if (CQORDoc* doc = IShellHost::CurrentDocument())
            doc->SetModifiedFlag(TRUE);
    }
    SetBookmarkButtons(TRUE);
}

void CHTMLView::ListBookmarks() {
    CBookMarkDlg dialog;
    dialog.DoModal();
    // The dialog may have left for another place: this view may be gone.
    if (m_hWnd && ::IsWindow(m_hWnd))
        SetBookmarkButtons(TRUE);
}

BOOL CHTMLView::OnEraseBkgnd(CDC* pDC) {
    // The flag records that the background has been erased at least once; it is not reset in this
    // class.
    m_bPainted = TRUE;
    KeepPaintOffPageWindow(this, pDC, m_page.get());
    return TileBackground(this, pDC, m_background) ? TRUE : CFormView::OnEraseBkgnd(pDC);
}
