/*
 * Bridges live windows and the keyboard rules of DialogNavigator. For a key or a focus question it
 * lists the dialog's controls with a vector of handles in the same order, lets the navigator
 * answer with an index, and uses that index to find the window. What a dialog must remember
 * (default button id, last focus, base units, font) sits in a heap object whose pointer is kept in
 * a window word; it is made on first use and freed at WM_NCDESTROY. CreateControls has to run
 * before MapDialogRect can give pixels in the template's own font, since it stores the base units.
 */
#include "platform/stdcontrols/DialogManager.h"
#include "platform/stdcontrols/ControlCommon.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/core/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/stdcontrols/DialogUnits.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"

namespace platform {

namespace {

// Window words: 0 is DWLP_MSGRESULT; 1 holds the dialog's state.
constexpr int kStateWord = sizeof(LONG_PTR);

// One per dialog window, owned by the window through kStateWord. The initial values hold until
// CreateControls fills in the template's units, font and default button.
struct DialogState {
    int defId = IDOK;
    HWND lastFocus = nullptr;
    SIZE base{8, 16};
    HFONT font = nullptr;
};

// Null until Ensure has run for this window, and again after WM_NCDESTROY. Callers that must not
// create state use this rather than Ensure.
DialogState* DialogOf(HWND dialog) {
    return reinterpret_cast<DialogState*>(::GetWindowLongPtr(dialog, kStateWord));
}

// Makes the state on first need, so a message that comes before CreateControls, such as
// WM_SETFONT, already has a place to store its value.
DialogState* Ensure(HWND dialog) {
    DialogState* s = DialogOf(dialog);
    if (!s) {
        s = new DialogState;
        ::SetWindowLongPtr(dialog, kStateWord, reinterpret_cast<LONG_PTR>(s));
    }
    return s;
}

bool IsControlParent(HWND hwnd) {
    return (::GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
}

// A child that holds controls of its own (a property sheet's page) is not
// one stop: its controls take its place in the dialog's order.
void AddControls(HWND parent, const MSG* msg, std::vector<DialogControl>& controls,
                 std::vector<HWND>& handles) {
    // Both vectors grow together, so controls[i] always describes handles[i]; every index the
    // navigator returns depends on that.
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (IsControlParent(c)) {
            // A hidden page adds nothing, so Tab and mnemonics cannot land on a page that is not
            // showing. The page itself is never listed, shown or not.
            if (::IsWindowVisible(c))
                AddControls(c, msg, controls, handles);
            continue;
        }
        DialogControl d;
        d.id = ::GetDlgCtrlID(c);
        d.style = static_cast<DWORD>(::GetWindowLong(c, GWL_STYLE));
        // The message goes along so that a control can answer for this very key. Without a message
        // the parameters are zero and the control gives its general answer.
        d.dlgCode = static_cast<UINT>(
            ::SendMessage(c, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
        // A key goes to the window that has the focus, which may lie inside
        // the control (a combo box's edit): what that window wants counts.
        if (msg) {
            // The inner window's wishes are added to the control's own bits, not put in their
            // place, so a combo box keeps what it asked for itself.
            HWND focus = ::GetFocus();
            if (focus && focus != c && ::IsChild(c, focus))
                d.dlgCode |= static_cast<UINT>(::SendMessage(focus, WM_GETDLGCODE, msg->wParam,
                                                             reinterpret_cast<LPARAM>(msg)));
        }
        d.text = ControlCommon::WindowText(c);
        d.enabled = ::IsWindowEnabled(c) != 0;
        d.visible = ::IsWindowVisible(c) != 0;
        controls.push_back(d);
        handles.push_back(c);
    }
}

// The dialog's controls in their order, as the navigator sees them for `msg`.
DialogNavigator Controls(HWND dialog, const MSG* msg, std::vector<HWND>& handles) {
    // The handles stay with the caller because the navigator knows nothing of windows. The list is
    // a snapshot: controls made, hidden or disabled later are not in it, so it is built afresh for
    // each question.
    std::vector<DialogControl> controls;
    AddControls(dialog, msg, controls, handles);
    return DialogNavigator(std::move(controls));
}

// The dialog's control that holds `hwnd` (a combo box's edit gives the
// combo box; a page's control is the dialog's own), or null.
HWND ChildOf(HWND dialog, HWND hwnd) {
    // Climbs until a window's nearest ancestor that is not a control parent is the dialog. With
    // dialog > page > combo > edit and the edit given, the edit's parent is the combo, so the
    // climb goes on; from the combo the page is skipped, the dialog is reached, and the combo is
    // returned.
    for (HWND h = hwnd; h; h = ::GetParent(h)) {
        HWND p = ::GetParent(h);
        while (p && p != dialog && IsControlParent(p))
            p = ::GetParent(p);
        if (p == dialog)
            return h;
    }
    return nullptr;
}

// Gives -1 for null or for a window that is not a stop, which the navigator reads as no starting
// control.
int IndexOf(const std::vector<HWND>& handles, HWND h) {
    for (size_t i = 0; i < handles.size(); ++i)
        if (handles[i] == h)
            return static_cast<int>(i);
    return -1;
}

// Moves the default frame to the button Enter would press now: a focused push button borrows it,
// and it returns to the defId button when the focus moves to something else.
void UpdateDefault(HWND dialog, HWND focus) {
    std::vector<HWND> handles;
    DialogNavigator nav = Controls(dialog, nullptr, handles);
    DialogState* s = Ensure(dialog);
    int shown = nav.ShownDefault(IndexOf(handles, ChildOf(dialog, focus)), s->defId);
    for (size_t i = 0; i < handles.size(); ++i) {
        UINT code = nav.Controls()[i].dlgCode;
        // Controls other than push buttons are left alone, as BM_SETSTYLE would change what kind
        // of button a check box or radio button is.
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            continue;
        bool want = static_cast<int>(i) == shown;
        bool is = (code & DLGC_DEFPUSHBUTTON) != 0;
        // Sent on a change only, so buttons already drawn right are not repainted at every focus
        // move. When shown is -1, a button still framed as default loses the frame.
        if (want != is)
            ::SendMessage(handles[i], BM_SETSTYLE, want ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

} // namespace

void DialogManager::Register() {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = Proc;
    // kStateWord is the second of these words; without the extra bytes there would be nowhere to
    // keep the state pointer.
    wc.cbWndExtra = 3 * sizeof(LONG_PTR);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "#32770";
    ::RegisterClass(&wc);
}

HFONT DialogManager::FontFor(const DialogTemplate& t) {
    if (!t.pointSize)
        return static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    // The cache owns the fonts, and dialogs with the same face, size, weight and slant share one
    // handle, so a caller must not delete what it gets.
    static std::map<std::string, HFONT> fonts;
    std::string key = t.faceName + "/" + std::to_string(t.pointSize) + "/" +
                      std::to_string(t.weight) + (t.italic ? "i" : "");
    // A new key starts as null, and a font that could not be made leaves it null, so the next call
    // tries again. The negative height asks for character height at 96 dots per inch: 9 points
    // give -12.
    HFONT& f = fonts[key];
    if (!f)
        f = ::CreateFont(-MulDiv(t.pointSize, 96, 72), 0, 0, 0, t.weight ? t.weight : FW_NORMAL,
                         t.italic, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, t.faceName.c_str());
    return f;
}

// Weight 0 counts as 400 here and as FW_NORMAL in FontFor. The two must agree, or controls would
// be laid out for a different font than they show.
SIZE DialogManager::BaseUnitsFor(const DialogTemplate& t) {
    if (!t.pointSize)
        return DialogUnits::SystemBaseUnits();
    return DialogUnits::BaseUnits(t.faceName.c_str(), t.pointSize, t.weight ? t.weight : 400,
                                  t.italic);
}

RECT DialogManager::WindowRectFor(const DialogTemplate& t, HWND owner) {
    SIZE base = BaseUnitsFor(t);
    RECT r = DialogUnits::Map(RECT{t.x, t.y, t.x + t.cx, t.y + t.cy}, base);
    // Framed as the window will be: a modal frame is a dialog frame, so
    // the client area keeps the template's size.
    ::AdjustWindowRectEx(&r, t.style, !t.menu.empty(),
                         t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0));
    // The size is taken after the frame has been added, so it is that of the whole window.
    int w = r.right - r.left, h = r.bottom - r.top;
    // Used for centring alone; a placed dialog counts from the client area further down.
    RECT origin{0, 0, 0, 0};
    if (owner && !(t.style & WS_CHILD))
        ::GetWindowRect(owner, &origin);
    if ((t.style & DS_CENTER) && !(t.style & WS_CHILD)) {
        // The full screen is the starting value, so there is a usable area even if the work area
        // cannot be read.
        RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        // A hidden or minimised owner gives no place to centre on.
        RECT area = work;
        if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner))
            area = origin;
        // With a work area 0 to 1024, an owner from 900 to 1100 and a dialog 300 wide, this gives
        // 850; the clamp then takes min(850, 724), so the dialog ends at the right edge. For a
        // width of 1200 the minimum is -176 and the outer max brings it back to 0.
        int x = area.left + (area.right - area.left - w) / 2;
        int y = area.top + (area.bottom - area.top - h) / 2;
        // An owner near an edge must not push the dialog off the screen;
        // when the dialog is larger than the work area its caption stays
        // on it.
        x = std::max(std::min(x, static_cast<int>(work.right) - w), static_cast<int>(work.left));
        y = std::max(std::min(y, static_cast<int>(work.bottom) - h), static_cast<int>(work.top));
        return RECT{x, y, x + w, y + h};
    }
    // A placed dialog's co-ordinates count from the owner's client area
    // (from the screen with DS_ABSALIGN), so it opens below the owner's
    // caption and menu rather than over them.
    POINT from{0, 0};
    // A child's position is already relative to its parent, and without an owner the offset stays
    // zero.
    if (owner && !(t.style & (WS_CHILD | DS_ABSALIGN)))
        ::ClientToScreen(owner, &from);
    int x = from.x + r.left, y = from.y + r.top;
    return RECT{x, y, x + w, y + h};
}

bool DialogManager::CreateControls(HWND dialog, const DialogTemplate& t, std::string& error) {
    DialogState* s = Ensure(dialog);
    // The units must be set before the loop, which maps every item with them.
    s->base = BaseUnitsFor(t);
    s->font = FontFor(t);
    ::SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    for (const DialogItemTemplate& item : t.items) {
        RECT r =
            DialogUnits::Map(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, s->base);
        // For a child window the menu parameter carries the control id, which GetDlgItem and
        // WM_COMMAND later use.
        HWND c = ::CreateWindowEx(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, r.left,
            r.top, r.right - r.left, r.bottom - r.top, dialog,
            reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), nullptr, nullptr);
        if (!c) {
            // Controls made before the failing one remain children of the dialog; they go when the
            // caller destroys it.
            error = "control " + std::to_string(item.id) + " of class \"" + item.className +
                    "\" cannot be made";
            return false;
        }
        ::SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    }
    // The first direct child that calls itself the default button sets the id. If none does, defId
    // keeps its earlier value, IDOK for a fresh dialog.
    for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (::SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            s->defId = ::GetDlgCtrlID(c);
            break;
        }
    return true;
}

// The default button is updated last because it depends on where the focus now is. Callers ask for
// selectAll from the DLGC_HASSETSEL bit, as EM_SETSEL means something only to such controls.
void DialogManager::MoveFocus(HWND dialog, HWND control, bool selectAll) {
    if (!control)
        return;
    ::SetFocus(control);
    Ensure(dialog)->lastFocus = control;
    if (selectAll)
        ::SendMessage(control, EM_SETSEL, 0, -1);
    UpdateDefault(dialog, control);
}

void DialogManager::SetInitialFocus(HWND dialog) {
    // A null control starts the search before the first one. Without a tab stop the focus stays
    // where it is.
    HWND first = ::GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (first)
        MoveFocus(dialog, first, (::SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0);
}

void DialogManager::RestoreFocus(HWND dialog) {
    DialogState* s = Ensure(dialog);
    // The remembered control may have been destroyed since, so the handle is checked before use.
    // The focus is set directly here, which leaves an edit's selection as the user had it.
    if (s->lastFocus && ::IsWindow(s->lastFocus) && ::IsChild(dialog, s->lastFocus))
        ::SetFocus(s->lastFocus);
    else
        SetInitialFocus(dialog);
}

LRESULT DialogManager::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCDESTROY: {
        // Deleting null is harmless for a dialog that never had state. The word is cleared next so
        // that nothing can reach the freed object through it.
        delete DialogOf(hwnd);
        ::SetWindowLongPtr(hwnd, kStateWord, 0);
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_SETFONT:
        Ensure(hwnd)->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(Ensure(hwnd)->font);
    case DM_GETDEFID:
        // The high word tells the sender that the low word really is an id; IsDialogMessage strips
        // it with LOWORD.
        return MAKELRESULT(static_cast<WORD>(Ensure(hwnd)->defId), DC_HASDEFID);
    case DM_SETDEFID:
        Ensure(hwnd)->defId = static_cast<int>(wParam);
        // The new default shows at once unless a push button has the focus and keeps the frame.
        UpdateDefault(hwnd, ::GetFocus());
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND target;
        // A nonzero low word means wParam is the window to go to; otherwise wParam gives the
        // direction, nonzero for the previous tab stop.
        if (LOWORD(static_cast<uintptr_t>(lParam)))
            target = reinterpret_cast<HWND>(wParam);
        else
            target = ::GetNextDlgTabItem(hwnd, ChildOf(hwnd, ::GetFocus()), wParam != 0);
        if (target)
            MoveFocus(hwnd, target,
                      (::SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0);
        return 0;
    }
    case WM_SETFOCUS:
        // The dialog window does not keep the focus itself but hands it to a control.
        RestoreFocus(hwnd);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND f = ::GetFocus();
            // A focus outside this dialog is not recorded, so the earlier control is still
            // remembered.
            if (f && ::IsChild(hwnd, f))
                Ensure(hwnd)->lastFocus = f;
        } else {
            RestoreFocus(hwnd);
        }
        return 0;
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // The dialog is asked for its own brush, so its procedure can choose the background; a
        // null answer falls back to the button face colour.
        HBRUSH brush = reinterpret_cast<HBRUSH>(
            ::SendMessage(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
        RECT r;
        ::GetClientRect(hwnd, &r);
        ::FillRect(dc, &r, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_CLOSE: {
        // Closing is turned into a press of Cancel, so one handler serves both and nothing is
        // destroyed here. A disabled Cancel blocks closing with a beep; a dialog without one still
        // gets the command, with a null control handle.
        HWND cancel = ::GetDlgItem(hwnd, IDCANCEL);
        if (cancel && !::IsWindowEnabled(cancel)) {
            ::MessageBeep(0);
            return 0;
        }
        ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_GETDLGCODE:
        return 0;
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace platform

using platform::DialogManager;

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DialogManager::Proc(hwnd, message, wParam, lParam);
}

// TRUE means the message has been dealt with, by the rules below or by ordinary dispatch, so the
// caller must not dispatch it again. FALSE is for messages of other windows.
BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!dialog || !msg || !msg->hwnd || (msg->hwnd != dialog && !::IsChild(dialog, msg->hwnd)))
        return FALSE;
    bool key = msg->message == WM_KEYDOWN;
    bool ch = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (key || ch) {
        std::vector<HWND> handles;
        platform::DialogNavigator nav = platform::Controls(dialog, msg, handles);
        int focus = platform::IndexOf(handles, platform::ChildOf(dialog, ::GetFocus()));
        // Asked by message rather than read from the state, so a dialog procedure that answers
        // DM_GETDEFID itself is respected.
        int defId = LOWORD(static_cast<uintptr_t>(::SendMessage(dialog, DM_GETDEFID, 0, 0)));
        bool shift = ::GetKeyState(VK_SHIFT) < 0;
        using Kind = platform::DialogNavigator::Action::Kind;
        platform::DialogNavigator::Action a =
            key ? nav.Key(static_cast<UINT>(msg->wParam), shift, focus, defId)
                : nav.Char(static_cast<unsigned char>(msg->wParam), msg->message == WM_SYSCHAR,
                           focus);
        // Ctrl combinations are the control's (Ctrl+C in an edit), not mnemonics
        if (ch && msg->message == WM_CHAR && msg->wParam < 0x20)
            a.kind = Kind::Control;
        // The cases that return do so before TranslateMessage, so a key used up here produces no
        // WM_CHAR. None and Control leave the switch and are dispatched as usual.
        switch (a.kind) {
        case Kind::Focus:
            DialogManager::MoveFocus(dialog, handles[static_cast<size_t>(a.index)], a.selectAll);
            return TRUE;
        case Kind::Click:
            // The focus moves first, so the button has it while its click is handled.
            DialogManager::MoveFocus(dialog, handles[static_cast<size_t>(a.index)], false);
            ::SendMessage(handles[static_cast<size_t>(a.index)], BM_CLICK, 0, 0);
            return TRUE;
        case Kind::Command:
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(a.command), BN_CLICKED),
                          reinterpret_cast<LPARAM>(
                              a.index >= 0 ? handles[static_cast<size_t>(a.index)] : nullptr));
            return TRUE;
        case Kind::Beep:
            // Alt with a letter no control of a view on a template takes is
            // the frame's menu key: it goes on to the focused control, whose
            // default handling opens the menu bar's pop-up.
            if (msg->message == WM_SYSCHAR && (::GetWindowLong(dialog, GWL_STYLE) & WS_CHILD))
                break;
            ::MessageBeep(0);
            return TRUE;
        default:
            break;
        }
    }
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    return TRUE;
}

// Null or an unlisted control starts from the beginning, or from the end when going back.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> handles;
    platform::DialogNavigator nav = platform::Controls(dialog, nullptr, handles);
    int i = nav.NextTabItem(platform::IndexOf(handles, control), previous != 0);
    return i < 0 ? nullptr : handles[static_cast<size_t>(i)];
}

// Unlike the tab search this needs a listed control to name the group; null gives null.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> handles;
    platform::DialogNavigator nav = platform::Controls(dialog, nullptr, handles);
    int i = nav.NextGroupItem(platform::IndexOf(handles, control), previous != 0);
    return i < 0 ? nullptr : handles[static_cast<size_t>(i)];
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    // Does not create state, so a window never set up as a dialog gives FALSE. With base units of
    // 8 by 16, the point (40, 20) becomes (80, 40).
    platform::DialogState* s = platform::DialogOf(dialog);
    if (!s || !rect)
        return FALSE;
    *rect = platform::DialogUnits::Map(*rect, s->base);
    return TRUE;
}
