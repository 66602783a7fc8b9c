// Messages: sending, posting, the queue, translating keys to characters,
// hooks and timers.
#include "platform/window/WinUser.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/WinError.h"
#include "platform/window/internal/WinUserShared.h"

using platform::WindowRecord;
using platform::winuser::Rec;
using platform::winuser::WS;

// --- messages ---

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WS().Send(hwnd, msg, wParam, lParam);
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                           PDWORD_PTR result) {
    // Windows of this process answer at once; only other running copies,
    // reached by a broadcast, can keep the sender waiting.
    LRESULT r;
    if (hwnd == HWND_BROADCAST) {
        r = WS().SendToAll(msg, wParam, lParam,
                           static_cast<int>(std::min<UINT>(timeout, 0x7FFFFFFF)));
    } else if (!Rec(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    } else {
        r = WS().Send(hwnd, msg, wParam, lParam);
    }
    if (result)
        *result = static_cast<DWORD_PTR>(r);
    return 1;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        for (WindowRecord* t : WS().Desktop()->children)
            WS().Post(MSG{t->hwnd, msg, wParam, lParam, 0, {}});
        if (msg >= 0xC000 && msg <= 0xFFFF && WS().remoteSend)
            WS().remoteSend(msg, wParam, lParam, true, 0);
        return TRUE;
    }
    if (hwnd && !Rec(hwnd))
        return FALSE;
    WS().Post(MSG{hwnd, msg, wParam, lParam, 0, {}});
    return TRUE;
}

BOOL PostThreadMessage(DWORD, UINT msg, WPARAM wParam, LPARAM lParam) {
    WS().Post(MSG{nullptr, msg, wParam, lParam, 0, {}});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    WS().Quit(exitCode);
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    while (!WS().Peek(msg, hwnd, filterMin, filterMax, PM_REMOVE))
        WS().Wait();
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    return WS().Peek(msg, hwnd, filterMin, filterMax, remove);
}

namespace {

// The characters of the other typing keys, unshifted and shifted.
struct KeyChars {
    UINT vk;
    char plain, shifted;
};
constexpr KeyChars kKeyChars[] = {
    {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},  {VK_BACK, '\b', '\b'},
    {VK_TAB, '\t', '\t'},     {VK_ESCAPE, 27, 27},      {VK_MULTIPLY, '*', '*'},
    {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
};

// The character a key makes on a US keyboard, 0 for none.
int KeyChar(UINT vk, bool shift, bool ctrl, bool caps) {
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl)
            return static_cast<int>(vk - 'A' + 1);
        return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
    }
    if (ctrl) {
        // With Ctrl, Enter types a line feed and Backspace a delete, which
        // multi-line edits take as a line break and a word erase.
        if (vk == VK_RETURN)
            return '\n';
        if (vk == VK_BACK)
            return 0x7F;
        return 0;
    }
    if (vk >= '0' && vk <= '9')
        return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<int>('0' + vk - VK_NUMPAD0);
    for (const KeyChars& k : kKeyChars)
        if (k.vk == vk)
            return shift ? k.shifted : k.plain;
    return 0;
}

} // namespace

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    int c = KeyChar(static_cast<UINT>(msg->wParam), shift, ctrl, caps);
    if (!c)
        return FALSE;
    // Keys from the display bring their printable characters as text; only
    // the control characters come from here.  A key pressed with Alt types
    // nothing on the display (it is a menu key), so its WM_SYSCHAR always
    // comes from the key itself.
    if ((msg->lParam & (LPARAM(1) << 25)) && c >= 32 && msg->message != WM_SYSKEYDOWN)
        return FALSE;
    UINT out = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    WS().PostFront(MSG{
        msg->hwnd, out, static_cast<WPARAM>(c & 0xFF), msg->lParam & ~(LPARAM(1) << 25), 0, {}});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(
            msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(platform::Clock::Milliseconds()));
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    WindowRecord* w = Rec(msg->hwnd);
    if (!w)
        return 0;
    if (msg->message == WM_PAINT && w->frameDirty && w->update.IsEmpty() && !w->internalPaint) {
        // Only the frame needs drawing.
        w->frameDirty = false;
        return WS().Send(msg->hwnd, WM_NCPAINT, 1, 0);
    }
    return WS().Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage() {
    WS().Wait();
    return TRUE;
}

BOOL InSendMessage() {
    return FALSE;
}
DWORD GetMessageTime() {
    return WS().current.time;
}
DWORD GetMessagePos() {
    return MAKELONG(static_cast<WORD>(WS().current.pt.x), static_cast<WORD>(WS().current.pt.y));
}

DWORD GetQueueStatus(UINT) {
    return (WS().HasPosted() ? 0x8 : 0) | (WS().HasInput() ? 0x7 : 0);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WS().CallProc(proc, hwnd, msg, wParam, lParam);
}

// --- hooks ---

HHOOK SetWindowsHookEx(int type, HOOKPROC proc, HINSTANCE, DWORD) {
    return WS().AddHook(type, proc);
}
BOOL UnhookWindowsHookEx(HHOOK hook) {
    return WS().RemoveHook(hook);
}
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    return WS().CallNextHook(hook, code, wParam, lParam);
}
BOOL CallMsgFilter(LPMSG msg, int code) {
    return WS().CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}
DWORD GetCurrentThreadId() {
    return 1;
}

// --- timers ---

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    return WS().AddTimer(hwnd, id, elapse, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    return WS().RemoveTimer(hwnd, id);
}
