// The input half of the window system: routing mouse and keyboard input to
// windows as it leaves the queue, key state, focus and activation.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/Clock.h"
#include "platform/core/Cp1252.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowSystem.h"

namespace platform {
namespace {

// Raw display events become queued input here, and queued input becomes window messages when it is
// taken out. Feed appends mouse, key and text records to the queue, while focus changes, drops and
// closing act at once. RouteMouse and RouteKey later choose the target from capture, focus, active
// and the hit test, and build the MSG; their remove flag decides whether key state, activation and
// click memory move on with it. Sent messages run window procedures that may destroy windows or
// move the focus, so handles are looked up again with Find after many of the sends.
bool IsButtonDown(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN;
}

// Bit 25 of a key message's lParam (unused by the system otherwise): the
// display sends the characters of this key itself, as text.
constexpr LPARAM kTextFollows = LPARAM(1) << 25;

} // namespace

// Keeps one byte per key: 0x80 while it is down, bit 0 as the toggle. The toggle flips on a press
// but not on auto-repeat, because a repeated press finds 0x80 already set. From 0x00 a press gives
// 0x81, a repeat leaves 0x81, the release gives 0x01 and the next press 0x80.
void WindowSystem::SetKey(UINT vk, bool down, bool async) {
    uint8_t* keys = async ? m_asyncKeys : m_keys;
    auto set = [&](UINT k) {
        k &= 0xFF;
        if (down && !(keys[k] & 0x80))
            keys[k] ^= 1; // toggle state (Caps Lock and the like)
        keys[k] = static_cast<uint8_t>((down ? 0x80 : 0) | (keys[k] & 1));
    };
    set(vk);
    // A left or right modifier is recorded under the general key as well, since RouteKey and
    // MouseKeyFlags look at VK_MENU, VK_CONTROL and VK_SHIFT alone.
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        set(VK_SHIFT);
        break;
    case VK_LCONTROL:
    case VK_RCONTROL:
        set(VK_CONTROL);
        break;
    case VK_LMENU:
    case VK_RMENU:
        set(VK_MENU);
        break;
    default:
        break;
    }
}

// Buttons share the key tables, so KeyState and MouseKeyFlags can answer for them too. Moves and
// wheel turns fall through without a change.
void WindowSystem::SetMouseButtonKey(UINT message, bool async) {
    switch (message) {
    case WM_LBUTTONDOWN:
        SetKey(VK_LBUTTON, true, async);
        break;
    case WM_LBUTTONUP:
        SetKey(VK_LBUTTON, false, async);
        break;
    case WM_RBUTTONDOWN:
        SetKey(VK_RBUTTON, true, async);
        break;
    case WM_RBUTTONUP:
        SetKey(VK_RBUTTON, false, async);
        break;
    case WM_MBUTTONDOWN:
        SetKey(VK_MBUTTON, true, async);
        break;
    case WM_MBUTTONUP:
        SetKey(VK_MBUTTON, false, async);
        break;
    default:
        break;
    }
}

