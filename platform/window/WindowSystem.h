// The state behind the window functions of WinUser.h: the table of window
// records, registered classes, the message queue with its timers, focus,
// capture and activation, hooks, the caret and the virtual screen.  Only the
// window layer itself (and its tests) reach in here; programs use WinUser.h.
//
// Coordinates: a record's `rect` is its window rectangle in its parent's
// client coordinates (top-level windows: screen coordinates, since the
// desktop's client area is the screen); `client` is the client rectangle
// relative to the window's own top-left corner.  Update areas are kept in
// client coordinates; `frameDirty` says the non-client part needs drawing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/HandleTable.h"
#include "platform/gdi/Forward.h"
#include "platform/gdi/RectRegion.h"
#include "platform/window/Forward.h"
#include "platform/window/InputEvent.h"
#include "platform/window/TopLevelView.h"
#include "platform/window/WinUser.h"

namespace platform {

struct WindowClass {
    WNDCLASS wc{};
    std::string name;
    std::string menuName;
};

struct ProcEntry {
    WNDPROC proc;
    bool removed;
};

struct WindowRecord {
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> cls;
    std::vector<ProcEntry> procs; // bottom (class procedure) first
    DWORD style = 0;
    DWORD exStyle = 0;
    WindowRecord* parent = nullptr;
    HWND owner = nullptr;
    std::vector<WindowRecord*> children; // z-order, topmost first
    RECT rect{};
    RECT client{};
    std::string text;
    LONG_PTR id = 0;
    HMENU menu = nullptr;
    LONG_PTR userData = 0;
    std::vector<LONG_PTR> extra;
    std::map<std::string, HANDLE> props;
    // The framework objects attached to the window: opaque here (the
    // framework lies above), handed back through the owner-release hook
    // when the record goes.
    void* wnd = nullptr;
    void* tempWnd = nullptr;
    RectRegion update;
    bool eraseNeeded = false;
    bool frameDirty = false;
    bool internalPaint = false;
    bool active = false; // caption drawn in the active colours
    bool destroying = false;
    bool created = false;
    SCROLLINFO vscroll{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
    SCROLLINFO hscroll{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
    uint32_t generation = 0;

    WNDPROC Proc() const;
    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    uint64_t due;
    TIMERPROC proc;
};

struct Hook {
    int type;
    HOOKPROC proc;
};

// Input waiting in the queue, still in screen terms: routed to a window when
// it is taken out, so capture and windows made in between are honoured.
struct QueuedInput {
    enum Kind { Mouse, Key, Char };
    Kind kind;
    UINT message; // WM_MOUSEMOVE, WM_LBUTTONDOWN.. (client forms), WM_KEYDOWN/UP
    POINT pt;     // screen point
    UINT vk;      // Key: virtual key; Char: the character
    bool repeat;
    bool textFollows; // the display sends the characters of this key itself
    int wheel;
    DWORD time;
};

// What an HDROP stands for.
struct DropData {
    POINT pt;
    std::vector<std::string> files;
};

class WindowSystem {
public:
    static WindowSystem& Get();
    // Destroys every window and forgets all state (tests start clean).
    static void Reset();

    // The layers above attach themselves here rather than being called by
    // name.  The class registrar runs for every fresh window system (the
    // standard controls register their classes); setting a new one while a
    // system exists runs it at once.
    using ClassRegistrar = void (*)();
    static void SetClassRegistrar(ClassRegistrar registrar);
    // Called when a window record whose framework objects are set goes:
    // `wnd` is the permanent object, `tempWnd` a temporary one to delete.
    using OwnerRelease = void (*)(void* wnd, void* tempWnd, HWND hwnd);
    static void SetOwnerRelease(OwnerRelease release);
    // Takes and dispatches one message; FALSE once WM_QUIT arrives.  The
    // default gets, translates and dispatches; the framework puts its own
    // pre-translation in front.
    using MessagePump = int (*)();
    static void SetMessagePump(MessagePump pump);
    static int PumpMessage();

    WindowRecord* Find(HWND hwnd) const;
    WindowRecord* Desktop() const { return m_desktop; }
    Screen& GetScreen() { return *m_screen; }

    // --- windows (WindowSystem.cpp) ---
    std::shared_ptr<WindowClass> FindClass(LPCSTR name) const;
    ATOM AddClass(const WNDCLASS& wc);
    bool RemoveClass(LPCSTR name);
    HWND Create(DWORD exStyle, LPCSTR className, LPCSTR name, DWORD style, int x, int y, int cx,
                int cy, HWND parent, HMENU menu, LPVOID param);
    bool Destroy(HWND hwnd);
    RECT ScreenRect(const WindowRecord* w) const;
    RECT ClientScreenRect(const WindowRecord* w) const;
    // What a top-level hides of the windows beneath it: the whole window,
    // or where the desktop decorates it, only the part its OS window shows.
    RECT CoveredRect(const WindowRecord* top) const;
    POINT ClientOrigin(const WindowRecord* w) const;
    bool IsVisible(const WindowRecord* w) const;
    WindowRecord* TopLevelOf(WindowRecord* w) const;
    void LinkChild(WindowRecord* parent, WindowRecord* child, HWND insertAfter);
    void UnlinkChild(WindowRecord* child);
    void RecalcFrame(WindowRecord* w);
    std::vector<WindowRecord*> AllWindows() const; // pre-order, desktop excluded
    bool SetPos(WindowRecord* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    bool Show(WindowRecord* w, int cmd);

    // --- procedure chain ---
    LONG_PTR ReplaceProc(WindowRecord* w, WNDPROC proc);
    LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // --- queue (MessageQueue.cpp) ---
    void Post(const MSG& msg);
    void PostFront(const MSG& msg);
    void AddInput(const QueuedInput& in);
    void Quit(int code);
    bool Peek(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove);
    // Blocks until something can be taken (headless: advances the clock to
    // the next timer, asks the idle handler, or throws).
    void Wait();
    bool HasInput() const { return !m_input.empty(); }
    bool HasPosted() const { return !m_posted.empty(); }
    bool HasWork();
    LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Sends to every top-level window, then (registered messages) to the
    // other running copies, waiting at most `timeoutMs` for them (-1: the
    // channel's usual wait); returns the other copies' answer.
    LRESULT SendToAll(UINT msg, WPARAM wParam, LPARAM lParam, int timeoutMs);
    LRESULT CallHooks(int type, int code, WPARAM wParam, LPARAM lParam);
    HHOOK AddHook(int type, HOOKPROC proc);
    bool RemoveHook(HHOOK h);
    LRESULT CallNextHook(HHOOK h, int code, WPARAM wParam, LPARAM lParam);
    UINT_PTR AddTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
    bool RemoveTimer(HWND hwnd, UINT_PTR id);
    void RemoveTimersOf(HWND hwnd);
    // Milliseconds until the next timer is due (0: one is due now; -1: none).
    int64_t NextTimerDelay() const;
    void PumpBackend();
    // One event from the display, as queue input (or a change of state).
    void Feed(const InputEvent& ev);
    void DropFile(POINT pt, const std::string& utf8Path);
    // --- a display that shows top-levels as desktop windows (WindowDesktopSync.cpp) ---
    // The shown top-level windows, topmost first.
    std::vector<TopLevelView> TopLevelViews() const;
    // Brings the backend's OS windows in step, then hands it what changed.
    void PresentToBackend();
    // The window manager moved, sized, closed, minimised, maximised or
    // restored the OS window of a top-level.
    void FeedWindowManager(const InputEvent& ev);
    void FeedFocusGained(HWND window);

    // --- input (WindowInput.cpp) ---
    bool RouteMouse(const QueuedInput& in, MSG* out, bool remove);
    bool RouteKey(const QueuedInput& in, MSG* out, bool remove);
    HWND SetFocusTo(HWND hwnd);
    HWND Activate(HWND hwnd, int how);
    void ActivateNextAfter(WindowRecord* gone);
    void SetAppActive(bool active);
    HWND HitWindow(POINT screen, int* hit);
    void SetKey(UINT vk, bool down, bool async);
    // The button key a mouse message presses or lets go; others change nothing.
    void SetMouseButtonKey(UINT message, bool async);
    SHORT KeyState(int vk, bool async) const;
    UINT MouseKeyFlags() const;
    void ForgetWindow(WindowRecord* w);

    // --- painting (WindowPaint.cpp) ---
    RectRegion VisibleRegion(const WindowRecord* w, bool clientOnly, bool clipChildren) const;
    void Invalidate(WindowRecord* w, const RectRegion* clientArea, UINT flags);
    void Validate(WindowRecord* w, const RectRegion* clientArea, bool children);
    void ExposeScreen(const RectRegion& area, const WindowRecord* except);
    WindowRecord* NextToPaint() const;
    void PaintDesktop();
    void UpdateNow(WindowRecord* w, bool children);
    void ScrollClient(WindowRecord* w, int dx, int dy, const RECT* scroll, const RECT* clip,
                      RectRegion* exposed, UINT flags);
    void DrawFrame(WindowRecord* w); // non-client area (WindowFrame.cpp)
    int HitTestFrame(WindowRecord* w, POINT screen);
    void CalcClient(WindowRecord* w, RECT* windowRect) const;
    void BlinkCaret();
    void ToggleCaret();

    // --- DCs handed out by GetDC/BeginPaint ---
    HDC MakeDC(WindowRecord* w, bool wholeWindow, const RectRegion* extraClip, bool clipChildren);
    void ReleaseDCHandle(HDC hdc);

    // --- how much is live (a test repeats a use and expects these back) ---
    size_t WindowCount() const; // desktop excluded
    size_t TimerCount() const { return m_timers.size(); }
    size_t HookCount() const { return m_hooks.Size(); }
    size_t WindowDCCount() const { return m_dcs.size(); }
    size_t ClassCount() const { return m_classes.size(); }

    // --- state ---
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND lastActive = nullptr; // while the application is in the background
    bool appActive = false;    // becomes true with the first activation
    // The desktop asked the program to quit while a modal window had the
    // main window disabled: the modal window was asked to close, and the
    // main window is closed once it is enabled again.
    bool quitPending = false;
    HCURSOR cursor = nullptr;
    int cursorShowCount = 0;
    POINT cursorPos{0, 0};
    // Alt went down and nothing else was pressed since: its release alone
    // enters the menu bar.  A menu loop that ends clears it, so the Alt
    // that left the menu does not bring it straight back.
    bool altTapPending = false;
    // Bit 26 of the lParam of WM_SYSKEYUP for Alt (unused by the system
    // otherwise): Alt was pressed and released alone.
    static constexpr LPARAM kAltTapped = LPARAM(1) << 26;
    struct {
        HWND hwnd = nullptr;
        int w = 0, h = 0, x = 0, y = 0;
        int hideCount = 1;
        bool drawn = false;
        bool suspended = false; // taken off while a DC draws over it
        uint64_t lastBlink = 0;
        RECT drawnRect{};
    } caret;
    struct {
        HWND hwnd = nullptr;
        UINT message = 0;
        DWORD time = 0;
        POINT pt{};
        bool nc = false;
    } lastClick;
    MSG current{}; // the message last taken from the queue
    int sendDepth = 0;
    std::function<bool()> idleHandler;
    DisplayBackend* backend = nullptr;
    // Registered messages broadcast to HWND_BROADCAST also reach other
    // running copies through these, once the channel between copies is
    // installed: `remoteSend` delivers one out (post=true: no wait;
    // otherwise waiting at most timeoutMs, -1 for the usual wait), and
    // `remotePoll` serves the requests that came in, from the pump.
    std::function<LRESULT(UINT, WPARAM, LPARAM, bool post, int timeoutMs)> remoteSend;
    std::function<void()> remotePoll;
    // Draws the menu bar of a top-level window that has a menu, in window
    // coordinates `bar`; the menu layer installs it.  Without it the bar is
    // left blank (menu face).
    std::function<void(HWND, CDC&, const RECT& bar)> menuBarPainter;

private:
    WindowSystem();
    ~WindowSystem();
    void Clear();
    HWND NewHandle(WindowRecord* w);
    void FreeRecord(WindowRecord* w);
    void DestroyTree(WindowRecord* w);
    // Calls `fn` for each of `w`'s children that is still alive when its turn
    // comes: `fn` may create, destroy or reorder windows.
    void ForEachLiveChild(WindowRecord* w, const std::function<void(WindowRecord*)>& fn);
    bool PeekOnce(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove);
    bool TakeInput(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove);
    bool TakeTimer(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove);
    LRESULT CallHookBelow(HHOOK newerThan, int type, int code, WPARAM wParam, LPARAM lParam);

    std::vector<WindowRecord*> m_slots;
    std::vector<uint32_t> m_generations;
    std::map<std::string, std::shared_ptr<WindowClass>> m_classes;
    WindowRecord* m_desktop = nullptr;
    std::unique_ptr<Screen> m_screen;
    std::deque<MSG> m_posted;
    std::deque<QueuedInput> m_input;
    std::vector<Timer> m_timers;
    HandleTable<Hook, HHOOK> m_hooks;
    std::map<HDC, CDC*> m_dcs;
    bool m_quit = false;
    int m_quitCode = 0;
    UINT_PTR m_nextTimerId = 0x7F00;
    uint8_t m_keys[256] = {};
    uint8_t m_asyncKeys[256] = {};
    int m_idleAdvances = 0;
    int m_emptyPeeks = 0;
    static constexpr int kMaxEmptyPeeks = 1000000;
};

bool InRange(UINT msg, UINT min, UINT max);
bool MatchesWindow(HWND target, HWND filter);

} // namespace platform
