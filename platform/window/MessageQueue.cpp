// The queue half of the window system: posting, sending, the order in which
// GetMessage/PeekMessage hand messages out, timers, hooks and waiting.
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/gdi/CDC.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowSystem.h"

namespace platform {
namespace {

bool IsRegisteredMessage(UINT msg) {
    return msg >= 0xC000 && msg <= 0xFFFF;
}

} // namespace

void WindowSystem::Post(const MSG& msg) {
    MSG m = msg;
    m.time = static_cast<DWORD>(Clock::Milliseconds());
    m.pt = cursorPos;
    m_posted.push_back(m);
}

void WindowSystem::PostFront(const MSG& msg) {
    MSG m = msg;
    m.time = static_cast<DWORD>(Clock::Milliseconds());
    m.pt = cursorPos;
    m_posted.push_front(m);
}

void WindowSystem::AddInput(const QueuedInput& in) {
    QueuedInput q = in;
    q.time = static_cast<DWORD>(Clock::Milliseconds());
    // The physical state changes now; GetKeyState follows when the message
    // is taken from the queue.
    if (q.kind == QueuedInput::Key)
        SetKey(q.vk, q.message == WM_KEYDOWN, true);
    if (q.kind == QueuedInput::Mouse)
        SetMouseButtonKey(q.message, true);
    m_input.push_back(q);
}

void WindowSystem::Quit(int code) {
    m_quit = true;
    m_quitCode = code;
}

LRESULT WindowSystem::Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST)
        return SendToAll(msg, wParam, lParam, -1);
    WindowRecord* w = Find(hwnd);
    if (!w)
        return 0;
    return CallProc(w->Proc(), hwnd, msg, wParam, lParam);
}

LRESULT WindowSystem::SendToAll(UINT msg, WPARAM wParam, LPARAM lParam, int timeoutMs) {
    std::vector<HWND> tops;
    for (WindowRecord* t : m_desktop->children)
        tops.push_back(t->hwnd);
    for (HWND t : tops)
        if (Find(t))
            Send(t, msg, wParam, lParam);
    if (IsRegisteredMessage(msg) && remoteSend)
        return remoteSend(msg, wParam, lParam, false, timeoutMs);
    return 0;
}

bool WindowSystem::HasWork() {
    if (!m_posted.empty() || !m_input.empty() || m_quit)
        return true;
    if (NextToPaint() || !m_desktop->update.IsEmpty())
        return true;
    return NextTimerDelay() == 0;
}

bool WindowSystem::Peek(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove) {
    if (PeekOnce(msg, hwnd, min, max, remove)) {
        m_emptyPeeks = 0;
        return true;
    }
    // Headless nothing will ever arrive by itself: a loop that polls an empty
    // queue without end (waiting for a mouse move no test queued) fails
    // instead of hanging.
    if (!backend && ++m_emptyPeeks > kMaxEmptyPeeks) {
        m_emptyPeeks = 0;
        throw std::runtime_error("a message loop polls an empty queue for ever");
    }
    return false;
}

bool WindowSystem::PeekOnce(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove) {
    PumpBackend();
    BlinkCaret();
    bool take = (remove & PM_REMOVE) != 0;
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        if (!InRange(it->message, min, max) || !MatchesWindow(it->hwnd, hwnd))
            continue;
        *msg = *it;
        if (take) {
            m_posted.erase(it);
            m_idleAdvances = 0;
        }
        current = *msg;
        return true;
    }
    if (TakeInput(msg, hwnd, min, max, remove)) {
        current = *msg;
        return true;
    }
    if (m_quit && hwnd == nullptr && InRange(WM_QUIT, min, max)) {
        *msg = MSG{nullptr,
                   WM_QUIT,
                   static_cast<WPARAM>(m_quitCode),
                   0,
                   static_cast<DWORD>(Clock::Milliseconds()),
                   cursorPos};
        if (take)
            m_quit = false;
        current = *msg;
        return true;
    }
    if (!m_desktop->update.IsEmpty())
        PaintDesktop();
    if (InRange(WM_PAINT, min, max)) {
        for (WindowRecord* w = NextToPaint(); w; w = nullptr) {
            if (!MatchesWindow(w->hwnd, hwnd))
                break;
            *msg =
                MSG{w->hwnd, WM_PAINT, 0, 0, static_cast<DWORD>(Clock::Milliseconds()), cursorPos};
            current = *msg;
            return true;
        }
    }
    if (TakeTimer(msg, hwnd, min, max, remove)) {
        current = *msg;
        return true;
    }
    if (backend && m_screen->HasDirty()) {
        PresentToBackend();
        // Showing windows on the desktop may have moved one (kept it on the
        // desktop): the window layer hears of it before the program acts on
        // where it thinks the window is.
        PumpBackend();
    }
    return false;
}

