/*
 * Carries out the steps of a desktop script: mouse and keyboard steps go to Desktop, time to Clock
 * and prepared answers to MessageBoxScript. Command and Quit only post messages, so their effect
 * comes when the program's message loop next runs. Dump writes to a file the same text that
 * DumpWindows returns. Steps that can fail return false and fill in the error text.
 */
#include "platform/framework/internal/DesktopScriptHost.h"

#include <fstream>
#include <sstream>
#include <strings.h>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/window/Desktop.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/WindowSystem.h"

namespace platform {

void DesktopScriptHost::Click(int x, int y, int button) {
    Desktop::Click(x, y, button);
}

void DesktopScriptHost::Move(int x, int y) {
    Desktop::MoveMouse(x, y);
}

void DesktopScriptHost::Wheel(int x, int y, int notches) {
    Desktop::Wheel(x, y, notches);
}

void DesktopScriptHost::DoubleClick(int x, int y) {
    Desktop::DoubleClick(x, y);
}

void DesktopScriptHost::Key(UINT vk, int modifiers) {
    Desktop::Key(vk, modifiers);
}

void DesktopScriptHost::Type(const std::string& text) {
    Desktop::Type(text);
}

// May move the clock by less than asked and returns the part it moved, so a caller that wants the
// whole span calls again with the rest.
uint64_t DesktopScriptHost::Advance(uint64_t ms) {
    // Stops at the next timer, so each one fires as often as it would have.
    int64_t next = WindowSystem::Get().NextTimerDelay();
    // With 100 ms asked and a timer due in 30, the step is 30; a timer due in 250 leaves it at
    // 100. A delay of zero or less sets no limit.
    uint64_t step = next > 0 && static_cast<uint64_t>(next) < ms ? static_cast<uint64_t>(next) : ms;
    Clock::Advance(step);
    return step;
}

void DesktopScriptHost::Answer(int id) {
    MessageBoxScript::Answer(id);
}

void DesktopScriptHost::Command(UINT id) {
    // Posted rather than sent, so a command that opens a modal window does not hold up the script.
    // The zero lParam marks it as coming from a menu, not a control. Without a main window the
    // step does nothing.
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
        ::PostMessage(main->m_hWnd, WM_COMMAND, id, 0);
}

bool DesktopScriptHost::Screenshot(const std::string& path, std::string& error) {
    if (Desktop::SaveScreenshot(path))
        return true;
    error = "cannot write the picture";
    return false;
}

std::string DesktopScriptHost::DumpWindows() {
    WindowSystem& ws = WindowSystem::Get();
    std::ostringstream out;
    for (WindowRecord* w : ws.AllWindows()) {
        int depth = 0;
        // The desktop is not counted: a top-level window has depth 0, and a button in it has depth
        // 1 and is indented two spaces.
        for (WindowRecord* p = w->parent; p && p != ws.Desktop(); p = p->parent)
            ++depth;
        RECT r = ws.ScreenRect(w);
        // Only a child window's id is printed; other windows show 0.
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << (w->cls ? w->cls->name : "?")
            << " id=" << (w->IsChild() ? static_cast<long long>(w->id) : 0LL) << " \"" << w->text
            << "\" " << r.left << "," << r.top << "," << r.right << "," << r.bottom
            << (ws.IsVisible(w) ? " visible" : " hidden")
            << ((w->style & WS_DISABLED) ? " disabled" : " enabled")
            << (ws.focus == w->hwnd ? " focus" : "") << "\n";
        // A list's texts, one a line beneath it, so a run shows what it offered.
        // Asked through its messages, as any program would: the list's
        // insides belong to the controls layer.
        const bool ownerDrawn = w->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
        // An owner-drawn list without LBS_HASSTRINGS keeps item data instead of texts, so
        // LB_GETTEXT would not yield a string to print.
        if (w->cls && strcasecmp(w->cls->name.c_str(), "ListBox") == 0 &&
            (!ownerDrawn || (w->style & LBS_HASSTRINGS))) {
            const LRESULT count = ::SendMessage(w->hwnd, LB_GETCOUNT, 0, 0);
            // LB_ERR is negative, so a failed count lists nothing.
            for (LRESULT i = 0; i < count; ++i) {
                const LRESULT length = ::SendMessage(w->hwnd, LB_GETTEXTLEN, i, 0);
                // LB_GETTEXTLEN leaves out the terminating zero, hence the extra byte. An empty
                // text or an error still gets one zero byte to print from.
                std::vector<char> buffer(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
                ::SendMessage(w->hwnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
                out << std::string(static_cast<size_t>(depth + 1) * 2, ' ') << "item \""
                    << buffer.data() << "\"\n";
            }
        }
    }
    return out.str();
}

bool DesktopScriptHost::Dump(const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << DumpWindows();
    // Closing flushes what is still buffered, so the test after it catches late write errors as
    // well as a failed open.
    out.close();
    if (out)
        return true;
    error = "cannot write the file";
    return false;
}

void DesktopScriptHost::Quit() {
    // The script's end is the program's end, whatever is open: a prompt
    // nobody will answer must not keep it running.
    ::PostQuitMessage(0);
}

} // namespace platform
