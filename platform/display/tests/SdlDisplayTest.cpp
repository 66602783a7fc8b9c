// The SDL display on SDL's "dummy" video driver: a real SDL window with no
// display behind it, fed with events through SDL's own queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display/SdlDisplay.h"
#include "platform/window/VirtualKeys.h"

using platform::InputEvent;
using platform::SdlDisplay;

namespace {

// Each test gets its own display with an emptied event queue. When SetUp skips, GoogleTest does
// not run the test body, so the tests use m_display without a null check.
class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Create, because SDL looks at this variable when its video subsystem
        // starts. The final 1 overwrites a value already in the environment, so a developer's own
        // setting cannot put a real window on the desktop.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SdlDisplay::Options options;
        options.width = 64;
        options.height = 48;
        options.scale = m_scale;
        // Byte 0x80 is the euro sign in Windows-1252 and is not valid UTF-8 by itself, so the
        // title test can tell whether a conversion took place.
        options.title = "Demo \x80";
        std::string error;
        m_display = SdlDisplay::Create(options, error);
        if (!m_display)
            GTEST_SKIP() << "SDL's dummy video driver is not available: " << error;
        // Drained so that the first event a test polls is the first one it pushed.
        InputEvent ev;
        while (m_display->PollEvent(ev)) {
        } // whatever the driver reports on creation
    }

    // Reads back one window pixel as 0xRRGGBB. The conversion makes the result independent of the
    // window's own pixel format, and the mask drops the unused top byte. The pitch is in bytes,
    // hence the division by 4 to index 32-bit pixels. Coordinates are window pixels, already
    // magnified when a scale is set, and must lie inside the window. Only the converted copy is
    // freed, since the window surface belongs to SDL.
    uint32_t WindowPixel(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(m_display->Window());
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
        uint32_t v = static_cast<const uint32_t*>(rgb->pixels)[y * rgb->pitch / 4 + x] & 0xFFFFFF;
        SDL_FreeSurface(rgb);
        return v;
    }

    int m_scale = 1;
    std::unique_ptr<SdlDisplay> m_display;
};

TEST_F(SdlDisplayTest, WindowIsTheScreenSizeAndTitleInUtf8) {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_display->Window(), &w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_STREQ(SDL_GetWindowTitle(m_display->Window()), "Demo \xE2\x82\xAC");
}

TEST_F(SdlDisplayTest, PresentCopiesOnlyTheDirtyRectangle) {
    const int w = 64, h = 48, stride = w * 4;
    std::vector<uint32_t> screen(w * h, 0x00FF0000);
    RECT all = {0, 0, w, h};
    m_display->Present(reinterpret_cast<const uint8_t*>(screen.data()), w, h, stride, all);
    EXPECT_EQ(WindowPixel(5, 5), 0xFF0000u);

    // The whole source buffer changes, but only part of it is declared dirty, so a copy that goes
    // too far shows up as the new colour outside the rectangle.
    for (uint32_t& p : screen)
        p = 0x000080FF;
    // Left, top, right, bottom: 20 by 5 pixels, from (10, 20) to (29, 24) inclusive.
    RECT dirty = {10, 20, 30, 25};
    m_display->Present(reinterpret_cast<const uint8_t*>(screen.data()), w, h, stride, dirty);
    EXPECT_EQ(WindowPixel(10, 20), 0x0080FFu);
    EXPECT_EQ(WindowPixel(29, 24), 0x0080FFu);
    EXPECT_EQ(WindowPixel(30, 24), 0xFF0000u); // right and bottom edges are outside
    EXPECT_EQ(WindowPixel(10, 25), 0xFF0000u);
    EXPECT_EQ(WindowPixel(9, 20), 0xFF0000u);

    // A rectangle reaching past the screen is clipped, not read past the end.
    for (uint32_t& p : screen)
        p = 0x00000000;
    // Clipped to the 64 by 48 screen this leaves columns 0 to 63 of rows 40 to 47, whose opposite
    // corners are checked below.
    RECT over = {-100, 40, 1000, 1000};
    m_display->Present(reinterpret_cast<const uint8_t*>(screen.data()), w, h, stride, over);
    EXPECT_EQ(WindowPixel(0, 47), 0u);
    EXPECT_EQ(WindowPixel(63, 40), 0u);
    EXPECT_EQ(WindowPixel(20, 22), 0x0080FFu); // above the rectangle: unchanged
}

