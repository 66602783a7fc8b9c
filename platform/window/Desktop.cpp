/*
 * Drives the virtual desktop by turning mouse, key and text actions into QueuedInput records for
 * the WindowSystem, which holds all the state used here. Larger gestures are built from smaller
 * ones, as Type is from Key and Key from KeyDown and KeyUp. Queueing and handling are separate
 * steps: after injecting input, a caller runs PumpUntilIdle, Advance or RunUntilQuit to have the
 * messages processed.
 */
#include "platform/window/Desktop.h"

#include <cstring>
#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowSystem.h"

namespace platform {
namespace {

WindowSystem& WS() {
    return WindowSystem::Get();
}

void Mouse(UINT message, int x, int y) {
    QueuedInput q{};
    q.kind = QueuedInput::Mouse;
    q.message = message;
    q.pt = POINT{x, y};
    WS().AddInput(q);
}

// Any number other than 2 or 3 counts as the left button.
UINT DownMessage(int button) {
    return button == 2 ? WM_RBUTTONDOWN : button == 3 ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
}

// The key and shift state that type a character on a US keyboard; 0 when
// the keyboard has no key for it.
UINT KeyFor(unsigned char c, bool* shift) {
    *shift = false;
    // Virtual-key codes of letters and digits equal their upper-case ASCII codes, so 'a' and 'A'
    // both give 65 and differ only in shift.
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    if (c >= 'A' && c <= 'Z') {
        *shift = true;
        return c;
    }
    if (c >= '0' && c <= '9')
        return c;
    // A character's position is the digit it shares a key with: '#' is at index 3, so it is Shift
    // with '3'.
    static const char shifted[] = ")!@#$%^&*(";
    // strchr also finds the terminating NUL, so without the test of c a zero byte would match at
    // index 10.
    if (const char* p = std::strchr(shifted, c); p && c) {
        *shift = true;
        return static_cast<UINT>('0' + (p - shifted));
    }
    struct Entry {
        char plain, shifted;
        UINT vk;
    };
    static const Entry table[] = {
        {';', ':', VK_OEM_1},     {'=', '+', VK_OEM_PLUS},   {',', '<', VK_OEM_COMMA},
        {'-', '_', VK_OEM_MINUS}, {'.', '>', VK_OEM_PERIOD}, {'/', '?', VK_OEM_2},
        {'`', '~', VK_OEM_3},     {'[', '{', VK_OEM_4},      {'\\', '|', VK_OEM_5},
        {']', '}', VK_OEM_6},     {'\'', '"', VK_OEM_7}};
    for (const Entry& e : table) {
        if (c == static_cast<unsigned char>(e.plain))
            return e.vk;
        if (c == static_cast<unsigned char>(e.shifted)) {
            *shift = true;
            return e.vk;
        }
    }
    switch (c) {
    case ' ':
        return VK_SPACE;
    // CR and LF each give Enter, so typing a CR LF pair presses it twice.
    case '\r':
    case '\n':
        return VK_RETURN;
    case '\t':
        return VK_TAB;
    case '\b':
        return VK_BACK;
    case 27:
        return VK_ESCAPE;
    default:
        return 0;
    }
}

} // namespace

// The backend is read before the reset and put back afterwards, so a display that was installed
// stays in use for the fresh screen.
void Desktop::Reset(int width, int height) {
    DisplayBackend* backend = WS().backend;
    WindowSystem::Reset();
    SetScreenSize(width, height);
    WS().backend = backend;
}

void Desktop::SetScreenSize(int width, int height) {
    WS().GetScreen().Resize(width, height);
    WindowRecord* d = WS().Desktop();
    // The size is read back from the screen after Resize, so the desktop window agrees with what
    // the screen holds. Its client area is the whole rectangle, as it has no frame.
    d->rect = RECT{0, 0, WS().GetScreen().Width(), WS().GetScreen().Height()};
    d->client = d->rect;
    WS().ExposeScreen(RectRegion(d->rect), nullptr);
}

void Desktop::SetWorkArea(const RECT& r) {
    WS().GetScreen().SetWorkArea(r);
}
Screen& Desktop::GetScreen() {
    return WS().GetScreen();
}

void Desktop::InstallBackend(DisplayBackend* backend) {
    WS().backend = backend;
    // A new display has received nothing yet, so the whole screen is marked as changed.
    if (backend)
        WS().GetScreen().MarkAllDirty();
}

DisplayBackend* Desktop::Backend() {
    return WS().backend;
}

void Desktop::MoveMouse(int x, int y) {
    Mouse(WM_MOUSEMOVE, x, y);
}
void Desktop::Wheel(int x, int y, int notches) {
    MoveMouse(x, y);
    QueuedInput q{};
    q.kind = QueuedInput::Mouse;
    q.message = WM_MOUSEWHEEL;
    q.pt = POINT{x, y};
    q.wheel = notches;
    WS().AddInput(q);
}

void Desktop::ButtonDown(int x, int y, int button) {
    Mouse(DownMessage(button), x, y);
}
void Desktop::ButtonUp(int x, int y, int button) {
    // In Windows' numbering each button's up message follows its down message: WM_LBUTTONDOWN is
    // 0x0201 and WM_LBUTTONUP 0x0202.
    Mouse(DownMessage(button) + 1, x, y);
}

void Desktop::Click(int x, int y, int button) {
    MoveMouse(x, y);
    ButtonDown(x, y, button);
    ButtonUp(x, y, button);
}

// The second press is queued as an ordinary button-down; no double-click message is made here.
void Desktop::DoubleClick(int x, int y, int button) {
    Click(x, y, button);
    ButtonDown(x, y, button);
    ButtonUp(x, y, button);
}

void Desktop::Drag(POINT from, POINT to, int steps, int button) {
    MoveMouse(from.x, from.y);
    ButtonDown(from.x, from.y, button);
    // At least one step, which also keeps the division below from dividing by zero.
    steps = steps < 1 ? 1 : steps;
    // Multiplying before dividing spreads the rounding and makes the last step land exactly on the
    // target: from 0 to 10 in 4 steps the pointer visits 2, 5, 7 and 10.
    for (int i = 1; i <= steps; ++i)
        MoveMouse(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    ButtonUp(to.x, to.y, button);
}

POINT Desktop::ScreenPoint(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(hwnd, &p);
    return p;
}

void Desktop::KeyDown(UINT vk) {
    QueuedInput q{};
    q.kind = QueuedInput::Key;
    q.message = WM_KEYDOWN;
    q.vk = vk;
    // The high bit of the key state means the key is down, so a press of a key already held is
    // marked as a repeat.
    q.repeat = (WS().KeyState(static_cast<int>(vk), true) & 0x8000) != 0;
    q.pt = WS().cursorPos;
    WS().AddInput(q);
}

void Desktop::KeyUp(UINT vk) {
    QueuedInput q{};
    q.kind = QueuedInput::Key;
    q.message = WM_KEYUP;
    q.vk = vk;
    q.pt = WS().cursorPos;
    WS().AddInput(q);
}

// Modifiers are released in the reverse of the order they were pressed, so they nest around the
// key: Ctrl down, Shift down, key, Shift up, Ctrl up.
void Desktop::Key(UINT vk, int modifiers) {
    if (modifiers & Ctrl)
        KeyDown(VK_CONTROL);
    if (modifiers & Alt)
        KeyDown(VK_MENU);
    if (modifiers & Shift)
        KeyDown(VK_SHIFT);
    KeyDown(vk);
    KeyUp(vk);
    if (modifiers & Shift)
        KeyUp(VK_SHIFT);
    if (modifiers & Alt)
        KeyUp(VK_MENU);
    if (modifiers & Ctrl)
        KeyUp(VK_CONTROL);
}

void Desktop::Type(const std::string& text) {
    // Reading bytes as unsigned char keeps characters above 127 from turning negative when they
    // are stored in q.vk.
    for (unsigned char c : text) {
        bool shift = false;
        UINT vk = KeyFor(c, &shift);
        if (vk) {
            Key(vk, shift ? Shift : None);
            continue;
        }
        // With no key for the character, it is queued by itself, its code in vk, and no key press
        // or release goes with it.
        QueuedInput q{};
        q.kind = QueuedInput::Char;
        q.vk = c;
        q.pt = WS().cursorPos;
        WS().AddInput(q);
    }
}

int Desktop::PumpUntilIdle(int limit) {
    int count = 0;
    MSG msg;
    // The peek leaves the message in place: WM_QUIT therefore stays queued, and PumpMessage takes
    // out the others.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT)
            break;
        // Counted before handling, so exactly `limit` messages are allowed: with a limit of 2, the
        // third one found throws.
        if (++count > limit)
            throw std::runtime_error("the message queue never runs dry");
        WindowSystem::PumpMessage();
    }
    return count;
}

void Desktop::Advance(uint64_t ms) {
    // Step from timer to timer so each fires as often as it would have.
    uint64_t end = Clock::Milliseconds() + ms;
    // Messages already waiting may start or stop timers, so they are handled before the first
    // delay is asked for.
    PumpUntilIdle();
    // Advancing 100 ms with a 40 ms timer stops at 40 and 80; the next is due at 120, so the loop
    // ends and the last 20 ms are added below. A timer due exactly at the end still fires, and a
    // negative delay means no timer is running.
    for (;;) {
        int64_t next = WS().NextTimerDelay();
        uint64_t now = Clock::Milliseconds();
        if (next < 0 || now + static_cast<uint64_t>(next) > end)
            break;
        Clock::Advance(static_cast<uint64_t>(next));
        PumpUntilIdle();
    }
    uint64_t now = Clock::Milliseconds();
    // Handlers run by the pump may have moved the clock past the end; the unsigned subtraction
    // would then wrap to a huge step.
    if (now < end)
        Clock::Advance(end - now);
    PumpUntilIdle();
}

void Desktop::SetIdleHandler(std::function<bool()> handler) {
    WS().idleHandler = std::move(handler);
}

int Desktop::RunUntilQuit() {
    while (WindowSystem::PumpMessage()) {
    }
    // The message that ended the loop is still the current one, and WM_QUIT carries the exit code
    // in wParam.
    return static_cast<int>(WS().current.wParam);
}

bool Desktop::QuitPending(int* code) {
    MSG msg;
    // The filter lets only WM_QUIT through, so other waiting messages do not hide it, and it is
    // left in the queue.
    if (!::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
        return false;
    if (code)
        *code = static_cast<int>(msg.wParam);
    return true;
}

void Desktop::SetBroadcastChannel(std::function<LRESULT(UINT, WPARAM, LPARAM, bool, int)> send,
                                  std::function<void()> poll) {
    WS().remoteSend = std::move(send);
    WS().remotePoll = std::move(poll);
}

HWND Desktop::FindByClass(LPCSTR className, HWND under) {
    for (WindowRecord* w : WS().AllWindows()) {
        // IsChild is false for the window itself, so `under` is not a candidate, only its
        // descendants are.
        if (under && !::IsChild(under, w->hwnd))
            continue;
        // Windows treats class names as case-insensitive, hence the comparison without case.
        if (strcasecmp(w->cls->name.c_str(), className) == 0)
            return w->hwnd;
    }
    return nullptr;
}

HWND Desktop::FindById(HWND parent, int id) {
    // Only child windows are considered, so a top-level window with the same number is passed
    // over. Comparing as int lets a negative id such as IDC_STATIC be looked for.
    for (WindowRecord* w : WS().AllWindows())
        if (w->IsChild() && static_cast<int>(w->id) == id &&
            (!parent || ::IsChild(parent, w->hwnd)))
            return w->hwnd;
    return nullptr;
}

HWND Desktop::FindByText(LPCSTR text, HWND under) {
    for (WindowRecord* w : WS().AllWindows()) {
        if (under && !::IsChild(under, w->hwnd))
            continue;
        // The whole text must be equal, including case; part of a title finds nothing.
        if (w->text == text)
            return w->hwnd;
    }
    return nullptr;
}

COLORREF Desktop::Pixel(int x, int y) {
    return WS().GetScreen().Pixel(x, y);
}
bool Desktop::SaveScreenshot(const std::string& path) {
    return WS().GetScreen().SavePng(path);
}

} // namespace platform
