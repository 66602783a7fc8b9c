// The program's help: the help file has a page for every topic the frame
// maps ids to, the help window opens on them (from help calls, the Help
// menu, F1 on the start page, on a menu item and in a dialog), follows its
// links, goes back and closes; the message filters that keep the program's
// keys working while a window holds the mouse or a menu or dialog is open.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/CHelpWnd.h"
#include "app/CSplashDlg.h"
#include "app/core/CResourceFile.h"
#include "app/testing/QORProgramFixture.h"
#include "controls/CBMPButton.h"
#include "platform/framework/AfxRes.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/MenuTable.h"
#include "platform/window/VirtualKeys.h"

namespace qor_help_test {

using platform::Desktop;
using platform::DialogDriver;

class QORHelp : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        UseSamplePictures(QOR_APP_BIN_DIR);
        std::filesystem::copy_file(std::string(QOR_APP_BIN_DIR) + "/" + CHelpWnd::kFileName,
                                   Dir() + CHelpWnd::kFileName);
    }
    // A start, with the splash gone so that it covers nothing.
    void StartOrFail() {
        ASSERT_TRUE(Start());
        Desktop::Advance(600);
        Desktop::PumpUntilIdle();
        ASSERT_FALSE(app->IsSplashShown());
    }
    CHelpWnd& Help() { return app->GetHelpWnd(); }
    // The topic on show, or -1 when the window is closed.
    long Shown() { return app->IsHelpShown() ? static_cast<long>(Help().GetTopic()) : -1; }
    std::string Caption() {
        char text[128] = {};
        ::GetWindowText(Help().m_hWnd, text, sizeof text);
        return text;
    }
    // A click on link `n` (from 1) of the help page.
    void ClickLink(int n) {
        CRect r;
        ASSERT_TRUE(Help().GetPageWnd().GetPage().GetLinkRect(n, r));
        const POINT p =
            Desktop::ScreenPoint(Help().GetPageWnd().m_hWnd, r.left + 2, (r.top + r.bottom) / 2);
        Desktop::Click(p.x, p.y);
        Desktop::PumpUntilIdle();
    }
};

// Every topic the frame can map an id to has its page in the help file, with
// a title, and the contents page leads to each of them.
TEST_F(QORHelp, TheHelpFileHasAPageForEveryTopicAndTheContentsLinkThemAll) {
    StartOrFail();
    std::set<UINT> topics{CQORApp::kHelpOnHelpTopic, CMainFrame::kTechSupportTopic};
    for (UINT id = 1; id <= 0xFFFF; ++id) {
        if (UINT t = Frame()->HelpTopic(HID_BASE_COMMAND + id))
            topics.insert(t);
        if (UINT t = Frame()->HelpTopic(HID_BASE_RESOURCE + id))
            topics.insert(t);
    }
    // The topics that depend on the view on screen, and the to-do options'.
    for (UINT t : {5u, 6u, 9u, 10u, 12u, 20u, 37u, 38u, 57u, 62u, 91u, 103u, 104u, 105u, 61u})
        topics.insert(t);
    EXPECT_GT(topics.size(), 70u);

    CResourceFile file;
    ASSERT_TRUE(
        file.Open(CString((Dir() + CHelpWnd::kFileName).c_str()), CFormModule::kResourceMagic));
    std::string contents;
    ASSERT_TRUE(file.ReadWholeEntry("CONTENTS", contents));
    for (UINT topic : topics) {
        std::string page;
        EXPECT_TRUE(file.ReadWholeEntry(CHelpWnd::EntryName(topic), page)) << topic;
        EXPECT_NE(page.find("<TITLE>"), std::string::npos) << topic;
        EXPECT_NE(contents.find("\"/HELP/" + std::to_string(topic) + "\""), std::string::npos)
            << "the contents lack " << topic;
    }
}

