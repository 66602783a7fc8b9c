/*
 * Tests a picture window that glides over its parent on timer ticks and lets the parent show
 * through its magenta parts. The fixture builds the picture in memory, registers it as a program
 * resource and connects the timer registry to a main window that is never shown. Tick moves the
 * clock by one interval and handles the messages that follow, after which a test reads window
 * positions or screen pixels.
 */
#include <string>
#include <vector>

#include "controls/CSlideBMPWnd.h"
#include "controls/tests/ControlsTestUtil.h"
#include "platform/core/Resource.h"
#include "platform/gdi/CBrush.h"
#include "platform/testing/WindowTestUtil.h"

using platform::Desktop;

namespace c_slide_bmp_wnd_test {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// A 4 x 4 picture, "SLIDE": a red frame around magenta.
std::string SlidePicture() {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 4;
    h.biHeight = 4;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    // An 8-bit picture would have 256 colours by default; the 2 says that the pixels follow right
    // after two.
    h.biClrUsed = 2;
    std::string dib(reinterpret_cast<const char*>(&h), sizeof h);
    // Colours are stored as blue, green, red and a spare byte. The length is given because the
    // bytes contain NULs.
    dib += std::string("\xff\x00\xff\x00", 4); // 0 magenta
    dib += std::string("\x00\x00\xff\x00", 4); // 1 red
    // Rows of four bytes need no padding, and the picture looks the same upside down, so the
    // bottom-up row order of bitmaps does not matter.
    const char* rows[] = {"\1\1\1\1", "\1\0\0\1", "\1\0\0\1", "\1\1\1\1"};
    for (const char* row : rows)
        dib.append(row, 4);
    return dib;
}

struct SlideBMP : wtest::WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        m_dib = SlidePicture();
        // The entry points into m_dib, which must stay unchanged while the table is registered.
        m_entry = {"#2", "L256_SLIDE", reinterpret_cast<const BYTE*>(m_dib.data()),
                   static_cast<DWORD>(m_dib.size())};
        m_table = {1, &m_entry};
        platform::RegisterProgramResources(&m_table);
        wtest::RegisterLogClass("SlideMain", 0, nullptr, ctltest::MainProc);
        wtest::RegisterLogClass("Green", 0, m_green, DefWindowProc);
        ctltest::Registry() = &registry;
        main = CreateWindowEx(0, "SlideMain", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr);
        registry.SetMainWindow(main);
        parent.Attach(CreateWindowEx(0, "Green", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr,
                                     nullptr, nullptr, nullptr));
        Desktop::PumpUntilIdle();
    }
    void TearDown() override {
        // The registry, the picture table and the parent object all belong to the fixture, so the
        // links to them are cut before it is destroyed.
        registry.RemoveAll();
        ctltest::Registry() = nullptr;
        parent.Detach();
        platform::RegisterProgramResources(nullptr);
        WindowTest::TearDown();
    }
    void Tick() {
        Desktop::Advance(CAnimTimer::kInterval);
        Desktop::PumpUntilIdle();
    }
    CPoint Position(const CWnd& w) const {
        CRect r;
        w.GetWindowRect(&r);
        return r.TopLeft();
    }

    // Has to be declared before m_green, which takes its handle: members are initialised in the
    // order of declaration.
    CBrush m_greenBrush{kGreen};
    HBRUSH m_green = static_cast<HBRUSH>(m_greenBrush.m_hObject);
    std::string m_dib;
    QOR_RESOURCE m_entry{};
    QOR_RESOURCE_TABLE m_table{};
    CAnimTimer registry;
    ctltest::ProgramLibrary library;
    HWND main = nullptr;
    CWnd parent;
};

TEST_F(SlideBMP, GlidesToTheEndPointAndStays) {
    CSlideBMPWnd slide(library, registry);
    ASSERT_TRUE(slide.Create(0, 0, 100, 50, 10, &parent, "SLIDE"));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Position(slide), CPoint(0, 0));
    std::vector<CPoint> visited;
    // Twelve ticks: one to start, nine to reach (100, 50), and two to show that the window stays
    // there.
    for (int i = 0; i < 12; ++i) {
        Tick();
        visited.push_back(Position(slide));
    }
    // The first tick only starts the frame; then (20, 10), (30, 15), ...
    const std::vector<CPoint> expected = {{0, 0},   {20, 10},  {30, 15},  {40, 20},
                                          {50, 25}, {60, 30},  {70, 35},  {80, 40},
                                          {90, 45}, {100, 50}, {100, 50}, {100, 50}};
    EXPECT_EQ(visited, expected);
    // Each move after the first goes 10 across and 5 down, because the way down is half the way
    // across.
    EXPECT_EQ(slide.GetStep(), 10);

    CSlideBMPWnd missing(library, registry);
    EXPECT_FALSE(missing.Create(0, 0, 10, 10, 2, &parent, "NOSUCHPICTURE"));
}

TEST_F(SlideBMP, ShowsThroughItsMagentaAndLeavesNoTrail) {
    CSlideBMPWnd slide(library, registry);
    ASSERT_TRUE(slide.Create(10, 10, 12, 10, 2, &parent, "SLIDE"));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(10, 10), kRed);
    EXPECT_EQ(Desktop::Pixel(11, 11), kGreen); // magenta: the parent shows
    EXPECT_EQ(Desktop::Pixel(9, 10), kGreen);

    Tick(); // starts the frame
    Tick(); // moves two pixels right
    // Fatal, because the pixels below mean nothing if the window is somewhere else.
    ASSERT_EQ(Position(slide), CPoint(12, 10));
    EXPECT_EQ(Desktop::Pixel(10, 10), kGreen); // the old frame is gone
    EXPECT_EQ(Desktop::Pixel(11, 12), kGreen);
    EXPECT_EQ(Desktop::Pixel(12, 10), kRed);
    // This point was red in the old frame's right edge and is magenta in the new position, so
    // green proves that the parent was drawn afresh.
    EXPECT_EQ(Desktop::Pixel(13, 11), kGreen); // overlap kept the parent, not the old picture
    EXPECT_EQ(Desktop::Pixel(15, 13), kRed);

    slide.DestroyWindow();
    Tick();
    // Destroying the window also takes it off the timer's list.
    EXPECT_EQ(registry.GetCount(), 0);
}

} // namespace c_slide_bmp_wnd_test
