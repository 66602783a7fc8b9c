// The form window's field engine: which field is current and how the keys
// and the mouse move it, how typing begins, how typed values are checked
// and handed to the content module, and the Forms menu's field commands.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/IShellHost.h"
#include "controls/CPickList.h"
#include "controls/util/DaySerial.h"
#include "forms/CBookkeeperDlg.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "forms/CNoteDlg.h"
#include "forms/COverrideDlg.h"
#include "forms/FieldDisplay.h"
#include "forms/FieldEntry.h"
#include "forms/FormDrawing.h"
#include "forms/IFormViewHost.h"
#include "platform/core/CResourceException.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageBox.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/EditDefs.h"
#include "platform/window/MenuDefs.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinStyles.h"

using namespace layout;

namespace {

// Bounds the walk in FindField. A chain of refused fields that loops back on itself without
// reaching an acceptable one would otherwise be followed forever; after 2000 records the search
// gives up and answers 0.
constexpr int kSearchSteps = 2000;
// Bounds both walks over an option group in ChooseOption, and the search for its head, so that a
// badly linked group ends instead of hanging. Members beyond the hundredth step are not reached.
constexpr int kOptionRing = 100;
constexpr int kValueBuffer = 128;
constexpr int kHorizontalStep = 32;
// Also the overlap between two pages in PageTarget, so that a strip of the old view stays in sight
// after Page Down or Page Up.
constexpr int kVerticalStep = 45;
constexpr UINT kMarkerMenu = 277;

BOOL ShiftDown() {
    return ::GetKeyState(VK_SHIFT) < 0;
}

// Rests on the numeric order of the type constants: a new type numbered inside either range is
// edited through the text editor, one outside them is not.
bool IsTextLike(BYTE type) {
    return (type >= TYPE_TEXT_FIELD && type <= TYPE_ID_NUMBER) ||
           (type >= TYPE_PHONE && type <= TYPE_PERCENT);
}

// Looks at the first character alone: null, empty text and text that starts with a space all count
// as blank. LeaveTextField therefore trims most types before the entry is judged here.
bool IsBlank(LPCTSTR text) {
    return !text || text[0] == '\0' || text[0] == ' ';
}

CString Repeat(char c, int n) {
    CString s;
    for (int i = 0; i < n; ++i)
        s += c;
    return s;
}

CString Trimmed(const CString& text) {
    CString t = text;
    t.TrimLeft();
    t.TrimRight();
    return t;
}

} // namespace

// --- small helpers ---

WORD CFormWnd::CurrentIndex() const {
    return m_header && m_header->currentRecord
               ? m_header->layout.Word(m_header->currentRecord + OFF_FIELD_INDEX)
               : 0;
}

// Two sources can bar a field: the attribute in the form's layout and the status kept for this
// copy's field. Protected and calculated fields pass, so the keys can stop on them; whether they
// can be typed into is settled later by CanEditField.
BOOL CFormWnd::Acceptable(WORD record) const {
    if (!m_header || record == 0)
        return FALSE;
    return !(m_header->layout.Byte(record + OFF_ATTRIBUTES) & ATTR_RESTRICTED) &&
           !(StatusOf(record) & FIELD_RESTRICTED);
}

void CFormWnd::MarkChanged() {
    if (m_header)
        m_header->changed = 1;
    if (IShellHost* shell = IShellHost::Get())
        if (CQORDoc* doc = shell->GetCurrentDocument())
            doc->SetModifiedFlag(TRUE);
}

// A posted message reaches the parent after the key in hand has been dealt with; a sent one is
// handled before this returns, so the parent may already have changed the window's state by then.
void CFormWnd::NotifyParent(UINT message, BOOL post) {
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    if (!parent || !::IsWindow(parent->m_hWnd))
        return;
    if (post)
        parent->PostMessage(message);
    else
        parent->SendMessage(message);
}

void CFormWnd::NotifyGrandparent(UINT message) {
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    CWnd* grand = parent ? parent->GetParent() : nullptr;
    if (grand && ::IsWindow(grand->m_hWnd))
        grand->SendMessage(message);
}

// --- navigation ---

WORD CFormWnd::FindField(UINT direction) {
    if (!m_header || !m_header->currentRecord)
        return 0;
    const FormLayout& l = m_header->layout;
    auto link = [&](WORD record) -> WORD {
        switch (direction) {
        case VK_LEFT:
            return l.Word(record + OFF_PREV);
        case VK_RIGHT:
            return l.Word(record + OFF_NEXT);
        case VK_UP: {
            const WORD up = l.Word(record + OFF_UP);
            // A field with no vertical neighbour, or one linked to itself, falls back on the tab
            // order, so Up and Down still move where the layout gives no column. The same rule
            // applies to each field passed over on the way.
            return (up == 0 || up == record) ? l.Word(record + OFF_PREV) : up;
        }
        case VK_DOWN: {
            const WORD down = l.Word(record + OFF_DOWN);
            return (down == 0 || down == record) ? l.Word(record + OFF_NEXT) : down;
        }
        default:
            return 0;
        }
    };
    WORD candidate = link(m_header->currentRecord);
    for (int steps = 0; candidate != 0; ++steps) {
        if (!l.IsFieldRecord(candidate))
            return 0;
        if (Acceptable(candidate))
            return candidate;
        if (steps + 1 >= kSearchSteps)
            return 0;
        const WORD next = link(candidate);
        if (next == candidate)
            return 0;
        candidate = next;
    }
    return 0;
}

// Answers the field under a client-area point. With fieldsOnly it tests the fields' own
// rectangles, without it the text labels that link to a field. A barred field gives 0 with refused
// set after a message; the caller needs that to tell it from a miss and not search again, which
// could bring a second message.
WORD CFormWnd::HitTest(CPoint point, BOOL fieldsOnly, int& refused) {
    refused = 0;
    if (!m_header)
        return 0;
    const FormLayout& l = m_header->layout;
    // The layout's rectangles are in page units, so the scroll offset is added to the point: a
    // click at y 50 with the page scrolled by 300 is looked up at 350. PtInRect leaves out the
    // right and bottom edges, so touching fields do not both claim a point.
    const POINT p = {point.x + m_header->scrollX, point.y + m_header->scrollY};
    WORD found = 0;
    for (DWORD record : l.Records()) {
        const BYTE type = l.GetRecordType(record);
        const RECT r = {l.Short(record + OFF_LEFT), l.Short(record + OFF_TOP),
                        l.Short(record + OFF_RIGHT), l.Short(record + OFF_BOTTOM)};
        if (fieldsOnly) {
            if (IsFieldType(type) && ::PtInRect(&r, p)) {
                found = static_cast<WORD>(record);
                break;
            }
        } else if (type == TYPE_TEXT && ::PtInRect(&r, p)) {
            const WORD target = l.Word(record + OFF_TEXT_LINK);
            if (target != 0 && target != 0xffff && l.IsFieldRecord(target)) {
                found = target;
                break;
            }
        }
    }
    if (found == 0)
        return 0;
    if (l.Byte(found + OFF_ATTRIBUTES) & ATTR_RESTRICTED) {
        refused = 1;
        AfxMessageBox("This is a restricted field that cannot be overridden.", MB_ICONINFORMATION);
        return 0;
    }
    if (StatusOf(found) & FIELD_RESTRICTED) {
        refused = 1;
        AfxMessageBox("Due to previous entries on this form\nor another form, the program has "
                      "\nrestricted entry into this field.",
                      MB_ICONINFORMATION);
        return 0;
    }
    return found;
}

