/*
 * Lays out a frame round the largest page, then runs the pages inside it one at a time. Clicks and
 * keys arrive in OnCommand and PreTranslateMessage, and page turns go through SetActivePage, which
 * asks the old page to let go, creates the new page's window on its first visit and swaps the two.
 * OK and Apply ask the active page first, then go round the pages whose windows exist. Pages and
 * wizard mode must be set before DoModal or Create, because both measure the frame at that moment.
 */
#include "platform/framework/CPropertySheet.h"

#include <algorithm>

#include "platform/core/Resource.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/stdcontrols/PropertySheetTabs.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"

IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

constexpr short kSheetMargin = 7;
constexpr short kButtonW = 50;
constexpr short kButtonH = 14;
constexpr short kGap = 4;
constexpr short kTabsH = 13;

// Tries the framework's resource module first, then the null module. The error text is dropped, so
// callers learn only whether a template was found.
bool LoadPageTemplate(UINT id, platform::DialogTemplate& t) {
    std::string error;
    return platform::DialogTemplate::Load(AfxGetResourceHandle(), MAKEINTRESOURCE(id), t, error) ||
           platform::DialogTemplate::Load(nullptr, MAKEINTRESOURCE(id), t, error);
}

platform::DialogItemTemplate Button(const char* text, int id, short x, short y, bool def = false) {
    platform::DialogItemTemplate b;
    b.className = "Button";
    b.text = text;
    b.id = id;
    b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    b.x = x;
    b.y = y;
    b.cx = kButtonW;
    b.cy = kButtonH;
    return b;
}

} // namespace

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption) {
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
    m_strCaption.LoadString(nIDCaption);
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

// Only the pointer is kept and the sheet never deletes it, so the page object must live as long as
// it is listed here.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

void CPropertySheet::RemovePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
    if (page->m_hWnd)
        page->DestroyWindow();
    m_pages.erase(m_pages.begin() + nPage);
    if (m_active >= GetPageCount())
        m_active = std::max(0, GetPageCount() - 1);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

int CPropertySheet::IndexOfTemplate(UINT id) const {
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->m_psp.nIDTemplate == id)
            return static_cast<int>(i);
    return -1;
}

// The sheet's frame: the largest page, then the row of buttons.
platform::DialogTemplate CPropertySheet::SheetTemplate() const {
    platform::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.caption = m_strCaption.str();
    short w = 0, h = 0;
    for (CPropertyPage* page : m_pages) {
        platform::DialogTemplate pt;
        // A page whose template cannot be loaded adds nothing to the frame's size; SetActivePage
        // will refuse to turn to it as well.
        if (!LoadPageTemplate(page->m_psp.nIDTemplate, pt))
            continue;
        w = std::max(w, pt.cx);
        h = std::max(h, pt.cy);
        // Template sizes are in dialog units, which depend on the font. The frame takes the first
        // font a page names, so that its units match that page's.
        if (!t.pointSize && pt.pointSize) {
            t.pointSize = pt.pointSize;
            t.faceName = pt.faceName;
            t.style |= DS_SETFONT;
        }
        if (t.caption.empty())
            t.caption = pt.caption;
    }
    // a sheet that is not a wizard shows its pages' tabs above them
    short pageTop = IsWizard() ? kSheetMargin : static_cast<short>(kSheetMargin + kTabsH + kGap);
    short y = static_cast<short>(pageTop + h + kSheetMargin);
    std::vector<std::pair<const char*, int>> buttons;
    if (IsWizard()) {
        buttons = {{"< &Back", ID_WIZBACK},
                   {"&Next >", ID_WIZNEXT},
                   {"Finish", ID_WIZFINISH},
                   {"Cancel", IDCANCEL}};
    } else {
        buttons = {{"OK", IDOK}, {"Cancel", IDCANCEL}};
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
            buttons.push_back({"&Apply", ID_APPLY_NOW});
    }
    if (m_psh.dwFlags & PSH_HASHELP)
        buttons.push_back({"Help", IDHELP});
    // Next and Finish share one place
    int slots = static_cast<int>(buttons.size()) - (IsWizard() ? 1 : 0);
    // OK, Cancel and Apply take 3 * 50 + 2 * 4 = 158 units. A wizard without Help has four buttons
    // but also three slots, so its row is 158 too.
    short rowW = static_cast<short>(slots * kButtonW + (slots - 1) * kGap);
    t.cx = std::max<short>(static_cast<short>(w + 2 * kSheetMargin),
                           static_cast<short>(rowW + 2 * kSheetMargin));
    t.cy = static_cast<short>(y + kButtonH + kSheetMargin);
    if (!IsWizard()) {
        platform::DialogItemTemplate tabs;
        tabs.className = platform::PropertySheetTabs::kClassName;
        tabs.id = AFX_IDC_TAB_CONTROL;
        tabs.style = WS_CHILD | WS_VISIBLE;
        tabs.x = kSheetMargin;
        tabs.y = kSheetMargin;
        tabs.cx = static_cast<short>(t.cx - 2 * kSheetMargin);
        tabs.cy = kTabsH;
        // The tabs go in ahead of the buttons, which lets SetActivePage slot a page's window
        // between them in the tab order.
        t.items.push_back(tabs);
    }
    short x = static_cast<short>(t.cx - kSheetMargin - rowW);
    for (auto [text, id] : buttons) {
        // With the row starting at 100, Back is at 100 and Next at 150, after which x is 204;
        // Finish goes to 204 - 50 - 4 = 150, right over Next. It starts hidden, and x is left
        // alone so that Cancel takes 204.
        if (id == ID_WIZFINISH) {
            platform::DialogItemTemplate b =
                Button(text, id, static_cast<short>(x - kButtonW - kGap), y);
            b.style &= ~static_cast<DWORD>(WS_VISIBLE);
            t.items.push_back(b);
            continue;
        }
        t.items.push_back(Button(text, id, x, y, id == IDOK || id == ID_WIZNEXT));
        x = static_cast<short>(x + kButtonW + (id == ID_WIZBACK ? 0 : kGap));
    }
    return t;
}