TEST_F(SdlDisplayTest, PushedEventsComeBackInTheProgramsTerms) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_KP_4;
    e.key.keysym.scancode = SDL_SCANCODE_KP_4;
    e.key.keysym.mod = KMOD_NUM;
    // SDL_PushEvent returns 1 when the event is queued, 0 when it is filtered out and a negative
    // value on error.
    ASSERT_EQ(SDL_PushEvent(&e), 1);

    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED; // of no interest: skipped
    ASSERT_EQ(SDL_PushEvent(&moved), 1);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xC3\xBC");
    ASSERT_EQ(SDL_PushEvent(&text), 1);

    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // Has to come from SDL's allocator, as a string literal could not be freed.
    drop.drop.file = SDL_strdup("/tmp/A.QOR"); // the display frees it, as SDL's are
    ASSERT_EQ(SDL_PushEvent(&drop), 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    InputEvent ev;
    ASSERT_TRUE(m_display->PollEvent(ev));
    EXPECT_EQ(ev.kind, InputEvent::KeyDown);
    EXPECT_EQ(ev.vk, VK_NUMPAD4);
    // This single call has to pass over the moved event and deliver the text behind it.
    ASSERT_TRUE(m_display->PollEvent(ev));
    EXPECT_EQ(ev.kind, InputEvent::Text);
    EXPECT_EQ(ev.text, "\xFC");
    // The drop is already queued, so the timeout is only an upper limit and is not waited out.
    ASSERT_TRUE(m_display->WaitEvent(ev, 1000));
    EXPECT_EQ(ev.kind, InputEvent::DropFiles);
    EXPECT_EQ(ev.text, "/tmp/A.QOR");
    ASSERT_TRUE(m_display->PollEvent(ev));
    EXPECT_EQ(ev.kind, InputEvent::Quit);
    EXPECT_FALSE(m_display->PollEvent(ev));
    // With nothing queued, a wait of no time returns at once.
    EXPECT_FALSE(m_display->WaitEvent(ev, 0));
    // Cursor changes never fail, even where the driver has no cursors.
    m_display->SetCursorShape(32513);
    m_display->SetCursorShape(12345);
    m_display->BringToFront();
    EXPECT_FALSE(SDL_GetWindowFlags(m_display->Window()) & SDL_WINDOW_MINIMIZED);
}

class ScaledSdlDisplayTest : public SdlDisplayTest {
protected:
    // The scale is set first because the base SetUp copies it into the options when it creates the
    // display.
    void SetUp() override {
        m_scale = 2;
        SdlDisplayTest::SetUp();
    }
};

TEST_F(ScaledSdlDisplayTest, MagnifiesPixelsAndShrinksPointerPositions) {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_display->Window(), &w, &h);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 96);
    std::vector<uint32_t> screen(64 * 48, 0);
    // Row 3, column 5 of the unscaled screen.
    screen[3 * 64 + 5] = 0x00123456;
    RECT all = {0, 0, 64, 48};
    m_display->Present(reinterpret_cast<const uint8_t*>(screen.data()), 64, 48, 64 * 4, all);
    // At scale 2, source pixel (5, 3) fills window columns 10 to 11 and rows 6 to 7. Column 12
    // already belongs to its black neighbour (6, 3).
    EXPECT_EQ(WindowPixel(10, 6), 0x123456u);
    EXPECT_EQ(WindowPixel(11, 7), 0x123456u);
    EXPECT_EQ(WindowPixel(12, 6), 0u);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    // The way back: window position (11, 7) halves to (5, 3), the fractions being dropped.
    e.button.x = 11;
    e.button.y = 7;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    InputEvent ev;
    ASSERT_TRUE(m_display->PollEvent(ev));
    EXPECT_EQ(ev.kind, InputEvent::ButtonDown);
    EXPECT_EQ(ev.x, 5);
    EXPECT_EQ(ev.y, 3);
}

} // namespace
