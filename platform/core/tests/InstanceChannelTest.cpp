// Messages between running copies, with real processes on both ends.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/core/InstanceChannel.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/TempDir.h"

using platform::InstanceChannel;

namespace instance_channel_test {

using ctest::ExitCode;
using ctest::Signal;
using ctest::Spawn;

// How long a copy that is alive may take to answer.  Waiting ends as soon
// as every copy has answered, so this costs nothing when they do; it is
// long only so that a loaded machine, which may leave a copy unscheduled
// for seconds, cannot fail a test.
constexpr int kPatientMs = 30000;

// Serves requests until `stop` is set by the handler; 2 if nothing comes
// for kPatientMs (the parent failed), 0 otherwise.
int ServeUntil(InstanceChannel& ch, const bool& stop) {
    while (!stop) {
        pollfd p = {ch.Fd(), POLLIN, 0};
        if (::poll(&p, 1, kPatientMs) <= 0)
            return 2;
        ch.Serve();
    }
    return 0;
}

// A copy of the program in a child: answers "QOR_SHOWAPP" with 1, "ADD"
// with the sum of its parameters, and ends at "STOP", which must come
// posted while the others come sent (exit code 4 otherwise).
pid_t StartCopy(const std::string& folder) {
    Signal ready;
    pid_t pid = Spawn([&] {
        InstanceChannel ch("QOR", folder);
        bool stop = false, wrongKind = false;
        ch.SetHandler([&](const std::string& name, WPARAM w, LPARAM l, bool posted) -> LRESULT {
            if (posted != (name == "STOP"))
                wrongKind = true;
            if (name == "QOR_SHOWAPP")
                return 1;
            if (name == "ADD")
                return static_cast<LRESULT>(w) + l;
            if (name == "STOP")
                stop = true;
            return 0;
        });
        std::string error;
        if (!ch.Listen(error))
            return 1;
        ready.Raise();
        int code = ServeUntil(ch, stop);
        return code ? code : wrongKind ? 4 : 0;
    });
    EXPECT_TRUE(ready.Wait());
    return pid;
}

int64_t ElapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since)
        .count();
}

class InstanceChannelTest : public ::testing::Test {
protected:
    std::string Folder() { return m_dir.file("run"); }
    TempDir m_dir;
};

TEST_F(InstanceChannelTest, OtherCopiesAnswerByName) {
    pid_t a = StartCopy(Folder());
    pid_t b = StartCopy(Folder());
    InstanceChannel self("QOR", Folder());
    std::string error;
    ASSERT_TRUE(self.Listen(error)) << error;
    bool selfAsked = false;
    self.SetHandler([&](const std::string&, WPARAM, LPARAM, bool) -> LRESULT {
        selfAsked = true;
        return 5;
    });

    auto answers = self.Broadcast("QOR_SHOWAPP", 0, 0, kPatientMs);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& ans : answers) {
        EXPECT_TRUE(ans.pid == a || ans.pid == b) << ans.pid;
        EXPECT_EQ(ans.result, 1);
    }
    EXPECT_NE(answers[0].pid, answers[1].pid);
    EXPECT_FALSE(selfAsked); // a copy never asks itself

    // Full 64-bit parameters travel intact, signs included.
    WPARAM w = 0x0123456789ABCDEFull;
    LPARAM l = -0x0123456789ABCDEFll - 5;
    answers = self.Broadcast("ADD", w, l, kPatientMs);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].result, -5);

    self.Post("STOP", 0, 0);
    EXPECT_EQ(ExitCode(a), 0);
    EXPECT_EQ(ExitCode(b), 0);
    // The copies took their sockets with them: nobody is left to answer.
    EXPECT_TRUE(self.Broadcast("QOR_SHOWAPP", 0, 0, kPatientMs).empty());
    int sockets = 0;
    for (auto& e : std::filesystem::directory_iterator(Folder()))
        sockets += e.path().extension() == ".sock";
    EXPECT_EQ(sockets, 1); // this copy's own
}

