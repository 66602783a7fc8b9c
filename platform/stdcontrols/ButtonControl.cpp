/*
 * Implements the "Button" window class: push buttons, check boxes, radio buttons, group boxes and
 * owner-drawn buttons in one window procedure. A ButtonState is attached to each window at
 * WM_NCCREATE and freed at WM_NCDESTROY; the kind of button is read from the style bits for each
 * message, so BM_SETSTYLE can change it at any time. Mouse, space bar and BM_CLICK all end in
 * Click, which updates the check state and then notifies the parent. State changes invalidate the
 * window, and PaintButton later draws whatever the state says.
 */
#include "platform/stdcontrols/internal/ButtonControl.h"

#include <string>

#include "platform/gdi/CDC.h"
#include "platform/stdcontrols/ControlCommon.h"
#include "platform/window/ControlStyles.h"

namespace platform {

namespace {

// An odd size has a centre pixel, which lets the radio dot sit exactly in the middle.
constexpr int kBox = 13; // check box and radio button size

// Belongs to one window. The fonts and images in it are handles lent by the program and are not
// deleted with it.
struct ButtonState {
    HFONT font = nullptr;
    // Runs 0, 1, 2 for unchecked, checked and indeterminate; Click relies on that order when it
    // cycles three states.
    UINT check = BST_UNCHECKED;
    bool pushed = false; // drawn pressed
    bool focused = false;
    bool tracking = false; // mouse down inside, captured
    // Set by the press of the space bar and cleared when the focus goes, so a release counts as a
    // click only if the press was seen here as well.
    bool spaceDown = false;
    HANDLE image = nullptr;
};

// Null until WM_NCCREATE has stored the state and again once WM_NCDESTROY has cleared it.
ButtonState* ButtonOf(HWND hwnd) {
    return ControlCommon::State<ButtonState>(hwnd);
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
}
// The types are numbers, not flags: compare the masked value for equality and don't test single
// bits.
UINT ButtonTypeOf(HWND hwnd) {
    return StyleOf(hwnd) & BS_TYPEMASK;
}

bool IsPush(UINT type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON;
}
bool IsCheck(UINT type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE;
}
bool IsRadio(UINT type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// A checked automatic radio button is its group's tab stop.
void MoveTabStop(HWND hwnd);

// Used by clicks and BM_SETCHECK alike. The tab stop is moved before the comparison, so checking a
// button that is already checked still puts the group's tab stop right.
void SetCheck(HWND hwnd, ButtonState* s, UINT check) {
    if (check == BST_CHECKED && ButtonTypeOf(hwnd) == BS_AUTORADIOBUTTON)
        MoveTabStop(hwnd);
    if (s->check != check) {
        s->check = check;
        ::InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// The first control of `hwnd`'s group: the nearest one before it with
// WS_GROUP, else the first of its siblings.
HWND GroupStart(HWND hwnd) {
    HWND first = hwnd;
    // Tests the window itself first, so a button that carries WS_GROUP is its own start. With A
    // (WS_GROUP), B and C in order, C leads to B and then A, where the walk stops.
    while (!(::GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
        HWND prev = ::GetWindow(first, GW_HWNDPREV);
        if (!prev)
            break;
        first = prev;
    }
    return first;
}

// An automatic radio button checked by the user unchecks the other
// automatic radio buttons of its group.
void CheckInGroup(HWND hwnd) {
    HWND parent = ::GetParent(hwnd);
    if (!parent)
        return;
    HWND first = GroupStart(hwnd);
    for (HWND w = first; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        // The start normally carries WS_GROUP itself, hence the exception for it; the next control
        // with that style begins another group.
        if (w != first && (::GetWindowLong(w, GWL_STYLE) & WS_GROUP))
            break;
        // The others are told by message so that each updates its own state and repaints.
        // Unchecking does not move the tab stop, so this cannot undo what SetCheck did for the
        // clicked button.
        if (w != hwnd &&
            (static_cast<DWORD>(::GetWindowLong(w, GWL_STYLE)) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            ::SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Leaves WS_TABSTOP on `hwnd` and takes it from the other automatic radio buttons of the group, so
// that Tab enters the group at the checked one.
void MoveTabStop(HWND hwnd) {
    if (!::GetParent(hwnd))
        return;
    HWND first = GroupStart(hwnd);
    for (HWND w = first; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (w != first && (::GetWindowLong(w, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls within the group keep their own tab stops.
        if ((static_cast<DWORD>(::GetWindowLong(w, GWL_STYLE)) & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
            continue;
        LONG style = ::GetWindowLong(w, GWL_STYLE);
        LONG want = w == hwnd ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        if (want != style)
            ::SetWindowLong(w, GWL_STYLE, want);
    }
}

// The check state is settled before the parent hears of the click, so a BN_CLICKED handler that
// asks for it gets the new value. Types that are not automatic keep their state; the parent sets
// it in answer to the notification.
void Click(HWND hwnd) {
    ButtonState* s = ButtonOf(hwnd);
    switch (ButtonTypeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
        SetCheck(hwnd, s, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Goes unchecked, checked, indeterminate and back: 0, 1, 2, 0.
        SetCheck(hwnd, s, (s->check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        SetCheck(hwnd, s, BST_CHECKED);
        CheckInGroup(hwnd);
        break;
    default:
        break;
    }
    // Comes last because the handler may do anything, even destroy the button; the state is not
    // touched after it.
    ControlCommon::Notify(hwnd, BN_CLICKED);
}

// Draws the same tick three times, each one pixel lower, for a stroke three pixels thick. LineTo
// leaves out its end point, so the right arm stops at left + 9 and stays within the 13 pixel box.
void DrawCheckMark(CDC* dc, const RECT& box, COLORREF color) {
    CPen pen(PS_SOLID, 1, color);
    CPen* old = dc->SelectObject(&pen);
    for (int i = 0; i < 3; ++i) {
        dc->MoveTo(box.left + 3, box.top + 5 + i);
        dc->LineTo(box.left + 5, box.top + 7 + i);
        dc->LineTo(box.left + 10, box.top + 2 + i);
    }
    dc->SelectObject(old);
}

// Paints one of four shapes: owner-drawn, push, group box, or box with text. BeginPaint must be
// matched by EndPaint on each way out, including the early return for owner-drawn buttons.
void PaintButton(HWND hwnd) {
    ButtonState* s = ButtonOf(hwnd);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    DWORD style = StyleOf(hwnd);
    UINT type = style & BS_TYPEMASK;
    bool disabled = (style & WS_DISABLED) != 0;
    RECT r;
    ::GetClientRect(hwnd, &r);
    std::string text = ControlCommon::WindowText(hwnd);
    ::SelectObject(hdc, ControlCommon::FontOr(s->font));

    if (type == BS_OWNERDRAW) {
        // The structure can live on the stack because SendMessage returns only when the parent has
        // finished drawing.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(hwnd));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (s->pushed ? ODS_SELECTED : 0) | (s->focused ? ODS_FOCUS : 0) |
                        (disabled ? ODS_DISABLED : 0);
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = r;
        ::SendMessage(::GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        ::EndPaint(hwnd, &ps);
        return;
    }

    // A check box or radio button with BS_PUSHLIKE takes the push button's look, and stays down
    // while it is checked.
    bool push = IsPush(type) || (style & BS_PUSHLIKE);
    HBRUSH brush = ControlCommon::CtlColor(hwnd, hdc, push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    // Set after the CtlColor call, so that a disabled button is grey whatever text colour that
    // call left in the DC.
    if (disabled)
        ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));
    ::SetBkMode(hdc, TRANSPARENT);
    UINT prefix = 0;

    if (push) {
        ::FillRect(hdc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
        RECT edge = r;
        bool isDefault = type == BS_DEFPUSHBUTTON;
        // The default button's dark frame takes the outermost pixel, so the ordinary edge is drawn
        // one pixel further in.
        if (isDefault) {
            dc->FrameRect(&edge, CBrush::FromHandle(::GetSysColorBrush(COLOR_WINDOWFRAME)));
            ::InflateRect(&edge, -1, -1);
        }
        bool down = s->pushed || ((style & BS_PUSHLIKE) && s->check == BST_CHECKED);
        if (down) {
            dc->FrameRect(&edge, CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNSHADOW)));
        } else {
            dc->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
        }
        // The caption moves one pixel right and down while pressed, which makes the face seem to
        // sink.
        RECT tr = r;
        if (down)
            ::OffsetRect(&tr, 1, 1);
        dc->DrawText(text.c_str(), static_cast<int>(text.size()), &tr,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
        if (s->focused) {
            RECT fr = r;
            ::InflateRect(&fr, -4, -4);
            dc->DrawFocusRect(&fr);
        }
    } else if (type == BS_GROUPBOX) {
        if (brush)
            ::FillRect(hdc, &r, brush);
        TEXTMETRIC tm{};
        ::GetTextMetrics(hdc, &tm);
        RECT frame = r;
        // The frame starts at half the text height so that its top line meets the middle of the
        // caption: with 16 pixel text, 8 pixels down.
        frame.top += tm.tmHeight / 2;
        dc->DrawEdge(&frame, EDGE_ETCHED, BF_RECT);
        if (!text.empty()) {
            RECT tr{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
            // DT_CALCRECT only measures, shrinking this copy to the caption's size. The fill below
            // then cuts a gap in the frame, slightly wider than the text, before the caption is
            // drawn into it.
            RECT calc = tr;
            dc->DrawText(text.c_str(), static_cast<int>(text.size()), &calc,
                         DT_CALCRECT | DT_SINGLELINE);
            calc.right += 2;
            calc.left -= 1;
            ::FillRect(hdc, &calc, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
            dc->DrawText(text.c_str(), static_cast<int>(text.size()), &tr, DT_SINGLELINE | DT_LEFT);
        }
    } else {
        if (brush)
            ::FillRect(hdc, &r, brush);
        bool leftText = (style & BS_LEFTTEXT) != 0;
        int mid = (r.top + r.bottom) / 2;
        // Centred on the window's height: in a window 20 high, mid is 10 and the box runs from 4
        // to 17.
        RECT box{leftText ? r.right - kBox : r.left, mid - kBox / 2,
                 leftText ? r.right : r.left + kBox, mid - kBox / 2 + kBox};
        COLORREF mark = ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        if (IsRadio(type)) {
            CBrush white(::GetSysColor(s->pushed ? COLOR_BTNFACE : COLOR_WINDOW));
            CBrush* oldBrush = dc->SelectObject(&white);
            CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
            CPen* oldPen = dc->SelectObject(&shadow);
            dc->Ellipse(&box);
            if (s->check == BST_CHECKED) {
                CBrush dot(mark);
                dc->SelectObject(&dot);
                CPen dotPen(PS_SOLID, 1, mark);
                dc->SelectObject(&dotPen);
                // An inset of 4 on each side of the 13 pixel circle leaves a dot of 5.
                dc->Ellipse(box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
                dc->SelectObject(&shadow);
            }
            dc->SelectObject(oldBrush);
            dc->SelectObject(oldPen);
        } else {
            RECT inner = box;
            dc->DrawEdge(&inner, EDGE_SUNKEN, BF_RECT);
            ::InflateRect(&inner, -2, -2);
            // A grey inside stands for pressed, disabled or indeterminate; the colour of the mark
            // then tells the last two apart.
            bool grayFill = s->pushed || disabled || s->check == BST_INDETERMINATE;
            ::FillRect(hdc, &inner, ::GetSysColorBrush(grayFill ? COLOR_BTNFACE : COLOR_WINDOW));
            if (s->check == BST_CHECKED)
                DrawCheckMark(dc, box, mark);
            else if (s->check == BST_INDETERMINATE)
                DrawCheckMark(dc, box, ::GetSysColor(COLOR_BTNSHADOW));
        }
        RECT tr = r;
        if (leftText)
            tr.right = box.left - 4;
        else
            tr.left = box.right + 4;
        // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text starts at the top of
        // the window.
        UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
        RECT calc = tr;
        dc->DrawText(text.c_str(), static_cast<int>(text.size()), &calc, format | DT_CALCRECT);
        dc->DrawText(text.c_str(), static_cast<int>(text.size()), &tr, format);
        if (s->focused && !text.empty()) {
            // Hugs the measured text, centred on mid, with a pixel to spare. The half added at the
            // bottom is rounded up so an odd height is covered: 13 becomes 6 above and 7 below.
            RECT fr{tr.left - 1, mid - (calc.bottom - calc.top) / 2 - 1,
                    tr.left + (calc.right - calc.left) + 1,
                    mid + (calc.bottom - calc.top + 1) / 2 + 1};
            dc->DrawFocusRect(&fr);
        }
    }
    ::EndPaint(hwnd, &ps);
}

} // namespace

void ButtonControl::Register() {
    ControlCommon::RegisterControlClass("Button", Proc, IDC_ARROW);
}

LRESULT ButtonControl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState* s = ButtonOf(hwnd);
    // Without state only WM_NCCREATE is of interest, since it creates the state. Other messages
    // that come before it, or after the state is gone, get the default handling.
    if (!s) {
        if (message != WM_NCCREATE)
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        ControlCommon::SetState(hwnd, new ButtonState);
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (auto r = ControlCommon::SimpleControlMessage(hwnd, message, wParam, lParam, s->font,
                                                     PaintButton))
        return *r;
    UINT type = ButtonTypeOf(hwnd);
    switch (message) {
    case WM_NCDESTROY:
        // Cleared before the delete, so a message sent during the rest of the teardown finds no
        // state instead of a freed one.
        ControlCommon::SetState<ButtonState>(hwnd, nullptr);
        delete s;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        if (IsRadio(type))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    case WM_NCHITTEST:
        // Lets the mouse through to what lies beneath, so the controls inside a group box can be
        // clicked.
        if (type == BS_GROUPBOX)
            return HTTRANSPARENT;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
        s->focused = true;
        ::InvalidateRect(hwnd, nullptr, FALSE);
        // Focus notifications go out only when BS_NOTIFY asks for them; BN_CLICKED needs no such
        // style.
        if (StyleOf(hwnd) & BS_NOTIFY)
            ControlCommon::Notify(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        // Losing the focus calls off a press by the space bar: its release later finds spaceDown
        // false and does not click.
        s->pushed = false;
        s->spaceDown = false;
        ::InvalidateRect(hwnd, nullptr, FALSE);
        if (StyleOf(hwnd) & BS_NOTIFY)
            ControlCommon::Notify(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (type == BS_GROUPBOX)
            return 0;
        if (::GetFocus() != hwnd)
            ::SetFocus(hwnd);
        // A field that would not let the focus go may have shown a message
        // box whose loop took the release: the press is over, and a capture
        // now would keep the mouse from the next click.
        if (::GetFocus() != hwnd && !(::GetKeyState(VK_LBUTTON) & 0x8000))
            return 0;
        s->tracking = true;
        s->pushed = true;
        ::SetCapture(hwnd);
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging off the button lifts it and dragging back presses it again; the capture keeps
        // these moves coming from outside the window.
        if (s->tracking) {
            RECT r;
            ::GetClientRect(hwnd, &r);
            bool inside = ::PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (inside != s->pushed) {
                s->pushed = inside;
                ::InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            // Must be cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that
            // handler would otherwise take the release for a cancelled press.
            s->tracking = false;
            ::ReleaseCapture();
            RECT r;
            ::GetClientRect(hwnd, &r);
            bool inside = ::PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            s->pushed = false;
            ::InvalidateRect(hwnd, nullptr, FALSE);
            if (inside)
                Click(hwnd);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Something else took the mouse in mid-press, so the press ends without a click.
        if (s->tracking) {
            s->tracking = false;
            s->pushed = false;
            ::InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && type != BS_GROUPBOX) {
            s->spaceDown = true;
            s->pushed = true;
            ::InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYUP:
        // The click comes on release, as with the mouse, and the button is drawn up before Click
        // runs the parent's handler.
        if (wParam == VK_SPACE && s->spaceDown) {
            s->spaceDown = false;
            s->pushed = false;
            ::InvalidateRect(hwnd, nullptr, FALSE);
            Click(hwnd);
            return 0;
        }
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
        return 0;
    case BM_GETCHECK:
        return IsCheck(type) || IsRadio(type) || (StyleOf(hwnd) & BS_PUSHLIKE) ? s->check : 0;
    case BM_SETCHECK: {
        UINT check = static_cast<UINT>(wParam);
        // Two-state types have no indeterminate state, so 2 is taken as checked.
        if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
            check = BST_CHECKED;
        // Plain push buttons and group boxes ignore the message; values above 2 count as checked.
        if (IsCheck(type) || IsRadio(type) || (StyleOf(hwnd) & BS_PUSHLIKE))
            SetCheck(hwnd, s, check > BST_INDETERMINATE ? BST_CHECKED : check);
        // a radio button checked by the program becomes the group's tab stop
        return 0;
    }
    case BM_GETSTATE:
        // The check value fills the low two bits and the flags lie above it: checked, pressed and
        // focused is 1 + 4 + 8 = 13.
        return static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0) |
                                    (s->focused ? BST_FOCUS : 0));
    case BM_SETSTATE:
        // Changes the look alone: no capture is taken and no click follows.
        if (s->pushed != (wParam != 0)) {
            s->pushed = wParam != 0;
            ::InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case BM_SETSTYLE: {
        // Only the low 16 bits, which hold the button styles, are replaced; WS_TABSTOP, WS_GROUP,
        // WS_DISABLED and the other window styles stay.
        DWORD style = (StyleOf(hwnd) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
        ::SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
        if (LOWORD(static_cast<uintptr_t>(lParam)))
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        if (::IsWindowEnabled(hwnd))
            Click(hwnd);
        return 0;
    case BM_SETIMAGE: {
        // The previous handle goes back to the caller, since nothing here frees it.
        HANDLE old = s->image;
        s->image = reinterpret_cast<HANDLE>(lParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(s->image);
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace platform