bool WindowSystem::TakeInput(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove) {
    bool take = (remove & PM_REMOVE) != 0;
    for (size_t i = 0; i < m_input.size();) {
        QueuedInput in = m_input[i];
        bool mouse = in.kind == QueuedInput::Mouse;
        UINT probe = mouse ? in.message : (in.kind == QueuedInput::Char ? WM_CHAR : in.message);
        bool rangeOk = InRange(probe, min, max) ||
                       (mouse && InRange(probe - WM_MOUSEMOVE + WM_NCMOUSEMOVE, min, max));
        if (!rangeOk) {
            ++i;
            continue;
        }
        MSG out{};
        bool routed = mouse ? RouteMouse(in, &out, false) : RouteKey(in, &out, false);
        if (!routed) {
            // Nobody can take it (a disabled window, nothing under the point).
            // Mouse input of that kind goes even when only looked at: it
            // never becomes a message, and the cursor and the button state
            // must follow it at once, as they follow the hand on the mouse
            // (a modal dialog watches them for presses on its disabled owner).
            if (take || mouse) {
                if (mouse)
                    RouteMouse(in, &out, true);
                m_input.erase(m_input.begin() + i);
                continue;
            }
            ++i;
            continue;
        }
        if (!MatchesWindow(out.hwnd, hwnd) || !InRange(out.message, min, max)) {
            ++i;
            continue;
        }
        if (!take) {
            *msg = out;
            if (!mouse && (out.message == WM_KEYDOWN || out.message == WM_KEYUP ||
                           out.message == WM_SYSKEYDOWN || out.message == WM_SYSKEYUP))
                CallHooks(WH_KEYBOARD, HC_NOREMOVE, out.wParam, out.lParam);
            return true;
        }
        m_input.erase(m_input.begin() + i);
        m_idleAdvances = 0;
        routed = mouse ? RouteMouse(in, &out, true) : RouteKey(in, &out, true);
        if (!routed)
            continue;
        if (!mouse && in.kind == QueuedInput::Key) {
            if (CallHooks(WH_KEYBOARD, HC_ACTION, out.wParam, out.lParam))
                continue; // the keyboard hook swallowed it
        }
        *msg = out;
        return true;
    }
    return false;
}

bool WindowSystem::TakeTimer(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove) {
    if (!InRange(WM_TIMER, min, max))
        return false;
    uint64_t now = Clock::Milliseconds();
    Timer* best = nullptr;
    for (Timer& t : m_timers)
        if (t.due <= now && MatchesWindow(t.hwnd, hwnd) && (!best || t.due < best->due))
            best = &t;
    if (!best)
        return false;
    *msg = MSG{best->hwnd,
               WM_TIMER,
               best->id,
               reinterpret_cast<LPARAM>(best->proc),
               static_cast<DWORD>(now),
               cursorPos};
    if (remove & PM_REMOVE) {
        // Expirations missed meanwhile fold into this one message.
        best->due = now + best->elapse;
        m_idleAdvances = 0;
    }
    return true;
}

