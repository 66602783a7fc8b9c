/*
 * Shows an interview's topics in an owner-drawn list and ends its modal loop with a number that
 * the caller reads as the answer. Setup rescales the controls, loads the pictures, subclasses the
 * buttons and then fills the list from the script. Each row carries its question number as item
 * data, and that number serves both as the dialog's result and as the key for choosing the row's
 * mark. The script is only borrowed and may be null, which leaves the list empty.
 */
#include "pages/CNavigatorDlg.h"

#include <algorithm>

#include "app/core/IShellHost.h"
#include "controls/CAnimTimer.h"
#include "controls/CBMPLibrary.h"
#include "controls/OwnerDrawnItem.h"
#include "controls/util/DialogScaling.h"
#include "pages/CInterviewScript.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/ListBoxDefs.h"

namespace {

// Where the rescaled layout puts the reference static.
constexpr double kReferenceX = 437.0;
constexpr double kReferenceY = 338.0;

// Null without a shell; callers then leave out the pictures and keep the plain buttons.
CBMPLibrary* NavigatorBitmaps() {
    IShellHost* shell = IShellHost::Get();
    return shell ? shell->GetSharedBitmaps() : nullptr;
}

CAnimTimer* NavigatorTimer() {
    IShellHost* shell = IShellHost::Get();
    return shell ? shell->GetSharedAnimTimer() : nullptr;
}

} // namespace

CNavigatorDlg::CNavigatorDlg(CInterviewScript* script, CWnd* pParent)
    : CDialog(IDD, pParent), m_pScript(script) {}

CNavigatorDlg::~CNavigatorDlg() = default;

BOOL CNavigatorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* reference = GetDlgItem(IDC_SCALE_REFERENCE)) {
        CRect r;
        reference->GetWindowRect(&r);
        ScreenToClient(&r);
        // Each axis gets its own factor: a reference static found at 230, 169 gives 437 / 230 =
        // 1.9 across and 338 / 169 = 2.0 down. A position of zero or less is skipped, as it would
        // divide by zero or turn the layout over.
        if (r.left > 0 && r.top > 0)
            ScaleDialogControls(this, kReferenceX / r.left, kReferenceY / r.top);
    }
    LoadPictures();
    BindButtons();
    CString title("Questions In ");
    if (m_pScript)
        title += m_pScript->GetTitle();
    title += "...";
    SetDlgItemText(IDC_TITLE, title);
    // The list must be attached before it is filled, because the measure and draw handlers pass
    // everything to the base class until m_list has a window.
    if (m_list.SubclassDlgItem(IDC_TOPICS, this))
        FillList();
    CenterWindow(AfxGetMainWnd());
    if (m_list.m_hWnd)
        m_list.SetFocus();
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it away from
    // the list.
    return FALSE;
}

