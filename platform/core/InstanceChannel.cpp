/*
 * Passes named messages with two numbers between running copies of a program, over Unix sockets in
 * a folder private to the user. Each listening copy publishes a socket named after its process id,
 * and senders find their peers by reading the folder. Post sends and closes at once, while
 * Broadcast keeps the connections open and gathers answers until a deadline. On the receiving side
 * Serve takes ready events from an epoll descriptor, Accept admits connections, and Read collects
 * one request per connection and calls the handler. Listen must have succeeded before Serve does
 * anything, but sending does not need it.
 */
#include "platform/core/InstanceChannel.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// A request: "QORM", version, flags (bit 0: an answer is wanted), name
// length, the name, then wParam and lParam as 8 bytes each, low byte first.
// An answer: "QORA" and the result as 8 bytes.
const char kRequestMagic[4] = {'Q', 'O', 'R', 'M'};
const char kAnswerMagic[4] = {'Q', 'O', 'R', 'A'};
const unsigned char kVersion = 1;
const unsigned char kWantsAnswer = 1;
// Four bytes of magic, then one each for version, flags and name length; the name starts at offset
// 7.
const size_t kHeader = 7;
// Four bytes of magic and eight of result.
const size_t kAnswerSize = 12;
const size_t kMaxConnections = 16;

// Shifting fixes the byte order whatever the machine's own: 0x0102 is written as 02 01 and six
// zero bytes. GetU64 reads from the last byte down to undo this.
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint64_t GetU64(const char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// The name must have passed NameIsValid, since its length has to fit in one byte. A name of 3
// bytes makes a request of 7 + 3 + 16 = 26 bytes.
std::string Request(const std::string& name, WPARAM wParam, LPARAM lParam, bool wantsAnswer) {
    std::string out(kRequestMagic, 4);
    out += static_cast<char>(kVersion);
    out += static_cast<char>(wantsAnswer ? kWantsAnswer : 0);
    out += static_cast<char>(name.size());
    out += name;
    PutU64(out, static_cast<uint64_t>(wParam));
    PutU64(out, static_cast<uint64_t>(lParam));
    return out;
}

bool NameIsValid(const std::string& name) {
    return !name.empty() && name.size() <= 255 && name.find('\0') == std::string::npos;
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // The path needs room for its closing NUL too, so a path exactly as long as sun_path is
    // refused.
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// "<pid><suffix>" -> pid, or 0.
pid_t PidOfEntry(const char* entry, const char* suffix) {
    size_t len = std::strlen(entry), slen = std::strlen(suffix);
    // At most nine digits are accepted, which keeps the number below within 32 bits. For
    // "1234.sock" the length is 9 and the suffix 5, leaving four digits; a bare ".sock" is
    // refused.
    if (len <= slen || len - slen > 9 || std::strcmp(entry + len - slen, suffix) != 0)
        return 0;
    pid_t pid = 0;
    for (size_t i = 0; i < len - slen; ++i) {
        if (entry[i] < '0' || entry[i] > '9')
            return 0;
        pid = pid * 10 + (entry[i] - '0');
    }
    return pid;
}

// The steady clock does not jump when the system time is set, so Broadcast's deadline stays true.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// The override is used as it stands, while the runtime folder has to be an absolute path. The name
// in /tmp carries the user id, so that users do not meet in one folder.
std::string InstanceChannel::DefaultFolder(const std::string& program) {
    if (const char* dir = std::getenv("QOR_INSTANCE_DIR"); dir && *dir)
        return dir;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && run[0] == '/')
        return std::string(run) + "/" + program + "-instances";
    return "/tmp/" + program + "-instances-" + std::to_string(geteuid());
}

InstanceChannel::InstanceChannel(const std::string& program, const std::string& folder)
    : m_folder(folder.empty() ? DefaultFolder(program) : folder) {
    // Made private from the start; an existing folder is checked instead.
    ::mkdir(m_folder.c_str(), 0700);
}

InstanceChannel::~InstanceChannel() {
    for (auto& [fd, c] : m_connections)
        ::close(fd);
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        // A child that inherited this object must not take the parent's name away.
        if (getpid() == m_owner)
            ::unlink(m_socketPath.c_str());
    }
    if (m_pollFd >= 0)
        ::close(m_pollFd);
}