void WindowSystem::Wait() {
    for (;;) {
        PumpBackend();
        if (HasWork())
            return;
        int64_t delay = NextTimerDelay();
        // Whoever feeds the program (a scripted run) goes before time
        // passes, so its input and clock steps come in the order written.
        if (idleHandler && idleHandler())
            continue;
        if (backend) {
            PresentToBackend();
            InputEvent ev;
            if (caret.hwnd && caret.hideCount == 0) {
                uint64_t now = Clock::Milliseconds();
                int64_t blink = static_cast<int64_t>(caret.lastBlink + GetCaretBlinkTime()) -
                                static_cast<int64_t>(now);
                delay = delay < 0 ? std::max<int64_t>(blink, 0)
                                  : std::min<int64_t>(delay, std::max<int64_t>(blink, 0));
            }
            int timeout = delay < 0 ? 250 : static_cast<int>(std::min<int64_t>(delay, 250));
            if (backend->WaitEvent(ev, timeout))
                Feed(ev);
            if (remotePoll)
                remotePoll();
            BlinkCaret();
            continue;
        }
        if (delay > 0) {
            // Headless the clock only moves when asked; a loop that waits for
            // its timer gets there at once.
            if (++m_idleAdvances > 100000)
                throw std::runtime_error("message loop only ever waits for timers");
            if (Clock::IsFrozen())
                Clock::Advance(static_cast<uint64_t>(delay));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            continue;
        }
        throw std::runtime_error("message loop waits for input that will never come");
    }
}

void WindowSystem::PumpBackend() {
    if (backend) {
        InputEvent ev;
        while (backend->PollEvent(ev))
            Feed(ev);
    }
    if (remotePoll)
        remotePoll();
}

// --- hooks ---

HHOOK WindowSystem::AddHook(int type, HOOKPROC proc) {
    if (!proc)
        return nullptr;
    return m_hooks.Add(Hook{type, proc}); // the newest has the highest handle
}

bool WindowSystem::RemoveHook(HHOOK h) {
    return m_hooks.Remove(h);
}

// The newest hook of `type` older than `newerThan` (of all when it is null).
LRESULT WindowSystem::CallHookBelow(HHOOK newerThan, int type, int code, WPARAM wParam,
                                    LPARAM lParam) {
    HHOOK h = m_hooks.FindLastHandle([type](const Hook& k) { return k.type == type; }, newerThan);
    return h ? m_hooks.Find(h)->proc(code, wParam, lParam) : 0;
}

LRESULT WindowSystem::CallHooks(int type, int code, WPARAM wParam, LPARAM lParam) {
    return CallHookBelow(nullptr, type, code, wParam, lParam);
}

LRESULT WindowSystem::CallNextHook(HHOOK h, int code, WPARAM wParam, LPARAM lParam) {
    const Hook* k = m_hooks.Find(h);
    return k ? CallHookBelow(h, k->type, code, wParam, lParam) : 0;
}

// --- timers ---

UINT_PTR WindowSystem::AddTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (hwnd && !Find(hwnd))
        return 0;
    if (!hwnd) {
        id = m_nextTimerId++;
    }
    uint64_t due = Clock::Milliseconds() + std::max<UINT>(elapse, 1);
    for (Timer& t : m_timers)
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = std::max<UINT>(elapse, 1);
            t.due = due;
            t.proc = proc;
            return hwnd ? (id ? id : 1) : id;
        }
    m_timers.push_back(Timer{hwnd, id, std::max<UINT>(elapse, 1), due, proc});
    return hwnd ? (id ? id : 1) : id;
}

bool WindowSystem::RemoveTimer(HWND hwnd, UINT_PTR id) {
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == m_timers.end())
        return false;
    m_timers.erase(it);
    // A WM_TIMER already posted for it is not delivered any more.
    return true;
}

void WindowSystem::RemoveTimersOf(HWND hwnd) {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [&](const Timer& t) { return t.hwnd == hwnd; }),
                   m_timers.end());
}

int64_t WindowSystem::NextTimerDelay() const {
    if (m_timers.empty())
        return -1;
    uint64_t now = Clock::Milliseconds();
    uint64_t next = UINT64_MAX;
    for (const Timer& t : m_timers)
        next = std::min(next, t.due);
    return next <= now ? 0 : static_cast<int64_t>(next - now);
}

} // namespace platform
