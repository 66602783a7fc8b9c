// Input, focus and activation: capture, keys, the cursor and the caret.
#include "platform/window/WinUser.h"

#include <cstdlib>
#include <map>

#include "platform/core/Clock.h"
#include "platform/core/Resource.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/internal/WinUserShared.h"

using platform::WindowSystem;
using platform::winuser::Rec;
using platform::winuser::WS;

namespace {

// The cursor handles of the standard shapes are their resource numbers.
HCURSOR StandardCursor(LPCSTR name) {
    return reinterpret_cast<HCURSOR>(const_cast<LPSTR>(name));
}

} // namespace

// --- input, focus and activation ---

HWND SetFocus(HWND hwnd) {
    return WS().SetFocusTo(hwnd);
}
HWND GetFocus() {
    return WS().focus;
}
HWND SetActiveWindow(HWND hwnd) {
    return WS().Activate(hwnd, WA_ACTIVE);
}
HWND GetActiveWindow() {
    return WS().active;
}
BOOL SetForegroundWindow(HWND hwnd) {
    if (!Rec(hwnd))
        return FALSE;
    WS().Activate(hwnd, WA_ACTIVE);
    if (WS().backend)
        WS().backend->BringToFront();
    return TRUE;
}
HWND GetForegroundWindow() {
    return WS().appActive ? WS().active : nullptr;
}

HWND SetCapture(HWND hwnd) {
    HWND old = WS().capture;
    // An invalid handle leaves the capture where it is, and capturing the same window again sends
    // no message.
    if (!Rec(hwnd) || old == hwnd)
        return old;
    // Stored before the message goes out, because sending runs the old window's procedure at once
    // and GetCapture must already name the new owner there.
    WS().capture = hwnd;
    if (old && Rec(old))
        WS().Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    HWND old = WS().capture;
    // Cleared first, so a procedure that calls ReleaseCapture again while handling
    // WM_CAPTURECHANGED finds no owner and does not recurse.
    WS().capture = nullptr;
    if (old && Rec(old))
        WS().Send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return WS().capture;
}
SHORT GetKeyState(int vk) {
    return WS().KeyState(vk, false);
}
SHORT GetAsyncKeyState(int vk) {
    return WS().KeyState(vk, true);
}

BOOL GetCursorPos(LPPOINT p) {
    if (!p)
        return FALSE;
    *p = WS().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    // Only the stored position read by GetCursorPos changes; no mouse message is queued and the
    // backend is not told.
    WS().cursorPos = POINT{x, y};
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return nullptr;
    if (!instance && IS_INTRESOURCE(name))
        return StandardCursor(name);
    // A program cursor: its resource entry stands for it.
    if (const QOR_RESOURCE* r = platform::FindResourceEntry(instance, name, RT_CURSOR))
        return reinterpret_cast<HCURSOR>(const_cast<QOR_RESOURCE*>(r));
    if (const QOR_RESOURCE* r = platform::FindResourceEntry(instance, name, MAKEINTRESOURCE(12)))
        return reinterpret_cast<HCURSOR>(const_cast<QOR_RESOURCE*>(r));
    // A numeric name the program has no entry for falls back to the standard shape; a string name
    // that is not found gives null.
    return IS_INTRESOURCE(name) ? StandardCursor(name) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = WS().cursor;
    WS().cursor = cursor;
    if (WS().backend && cursor != old) {
        uintptr_t v = reinterpret_cast<uintptr_t>(cursor);
        // A standard shape is a small number and is passed on as it is, 32512 for example. A
        // program cursor is a pointer with bits above the low 16, so the backend gets 0 for it.
        WS().backend->SetCursorShape(v >> 16 ? 0 : static_cast<int>(v));
    }
    return old;
}

