/*
 * Implements the "ComboBox" window class out of a list box and, except for CBS_DROPDOWNLIST, an
 * edit control. The list holds the items and the selection; ComboState adds only layout and mode
 * flags, and the box or edit is refreshed from the list by ShowSelection. Keys reach ComboKey from
 * the combo itself or from its subclassed edit, and mouse choices arrive as WM_COMMAND from the
 * list. Two flags, settingText and keyboard, keep changes made by the combo from being reported as
 * the user's. The state exists from WM_NCCREATE to WM_NCDESTROY, and the inner windows from
 * WM_CREATE.
 */
#include "platform/stdcontrols/ComboBoxControl.h"

#include <algorithm>
#include <string>

#include "platform/gdi/CDC.h"
#include "platform/stdcontrols/ControlCommon.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/EditDefs.h"
#include "platform/window/ListBoxDefs.h"

namespace platform {

namespace {

// Ids of the child windows. WM_COMMAND tells the children apart by handle, not by these.
constexpr int kEditId = 1001;
constexpr int kListId = 1000;

struct ComboState {
    HWND hwnd = nullptr;
    HWND edit = nullptr; // CBS_SIMPLE and CBS_DROPDOWN
    HWND list = nullptr; // a child list (CBS_SIMPLE) or a hidden pop-up one
    HFONT font = nullptr;
    bool dropped = false;
    // While it is set, WM_COMMAND drops the edit's EN_UPDATE and EN_CHANGE, so the parent does not
    // hear of typing that never happened.
    bool settingText = false; // the combo itself is changing the edit's text
    // While it is set, the list's LBN_SELCHANGE is ignored; the code that moved the list compares
    // the selection itself, reports once and leaves the list open.
    bool keyboard = false;    // the list is moving under the keyboard
    bool extendedUI = false;
    bool focused = false;
    int droppedWidth = 0; // of the drop-down list; never narrower than the box
    int fieldHeight = 0;  // CB_SETITEMHEIGHT -1; 0: the font's line
    // The edit's own procedure, which EditSubclass calls for whatever the combo does not take.
    WNDPROC editProc = nullptr;
};

ComboState* ComboOf(HWND hwnd) {
    return ControlCommon::State<ComboState>(hwnd);
}

// The low two bits are a number from 1 to 3 and not flags, so compare for equality:
// CBS_DROPDOWNLIST is 3, which contains the bits of both others.
DWORD ComboTypeOf(HWND hwnd) {
    return static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE)) & 3;
}

// Measures on a temporary memory DC, so it works at any time and not just during painting.
int ItemHeight(ComboState* s) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SelectObject(dc, ControlCommon::FontOr(s->font));
    int h = ControlCommon::LineHeight(dc);
    ::DeleteDC(dc);
    return h;
}

// The selection field: a line of the font with a pixel above and below, so
// that letters reaching past the font's ascent are not cut at the top.
int FieldHeight(ComboState* s) {
    // A height set with CB_SETITEMHEIGHT wins; otherwise a 16 pixel line gives a field of 18 and,
    // with the frame, a box of 24.
    return s->fieldHeight > 0 ? s->fieldHeight : ItemHeight(s) + 2;
}

int BoxHeight(ComboState* s) {
    // The 6 is three pixels above and three below, matching the edit's place at 3,3 in Layout.
    return FieldHeight(s) + 6;
}

int ListItemHeight(ComboState* s) {
    const int h = static_cast<int>(::SendMessage(s->list, LB_GETITEMHEIGHT, 0, 0));
    return h > 0 ? h : ItemHeight(s);
}

