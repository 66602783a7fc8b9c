/*
 * Bridges broadcasts between this copy's windows and an InstanceChannel. Outgoing, SendOut turns a
 * message number into its registered name; incoming, Deliver looks that name up again, because a
 * number holds only inside the copy that registered it. Start must run before either direction
 * works.
 */
#include "platform/window/InstanceLink.h"

#include <vector>

#include "platform/window/Desktop.h"
#include "platform/window/WinUser.h"
#include "platform/window/internal/MessageRegistry.h"

namespace platform {
namespace {

BOOL CollectWindow(HWND hwnd, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

} // namespace

InstanceLink::InstanceLink(const std::string& program, const std::string& folder)
    : m_channel(program, folder) {}

// The hooks capture `this`, so they must be gone before the object is.
InstanceLink::~InstanceLink() {
    if (m_installed)
        Desktop::SetBroadcastChannel(nullptr, nullptr);
}

// The hooks go in even when listening fails; the result reports only the listening.
bool InstanceLink::Start(std::string& error) {
    bool listening = m_channel.Listen(error);
    m_channel.SetHandler([this](const std::string& name, WPARAM w, LPARAM l, bool posted) {
        return Deliver(name, w, l, posted);
    });
    Desktop::SetBroadcastChannel(
        [this](UINT msg, WPARAM w, LPARAM l, bool post, int timeoutMs) {
            return SendOut(msg, w, l, post, timeoutMs);
        },
        [this] { m_channel.Serve(); });
    m_installed = true;
    return listening;
}

LRESULT InstanceLink::Deliver(const std::string& name, WPARAM wParam, LPARAM lParam, bool posted) {
    // A name this copy never registered has no window waiting for it.
    UINT id = MessageRegistry::Instance().Find(name);
    if (!id)
        return 0;
    // Gathered before sending, since a handler may create or destroy windows.
    std::vector<HWND> tops;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&tops));
    LRESULT answer = 0;
    for (HWND top : tops) {
        if (!IsWindow(top))
            continue; // gone while an earlier one handled the message
        if (posted) {
            PostMessage(top, id, wParam, lParam);
            continue;
        }
        LRESULT r = SendMessage(top, id, wParam, lParam);
        // Later windows still get the message once an answer is found.
        if (r && !answer)
            answer = r;
    }
    return answer;
}

LRESULT InstanceLink::SendOut(UINT msg, WPARAM wParam, LPARAM lParam, bool post, int timeoutMs) {
    std::string name = MessageRegistry::Instance().NameOf(msg);
    if (name.empty())
        return 0;
    if (post) {
        m_channel.Post(name, wParam, lParam);
        return 0;
    }
    // A negative timeout means the default of 3000 ms; 0 is passed on as it is.
    auto answers =
        m_channel.Broadcast(name, wParam, lParam, timeoutMs < 0 ? kSendTimeoutMs : timeoutMs);
    for (const auto& a : answers)
        if (a.result)
            return a.result;
    return 0;
}

} // namespace platform
