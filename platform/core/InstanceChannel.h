// Messages between running copies of one program for one user.  Each copy
// listens on a Unix-domain socket named after its process id in a private
// per-user folder ($XDG_RUNTIME_DIR/<program>-instances, else
// /tmp/<program>-instances-<uid> with mode 0700; QOR_INSTANCE_DIR names
// another folder, for tests).  A folder that is not a directory owned by
// this user and closed to everyone else is not used: the channel then
// neither listens nor reaches anyone.
//
// A request carries a registered message by NAME (each copy maps it to its
// own id), wParam and lParam; the answer is the LRESULT the receiving copy's
// handler returned.  Broadcast asks every other copy at once and waits at
// most `timeoutMs` in all, so a hung copy costs the sender only the
// timeout.  While it waits it keeps answering requests made to this copy,
// so two copies that ask each other at the same time do not wait on each
// other.  Sockets left by copies that died are removed when found; a peer
// that sends something malformed, or belongs to another user, is dropped
// without an answer.
//
// The message pump serves requests: Fd() becomes readable when one may be
// waiting, and Serve() answers whatever has arrived, never blocking.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace platform {

class InstanceChannel {
public:
    struct Answer {
        pid_t pid;
        LRESULT result;
    };
    // `posted`: the sender does not wait, and the answer goes nowhere.
    using Handler =
        std::function<LRESULT(const std::string& name, WPARAM wParam, LPARAM lParam, bool posted)>;

    // `folder` empty: the default folder for `program` described above.
    explicit InstanceChannel(const std::string& program, const std::string& folder = "");
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // Starts listening; false with the reason in `error`.
    bool Listen(std::string& error);
    bool IsListening() const { return m_listenFd >= 0; }
    // Without a handler every request is answered 0.
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // Readable when requests may wait; -1 when not listening.
    int Fd() const { return m_pollFd; }
    // Accepts and answers what has arrived, without waiting for more.
    void Serve();

    // Sends to every other running copy and collects the answers given
    // within `timeoutMs`.  Names are 1 to 255 bytes.
    std::vector<Answer> Broadcast(const std::string& name, WPARAM wParam, LPARAM lParam,
                                  int timeoutMs);
    // Sends without waiting for answers (PostMessage to every copy).
    void Post(const std::string& name, WPARAM wParam, LPARAM lParam);

    const std::string& Folder() const { return m_folder; }
    static std::string DefaultFolder(const std::string& program);

private:
    struct Connection {
        std::string in;
    };
    bool FolderUsable(std::string& error) const;
    void Accept();
    void Read(int fd);
    void Drop(int fd);
    std::vector<int> ConnectToPeers();

    std::string m_folder;
    std::string m_socketPath;
    pid_t m_owner = 0;
    int m_listenFd = -1;
    int m_pollFd = -1;
    Handler m_handler;
    std::map<int, Connection> m_connections;
};

} // namespace platform