// Widens the stored byte to the Win32 form: 0x81 becomes 0x8001, which is negative as a SHORT, so
// callers may test the sign for down and bit 0 for the toggle.
SHORT WindowSystem::KeyState(int vk, bool async) const {
    const uint8_t* keys = async ? m_asyncKeys : m_keys;
    uint8_t k = keys[vk & 0xFF];
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

// Reads m_keys, which follows the messages taken from the queue. RouteMouse records a button
// before it asks for these flags, so a removed WM_LBUTTONDOWN carries MK_LBUTTON and the matching
// WM_LBUTTONUP does not.
UINT WindowSystem::MouseKeyFlags() const {
    UINT f = 0;
    if (m_keys[VK_LBUTTON] & 0x80)
        f |= MK_LBUTTON;
    if (m_keys[VK_RBUTTON] & 0x80)
        f |= MK_RBUTTON;
    if (m_keys[VK_MBUTTON] & 0x80)
        f |= MK_MBUTTON;
    if (m_keys[VK_SHIFT] & 0x80)
        f |= MK_SHIFT;
    if (m_keys[VK_CONTROL] & 0x80)
        f |= MK_CONTROL;
    return f;
}

// Finds the window under a screen point: the first visible top-level window that contains it, then
// down through its children. The chosen window's own WM_NCHITTEST answer goes to hit. Null comes
// back with HTNOWHERE when no top-level window is there.
HWND WindowSystem::HitWindow(POINT pt, int* hit) {
    *hit = HTNOWHERE;
    WindowRecord* found = nullptr;
    for (WindowRecord* t : m_desktop->children) {
        if (!(t->style & WS_VISIBLE))
            continue;
        RECT r = ScreenRect(t);
        if (PtInRect(&r, pt)) {
            found = t;
            break;
        }
    }
    if (!found)
        return nullptr;
    // Down through the children; a disabled child leaves the input to its parent.
    for (;;) {
        // A disabled top-level window is still returned, without a look at its children, so that
        // RouteMouse can see it is disabled and refuse the input.
        if (found->style & WS_DISABLED)
            break;
        // Children are clipped to the client area, so a point on the frame or caption belongs to
        // this window.
        RECT cr = ClientScreenRect(found);
        if (!PtInRect(&cr, pt))
            break;
        WindowRecord* next = nullptr;
        for (WindowRecord* c : found->children) {
            if (!(c->style & WS_VISIBLE))
                continue;
            RECT r = ScreenRect(c);
            // a window answering HTTRANSPARENT (a group box, a label) lets
            // the input through to what lies beneath it
            if (PtInRect(&r, pt) && Send(c->hwnd, WM_NCHITTEST, 0,
                                         MAKELPARAM(static_cast<WORD>(pt.x),
                                                    static_cast<WORD>(pt.y))) != HTTRANSPARENT) {
                next = c;
                break;
            }
        }
        if (!next || (next->style & WS_DISABLED))
            break;
        found = next;
    }
    HWND h = found->hwnd;
    *hit = static_cast<int>(
        Send(h, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
    // The hit test ran the window's own code, which may have destroyed it.
    return Find(h) ? h : nullptr;
}

// Builds the message for one queued mouse input and returns false if none results: no window
// there, a disabled one, or a click eaten by activation. With remove false the same input can be
// routed again later, so key state, activation and lastClick stay as they are.
bool WindowSystem::RouteMouse(const QueuedInput& in, MSG* out, bool remove) {
    POINT pt = in.pt;
    // This comes before the message is built, because its key flags must include the button that
    // just changed. A click while Alt is held also means that Alt was not merely tapped.
    if (remove) {
        cursorPos = pt;
        if (IsButtonDown(in.message))
            altTapPending = false;
        SetMouseButtonKey(in.message, false);
    }
    if (in.message == WM_MOUSEWHEEL) {
        // The wheel scrolls what lies under the pointer, as desktops do; a
        // window under a modal dialog takes none of it, and with the pointer
        // off the program's windows the focus has it.
        int hit = HTNOWHERE;
        HWND target = capture && Find(capture) ? capture : HitWindow(pt, &hit);
        if (target) {
            WindowRecord* w = Find(target);
            WindowRecord* top = w ? TopLevelOf(w) : nullptr;
            // A turn over a disabled window is dropped here; it does not fall back to the focus.
            if (!w || (top->style & WS_DISABLED) || (w->style & WS_DISABLED))
                return false;
        } else {
            target = focus ? focus : active;
        }
        // The steps are scaled to the usual 120 units each: a wheel value of -1 becomes -120,
        // stored as 0xFF88 in the high word. The position stays in screen coordinates, as
        // WM_MOUSEWHEEL has it.
        if (!target)
            return false;
        *out =
            MSG{target,
                WM_MOUSEWHEEL,
                MAKEWPARAM(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(in.wheel * 120)),
                MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)),
                in.time,
                pt};
        return true;
    }
    HWND target = nullptr;
    // With capture no hit test is made, and the input counts as client input even when the pointer
    // is outside the window.
    int hit = HTCLIENT;
    if (capture && Find(capture)) {
        target = capture;
    } else {
        // A capture held by a window that is gone ends here, so the tests of capture below can
        // take a non-null value for a live window.
        capture = nullptr;
        target = HitWindow(pt, &hit);
        if (!target)
            return false;
    }
    WindowRecord* w = Find(target);
    WindowRecord* top = TopLevelOf(w);
    // Capture skips this test, so a window that holds it goes on getting the mouse even if it has
    // been disabled.
    if (!capture && ((top->style & WS_DISABLED) || (w->style & WS_DISABLED))) {
        // A window under a modal dialog takes no input.
        if (remove) {
            Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(static_cast<WORD>(HTERROR), static_cast<WORD>(in.message)));
            // A click on a window that waits for its dialog brings the dialog up.
            if (IsButtonDown(in.message) && Find(top->hwnd)) {
                HWND popup = ::GetLastActivePopup(top->hwnd);
                if (popup && popup != top->hwnd)
                    Activate(popup, WA_ACTIVE);
            }
        }
        return false;
    }
    UINT message = in.message;
    bool down = IsButtonDown(message);
    // This choice decides the form of the message: client coordinates with key flags, or the
    // non-client message with the hit code.
    bool client = capture || hit == HTCLIENT;
    bool dbl = false;
    // A second press is a double click if it hits the same window with the same button, soon
    // enough and near enough. In the client area the window class must also ask for it with
    // CS_DBLCLKS; on the frame no style is needed.
    if (down && lastClick.hwnd == target && lastClick.message == message &&
        in.time - lastClick.time <= GetDoubleClickTime() &&
        std::abs(pt.x - lastClick.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
        std::abs(pt.y - lastClick.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) &&
        (!client || (w->cls->wc.style & CS_DBLCLKS)))
        dbl = true;

    if (remove) {
        // The active handle names a top-level window, so a press on a child of the active window
        // still asks WM_MOUSEACTIVATE. The comparison with top further down keeps that from
        // activating the window a second time.
        if (down && !capture && target != active) {
            LRESULT ma = Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->hwnd),
                              MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
            if ((ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT) && Find(top->hwnd) &&
                active != top->hwnd)
                Activate(top->hwnd, WA_CLICKACTIVE);
            // The eaten press leaves no message, and forgetting the last click keeps the next
            // press from pairing with an earlier one as a double click.
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) {
                lastClick.hwnd = nullptr;
                return false;
            }
        }
        if (!capture && Find(target))
            Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
        // The activation and cursor messages may have destroyed the target, and w is read again
        // below.
        if (!Find(target))
            return false;
        if (down) {
            if (dbl)
                lastClick.hwnd = nullptr; // a third click starts again
            else
                lastClick = {target, message, in.time, pt, !client};
        }
    }
    if (dbl)
        message += 2; // WM_xBUTTONDOWN -> WM_xBUTTONDBLCLK
    // Client input is measured from the client corner and may be negative under capture: x 95 with
    // the origin at 100 gives -5. Other input moves to the non-client range by a fixed distance,
    // so WM_LBUTTONDOWN, 0x201, becomes 0x201 - 0x200 + 0xA0 = 0xA1, WM_NCLBUTTONDOWN, and keeps
    // screen coordinates.
    if (client) {
        POINT o = ClientOrigin(w);
        *out = MSG{target,
                   message,
                   MouseKeyFlags(),
                   MAKELPARAM(static_cast<WORD>(pt.x - o.x), static_cast<WORD>(pt.y - o.y)),
                   in.time,
                   pt};
    } else {
        *out = MSG{target,
                   message - WM_MOUSEMOVE + WM_NCMOUSEMOVE,
                   static_cast<WPARAM>(hit),
                   MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)),
                   in.time,
                   pt};
    }
    return true;
}

