/*
 * Plays the user for code that waits in its own message loop, such as a modal dialog or a menu.
 * Script queues steps and installs an idle handler that runs one step per call until the queue is
 * empty. Steps can use the other methods, which look a control up under the active window and then
 * click it, type into it or query it. Acting on a missing control throws, while the queries return
 * an empty value.
 */
#include "platform/testing/DialogDriver.h"
#include "platform/stdcontrols/ControlCommon.h"

#include <deque>
#include <stdexcept>

#include "platform/window/ControlStyles.h"
#include "platform/window/Desktop.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/ListBoxDefs.h"

namespace platform {

namespace {

std::deque<std::function<void()>>& Steps() {
    static std::deque<std::function<void()>> steps;
    return steps;
}

// "&File" gives "File" and "A && B" gives "A & B"; a lone mark at the very end is kept.
std::string WithoutMarks(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size())
            ++i;
        out += s[i];
    }
    return out;
}

// Depth first, and a hidden window hides its whole subtree from the search. Marks are stripped
// from both sides, so "&OK" and "OK" both match, but a literal ampersand must be passed doubled.
HWND Find(HWND under, const std::string& text) {
    for (HWND c = ::GetWindow(under, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(c))
            continue;
        if (WithoutMarks(ControlCommon::WindowText(c)) == WithoutMarks(text))
            return c;
        if (HWND deeper = Find(c, text))
            return deeper;
    }
    return nullptr;
}

// Shown controls first (a property sheet keeps its other pages hidden).
HWND Descendant(HWND under, int id, bool shownOnly) {
    for (HWND c = ::GetWindow(under, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (shownOnly && !::IsWindowVisible(c))
            continue;
        if (::GetDlgCtrlID(c) == id)
            return c;
        if (HWND deeper = Descendant(c, id, shownOnly))
            return deeper;
    }
    return nullptr;
}

void ClickAt(HWND h) {
    if (!h)
        throw std::runtime_error("no such control to click");
    RECT r;
    ::GetClientRect(h, &r);
    POINT p = Desktop::ScreenPoint(h, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
    Desktop::Click(p.x, p.y);
}

} // namespace

// New steps go behind those still waiting, so leftovers of an earlier script run first.
void DialogDriver::Script(std::vector<std::function<void()>> steps) {
    for (auto& s : steps)
        Steps().push_back(std::move(s));
    Desktop::SetIdleHandler([] {
        if (Steps().empty())
            return false;
        // Taken off the queue before it runs: a step may open a nested wait that calls this
        // handler again, which must find the next step and not this one.
        auto step = std::move(Steps().front());
        Steps().pop_front();
        step();
        return true;
    });
}

int DialogDriver::StepsLeft() {
    return static_cast<int>(Steps().size());
}

HWND DialogDriver::Active() {
    HWND h = ::GetActiveWindow();
    if (!h) {
        HWND f = ::GetFocus();
        while (f && (::GetWindowLong(f, GWL_STYLE) & WS_CHILD))
            f = ::GetParent(f);
        h = f;
    }
    return h;
}

// The second pass admits hidden controls, so their state can still be read, but a shown control
// with the same id wins.
HWND DialogDriver::Control(int id) {
    HWND shown = Descendant(Active(), id, true);
    return shown ? shown : Descendant(Active(), id, false);
}

HWND DialogDriver::ControlByText(const std::string& text) {
    return Find(Active(), text);
}

void DialogDriver::Click(int id) {
    ClickAt(Control(id));
}

void DialogDriver::Click(const std::string& text) {
    ClickAt(ControlByText(text));
}

void DialogDriver::Type(int id, const std::string& text) {
    HWND c = Control(id);
    if (!c)
        throw std::runtime_error("no control " + std::to_string(id) + " to type into");
    HWND dialog = ::GetParent(c);
    ::SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(c), TRUE);
    // A parent that is no dialog may ignore WM_NEXTDLGCTL, and the typed text goes to the focus,
    // not to c.
    if (::GetFocus() != c)
        ::SetFocus(c);
    Desktop::Type(text);
}

void DialogDriver::Key(UINT vk, int modifiers) {
    Desktop::Key(vk, modifiers);
}

void DialogDriver::Choose(int id, const std::string& item) {
    HWND c = Control(id);
    if (!c)
        throw std::runtime_error("no list " + std::to_string(id) + " to choose from");
    char cls[32] = "";
    ::GetClassName(c, cls, sizeof cls);
    bool combo = std::string(cls) == "ComboBox";
    // Searches from the top for an item that begins with the text, so a short prefix takes the
    // first match. Selecting by message does not notify the parent, hence the selection-change
    // command sent by hand below.
    LRESULT i = ::SendMessage(c, combo ? CB_SELECTSTRING : LB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(item.c_str()));
    if (i < 0)
        throw std::runtime_error("list " + std::to_string(id) + " has no item \"" + item + "\"");
    ::SendMessage(::GetParent(c), WM_COMMAND,
                  MAKEWPARAM(static_cast<WORD>(id), combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(c));
}

std::string DialogDriver::Text(int id) {
    HWND c = Control(id);
    return c ? ControlCommon::WindowText(c) : std::string();
}

// A missing control reads the same as an unchecked one, 0.
UINT DialogDriver::Check(int id) {
    HWND c = Control(id);
    return c ? static_cast<UINT>(::SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

bool DialogDriver::Enabled(int id) {
    HWND c = Control(id);
    return c && ::IsWindowEnabled(c);
}

} // namespace platform