HCURSOR GetCursor() {
    return WS().cursor;
}
int ShowCursor(BOOL show) {
    // Returns the count after the change, with no limit either way: hiding twice from 0 gives -2,
    // and two shows are needed to get back to 0.
    return show ? ++WS().cursorShowCount : --WS().cursorShowCount;
}
BOOL ClipCursor(LPCRECT) {
    return TRUE;
}
UINT GetDoubleClickTime() {
    return 500;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    // A program icon (an icon file kept as a resource) is made once and
    // shared, as the system shares loaded icons; a name that is no icon of
    // the program stands for itself.
    for (LPCSTR type : {RT_ICON, MAKEINTRESOURCE(14)}) {
        const QOR_RESOURCE* r = name ? platform::FindResourceEntry(instance, name, type) : nullptr;
        if (!r)
            continue;
        static std::map<const QOR_RESOURCE*, HICON> loaded;
        // Refers to the map's own slot, so the icon made below is kept for later calls. If making
        // it fails the slot stays null: the next type is tried, and a later call tries again.
        HICON& icon = loaded[r];
        if (!icon)
            icon = platform::IconFromIco(r->data, r->size, ::GetSystemMetrics(SM_CXICON));
        if (icon)
            return icon;
    }
    return reinterpret_cast<HICON>(const_cast<LPSTR>(name ? name : IDI_APPLICATION));
}

BOOL DragDetect(HWND hwnd, POINT start) {
    // Waits for the mouse to leave a small square around the start before
    // the button comes up.
    WindowSystem& ws = WS();
    for (;;) {
        MSG m;
        // The mouse messages looked at here are taken off the queue, so the caller's own loop will
        // not see them afterwards.
        if (!ws.Peek(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (!ws.HasInput())
                return FALSE;
            continue;
        }
        if (m.message == WM_LBUTTONUP || m.message == WM_RBUTTONUP)
            return FALSE;
        // Either axis is enough, and the distance must exceed 4: from x 100, 104 keeps waiting and
        // 105 is a drag.
        if (m.message == WM_MOUSEMOVE &&
            (std::abs(m.pt.x - start.x) > 4 || std::abs(m.pt.y - start.y) > 4)) {
            (void)hwnd;
            return TRUE;
        }
    }
}

BOOL MessageBeep(UINT type) {
    // no sound: the beep is kept for tests to see
    platform::MessageBoxScript::Beep(type);
    return TRUE;
}

// --- caret ---

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!Rec(hwnd))
        return FALSE;
    // There is one caret for all windows. The old one is taken off the screen while its position
    // and size are still those it was drawn with.
    DestroyCaret();
    auto& c = WS().caret;
    c.hwnd = hwnd;
    c.w = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.h = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    c.x = c.y = 0;
    // A new caret starts hidden; one ShowCaret brings the count to 0 and draws it.
    c.hideCount = 1;
    c.drawn = false;
    return TRUE;
}

BOOL DestroyCaret() {
    auto& c = WS().caret;
    if (!c.hwnd)
        return FALSE;
    if (c.drawn)
        WS().ToggleCaret();
    c.hwnd = nullptr;
    c.drawn = false;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    auto& c = WS().caret;
    // A null window means whichever one owns the caret. Refusing at 0 keeps the count from going
    // negative, so extra shows cannot be saved up against a later hide.
    if (!c.hwnd || (hwnd && hwnd != c.hwnd) || c.hideCount == 0)
        return FALSE;
    // Hides nest: after two HideCaret calls on a shown caret the count is 2, and only the second
    // ShowCaret draws it.
    if (--c.hideCount == 0 && !c.drawn) {
        WS().ToggleCaret();
        c.lastBlink = platform::Clock::Milliseconds();
    }
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    auto& c = WS().caret;
    if (!c.hwnd || (hwnd && hwnd != c.hwnd))
        return FALSE;
    // Counted even when the caret is in the dark half of its blink, when there is nothing to
    // erase.
    ++c.hideCount;
    if (c.drawn)
        WS().ToggleCaret();
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    auto& c = WS().caret;
    if (!c.hwnd)
        return FALSE;
    bool was = c.drawn;
    // Toggling erases a drawn caret, which has to happen before the coordinates change or its
    // image would stay at the old place.
    if (was)
        WS().ToggleCaret();
    c.x = x;
    c.y = y;
    // A shown caret is drawn at the new place even if it was blinked off, and the blink starts
    // afresh, so it stays visible while it is being moved.
    if (was || c.hideCount == 0) {
        WS().ToggleCaret();
        c.lastBlink = platform::Clock::Milliseconds();
    }
    return TRUE;
}

BOOL GetCaretPos(LPPOINT p) {
    auto& c = WS().caret;
    if (!c.hwnd || !p)
        return FALSE;
    *p = POINT{c.x, c.y};
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return 530;
}