TEST_F(InstanceChannelTest, AHungCopyCostsOnlyTheTimeout) {
    Signal ready, release;
    pid_t hung = Spawn([&] {
        InstanceChannel ch("QOR", Folder());
        std::string error;
        if (!ch.Listen(error))
            return 1;
        ready.Raise();
        release.Wait(); // never serves
        return 0;
    });
    ASSERT_TRUE(ready.Wait());
    pid_t good = StartCopy(Folder());

    InstanceChannel self("QOR", Folder()); // a sender that does not listen itself
    // Long enough for the good copy to answer on a loaded machine.
    const int timeoutMs = 2000;
    auto start = std::chrono::steady_clock::now();
    auto answers = self.Broadcast("QOR_SHOWAPP", 0, 0, timeoutMs);
    int64_t took = ElapsedMs(start);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].pid, good);
    EXPECT_EQ(answers[0].result, 1);
    // The sender waited out the hung copy, but not without end: the bound
    // is loose because a loaded machine may be slow to wake it.
    EXPECT_GE(took, timeoutMs - 10);
    EXPECT_LT(took, timeoutMs + kPatientMs);

    // The hung copy's socket is alive, so it stays.
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/" + std::to_string(hung) + ".sock"));
    release.Raise();
    self.Post("STOP", 0, 0);
    EXPECT_EQ(ExitCode(hung), 0);
    EXPECT_EQ(ExitCode(good), 0);
}

TEST_F(InstanceChannelTest, CopiesAskingEachOtherAtOnceBothGetAnswers) {
    InstanceChannel self("QOR", Folder());
    std::string error;
    ASSERT_TRUE(self.Listen(error)) << error;
    self.SetHandler([](const std::string&, WPARAM, LPARAM, bool) -> LRESULT { return 9; });
    Signal ready;
    pid_t parent = ::getpid();
    pid_t child = Spawn([&] {
        InstanceChannel ch("QOR", Folder());
        ch.SetHandler([](const std::string&, WPARAM, LPARAM, bool) -> LRESULT { return 7; });
        std::string err;
        if (!ch.Listen(err))
            return 1;
        ready.Raise();
        auto answers = ch.Broadcast("PING", 0, 0, kPatientMs);
        return answers.size() == 1 && answers[0].pid == parent && answers[0].result == 9 ? 0 : 3;
    });
    ASSERT_TRUE(ready.Wait());
    auto answers = self.Broadcast("PING", 0, 0, kPatientMs);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].pid, child);
    EXPECT_EQ(answers[0].result, 7);
    EXPECT_EQ(ExitCode(child), 0);
}

TEST_F(InstanceChannelTest, SocketsOfDeadCopiesAreRemoved) {
    InstanceChannel self("QOR", Folder());
    // A pid that is certainly not running: a child that has ended.
    pid_t dead = Spawn([] { return 0; });
    ExitCode(dead);
    std::string stale = Folder() + "/" + std::to_string(dead) + ".sock";
    std::string halfMade = Folder() + "/" + std::to_string(dead) + ".tmp";
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, stale.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd); // the file stays, with nobody listening
    std::ofstream(halfMade) << "";
    std::ofstream(Folder() + "/notes.txt") << "left alone";

    EXPECT_TRUE(self.Broadcast("QOR_SHOWAPP", 0, 0, 1000).empty());
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(std::filesystem::exists(halfMade));
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/notes.txt"));
}

TEST_F(InstanceChannelTest, AFolderOthersCanReachIsNotUsed) {
    std::string open = m_dir.file("open");
    ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    InstanceChannel ch("QOR", open);
    std::string error;
    EXPECT_FALSE(ch.Listen(error));
    EXPECT_NE(error.find("not a private folder"), std::string::npos) << error;
    EXPECT_EQ(ch.Fd(), -1);
    ch.Serve(); // harmless when not listening
    EXPECT_TRUE(ch.Broadcast("QOR_SHOWAPP", 0, 0, 100).empty());

    // The default folder is per user and private.
    EXPECT_NE(InstanceChannel::DefaultFolder("QOR").find("QOR-instances"), std::string::npos);
}

