/*
 * Advances frame sequences for many windows from one shared timer. Register adds a stopped entry
 * and Start sets it going; OnTimer then counts its ticks and sends the window a message as each
 * frame ends. OnTimer walks a copy of the list, whose shared pointers keep entries alive while
 * handlers remove them. SetMainWindow has to come before Register, which needs that window for the
 * timer.
 */
#include "controls/CAnimTimer.h"

#include <algorithm>

std::vector<std::shared_ptr<CAnimTimer::Entry>>::iterator CAnimTimer::Find(HWND hwnd, WORD id) {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const auto& e) { return e->hwnd == hwnd && e->id == id; });
}

void CAnimTimer::Remove(std::vector<std::shared_ptr<Entry>>::iterator it) {
    // A tick in progress may still hold the entry: it sees it is gone.
    (*it)->removed = true;
    m_entries.erase(it);
}

void CAnimTimer::StopTimerWhenEmpty() {
    if (m_entries.empty() && m_nTimer != 0) {
        KillTimer(m_hMainWnd, kTimerId);
        m_nTimer = 0;
    }
}

BOOL CAnimTimer::Register(HWND hwnd, WORD id, WORD frameCount, const WORD* ticksPerFrame) {
    // The old entry goes before the arguments are checked, so a failed call removes it too.
    if (auto it = Find(hwnd, id); it != m_entries.end())
        Remove(it);
    if (frameCount < 1 || frameCount > kMaxFrames || ticksPerFrame == nullptr) {
        StopTimerWhenEmpty();
        return FALSE;
    }
    auto entry = std::make_shared<Entry>();
    entry->hwnd = hwnd;
    entry->id = id;
    entry->frameCount = frameCount;
    // The counter is raised before it is compared, so a length of 0 would not match on the first
    // tick.
    for (int i = 0; i < frameCount; ++i)
        entry->ticks[i] = std::max<WORD>(ticksPerFrame[i], 1);
    if (m_nTimer == 0) {
        m_nTimer = m_hMainWnd ? SetTimer(m_hMainWnd, kTimerId, kInterval, nullptr) : 0;
        if (m_nTimer == 0)
            return FALSE;
    }
    m_entries.push_back(std::move(entry));
    return TRUE;
}

void CAnimTimer::Unregister(HWND hwnd, WORD id) {
    if (auto it = Find(hwnd, id); it != m_entries.end())
        Remove(it);
    StopTimerWhenEmpty();
}

void CAnimTimer::Start(HWND hwnd, WORD id) {
    // The frame and tick count are kept, so a stopped entry resumes where it stood.
    if (auto it = Find(hwnd, id); it != m_entries.end())
        (*it)->running = 1;
}

void CAnimTimer::Stop(HWND hwnd, WORD id) {
    if (auto it = Find(hwnd, id); it != m_entries.end())
        (*it)->running = 0;
}

void CAnimTimer::RemoveAll() {
    for (auto& entry : m_entries)
        entry->removed = true;
    m_entries.clear();
    if (m_nTimer != 0) {
        KillTimer(m_hMainWnd, kTimerId);
        m_nTimer = 0;
    }
}

void CAnimTimer::OnTimer() {
    // The entries as they stand now; handlers may change the list.
    const std::vector<std::shared_ptr<Entry>> walk = m_entries;
    for (const auto& entry : walk) {
        if (entry->removed)
            continue;
        if (!IsWindow(entry->hwnd)) {
            Remove(std::find(m_entries.begin(), m_entries.end(), entry));
            continue;
        }
        if (!entry->running)
            continue;
        // The first tick only makes frame 1 current. With one frame of one tick, nothing is sent
        // on the first tick and a message goes out on each tick from the second.
        if (entry->currentFrame == 0) {
            entry->currentFrame = 1;
            continue;
        }
        if (++entry->tickCounter != entry->ticks[entry->currentFrame - 1])
            continue;
        entry->tickCounter = 0;
        const WORD ended = entry->currentFrame;
        // The entry moves on before the message is sent, since the handler may stop or replace it.
        // After frame 3 of 3 comes frame 1.
        entry->currentFrame = ended >= entry->frameCount ? 1 : ended + 1;
        SendMessage(entry->hwnd, WM_ANIMATION_TICK, entry->id, ended);
    }
    StopTimerWhenEmpty();
}