// Makes the record current, brings it into view and shows either the editor or the caret on it. It
// does not begin an edit: the answer is WM_FIELD_ENTER when the field may be typed into, and the
// caller then calls EnterCurrent. With byPage set the given x and y are used as the scroll
// position and the field's own rectangle is ignored.
int CFormWnd::MoveToField(WORD record, BOOL byPage, int x, int y) {
    if (!m_header || record == 0)
        return 0;
    const FormLayout& l = m_header->layout;
    m_header->currentRecord = record;
    m_header->fieldId = l.Word(record + OFF_FIELD_ID);
    const BYTE type = l.GetRecordType(record);
    if (m_pModule)
        m_pModule->GetFormHelpTopic(m_header->form, type == TYPE_END_STOP ? 0 : m_header->fieldId);
    if (byPage) {
        ScrollTo(x, y);
    } else {
        // Scrolls in whole steps and no further than needed. With a client width of 600, a right
        // edge at 700 and no scroll, sx goes 32, 64, 96, 128, as 696 is still short of 700. The
        // left and top loops run last, so for a field larger than the window its left and top
        // edges win.
        const int left = l.Short(record + OFF_LEFT), right = l.Short(record + OFF_RIGHT);
        const int top = l.Short(record + OFF_TOP), bottom = l.Short(record + OFF_BOTTOM);
        int sx = m_header->scrollX, sy = m_header->scrollY;
        const int cw = std::max<int>(1, m_header->clientWidth);
        const int ch = std::max<int>(1, m_header->clientHeight);
        for (int i = 0; i < 1000 && right > sx + cw && sx < HorizontalRange(); ++i)
            sx += kHorizontalStep;
        for (int i = 0; i < 1000 && left < sx && sx > 0; ++i)
            sx -= kHorizontalStep;
        for (int i = 0; i < 1000 && bottom > sy + ch && sy < m_header->pageTop + VerticalRange();
             ++i)
            sy += kVerticalStep;
        for (int i = 0; i < 1000 && top < sy && sy > m_header->pageTop; ++i)
            sy -= kVerticalStep;
        if (l.Word(record + OFF_PREV) == 0 && sx <= cw && sy <= ch) {
            // The first field of a page at its origin shows the whole top.
            if (top < ch)
                sx = sy = 0;
        }
        ScrollTo(sx, sy);
    }
    BringCurrentIntoView();
    // Asked without messages, since merely passing over a protected or calculated field must not
    // bring up a box. The messages come when a key is typed there, from RouteFieldEvent.
    const int answer = CanEditField(FALSE);
    if (answer == static_cast<int>(WM_FIELD_ENTER) && IsTextLike(type)) {
        PlaceEditor();
    } else {
        if (m_editor.m_hWnd) {
            // The focus goes back to the form window before the editor is moved out of sight; left
            // in the editor, it would take the keys to a window nobody can see.
            if (CWnd::GetFocus() == &m_editor)
                SetFocus();
            m_editor.MoveWindow(-10000, -10000, 5, 5, FALSE);
        }
        // Without the editor the caret marks the field.
        PlaceCaret(0);
    }
    RefreshIndicators();
    return answer;
}

// Picks the field for Page Down or Page Up and leaves the new scroll position in m_bandTopTarget
// for Navigate. With the page at 0 and a client height of 400, Page Down looks for fields whose
// bottom lies from 355 up to 755; Page Up from 355 looks from 0 up to 400, so the two undo each
// other's scroll.
WORD CFormWnd::PageTarget(BOOL down) {
    if (!m_header)
        return 0;
    const FormLayout& l = m_header->layout;
    const int ch = m_header->clientHeight;
    int bandTop, bandBottom;
    if (down) {
        bandTop = m_header->scrollY + ch - kVerticalStep;
        bandBottom = bandTop + ch;
    } else {
        bandBottom = m_header->scrollY + kVerticalStep;
        bandTop = bandBottom - ch;
    }
    WORD found = 0;
    WORD record = l.FirstField();
    for (int i = 0; record != 0 && i <= l.GetRecordCount(); ++i) {
        if (!l.IsFieldRecord(record))
            break;
        const int bottom = l.Short(record + OFF_BOTTOM);
        // There is no break on a match: the last acceptable field of the band in tab order wins,
        // in both directions. End stops are passed over as page targets.
        if (bottom >= bandTop && bottom < bandBottom && Acceptable(record) &&
            l.GetRecordType(record) != TYPE_END_STOP)
            found = record;
        const WORD next = l.Word(record + OFF_NEXT);
        if (next == record)
            break;
        record = next;
    }
    m_bandTopTarget = static_cast<short>(std::max(0, bandTop));
    return found;
}

// The value of how travels as the key of WM_FIELD_ENTER: 0 for entry by key or through a label, 1
// for a click on the field itself, which makes CheckEvent toggle a check mark or choose an option
// at once.
void CFormWnd::EnterCurrent(int how) {
    DispatchFieldType(WM_FIELD_ENTER, how, 0);
    if (IsEditing())
        m_painter.ForgetCache();
}

// Carries out a navigation key once no edit is open; the type handlers close the edit and hand the
// key back first. A field that can be typed into is entered at once, so editing goes on from field
// to field. Keys other than those listed are ignored.
void CFormWnd::Navigate(UINT key) {
    if (!m_header || !m_header->currentRecord)
        return;
    const FormLayout& l = m_header->layout;
    const WORD current = m_header->currentRecord;
    const BOOL shift = ShiftDown();
    WORD target = 0;
    int answer = 0;
    auto moveTo = [&](WORD record) {
        MakeCurrent(record);
        answer = MoveToField(record, FALSE, 0, 0);
    };
    // On a page's first field Left and Up first go back to the page's origin. TRUE means the view
    // was away from it and the key is used up; the scroll itself is made when the field would
    // still be inside the window at 0,0.
    auto scrolledToOrigin = [&]() {
        if (m_header->scrollX == 0 && m_header->scrollY <= m_header->pageTop)
            return FALSE;
        const int bottom = l.Short(current + OFF_BOTTOM);
        const int left = l.Short(current + OFF_LEFT);
        if (bottom < m_header->clientHeight && left < m_header->clientWidth)
            ScrollTo(0, 0);
        return TRUE;
    };
    switch (key) {
    case VK_LEFT:
    case VK_TAB:
        if (key == VK_TAB && !shift)
            goto right;
        if (l.Word(current + OFF_PREV) == 0 && scrolledToOrigin())
            return;
        target = FindField(VK_LEFT);
        if (target && target != current)
            moveTo(target);
        else if (!target && key == VK_TAB)
            NotifyGrandparent(WM_FORM_NO_PREV_FIELD);
        break;
    case VK_RIGHT:
    case VK_RETURN:
    right:
        // A field whose next link is itself holds the key: nothing moves and neither parent is
        // told. That differs from a next link of 0, which ends the chain and sends both notices
        // below.
        if (l.Word(current + OFF_NEXT) == current)
            return;
        target = FindField(VK_RIGHT);
        if (target) {
            moveTo(target);
        } else {
            // The grandparent is told at once, the parent by a posted message that it handles
            // after this key is finished.
            NotifyGrandparent(WM_FORM_END_OF_CHAIN);
            NotifyParent(WM_FORM_NO_NEXT_FIELD, TRUE);
        }
        break;
    case VK_DOWN:
        target = FindField(VK_DOWN);
        if (target && target != current)
            moveTo(target);
        break;
    case VK_UP:
        if (l.Word(current + OFF_PREV) == 0 && scrolledToOrigin())
            return;
        target = FindField(VK_UP);
        if (target)
            moveTo(target);
        break;
    case VK_NEXT:
    case VK_PRIOR:
        target = PageTarget(key == VK_NEXT);
        if (target && target != current) {
            MakeCurrent(target);
            // The horizontal scroll is kept and the vertical one is the top of the band PageTarget
            // has just worked out, so its call must come before this one.
            answer = MoveToField(target, TRUE, m_header->scrollX, m_bandTopTarget);
        } else {
            // With no new field in the band the key still turns the page, and the current field
            // stays as it is.
            OnVScroll(key == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0, nullptr);
        }
        break;
    default:
        return;
    }
    if (answer == static_cast<int>(WM_FIELD_ENTER))
        EnterCurrent(0);
}

// Tests the bottom edge alone. A field out of sight is placed with its bottom 57 units below the
// window's top: a bottom at 900 scrolls to 843, held between 0 and the vertical range.
void CFormWnd::ScrollFieldIntoView() {
    if (!m_header || !m_header->currentRecord)
        return;
    const int bottom = m_header->layout.Short(m_header->currentRecord + OFF_BOTTOM);
    if (bottom > m_header->scrollY + m_header->clientHeight || bottom < m_header->scrollY) {
        const int y = std::clamp(bottom - 57, 0, std::max(0, VerticalRange()));
        ScrollTo(m_header->scrollX, y);
    }
}

// Entry point for the keys and the mouse. The event goes to the handler of the current field's
// type first; if an edit is still open afterwards, the handler has dealt with it. Otherwise a
// nonzero answer is a navigation key the handler hands back, and with an answer of 0 the key
// itself is tried as navigation or as the start of typing.
int CFormWnd::RouteFieldEvent(UINT code, WPARAM key, LPARAM arg) {
    if (!m_header)
        return 0;
    if (code == WM_LBUTTONDOWN) {
        ClickAt(CPoint(static_cast<short>(LOWORD(arg)), static_cast<short>(HIWORD(arg))));
        return 0;
    }
    // The view may have been scrolled away from the current field since the last key, so typing
    // brings it back before anything is entered.
    if (code == WM_CHAR)
        ScrollFieldIntoView();
    const int answer = DispatchFieldType(code, key, arg);
    if (IsEditing())
        return answer;
    UINT navKey = 0;
    if (answer != 0) {
        navKey = static_cast<UINT>(answer);
    } else if (code == WM_KEYDOWN) {
        navKey = static_cast<UINT>(key);
    } else if (code == WM_CHAR) {
        const UINT c = static_cast<UINT>(key);
        if (c == 9)
            navKey = VK_TAB;
        else if (c == 13 || c == 10)
            navKey = VK_RETURN;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == ' ' || c == '`' || c == '.') {
            // Here the gate may speak: it explains a protected or restricted field and offers the
            // override dialog for a calculated number or date. If that dialog starts an edit the
            // verdict is still 0, so EnterCurrent is not called a second time.
            const int verdict = CanEditField(TRUE);
            if (verdict == static_cast<int>(WM_FIELD_ENTER))
                EnterCurrent(0);
            return verdict;
        }
    }
    if (navKey)
        Navigate(navKey);
    return answer;
}

