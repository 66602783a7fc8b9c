// Start-up and shut-down of the program: the order of what it binds, the
// message and the clean end of each failed load, the lock file that keeps it
// to one running copy, the command line and the frame's size.
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "app/CPuzzleView.h"
#include "app/testing/QORProgramFixture.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CRecentFileList.h"
#include "platform/testing/ChildProcess.h"
#include "platform/window/InstanceLink.h"
#include "platform/window/MenuTable.h"
#include "todo/CToDoListView.h"

namespace qor_startup_test {

using platform::Desktop;

// One copy of the program among others started at the same moment, in a
// process of its own: 0 when it handed over to a running copy without a
// word, 2 when it showed a message, 3 when it could not join the copies.
// A copy that takes the lock writes its process id to `started`, comes to
// the front when another copy asks (counting the requests) until `quit` is
// readable or ten quiet seconds have passed, then closes as the program
// does (its window first, then the lock), and gives 10 plus the requests
// it answered.
int RunCopy(CFormModule& holder, const std::string& moduleDir, const CString& programDir,
            int startedFd, int quitFd) {
    platform::MessageBoxScript::Reset();
    // Retries wait in real time, as a copy does in a real start.
    platform::Clock::Unfreeze();
    platform::InstanceLink own("QOR");
    std::string error;
    if (!own.Start(error))
        return 3;
    TestQORApp copy(holder, moduleDir);
    copy.SetProgramDirectory(programDir);
    if (!copy.InitApplication())
        return platform::MessageBoxScript::Shown().empty() ? 0 : 2;
    if (!platform::MessageBoxScript::Shown().empty())
        return 2;
    static int answered = 0;
    WNDCLASS wc{};
    wc.lpszClassName = "RunningCopy";
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg == ::RegisterWindowMessage("QOR_SHOWAPP")) {
            ++answered;
            return 1;
        }
        return ::DefWindowProc(hwnd, msg, wParam, lParam);
    };
    ::RegisterClass(&wc);
    HWND front = ::CreateWindow("RunningCopy", "Running copy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    const pid_t self = ::getpid();
    if (::write(startedFd, &self, sizeof self) != sizeof self)
        return 4;
    for (;;) {
        pollfd p[2] = {{own.Channel().Fd(), POLLIN, 0}, {quitFd, POLLIN, 0}};
        if (::poll(p, 2, 10000) <= 0 || (p[1].revents & (POLLIN | POLLHUP)))
            break;
        platform::Desktop::PumpUntilIdle();
    }
    ::DestroyWindow(front);
    copy.ExitInstance();
    return 10 + std::min(answered, 50);
}

// Where the fixture's copies keep their lock: the user's runtime folder.
std::string LockIn(const std::string& dir) {
    return dir + "runtime/" + CQORApp::kLockFileName;
}

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    void CloseRead() {
        if (fds[0] >= 0)
            ::close(fds[0]);
        fds[0] = -1;
    }
    void CloseWrite() {
        if (fds[1] >= 0)
            ::close(fds[1]);
        fds[1] = -1;
    }
    // The next process id written, or 0 once every writer is gone.
    pid_t ReadPid() {
        pid_t pid = 0;
        return ::read(fds[0], &pid, sizeof pid) == sizeof pid ? pid : 0;
    }
};

TEST_F(QORProgram, StartsInOrderAndEndsInReverse) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->log, (std::vector<std::string>{"module", "print", "bitmaps", "font"}));
    EXPECT_TRUE(Boxes().empty());
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(ViewClass(), "CPuzzleView");
    EXPECT_EQ(std::string(Doc()->GetNavigator()->GetCurrentUrl()), "/CPuzzleView");
    EXPECT_TRUE(app->HoldsLock());
    // The lock is the user's, never in the program's folder (which a
    // writable build folder would otherwise take).
    EXPECT_TRUE(std::filesystem::exists(LockIn(Dir())));
    EXPECT_FALSE(std::filesystem::exists(Dir() + CQORApp::kLockFileName));
    EXPECT_EQ(holder.GetBoundValues(), Doc()->GetDataObject());

    // The menus come from the program's resources.
    HMENU bar = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(bar, nullptr);
    char text[64] = {};
    ::GetMenuString(bar, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&File");
    EXPECT_GE(::GetMenuItemCount(bar), 4);

    app->log.clear();
    Exit();
    EXPECT_EQ(app->log, (std::vector<std::string>{"remove font", "unload print", "unload module"}));
    EXPECT_FALSE(std::filesystem::exists(LockIn(Dir())));
    EXPECT_EQ(Profile("QOR EXES", "Reminder EXE"), "REMINDER.EXE");
    EXPECT_NE(Profile("QOR EXES", "QOR EXE"), "(none)");
}