// Turns one queued key or character into a message for the focus, or for the active window if
// nothing has the focus. It returns false when there is neither. With remove false, key state and
// the Alt tap are left alone.
bool WindowSystem::RouteKey(const QueuedInput& in, MSG* out, bool remove) {
    // Text is already translated, so it goes out as WM_CHAR with no key state involved.
    if (in.kind == QueuedInput::Char) {
        HWND target = focus ? focus : active;
        if (!target)
            return false;
        *out = MSG{target, WM_CHAR, static_cast<WPARAM>(in.vk & 0xFF), 1, in.time, cursorPos};
        return true;
    }
    bool down = in.message == WM_KEYDOWN;
    // A press of Alt is not in m_keys until SetKey runs below, so it is counted by hand. On its
    // release the table still shows it down, which gives that message the Alt bit too.
    bool altDown = (KeyState(VK_MENU, false) & 0x8000) || (in.vk == VK_MENU && down);
    bool ctrlDown = (KeyState(VK_CONTROL, false) & 0x8000) != 0;
    // Ctrl together with Alt makes an ordinary key message, since that pair is how AltGr types
    // characters. Alt itself and F10 stay system keys.
    bool sys = in.vk == VK_MENU || in.vk == VK_F10 || (altDown && !ctrlDown);
    HWND target = focus;
    // Without a focus window the key can only be a command for the active window, so it goes there
    // as a system key.
    if (!target) {
        target = active;
        sys = true;
    }
    if (!target)
        return false;
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // The low word is a repeat count of 1, bit 29 is Alt, bit 30 says the key was down before and
    // bit 31 marks a release. Pressing F4 with Alt held and text following gives 0x22000001, and
    // releasing it 0xE2000001.
    LPARAM lp = 1;
    if (altDown)
        lp |= LPARAM(1) << 29;
    if (!down)
        lp |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    else if (in.repeat)
        lp |= LPARAM(1) << 30;
    if (in.textFollows)
        lp |= kTextFollows;
    // Alt pressed and released with no other key press or click between is a tap, and its release
    // carries kAltTapped. All of this reads the key state from before the event, so SetKey has to
    // come last.
    if (remove) {
        if (in.vk == VK_MENU && !down) {
            if (altTapPending)
                lp |= WindowSystem::kAltTapped;
            altTapPending = false;
        } else if (down) {
            // A first press of Alt starts a possible tap, and any other key press ends it. An
            // auto-repeat of Alt keeps the present answer, so Alt, X, then a repeated Alt does not
            // bring the tap back.
            altTapPending =
                in.vk == VK_MENU && (!(KeyState(VK_MENU, false) & 0x8000) || altTapPending);
        }
        SetKey(in.vk, down, false);
    }
    *out = MSG{target,  message,  in.vk, static_cast<LPARAM>(static_cast<uint32_t>(lp)),
               in.time, cursorPos};
    return true;
}