// The template is built afresh for each run, so it reflects the pages, title and flags as they are
// now.
INT_PTR CPropertySheet::DoModal() {
    SetTemplate(SheetTemplate());
    return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
    platform::DialogTemplate t = SheetTemplate();
    // A style of -1 keeps the one from SheetTemplate; any other value replaces it whole.
    // WS_VISIBLE is added in both cases.
    if (dwStyle != static_cast<DWORD>(-1))
        t.style = dwStyle;
    t.exStyle |= dwExStyle;
    t.style |= WS_VISIBLE;
    return CreateIndirect(t, pParentWnd);
}

BOOL CPropertySheet::OnInitDialog() {
    // This comes before the first page is activated, so that the page's OnSetActive can still
    // choose other buttons.
    if (IsWizard())
        SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (HWND tabs = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL)) {
        std::vector<std::string> captions;
        for (CPropertyPage* page : m_pages) {
            std::string caption = page->m_psp.caption.str();
            platform::DialogTemplate pt;
            if (caption.empty() && LoadPageTemplate(page->m_psp.nIDTemplate, pt))
                caption = pt.caption;
            captions.push_back(caption);
        }
        platform::PropertySheetTabs::SetTabs(tabs, std::move(captions));
    }
    // No page is active yet. With the initial value 0, SetActivePage(0) would take the first page
    // as already shown and return without creating it.
    m_active = -1;
    SetActivePage(static_cast<int>(m_psh.nStartPage));
    // FALSE tells the dialog manager to leave the focus alone, as SetActivePage has already placed
    // it in the page.
    return FALSE;
}

// Asks the active page to give up its values, without hiding it. With no active page, or one
// without a window, there is nothing to ask and the answer is true.
bool CPropertySheet::Leave() {
    CPropertyPage* page = GetActivePage();
    return !page || !page->m_hWnd || page->OnKillActive();
}