TEST_F(QORProgram, EachFailedLoadShowsItsMessageAndReleasesWhatWasLoaded) {
    struct Case {
        const char* failing;
        const char* message;
        std::vector<std::string> started;
    };
    const Case cases[] = {
        {"module", "Failed to load QOR module!", {"module"}},
        {"print", "Failed to load QOR print module!", {"module", "print"}},
        {"bitmaps", "Failed to load QOR bitmaps!", {"module", "print", "bitmaps"}},
        {"font", "Failed to load QOR fonts!", {"module", "print", "bitmaps", "font"}},
    };
    for (const Case& c : cases) {
        NewApp();
        platform::MessageBoxScript::Reset();
        app->failing = c.failing;
        ASSERT_TRUE(app->InitApplication()) << c.failing;
        EXPECT_FALSE(app->InitInstance()) << c.failing;
        EXPECT_EQ(app->log, c.started) << c.failing;
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.message}) << c.failing;
        EXPECT_EQ(platform::MessageBoxScript::Shown()[0].type & 0xF, static_cast<UINT>(MB_OK));
        EXPECT_EQ(Frame(), nullptr) << "no window after a failed load";
        app->log.clear();
        Exit();
        EXPECT_EQ(app->log,
                  (std::vector<std::string>{"remove font", "unload print", "unload module"}))
            << c.failing;
        EXPECT_FALSE(holder.IsLoaded()) << c.failing;
        EXPECT_FALSE(std::filesystem::exists(LockIn(Dir()))) << c.failing;
    }
}

TEST_F(QORProgram, OnlyALockHeldByAnotherCopyEndsTheStart) {
    // A lock file left behind by a copy that crashed is held by nobody.
    WriteBytes(LockIn(Dir()), "");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(app->HoldsLock());
    EXPECT_TRUE(Boxes().empty());
    Exit();

    // A read-only program folder (a folder in the lock file's place refuses
    // even the superuser) changes nothing: the lock goes to the user's
    // runtime folder, else the settings folder, and nothing is said.  Where no lock can be made at
    // all the program runs without one, still without a word.
    std::filesystem::create_directories(Dir() + "readonly/" + CQORApp::kLockFileName);
    ::chmod((Dir() + "readonly").c_str(), 0555);
    struct Case {
        const char* what;
        std::string runtime;  // XDG_RUNTIME_DIR
        std::string blocked;  // a folder where the lock would go, or ""
        std::string expected; // where the lock goes, or "" for nowhere
    };
    const Case cases[] = {
        {"runtime folder", Dir() + "runtime", "", Dir() + "runtime/"},
        {"no runtime folder", "", "", Dir() + "windows/"},
        {"runtime folder takes none", Dir() + "runtime", Dir() + "runtime/", Dir() + "windows/"},
        {"nowhere", "", Dir() + "windows/", ""},
    };
    for (const Case& c : cases) {
        Keep("XDG_RUNTIME_DIR", c.runtime);
        if (!c.blocked.empty()) {
            std::filesystem::create_directories(c.blocked + CQORApp::kLockFileName);
        }
        NewApp();
        app->SetProgramDirectory(PathResolver::ToWindows(Dir() + "readonly/"));
        platform::MessageBoxScript::Reset();
        ASSERT_TRUE(Start()) << c.what;
        EXPECT_TRUE(Boxes().empty()) << c.what;
        EXPECT_NE(Frame(), nullptr) << c.what;
        EXPECT_EQ(app->HoldsLock(), !c.expected.empty()) << c.what;
        if (!c.expected.empty()) {
            EXPECT_EQ(std::string(app->GetLockFilePath()),
                      std::string(PathResolver::ToWindows(c.expected + CQORApp::kLockFileName)))
                << c.what;
        }
        Exit();
        if (!c.expected.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.expected + CQORApp::kLockFileName)) << c.what;
        }
    }
    ::chmod((Dir() + "readonly").c_str(), 0755);
}

