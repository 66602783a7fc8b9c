// The pictures message boxes show beside their text, alone and in a box on
// a display.
#include <gtest/gtest.h>

#include "platform/framework/MessageBox.h"
#include "platform/framework/internal/MessageBoxIcon.h"
#include "platform/gdi/CDC.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/testing/ControlTestUtil.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/MemoryDC.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/MessageBoxScript.h"

using platform::Desktop;
using platform::DialogDriver;
using platform::MessageBoxIcon;

namespace message_box_icon_test {

constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A grey memory DC the size of an icon with `type`'s picture drawn in it.
struct Drawn : platform::MemoryDC {
    explicit Drawn(UINT type) : MemoryDC(MessageBoxIcon::kSize, MessageBoxIcon::kSize, kGrey) {
        MessageBoxIcon::Draw(dc, 0, 0, type);
    }
};

TEST(MessageBoxIcon, EachKindHasItsOwnPicture) {
    struct Probe {
        int x, y;
        COLORREF colour;
    };
    struct Case {
        UINT type;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // a white bubble with a blue "i": dot, stem, and the bubble around them
        {MB_ICONINFORMATION | MB_OK, {{15, 6, kBlue}, {15, 16, kBlue}, {6, 13, kWhite}}},
        // a yellow triangle with a black "!"
        {MB_ICONEXCLAMATION | MB_OKCANCEL, {{15, 12, kBlack}, {15, 25, kBlack}, {8, 27, kYellow}}},
        // a white bubble with a blue "?": its dot and hook
        {MB_ICONQUESTION | MB_YESNO, {{16, 21, kBlue}, {21, 10, kBlue}, {6, 13, kWhite}}},
        // a red disc crossed in white
        {MB_ICONSTOP, {{16, 16, kWhite}, {16, 4, kRed}, {4, 16, kRed}}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(MessageBoxIcon::Has(c.type)) << std::hex << c.type;
        Drawn d(c.type);
        for (const Probe& p : c.probes)
            EXPECT_EQ(d.dc.GetPixel(p.x, p.y), p.colour)
                << std::hex << c.type << std::dec << " at " << p.x << "," << p.y;
        // the corners are left showing what was there
        EXPECT_EQ(d.dc.GetPixel(0, 0), kGrey) << std::hex << c.type;
    }
    for (UINT none : {UINT(MB_OK), UINT(MB_YESNO | MB_DEFBUTTON2), UINT(0x50)}) {
        EXPECT_FALSE(MessageBoxIcon::Has(none)) << std::hex << none;
        Drawn d(none);
        for (int y = 0; y < MessageBoxIcon::kSize; y += 3)
            for (int x = 0; x < MessageBoxIcon::kSize; x += 3)
                ASSERT_EQ(d.dc.GetPixel(x, y), kGrey) << std::hex << none;
    }
}

// A display with nothing to say: the box is driven by the script alone.
class QuietBackend : public platform::DisplayBackend {
public:
    void Present(const uint8_t*, int, int, int, const RECT&) override {}
    bool PollEvent(platform::InputEvent&) override { return false; }
    bool WaitEvent(platform::InputEvent&, int) override { return false; }
    void SetCursorShape(int) override {}
    void BringToFront() override {}
};

struct OnDisplay : ctest::ControlTest {
    void SetUp() override {
        ctest::ControlTest::SetUp();
        Desktop::InstallBackend(&backend);
        platform::MessageBoxScript::Reset();
    }
    void TearDown() override {
        Desktop::InstallBackend(nullptr);
        platform::MessageBoxScript::Reset();
        ctest::ControlTest::TearDown();
    }
    // Shows a box of `type`; returns where the text and the picture's
    // middle are on the screen and whether the picture's red was there.
    struct Seen {
        RECT text{};
        RECT box{};
        COLORREF middle = 0, top = 0;
        int result = 0;
    };
    Seen Show(UINT type) {
        Seen seen;
        DialogDriver::Script({[&seen] {
            HWND box = DialogDriver::Active();
            HWND label = GetDlgItem(box, 0xFFFF); // the text
            ASSERT_NE(label, nullptr);
            GetWindowRect(label, &seen.text);
            POINT corner{0, 0};
            ClientToScreen(box, &corner);
            seen.box = RECT{corner.x, corner.y, 0, 0};
            UpdateWindow(box);
            RECT at{10, 10, 0, 0};
            MapDialogRect(box, &at);
            seen.middle = Desktop::Pixel(corner.x + at.left + 16, corner.y + at.top + 16);
            seen.top = Desktop::Pixel(corner.x + at.left + 16, corner.y + at.top + 4);
            Desktop::Key(VK_RETURN);
        }});
        seen.result = MessageBox(parent, "The file could not be opened.", "QOR", type);
        return seen;
    }
    QuietBackend backend;
};

TEST_F(OnDisplay, TheBoxDrawsItsIconLeftOfTheTextWhichMovesRight) {
    Seen stop = Show(MB_OK | MB_ICONSTOP);
    EXPECT_EQ(stop.result, IDOK);
    EXPECT_EQ(stop.middle, kWhite); // the cross
    EXPECT_EQ(stop.top, kRed);
    // the text starts right of the 32-pixel picture
    EXPECT_GE(stop.text.left - stop.box.left, 10 + MessageBoxIcon::kSize);

    Seen plain = Show(MB_OK);
    EXPECT_EQ(plain.result, IDOK);
    EXPECT_NE(plain.top, kRed);
    EXPECT_LT(plain.text.left - plain.box.left, MessageBoxIcon::kSize);
}

} // namespace message_box_icon_test