// Note and bookkeeper marks are tried before the fields, because a mark lies within its field and
// would otherwise count as a click on the field. After that come the fields' rectangles, and last
// the labels linked to a field.
void CFormWnd::ClickAt(CPoint point) {
    if (!m_header)
        return;
    for (const auto& spot : m_painter.HotSpots()) {
        // The status is read anew, so a spot whose note and bookkeeper flags have both gone since
        // it was recorded no longer opens a menu.
        const BYTE status = StatusOf(spot.record);
        if (!(status & (FIELD_HAS_NOTE | FIELD_BOOKKEEPER)) || !Acceptable(spot.record))
            continue;
        const RECT r = {spot.rect.left - m_header->scrollX, spot.rect.top - m_header->scrollY,
                        spot.rect.right - m_header->scrollX, spot.rect.bottom - m_header->scrollY};
        if (::PtInRect(&r, point)) {
            // The menu's commands act on the current field: the marked one
            // becomes current first, the edited one committed on the way
            // (entered as by a link, so that a check mark is not toggled).
            if (spot.record != m_header->currentRecord && !GoToClickedField(spot.record, 0))
                return;
            if (spot.record == m_header->currentRecord)
                ShowMarkerMenu(spot.record, point);
            return;
        }
    }
    int refused = 0;
    int how = 1;
    WORD hit = HitTest(point, TRUE, refused);
    if (!hit && !refused) {
        hit = HitTest(point, FALSE, refused);
        // A click on a label enters its field without acting on it, so a check mark reached
        // through its text is not toggled.
        how = 0;
    }
    if (hit)
        GoToClickedField(hit, how);
}

// Commits the open edit, then moves to the record. FALSE means that the old field kept its edit,
// because its value was refused, and that the current field has not changed. TRUE says that the
// move was made, not that the new field can be edited.
BOOL CFormWnd::GoToClickedField(WORD record, int how) {
    if (IsEditing()) {
        DispatchFieldType(WM_FIELD_LEAVE, 0, 0);
        // The handler's answer is no help here: with key 0, LeaveTextField returns 0 both for a
        // field left and for a value refused. Whether the edit is still open is what tells them
        // apart.
        if (IsEditing())
            return FALSE;
    }
    MakeCurrent(record);
    if (MoveToField(record, FALSE, 0, 0) == static_cast<int>(WM_FIELD_ENTER)) {
        EnterCurrent(how);
    } else {
        const BYTE type = CurrentType();
        if (type == TYPE_CHECK || type == TYPE_OPTION)
            ::MessageBeep(0);
    }
    return TRUE;
}

// The menu's commands 284 and 286 act on the current field, so the record must be current before
// this is called, as ClickAt sees to. Entries for marks the field does not bear are taken out
// first.
void CFormWnd::ShowMarkerMenu(WORD record, CPoint point) {
    for (CWnd* w = GetParent(); w; w = w->GetParent()) {
        if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            static_cast<CFrameWnd*>(w)->ActivateFrame(-1);
            break;
        }
    }
    CMenu menu;
    CMenu* popup = LoadPopup(menu, kMarkerMenu, 0);
    if (!popup)
        return;
    const BYTE status = StatusOf(record);
    if (!(status & FIELD_HAS_NOTE))
        popup->RemoveMenu(284, MF_BYCOMMAND);
    if (!(status & FIELD_BOOKKEEPER))
        popup->RemoveMenu(286, MF_BYCOMMAND);
    m_markerMenuItems = popup->GetMenuItemCount();
    ClientToScreen(&point);
    TrackPopup(popup, point, TPM_CENTERALIGN | TPM_RIGHTBUTTON);
}

// --- the type handlers ---

int CFormWnd::DispatchFieldType(UINT code, WPARAM key, LPARAM arg) {
    const BYTE type = CurrentType();
    if (IsTextLike(type))
        return TextLikeEvent(code, key, arg);
    if (type == TYPE_CHECK || type == TYPE_OPTION)
        return CheckEvent(code, key, arg);
    // An end stop only passes navigation keys on.
    if (code == WM_KEYDOWN)
        return 0;
    return 0;
}

// Puts the editor over the current field, or out of sight when the field cannot be typed into.
// While an edit is open and the gate says no, the editor is left where it is, so that a value
// being typed does not vanish.
void CFormWnd::PlaceEditor() {
    if (!m_editor.m_hWnd || !m_header || !m_header->currentRecord)
        return;
    if (!IsTextLike(CurrentType()) || CanEditField(FALSE) != static_cast<int>(WM_FIELD_ENTER)) {
        if (!IsEditing())
            m_editor.MoveWindow(-10000, -10000, 5, 5, FALSE);
        return;
    }
    const CRect place = EditorPlace();
    // A number stands at the field's right end, in the editor as on the page,
    // so that it does not jump when the field is entered.
    const BYTE type = CurrentType();
    if (type == TYPE_NUMBER || type == TYPE_PERCENT)
        m_editor.ModifyStyle(0, ES_RIGHT);
    else
        m_editor.ModifyStyle(ES_RIGHT, 0);
    m_editor.MoveWindow(place.left, place.top, place.Width(), place.Height(), TRUE);
    m_editor.Invalidate();
    m_editor.ShowWindow(SW_SHOW);
    // The focus is taken when it is already in this window or its editor. The editor can be placed
    // again while another window is active, and must not pull the focus away from it.
    CWnd* focus = CWnd::GetFocus();
    if (focus == this || focus == &m_editor)
        m_editor.SetFocus();
}

CRect CFormWnd::EditorPlace() const {
    const FormLayout& l = m_header->layout;
    const WORD record = m_header->currentRecord;
    const BYTE type = CurrentType();
    const BYTE flags = l.Byte(record + OFF_DISPLAY);
    const bool number = type == TYPE_NUMBER || type == TYPE_PERCENT;
    const int fieldLeft = l.Short(record + OFF_LEFT) - m_header->scrollX;
    const int fieldTop = l.Short(record + OFF_TOP) - m_header->scrollY;
    // The value starts after the cell of its note or bookkeeper mark, as on
    // the page: the mark stays in sight and can be clicked while the field
    // is edited.
    int left = fieldLeft + GetValueIndent(flags);
    // Protected fields get no mark cell, so their value starts right after the indent.
    if (!(l.Byte(record + OFF_ATTRIBUTES) & ATTR_PROTECTED))
        left += m_painter.MarkCellWidth();
    int top = fieldTop;
    int right = l.Short(record + OFF_RIGHT) - m_header->scrollX;
    const int bottom = l.Short(record + OFF_BOTTOM) - m_header->scrollY;
    // The editor stays inside a boxed field's outline (drawn on its left,
    // top, right and bottom lines) and above an underline, so the frame
    // still shows around the value being typed.
    if ((flags & 0x0c) && !(flags & 0x08)) {
        left = std::max(left, fieldLeft + 1);
        top = fieldTop + 1;
    }
    if (number && (flags & 0x10))
        right -= 4;
    // The text starts where the page draws the value: its font's height
    // above the field's bottom.
    if (m_pDrawRes) {
        // With the field's bottom at 120, its top at 100 and a font height of 14, the editor
        // starts at 106, not at 100. A font taller than the field leaves the top where it was.
        const int height = m_pDrawRes->Font(l.Byte(record + OFF_FONT)).height;
        if (height > 0)
            top = std::max(top, bottom - height);
    }
    // Keeps the rectangle at least 5 by 5, so that indent, mark cell and frame cannot turn a
    // narrow field's editor inside out.
    return CRect(left, top, std::max(left + 5, right), std::max(top + 5, bottom));
}

// Closes the edit without storing anything: the value must be read out of the editor first. The
// entry buffer is left alone, so OnValueCommitted can still judge the typed text afterwards.
// Called with no edit open, it does no more than reset the same state again.
void CFormWnd::EndEditor() {
    if (m_editor.m_hWnd) {
        if (CWnd::GetFocus() == &m_editor)
            SetFocus();
        m_editor.SetIdMode(FALSE);
        m_editor.Clear();
        m_editor.SetModify(FALSE);
        m_editor.MoveWindow(-10000, -10000, 5, 5, FALSE);
    }
    if (m_header) {
        m_header->editState = 0;
        if (m_header->currentRecord) {
            FormLayout& l = m_header->layout;
            const WORD record = m_header->currentRecord;
            l.SetWord(record, static_cast<WORD>(l.Word(record) & ~kBeingEdited));
        }
    }
    if (m_hWnd && m_header && m_header->currentRecord)
        DrawCurrentField();
}

