// An interactive run end to end on SDL's "dummy" video driver: OS events
// reach windows as messages, each top-level reaches its own OS window, and the
// clipboard is the OS's.
#include "platform/testing/WindowTestUtil.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/GlobalMemory.h"
#include "platform/display/InteractiveDisplay.h"
#include "platform/display/SdlDesktopDisplay.h"
#include "platform/display/tests/DummyDisplayTest.h"
#include "platform/gdi/CBrush.h"
#include "platform/window/Clipboard.h"
#include "platform/window/MemoryClipboardStore.h"
#include "platform/window/Screen.h"

using platform::Desktop;
using platform::InteractiveDisplay;

namespace interactive_display_test {

class InteractiveDisplayTest : public DummyDisplayTest {
protected:
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // A window with the focus whose messages are logged from now on.
    HWND FocusedLogWindow() {
        HWND w = wtest::Make("w", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
        SetFocus(w);
        Desktop::PumpUntilIdle();
        wtest::Log().clear();
        return w;
    }
};

TEST_F(InteractiveDisplayTest, OsInputArrivesAsWindowMessages) {
    HWND w = FocusedLogWindow();

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xC3\xA4"); // a umlaut, typed on this key
    Push(text);
    key.type = SDL_KEYUP;
    Push(key);
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    enter.key.keysym.scancode = SDL_SCANCODE_RETURN;
    Push(enter);
    Desktop::PumpUntilIdle();

    std::vector<std::string> keys;
    for (const std::string& e : wtest::Log())
        if (e.find("KEY") != std::string::npos || e.find("CHAR") != std::string::npos)
            keys.push_back(e);
    EXPECT_EQ(keys, (std::vector<std::string>{"w:WM_KEYDOWN(65)", "w:WM_CHAR(228)", "w:WM_KEYUP",
                                              "w:WM_KEYDOWN(13)", "w:WM_CHAR(13)"}));

    // Closing the OS window asks the main window to close.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(InteractiveDisplayTest, AltWithALetterFromTheOsIsAMenuCharacter) {
    FocusedLogWindow();

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LALT;
    key.key.keysym.scancode = SDL_SCANCODE_LALT;
    key.key.keysym.mod = KMOD_LALT;
    Push(key);
    key.key.keysym.sym = SDLK_f;
    key.key.keysym.scancode = SDL_SCANCODE_F;
    Push(key);
    // What the OS sends for the letter; the program must not see it typed.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "f");
    Push(text);
    // Pushed events do not move the OS's modifier state; a real Alt does.
    SDL_SetModState(KMOD_LALT);
    Desktop::PumpUntilIdle();
    SDL_SetModState(KMOD_NONE);

    std::vector<std::string> keys;
    for (const std::string& e : wtest::Log())
        if (e.find("CHAR") != std::string::npos)
            keys.push_back(e);
    EXPECT_EQ(keys, (std::vector<std::string>{"w:WM_SYSCHAR(102)"}));
}

// The colour at a point of an OS window's picture.
uint32_t OsPixel(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s)
        return 0xDEADBEEF;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    uint32_t c = static_cast<const uint32_t*>(rgb->pixels)[y * rgb->pitch / 4 + x] & 0xFFFFFF;
    SDL_FreeSurface(rgb);
    return c;
}

TEST_F(InteractiveDisplayTest, EachTopLevelShowsItsOwnPixelsInItsOwnOsWindow) {
    // The virtual screen is the desktop.
    EXPECT_EQ(Desktop::GetScreen().Width(), m_display->Display().Width());
    EXPECT_EQ(Desktop::GetScreen().Height(), m_display->Display().Height());
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), m_display->Display().Width());

    wtest::RegisterLogClass("Red", 0, CreateSolidBrush(RGB(255, 0, 0)));
    wtest::RegisterLogClass("Blue", 0, CreateSolidBrush(RGB(0, 0, 255)));
    HWND red = wtest::Make("red", "Red", WS_POPUP | WS_VISIBLE, 20, 30, 50, 40);
    HWND blue = wtest::Make("blue", "Blue", WS_POPUP | WS_VISIBLE, 60, 60, 30, 30, red);
    Desktop::PumpUntilIdle();
    SDL_Window* redOs = m_display->Display().OsWindow(red);
    SDL_Window* blueOs = m_display->Display().OsWindow(blue);
    ASSERT_NE(redOs, nullptr);
    ASSERT_NE(blueOs, nullptr);
    EXPECT_EQ(m_display->Display().OsWindowCount(), 2u);
    int w = 0, h = 0;
    SDL_GetWindowSize(redOs, &w, &h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 40);

    EXPECT_EQ(OsPixel(redOs, 5, 5), 0xFF0000u);
    EXPECT_EQ(OsPixel(blueOs, 5, 5), 0x0000FFu);
    // Where the blue window lies over the red one, the red OS window does not
    // show blue: that part is the blue OS window's.
    EXPECT_NE(OsPixel(redOs, 45, 35), 0x0000FFu);
    // No desktop background is ever shown: only top-levels have OS windows.
    DestroyWindow(blue);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(m_display->Display().OsWindow(blue), nullptr);
    EXPECT_EQ(OsPixel(redOs, 45, 35), 0xFF0000u);
}

TEST_F(InteractiveDisplayTest, TheClipboardIsTheOsClipboard) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GHND, 16);
    std::strcpy(static_cast<char*>(GlobalLock(h)), "Caf\xE9\r\n\x80");
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
    char* os = SDL_GetClipboardText();
    EXPECT_STREQ(os, "Caf\xC3\xA9\n\xE2\x82\xAC");
    SDL_free(os);

    SDL_SetClipboardText("na\xC3\xAFve");
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE got = GetClipboardData(CF_TEXT);
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "na\xEFve");
    GlobalUnlock(got);
    CloseClipboard();

    // Back to headless, the clipboard is in memory again.
    m_display.reset();
    EXPECT_EQ(Desktop::Backend(), nullptr);
    EXPECT_NE(
        dynamic_cast<platform::MemoryClipboardStore*>(&platform::Clipboard::Instance().Store()),
        nullptr);
}

} // namespace interactive_display_test
