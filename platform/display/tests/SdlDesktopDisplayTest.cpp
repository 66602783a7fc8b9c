// Top-level windows as windows of the desktop, on SDL's "dummy" video
// driver: the kind of OS window each top-level gets, where it goes, and
// what the window manager's events and the mouse on an OS window do.
#include "platform/testing/WindowTestUtil.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display/InteractiveDisplay.h"
#include "platform/display/SdlDesktopDisplay.h"
#include "platform/display/internal/DesktopWindowHints.h"
#include "platform/display/internal/RectPieces.h"
#include "platform/display/tests/DummyDisplayTest.h"
#include "platform/gdi/CBrush.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;
using platform::InteractiveDisplay;
using platform::SdlDesktopDisplay;

namespace sdl_desktop_display_test {

class SdlDesktopDisplayTest : public DummyDisplayTest {
protected:
    void PushWindowEvent(HWND hwnd, Uint8 what, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(Os().OsWindow(hwnd));
        e.window.event = what;
        e.window.data1 = data1;
        e.window.data2 = data2;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // The pixels of a red frame's OS window, at 100,80 and 500 by 400,
    // that are not red outside `beside` (in virtual-screen terms); -1 when
    // the OS window has no picture.
    int NotRedBeside(HWND frame, const RECT& beside) {
        SDL_Surface* s = SDL_GetWindowSurface(Os().OsWindow(frame));
        if (!s)
            return -1;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
        int wrong = 0;
        for (int yy = 0; yy < 400; ++yy)
            for (int xx = 0; xx < 500; ++xx) {
                POINT p{100 + xx, 80 + yy};
                uint32_t c =
                    static_cast<const uint32_t*>(rgb->pixels)[yy * rgb->pitch / 4 + xx] & 0xFFFFFF;
                if (!PtInRect(&beside, p) && c != 0xFF0000u)
                    ++wrong;
            }
        SDL_FreeSurface(rgb);
        return wrong;
    }
};

TEST_F(SdlDesktopDisplayTest, EachKindOfTopLevelGetsItsKindOfOsWindow) {
    HWND frame = wtest::Make("Caf\xE9 - Quorvane", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80,
                             400, 300);
    HWND dialog = wtest::Make("dialog", "Log", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 150,
                              120, 200, 150, frame);
    HWND menu = wtest::Make("menu", "Log", WS_POPUP | WS_VISIBLE, 450, 300, 120, 200, frame, 0,
                            WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    HWND tip = wtest::Make("tip", "Log", WS_POPUP | WS_BORDER | WS_VISIBLE, 300, 60, 60, 18, frame);
    HWND splash = wtest::Make("splash", "Log", WS_POPUP | WS_BORDER | WS_VISIBLE, 700, 500, 90, 60,
                              nullptr, 0, WS_EX_TOPMOST);
    // A dialog box that took its caption away (a wizard of pictures) is
    // still a dialog to the desktop, not a tip floating over everything.
    wtest::RegisterLogClass("#32770");
    HWND wizard = wtest::Make("wizard", "#32770", WS_POPUP | WS_VISIBLE, 160, 130, 300, 200, frame);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(Os().OsWindowCount(), 6u);

    struct Case {
        HWND hwnd;
        Uint32 wanted;
        Uint32 unwanted;
    } cases[] = {
        {frame, SDL_WINDOW_RESIZABLE, SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU},
        {dialog, 0, SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE | SDL_WINDOW_POPUP_MENU},
        {menu, SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR, SDL_WINDOW_TOOLTIP},
        {tip, SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR, SDL_WINDOW_POPUP_MENU},
        {splash, SDL_WINDOW_BORDERLESS, SDL_WINDOW_POPUP_MENU | SDL_WINDOW_TOOLTIP},
        {wizard, SDL_WINDOW_BORDERLESS,
         SDL_WINDOW_TOOLTIP | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_ALWAYS_ON_TOP},
    };
    for (const Case& c : cases) {
        SDL_Window* os = Os().OsWindow(c.hwnd);
        ASSERT_NE(os, nullptr) << wtest::NameOf(c.hwnd);
        Uint32 flags = SDL_GetWindowFlags(os);
        EXPECT_EQ(flags & c.wanted, c.wanted) << wtest::NameOf(c.hwnd);
        EXPECT_EQ(flags & c.unwanted, 0u) << wtest::NameOf(c.hwnd);
        EXPECT_TRUE(flags & SDL_WINDOW_SHOWN) << wtest::NameOf(c.hwnd);
    }
    EXPECT_STREQ(SDL_GetWindowTitle(Os().OsWindow(frame)), "Caf\xC3\xA9 - Quorvane");

    // The frame's OS window is the frame less the border and caption the
    // desktop draws; a pop-up's is all of it, wherever it reaches.
    RECT client;
    GetClientRect(frame, &client);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(Os().OsWindow(frame), &x, &y);
    SDL_GetWindowSize(Os().OsWindow(frame), &w, &h);
    int border = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(x, 100 + border);
    EXPECT_EQ(y, 80 + border + GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(w, 400 - 2 * border);
    EXPECT_EQ(h, client.bottom); // no menu bar nor scroll bars: the client area
    SDL_GetWindowPosition(Os().OsWindow(menu), &x, &y);
    SDL_GetWindowSize(Os().OsWindow(menu), &w, &h);
    EXPECT_EQ(x, 450);
    EXPECT_EQ(y, 300);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 200);

    // The program moves and renames its windows; the OS windows follow.
    SetWindowPos(menu, nullptr, 460, 310, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowText(frame, "Other");
    Desktop::PumpUntilIdle();
    SDL_GetWindowPosition(Os().OsWindow(menu), &x, &y);
    EXPECT_EQ(x, 460);
    EXPECT_EQ(y, 310);
    EXPECT_STREQ(SDL_GetWindowTitle(Os().OsWindow(frame)), "Other");

    // A window gone or hidden loses its OS window.
    DestroyWindow(menu);
    ShowWindow(tip, SW_HIDE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Os().OsWindow(menu), nullptr);
    EXPECT_EQ(Os().OsWindow(tip), nullptr);
    EXPECT_EQ(Os().OsWindowCount(), 4u);
}

// What the window manager offers on each of the program's windows: a frame
// that may not be sized shows neither sizing nor maximising; dialogs are
// dialogs and offer no minimising; a dialog without a caption gets no
// decoration at all.
TEST(DesktopWindowHints, OfferOnlyWhatTheWindowAllows) {
    using H = platform::DesktopWindowHints;
    using platform::TopLevelView;
    struct Case {
        const char* what;
        TopLevelView::Kind kind;
        bool resizable, minimizable, maximizable;
        bool dialog;
        unsigned functions, decorations;
    };
    const unsigned frameDecor = H::Border | H::Title | H::Menu;
    const Case cases[] = {
        {"frame of a fixed size", TopLevelView::Frame, false, true, true, false,
         H::Move | H::Close | H::Minimize, frameDecor | H::MinimizeButton},
        {"sizable frame", TopLevelView::Frame, true, true, true, false,
         H::Move | H::Close | H::Minimize | H::Resize | H::Maximize,
         frameDecor | H::MinimizeButton | H::MaximizeButton | H::ResizeHandles},
        {"sizable frame without boxes", TopLevelView::Frame, true, false, false, false,
         H::Move | H::Close | H::Resize, frameDecor | H::ResizeHandles},
        {"dialog", TopLevelView::Dialog, false, false, false, true, H::Move | H::Close, frameDecor},
        {"dialog with a minimise box", TopLevelView::Dialog, false, true, false, true,
         H::Move | H::Close, frameDecor},
        {"sizable dialog", TopLevelView::Dialog, true, false, false, true,
         H::Move | H::Close | H::Resize, frameDecor | H::ResizeHandles},
        {"wizard without a caption", TopLevelView::PlainDialog, false, false, false, true,
         H::Move | H::Close, 0},
    };
    for (const Case& c : cases) {
        TopLevelView v;
        v.kind = c.kind;
        v.resizable = c.resizable;
        v.minimizable = c.minimizable;
        v.maximizable = c.maximizable;
        const H h = H::For(v);
        EXPECT_EQ(h.dialog, c.dialog) << c.what;
        EXPECT_EQ(h.functions, c.functions) << c.what;
        EXPECT_EQ(h.decorations, c.decorations) << c.what;
    }
}

// The desktop's frame around a window, which replaces our own border and
// caption, stays on the usable part of the desktop: a window is moved in by
// what would run off, and only one the user may size is made smaller.
TEST(DesktopPlacement, KeepsTheWindowAndTheDesktopsFrameOnTheUsablePart) {
    using platform::DesktopPlacement;
    using platform::FrameExtents;
    const RECT usable{0, 30, 640, 480}; // a panel along the top
    const FrameExtents openbox{1, 20, 1, 1};
    struct Case {
        const char* what;
        RECT shown;
        FrameExtents frame;
        bool sizable;
        RECT fitted;
    } cases[] = {
        {"room all round", {100, 100, 300, 200}, openbox, false, {100, 100, 300, 200}},
        {"the frame's bottom edge runs off", {3, 60, 637, 480}, openbox, false, {3, 59, 637, 479}},
        {"the title bar under the panel", {50, 35, 250, 135}, openbox, false, {50, 50, 250, 150}},
        {"off the right and the bottom",
         {600, 450, 700, 500},
         openbox,
         false,
         {539, 429, 639, 479}},
        {"off the left", {-40, 100, 60, 200}, openbox, false, {1, 100, 101, 200}},
        {"no frame (a dialog without caption)", {-5, 470, 95, 500}, {}, false, {0, 450, 100, 480}},
        {"taller than the desktop, fixed: the title bar stays on",
         {10, 40, 210, 600},
         openbox,
         false,
         {10, 50, 210, 610}},
        {"taller than the desktop, sizable: made to fit",
         {10, 40, 210, 600},
         openbox,
         true,
         {10, 50, 210, 479}},
        {"wider than the desktop, sizable: made to fit",
         {-10, 60, 900, 100},
         openbox,
         true,
         {1, 60, 639, 100}},
    };
    for (const Case& c : cases) {
        const RECT r = DesktopPlacement::Fit(c.shown, c.frame, usable, c.sizable);
        EXPECT_EQ(r.left, c.fitted.left) << c.what;
        EXPECT_EQ(r.top, c.fitted.top) << c.what;
        EXPECT_EQ(r.right, c.fitted.right) << c.what;
        EXPECT_EQ(r.bottom, c.fitted.bottom) << c.what;
    }
}

// A window of the program's own that would run off the desktop is kept on
// it, and the window layer hears where it went, as it hears of the window
// manager's moves; pop-ups go where the program puts them.
TEST_F(SdlDesktopDisplayTest, TheProgramsWindowsStayOnTheDesktop) {
    const int w = Os().Width(), h = Os().Height();
    HWND frame =
        wtest::Make("frame", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, w - 300, h - 200, 400, 300);
    HWND menu = wtest::Make("menu", "Log", WS_POPUP | WS_VISIBLE, w - 50, h - 100, 120, 200, frame,
                            0, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    Desktop::PumpUntilIdle();
    auto osRect = [&](HWND hwnd) {
        int x = 0, y = 0, cx = 0, cy = 0;
        SDL_GetWindowPosition(Os().OsWindow(hwnd), &x, &y);
        SDL_GetWindowSize(Os().OsWindow(hwnd), &cx, &cy);
        return RECT{x, y, x + cx, y + cy};
    };
    // Too large to be moved wholly on: its bottom-right corner goes to the
    // desktop's, its size stays (the program may size it, not the desktop).
    RECT os = osRect(frame);
    EXPECT_EQ(os.right, w);
    EXPECT_EQ(os.bottom, h);
    const int border = GetSystemMetrics(SM_CXFRAME);
    RECT r;
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.right, w + border); // the window layer's border lies off it
    EXPECT_EQ(r.left + border, os.left);
    EXPECT_EQ(osRect(menu).left, w - 50);

    // Moved by the program past the top-left corner: back on, and told so.
    SetWindowPos(frame, nullptr, -100, -60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Desktop::PumpUntilIdle();
    os = osRect(frame);
    EXPECT_EQ(os.left, 0);
    EXPECT_EQ(os.top, 0);
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.left, -border);
    EXPECT_EQ(r.top, -border - GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(SdlDesktopDisplayTest, TheWindowManagerMovesAndClosesWindowsHere) {
    HWND frame = wtest::Make("frame", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 400, 300);
    Desktop::PumpUntilIdle();
    int x = 0, y = 0;
    SDL_GetWindowPosition(Os().OsWindow(frame), &x, &y);
    RECT before;
    GetWindowRect(frame, &before);

    PushWindowEvent(frame, SDL_WINDOWEVENT_MOVED, x + 30, y + 20);
    Desktop::PumpUntilIdle();
    RECT after;
    GetWindowRect(frame, &after);
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);

    // The window manager's close button is the program's close path.
    wtest::Log().clear();
    PushWindowEvent(frame, SDL_WINDOWEVENT_CLOSE);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(Os().OsWindowCount(), 0u);
}

TEST_F(SdlDesktopDisplayTest, TheMouseOnAPopUpArrivesWhereThePopUpIs) {
    HWND frame = wtest::Make("frame", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 400, 300);
    HWND menu = wtest::Make("menu", "Log", WS_POPUP | WS_VISIBLE, 450, 300, 120, 200, frame, 0,
                            WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    Desktop::PumpUntilIdle();
    wtest::Log().clear();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(Os().OsWindow(menu));
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    e.button.x = 7;
    e.button.y = 9;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Desktop::PumpUntilIdle();
    POINT pt{};
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 457);
    EXPECT_EQ(pt.y, 309);
    EXPECT_EQ(wtest::Only({"WM_LBUTTONDOWN"}), (std::vector<std::string>{"menu:WM_LBUTTONDOWN"}));
}

TEST_F(SdlDesktopDisplayTest, FocusMovingBetweenTheProgramsWindowsIsNoLeaving) {
    HWND frame = wtest::Make("frame", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 400, 300);
    HWND dialog =
        wtest::Make("dialog", "Log", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 120, 200, 150, frame);
    PushWindowEvent(frame, SDL_WINDOWEVENT_FOCUS_GAINED);
    Desktop::PumpUntilIdle();
    if (SDL_GetKeyboardFocus())
        GTEST_SKIP() << "this video driver keeps a keyboard focus of its own";
    wtest::Log().clear();

    // The frame loses the focus to the dialog: the program stays active.
    PushWindowEvent(frame, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(dialog, SDL_WINDOWEVENT_FOCUS_GAINED);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(wtest::Only({"WM_ACTIVATEAPP"}).empty()) << ::testing::PrintToString(wtest::Log());
    EXPECT_EQ(GetActiveWindow(), dialog);

    // Another program takes it: the program hears so once.
    PushWindowEvent(dialog, SDL_WINDOWEVENT_FOCUS_LOST);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(wtest::Only({"WM_ACTIVATEAPP"}),
              (std::vector<std::string>{"dialog:WM_ACTIVATEAPP(0)", "frame:WM_ACTIVATEAPP(0)"}));
}

TEST_F(SdlDesktopDisplayTest, ADialogMovedByTheWindowManagerLeavesNothingInTheFrame) {
    wtest::RegisterLogClass("Red", 0, CreateSolidBrush(RGB(255, 0, 0)));
    HWND frame = wtest::Make("frame", "Red", WS_POPUP | WS_VISIBLE, 100, 80, 500, 400);
    HWND dialog = wtest::Make("dialog", "Log", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 120, 200,
                              150, frame, 0, WS_EX_DLGMODALFRAME);
    Desktop::PumpUntilIdle();
    int x = 0, y = 0;
    SDL_GetWindowPosition(Os().OsWindow(dialog), &x, &y);
    PushWindowEvent(dialog, SDL_WINDOWEVENT_MOVED, x + 100, y + 100);
    Desktop::PumpUntilIdle();

    // Everywhere the dialog is not, the frame's OS window shows the frame.
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(NotRedBeside(frame, r), 0);
}

TEST_F(SdlDesktopDisplayTest, AWindowClosedOverADialogsFrameLeavesNothingBesideIt) {
    wtest::RegisterLogClass("Red", 0, CreateSolidBrush(RGB(255, 0, 0)));
    wtest::RegisterLogClass("Green", 0, CreateSolidBrush(RGB(0, 255, 0)));
    HWND frame = wtest::Make("frame", "Red", WS_POPUP | WS_VISIBLE, 100, 80, 500, 400);
    HWND dialog = wtest::Make("dialog", "Log", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 120, 200,
                              150, frame, 0, WS_EX_DLGMODALFRAME);
    // A window over the dialog's caption and border, then gone: where the
    // desktop's frame of the dialog is not, the frame shows through.
    HWND over = wtest::Make("over", "Green", WS_POPUP | WS_VISIBLE, 130, 100, 260, 200, frame);
    Desktop::PumpUntilIdle();
    DestroyWindow(over);
    Desktop::PumpUntilIdle();

    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(Os().OsWindow(dialog), &x, &y);
    SDL_GetWindowSize(Os().OsWindow(dialog), &w, &h);
    const RECT shown{x, y, x + w, y + h};
    RECT whole;
    GetWindowRect(dialog, &whole);
    ASSERT_LT(whole.top, shown.top); // the caption is the desktop's
    EXPECT_EQ(NotRedBeside(frame, shown), 0);
}

uint32_t HostPixel(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    uint32_t v = static_cast<const uint32_t*>(rgb->pixels)[y * rgb->pitch / 4 + x] & 0xFFFFFF;
    SDL_FreeSurface(rgb);
    return v;
}

TEST_F(SdlDesktopDisplayTest, PresentCopiesOnlyTheDirtyRectangleOfEachWindow) {
    HWND frame = wtest::Make("frame", "Log", WS_POPUP | WS_VISIBLE, 100, 80, 64, 48);
    Desktop::PumpUntilIdle();
    SDL_Window* os = Os().OsWindow(frame);
    ASSERT_NE(os, nullptr);
    const int w = Os().Width(), h = Os().Height(), stride = w * 4;
    std::vector<uint32_t> screen(static_cast<size_t>(w) * h, 0x00FF0000);
    Os().Present(reinterpret_cast<const uint8_t*>(screen.data()), w, h, stride, RECT{0, 0, w, h});
    EXPECT_EQ(HostPixel(os, 5, 5), 0xFF0000u);

    for (uint32_t& p : screen)
        p = 0x000080FF;
    Os().Present(reinterpret_cast<const uint8_t*>(screen.data()), w, h, stride,
                 RECT{110, 100, 130, 105});
    EXPECT_EQ(HostPixel(os, 10, 20), 0x0080FFu);
    EXPECT_EQ(HostPixel(os, 29, 24), 0x0080FFu);
    EXPECT_EQ(HostPixel(os, 30, 24), 0xFF0000u); // right and bottom edges are outside
    EXPECT_EQ(HostPixel(os, 10, 25), 0xFF0000u);
    EXPECT_EQ(HostPixel(os, 9, 20), 0xFF0000u);

    // A rectangle reaching past the screen is clipped, not read past the end.
    for (uint32_t& p : screen)
        p = 0;
    Os().Present(reinterpret_cast<const uint8_t*>(screen.data()), w, h, stride,
                 RECT{-100, 120, 100000, 100000});
    EXPECT_EQ(HostPixel(os, 0, 47), 0u);
    EXPECT_EQ(HostPixel(os, 63, 40), 0u);
    EXPECT_EQ(HostPixel(os, 20, 22), 0x0080FFu); // above the rectangle: unchanged
}

void PushKeyDown(SDL_Keycode sym, SDL_Scancode scan, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PushText(const char* utf8) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, utf8);
    ASSERT_EQ(SDL_PushEvent(&text), 1);
}

TEST_F(SdlDesktopDisplayTest, PushedEventsComeBackInTheProgramsTerms) {
    PushKeyDown(SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NUM);

    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED; // of no window of ours: skipped
    ASSERT_EQ(SDL_PushEvent(&moved), 1);

    PushText("\xC3\xBC");

    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup("/tmp/A.QOR"); // the display frees it, as SDL's are
    ASSERT_EQ(SDL_PushEvent(&drop), 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    platform::InputEvent ev;
    ASSERT_TRUE(Os().PollEvent(ev));
    EXPECT_EQ(ev.kind, platform::InputEvent::KeyDown);
    EXPECT_EQ(ev.vk, VK_NUMPAD4);
    ASSERT_TRUE(Os().PollEvent(ev));
    EXPECT_EQ(ev.kind, platform::InputEvent::Text);
    EXPECT_EQ(ev.text, "\xFC");
    ASSERT_TRUE(Os().WaitEvent(ev, 1000));
    EXPECT_EQ(ev.kind, platform::InputEvent::DropFiles);
    EXPECT_EQ(ev.text, "/tmp/A.QOR");
    ASSERT_TRUE(Os().PollEvent(ev));
    EXPECT_EQ(ev.kind, platform::InputEvent::Quit);
    EXPECT_FALSE(Os().PollEvent(ev));
    // With nothing queued, a wait of no time returns at once.
    EXPECT_FALSE(Os().WaitEvent(ev, 0));
    // Cursor changes never fail, even where the driver has no cursors.
    Os().SetCursorShape(32513);
    Os().SetCursorShape(12345);
}

// GDK_SCALE=2: every virtual pixel is two by two on the desktop.
class ScaledSdlDesktopDisplayTest : public SdlDesktopDisplayTest {
protected:
    void SetUp() override {
        setenv("GDK_SCALE", "2", 1);
        SdlDesktopDisplayTest::SetUp();
    }
    void TearDown() override {
        SdlDesktopDisplayTest::TearDown();
        unsetenv("GDK_SCALE");
    }
};

TEST_F(SdlDesktopDisplayTest, AltGrTypingACharacterComesAsCtrlAndAlt) {
    // AltGr+E on a German keyboard types the euro sign.
    PushKeyDown(SDLK_e, SDL_SCANCODE_E, KMOD_RALT);
    PushText("\xE2\x82\xAC");
    // Right Alt+F that types its own letter, or nothing, stays Alt+F (the
    // File menu).
    PushKeyDown(SDLK_f, SDL_SCANCODE_F, KMOD_RALT);
    PushText("f");
    PushKeyDown(SDLK_f, SDL_SCANCODE_F, KMOD_RALT);

    const struct {
        platform::InputEvent::Kind kind;
        UINT vk;
        const char* text;
    } expected[] = {
        {platform::InputEvent::KeyDown, VK_CONTROL, ""},
        {platform::InputEvent::KeyDown, 'E', ""},
        {platform::InputEvent::Text, 0, "\x80"},
        {platform::InputEvent::KeyUp, VK_CONTROL, ""},
        {platform::InputEvent::KeyDown, 'F', ""},
        {platform::InputEvent::Text, 0, "f"},
        {platform::InputEvent::KeyDown, 'F', ""},
    };
    for (const auto& want : expected) {
        platform::InputEvent ev;
        ASSERT_TRUE(Os().PollEvent(ev)) << want.vk;
        EXPECT_EQ(ev.kind, want.kind) << want.vk;
        if (want.kind != platform::InputEvent::Text) {
            EXPECT_EQ(ev.vk, want.vk);
        }
        EXPECT_EQ(ev.text, want.text);
    }
    platform::InputEvent rest;
    EXPECT_FALSE(Os().PollEvent(rest));
}

TEST_F(ScaledSdlDesktopDisplayTest, MagnifiesPixelsAndShrinksPointerPositions) {
    ASSERT_EQ(Os().Scale(), 2);
    HWND frame = wtest::Make("frame", "Log", WS_POPUP | WS_VISIBLE, 10, 10, 64, 48);
    Desktop::PumpUntilIdle();
    SDL_Window* os = Os().OsWindow(frame);
    ASSERT_NE(os, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(os, &w, &h);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 96);

    const int sw = Os().Width(), sh = Os().Height();
    std::vector<uint32_t> screen(static_cast<size_t>(sw) * sh, 0);
    screen[static_cast<size_t>(13) * sw + 15] = 0x00123456;
    Os().Present(reinterpret_cast<const uint8_t*>(screen.data()), sw, sh, sw * 4,
                 RECT{0, 0, sw, sh});
    EXPECT_EQ(HostPixel(os, 10, 6), 0x123456u);
    EXPECT_EQ(HostPixel(os, 11, 7), 0x123456u);
    EXPECT_EQ(HostPixel(os, 12, 6), 0u);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(os);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    e.button.x = 11;
    e.button.y = 7;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    platform::InputEvent ev;
    ASSERT_TRUE(Os().PollEvent(ev));
    EXPECT_EQ(ev.kind, platform::InputEvent::ButtonDown);
    EXPECT_EQ(ev.x, 15);
    EXPECT_EQ(ev.y, 13);
}

TEST(RectPieces, CutsHolesOutOfARectangle) {
    using platform::SubtractRects;
    auto area = [](const std::vector<RECT>& pieces) {
        long a = 0;
        for (const RECT& r : pieces)
            a += (r.right - r.left) * (r.bottom - r.top);
        return a;
    };
    RECT r{0, 0, 100, 100};
    EXPECT_EQ(area(SubtractRects(r, {})), 10000);
    EXPECT_EQ(area(SubtractRects(r, {RECT{20, 20, 40, 40}})), 10000 - 400);
    EXPECT_EQ(SubtractRects(r, {RECT{20, 20, 40, 40}}).size(), 4u);
    EXPECT_TRUE(SubtractRects(r, {RECT{-5, -5, 200, 200}}).empty());
    // Overlapping holes are cut once; holes outside leave the rectangle whole.
    EXPECT_EQ(area(SubtractRects(r, {RECT{0, 0, 50, 100}, RECT{25, 0, 75, 100}})), 2500);
    EXPECT_EQ(SubtractRects(r, {RECT{200, 0, 300, 100}}).size(), 1u);
    EXPECT_TRUE(SubtractRects(RECT{5, 5, 5, 9}, {}).empty());
    // No piece overlaps a hole.
    RECT hole{10, 60, 90, 70};
    for (const RECT& p : SubtractRects(r, {hole})) {
        RECT i;
        EXPECT_FALSE(IntersectRect(&i, &p, &hole));
    }
}

} // namespace sdl_desktop_display_test