void CFormWnd::DrawCurrentField() {
    if (!m_hWnd || !m_header || !m_header->currentRecord)
        return;
    const FormLayout& l = m_header->layout;
    const WORD record = m_header->currentRecord;
    // Two units are added on each side so that whatever is drawn right at the field's edges is
    // repainted too.
    RECT r = {l.Short(record + OFF_LEFT) - m_header->scrollX - 2,
              l.Short(record + OFF_TOP) - m_header->scrollY - 2,
              l.Short(record + OFF_RIGHT) - m_header->scrollX + 2,
              l.Short(record + OFF_BOTTOM) - m_header->scrollY + 2};
    InvalidateRect(&r, TRUE);
}

// Opens an edit on the current text-like field. The kind is 0 or 1 for ordinary entry and 2 for an
// override, which MayBeginEdit lets through on a calculated field. The order matters: width and
// state are set, the editor is placed, the value is loaded, and then the modified mark is cleared.
void CFormWnd::BeginTextEdit(int kind) {
    if (!m_header || IsEditing() || !MayBeginEdit(kind))
        return;
    FormLayout& l = m_header->layout;
    const WORD record = m_header->currentRecord;
    const BYTE type = CurrentType();
    const WORD typeWord = l.Word(record);
    m_header->editState = 1;
    m_header->entryKind = static_cast<short>(kind);
    m_header->valueEdited = 0;
    m_valueRefused = FALSE;
    // The width sits in the low bits of the record's type word: eight bits for dates and pick
    // fields, six for the others. A low byte of 0x4f therefore means 79 for a pick field but 15
    // for a text field.
    m_header->fieldWidth = static_cast<short>(
        (type == TYPE_DATE || type == TYPE_PICK) ? (typeWord & 0xff) : (typeWord & 0x3f));
    PlaceEditor();
    if (!m_editor.m_hWnd)
        return;
    LoadEditorValue();
    l.SetWord(record, static_cast<WORD>(l.Word(record) | kBeingEdited));
    m_header->current[0] = static_cast<BYTE>(l.Word(record) & 0xff);
    m_header->current[1] = static_cast<BYTE>(l.Word(record) >> 8);
    // Loading the value must not count as typing, since LeaveTextField stores by this mark.
    // Emptying the undo buffer keeps Undo from bringing back what the editor held before.
    m_editor.SetModify(FALSE);
    m_editor.SendMessage(EM_EMPTYUNDOBUFFER);
    SelectEditorText();
    DrawCurrentField();
}

// Fills the editor from the module, with a picture as wide as the field, and copies the result to
// the entry buffer. It is used when an edit begins and again on each redisplay of an unmodified
// edit, so it must not touch the edit state.
void CFormWnd::LoadEditorValue() {
    const FormLayout& l = m_header->layout;
    const WORD record = m_header->currentRecord;
    const BYTE type = CurrentType();
    const WORD index = CurrentIndex();
    const WORD form = m_header->form;
    const BYTE copy = m_header->copy;
    // The meaning of this word depends on the type: decimal places for numbers and percents, the
    // list number for a pick field, and the link to the next member for an option.
    const int places = l.Word(record + OFF_RANGE);
    // Holds the width between 1 and what the entry buffer can take with its end mark, so the
    // picture has at least one place and the typed text fits the buffer.
    const int width = std::clamp<int>(m_header->fieldWidth, 1, FormHeader::kEntrySize - 1);
    char value[kValueBuffer] = {};
    CString text, picture = Repeat('X', width);
    if (m_pModule) {
        switch (type) {
        case TYPE_TEXT_FIELD:
            m_pModule->GetTextValue(form, copy, index, value, sizeof value);
            text = value;
            break;
        case TYPE_NUMBER:
            picture = Repeat('D', width);
            // Zero shows as an empty field, on the page and in the editor.
            if (const LONG v = m_pModule->GetNumberValue(form, copy, index))
                text = FormatFieldNumber(v, places, width);
            break;
        case TYPE_DATE:
            text = FormatFieldDate(static_cast<int>(m_pModule->GetDateValue(form, copy, index)),
                                   width);
            break;
        case TYPE_ID_NUMBER:
            m_pModule->GetSSNValue(form, copy, index, value, sizeof value);
            text = value;
            // An empty value or one that starts with a digit gets the digit picture; a stored
            // value that starts with something else gets the free one, so that it can be shown as
            // it stands.
            picture = (value[0] == '\0' || (value[0] >= '0' && value[0] <= '9'))
                          ? CPicEdit::kIdDigitPicture
                          : CPicEdit::kIdFreePicture;
            break;
        case TYPE_PHONE:
            m_pModule->GetPhoneValue(form, copy, index, value, sizeof value);
            text = value;
            picture = "999/ /// 999/ /-/ 9999";
            break;
        case TYPE_PICK:
            m_pModule->GetPickValue(form, copy, index, value, sizeof value);
            text = value;
            break;
        case TYPE_PERCENT:
            picture = Repeat('P', width);
            // As with numbers, zero is shown as an empty field.
            if (const LONG v = static_cast<LONG>(m_pModule->GetPercentValue(form, copy, index)))
                text = FormatFieldNumber(v, places, width);
            break;
        default:
            break;
        }
    }
    text = Trimmed(text);
    m_editor.SetIdMode(type == TYPE_ID_NUMBER);
    if (const HFONT font = m_pDrawRes->Font(l.Byte(record + OFF_FONT)).font)
        m_editor.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    m_editor.SetPicture(picture);
    m_editor.InsertChars(text, 0, FALSE, TRUE);
    CString buffer;
    // The text is read back from the editor, not taken from the module's value, so the buffer
    // holds what the picture let through.
    m_editor.GetText(buffer, TRUE);
    buffer = Trimmed(buffer);
    std::snprintf(m_header->entry, sizeof m_header->entry, "%s", buffer.GetString());
}

void CFormWnd::SelectEditorText() {
    // The caret stays at the start: the picture pads the value with blanks
    // to the field's width, and a caret after them would scroll the value
    // out of the field.
    if (m_editor.m_hWnd)
        m_editor.SetSel(m_editor.GetDisplayText().GetLength(), 0);
}

// Marks the value as refused and leaves the edit open with the whole value selected, ready to be
// typed over. With m_quiet set the message is left out, but the refusal stands. The caller must
// still return FALSE to keep the field from being left.
void CFormWnd::Refuse(LPCTSTR message) {
    m_valueRefused = TRUE;
    if (!m_quiet) {
        for (CWnd* w = GetParent(); w; w = w->GetParent()) {
            if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
                // A minimized frame is opened and brought to the top first, so that the message
                // appears over the form it speaks of.
                if (w->IsIconic())
                    w->ShowWindow(SW_SHOWMAXIMIZED);
                w->BringWindowToTop();
                break;
            }
        }
        AfxMessageBox(message, MB_ICONEXCLAMATION);
    }
    if (m_editor.m_hWnd) {
        SelectEditorText();
        if (CWnd::GetFocus() == this)
            m_editor.SetFocus();
    }
}

// Stores a typed value as an override in two commits: one with the override flag off, then one
// with the value and the flag in place. The first asks for no repaint; the second passes stored as
// 1, because the old values were already wiped by the RefreshAround at the start. StoreEntry
// closes the editor before calling this.
void CFormWnd::StoreOverride(BYTE type, WORD index, LONG value) {
    const WORD form = m_header->form;
    const BYTE copy = m_header->copy;
    RefreshAround(this, 1);
    m_pModule->SetFieldFlag(form, copy, type, index, FIELD_OVERRIDDEN, 0);
    OnValueCommitted(0, 0, 0);
    if (type == TYPE_NUMBER)
        m_pModule->SetNumberValue(form, copy, index, static_cast<DWORD_PTR>(value));
    else
        m_pModule->SetDateValue(form, copy, index, static_cast<DWORD_PTR>(value));
    m_pModule->SetFieldFlag(form, copy, type, index, FIELD_OVERRIDDEN, 1);
    DrawCurrentField();
    OnValueCommitted(0, 1, 1);
}

