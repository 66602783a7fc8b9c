// Joins the window layer to the other running copies of the program.  Once
// started, a registered message sent or posted to HWND_BROADCAST also goes
// to the other copies (by name, through an InstanceChannel), and requests
// from them reach this copy's top-level windows from the message pump: a
// sent one is sent to each top-level window in turn and answered with the
// first non-zero result, a posted one is posted to each.
//
// SendMessage to every copy waits at most kSendTimeoutMs for the answers;
// SendMessageTimeout waits its own timeout.
#pragma once

#include <memory>
#include <string>

#include "platform/core/InstanceChannel.h"

namespace platform {

class InstanceLink {
public:
    static constexpr int kSendTimeoutMs = 3000;

    // `folder` empty: the program's default folder (see InstanceChannel).
    explicit InstanceLink(const std::string& program, const std::string& folder = "");
    // Takes the hooks out of the window layer again.
    ~InstanceLink();
    InstanceLink(const InstanceLink&) = delete;
    InstanceLink& operator=(const InstanceLink&) = delete;

    // Listens and installs the hooks.  Without a usable folder the copy
    // still sends to no one and is reached by no one; false says why.
    bool Start(std::string& error);
    InstanceChannel& Channel() { return m_channel; }

private:
    LRESULT Deliver(const std::string& name, WPARAM wParam, LPARAM lParam, bool posted);
    LRESULT SendOut(UINT msg, WPARAM wParam, LPARAM lParam, bool post, int timeoutMs);

    InstanceChannel m_channel;
    bool m_installed = false;
};

} // namespace platform