// Raw bytes to a listening copy, then whether it answered and what its
// handler saw.
class GarbageTest : public InstanceChannelTest {
protected:
    void SetUp() override {
        m_channel = std::make_unique<InstanceChannel>("QOR", Folder());
        std::string error;
        ASSERT_TRUE(m_channel->Listen(error)) << error;
        m_channel->SetHandler([this](const std::string& name, WPARAM w, LPARAM l, bool) -> LRESULT {
            m_calls.push_back(name);
            return static_cast<LRESULT>(w) * 2 + l;
        });
    }

    int Connect() {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::string path = Folder() + "/" + std::to_string(::getpid()) + ".sock";
        std::strcpy(addr.sun_path, path.c_str());
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        return fd;
    }

    // What the copy sent back before closing, after serving once.
    std::string Exchange(const std::string& bytes, bool closeAfterSending = false) {
        int fd = Connect();
        EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        if (closeAfterSending)
            ::shutdown(fd, SHUT_WR);
        m_channel->Serve();
        m_channel->Serve();
        std::string got;
        pollfd p = {fd, POLLIN, 0};
        while (::poll(&p, 1, 0) > 0) {
            char buf[64];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            got.append(buf, static_cast<size_t>(n));
        }
        ::close(fd);
        return got;
    }

    static std::string Request(const std::string& name, uint64_t w, uint64_t l, char version = 1) {
        std::string r = "QORM";
        r += version;
        r += '\1';
        r += static_cast<char>(name.size());
        r += name;
        for (int i = 0; i < 8; ++i)
            r += static_cast<char>(w >> (8 * i));
        for (int i = 0; i < 8; ++i)
            r += static_cast<char>(l >> (8 * i));
        return r;
    }

    std::unique_ptr<InstanceChannel> m_channel;
    std::vector<std::string> m_calls;
};

TEST_F(GarbageTest, MalformedRequestsAreDroppedUnanswered) {
    struct Case {
        const char* what;
        std::string bytes;
        bool closeAfter;
    } cases[] = {
        {"not our protocol", "GET / HTTP/1.0\r\n\r\n", false},
        {"another version", Request("X", 1, 2, 2), false},
        {"empty name", Request("", 1, 2), false},
        {"NUL in the name", Request(std::string("A\0B", 3), 1, 2), false},
        {"more than one request", Request("X", 1, 2) + "QORM", false},
        {"cut short", Request("X", 1, 2).substr(0, 12), true},
        {"nothing at all", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Exchange(c.bytes, c.closeAfter), "") << c.what;
        EXPECT_TRUE(m_calls.empty()) << c.what;
    }
    // A well-formed request still gets its answer afterwards.
    std::string answer = Exchange(Request("QOR_SHOWAPP", 20, 2));
    ASSERT_EQ(answer.size(), 12u);
    EXPECT_EQ(answer.substr(0, 4), "QORA");
    EXPECT_EQ(answer[4], 42);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0], "QOR_SHOWAPP");
}

TEST_F(GarbageTest, APartialRequestDoesNotHoldUpOthers) {
    int slow = Connect();
    std::string full = Request("SLOW", 1, 0);
    ASSERT_EQ(::send(slow, full.data(), 9, 0), 9);
    m_channel->Serve(); // must return with the request incomplete
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(Exchange(Request("FAST", 3, 0)).size(), 12u);
    ASSERT_EQ(::send(slow, full.data() + 9, full.size() - 9, 0),
              static_cast<ssize_t>(full.size() - 9));
    m_channel->Serve();
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0], "FAST");
    EXPECT_EQ(m_calls[1], "SLOW");
    ::close(slow);
}

} // namespace instance_channel_test