TEST_F(QORHelp, HelpLinksNameTopicsAndNothingElse) {
    struct Case {
        const char* link;
        BOOL help;
        UINT topic;
    };
    const Case cases[] = {
        {"/HELP/78", TRUE, 78},        {"/help/4", TRUE, 4},   {"/HELP/CONTENTS", TRUE, 0},
        {"/HELP/", FALSE, 0},          {"/HELP/7x", FALSE, 0}, {"/HELP/12345678901", FALSE, 0},
        {"/EXPHELP/F203/@", FALSE, 0}, {"", FALSE, 0},
    };
    for (const Case& c : cases) {
        UINT topic = 99;
        EXPECT_EQ(CHelpWnd::ParseHelpLink(c.link, topic), c.help) << c.link;
        if (c.help) {
            EXPECT_EQ(topic, c.topic) << c.link;
        }
    }
    EXPECT_EQ(CHelpWnd::EntryName(0), "CONTENTS");
    EXPECT_EQ(CHelpWnd::EntryName(1055), "TOPIC1055");
}

// Technical support opens topic 78 with its title; a link leads on inside
// the same window, Back returns, Contents shows the contents, and the
// window is the same one each time until the frame closes it.
TEST_F(QORHelp, TheHelpWindowShowsFollowsGoesBackAndCloses) {
    StartOrFail();
    Command(CMainFrame::kTechSupportCommand);
    ASSERT_EQ(Shown(), 78);
    EXPECT_EQ(Caption(), "Quorvane Help - Technical Support");
    EXPECT_EQ(app->m_dwLastHelpData, 78u);
    const HWND window = Help().m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(window));
    ASSERT_TRUE(Desktop::SaveScreenshot(Dir() + "help78.png"));

    ClickLink(1); // Software Updates
    EXPECT_EQ(Shown(), 1044);
    EXPECT_EQ(Caption(), "Quorvane Help - Software Updates");
    EXPECT_EQ(ViewClass(), "CPuzzleView") << "the main window stays as it was";
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(CHelpWnd::IDC_CONTENTS, BN_CLICKED), 0);
    EXPECT_EQ(Shown(), 0);
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(CHelpWnd::IDC_BACK, BN_CLICKED), 0);
    EXPECT_EQ(Shown(), 1044);
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(CHelpWnd::IDC_BACK, BN_CLICKED), 0);
    EXPECT_EQ(Shown(), 78);
    EXPECT_FALSE(Help().GoBack()) << "nothing before the first topic";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, CHelpWnd::IDC_BACK)));

    Frame()->WinHelp(HID_BASE_COMMAND + 32783, HELP_CONTEXT);
    EXPECT_EQ(Shown(), 1018);
    EXPECT_EQ(Help().m_hWnd, window) << "one window, reused";
    Frame()->WinHelp(HID_BASE_COMMAND + 4711, HELP_CONTEXT);
    EXPECT_EQ(Shown(), 0) << "an id without a topic opens the contents";
    Frame()->WinHelp(0, HELP_QUIT);
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(::IsWindow(window));
}

// Print prints the topic on show through the page printer.
TEST_F(QORHelp, PrintingATopicGoesThroughThePagePrinter) {
    StartOrFail();
    Command(ID_HELP_USING);
    ASSERT_EQ(Shown(), 67);
    const std::string pdf = Dir() + "files/help.pdf";
    EXPECT_TRUE(Help().Print(nullptr, PathResolver::ToWindows(pdf)));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);
}