bool InstanceChannel::FolderUsable(std::string& error) const {
    struct stat st;
    // lstat does not follow a symbolic link, so a link in the folder's place fails the directory
    // test below.
    if (::lstat(m_folder.c_str(), &st) != 0) {
        error = m_folder + ": " + std::strerror(errno);
        return false;
    }
    // No permission for group or others may be set: 0700 passes, 0750 leaves 050 and fails.
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
        error = m_folder + ": not a private folder of this user";
        return false;
    }
    return true;
}

bool InstanceChannel::Listen(std::string& error) {
    if (m_listenFd >= 0)
        return true;
    if (!FolderUsable(error))
        return false;
    pid_t pid = getpid();
    std::string path = m_folder + "/" + std::to_string(pid) + ".sock";
    std::string temp = m_folder + "/" + std::to_string(pid) + ".tmp";
    sockaddr_un addr, tempAddr;
    if (!FillAddress(path, addr) || !FillAddress(temp, tempAddr)) {
        error = m_folder + ": path too long for a socket";
        return false;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    // Bound and listening under a temporary name first: a sender that finds
    // the final name must never see it refuse, which would mark it stale.
    ::unlink(temp.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&tempAddr), sizeof tempAddr) != 0 ||
        ::listen(fd, 16) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        error = temp + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // The epoll descriptor itself becomes readable when any socket in it is ready, which lets
    // Broadcast wait for incoming requests through this single descriptor. A peer that connected
    // since the rename is waiting in the queue and is reported by the first wait.
    int ep = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    if (ep < 0 || ::epoll_ctl(ep, EPOLL_CTL_ADD, fd, &ev) != 0) {
        // The rename has already happened here, so it is the final name that has to be removed.
        error = std::string("epoll: ") + std::strerror(errno);
        if (ep >= 0)
            ::close(ep);
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    // The members are set only once every step has succeeded, so a failed Listen changes none of
    // them and can be tried again.
    m_listenFd = fd;
    m_pollFd = ep;
    m_socketPath = path;
    m_owner = pid;
    return true;
}

void InstanceChannel::Drop(int fd) {
    ::epoll_ctl(m_pollFd, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    // Destroys the connection's buffer, so a caller holding an iterator or reference to it must
    // return without using it.
    m_connections.erase(fd);
}

void InstanceChannel::Accept() {
    // Takes every waiting connection; the listening socket does not block, so an empty queue makes
    // accept4 fail and ends the loop.
    for (;;) {
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        ucred cred{};
        socklen_t len = sizeof cred;
        bool sameUser =
            ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == geteuid();
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        // A connection from another user or above the limit is closed unread; its sender sees the
        // end of the stream and no answer.
        if (!sameUser || m_connections.size() >= kMaxConnections ||
            ::epoll_ctl(m_pollFd, EPOLL_CTL_ADD, fd, &ev) != 0) {
            ::close(fd);
            continue;
        }
        m_connections[fd] = Connection();
    }
}

void InstanceChannel::Read(int fd) {
    // The descriptor may be gone by now: a handler run for an earlier event of the same batch can
    // re-enter Serve and finish this connection first.
    auto it = m_connections.find(fd);
    if (it == m_connections.end())
        return;
    char buf[512];
    ssize_t got = ::recv(fd, buf, sizeof buf, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (got <= 0) {
        Drop(fd); // gone before its request was complete
        return;
    }
    std::string& in = it->second.in;
    in.append(buf, static_cast<size_t>(got));
    size_t have = in.size();
    // Tests whatever has arrived so far, so a wrong start is dropped without waiting for the rest.
    // With two bytes in hand only those two are compared, and an empty name is refused as soon as
    // its length is known.
    bool garbage = std::memcmp(in.data(), kRequestMagic, std::min<size_t>(have, 4)) != 0 ||
                   (have > 4 && static_cast<unsigned char>(in[4]) != kVersion) ||
                   (have > 6 && in[6] == 0);
    // Stays 0 until the length byte is there. The longest request is 7 + 255 + 16 = 278 bytes.
    size_t total = have > 6 ? kHeader + static_cast<unsigned char>(in[6]) + 16 : 0;
    // A connection carries exactly one request, so bytes beyond its end count as garbage too.
    if (garbage || (total && have > total)) {
        Drop(fd);
        return;
    }
    // The part read so far stays in the connection's buffer, and the next readable event adds to
    // it.
    if (!total || have < total)
        return;
    // For a request of 26 bytes this takes 3 bytes from offset 7; the two numbers follow at
    // offsets 10 and 18.
    std::string name = in.substr(kHeader, total - kHeader - 16);
    WPARAM wParam = static_cast<WPARAM>(GetU64(in.data() + total - 16));
    LPARAM lParam = static_cast<LPARAM>(GetU64(in.data() + total - 8));
    bool wantsAnswer = (static_cast<unsigned char>(in[5]) & kWantsAnswer) != 0;
    if (!NameIsValid(name)) {
        Drop(fd);
        return;
    }
    // The connection leaves the table before the handler runs: the handler
    // may pump messages and so come back into Serve.
    ::epoll_ctl(m_pollFd, EPOLL_CTL_DEL, fd, nullptr);
    // This also frees the buffer that the request was read into, which is why the name, numbers
    // and flag were copied out first. From here on the descriptor belongs to this call alone, so
    // every way out has to close it.
    m_connections.erase(it);
    LRESULT result = 0;
    try {
        // The last argument is true for a posted message, whose result goes nowhere. Without a
        // handler the answer is 0.
        result = m_handler ? m_handler(name, wParam, lParam, !wantsAnswer) : 0;
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (wantsAnswer) {
        std::string answer(kAnswerMagic, 4);
        PutU64(answer, static_cast<uint64_t>(result));
        // A fresh socket's buffer always takes 12 bytes; a sender that gave
        // up has closed its end, which MSG_NOSIGNAL turns into an error.
        ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    ::close(fd);
}

void InstanceChannel::Serve() {
    if (m_pollFd < 0)
        return;
    // A few rounds at most, so a peer that keeps sending cannot hold the pump.
    for (int round = 0; round < 8; ++round) {
        // Room for the listening socket and all 16 connections, so one wait can report everything
        // that is ready.
        epoll_event events[32];
        // A timeout of 0 makes this a check rather than a wait, so Serve returns at once when
        // nothing is ready.
        int n = ::epoll_wait(m_pollFd, events, 32, 0);
        if (n <= 0)
            return;
        for (int i = 0; i < n; ++i) {
            if (events[i].data.fd == m_listenFd)
                Accept();
            else
                Read(events[i].data.fd);
        }
    }
}

// The caller owns the returned sockets and has to close them. This copy's own entry is left out.
std::vector<int> InstanceChannel::ConnectToPeers() {
    std::vector<int> peers;
    std::string error;
    if (!FolderUsable(error))
        return peers;
    DIR* dir = ::opendir(m_folder.c_str());
    if (!dir)
        return peers;
    pid_t self = getpid();
    while (dirent* entry = ::readdir(dir)) {
        std::string path = m_folder + "/" + entry->d_name;
        if (pid_t pid = PidOfEntry(entry->d_name, ".tmp")) {
            // A copy that died between binding and publishing its socket.
            if (pid != self && ::kill(pid, 0) != 0 && errno == ESRCH)
                ::unlink(path.c_str());
            continue;
        }
        pid_t pid = PidOfEntry(entry->d_name, ".sock");
        sockaddr_un addr;
        if (!pid || pid == self || !FillAddress(path, addr))
            continue;
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // The peers reached so far are still returned.
        if (fd < 0)
            break;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            // Nobody listens there any more: the copy is gone.
            if (errno == ECONNREFUSED)
                ::unlink(path.c_str());
            ::close(fd);
            continue;
        }
        // Any other connect error, such as a full queue, skips the peer for this message but
        // leaves its name in place.
        peers.push_back(fd);
    }
    ::closedir(dir);
    return peers;
}

// Failed sends are ignored. Closing straight away loses nothing already sent, as the receiver can
// still read the queued bytes before it sees the end.
void InstanceChannel::Post(const std::string& name, WPARAM wParam, LPARAM lParam) {
    if (!NameIsValid(name))
        return;
    std::string request = Request(name, wParam, lParam, false);
    for (int fd : ConnectToPeers()) {
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(fd);
    }
}

std::vector<InstanceChannel::Answer>
InstanceChannel::Broadcast(const std::string& name, WPARAM wParam, LPARAM lParam, int timeoutMs) {
    std::vector<Answer> answers;
    if (!NameIsValid(name))
        return answers;
    std::string request = Request(name, wParam, lParam, true);
    struct Pending {
        int fd;
        pid_t pid;
        std::string in;
    };
    std::vector<Pending> pending;
    for (int fd : ConnectToPeers()) {
        ucred cred{};
        socklen_t len = sizeof cred;
        // A peer that did not take the whole request could not answer it, so a short send drops it
        // like a failed one.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 ||
            ::send(fd, request.data(), request.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
                static_cast<ssize_t>(request.size())) {
            ::close(fd);
            continue;
        }
        pending.push_back({fd, cred.pid, std::string()});
    }
    // A negative timeout counts as 0; the requests are then sent, but no answer is waited for.
    int64_t deadline = NowMs() + std::max(0, timeoutMs);
    while (!pending.empty()) {
        int64_t left = deadline - NowMs();
        if (left <= 0)
            break;
        // Rebuilt each round because answered peers leave the list. Entry i belongs to pending[i],
        // and this copy's own descriptor comes last.
        std::vector<pollfd> fds;
        for (const Pending& p : pending)
            fds.push_back({p.fd, POLLIN, 0});
        if (m_pollFd >= 0)
            fds.push_back({m_pollFd, POLLIN, 0});
        int n = ::poll(fds.data(), fds.size(), static_cast<int>(left));
        if (n < 0 && errno != EINTR)
            break;
        // An interrupted or timed-out poll goes back to the top, where the remaining time is
        // worked out again.
        if (n <= 0)
            continue;
        // Goes backwards so that erasing an entry moves only those already handled, and fds[i]
        // keeps matching pending[i].
        for (size_t i = pending.size(); i-- > 0;) {
            if (!fds[i].revents)
                continue;
            Pending& p = pending[i];
            char buf[kAnswerSize];
            // Asks only for the bytes still missing: after 5 of the 12, at most 7 more. The stored
            // answer can thus never exceed its fixed size.
            ssize_t got = ::recv(p.fd, buf, kAnswerSize - p.in.size(), 0);
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            // A peer that closes or fails before its answer is complete is dropped and simply has
            // no entry in the result.
            bool done = got <= 0;
            if (got > 0) {
                p.in.append(buf, static_cast<size_t>(got));
                if (p.in.size() == kAnswerSize) {
                    if (std::memcmp(p.in.data(), kAnswerMagic, 4) == 0)
                        answers.push_back({p.pid, static_cast<LRESULT>(GetU64(p.in.data() + 4))});
                    done = true;
                }
            }
            if (done) {
                ::close(p.fd);
                pending.erase(pending.begin() + static_cast<ptrdiff_t>(i));
            }
        }
        // Requests to this copy are answered meanwhile (see the header).
        if (m_pollFd >= 0 && fds.back().revents)
            Serve();
    }
    // Peers still silent at the deadline are given up; their later answers find this end closed.
    for (const Pending& p : pending)
        ::close(p.fd);
    return answers;
}

} // namespace platform