TEST_F(QORProgram, ASecondCopyBringsTheRunningOneToTheFrontAndEnds) {
    ASSERT_TRUE(Start());
    // Something else is in front of the running copy.
    HWND other =
        ::CreateWindow(AfxRegisterWndClass(0), "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                       0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ::SetForegroundWindow(other);
    ASSERT_NE(::GetForegroundWindow(), Frame()->m_hWnd);

    pid_t second = ctest::Spawn([&] {
        platform::MessageBoxScript::Reset();
        // A process of its own, with its own place among the copies.
        platform::InstanceLink own("QOR");
        std::string error;
        if (!own.Start(error))
            return 3;
        TestQORApp copy(holder, Dir());
        copy.SetProgramDirectory(ProgramDir());
        const BOOL started = copy.InitApplication();
        return started ? 1 : platform::MessageBoxScript::Shown().empty() ? 0 : 2;
    });
    // The running copy answers from its message pump while the second waits.
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(second, &status, WNOHANG)) == 0) {
        pollfd p = {link->Channel().Fd(), POLLIN, 0};
        ::poll(&p, 1, 100);
        Desktop::PumpUntilIdle();
    }
    ASSERT_EQ(done, second);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second copy ends quietly";
    EXPECT_EQ(::GetForegroundWindow(), Frame()->m_hWnd);
    EXPECT_TRUE(app->HoldsLock());
    EXPECT_EQ(Frame()->SendMessage(app->GetShowAppMessage(), 0, 0), 1);
}

TEST_F(QORProgram, TenCopiesStartedAtOnceInAReadOnlyProgramFolderLeaveOneRunning) {
    link.reset(); // the copies are all in children
    const std::string folder = Dir() + "readonly/";
    std::filesystem::create_directories(folder + CQORApp::kLockFileName);
    ::chmod(folder.c_str(), 0555);
    const CString programDir = PathResolver::ToWindows(folder);
    Pipe started, quit, go;
    std::vector<pid_t> copies;
    for (int i = 0; i < 10; ++i) {
        copies.push_back(ctest::Spawn([&] {
            quit.CloseWrite();
            char c;
            if (::read(go.fds[0], &c, 1) != 1)
                return 5;
            return RunCopy(holder, Dir(), programDir, started.fds[1], quit.fds[0]);
        }));
    }
    started.CloseWrite();
    // All ten go at once.
    EXPECT_EQ(::write(go.fds[1], "gggggggggg", 10), 10);
    const pid_t running = started.ReadPid();
    ASSERT_NE(running, 0) << "no copy took the lock";
    for (pid_t pid : copies) {
        if (pid != running) {
            EXPECT_EQ(ctest::ExitCode(pid), 0) << "each other copy hands over without a word";
        }
    }
    quit.CloseWrite();
    const int code = ctest::ExitCode(running);
    EXPECT_GE(code, 10) << "the one copy ran";
    EXPECT_EQ(started.ReadPid(), 0) << "only one copy ran";
    EXPECT_TRUE(std::filesystem::exists(folder + CQORApp::kLockFileName));
    EXPECT_FALSE(std::filesystem::exists(Dir() + "runtime/" + CQORApp::kLockFileName))
        << "the running copy took its lock away when it closed";
    ::chmod(folder.c_str(), 0755);
}