// Every item of the Help menu shows something.
TEST_F(QORHelp, EveryHelpMenuItemOpensItsPage) {
    StartOrFail();
    struct Case {
        UINT command;
        long topic;
    };
    const Case cases[] = {
        {ID_HELP_FINDER, 0},
        {ID_HELP_INDEX, 0},
        {ID_DEFAULT_HELP, 0},
        {ID_HELP_USING, 67},
        {CMainFrame::kTechSupportCommand, 78},
    };
    for (const Case& c : cases) {
        Frame()->WinHelp(0, HELP_QUIT);
        ASSERT_EQ(Shown(), -1);
        EXPECT_TRUE(Frame()->IsCommandEnabled(c.command)) << c.command;
        Command(c.command);
        EXPECT_EQ(Shown(), c.topic) << c.command;
    }
    // The menu bar lists them.
    HMENU bar = ::GetMenu(Frame()->m_hWnd);
    for (UINT id : {UINT{ID_HELP_FINDER}, UINT{ID_HELP_INDEX}, UINT{ID_HELP_USING},
                    UINT{CMainFrame::kTechSupportCommand}, UINT{ID_APP_ABOUT}})
        EXPECT_NE(::GetMenuState(bar, id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
}

TEST_F(QORHelp, F1OnTheStartPageShowsItsTopic) {
    StartOrFail();
    Desktop::Key(VK_F1);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(Caption(), "Quorvane Help - The Start Page");
}

// Without a mouse: the buttons answer Alt with their letter, Tab leaves the
// page for them, Enter presses the focused one, and Esc closes the window.
TEST_F(QORHelp, TheHelpWindowAnswersTheKeyboard) {
    StartOrFail();
    Desktop::Key(VK_F1);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(Shown(), 4);
    const HWND page = Help().GetPageWnd().m_hWnd;
    ASSERT_EQ(::GetFocus(), page);

    Desktop::Key('C', Desktop::Alt); // &Contents
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), 0);
    Desktop::Key('B', Desktop::Alt); // &Back
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), 4);

    // Before the page's first link Shift+Tab goes back to the last button.
    ::SetFocus(page);
    Desktop::Key(VK_TAB, Desktop::Shift);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(Help().m_hWnd, CHelpWnd::IDC_CLOSE));
    Desktop::Key(VK_TAB);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), page) << "Tab from the last button wraps to the page";
    Desktop::Key(VK_TAB, Desktop::Shift);
    Desktop::PumpUntilIdle();
    Desktop::Key(VK_RETURN);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), -1) << "Enter on Close";

    Desktop::Key(VK_F1);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(Shown(), 4);
    Desktop::Key(VK_ESCAPE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), -1) << "Esc closes it";
    EXPECT_EQ(ViewClass(), "CPuzzleView");
}

// F1 on the highlighted item of an open menu: that command's topic.  The
// menu loop hands its keys to the program's message filter first.
TEST_F(QORHelp, F1OnAMenuItemShowsThatCommandsTopic) {
    StartOrFail();
    struct Case {
        int downs; // negative: steps up
        long topic;
    };
    // The Go To menu opens on its first enabled item, "Startup Interview"
    // ("Return To Main" is grayed on the start page, one step up over the
    // separator, and still has its topic); steps down are "Forms List", then
    // "To Do List".
    for (const Case c : {Case{0, 1031}, Case{-1, 1055}, Case{1, 1018}, Case{2, 1033}}) {
        Frame()->WinHelp(0, HELP_QUIT);
        std::vector<std::function<void()>> steps;
        steps.push_back([c] {
            for (int i = 0; i < std::abs(c.downs); ++i)
                Desktop::Key(c.downs > 0 ? VK_DOWN : VK_UP);
            Desktop::Key(VK_F1);
        });
        steps.push_back([] { Desktop::Key(VK_ESCAPE); });
        steps.push_back([] { Desktop::Key(VK_ESCAPE); });
        DialogDriver::Script(steps);
        Desktop::Key('G', Desktop::Alt);
        Desktop::PumpUntilIdle();
        EXPECT_EQ(Shown(), c.topic) << c.downs;
        EXPECT_EQ(DialogDriver::StepsLeft(), 0);
    }
    // F1 in the help window is help on help; back in the main window the
    // closed menu has left no item behind: F1 is the start page's again.
    ASSERT_EQ(::GetForegroundWindow(), Help().m_hWnd);
    Desktop::Key(VK_F1);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), 67);
    Frame()->SetForegroundWindow();
    Frame()->SetFocus();
    Desktop::Key(VK_F1);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), 4);
}

// F1 in a dialog shows the dialog's topic while the dialog stays up.
TEST_F(QORHelp, F1InADialogShowsItsTopic) {
    StartOrFail();
    HWND dialog = nullptr;
    long during = -2;
    DialogDriver::Script({[&] {
                              dialog = DialogDriver::Active();
                              DialogDriver::Key(VK_F1);
                          },
                          [&] {
                              during = Shown();
                              EXPECT_TRUE(::IsWindow(dialog));
                              ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
                          }});
    Command(32820); // the browser selection dialog, template 164
    EXPECT_EQ(during, 99);
}

