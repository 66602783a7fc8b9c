// Shared fixture of the window tests: a fresh desktop on a frozen clock, and
// a window class whose procedure writes the messages it gets into a log
// ("name:WM_CREATE"), so tests compare the order of what windows saw.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/window/Desktop.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowSystem.h"

namespace wtest {

// An inline function's static is one object for the whole program, so the log is shared by each
// source file that includes this header.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// LogProc drops an entry at WM_NCDESTROY, so a later window that gets the same handle value does
// not inherit the old name.
inline std::map<HWND, std::string>& Names() {
    static std::map<HWND, std::string> names;
    return names;
}

// Null means the message is not logged by name, so a message must be listed here before a test can
// expect it in the log.
inline const char* MessageName(UINT m) {
    switch (m) {
    case WM_CREATE:
        return "WM_CREATE";
    case WM_NCCREATE:
        return "WM_NCCREATE";
    case WM_NCCALCSIZE:
        return "WM_NCCALCSIZE";
    case WM_GETMINMAXINFO:
        return "WM_GETMINMAXINFO";
    case WM_DESTROY:
        return "WM_DESTROY";
    case WM_NCDESTROY:
        return "WM_NCDESTROY";
    case WM_SETFOCUS:
        return "WM_SETFOCUS";
    case WM_KILLFOCUS:
        return "WM_KILLFOCUS";
    case WM_ACTIVATE:
        return "WM_ACTIVATE";
    case WM_NCACTIVATE:
        return "WM_NCACTIVATE";
    case WM_ACTIVATEAPP:
        return "WM_ACTIVATEAPP";
    case WM_MOUSEACTIVATE:
        return "WM_MOUSEACTIVATE";
    case WM_SETCURSOR:
        return "WM_SETCURSOR";
    case WM_LBUTTONDOWN:
        return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP:
        return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK:
        return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN:
        return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP:
        return "WM_RBUTTONUP";
    case WM_MOUSEMOVE:
        return "WM_MOUSEMOVE";
    case WM_CAPTURECHANGED:
        return "WM_CAPTURECHANGED";
    case WM_KEYDOWN:
        return "WM_KEYDOWN";
    case WM_KEYUP:
        return "WM_KEYUP";
    case WM_CHAR:
        return "WM_CHAR";
    case WM_SYSKEYDOWN:
        return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP:
        return "WM_SYSKEYUP";
    case WM_SYSCHAR:
        return "WM_SYSCHAR";
    case WM_PAINT:
        return "WM_PAINT";
    case WM_ERASEBKGND:
        return "WM_ERASEBKGND";
    case WM_TIMER:
        return "WM_TIMER";
    case WM_SIZE:
        return "WM_SIZE";
    case WM_MOVE:
        return "WM_MOVE";
    case WM_SHOWWINDOW:
        return "WM_SHOWWINDOW";
    case WM_WINDOWPOSCHANGING:
        return "WM_WINDOWPOSCHANGING";
    case WM_WINDOWPOSCHANGED:
        return "WM_WINDOWPOSCHANGED";
    case WM_VSCROLL:
        return "WM_VSCROLL";
    case WM_MOUSEWHEEL:
        return "WM_MOUSEWHEEL";
    case WM_HSCROLL:
        return "WM_HSCROLL";
    case WM_COMMAND:
        return "WM_COMMAND";
    case WM_CONTEXTMENU:
        return "WM_CONTEXTMENU";
    case WM_CANCELMODE:
        return "WM_CANCELMODE";
    case WM_ENABLE:
        return "WM_ENABLE";
    case WM_PARENTNOTIFY:
        return "WM_PARENTNOTIFY";
    case WM_USER:
        return "WM_USER";
    case WM_USER + 1:
        return "WM_USER+1";
    case WM_USER + 2:
        return "WM_USER+2";
    default:
        return nullptr;
    }
}

// The name of the window being made, for the messages of its creation.
inline std::string& PendingName() {
    static std::string name;
    return name;
}

// The first messages of a window arrive while CreateWindowEx is still running, before Make knows
// the handle. So the first unknown handle takes the pending name and uses it up: after Make("a",
// ...) a first WM_NCCREATE is logged as "a:WM_NCCREATE". With no name pending, an unknown handle
// shows as "?".
inline std::string NameOf(HWND h) {
    auto it = Names().find(h);
    if (it == Names().end() && !PendingName().empty()) {
        Names()[h] = PendingName();
        PendingName().clear();
        return Names()[h];
    }
    return it == Names().end() ? "?" : it->second;
}

// Messages whose log entries carry their parameter, to show codes.
inline LRESULT LogProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (const char* n = MessageName(m)) {
        std::string e = NameOf(h) + ":" + n;
        // The low word holds the scroll code, character, key, timer id or active flag; the Enter
        // key down in window "a" gives "a:WM_KEYDOWN(13)".
        if (m == WM_VSCROLL || m == WM_HSCROLL || m == WM_CHAR || m == WM_KEYDOWN ||
            m == WM_SYSCHAR || m == WM_TIMER || m == WM_ACTIVATEAPP || m == WM_NCACTIVATE)
            e += "(" + std::to_string(LOWORD(wp)) + ")";
        if (m == WM_ACTIVATE)
            e += "(" + std::to_string(LOWORD(wp)) + ")";
        Log().push_back(e);
    }
    // RegisterWindowMessage hands out numbers from this range as it goes, so the entry says REG
    // instead of a number that tests could not rely on.
    if (m >= 0xC000 && m <= 0xFFFF)
        Log().push_back(NameOf(h) + ":REG");
    // The name goes only after the entry for WM_NCDESTROY was written, otherwise that entry would
    // read "?".
    if (m == WM_NCDESTROY)
        Names().erase(h);
    // Logging never swallows a message: the default handling still runs, and without it
    // WM_NCCREATE would return 0 and the creation would fail.
    return DefWindowProc(h, m, wp, lp);
}