// Checks the entry and hands it to the module. FALSE means refused, and the edit goes on. With
// TRUE, stored says what happened: 0 nothing was stored, 1 the value was set and the caller
// commits it, 2 an override that has closed the editor and committed itself.
BOOL CFormWnd::StoreEntry(BYTE type, WORD index, LPARAM arg, BOOL& stored) {
    stored = FALSE;
    const FormLayout& l = m_header->layout;
    const WORD record = m_header->currentRecord;
    const BYTE attributes = CurrentAttributes();
    const int places = l.Word(record + OFF_RANGE);
    const WORD form = m_header->form;
    const BYTE copy = m_header->copy;
    const char* entry = m_header->entry;
    // A blank entry in a field that allows none is not an error: the field can be left, nothing is
    // stored, and the module keeps its old value.
    const BOOL noBlank = (attributes & ATTR_NO_BLANK) && IsBlank(entry);
    // An entry counts as an override when the field is calculated and either is overridden already
    // or was opened with kind 2. The number and date branches act on this; the other types are
    // stored the plain way.
    const BOOL asOverride = (attributes & ATTR_CALCULATED) &&
                            ((StatusOf(record) & FIELD_OVERRIDDEN) || m_header->entryKind == 2);
    auto store = [&](auto setter, DWORD_PTR value) {
        if (noBlank)
            return;
        // The old values are wiped from the page before the setter runs, while the module still
        // holds them. Setting stored then tells OnValueCommitted not to wipe again.
        RefreshAround(this, 1);
        (m_pModule->*setter)(form, copy, index, value);
        stored = TRUE;
    };
    switch (type) {
    case TYPE_NUMBER: {
        LONG value = 0;
        if (!field_entry::ReadNumber(entry, places, value)) {
            Refuse(field_entry::NumberRefusal(places));
            return FALSE;
        }
        if (asOverride && !noBlank) {
            EndEditor();
            StoreOverride(type, index, value);
            stored = 2;
            return TRUE;
        }
        store(&CFormModule::SetNumberValue, static_cast<DWORD_PTR>(static_cast<DWORD>(value)));
        return TRUE;
    }
    case TYPE_DATE: {
        int serial = -1;
        const CString blank = Repeat(' ', 0);
        // A blank date is stored as -1. ReadDate uses the same number for a date it cannot read,
        // so blank entries must be sorted out before it is called, or clearing a date would be
        // refused.
        if (entry[0] != '\0' && !IsBlank(entry)) {
            serial = field_entry::ReadDate(entry, m_header->fieldWidth);
            if (serial == -1) {
                Refuse(field_entry::DateRefusal(m_header->fieldWidth));
                m_editor.SetModify(TRUE);
                return FALSE;
            }
        }
        if (asOverride && !noBlank) {
            EndEditor();
            StoreOverride(type, index, serial);
            stored = 2;
            return TRUE;
        }
        store(&CFormModule::SetDateValue, static_cast<DWORD_PTR>(static_cast<DWORD>(serial)));
        return TRUE;
    }
    case TYPE_PERCENT: {
        LONG value = 0;
        if (!field_entry::ReadPercent(entry, places, value)) {
            Refuse(field_entry::kPercentRefusal);
            return FALSE;
        }
        store(&CFormModule::SetPercentValue, static_cast<DWORD_PTR>(static_cast<DWORD>(value)));
        return TRUE;
    }
    case TYPE_PICK: {
        const BOOL forced = arg == 1;
        // An empty entry that was not forced clears the field without opening the list. Anything
        // else must be confirmed in the list; with m_quiet set no list opens, so a typed pick
        // value is then not accepted.
        BOOL confirmed = entry[0] == '\0' && !forced;
        if (!confirmed && !m_quiet) {
            char text[kValueBuffer] = {};
            std::snprintf(text, sizeof text, "%s", entry);
            confirmed = RunPickList(l.Word(record + OFF_RANGE), text, sizeof text, forced);
            if (m_hWnd)
                SetFocus();
            if (confirmed) {
                // The choice is cut to the buffer's size, with room kept for the end mark.
                const size_t n = std::min(std::strlen(text), sizeof m_header->entry - 1);
                std::memcpy(m_header->entry, text, n);
                m_header->entry[n] = '\0';
            }
        }
        if (!confirmed) {
            // The field keeps what the module holds.
            char value[kValueBuffer] = {};
            m_pModule->GetPickValue(form, copy, index, value, sizeof value);
            m_editor.SetPicture(Repeat('X', std::max<int>(1, m_header->fieldWidth)));
            m_editor.InsertChars(value, 0, FALSE, TRUE);
            CString now;
            m_editor.GetText(now, TRUE);
            // If the editor now shows just what the module holds, there is nothing left to store,
            // and the next attempt to leave goes through without opening the list again.
            if (Trimmed(now) == value)
                m_editor.SetModify(FALSE);
            SelectEditorText();
            if (m_hWnd && CWnd::GetFocus() == this)
                m_editor.SetFocus();
            m_valueRefused = TRUE;
            return FALSE;
        }
        // Blankness is judged afresh: noBlank was worked out before the list ran, and the list may
        // have filled an empty entry.
        const BOOL blank = (attributes & ATTR_NO_BLANK) && m_header->entry[0] == '\0';
        if (!blank) {
            RefreshAround(this, 1);
            m_pModule->SetPickValue(form, copy, index,
                                    reinterpret_cast<DWORD_PTR>(m_header->entry));
            stored = TRUE;
        }
        return TRUE;
    }
    // Text, id number and phone are stored as typed; no check here can refuse them.
    case TYPE_TEXT_FIELD:
        store(&CFormModule::SetTextValue, reinterpret_cast<DWORD_PTR>(entry));
        return TRUE;
    case TYPE_ID_NUMBER:
        store(&CFormModule::SetSSNValue, reinterpret_cast<DWORD_PTR>(entry));
        return TRUE;
    case TYPE_PHONE:
        store(&CFormModule::SetPhoneValue, reinterpret_cast<DWORD_PTR>(entry));
        return TRUE;
    default:
        return TRUE;
    }
}

// Closes the edit and returns the key, or returns 0 with the edit still open when the value is
// refused. An arg of 1 clears the override on most types but forces the list open on a pick field.
int CFormWnd::LeaveTextField(WPARAM key, LPARAM arg) {
    if (!IsEditing())
        return static_cast<int>(key);
    const BYTE type = CurrentType();
    const WORD index = CurrentIndex();
    m_editor.SetIdMode(FALSE);
    m_valueRefused = FALSE;
    // Clear Override while editing: the typed value goes, the override too.
    if (arg == 1 && type != TYPE_PICK) {
        EndEditor();
        // The values are wiped while the module still holds them: clearing
        // the override recalculates, and values wiped after that leave the
        // old figures under the new ones.
        RefreshAround(this, 1);
        m_pModule->SetFieldFlag(m_header->form, m_header->copy, type, index, FIELD_OVERRIDDEN, 0);
        OnValueCommitted(static_cast<int>(key), 1, 1);
        return static_cast<int>(key);
    }
    // For numbers, dates and id numbers valueEdited counts as well as the editor's own mark, so a
    // value refused once is checked again at the next attempt even if nothing was typed in
    // between.
    BOOL modified = m_editor.m_hWnd && m_editor.GetModify();
    if (type == TYPE_NUMBER || type == TYPE_DATE || type == TYPE_ID_NUMBER)
        modified = modified || m_header->valueEdited;
    // A number that has become restricted since the edit began is dropped: the edit closes and the
    // module's value stays.
    if (type == TYPE_NUMBER && (CurrentStatus() & FIELD_RESTRICTED))
        modified = FALSE;
    if (type == TYPE_PICK && arg == 1)
        modified = TRUE;
    if (!modified) {
        EndEditor();
        return static_cast<int>(key);
    }
    // Makes OnValueCommitted set or clear the entered flag to match what was typed.
    m_header->valueEdited = 1;
    CString text;
    m_editor.GetText(text, TRUE);
    if (type != TYPE_TEXT_FIELD && type != TYPE_PICK)
        text = Trimmed(text);
    std::snprintf(m_header->entry, sizeof m_header->entry, "%s", text.GetString());
    // Storing can cause a redisplay of the current field. While this is set TextLikeEvent does not
    // reload the editor, which would overwrite the entry being stored.
    m_inCommit = TRUE;
    BOOL stored = FALSE;
    const BOOL valid = StoreEntry(type, index, arg, stored);
    m_inCommit = FALSE;
    if (!valid)
        return 0;
    if (stored == 2) // an override commits itself
        return static_cast<int>(key);
    // The edit is closed before the commit, so the refresh that follows shows the module's new
    // value in the field and not the editor.
    EndEditor();
    OnValueCommitted(static_cast<int>(key), 1, stored ? 1 : 0);
    return static_cast<int>(key);
}