TEST_F(QORProgram, ACopyStartedWhileTheRunningOneClosesEitherReachesItOrRuns) {
    link.reset(); // the copies are all in children
    for (int round = 0; round < 200; ++round) {
        Pipe started, quitFirst, quitSecond;
        const pid_t first = ctest::Spawn([&] {
            quitFirst.CloseWrite();
            quitSecond.CloseWrite();
            return RunCopy(holder, Dir(), ProgramDir(), started.fds[1], quitFirst.fds[0]);
        });
        ASSERT_EQ(started.ReadPid(), first) << "round " << round;
        // The running copy starts closing as the next one starts.
        quitFirst.CloseWrite();
        const pid_t second = ctest::Spawn([&] {
            quitSecond.CloseWrite();
            return RunCopy(holder, Dir(), ProgramDir(), started.fds[1], quitSecond.fds[0]);
        });
        started.CloseWrite();
        const bool secondRan = started.ReadPid() == second;
        quitSecond.CloseWrite();
        const int firstCode = ctest::ExitCode(first);
        const int secondCode = ctest::ExitCode(second);
        ASSERT_GE(firstCode, 10) << "round " << round;
        const bool reached = firstCode > 10;
        if (secondRan) {
            ASSERT_GE(secondCode, 10) << "round " << round;
        } else {
            ASSERT_EQ(secondCode, 0) << "round " << round;
        }
        ASSERT_TRUE(secondRan || reached)
            << "round " << round << ": the new copy neither reached the running one nor ran";
        ASSERT_FALSE(std::filesystem::exists(LockIn(Dir()))) << "round " << round;
    }
}

TEST_F(QORProgram, TheLastFileIsReopenedOnlyWhileItExists) {
    ASSERT_TRUE(Start());
    SetText("TFD_COMPANY", "Acme");
    NextFileName() = std::string(WinFile("last.qor"));
    Command(ID_FILE_SAVE);
    Exit();
    EXPECT_EQ(Profile("Last File", "Last File"), std::string(WinFile("last.qor")));

    NewApp();
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::string(Doc()->GetPathName()), std::string(WinFile("last.qor")));
    EXPECT_EQ(Text("TFD_COMPANY"), "Acme");
    Exit();

    std::filesystem::remove(File("last.qor"));
    NewApp();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(QORProgram, RecentFilesThatAreGoneLeaveTheListInOrder) {
    for (const char* name : {"a.qor", "b.qor", "c.qor", "d.qor"})
        WriteBytes(File(name), "");
    ASSERT_TRUE(Start());
    // Most recent first: d, c, b, a.
    for (const char* name : {"a.qor", "b.qor", "c.qor", "d.qor"})
        app->AddToRecentFileList(WinFile(name));
    Exit();
    std::filesystem::remove(File("d.qor"));
    std::filesystem::remove(File("b.qor"));
    NewApp();
    ASSERT_TRUE(Start());
    ASSERT_NE(app->m_pRecentFileList, nullptr);
    EXPECT_EQ(app->m_pRecentFileList->GetSize() > 1 ? std::string((*app->m_pRecentFileList)[0])
                                                    : "",
              std::string(WinFile("c.qor")));
    EXPECT_EQ(std::string((*app->m_pRecentFileList)[1]), std::string(WinFile("a.qor")));
    EXPECT_TRUE((*app->m_pRecentFileList)[2].IsEmpty());
}

TEST_F(QORProgram, OnlyABareToDoCommandLineShowsTheListWithoutTheStartUpStepOfItsFile) {
    ASSERT_TRUE(Start());
    NextFileName() = std::string(WinFile("todo.qor"));
    SetText("TFD_COMPANY", "Acme");
    Command(ID_FILE_SAVE);
    Exit();

    struct Case {
        std::vector<std::string> args;
        const char* view;
        const char* url;
        bool startupPosted;
    };
    const Case cases[] = {
        {{"/TODOLIST"}, "CToDoListView", "/TODOLIST/0/0", false},
        // Rows given: the list, and the start-up step with its reminders.
        {{"/TODOLIST/4/2"}, "CToDoListView", "/TODOLIST/4/2", true},
        {{}, "CPuzzleView", "/CPuzzleView", true},
        {{"/TODOLISTS"}, "CPuzzleView", "/CPuzzleView", true},
        {{"/todolist"}, "CPuzzleView", "/CPuzzleView", true},
    };
    for (const Case& c : cases) {
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        NewApp();
        app->SetArguments(c.args);
        ASSERT_TRUE(app->InitApplication());
        ASSERT_TRUE(app->InitInstance()) << what;
        MSG msg;
        EXPECT_EQ(
            ::PeekMessage(&msg, Frame()->m_hWnd, WM_APP_STARTUP, WM_APP_STARTUP, PM_NOREMOVE) != 0,
            c.startupPosted)
            << what;
        Desktop::PumpUntilIdle();
        EXPECT_EQ(ViewClass(), c.view) << what;
        EXPECT_EQ(std::string(Doc()->GetNavigator()->GetCurrentUrl()), c.url) << what;
        EXPECT_EQ(std::string(Doc()->GetPathName()), std::string(WinFile("todo.qor"))) << what;
        EXPECT_FALSE(app->IsFirstOpenPending()) << what;
        // A later open always has its start-up step.
        ASSERT_NE(app->OpenDocumentFile(WinFile("todo.qor")), nullptr);
        EXPECT_NE(::PeekMessage(&msg, Frame()->m_hWnd, WM_APP_STARTUP, WM_APP_STARTUP, PM_NOREMOVE),
                  0)
            << what;
        Exit();
    }
}