void CNavigatorDlg::LoadPictures() {
    CBMPLibrary* library = NavigatorBitmaps();
    if (!library)
        return;
    // A missing picture ends the loading; the dialog works without the rest.
    CBMPImage* pictures[] = {&m_title, &m_banner, &m_background, &m_check, &m_arrow};
    // Paired by position with the array above, so both must change together. The order also
    // decides what a failure costs: without NAVIGATOR_BCKG the two row marks are not loaded
    // either.
    const char* names[] = {"NAVIGATOR_TITLE", "NAVIGATOR_BANNER", "NAVIGATOR_BCKG", "CHECKMARK",
                           "BOOKMRK_ARROW"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (!library->LoadBitmap(names[i], *pictures[i]))
            break;
}

void CNavigatorDlg::BindButtons() {
    CBMPLibrary* library = NavigatorBitmaps();
    CAnimTimer* timer = NavigatorTimer();
    if (!library || !timer)
        return;
    // The entries hold references to the members, so assigning to b.button in the loop fills
    // m_cancel or m_jumpTo itself.
    const struct {
        std::unique_ptr<CBMPButton>& button;
        int id;
        const char* bitmap;
    } buttons[] = {{m_cancel, IDC_NAV_CANCEL, "NAVIGATOR_CANCEL"},
                   {m_jumpTo, IDC_JUMP_TO, "NAVIGATOR_JUMPTO"}};
    // A button that fails after attaching is detached first, since its object dies at the end of
    // the pass and the window must not keep pointing to it.
    for (const auto& b : buttons) {
        auto button = std::make_unique<CBMPButton>(*library, *timer);
        // A button whose pictures are missing stays a plain, working button.
        if (button->SubclassBitmap(GetDlgItem(b.id), 1, FALSE, b.bitmap))
            b.button = std::move(button);
        else if (button->m_hWnd)
            button->UnsubclassWindow();
    }
}

// Adds the topics in script order and selects the one holding the current question. With topics 3,
// 7 and 12 and current question 9, topic 12 is the first not below 9 and differs from it, so the
// row before it, 7, is selected. Question 20 lies past them all and selects 12; question 2 selects
// nothing.
void CNavigatorDlg::FillList() {
    m_list.ResetContent();
    if (!m_pScript)
        return;
    m_profile.Load(0, 0);
    const WORD current = m_pScript->GetCurrentQuestion();
    int select = -1;
    bool decided = false;
    int last = -1;
    CString page;
    WORD index = 0;
    while (m_pScript->NextTopic(page, index)) {
        // NextTopic leaves index one past the topic it returned, hence the - 1.
        const WORD number = m_pScript->GetQuestion(index - 1).number;
        m_profile.ExpandMacros(page);
        const int at = m_list.AddString(page);
        if (at < 0)
            break;
        // Stored only once the row exists, so a measure request sent during AddString cannot use
        // it; OnMeasureItem works from the text alone.
        m_list.SetItemData(at, number);
        if (!decided && number >= current) {
            // The topic the current question belongs to: itself, else the
            // topic before it.
            select = number == current ? at : last;
            decided = true;
        }
        last = at;
    }
    if (!decided)
        select = last;
    if (select >= 0)
        m_list.SetCurSel(select);
}

void CNavigatorDlg::EndWithSelection() {
    const int at = m_list.m_hWnd ? m_list.GetCurSel() : LB_ERR;
    EndDialog(at == LB_ERR ? 0 : static_cast<int>(m_list.GetItemData(at)));
}

// The base class is not called because its IDOK is 1, which would read as question 1.
void CNavigatorDlg::OnOK() {
    EndWithSelection();
}

void CNavigatorDlg::OnCancel() {
    // IDCANCEL would read as question 2 to the interview.
    EndDialog(IDC_NAV_CANCEL);
}

BOOL CNavigatorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_JUMP_TO && code == BN_CLICKED) {
        EndWithSelection();
        return TRUE;
    }
    if (id == IDC_NAV_CANCEL && code == BN_CLICKED) {
        OnCancel();
        return TRUE;
    }
    if (id == IDC_TOPICS && code == LBN_DBLCLK) {
        EndWithSelection();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CNavigatorDlg::OnEraseBkgnd(CDC* pDC) {
    const BOOL erased = CDialog::OnEraseBkgnd(pDC);
    if (!m_background.IsEmpty())
        m_background.Draw(pDC, 0, 0, m_background.GetWidth(), m_background.GetHeight(), 0, 0);
    if (!m_title.IsEmpty()) {
        // The static only marks the place; its screen position is turned into client coordinates
        // for drawing.
        if (CWnd* place = GetDlgItem(IDC_TITLE_PICTURE)) {
            CRect r;
            place->GetWindowRect(&r);
            ScreenToClient(&r);
            m_title.DrawTransparent(pDC, r.left, r.top, m_title.GetWidth(), m_title.GetHeight(), 0,
                                    0, CBMPButton::kKeyColour);
        }
    }
    return erased;
}

HBRUSH CNavigatorDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The hollow brush leaves the picture painted by OnEraseBkgnd visible behind the statics.
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_DLG) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CNavigatorDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT mis) {
    if (nIDCtl != IDC_TOPICS || !m_list.m_hWnd) {
        CDialog::OnMeasureItem(nIDCtl, mis);
        return;
    }
    CString text;
    m_list.GetText(static_cast<int>(mis->itemID), text);
    TEXTMETRIC tm{};
    const int width = OwnerDrawnItem::TextWidth(m_list, text, tm);
    CRect client;
    m_list.GetClientRect(&client);
    CRect window;
    m_list.GetWindowRect(&window);
    // Measured against the whole list less the scroll bar, which may not be
    // shown yet while the list fills.
    const int room = window.Width() - kTextIndent - ::GetSystemMetrics(SM_CXVSCROLL);
    // A row is one or two lines high. In a list 220 pixels wide with a 17 pixel scroll bar, the
    // room is 220 - 20 - 17 = 183, so text 184 wide gets two lines. The minimum of 1 avoids a zero
    // height if no text metrics came back.
    const int height = std::max(1, static_cast<int>(tm.tmHeight));
    mis->itemHeight = static_cast<UINT>(width > room ? 2 * height : height);
}

void CNavigatorDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis) {
    // Item -1 comes with an empty list, where there is no row text to fetch.
    if (nIDCtl != IDC_TOPICS || !m_list.m_hWnd || dis->itemID == static_cast<UINT>(-1)) {
        CDialog::OnDrawItem(nIDCtl, dis);
        return;
    }
    OwnerDrawnItem::Paint(dis, [&](CDC* dc, const CRect& item) {
        CString text;
        m_list.GetText(static_cast<int>(dis->itemID), text);
        CRect textRect(item.left + kTextIndent, item.top, item.right, item.bottom);
        dc->DrawText(text, &textRect, DT_WORDBREAK | DT_NOPREFIX);
        const WORD number = static_cast<WORD>(dis->itemData);
        CBMPImage& mark = m_pScript && m_pScript->IsShown(number) ? m_check : m_arrow;
        if (!mark.IsEmpty())
            mark.DrawTransparent(dc, item.left, item.top, mark.GetWidth(), mark.GetHeight(), 0, 0,
                                 CBMPButton::kKeyColour);
    });
}