// Sorts out the keys that leave a field during an edit. The answer is -1 for a key that is not
// navigation, 0 when the field stays open, and otherwise the key on which to navigate. Enter goes
// forward like Tab, and Shift+Tab goes back.
int CFormWnd::EditingKey(UINT code, WPARAM key) {
    const BOOL shift = ShiftDown();
    UINT nav = 0;
    if (code == WM_CHAR && (key == 9 || key == 13 || key == 10))
        nav = (key == 9 && shift) ? VK_LEFT : VK_RIGHT;
    else if (code == WM_KEYDOWN &&
             (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN))
        nav = static_cast<UINT>(key);
    if (!nav)
        return -1;
    WORD target = 0;
    if (nav == VK_PRIOR || nav == VK_NEXT) {
        target = PageTarget(nav == VK_NEXT);
        if (!target || target == m_header->currentRecord) {
            OnVScroll(nav == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0, nullptr);
            PlaceEditor();
            return 0;
        }
    } else {
        // The target is looked up just to learn whether there is one; without it the edit stays
        // open and the value is not yet checked. Navigate searches again after the commit, since a
        // stored value can change which fields are restricted.
        target = FindField(nav);
    }
    if (!target) {
        if (nav == VK_RIGHT && code == WM_CHAR)
            NotifyParent(WM_FORM_NO_NEXT_FIELD, TRUE);
        else if (nav == VK_LEFT)
            NotifyGrandparent(WM_FORM_NO_PREV_FIELD);
        return 0;
    }
    return LeaveTextField(nav, 0);
}

int CFormWnd::TextLikeEvent(UINT code, WPARAM key, LPARAM arg) {
    if (!m_header)
        return 0;
    switch (code) {
    case WM_FIELD_ENTER:
        BeginTextEdit(static_cast<int>(key));
        return 0;
    case WM_FIELD_LEAVE:
        return LeaveTextField(key, arg);
    case WM_FIELD_REDISPLAY:
        // Reloads the module's value into an open edit as long as the user has changed nothing. A
        // modified editor is left alone, or the paint would throw away what was typed.
        if (IsEditing() && !m_inCommit && m_editor.m_hWnd && !m_editor.GetModify()) {
            // Every paint shows the module's value again: the selection made
            // when editing began must outlive it, or the next key would be
            // typed into the old value instead of replacing it.
            CString before;
            m_editor.GetWindowText(before);
            int start = 0, end = 0;
            m_editor.GetSel(start, end);
            LoadEditorValue();
            CString after;
            m_editor.GetWindowText(after);
            if (after == before)
                m_editor.SetSel(end, start); // the caret at the start, in sight
            else
                SelectEditorText();
            m_editor.SetModify(FALSE);
        }
        return 0;
    case WM_FORM_BOOKKEEPERDONE:
        if (CurrentType() == TYPE_NUMBER)
            TakeBookkeeperTotal(static_cast<UINT>(key), static_cast<LONGLONG>(arg));
        return 0;
    // A double click on the current text or number field asks for its supporting form through
    // command 1234. When the point meets no field but a linked label, a command is posted to the
    // main window instead. A refused field has already shown its message, so it ends there.
    case WM_LBUTTONDBLCLK: {
        const BYTE type = CurrentType();
        if (type != TYPE_TEXT_FIELD && type != TYPE_NUMBER)
            return 0;
        int refused = 0;
        const CPoint p(static_cast<short>(LOWORD(arg)), static_cast<short>(HIWORD(arg)));
        const WORD hit = HitTest(p, TRUE, refused);
        if (hit && hit == m_header->currentRecord) {
            OnFieldCommand(1234);
        } else if (!hit && !refused && HitTest(p, FALSE, refused)) {
            if (CWnd* main = AfxGetMainWnd())
                main->PostMessage(WM_COMMAND, 32778);
        }
        return 0;
    }
    case WM_CHAR:
        if (!IsEditing())
            return 0;
        if (CurrentType() == TYPE_PICK && key == 119) {
            m_header->valueEdited = 1;
            m_editor.SetModify(TRUE);
            return LeaveTextField(0, 1);
        }
        [[fallthrough]];
    case WM_KEYDOWN: {
        if (!IsEditing())
            return 0;
        const int r = EditingKey(code, key);
        // The -1 for an ordinary key becomes 0, since callers read any other answer as a
        // navigation key.
        return r < 0 ? 0 : r;
    }
    default:
        return 0;
    }
}

// Puts the bookkeeper's total into the field as if it had been typed. The total is not stored
// here: it goes through the usual checks when the field is left. Without bit 2 in the flags the
// bookkeeper mark is taken off and the total counts as 0.
void CFormWnd::TakeBookkeeperTotal(UINT flags, LONGLONG total) {
    if (!m_header || !m_pModule)
        return;
    const WORD form = m_header->form;
    const BYTE copy = m_header->copy;
    const WORD index = CurrentIndex();
    m_header->valueEdited = 1;
    if (!(flags & 2)) {
        m_pModule->SetFieldFlag(form, copy, TYPE_NUMBER, index, FIELD_BOOKKEEPER, 0);
        total = 0;
    } else {
        m_pModule->SetFieldFlag(form, copy, TYPE_NUMBER, index, FIELD_BOOKKEEPER, 1);
    }
    DrawCurrentField();
    MarkChanged();
    m_pModule->FormOp(FORMOP_CHANGED, form, copy, 1);
    m_pModule->FormOp(FORMOP_COMMITTED, form, copy, 0);
    const int places = m_header->layout.Word(m_header->currentRecord + OFF_RANGE);
    // Kind 0 opens a calculated field only if it is overridden already, which command 286 sees to
    // before the bookkeeper is shown.
    if (!IsEditing())
        BeginTextEdit(0);
    if (IsEditing() && m_editor.m_hWnd) {
        // A total the field cannot hold would be refused at every attempt to
        // leave it: the field takes the largest it holds, and says so.
        LONG value = 0;
        const BOOL fits = (flags & kBookkeeperTotalInCents)
                              ? field_entry::CentsInFieldUnit(total, places, value)
                              : field_entry::WholeInFieldUnit(total, places, value);
        if (!fits)
            AfxMessageBox(CString("The bookkeeper's total is more than this field can hold; the "
                                  "field takes\nthe largest value it can.  The valid range is "
                                  "from ") +
                              field_entry::NumberRangeText(places),
                          MB_ICONEXCLAMATION);
        const int width = std::max<int>(1, m_header->fieldWidth);
        m_editor.SetPicture(Repeat('D', width));
        m_editor.InsertChars(Trimmed(FormatFieldNumber(value, places, width)), 0, FALSE, TRUE);
        // This mark is what gets the total stored on leaving: BeginTextEdit, when it has just run,
        // has set valueEdited back to 0.
        m_editor.SetModify(TRUE);
    }
    RefreshIndicators();
}

// Flips the mark and stores it at once, so leaving a check mark has nothing left to commit.
// OnValueCommitted is told not to refresh because this method wipes the old values before the
// change and shows the new ones after it.
void CFormWnd::ToggleCheck() {
    const WORD form = m_header->form;
    const BYTE copy = m_header->copy;
    const WORD index = CurrentIndex();
    m_pModule->FormOp(FORMOP_CHANGED, form, copy, 1);
    RefreshAround(this, 1);
    const BYTE value = m_pModule->GetCheckValue(form, copy, index);
    m_pModule->SetCheckValue(form, copy, index, value == 0 ? 1 : 0);
    // Set here because OnValueCommitted leaves check marks and options out when it sets the
    // entered flag from the entry buffer.
    m_pModule->SetFieldFlag(form, copy, TYPE_CHECK, index, FIELD_ENTERED, 1);
    OnValueCommitted(0, 0, 0);
    RefreshAround(this, 0);
    // The field stays in edit, so the next key toggles it again.
    m_header->editState = 1;
}