// LB_GETTEXT also writes a closing null, so the buffer is one longer than the text and is trimmed
// afterwards. A bad index gives a negative length and so an empty string.
std::string ItemText(ComboState* s, int index) {
    int n = static_cast<int>(::SendMessage(s->list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
    if (n < 0)
        return {};
    std::string t(static_cast<size_t>(n) + 1, '\0');
    ::SendMessage(s->list, LB_GETTEXT, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(t.data()));
    t.resize(static_cast<size_t>(n));
    return t;
}

int CurSel(ComboState* s) {
    return static_cast<int>(::SendMessage(s->list, LB_GETCURSEL, 0, 0));
}

// The edit (or the drop-down list's box) shows the selected item.
void ShowSelection(ComboState* s) {
    // Sends no CBN_ notification: callers that act for the user add their own. With nothing
    // selected the edit is emptied.
    int sel = CurSel(s);
    if (s->edit) {
        s->settingText = true;
        const std::string text = sel >= 0 ? ItemText(s, sel) : std::string();
        ::SetWindowText(s->edit, text.c_str());
        // All of it selected with the caret at its start, so a value wider
        // than the box shows from its beginning.
        ::SendMessage(s->edit, EM_SETSEL, text.size(), 0);
        s->settingText = false;
    }
    ::InvalidateRect(s->hwnd, nullptr, FALSE);
}

// Depends on the font, the field height and the window's size, and so is run again whenever one of
// them changes.
void Layout(ComboState* s) {
    RECT r;
    ::GetClientRect(s->hwnd, &r);
    int box = BoxHeight(s);
    DWORD type = ComboTypeOf(s->hwnd);
    // a drop-down combo box is only as tall as its box; the height it was
    // made with is for the list it drops
    RECT wr;
    ::GetWindowRect(s->hwnd, &wr);
    // Resizing sends WM_SIZE, which enters Layout again. The inner call finds the height already
    // equal to box and goes no further, so the recursion ends there.
    if (type != CBS_SIMPLE && wr.bottom - wr.top != box) {
        ::SetWindowPos(s->hwnd, nullptr, 0, 0, wr.right - wr.left, box,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::GetClientRect(s->hwnd, &r);
    }
    int button = type == CBS_SIMPLE ? 0 : ::GetSystemMetrics(SM_CXVSCROLL);
    // Three pixels of frame on each side and the button are taken off the width: 120 wide with a
    // 16 pixel button leaves 98. Narrow windows stop at 0 instead of going negative.
    if (s->edit)
        ::MoveWindow(s->edit, 3, 3, std::max(0, static_cast<int>(r.right) - 6 - button), box - 6,
                     TRUE);
    if (type == CBS_SIMPLE && s->list)
        ::MoveWindow(s->list, 0, box, r.right, std::max(0, static_cast<int>(r.bottom) - box), TRUE);
}

// Does nothing for CBS_SIMPLE, whose list is always open, or when the list is already as asked; so
// callers may close it without checking. `ok` matters only on closing, where it picks the
// notification.
void ShowDropDown(ComboState* s, bool show, bool ok) {
    if (ComboTypeOf(s->hwnd) == CBS_SIMPLE || show == s->dropped)
        return;
    if (show) {
        // Sent before the items are counted, so a parent that fills the list in its handler gets a
        // list of the right height.
        ControlCommon::Notify(s->hwnd, CBN_DROPDOWN);
        RECT wr;
        ::GetWindowRect(s->hwnd, &wr);
        int count = static_cast<int>(::SendMessage(s->list, LB_GETCOUNT, 0, 0));
        // Between one and eight rows, plus two pixels for the border: 20 items of 16 pixels give 8
        // * 16 + 2 = 130, and an empty list is still one row high.
        int h = std::clamp(count, 1, 8) * ListItemHeight(s) + 2;
        const int w = std::max<int>(wr.right - wr.left, s->droppedWidth);
        ::SetWindowPos(s->list, HWND_TOP, wr.left, wr.top + BoxHeight(s), w, h,
                       SWP_SHOWWINDOW | SWP_NOACTIVATE);
        // The list opens on the choice, wherever the wheel or the bar left
        // it when it last closed.
        const int sel = CurSel(s);
        const int rows = std::max(1, (h - 2) / ListItemHeight(s));
        const int top = static_cast<int>(::SendMessage(s->list, LB_GETTOPINDEX, 0, 0));
        // Scrolls only if the choice is out of view. With 20 items and 8 rows the top can be at
        // most 12, so choice 15 opens with 12 at the top and no blank rows below.
        if (sel >= 0 && (sel < top || sel >= top + rows))
            ::SendMessage(s->list, LB_SETTOPINDEX,
                          static_cast<WPARAM>(std::clamp(sel, 0, std::max(0, count - rows))), 0);
        s->dropped = true;
        return;
    }
    ::ShowWindow(s->list, SW_HIDE);
    // Cleared before the parent is told, so a handler that closes the list again finds nothing to
    // do. The parent first learns how the choice ended, then that the list is closed.
    s->dropped = false;
    ControlCommon::Notify(s->hwnd, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    ControlCommon::Notify(s->hwnd, CBN_CLOSEUP);
}

// A selection change the user made in the list.
void UserSelected(ComboState* s, bool closeAfter) {
    ShowSelection(s);
    ControlCommon::Notify(s->hwnd, CBN_SELCHANGE);
    if (closeAfter && ::IsWindow(s->hwnd))
        ShowDropDown(s, false, true);
}

void MoveSelection(ComboState* s, UINT vk) {
    s->keyboard = true;
    // The selection before and after decides whether anything is reported: pressing Down on the
    // last item stays silent.
    int before = CurSel(s);
    // With nothing chosen yet, either arrow picks the first item. In an empty list that fails, the
    // selection stays at -1 and no notification goes out.
    if (before < 0 && (vk == VK_DOWN || vk == VK_UP)) {
        ::SendMessage(s->list, LB_SETCURSEL, 0, 0);
    } else {
        ::SendMessage(s->list, WM_KEYDOWN, vk, 0);
    }
    s->keyboard = false;
    if (CurSel(s) != before)
        UserSelected(s, false);
}

// Keys the combo box takes whether the focus is on it or on its edit.
bool ComboKey(ComboState* s, UINT message, WPARAM vk) {
    // A key pressed with Alt arrives as WM_SYSKEYDOWN, which is how Alt is recognised here.
    bool alt = message == WM_SYSKEYDOWN;
    // F4 alone or Alt with an arrow toggles the list. Alt+F4 is left alone because it closes the
    // window.
    if ((vk == VK_F4 && !alt) || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        ShowDropDown(s, !s->dropped, true);
        return true;
    }
    if (message != WM_KEYDOWN)
        return false;
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        MoveSelection(s, static_cast<UINT>(vk));
        return true;
    case VK_HOME:
    case VK_END:
        // With an edit, Home and End move its caret; without one they go to the first and last
        // item.
        if (s->edit)
            return false;
        MoveSelection(s, static_cast<UINT>(vk));
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        // Enter and Escape belong to the combo only while the list is down. Otherwise they are
        // refused, so that they can do their usual work elsewhere.
        if (!s->dropped)
            return false;
        ShowDropDown(s, false, vk == VK_RETURN);
        return true;
    default:
        return false;
    }
}

// Sees the edit's messages first, so the combo's keys work while the focus is in the edit.
LRESULT EditSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND combo = ::GetParent(hwnd);
    ComboState* s = ComboOf(combo);
    // The saved procedure is kept in the combo's state, so without that state only the default
    // handling is left.
    if (!s)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && ComboTypeOf(combo) != CBS_SIMPLE &&
        ComboKey(s, message, wParam))
        return 0;
    // A simple combo has no list to open or close, so just the arrows are passed on to it.
    if (message == WM_KEYDOWN && ComboTypeOf(combo) == CBS_SIMPLE &&
        (wParam == VK_UP || wParam == VK_DOWN)) {
        MoveSelection(s, static_cast<UINT>(wParam));
        return 0;
    }
    // The dialog manager asks the control with the focus, which is the edit; the combo answers for
    // it because it knows whether the list is down.
    if (message == WM_GETDLGCODE)
        return ::SendMessage(combo, WM_GETDLGCODE, wParam, lParam);
    return ::CallWindowProc(s->editProc, hwnd, message, wParam, lParam);
}

void Paint(ComboState* s) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(s->hwnd, &ps);
    CDC* cdc = CDC::FromHandle(dc);
    DWORD type = ComboTypeOf(s->hwnd);
    RECT r;
    ::GetClientRect(s->hwnd, &r);
    // Covers the box strip alone; below it a simple combo has its list.
    RECT box{0, 0, r.right, BoxHeight(s)};
    ::SelectObject(dc, ControlCommon::FontOr(s->font));
    HBRUSH brush = ControlCommon::CtlColor(s->hwnd, dc, WM_CTLCOLOREDIT);
    ::FillRect(dc, &box, brush ? brush : ::GetSysColorBrush(COLOR_WINDOW));
    RECT edge = box;
    cdc->DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
    if (type != CBS_SIMPLE) {
        int bw = ::GetSystemMetrics(SM_CXVSCROLL);
        RECT button{box.right - 2 - bw, 2, box.right - 2, box.bottom - 2};
        ::FillRect(dc, &button, ::GetSysColorBrush(COLOR_BTNFACE));
        RECT be = button;
        cdc->DrawEdge(&be, s->dropped ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
        // Draws the arrow as four rows of 7, 5, 3 and 1 pixels, each starting one pixel further
        // right and one lower.
        for (int i = 0; i < 4; ++i)
            ::PatBlt(dc, cx - 3 + i, cy - 1 + i, 7 - 2 * i, 1, BLACKNESS);
        // In the other types the edit child shows the text, so nothing is drawn for it here.
        if (type == CBS_DROPDOWNLIST) {
            RECT text{3, 3, button.left - 1, box.bottom - 3};
            int sel = CurSel(s);
            // The highlight marks the focus on a closed box; while the list is down, the list
            // shows the choice instead.
            if (s->focused && !s->dropped) {
                ::FillRect(dc, &text, ::GetSysColorBrush(COLOR_HIGHLIGHT));
                ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
            }
            ::SetBkMode(dc, TRANSPARENT);
            if (sel >= 0) {
                std::string t = ItemText(s, sel);
                RECT tr = text;
                tr.left += 2;
                cdc->DrawText(t.c_str(), static_cast<int>(t.size()), &tr,
                              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
            if (s->focused && !s->dropped)
                cdc->DrawFocusRect(&text);
        }
    }
    ::EndPaint(s->hwnd, &ps);
}

// CB_ messages that are the list's LB_ ones.
UINT ListMessage(UINT message) {
    // These pass through with both parameters unchanged. Messages such as CB_SETCURSEL and
    // CB_RESETCONTENT are left out because the box or edit must be updated with the list.
    switch (message) {
    case CB_ADDSTRING:
        return LB_ADDSTRING;
    case CB_INSERTSTRING:
        return LB_INSERTSTRING;
    case CB_DELETESTRING:
        return LB_DELETESTRING;
    case CB_GETCOUNT:
        return LB_GETCOUNT;
    case CB_GETCURSEL:
        return LB_GETCURSEL;
    case CB_GETLBTEXT:
        return LB_GETTEXT;
    case CB_GETLBTEXTLEN:
        return LB_GETTEXTLEN;
    case CB_FINDSTRING:
        return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT:
        return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA:
        return LB_GETITEMDATA;
    case CB_SETITEMDATA:
        return LB_SETITEMDATA;
    case CB_GETTOPINDEX:
        return LB_GETTOPINDEX;
    case CB_SETTOPINDEX:
        return LB_SETTOPINDEX;
    default:
        // Zero tells Proc that the message is not simply forwarded and goes on to its switch.
        return 0;
    }
}

} // namespace

void ComboBoxControl::Register() {
    ControlCommon::RegisterControlClass("ComboBox", Proc, IDC_ARROW);
}

// Null for a window that has no combo state.
HWND ComboBoxControl::ListOf(HWND combo) {
    ComboState* s = ComboOf(combo);
    return s ? s->list : nullptr;
}

HWND ComboBoxControl::EditOf(HWND combo) {
    ComboState* s = ComboOf(combo);
    return s ? s->edit : nullptr;
}

LRESULT ComboBoxControl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboState* s = ComboOf(hwnd);
    if (!s) {
        if (message != WM_NCCREATE)
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        s = new ComboState;
        s->hwnd = hwnd;
        ControlCommon::SetState(hwnd, s);
        // Scroll-bar styles on a combo box are meant for its list; the box
        // itself never shows a scroll bar beside it.
        ::SetWindowLongPtr(hwnd, GWL_STYLE,
                           ::GetWindowLongPtr(hwnd, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL));
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    DWORD type = ComboTypeOf(hwnd);
    if (UINT lb = ListMessage(message)) {
        LRESULT r = ::SendMessage(s->list, lb, wParam, lParam);
        // Adding or removing an item may alter what the closed box should show, so it is redrawn.
        if (message == CB_DELETESTRING || message == CB_ADDSTRING || message == CB_INSERTSTRING)
            ::InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    switch (message) {
    case WM_CREATE: {
        // The creation styles still include the scroll bar bits removed at WM_NCCREATE, as well as
        // the CBS_ flags translated for the list here.
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        DWORD style = static_cast<DWORD>(cs->style);
        DWORD listStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER |
                          ((style & CBS_SORT) ? LBS_SORT : 0) |
                          ((style & CBS_OWNERDRAWFIXED) ? LBS_OWNERDRAWFIXED : 0) |
                          ((style & CBS_OWNERDRAWVARIABLE) ? LBS_OWNERDRAWVARIABLE : 0) |
                          ((style & CBS_HASSTRINGS) ? LBS_HASSTRINGS : 0);
        // A simple combo's list is a visible child. The other types use a pop-up, created hidden,
        // because it has to reach beyond the combo's own window.
        if (type == CBS_SIMPLE)
            s->list = ::CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | listStyle, 0, 0, 1,
                                       1, hwnd, reinterpret_cast<HMENU>(kListId), nullptr, nullptr);
        else
            s->list =
                ::CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ListBox", "",
                                 WS_POPUP | listStyle, 0, 0, 1, 1, hwnd, nullptr, nullptr, nullptr);
        if (type != CBS_SIMPLE) {
            ::SetProp(s->list, ControlCommon::kNotifyProp, hwnd);
            // The dropped list measured its items before it knew its combo
            // box: the owner measures them again as the combo box's.
            if (style & CBS_OWNERDRAWFIXED) {
                // The height is filled in beforehand, so a parent that does not answer leaves the
                // font's line height in place.
                MEASUREITEMSTRUCT mis{};
                mis.CtlType = ODT_COMBOBOX;
                mis.CtlID = static_cast<UINT>(::GetDlgCtrlID(hwnd));
                mis.itemHeight = static_cast<UINT>(ItemHeight(s));
                ::SendMessage(::GetParent(hwnd), WM_MEASUREITEM, mis.CtlID,
                              reinterpret_cast<LPARAM>(&mis));
                ::SendMessage(s->list, LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(mis.itemHeight));
            }
        }
        // The drop-down list type gets no edit; elsewhere a null s->edit is the sign that the
        // combo draws and handles its own field.
        if (type != CBS_DROPDOWNLIST) {
            DWORD es = WS_CHILD | WS_VISIBLE | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                       ((style & CBS_UPPERCASE) ? ES_UPPERCASE : 0) |
                       ((style & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
            s->edit = ::CreateWindowEx(0, "Edit", "", es, 0, 0, 1, 1, hwnd,
                                       reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
            s->editProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
                s->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditSubclass)));
        }
        // The children were made 1 by 1, so they must exist before this call gives them their real
        // places.
        Layout(s);
        return 0;
    }
    case WM_NCDESTROY:
        // Cleared first, so messages set off by destroying the list find no state to work on. The
        // pop-up is not a child and is destroyed explicitly, while a simple combo's list goes with
        // its parent's children.
        ControlCommon::SetState<ComboState>(hwnd, nullptr);
        if (s->list && ::IsWindow(s->list) && type != CBS_SIMPLE) {
            ::RemoveProp(s->list, ControlCommon::kNotifyProp);
            ::DestroyWindow(s->list);
        }
        delete s;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SIZE:
        Layout(s);
        return 0;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (s->edit)
            ::SendMessage(s->edit, WM_SETFONT, wParam, lParam);
        ::SendMessage(s->list, WM_SETFONT, wParam, lParam);
        // The box height comes from the font, so a new font can change the size of the combo.
        Layout(s);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_PAINT:
        Paint(s);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background is erased, because Paint fills the box itself; erasing first would
        // only make it flicker.
        return 1;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS | (s->edit ? DLGC_HASSETSEL : 0);
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        // While the list is down, Enter and Escape are claimed so that they close it and don't
        // press the dialog's default or cancel button. lParam may be null when no particular key
        // is being asked about.
        if (s->dropped && m && m->message == WM_KEYDOWN &&
            (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETFOCUS:
        // With an edit the focus is passed on, and CBN_SETFOCUS is sent when the edit reports
        // EN_SETFOCUS; sending it here too would double it.
        if (s->edit) {
            ::SetFocus(s->edit);
        } else {
            s->focused = true;
            ::InvalidateRect(hwnd, nullptr, FALSE);
            ControlCommon::Notify(hwnd, CBN_SETFOCUS);
        }
        return 0;
    case WM_KILLFOCUS:
        if (!s->edit) {
            s->focused = false;
            // Leaving the control closes the list as a cancel, so the parent gets CBN_SELENDCANCEL
            // and CBN_CLOSEUP ahead of CBN_KILLFOCUS.
            ShowDropDown(s, false, false);
            ::InvalidateRect(hwnd, nullptr, FALSE);
            ControlCommon::Notify(hwnd, CBN_KILLFOCUS);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Skipped when the combo or its edit already has the focus, which spares the parent a
        // needless pair of focus notifications.
        if (::GetFocus() != hwnd && ::GetFocus() != s->edit)
            ::SetFocus(hwnd);
        if (type != CBS_SIMPLE)
            ShowDropDown(s, !s->dropped, true);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (ComboKey(s, message, wParam))
            return 0;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
        // The list does the search for a typed letter, and the box then follows it just as it does
        // for the arrow keys.
        if (!s->edit) {
            s->keyboard = true;
            int before = CurSel(s);
            ::SendMessage(s->list, WM_CHAR, wParam, lParam);
            s->keyboard = false;
            if (CurSel(s) != before)
                UserSelected(s, false);
        }
        return 0;
    case WM_COMMAND: {
        HWND from = reinterpret_cast<HWND>(lParam);
        int code = HIWORD(wParam);
        // The second test matters for the drop-down list type: its edit is null, and so is lParam
        // in a command that comes from no control.
        if (from == s->edit && s->edit) {
            if (code == EN_SETFOCUS) {
                s->focused = true;
                ControlCommon::Notify(hwnd, CBN_SETFOCUS);
            } else if (code == EN_KILLFOCUS) {
                s->focused = false;
                ShowDropDown(s, false, false);
                ControlCommon::Notify(hwnd, CBN_KILLFOCUS);
            } else if (!s->settingText && (code == EN_UPDATE || code == EN_CHANGE)) {
                // typing: the list follows the text when it shows
                if (code == EN_CHANGE && (s->dropped || type == CBS_SIMPLE)) {
                    std::string text(static_cast<size_t>(::GetWindowTextLength(s->edit)) + 1, '\0');
                    text.resize(static_cast<size_t>(
                        ::GetWindowText(s->edit, text.data(), static_cast<int>(text.size()))));
                    // Looks for the first item beginning with the typed text, searching from the
                    // top. If none matches, the result is -1, which clears the list's selection
                    // without touching the edit.
                    LRESULT i = ::SendMessage(s->list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(text.c_str()));
                    ::SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
                }
                ControlCommon::Notify(hwnd, code == EN_UPDATE ? CBN_EDITUPDATE : CBN_EDITCHANGE);
            } else if (code == EN_MAXTEXT) {
                ControlCommon::Notify(hwnd, CBN_ERRSPACE);
            }
            return 0;
        }
        if (from == s->list) {
            // A click in a dropped list chooses and closes it; in a simple combo the list stays.
            if (code == LBN_SELCHANGE && !s->keyboard)
                UserSelected(s, type != CBS_SIMPLE);
            else if (code == LBN_DBLCLK)
                ControlCommon::Notify(hwnd, CBN_DBLCLK);
            return 0;
        }
        return 0;
    }
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // The inner windows ask the combo for their colours, and the question is handed on so that
        // the combo's parent decides.
        return ::SendMessage(::GetParent(hwnd), message, wParam, lParam);
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM: {
        // The owner hears of the combo box's items, not of its inner list.
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(hwnd));
        const HWND parent = ::GetParent(hwnd);
        if (message == WM_DRAWITEM && lParam) {
            // A copy is changed, so the list's own structure keeps its original ids.
            DRAWITEMSTRUCT dis = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            dis.CtlType = ODT_COMBOBOX;
            dis.CtlID = id;
            dis.hwndItem = hwnd;
            return ::SendMessage(parent, message, id, reinterpret_cast<LPARAM>(&dis));
        }
        if (message == WM_MEASUREITEM && lParam) {
            // Changed in place, unlike the other two: the parent writes the height into this
            // structure and the list must be able to read it there.
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            mis->CtlType = ODT_COMBOBOX;
            mis->CtlID = id;
            return ::SendMessage(parent, message, id, lParam);
        }
        if (message == WM_COMPAREITEM && lParam) {
            COMPAREITEMSTRUCT cis = *reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
            cis.CtlType = ODT_COMBOBOX;
            cis.CtlID = id;
            cis.hwndItem = hwnd;
            return ::SendMessage(parent, message, id, reinterpret_cast<LPARAM>(&cis));
        }
        return ::SendMessage(parent, message, id, lParam);
    }
    case WM_SETTEXT:
        ::DefWindowProc(hwnd, message, wParam, lParam);
        if (s->edit) {
            s->settingText = true;
            ::SetWindowText(s->edit, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
            s->settingText = false;
            return TRUE;
        } else {
            // Without an edit the text can only be that of an existing item. If there is no exact
            // match, the selection stays as it was and CB_ERR is returned.
            LRESULT i = ::SendMessage(s->list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
            if (i < 0)
                return CB_ERR;
            ::SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            ::InvalidateRect(hwnd, nullptr, FALSE);
            return TRUE;
        }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (s->edit)
            return ::SendMessage(s->edit, message, wParam, lParam);
        int sel = CurSel(s);
        std::string t = sel >= 0 ? ItemText(s, sel) : "";
        if (message == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(t.size());
        if (!wParam || !lParam)
            return 0;
        // wParam counts the closing null: a buffer of 5 takes four characters and the null, and 4
        // is returned.
        size_t n = std::min<size_t>(t.size(), wParam - 1);
        t.copy(reinterpret_cast<char*>(lParam), n);
        reinterpret_cast<char*>(lParam)[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case CB_SETCURSEL: {
        LRESULT r = ::SendMessage(s->list, LB_SETCURSEL, wParam, 0);
        // Done whatever the result, because index -1 clears the selection and yet returns an error
        // code.
        ShowSelection(s);
        return r;
    }
    case CB_SELECTSTRING: {
        LRESULT r = ::SendMessage(s->list, LB_SELECTSTRING, wParam, lParam);
        // Here a failure means that no item matched and the selection is unchanged, so there is
        // nothing new to show.
        if (r >= 0)
            ShowSelection(s);
        return r;
    }
    case CB_RESETCONTENT:
        ::SendMessage(s->list, LB_RESETCONTENT, 0, 0);
        // Emptying the list also empties the edit, under settingText so that it does not count as
        // typing.
        if (s->edit) {
            s->settingText = true;
            ::SetWindowText(s->edit, "");
            s->settingText = false;
        }
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return CB_OKAY;
    case CB_LIMITTEXT:
        if (!s->edit)
            return CB_ERR;
        ::SendMessage(s->edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        if (!s->edit)
            return CB_ERR;
        return ::SendMessage(s->edit, EM_GETSEL, wParam, lParam);
    case EM_SETSEL:
        // The dialog manager selects the text of a control it moves the
        // focus to (its code says it has a selection): that is the edit's.
        if (!s->edit)
            return 0;
        return ::SendMessage(s->edit, EM_SETSEL, wParam, lParam);
    // lParam packs the start in its low word and the end in its high word. The casts to short keep
    // the sign, so 0xFFFF becomes -1, which as an end means up to the end of the text.
    case CB_SETEDITSEL:
        if (!s->edit)
            return CB_ERR;
        ::SendMessage(
            s->edit, EM_SETSEL,
            static_cast<WPARAM>(static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam)))),
            static_cast<short>(HIWORD(static_cast<uintptr_t>(lParam))));
        return TRUE;
    case CB_SHOWDROPDOWN:
        ShowDropDown(s, wParam != 0, true);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s->dropped;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam) {
            RECT wr;
            ::GetWindowRect(hwnd, &wr);
            // The pop-up's rectangle counts only while it is down; otherwise the combo's own
            // window is reported.
            if (s->dropped)
                ::GetWindowRect(s->list, reinterpret_cast<RECT*>(lParam));
            else
                *reinterpret_cast<RECT*>(lParam) = wr;
        }
        return CB_OKAY;
    case CB_SETITEMHEIGHT:
        // -1 is the selection field's line; any other index the list's items.
        if (lParam <= 0 || lParam > 255)
            return CB_ERR;
        // A new field height changes the box, and so the edit and the window too; Layout applies
        // it at once.
        if (static_cast<int>(wParam) == -1) {
            s->fieldHeight = static_cast<int>(lParam);
            Layout(s);
            return CB_OKAY;
        }
        return ::SendMessage(s->list, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1)
            return FieldHeight(s);
        return ::SendMessage(s->list, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETDROPPEDWIDTH: {
        if (static_cast<int>(wParam) < 0)
            return CB_ERR;
        // Used the next time the list opens. The answer is the width it will really have: in a
        // combo 120 wide, asking for 80 gives 120 and asking for 200 gives 200.
        s->droppedWidth = static_cast<int>(wParam);
        RECT wr;
        ::GetWindowRect(hwnd, &wr);
        return std::max<int>(wr.right - wr.left, s->droppedWidth);
    }
    case CB_GETDROPPEDWIDTH: {
        RECT wr;
        ::GetWindowRect(hwnd, &wr);
        return std::max<int>(wr.right - wr.left, s->droppedWidth);
    }
    case CB_SETEXTENDEDUI:
        s->extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return s->extendedUI;
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace platform