// F1 in the framework's file dialogs: Open has its topic, and the business
// file's Save As is told from the program's other save dialogs by its title.
TEST_F(QORHelp, F1InTheFileDialogsShowsTheirTopics) {
    StartOrFail();
    // The real dialogs, not the fixture's answers.
    CWinApp::SetFilePrompt(nullptr);
    struct Case {
        UINT command;
        const char* title;
        long topic;
    };
    for (const Case c :
         {Case{ID_FILE_OPEN, "Open", 16}, Case{ID_FILE_SAVE_AS, "File Save As", 15}}) {
        Frame()->WinHelp(0, HELP_QUIT);
        HWND dialog = nullptr;
        std::string title;
        long during = -2;
        DialogDriver::Script({[&] {
                                  dialog = DialogDriver::Active();
                                  char text[64] = {};
                                  ::GetWindowText(dialog, text, sizeof text);
                                  title = text;
                                  DialogDriver::Key(VK_F1);
                              },
                              [&] {
                                  during = Shown();
                                  EXPECT_TRUE(::IsWindow(dialog));
                                  ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
                              }});
        Command(c.command);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(during, c.topic) << c.title;
        EXPECT_EQ(DialogDriver::StepsLeft(), 0);
    }
}

// A window that tracks the mouse in a loop of its own holds the capture:
// shortcut keys still reach the frame, other keys leave the capture where
// it was, and Alt takes it away for the menu.
TEST_F(QORHelp, ShortcutKeysPassACapturingTrackerToTheFrame) {
    StartOrFail();
    CBMPButton button(app->GetBitmapLibrary(), app->GetAnimTimer());
    ASSERT_TRUE(
        button.CButton::Create("x", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), View(), 4242));
    struct Case {
        UINT message;
        UINT key;
        BOOL taken;
        BOOL captureKept;
        long help;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_F1, TRUE, FALSE, 4},
        {WM_KEYDOWN, 'Q', FALSE, TRUE, -1},
        {WM_SYSKEYDOWN, VK_MENU, FALSE, FALSE, -1},
    };
    for (const Case& c : cases) {
        Frame()->WinHelp(0, HELP_QUIT);
        ::SetCapture(button.m_hWnd);
        MSG msg{button.m_hWnd, c.message, c.key, 0, 0, {0, 0}};
        const BOOL taken = app->PreTranslateMessage(&msg);
        if (c.taken) {
            EXPECT_TRUE(taken) << c.key;
        }
        EXPECT_EQ(::GetCapture() == button.m_hWnd, c.captureKept) << c.key;
        EXPECT_EQ(Shown(), c.help) << c.key;
        ::ReleaseCapture();
    }
    button.DestroyWindow();
}

// In a dialog over the frame Alt takes the capture from such a window, so
// that the dialog's mnemonics work; other keys leave it.
TEST_F(QORHelp, AltInADialogTakesTheCaptureFromATracker) {
    StartOrFail();
    CBMPButton button(app->GetBitmapLibrary(), app->GetAnimTimer());
    ASSERT_TRUE(
        button.CButton::Create("x", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), View(), 4242));
    BOOL keptOnKey = FALSE, keptOnAlt = TRUE;
    DialogDriver::Script({[&] {
        HWND dialog = DialogDriver::Active();
        ::SetCapture(button.m_hWnd);
        MSG key{dialog, WM_KEYDOWN, 'Q', 0, 0, {0, 0}};
        app->ProcessMessageFilter(MSGF_DIALOGBOX, &key);
        keptOnKey = ::GetCapture() == button.m_hWnd;
        MSG alt{dialog, WM_SYSKEYDOWN, VK_MENU, 0, 0, {0, 0}};
        app->ProcessMessageFilter(MSGF_DIALOGBOX, &alt);
        keptOnAlt = ::GetCapture() == button.m_hWnd;
        ::ReleaseCapture();
        ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    }});
    Command(32820);
    EXPECT_TRUE(keptOnKey);
    EXPECT_FALSE(keptOnAlt);
    button.DestroyWindow();
}

