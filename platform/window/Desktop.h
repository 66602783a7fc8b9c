// The desktop as tests and the program's start-up drive it: the virtual
// screen's size and work area, the display backend, injected input, pumping
// the queue, moving the test clock, finding windows and reading pixels.
//
// Input goes into our own queue exactly as the display's events do, in
// screen coordinates of the virtual screen; nothing reaches the OS.  Two
// clicks at one spot with no clock movement between them are a double
// click (when the window's class asks for them), as they would be for a
// fast user: advance the clock past GetDoubleClickTime() to keep them apart.
//
// Typical test:
//   platform::Desktop::Reset(640, 480);        // fresh screen, no windows
//   platform::Clock::Freeze(someTime);
//   HWND w = CreateWindowEx(...);
//   platform::Desktop::Click(50, 60);
//   platform::Desktop::Type("abc");
//   platform::Desktop::PumpUntilIdle();        // dispatches and paints
//   platform::Desktop::Advance(100);           // timers due by then fire
//   EXPECT_EQ(platform::Desktop::Pixel(10, 10), RGB(...));
#pragma once

#include <functional>
#include <string>

#include "platform/window/Forward.h"
#include "platform/window/WinUser.h"

namespace platform {

class Desktop {
public:
    enum Modifiers { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

    // Destroys every window, empties the queue and gives a blank screen of
    // this size whose work area is the whole screen.
    static void Reset(int width = 800, int height = 600);
    // A new screen size with the windows kept (the work area becomes the
    // whole screen); everything is drawn again.
    static void SetScreenSize(int width, int height);
    static void SetWorkArea(const RECT& r);
    static Screen& GetScreen();
    // With a backend the screen is presented through it and the pump waits
    // on it for input; null goes back to headless.
    static void InstallBackend(DisplayBackend* backend);
    static DisplayBackend* Backend();

    // --- input (screen coordinates; button 1 left, 2 right, 3 middle) ---
    static void MoveMouse(int x, int y);
    // The wheel turned `notches` (+ away from the user, - towards) with the
    // pointer at (x, y): the pointer moves there first.
    static void Wheel(int x, int y, int notches);
    static void ButtonDown(int x, int y, int button = 1);
    static void ButtonUp(int x, int y, int button = 1);
    static void Click(int x, int y, int button = 1);
    static void DoubleClick(int x, int y, int button = 1);
    static void RightClick(int x, int y) { Click(x, y, 2); }
    // Press at `from`, move in `steps` equal steps, release at `to`.
    static void Drag(POINT from, POINT to, int steps = 4, int button = 1);
    // A point given in a window's client coordinates, on the screen.
    static POINT ScreenPoint(HWND hwnd, int x, int y);
    static void KeyDown(UINT vk);
    static void KeyUp(UINT vk);
    // Presses and releases a key with the modifiers held around it.
    static void Key(UINT vk, int modifiers = None);
    // Types Windows-1252 text: keys where the keyboard has them, the
    // character alone where it does not.
    static void Type(const std::string& text);

    // --- running ---
    // Takes, pre-translates, translates and dispatches messages until none
    // is left (painting included); WM_QUIT stays queued.  Returns how many
    // were handled; throws when a window keeps the queue busy for ever.
    static int PumpUntilIdle(int limit = 100000);
    // Moves the test clock on and pumps, so timers that came due fire.
    static void Advance(uint64_t ms);
    // Called whenever a message loop would wait (before the clock moves on
    // to the next timer, and with a display before waiting on it): return
    // true after queueing something or moving the clock.
    static void SetIdleHandler(std::function<bool()> handler);
    // Pumps until WM_QUIT and returns its exit code (the interactive loop).
    static int RunUntilQuit();
    // A WM_QUIT waiting in the queue (its exit code in *code).
    static bool QuitPending(int* code = nullptr);

    // The channel to other running copies of the program: a registered
    // message sent or posted to HWND_BROADCAST also goes out through `send`
    // (post=true: without waiting for an answer; otherwise waiting at most
    // timeoutMs, -1 for the channel's usual wait), and `poll` is called on
    // every turn of the pump to serve what came in.  Empty functions close it.
    static void
    SetBroadcastChannel(std::function<LRESULT(UINT, WPARAM, LPARAM, bool post, int timeoutMs)> send,
                        std::function<void()> poll);

    // --- finding (depth first in z-order; under null means all windows) ---
    static HWND FindByClass(LPCSTR className, HWND under = nullptr);
    static HWND FindById(HWND parent, int id);
    static HWND FindByText(LPCSTR text, HWND under = nullptr);

    // --- the picture ---
    static COLORREF Pixel(int x, int y);
    static bool SaveScreenshot(const std::string& path);
};

} // namespace platform