// Turns to a page by index. An index outside the list, a sheet without a window, a refusal by the
// old page or a failed creation gives FALSE, and m_active and the visible page stay as they were.
BOOL CPropertySheet::SetActivePage(int nPage) {
    CPropertyPage* next = GetPage(nPage);
    if (!next || !m_hWnd)
        return FALSE;
    if (nPage == m_active)
        return TRUE;
    if (m_active >= 0 && !Leave())
        return FALSE;
    // The window is made on the first visit and kept when hidden, so controls hold their state
    // between visits. Pages never visited have no window, which is why OK, Apply and Cancel test
    // m_hWnd.
    if (!next->m_hWnd) {
        platform::DialogTemplate t;
        if (!LoadPageTemplate(next->m_psp.nIDTemplate, t))
            return FALSE;
        // A template drawn as a popup with a frame becomes a plain child. WS_VISIBLE is removed so
        // the page appears only at ShowWindow below, and the two control styles let Tab move into
        // its controls.
        t.style &= ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                       WS_VISIBLE | WS_THICKFRAME | WS_BORDER);
        t.style |= WS_CHILD | DS_CONTROL;
        t.exStyle |= WS_EX_CONTROLPARENT;
        HWND tabs = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
        t.x = kSheetMargin;
        t.y = tabs ? static_cast<short>(kSheetMargin + kTabsH + kGap) : kSheetMargin;
        next->m_pSheet = this;
        if (!next->CreateIndirect(t, this))
            return FALSE;
        // Tab goes from the tabs through the page to the sheet's buttons
        if (tabs)
            ::SetWindowPos(next->m_hWnd, tabs, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (CPropertyPage* old = GetActivePage(); old && old->m_hWnd && old != next)
        old->ShowWindow(SW_HIDE);
    // The index changes before OnSetActive runs, so a handler that asks the sheet for its active
    // page gets the new one.
    m_active = nPage;
    if (HWND tabs = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL))
        platform::PropertySheetTabs::Select(tabs, nPage);
    next->ShowWindow(SW_SHOW);
    next->OnSetActive();
    if (HWND first = ::GetNextDlgTabItem(next->m_hWnd, nullptr, FALSE))
        ::SetFocus(first);
    return TRUE;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags) {
    // a sheet with OK and Cancel keeps OK as its default button
    if (!m_hWnd || !IsWizard())
        return;
    HWND back = ::GetDlgItem(m_hWnd, ID_WIZBACK), next = ::GetDlgItem(m_hWnd, ID_WIZNEXT),
         finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
    if (back)
        ::EnableWindow(back, (dwFlags & PSWIZB_BACK) != 0);
    // PSWIZB_BACK | PSWIZB_FINISH enables Back, hides Next and shows Finish enabled.
    // PSWIZB_DISABLEDFINISH alone also swaps Finish in, but greyed.
    bool finishing = (dwFlags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    if (next) {
        ::ShowWindow(next, finishing ? SW_HIDE : SW_SHOW);
        ::EnableWindow(next, (dwFlags & PSWIZB_NEXT) != 0);
    }
    if (finish) {
        ::ShowWindow(finish, finishing ? SW_SHOW : SW_HIDE);
        ::EnableWindow(finish, (dwFlags & PSWIZB_FINISH) != 0);
    }
    // The default follows the button that is showing, so Enter on a page reaches Next or Finish.
    SetDefID(finishing ? ID_WIZFINISH : ID_WIZNEXT);
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT) {
    m_strCaption = lpszText;
    if (m_hWnd)
        SetWindowText(lpszText);
}

void CPropertySheet::Next() {
    CPropertyPage* page = GetActivePage();
    if (!page)
        return;
    // The page decides before its OnKillActive runs, which happens later inside SetActivePage, so
    // values still in the controls have not been taken by then.
    LRESULT r = page->OnWizardNext();
    if (r == -1)
        return;
    // On the last page m_active + 1 is past the end, and an unknown template id gives -1;
    // SetActivePage refuses both and the page stays.
    SetActivePage(r == 0 ? m_active + 1 : IndexOfTemplate(static_cast<UINT>(r)));
}

void CPropertySheet::Back() {
    CPropertyPage* page = GetActivePage();
    if (!page)
        return;
    LRESULT r = page->OnWizardBack();
    if (r == -1)
        return;
    // From the first page this asks for index -1, which SetActivePage refuses, so Back does
    // nothing there.
    SetActivePage(r == 0 ? m_active - 1 : IndexOfTemplate(static_cast<UINT>(r)));
}

void CPropertySheet::Finish() {
    // the last page's values are taken before the wizard ends
    if (!Leave())
        return;
    CPropertyPage* page = GetActivePage();
    if (page && !page->OnWizardFinish())
        return;
    EndDialog(ID_WIZFINISH);
}

BOOL CPropertySheet::PressButton(int nButton) {
    // The order must match the PSBTN_ numbers: PSBTN_OK is 3 and kIds[3] is IDOK.
    static const int kIds[] = {ID_WIZBACK,   ID_WIZNEXT, ID_WIZFINISH, IDOK,
                               ID_APPLY_NOW, IDCANCEL,   IDHELP};
    if (nButton < 0 || nButton > PSBTN_HELP)
        return FALSE;
    // Sent as a click would be, so OnCommand has dealt with it before this returns, even if the
    // button itself is hidden.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kIds[nButton]), BN_CLICKED), 0);
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0 &&
        !IsWizard() && GetPageCount() > 0 && m_hWnd &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        // Going back adds the count less one, which keeps the remainder from turning negative: of
        // 3 pages, from 0, (0 + 2) % 3 = 2.
        int step = ::GetKeyState(VK_SHIFT) < 0 ? GetPageCount() - 1 : 1;
        SetActivePage((m_active + step) % GetPageCount());
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The base class goes first, so a handler it finds for one of these ids replaces the sheet's
    // own action.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (LOWORD(wParam) == AFX_IDC_TAB_CONTROL) {
        if (HIWORD(wParam) == platform::PropertySheetTabs::kTabClicked)
            SetActivePage(platform::PropertySheetTabs::Clicked(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    }
    switch (LOWORD(wParam)) {
    case ID_WIZNEXT:
        Next();
        return TRUE;
    case ID_WIZBACK:
        Back();
        return TRUE;
    case ID_WIZFINISH:
        Finish();
        return TRUE;
    case IDOK:
        // The active page may refuse, and then nothing is committed and the sheet stays open. The
        // other created pages gave up their values when they were left.
        if (!Leave())
            return TRUE;
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->OnOK();
        EndDialog(IDOK);
        return TRUE;
    case ID_APPLY_NOW:
        // Same check and round as OK, but the sheet stays open on the same page.
        if (!Leave())
            return TRUE;
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->OnApply();
        return TRUE;
    case IDCANCEL: {
        CPropertyPage* page = GetActivePage();
        // Only the active page can veto cancelling; after that each created page is told to reset,
        // and no values are taken from the controls.
        if (page && page->m_hWnd && !page->OnQueryCancel())
            return TRUE;
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->OnReset();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
