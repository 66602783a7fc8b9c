// The animation registry: every animated window runs off the main window's
// one timer (id 9999, every 100 ms).  A window registers an entry under an
// id of its own with up to 16 frames, each lasting a number of ticks; while
// the entry runs, the window is sent WM_ANIMATION_TICK (wParam the id,
// lParam the frame that has just ended) whenever a frame has run its course.
//
// Windows may register, unregister, start and stop entries, or destroy
// windows, while they handle the tick: the walk goes over the entries as
// they stood when the tick began and skips those removed meanwhile.
#pragma once

#include <memory>
#include <vector>

#include "platform/window/WinUser.h"

#define WM_ANIMATION_TICK (WM_USER + 0x20F)

class CAnimTimer {
public:
    static constexpr UINT_PTR kTimerId = 9999;
    static constexpr UINT kInterval = 100;
    static constexpr int kMaxFrames = 16;

    CAnimTimer() = default;
    CAnimTimer(const CAnimTimer&) = delete;
    CAnimTimer& operator=(const CAnimTimer&) = delete;
    virtual ~CAnimTimer() { RemoveAll(); }

    // The window whose timer drives the ticks (the main frame).
    void SetMainWindow(HWND hwnd) { m_hMainWnd = hwnd; }
    HWND GetMainWindow() const { return m_hMainWnd; }

    // Replaces any entry of (window, id) with a stopped one; starts the
    // timer when none runs.  FALSE, with no entry, for a frame count outside
    // 1 to 16 or when the timer cannot be started.  Ticks below 1 count as 1.
    BOOL Register(HWND hwnd, WORD id, WORD frameCount, const WORD* ticksPerFrame);
    // The timer stops with the last entry.
    void Unregister(HWND hwnd, WORD id);
    void Start(HWND hwnd, WORD id);
    void Stop(HWND hwnd, WORD id);
    void RemoveAll();
    // One tick, from the main window's timer.
    void OnTimer();
    // For the main window's OnTimer: ticks `registry` when the event is the
    // registry's timer; false for any other timer, and while there is no
    // registry, so the window handles it itself.
    static bool TickFor(CAnimTimer* registry, UINT_PTR nIDEvent) {
        if (nIDEvent != kTimerId || !registry)
            return false;
        registry->OnTimer();
        return true;
    }

    BOOL IsTimerRunning() const { return m_nTimer != 0; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        HWND hwnd = nullptr;
        WORD id = 0;
        WORD running = 0;
        WORD frameCount = 0;
        WORD ticks[kMaxFrames] = {};
        WORD currentFrame = 0;
        WORD tickCounter = 0;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Entry>>::iterator Find(HWND hwnd, WORD id);
    void Remove(std::vector<std::shared_ptr<Entry>>::iterator it);
    void StopTimerWhenEmpty();

    HWND m_hMainWnd = nullptr;
    UINT_PTR m_nTimer = 0;
    std::vector<std::shared_ptr<Entry>> m_entries;
};