// Sets this option and clears the others of its group. It does not toggle: choosing the option
// already chosen leaves it set.
void CFormWnd::ChooseOption() {
    const FormLayout& l = m_header->layout;
    const WORD record = m_header->currentRecord;
    const WORD form = m_header->form;
    const BYTE copy = m_header->copy;
    m_pModule->FormOp(FORMOP_CHANGED, form, copy, 1);
    RefreshAround(this, 1);
    m_pModule->SetCheck2Value(form, copy, CurrentIndex(), 1);
    m_pModule->SetFieldFlag(form, copy, TYPE_OPTION, CurrentIndex(), FIELD_ENTERED, 1);
    // The group's members: a ring back to this field, or a chain that ends
    // in 0, walked from its head so that members before this one count too.
    std::vector<WORD> members;
    WORD start = l.Word(record + OFF_RANGE);
    bool ring = false;
    // Follows the links from the next member to see whether they come back to this field. In a
    // ring A, B, C with B chosen the walk goes C, A, B and finds the ring; in a chain that ends
    // after C it stops at 0.
    for (int i = 0; start != 0 && i < kOptionRing; ++i) {
        if (start == record) {
            ring = true;
            break;
        }
        if (!l.IsFieldRecord(start) || l.GetRecordType(start) != TYPE_OPTION)
            break;
        start = l.Word(start + OFF_RANGE);
    }
    if (!ring) {
        // Find the head: the member that no other option links to.
        WORD head = record;
        // Each pass scans the records for an option that links to the present head and steps back
        // to it. For a chain A, B, C with B chosen it finds A, then nothing, so the walk starts at
        // A and collects A and C.
        for (int i = 0; i < kOptionRing; ++i) {
            WORD before = 0;
            for (DWORD r : l.Records())
                if (l.GetRecordType(r) == TYPE_OPTION && l.Word(r + OFF_RANGE) == head && r != head)
                    before = static_cast<WORD>(r);
            if (!before)
                break;
            head = before;
        }
        start = head;
    } else {
        start = l.Word(record + OFF_RANGE);
    }
    WORD member = start;
    for (int i = 0; member != 0 && i < kOptionRing; ++i) {
        if (!l.IsFieldRecord(member) || l.GetRecordType(member) != TYPE_OPTION)
            break;
        // The chosen field is kept out of the list. In a ring, reaching it means the round is
        // complete; in a chain the walk goes on past it to the members behind.
        if (member != record)
            members.push_back(member);
        else if (ring)
            break;
        const WORD next = l.Word(member + OFF_RANGE);
        if (next == start)
            break;
        member = next;
    }
    for (WORD m : members) {
        const WORD index = l.Word(m + OFF_FIELD_INDEX);
        m_pModule->SetCheck2Value(form, copy, index, 0);
        m_pModule->SetFieldFlag(form, copy, TYPE_OPTION, index, FIELD_ENTERED, 1);
    }
    // The module is told of the changes once all members are cleared, so that no notice goes out
    // while two options of the group are still set. The chosen field's own notice comes from
    // OnValueCommitted.
    for (WORD m : members)
        m_pModule->FieldChanged(form, copy, l.Word(m + OFF_FIELD_ID));
    OnValueCommitted(0, 0, 0);
    RefreshAround(this, 0);
    m_header->editState = 1;
    DrawCurrentField();
}

// Handles check marks and options, which have no editor: editState alone marks them as entered,
// and each change is stored as it is made. Keys that leave the field reset editState and are
// handed back for Navigate.
int CFormWnd::CheckEvent(UINT code, WPARAM key, LPARAM) {
    if (!m_header)
        return 0;
    const BYTE type = CurrentType();
    switch (code) {
    case WM_FIELD_ENTER:
        if (IsEditing() || !MayBeginEdit(static_cast<int>(key)))
            return 0;
        // Must be set before the call below, because WM_CHAR is ignored while no edit is open.
        m_header->editState = 1;
        m_header->valueEdited = 0;
        if (key == 1)
            return CheckEvent(WM_CHAR, ' ', 0);
        return 0;
    case WM_FIELD_LEAVE:
        m_header->editState = 0;
        return static_cast<int>(key);
    case WM_CHAR: {
        if (!IsEditing())
            return 0;
        const UINT c = static_cast<UINT>(key);
        if (c == 13) {
            m_header->editState = 0;
            return VK_RETURN;
        }
        if (c == 9) {
            m_header->editState = 0;
            return ShiftDown() ? VK_LEFT : VK_RIGHT;
        }
        if (type == TYPE_CHECK) {
            // 38 and 40 are kept out: they are the virtual key codes of Up and Down, which must
            // move and not toggle. The tests for 127 and the full stop are covered by the range
            // after them.
            if (c == 127 || c == '.' || (c >= 32 && c != 38 && c != 40))
                ToggleCheck();
        } else if (c >= 32 && c != 127 && c != '.') {
            ChooseOption();
        }
        return 0;
    }
    case WM_KEYDOWN:
        // Delete acts on a check mark as any toggling key does, so it also sets an empty one. An
        // option cannot be cleared by itself, so the key does nothing there.
        if (key == VK_DELETE && IsEditing() && type == TYPE_CHECK) {
            ToggleCheck();
            return 0;
        }
        if (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) {
            m_header->editState = 0;
            return static_cast<int>(key);
        }
        return 0;
    default:
        return 0;
    }
}

// --- commit ---

