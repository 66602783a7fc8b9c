/*
 * Shared behaviour of the wizard pages. OnInitDialog attaches the navigation pictures and then
 * calls ShowValues, which a derived page overrides to load its controls from the sheet's working
 * copy. OnCommand passes the navigation clicks to the sheet and offers everything else to the
 * page's OnControl before the base class sees it. Painting takes its pictures from the sheet, so
 * the pages hold no images besides their buttons.
 */
#include "todo/CToDoOptionsPage.h"

#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPLibrary.h"
#include "controls/FindPictureButton.h"
#include "controls/util/DialogScaling.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/ListBoxDefs.h"
#include "todo/CToDoOptions.h"

CToDoOptionsPage::CToDoOptionsPage(UINT id, CToDoOptions* sheet, BOOL last)
    : CPropertyPage(id), m_pOptions(sheet), m_bLast(last) {}

CToDoOptionsPage::~CToDoOptionsPage() = default;

CBMPButton* CToDoOptionsPage::GetButton(UINT id) const {
    return FindPictureButton(m_buttons, id);
}

// FALSE leaves the dialog's ordinary control in place and working; callers ignore the result, and
// Check copes with either kind of control.
BOOL CToDoOptionsPage::Picture(UINT id, UINT style, BOOL check, LPCTSTR bitmap, BOOL labelled) {
    const CBMPLibrary* library = m_pOptions->Library();
    IShellHost* shell = IShellHost::Get();
    CWnd* control = GetDlgItem(static_cast<int>(id));
    if (!library || !library->IsOpen() || !shell || !shell->GetSharedAnimTimer() || !control)
        return FALSE;
    // A bare radio or check picture says nothing of what it chooses.
    CString caption;
    // Stays 0 for an unlabelled picture; a labelled one wraps its text at the control's client
    // width.
    int wrap = 0;
    if (labelled) {
        control->GetWindowText(caption);
        CRect rect;
        control->GetClientRect(&rect);
        wrap = rect.Width();
    }
    // The button joins m_buttons only once it is attached, so a failed one is destroyed here.
    // Holding it by pointer keeps its address fixed when the vector grows, which matters because
    // the window is tied to that object.
    auto button = std::make_unique<CBMPButton>(*library, *shell->GetSharedAnimTimer());
    if (!button->SubclassBitmap(control, style, check, bitmap,
                                caption.IsEmpty() ? nullptr : static_cast<LPCTSTR>(caption), wrap))
        return FALSE;
    m_buttons.push_back(std::move(button));
    return TRUE;
}

// A derived page must attach its own check and radio pictures before calling this, because
// ShowValues runs at the end and Check looks for those buttons.
BOOL CToDoOptionsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    ScaleDialogControls(this, 0, 0);
    Picture(IDC_NEXT, 2, FALSE, m_bLast ? "TODO_DONE" : "TODO_NEXT");
    Picture(IDC_BACK, 2, FALSE, "TODO_BACK");
    Picture(IDC_CANCEL, 2, FALSE, "OPT5");
    Picture(IDC_HELP_MARK, 2, FALSE, "HELP_MARK");
    ShowValues();
    return TRUE;
}

BOOL CToDoOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_NEXT:
            m_pOptions->GoNext();
            return TRUE;
        case IDC_BACK:
            m_pOptions->GoBack();
            return TRUE;
        case IDC_CANCEL:
            // Sent as a message to the sheet's window, whose handler ends the dialog; NEXT and
            // BACK call the sheet directly.
            m_pOptions->SendMessage(WM_TODO_OPTIONS_CANCEL, 0, 0);
            return TRUE;
        case IDC_HELP_MARK:
            if (CWinApp* app = AfxGetApp())
                app->WinHelp(kHelpContext);
            return TRUE;
        default:
            break;
        }
    }
    // Reached by drop list notifications and by clicks on controls other than the four above.
    // Returning FALSE from OnControl hands the command to the framework.
    if (OnControl(id, code))
        return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

int CToDoOptionsPage::Selection(UINT id) const {
    CWnd* w = GetDlgItem(static_cast<int>(id));
    return w ? static_cast<int>(w->SendMessage(CB_GETCURSEL, 0, 0)) : -1;
}

// Clearing first means a second call does not double the entries. A `selected` of -1 leaves the
// list with no choice, which Selection later reports as -1.
void CToDoOptionsPage::Fill(UINT id, std::initializer_list<const char*> texts, int selected) {
    CWnd* w = GetDlgItem(static_cast<int>(id));
    if (!w)
        return;
    w->SendMessage(CB_RESETCONTENT, 0, 0);
    for (const char* t : texts)
        w->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    w->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// Sets whichever control is there: the picture button if Picture attached one, otherwise the plain
// dialog button.
void CToDoOptionsPage::Check(UINT id, BOOL check) {
    if (CBMPButton* b = GetButton(id)) {
        b->SetCheck(check);
        return;
    }
    CheckDlgButton(static_cast<int>(id), check ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CToDoOptionsPage::OnEraseBkgnd(CDC* pDC) {
    // Set before the fallback below, so that owner-drawn buttons start painting even when there is
    // no background picture.
    m_bErased = TRUE;
    CBMPImage& back = m_pOptions->Picture(0);
    if (back.IsEmpty())
        return CPropertyPage::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    back.Draw(pDC, 0, 0, client.Width(), client.Height(), 0, 0, TRUE);
    return TRUE;
}

BOOL CToDoOptionsPage::ItemRect(UINT id, CRect& rect) {
    CWnd* w = GetDlgItem(static_cast<int>(id));
    if (!w)
        return FALSE;
    w->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return TRUE;
}

// Only the top left corner of the place control is used; the picture keeps its own size. A missing
// picture or control draws nothing.
void CToDoOptionsPage::DrawAt(CDC* dc, UINT place, int picture) {
    CBMPImage& image = m_pOptions->Picture(picture);
    CRect r;
    if (image.IsEmpty() || !ItemRect(place, r))
        return;
    image.DrawTransparent(dc, r.left, r.top, image.GetWidth(), image.GetHeight(), 0, 0,
                          kPictureKey);
}

void CToDoOptionsPage::DrawDecorations(CDC* dc) {
    // "OPT3", "OPT4" and "OPT2" (pictures 3, 2 and 1 of the sheet).
    DrawAt(dc, IDC_OPT3_PLACE, 3);
    DrawAt(dc, IDC_OPT4_PLACE, 2);
    DrawAt(dc, IDC_OPT2_PLACE, 1);
}

void CToDoOptionsPage::OnPaint() {
    CPaintDC dc(this);
    DrawDecorations(&dc);
}

HBRUSH CToDoOptionsPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor == CTLCOLOR_MSGBOX || nCtlColor == CTLCOLOR_BTN || nCtlColor == CTLCOLOR_DLG ||
        nCtlColor == CTLCOLOR_STATIC) {
        // Transparent text and a hollow brush let the background picture show through labels and
        // buttons. The brush is a stock object, so nobody has to delete it.
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CToDoOptionsPage::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // Buttons asked to draw before the first background erase are skipped, since that erase would
    // paint over them.
    if (!m_bErased)
        return;
    CPropertyPage::OnDrawItem(nIDCtl, lpDrawItemStruct);
}