// In a menu over a form the program's shortcut keys go to the form's view;
// with no form open the filter leaves them alone.
TEST_F(QORHelp, ShortcutKeysInAMenuOverAFormReachTheForm) {
    StartOrFail();
    MSG save{Frame()->m_hWnd, WM_KEYDOWN, 'S', 0, 0, {0, 0}};
    Desktop::KeyDown(VK_CONTROL);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(app->ProcessMessageFilter(MSGF_MENU, &save)) << "no form is open";

    Doc()->GetNavigator()->Navigate(nullptr, "/FORM/3/1/0");
    Desktop::PumpUntilIdle();
    ASSERT_EQ(ViewClass(), "CEVFormView");
    ASSERT_NE(app->GetActiveFormWnd(), nullptr);
    NextFileName() = File("saved.qor");
    EXPECT_TRUE(app->ProcessMessageFilter(MSGF_MENU, &save));
    Desktop::KeyUp(VK_CONTROL);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(std::filesystem::exists(File("saved.qor"))) << "Ctrl+S saved the business";
}

// Each missing resource file is said so in a box, and the start ends.
TEST_F(QORHelp, AMissingResourceFileIsSaidSo) {
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"QOR.OVL", "Unable to open resource file "},
        {"QOREHELP.OVL", "Unable to open interview file "},
        {"QORFHELP.OVL", "Unable to open interview file "},
    };
    for (const Case& c : cases) {
        NewApp();
        platform::MessageBoxScript::Reset();
        const std::string path = Dir() + c.file;
        const std::string keep = ReadBytes(path);
        std::filesystem::remove(path);
        EXPECT_FALSE(Start()) << c.file;
        WriteBytes(path, keep);
        const auto& shown = platform::MessageBoxScript::Shown();
        ASSERT_EQ(shown.size(), 2u) << c.file;
        EXPECT_EQ(shown[0].text, c.text + Dir() + c.file + ".\n\nPlease re-install program.");
        EXPECT_EQ(shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_EQ(shown[1].text, "Failed to load QOR module!");
    }
}

// The About box shows the program's icon, loaded from its resource.
TEST_F(QORHelp, TheAboutBoxShowsTheProgramsIcon) {
    StartOrFail();
    ICONINFO info{};
    BOOL real = FALSE;
    DialogDriver::Script({[&] {
        HWND about = DialogDriver::Active();
        HWND icon = nullptr;
        for (HWND c = ::GetWindow(about, GW_CHILD); c && !icon; c = ::GetWindow(c, GW_HWNDNEXT))
            if ((::GetWindowLong(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                icon = c;
        ASSERT_NE(icon, nullptr);
        auto handle = reinterpret_cast<HICON>(::SendMessage(icon, STM_GETICON, 0, 0));
        real = ::GetIconInfo(handle, &info);
        ::PostMessage(about, WM_COMMAND, IDOK, 0);
    }});
    Command(ID_APP_ABOUT);
    ASSERT_TRUE(real);
    EXPECT_NE(info.hbmColor, nullptr);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);

    // The same icon is the main window's, which the desktop shows for it.
    auto frameIcon = reinterpret_cast<HICON>(::GetClassLongPtr(Frame()->m_hWnd, GCLP_HICON));
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(platform::IconPixels(frameIcon, w, h, pixels));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(frameIcon, ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(128)));
}

// Without a file to reopen nothing posts the start-up step: the splash
// closes on its own timer once its 500 ms are over, and the dialog colours
// are the system's button colours.
TEST_F(QORHelp, TheSplashClosesOnItsTimerAfterItsTime) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(app->IsSplashShown());
    CSplashDlg* splash = app->GetSplash();
    CRect r;
    splash->GetClientRect(&r);
    EXPECT_EQ(r.Width(), splash->GetImage().GetWidth());
    EXPECT_EQ(r.Height(), splash->GetImage().GetHeight());
    // The picture's corners are transparent: the window's face shows there.
    CRect screen;
    splash->GetWindowRect(&screen);
    const int border = ::GetSystemMetrics(SM_CXBORDER);
    EXPECT_EQ(Desktop::Pixel(screen.left + border, screen.top + border),
              ::GetSysColor(COLOR_BTNFACE));
    Desktop::Advance(500);
    EXPECT_TRUE(app->IsSplashShown()) << "not before its time";
    Desktop::Advance(1);
    EXPECT_FALSE(app->IsSplashShown());
}

} // namespace qor_help_test
