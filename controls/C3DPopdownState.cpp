/*
 * Fills a list box with state codes or names, selects the row that matches the edit's text and
 * writes the chosen row back into the edit. Create makes the window, then the list with its font
 * and row height, and only then lets SetMode fill it. ShowPopup finds the row through EntryFor;
 * changes of the selection come through OnCommand to TakeSelection. HidePopup removes the filter
 * that ShowPopup installed and closes through the base's CloseToEdit.
 */
#include "controls/C3DPopdownState.h"

#include <algorithm>
#include <cctype>

#include "controls/CDropControl.h"
#include "controls/PopdownFilter.h"
#include "controls/StateTable.h"
#include "platform/framework/CEdit.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/ControlStyles.h"

IMPLEMENT_DYNAMIC(C3DPopdownState, C3DPopdownChild)

C3DPopdownState::~C3DPopdownState() {
    // A pop-down may be destroyed while it is open, and the filter was given a pointer to it.
    PopdownFilter::Remove(this);
}

BOOL C3DPopdownState::Create(CWnd* pParent, CEdit* pEdit, CWnd* pButton) {
    if (!CreatePopup(pParent))
        return FALSE;
    m_pOwnerEdit = pEdit;
    SetOwnerEdit(pEdit, pButton);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                           LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                       CRect(0, 0, 10, 10), this, kListId))
        return FALSE;
    if (pEdit && pEdit->GetFont())
        m_list.SetFont(pEdit->GetFont(), FALSE);
    // The rows are measured by the list itself, in the font it now has.
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = kListId;
    m_list.MeasureItem(&mis);
    // A list with LBS_OWNERDRAWFIXED has one height for all rows, set through index 0. Windows
    // asks for it while the list is being created, before the font is set, so it has to be set
    // again here.
    m_list.SetItemHeight(0, mis.itemHeight);
    return SetMode(m_nMode);
}

BOOL C3DPopdownState::SetMode(int mode) {
    if (mode != kModeFreeList && mode != kModeCodes && mode != kModeNames)
        return FALSE;
    // The mode is kept even before the list exists; Create calls SetMode again with it to fill the
    // list.
    m_nMode = mode;
    if (!m_list.m_hWnd)
        return TRUE;
    m_list.ResetContent();
    // The code "ZZ" ends the table and is not listed itself. A free list stays empty for the owner
    // to fill.
    if (mode != kModeFreeList)
        for (int i = 0; std::string(StateTable::Code(i)) != "ZZ"; ++i)
            m_list.AddString(mode == kModeCodes ? StateTable::Code(i) : StateTable::Name(i));
    // The remembered row may lie beyond the end of the new list: row 5 in a list of three selects
    // row 2.
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(std::min(m_nCurrent, m_list.GetCount() - 1));
    return TRUE;
}

CString C3DPopdownState::GetStateCode(const char* text) {
    return StateTable::CodeOf(text);
}

CString C3DPopdownState::GetStateName(const char* text) {
    return StateTable::NameOf(text);
}

CString C3DPopdownState::FindPrefix(const char* text) const {
    if (m_nMode != kModeFreeList)
        return StateTable::FindPrefix(text, m_nMode);
    if (!text || !*text || !m_list.m_hWnd)
        return CString();
    const std::string t(text);
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString item;
        m_list.GetText(i, item);
        const std::string s(item.GetString());
        // The length test has to come first, since std::equal reads as many characters of the
        // entry as the text has. The casts are needed because toupper is undefined for negative
        // values.
        if (s.size() >= t.size() && std::equal(t.begin(), t.end(), s.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) ==
                       std::toupper(static_cast<unsigned char>(b));
            }))
            return item;
    }
    return CString();
}

int C3DPopdownState::FindLongestStart(const char* text) const {
    if (!text || !*text || !m_list.m_hWnd)
        return -1;
    int best = -1;
    size_t bestLength = 0;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString item;
        m_list.GetText(i, item);
        const char* s = item.GetString();
        size_t n = 0;
        while (text[n] && s[n] &&
               std::toupper(static_cast<unsigned char>(text[n])) ==
                   std::toupper(static_cast<unsigned char>(s[n])))
            ++n;
        // The strict comparison keeps the first entry on a tie and leaves -1 when nothing matches.
        // For "Nev", "Nebraska" scores 2 and a later "Nevada" 3, so the later one wins; for "Nex"
        // both score 2 and "Nebraska" stays.
        if (n > bestLength) {
            best = i;
            bestLength = n;
        }
    }
    return best;
}

void C3DPopdownState::PositionPopup(CWnd*) {
    CRect owner;
    if (!GetOwnerRect(owner))
        return;
    // Twenty entries of 16 pixels give 8 * 16 + 2 = 130, and the rest scrolls; an empty list still
    // gets one row.
    const int rows = std::clamp(m_list.GetCount(), 1, kMaxRows);
    const int itemHeight = std::max(m_list.GetItemHeight(0), 1);
    // The list plus the pop-up's border.
    const int h = rows * itemHeight + 2, w = owner.Width();
    SetWindowPos(nullptr, owner.left, TopUnder(owner, h), w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(&client);
}

int C3DPopdownState::EntryFor(const CString& text) const {
    if (text.IsEmpty() || !m_list.m_hWnd)
        return -1;
    const CString found = FindPrefix(text);
    return found.IsEmpty() ? -1 : m_list.FindStringExact(-1, found);
}

void C3DPopdownState::ShowPopup() {
    if (!m_hWnd)
        return;
    // Placing comes before showing, so the window does not appear at its old place or size first.
    InstallFilter();
    PositionPopup(nullptr);
    C3DPopdownChild::ShowPopup();
    CString text;
    if (m_pOwnerEdit && m_pOwnerEdit->m_hWnd)
        m_pOwnerEdit->GetWindowText(text);
    const int at = EntryFor(text);
    // Selecting by code sends no LBN_SELCHANGE, so falling back to the first row leaves the edit's
    // text alone until the user moves.
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(at >= 0 ? at : 0);
    m_list.SetFocus();
}

void C3DPopdownState::HidePopup() {
    // The filter goes even when the window is already hidden or was never made, so calling this
    // twice does no harm.
    PopdownFilter::Remove(this);
    if (!m_hWnd || !IsWindowVisible())
        return;
    CloseToEdit();
}

void C3DPopdownState::TakeSelection(BOOL close) {
    const int at = m_list.GetCurSel();
    if (at >= 0 && m_pOwnerEdit && m_pOwnerEdit->m_hWnd) {
        m_nCurrent = at;
        CString item;
        m_list.GetText(at, item);
        m_pOwnerEdit->SetWindowText(item);
        m_pOwnerEdit->SetSel(item.GetLength(), item.GetLength());
        // Setting the text clears the edit's modified flag, so it is raised again afterwards. The
        // caret has been put behind the text with nothing selected.
        m_pOwnerEdit->SetModify(TRUE);
    }
    if (close)
        HidePopup();
}

BOOL C3DPopdownState::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kListId) {
        // Arrow keys send LBN_SELCHANGE as well, so the edit follows the selection while the list
        // stays open; a double click also closes it.
        if (HIWORD(wParam) == LBN_SELCHANGE)
            TakeSelection(FALSE);
        else if (HIWORD(wParam) == LBN_DBLCLK)
            TakeSelection(TRUE);
        return TRUE;
    }
    return C3DPopdownChild::OnCommand(wParam, lParam);
}