// Moves the focus and returns the window that had it, or null if the new one is unknown, disabled
// or being destroyed. A null hwnd takes the focus away from whoever has it.
HWND WindowSystem::SetFocusTo(HWND hwnd) {
    WindowRecord* w = nullptr;
    if (hwnd) {
        w = Find(hwnd);
        if (!w || (w->style & WS_DISABLED) || w->destroying)
            return nullptr;
        WindowRecord* top = TopLevelOf(w);
        // The focus belongs inside the active window, so the top-level window is activated first.
        // Its handlers may move the focus themselves, so the old holder is noted beforehand and
        // the result is checked afterwards.
        if (top->hwnd != active) {
            HWND before = focus;
            Activate(top->hwnd, WA_ACTIVE);
            if (!Find(hwnd))
                return nullptr;
            if (focus == hwnd)
                return before;
        }
    }
    HWND old = focus;
    if (old == hwnd)
        return old;
    // Set before WM_KILLFOCUS is sent, so the losing window already sees the new focus, and a
    // handler that sends it elsewhere shows up in the comparison below.
    focus = hwnd;
    if (old && Find(old))
        Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (focus != hwnd)
        return old; // the window losing the focus passed it elsewhere
    if (hwnd && Find(hwnd))
        Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

// Makes the top-level window of hwnd active, or none if hwnd is null, and returns the one active
// before. The old window hears of it first, then the new one is raised, the program is told if it
// was inactive, and the new window is notified last. A disabled window is refused.
HWND WindowSystem::Activate(HWND hwnd, int how) {
    WindowRecord* w = hwnd ? TopLevelOf(Find(hwnd)) : nullptr;
    if (hwnd && !w)
        return nullptr;
    if (w && (w->style & WS_DISABLED))
        return nullptr;
    HWND target = w ? w->hwnd : nullptr;
    HWND old = active;
    if (old == target)
        return old;
    // The old window is still the active one while it handles these messages. The first may
    // destroy it, hence the second lookup.
    if (old && Find(old)) {
        Send(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(target));
        if (Find(old))
            Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(target));
    }
    active = target;
    if (!target) {
        // With no active window there is no focus either. It is cleared before the message, so the
        // handler does not find itself still holding it.
        if (focus) {
            HWND f = focus;
            focus = nullptr;
            if (Find(f))
                Send(f, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    // The front of the list is the top of the stacking order. The pointer w is just compared, and
    // the record is looked up again because the messages above may have ended it. SWP_NOACTIVATE
    // keeps SetPos from coming back here.
    if (m_desktop->children.empty() || m_desktop->children.front() != w) {
        if (WindowRecord* ww = Find(target))
            SetPos(ww, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (!appActive) {
        appActive = true;
        // Handlers of WM_ACTIVATEAPP may create or destroy windows, so the loop runs over a copy
        // of the handles and not over the live list.
        std::vector<HWND> tops;
        for (WindowRecord* t : m_desktop->children)
            tops.push_back(t->hwnd);
        for (HWND t : tops)
            if (Find(t))
                Send(t, WM_ACTIVATEAPP, TRUE, 0);
    }
    // If a handler activated another window, that later choice stands and this one sends no more.
    if (active != target || !Find(target))
        return old;
    Send(target, WM_NCACTIVATE, TRUE, 0);
    if (active == target && Find(target))
        Send(target, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(how), 0),
             reinterpret_cast<LPARAM>(old));
    // The focus never stays in a window that is no longer active.
    if (active == target && focus && Find(focus) && TopLevelOf(Find(focus))->hwnd != target) {
        HWND f = focus;
        focus = nullptr;
        Send(f, WM_KILLFOCUS, 0, 0);
    }
    return old;
}

// Chooses who becomes active when a window goes away: the owner of its top-level window if usable,
// so that a closing dialog returns to the window it came from, otherwise the frontmost usable
// window, otherwise none.
void WindowSystem::ActivateNextAfter(WindowRecord* gone) {
    HWND goneH = gone->hwnd;
    auto usable = [&](WindowRecord* t) {
        if (!t || t->hwnd == goneH || t->destroying || !(t->style & WS_VISIBLE) ||
            (t->style & WS_DISABLED))
            return false;
        // A window owned by the leaving one, directly or through other owners, is no successor. If
        // C is owned by B and B by the leaving window, the walk from C goes to B and then meets
        // goneH.
        for (HWND o = t->owner; o;) {
            if (o == goneH)
                return false;
            WindowRecord* ow = Find(o);
            o = ow ? ow->owner : nullptr;
        }
        return true;
    };
    WindowRecord* next = nullptr;
    WindowRecord* top = TopLevelOf(gone);
    if (top && top->owner && usable(Find(top->owner)))
        next = Find(top->owner);
    if (!next)
        for (WindowRecord* t : m_desktop->children)
            if (t != top && usable(t)) {
                next = t;
                break;
            }
    Activate(next ? next->hwnd : nullptr, WA_ACTIVE);
}

// Follows the display focus of the whole program: going inactive remembers the active window, and
// coming back activates it again. A repeated call with the same state does nothing.
void WindowSystem::SetAppActive(bool on) {
    if (on) {
        if (appActive)
            return;
        // Activate sets appActive and sends WM_ACTIVATEAPP itself. With no window to return to,
        // the flag is set alone.
        HWND target = lastActive && Find(lastActive) ? lastActive : nullptr;
        lastActive = nullptr;
        if (target)
            Activate(target, WA_ACTIVE);
        else
            appActive = true;
        return;
    }
    if (!appActive)
        return;
    // Saved first, because deactivating clears active.
    lastActive = active;
    Activate(nullptr, WA_INACTIVE);
    appActive = false;
    std::vector<HWND> tops;
    for (WindowRecord* t : m_desktop->children)
        tops.push_back(t->hwnd);
    for (HWND t : tops)
        if (Find(t))
            Send(t, WM_ACTIVATEAPP, FALSE, 0);
}

// Removes a window from each role kept here without sending messages. RouteKey uses focus and
// active without looking them up, so a dead handle left there would receive keys.
void WindowSystem::ForgetWindow(WindowRecord* w) {
    if (lastClick.hwnd == w->hwnd)
        lastClick.hwnd = nullptr;
    if (lastActive == w->hwnd)
        lastActive = nullptr;
    if (active == w->hwnd)
        active = nullptr;
    if (focus == w->hwnd)
        focus = nullptr;
    if (capture == w->hwnd)
        capture = nullptr;
}

void WindowSystem::Feed(const InputEvent& ev) {
    QueuedInput q{};
    q.pt = POINT{ev.x, ev.y};
    static const UINT downs[] = {WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT ups[] = {WM_LBUTTONUP, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    // Buttons are 1 left, 2 right and 3 middle. Zero or less counts as left and anything above 3
    // as middle, which keeps the index inside both tables.
    int b = std::clamp(ev.button, 0, 3);
    switch (ev.kind) {
    case InputEvent::MouseMove:
        // Moves the program has not taken yet fold into the latest, as the
        // system's queue keeps only where the mouse is now.
        if (!m_input.empty() && m_input.back().kind == QueuedInput::Mouse &&
            m_input.back().message == WM_MOUSEMOVE) {
            // Folding happens just when the newest entry is a move. A move after a button press
            // gets its own entry, so a press and the drag that follows keep their order.
            m_input.back().pt = q.pt;
            break;
        }
        q.kind = QueuedInput::Mouse;
        q.message = WM_MOUSEMOVE;
        AddInput(q);
        break;
    case InputEvent::ButtonDown:
        q.kind = QueuedInput::Mouse;
        q.message = downs[b];
        AddInput(q);
        break;
    case InputEvent::ButtonUp:
        q.kind = QueuedInput::Mouse;
        q.message = ups[b];
        AddInput(q);
        break;
    case InputEvent::Wheel: {
        // The wheel turns where the pointer is by now: a move that came with
        // it and waits in the queue still, not yet the cursor's place, counts.
        q.kind = QueuedInput::Mouse;
        q.message = WM_MOUSEWHEEL;
        q.pt = cursorPos;
        // The search runs from the newest entry back: with cursorPos at (10,10) and a move to
        // (50,60) waiting, the wheel is placed at (50,60).
        for (auto it = m_input.rbegin(); it != m_input.rend(); ++it)
            if (it->kind == QueuedInput::Mouse) {
                q.pt = it->pt;
                break;
            }
        q.wheel = ev.wheel;
        AddInput(q);
        break;
    }
    case InputEvent::KeyDown:
    case InputEvent::KeyUp: {
        q.kind = QueuedInput::Key;
        q.message = ev.kind == InputEvent::KeyDown ? WM_KEYDOWN : WM_KEYUP;
        q.vk = ev.vk;
        q.repeat = ev.repeat;
        // The characters come as separate Text events, and RouteKey passes this on as
        // kTextFollows.
        q.textFollows = true;
        q.pt = cursorPos;
        AddInput(q);
        break;
    }
    case InputEvent::Text:
        // Each byte becomes its own Char entry. Reading it as unsigned keeps codes above 0x7F
        // positive, so 0xE9 is queued as 233.
        for (unsigned char c : ev.text) {
            q.kind = QueuedInput::Char;
            q.vk = c;
            q.pt = cursorPos;
            AddInput(q);
        }
        break;
    case InputEvent::Expose:
        m_screen->MarkAllDirty();
        break;
    case InputEvent::FocusGained:
        FeedFocusGained(ev.window);
        break;
    case InputEvent::FocusLost:
        SetAppActive(false);
        break;
    case InputEvent::Quit: {
        // Closing the display window closes the program's main window.
        for (WindowRecord* t : m_desktop->children)
            if (!t->owner && (t->style & WS_VISIBLE)) {
                // An enabled main window gets WM_CLOSE, which lets its own handler decide what
                // closing means.
                if (!(t->style & WS_DISABLED)) {
                    Post(MSG{t->hwnd, WM_CLOSE, 0, 0, 0, {}});
                    return;
                }
                // Destroying the main window under a modal loop would pull
                // the windows out from under the code that waits on it:
                // the modal window closes first, and the main window after.
                quitPending = true;
                if (active && active != t->hwnd)
                    Post(MSG{active, WM_CLOSE, 0, 0, 0, {}});
                return;
            }
        // With no visible unowned window to ask, the program is told to quit directly.
        Quit(0);
        break;
    }
    case InputEvent::DropFiles:
        DropFile(POINT{ev.x, ev.y}, ev.text);
        break;
    case InputEvent::Close:
    case InputEvent::Moved:
    case InputEvent::Resized:
    case InputEvent::Minimized:
    case InputEvent::Maximized:
    case InputEvent::Restored:
        FeedWindowManager(ev);
        break;
    case InputEvent::None:
        break;
    }
}

// A file dropped on the display goes, as WM_DROPFILES, to the window under
// the point that takes files (or the nearest ancestor that does).
void WindowSystem::DropFile(POINT pt, const std::string& utf8Path) {
    int hit = HTNOWHERE;
    HWND h = HitWindow(pt, &hit);
    WindowRecord* w = Find(h);
    // The climb goes through parents and stops at a top-level window; owners are not tried.
    while (w && w != m_desktop && !(w->exStyle & WS_EX_ACCEPTFILES))
        w = w->IsChild() ? w->parent : nullptr;
    if (!w || w == m_desktop)
        return;
    // The record travels as the message's wParam and belongs to whoever handles it, until
    // DragFinish deletes it.
    auto* drop = new DropData;
    POINT o = ClientOrigin(w);
    drop->pt = POINT{pt.x - o.x, pt.y - o.y};
    drop->files.push_back(cp1252::FromUtf8(utf8Path));
    Post(MSG{w->hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0, 0, {}});
}

} // namespace platform

using platform::DropData;

// Changes one extended style bit and keeps the others; DropFile looks for this bit.
void DragAcceptFiles(HWND hwnd, BOOL accept) {
    LONG ex = GetWindowLong(hwnd, GWL_EXSTYLE);
    SetWindowLong(hwnd, GWL_EXSTYLE, accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES));
}

// Answers three questions: index 0xFFFFFFFF gives the number of files, a null or zero-sized buffer
// gives the length of the name without its terminator, and otherwise the name is copied. A null
// handle or an index past the end gives 0.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR file, UINT size) {
    auto* d = reinterpret_cast<DropData*>(drop);
    if (!d)
        return 0;
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(d->files.size());
    if (index >= d->files.size())
        return 0;
    const std::string& f = d->files[index];
    if (!file || size == 0)
        return static_cast<UINT>(f.size());
    // Room is kept for the terminator: a 10 character name and a size of 5 copy 4 characters and
    // return 4. The size is at least 1 here, so the subtraction cannot wrap.
    UINT n = std::min<UINT>(static_cast<UINT>(f.size()), size - 1);
    std::memcpy(file, f.data(), n);
    file[n] = 0;
    return n;
}

// Gives the drop point in client coordinates of the receiving window, as DropFile stored it.
BOOL DragQueryPoint(HDROP drop, LPPOINT pt) {
    auto* d = reinterpret_cast<DropData*>(drop);
    if (!d || !pt)
        return FALSE;
    *pt = d->pt;
    return TRUE;
}

// Ends the life of the record made by DropFile, so the handle must not be used afterwards. Null
// does nothing.
void DragFinish(HDROP drop) {
    delete reinterpret_cast<DropData*>(drop);
}
