// Registered messages broadcast from one running copy's windows to
// another's, through the window layer, with real processes on both ends.
#include "platform/testing/WindowTestUtil.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/testing/ChildProcess.h"
#include "platform/testing/TempDir.h"
#include "platform/window/InstanceLink.h"

using platform::Desktop;
using platform::InstanceLink;

namespace instance_link_test {

struct Seen {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    int count = 0;
};

// What the top-level window of each copy saw of the registered messages.
Seen& ShowSeen() {
    static Seen seen;
    return seen;
}
UINT& ShowId() {
    static UINT id = 0;
    return id;
}
UINT& QuitId() {
    static UINT id = 0;
    return id;
}
LRESULT& ShowAnswer() {
    static LRESULT answer = 0;
    return answer;
}

LRESULT FrameProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == ShowId() && ShowId()) {
        ShowSeen() = Seen{m, wp, lp, ShowSeen().count + 1};
        return ShowAnswer();
    }
    if (m == QuitId() && QuitId()) {
        PostQuitMessage(7);
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

HWND MakeFrame(const char* title) {
    WNDCLASS wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "LinkFrame";
    RegisterClass(&wc);
    return CreateWindow("LinkFrame", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                        nullptr, nullptr, nullptr, nullptr);
}

using ctest::ExitCode;
using ctest::Signal;

// How long the other copy waits for the next request before it gives up
// (the sender failed).  Long, so that a loaded machine cannot fail a test;
// it costs nothing while requests come.
constexpr int kPatientMs = 30000;

class InstanceLinkTest : public wtest::WindowTest {
protected:
    void TearDown() override {
        ShowId() = QuitId() = 0;
        ShowSeen() = Seen();
        wtest::WindowTest::TearDown();
    }
    std::string Folder() { return m_dir.file("run"); }
    TempDir m_dir;
};

// Another copy of the program: its main frame answers "LINK_SHOWAPP" with
// 1 and ends the copy on "LINK_QUIT".  It registers its names in another
// order and letter case than the sender, so its ids differ from the
// sender's.  Exit code 0 when it saw exactly one LINK_SHOWAPP with 5 and -6.
// A copy given `release` never pumps: it hangs until the sender raises it.
pid_t StartCopy(const std::string& folder, Signal* release = nullptr) {
    Signal ready;
    pid_t pid = ::fork();
    if (pid != 0) {
        EXPECT_TRUE(ready.Wait());
        return pid;
    }
    Desktop::Reset(300, 200);
    RegisterWindowMessage("link_quit");
    RegisterWindowMessage("an unrelated message of this copy");
    ShowId() = RegisterWindowMessage("Link_ShowApp");
    QuitId() = RegisterWindowMessage("LINK_QUIT");
    ShowAnswer() = 1;
    MakeFrame("Other copy");
    InstanceLink link("QOR", folder);
    std::string error;
    if (!link.Start(error))
        ::_exit(1);
    ready.Raise();
    if (release)
        ::_exit(release->Wait() ? 0 : 4);
    // The message pump serves requests from other copies; nothing else
    // happens in this copy, so it waits on the channel between turns.
    while (!Desktop::QuitPending()) {
        pollfd p = {link.Channel().Fd(), POLLIN, 0};
        if (::poll(&p, 1, kPatientMs) <= 0)
            ::_exit(2);
        Desktop::PumpUntilIdle();
    }
    const Seen& s = ShowSeen();
    bool ok = s.count == 1 && s.msg == ShowId() && s.wParam == 5 && s.lParam == -6;
    ::_exit(ok ? 0 : 3);
}

TEST_F(InstanceLinkTest, BroadcastsReachTheOtherCopysWindowsByName) {
    pid_t other = StartCopy(Folder());
    ShowId() = RegisterWindowMessage("LINK_SHOWAPP");
    QuitId() = RegisterWindowMessage("LINK_QUIT");
    HWND self = MakeFrame("This copy");
    InstanceLink link("QOR", Folder());
    std::string error;
    ASSERT_TRUE(link.Start(error)) << error;

    // This copy's own windows get the message too; the answer is the other copy's.
    EXPECT_EQ(SendMessage(HWND_BROADCAST, ShowId(), 5, -6), 1);
    EXPECT_EQ(ShowSeen().count, 1);
    EXPECT_EQ(ShowSeen().wParam, 5u);

    // Posted, it reaches the other copy's queue; this copy's frame gets it
    // from its own queue (and so also ends its loop).
    EXPECT_TRUE(PostMessage(HWND_BROADCAST, QuitId(), 0, 0));
    EXPECT_EQ(ExitCode(other), 0);
    Desktop::PumpUntilIdle();
    int code = 0;
    EXPECT_TRUE(Desktop::QuitPending(&code));
    EXPECT_EQ(code, 7);
    // Messages that were not registered stay in this process.
    EXPECT_EQ(SendMessage(HWND_BROADCAST, WM_USER + 1, 0, 0), 0);
    EXPECT_TRUE(IsWindow(self));
}

TEST_F(InstanceLinkTest, AHungCopyCostsTheSenderOnlyItsTimeout) {
    Signal release;
    pid_t hung = StartCopy(Folder(), &release);
    ShowId() = RegisterWindowMessage("LINK_SHOWAPP");
    InstanceLink link("QOR", Folder());
    std::string error;
    ASSERT_TRUE(link.Start(error)) << error;

    DWORD_PTR result = 99;
    auto start = std::chrono::steady_clock::now();
    EXPECT_NE(SendMessageTimeout(HWND_BROADCAST, ShowId(), 5, -6, SMTO_ABORTIFHUNG, 200, &result),
              0);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start)
                    .count();
    EXPECT_EQ(result, 0u);
    // The sender waited out the hung copy, but not without end: the bound
    // is loose because a loaded machine may be slow to wake it.
    EXPECT_GE(took, 190);
    EXPECT_LT(took, 200 + kPatientMs);
    release.Raise();
    EXPECT_EQ(ExitCode(hung), 0);

    // To one window of this process it is an ordinary send.
    HWND self = MakeFrame("This copy");
    ShowAnswer() = 4;
    EXPECT_NE(SendMessageTimeout(self, ShowId(), 1, 2, SMTO_NORMAL, 10, &result), 0);
    EXPECT_EQ(result, 4u);
    EXPECT_EQ(SendMessageTimeout(reinterpret_cast<HWND>(0x5150), ShowId(), 1, 2, 0, 10, &result),
              0);
    ShowAnswer() = 0;
}

} // namespace instance_link_test