TEST_F(QORProgram, TheFrameIsNeverLargerThan640By480) {
    struct Case {
        RECT work;
        RECT frame;
    };
    const Case cases[] = {
        {{0, 0, 800, 600}, {80, 60, 720, 540}},
        {{0, 0, 640, 480}, {0, 0, 640, 480}},
        {{10, 20, 610, 420}, {10, 20, 610, 420}},
        {{0, 0, 1024, 500}, {192, 10, 832, 490}},
    };
    for (const Case& c : cases) {
        NewApp();
        Desktop::Reset(1024, 768);
        Desktop::SetWorkArea(c.work);
        ASSERT_TRUE(Start());
        CRect r;
        Frame()->GetWindowRect(&r);
        EXPECT_EQ(r, CRect(c.frame)) << c.work.right << "x" << c.work.bottom;
        MINMAXINFO info{};
        Frame()->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        const POINT size{c.frame.right - c.frame.left, c.frame.bottom - c.frame.top};
        for (POINT p : {info.ptMaxSize, info.ptMinTrackSize, info.ptMaxTrackSize})
            EXPECT_TRUE(p.x == size.x && p.y == size.y) << p.x << "x" << p.y;
        EXPECT_FALSE(Frame()->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX));
        Exit();
    }
}

TEST_F(QORProgram, VisitedLinksLastFromOneRunToTheNext) {
    // Stored: 51 links, so only the first 50 are read.
    ASSERT_TRUE(Start());
    Exit();
    for (int i = 0; i <= 50; ++i) {
        CString key, link;
        key.Format("Anchor %i", i);
        link.Format("/EXPHELP/P%i/@", i);
        app->WriteProfileString("Anchors", key, link);
    }
    NewApp();
    ASSERT_TRUE(Start());
    CStringList& links = app->GetVisitedLinks();
    EXPECT_EQ(links.GetCount(), CQORApp::kMaxVisitedLinks);
    EXPECT_EQ(std::string(links.GetHead()), "/EXPHELP/P0/@");
    EXPECT_EQ(std::string(links.GetTail()), "/EXPHELP/P49/@");

    // The pages keep two; the rest of the stored keys go at the end.
    links.RemoveAll();
    links.AddTail("/EXPHELP/F257/@");
    links.AddTail("/EXPHELP/F218/@");
    Exit();
    EXPECT_EQ(Profile("Anchors", "Anchor 1"), "/EXPHELP/F218/@");
    EXPECT_EQ(Profile("Anchors", "Anchor 2"), "(none)");
    EXPECT_EQ(Profile("Anchors", "Anchor 49"), "(none)");

    // An empty value ends the list early.
    NewApp();
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->GetVisitedLinks().GetCount(), 2);
}

TEST_F(QORProgram, AStartThatEndsEarlyKeepsTheStoredLinks) {
    ASSERT_TRUE(Start());
    app->GetVisitedLinks().AddTail("/EXPHELP/F257/@");
    Exit();
    NewApp();
    app->failing = "bitmaps";
    EXPECT_FALSE(Start());
    Exit();
    EXPECT_EQ(Profile("Anchors", "Anchor 0"), "/EXPHELP/F257/@");
}

} // namespace qor_startup_test