inline void RegisterLogClass(const char* name, UINT style = 0, HBRUSH brush = nullptr,
                             WNDPROC proc = LogProc) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hbrBackground = brush;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// The name serves both as the window's text and as its name in the log. For a child window the
// menu argument carries the control id, hence the cast of id.
inline HWND Make(const char* name, const char* cls, DWORD style, int x, int y, int cx, int cy,
                 HWND parent = nullptr, int id = 0, DWORD ex = 0) {
    PendingName() = name;
    HWND h = CreateWindowEx(ex, cls, name, style, x, y, cx, cy, parent,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    // A class with a procedure other than LogProc may never claim the pending name. Clearing it
    // keeps it from going to the next unknown window, and the line below names the new window in
    // that case too.
    PendingName().clear();
    if (h)
        Names()[h] = name;
    return h;
}

// Only the entries that mention one of these messages.
inline std::vector<std::string> Only(std::initializer_list<const char*> wanted) {
    // An entry matches when a wanted name follows its colon, as a prefix: "WM_CHAR" finds
    // "a:WM_CHAR(65)", and "WM_USER" finds "a:WM_USER+1" as well.
    std::vector<std::string> out;
    for (const std::string& e : Log())
        for (const char* w : wanted)
            if (e.find(std::string(":") + w) != std::string::npos) {
                out.push_back(e);
                // An entry that matches two wanted names is still copied once, and the log's order
                // is kept.
                break;
            }
    return out;
}

struct WindowTest : ::testing::Test {
    void SetUp() override {
        platform::Desktop::Reset(400, 300);
        // 6 May 2024, 9:00; the third field is the day of the week.
        SYSTEMTIME t{2024, 5, 0, 6, 9, 0, 0, 0};
        platform::Clock::Freeze(t, 10000);
        // Cleared after the desktop's reset, so that anything logged up to here stays out of the
        // test's own log.
        Log().clear();
        Names().clear();
        // With CS_DBLCLKS a quick second press arrives as WM_LBUTTONDBLCLK; windows of "LogNoDbl"
        // get a second WM_LBUTTONDOWN instead.
        RegisterLogClass("Log", CS_DBLCLKS);
        RegisterLogClass("LogNoDbl");
    }
    void TearDown() override {
        // The handler goes first, since it may refer to things of the test that has just ended.
        platform::Desktop::SetIdleHandler(nullptr);
        platform::Desktop::Reset();
        platform::Clock::Unfreeze();
        Names().clear();
    }
};

} // namespace wtest