void CFormWnd::OnValueCommitted(int key, int refresh, int stored) {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (!m_header || !m_pModule) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    const WORD form = m_header->form;
    const BYTE copy = m_header->copy;
    const BYTE type = CurrentType();
    if (refresh == 1 && !stored)
        RefreshAround(this, 1);
    // A blank entry takes the entered flag away again, so a cleared field no longer counts as
    // filled in by the user. When no entry was typed the flag is left as it was.
    if (type != TYPE_CHECK && type != TYPE_OPTION && m_header->valueEdited)
        m_pModule->SetFieldFlag(form, copy, type, CurrentIndex(), FIELD_ENTERED,
                                IsBlank(m_header->entry) ? 0 : 1);
    m_pModule->FieldChanged(form, copy, m_header->fieldId);
    m_pModule->FormOp(FORMOP_CHANGED, form, copy, 1);
    m_pModule->FormOp(FORMOP_COMMITTED, form, copy, 0);
    MarkChanged();
    if (refresh == 1)
        RefreshAround(this, 0);
    if (key != 0)
        m_header->editState = 0;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// --- the edit gate and the field commands ---

BOOL CFormWnd::MayBeginEdit(int kind) {
    const BYTE attributes = CurrentAttributes();
    const BYTE status = CurrentStatus();
    if ((attributes & ATTR_PROTECTED) || (status & FIELD_RESTRICTED))
        return FALSE;
    if (attributes & ATTR_CALCULATED)
        return (status & FIELD_OVERRIDDEN) || kind == 2;
    return TRUE;
}

// Answers WM_FIELD_ENTER when the field can be typed into and 0 when it cannot. With showMessages
// it also explains why, or offers to override a calculated number or date. The tests run from the
// strictest down: protected, restricted, calculated.
int CFormWnd::CanEditField(BOOL showMessages) {
    const BYTE type = CurrentType();
    if (type == 0 || type == TYPE_END_STOP)
        return 0;
    const BYTE attributes = CurrentAttributes();
    const BYTE status = CurrentStatus();
    if (attributes & ATTR_PROTECTED) {
        const BOOL silent =
            (attributes & (ATTR_TRANSFERRED | ATTR_PROTECTED_40 | ATTR_PROTECTED_80)) &&
            (m_mode == 101 || m_mode == 102);
        if (showMessages && !silent)
            AfxMessageBox("Protected Field -- Cannot Be Overridden", MB_ICONINFORMATION);
        return 0;
    }
    if (status & FIELD_RESTRICTED) {
        if (showMessages)
            AfxMessageBox("Due to previous entries on this form or another form,\nthe program has "
                          "restricted entry into this field.",
                          MB_ICONINFORMATION);
        return 0;
    }
    if (!(attributes & ATTR_CALCULATED) || (status & FIELD_OVERRIDDEN))
        return WM_FIELD_ENTER;
    if (showMessages) {
        if (type == TYPE_NUMBER || type == TYPE_DATE) {
            // The dialog's answer serves directly as the command number. Overriding opens the edit
            // inside OnFieldCommand, so the 0 returned below does not mean that no edit is open;
            // callers that need to know must ask IsEditing.
            const INT_PTR answer = RunOverrideDialog((attributes & ATTR_TRANSFERRED) != 0);
            if (answer == COverrideDlg::kGetFormAnswer || answer == COverrideDlg::kOverrideAnswer)
                OnFieldCommand(static_cast<UINT>(answer));
        } else {
            ::MessageBeep(0);
        }
    }
    return 0;
}

INT_PTR CFormWnd::RunOverrideDialog(BOOL transferred) {
    COverrideDlg dlg(this);
    dlg.SetFormNumber(m_header ? m_header->form : m_form);
    dlg.SetTransferred(transferred);
    return dlg.DoModal();
}

// Answers whether the field has a note once the dialog is closed, not how it was closed, so a note
// deleted there gives 0 and its mark goes away.
int CFormWnd::OpenNote() {
    if (!m_header || !m_header->currentRecord)
        return 0;
    const WORD form = m_header->form;
    const BYTE copy = m_header->copy;
    const BYTE type = CurrentType();
    const WORD index = CurrentIndex();
    CString label;
    if (m_pModule)
        m_pModule->GetFormLineText(form, type, index, label);
    const CString caption = label.IsEmpty() ? CString("Notes") : "Notes - " + label;
    const notes::FieldRef ref = notes::FieldRef::Make(form, copy, type, index);
    CNoteDlg dlg(this, 1);
    dlg.SetKey(notes::MakeNoteKey(form, copy, type, index));
    dlg.SetCaption(caption);
    // The dialog gets a pointer to a local, which is good because DoModal returns before ref goes
    // out of scope.
    dlg.SetFieldRef(&ref);
    dlg.DoModal();
    return dlg.HasNote() ? 1 : 0;
}

// FALSE means that the dialog could not be shown; the user has then been told and result should
// not be used. TRUE does not mean that a total was accepted: the caller reads that from the flags.
BOOL CFormWnd::OpenBookkeeper(LPCTSTR key, BookkeeperResult& result) {
    if (!m_header)
        return FALSE;
    BOOL shown = FALSE;
    try {
        auto dialog = std::make_unique<CBookkeeperDlg>();
        dialog->SetKey(CString(key));
        dialog->SetField(m_header->form, m_header->copy, CurrentType(), CurrentIndex());
        dialog->SetHolder(m_pModule);
        if (CurrentType() == TYPE_NUMBER)
            dialog->SetFieldPlaces(m_header->layout.Word(m_header->currentRecord + OFF_RANGE));
        if (IShellHost* shell = IShellHost::Get())
            dialog->SetScale(shell->GetDisplayScaleX());
        // A failed DoModal is turned into an exception so that it ends in the same message as any
        // other failure to build the dialog.
        if (dialog->DoModal() == -1)
            throw std::runtime_error("the bookkeeper dialog could not be made");
        result.flags = dialog->GetResult().flags;
        result.total = dialog->GetResult().value;
        result.cents = dialog->GetResult().cents;
        shown = TRUE;
    } catch (const std::exception&) {
        ::MessageBox(m_hWnd, "Unable to open bookkeeper", AfxGetAppName(), MB_OK);
    }
    return shown;
}

BOOL CFormWnd::RunPickList(int list, LPTSTR text, int size, BOOL forced) {
    return DoPick(list, text, size, forced, this) == 1;
}

// Runs the Forms menu's commands on the current field. Type, flags and index are read once at the
// start, so the branches judge the field as it was when the command came. A command that does not
// suit the field returns 0 without a message.
LRESULT CFormWnd::OnFieldCommand(UINT command) {
    if (!m_header || !m_header->currentRecord || !m_pModule)
        return 0;
    const BYTE type = CurrentType();
    const BYTE status = type == TYPE_END_STOP ? 0 : CurrentStatus();
    const BYTE attributes = CurrentAttributes();
    const WORD form = m_header->form;
    const BYTE copy = m_header->copy;
    const WORD index = CurrentIndex();
    const BOOL numberOrDate = type == TYPE_NUMBER || type == TYPE_DATE;
    const BOOL calculated = (attributes & ATTR_CALCULATED) != 0;
    const BOOL overridden = (status & FIELD_OVERRIDDEN) != 0;
    const BOOL restricted = (status & FIELD_RESTRICTED) != 0;
    const BOOL isField = IsFieldType(type);
    // Sets or clears one flag and does what goes with it: repaint, change and commit notices to
    // the module, the modified mark and the indicator. The value itself is not touched.
    auto flagCommand = [&](BYTE op, int value, int indicator) {
        m_pModule->SetFieldFlag(form, copy, type, index, op, static_cast<DWORD>(value));
        DrawCurrentField();
        m_header->changed = 1;
        m_pModule->FormOp(FORMOP_CHANGED, form, copy, 1);
        m_pModule->FormOp(FORMOP_COMMITTED, form, copy, 0);
        MarkChanged();
        SetIndicator(indicator, value, nullptr);
    };
    switch (command) {
    case 1234:
        if ((attributes & ATTR_TRANSFERRED) && !restricted && m_mode == 101)
            GoToSupportingForm();
        return 0;
    case 1239: {
        if (!numberOrDate || !calculated || overridden || restricted)
            return 0;
        const int answer =
            AfxMessageBox("You have chosen to override a calculated or transferred field.\n\nAre "
                          "you sure you want to override this field?",
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
        if (answer == IDYES) {
            FormLayout& l = m_header->layout;
            const WORD record = m_header->currentRecord;
            // Kind 2 gets past MayBeginEdit, but PlaceEditor asks CanEditField, which knows
            // nothing of kinds and would keep the editor away. The calculated bit is therefore
            // lifted while the edit opens. It must be back before the value is stored, as
            // StoreEntry needs it to recognise an override.
            l.SetByte(record + OFF_ATTRIBUTES, static_cast<BYTE>(attributes & ~ATTR_CALCULATED));
            BeginTextEdit(2);
            l.SetByte(record + OFF_ATTRIBUTES, attributes);
            // The override flag is set once an edit is really open; otherwise it is cleared, so
            // that a failed start leaves no field marked as overridden without a value.
            if (IsEditing()) {
                m_pModule->SetFieldFlag(form, copy, type, index, FIELD_OVERRIDDEN, 1);
                SetIndicator(3, 1, nullptr);
            } else {
                m_pModule->SetFieldFlag(form, copy, type, index, FIELD_OVERRIDDEN, 0);
            }
        }
        return answer;
    }
    case 282:
        if (!numberOrDate || !calculated || !overridden)
            return 0;
        // With no edit open the old values are wiped, the flag is cleared and the module
        // recalculates, in that order. During an edit, leaving with arg 1 does the same and also
        // throws away the typed value.
        if (!IsEditing()) {
            RefreshAround(this, 1);
            m_pModule->SetFieldFlag(form, copy, type, index, FIELD_OVERRIDDEN, 0);
            OnValueCommitted(0, 1, 1);
        } else {
            m_header->valueEdited = 1;
            DispatchFieldType(WM_FIELD_LEAVE, 0, 1);
        }
        SetIndicator(3, 0, nullptr);
        return 0;
    case 283:
        if (!isField || (attributes & ATTR_PROTECTED) || restricted)
            return 0;
        flagCommand(FIELD_ESTIMATED, (status & FIELD_ESTIMATED) ? 0 : 1, 4);
        return 0;
    case 284: {
        if (!isField)
            return 0;
        // Notes are allowed on protected and restricted fields too, since they do not change the
        // value.
        const int kept = OpenNote() ? 1 : 0;
        flagCommand(FIELD_HAS_NOTE, kept, 2);
        DrawCurrentField();
        return 0;
    }
    case 286: {
        if (type != TYPE_NUMBER || (attributes & ATTR_PROTECTED) || restricted)
            return 0;
        // A calculated field must be overridden before a total can go into it. Command 1239 asks
        // the user; if no edit is open afterwards the override did not happen and the bookkeeper
        // is not shown.
        if (calculated && !overridden) {
            OnFieldCommand(1239);
            if (!IsEditing())
                return 0;
        }
        char key[40];
        // Form 12, copy 1 gives a key that starts "MOD_BD 012 001", with type and index following
        // in the same way. The numbers are padded to at least three digits; even five-digit form
        // and index numbers stay well within the buffer.
        std::snprintf(key, sizeof key, "MOD_BD %03d %03d %03d %03d", form, copy, type, index);
        BookkeeperResult result;
        // Closing the dialog is not enough: bit 1 of the flags must be set before the total is
        // passed on. It is sent, not posted, so the field is up to date when it is redrawn below.
        if (OpenBookkeeper(key, result) && (result.flags & 1)) {
            // A field with cents takes the register's cents, not its total
            // rounded to dollars.
            if (m_header->layout.Word(m_header->currentRecord + OFF_RANGE) > 0)
                SendMessage(WM_FORM_BOOKKEEPERDONE, result.flags | kBookkeeperTotalInCents,
                            static_cast<LPARAM>(result.cents));
            else
                SendMessage(WM_FORM_BOOKKEEPERDONE, result.flags,
                            static_cast<LPARAM>(result.total));
        }
        DrawCurrentField();
        return 0;
    }
    default:
        return 0;
    }
}

// The first match wins, so a protected field is called protected even if it is calculated as well.
// A transferred field is named as such when it is also calculated; the transferred attribute alone
// does not change the text.
CString CFormWnd::DescribeCurrentField() const {
    const BYTE type = CurrentType();
    const BYTE attributes = CurrentAttributes();
    if (attributes & ATTR_PROTECTED)
        return "This is a Protected Field";
    if ((attributes & ATTR_CALCULATED) && (attributes & ATTR_TRANSFERRED))
        return "This is a Transferred Field";
    if (attributes & ATTR_CALCULATED)
        return "This is a Calculated Field";
    if (type == TYPE_PICK)
        return "Press F8 for picklist";
    if (type == TYPE_END_STOP) {
        const FormLayout& l = m_header->layout;
        const WORD record = m_header->currentRecord;
        // An end stop with no way on, to the next field or downward, shows the closing text; one
        // with both links shows a blank line.
        if (l.Word(record + OFF_NEXT) == 0 || l.Word(record + OFF_DOWN) == 0)
            return m_endText;
        return " ";
    }
    return "Data entry field";
}
