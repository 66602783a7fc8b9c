#include <string>
#include <vector>

#include "controls/CBMPButton.h"
#include "controls/tests/ControlsTestUtil.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;
using Look = CBMPButton::Look;

namespace cbmp_button_test {

constexpr int kFrameW = 20, kFrameH = 10;
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Colour of frame i of a test strip: each frame its own.
COLORREF FrameColour(int i) {
    return RGB(20 * i + 10, 200 - 15 * i, (i * 53) % 200);
}

// A strip of `frames` frames, each one colour with a magenta 4 x 4 corner
// at its top left, so that what lies below shows through there.
std::string Strip(int frames, int width = kFrameW, int height = kFrameH) {
    std::vector<COLORREF> colours = {kMagenta};
    for (int i = 0; i < frames; ++i)
        colours.push_back(FrameColour(i));
    return ctltest::PackedDib(width, height * frames, colours, [=](int x, int y) {
        return x < 4 && y % height < 4 ? 0 : 1 + y / height;
    });
}

// The parent: a window object that keeps the hints and commands it gets.
class Parent : public CWnd {
public:
    std::vector<std::string> log;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_BUTTON_HINT)
            log.push_back("hint " + std::to_string(wParam) + " " + std::to_string(lParam));
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            log.push_back("click " + std::to_string(LOWORD(wParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct BMPButton : ctltest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        const int framesOfStyle[] = {9, 5, 8, 4, 8, 4, 4};
        for (int style = 1; style <= 7; ++style)
            pictures.Add("STYLE" + std::to_string(style), Strip(framesOfStyle[style - 1]));
        pictures.Add("SMALL", Strip(8, 16, 16));
        pictures.Register();
        ASSERT_TRUE(parent.CreateEx(
            0, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))),
            "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        ::SetActiveWindow(parent.m_hWnd);
        Desktop::PumpUntilIdle();
    }
    void TearDown() override {
        parent.DestroyWindow();
        ControlTest::TearDown();
    }
    Look Shown(const CBMPButton& b) const { return {b.GetShownSlot(), b.GetShownFrame()}; }
    // Colour of frame `frame` of `slot` in a strip of `style`.
    static COLORREF SlotColour(int style, int slot, int frame) {
        return FrameColour(CBMPButton::FirstFrame(style, slot) + frame - 1);
    }

    Parent parent;
};

TEST(BMPButtonTable, FramesLieSlotAfterSlot) {
    struct Case {
        int style, slot, frame, y;
    };
    // Strips of 10-pixel frames: 9, 5, 8, 4, 8, 4 and 4 frames high.
    const Case cases[] = {
        {1, 1, 1, 0},  {1, 2, 1, 10}, {1, 3, 1, 20}, {1, 4, 3, 50}, {1, 5, 1, 60}, {1, 5, 3, 80},
        {2, 5, 1, 40}, {3, 2, 1, 10}, {3, 4, 1, 20}, {3, 5, 3, 70}, {4, 4, 1, 20}, {4, 5, 1, 30},
        {5, 5, 2, 60}, {6, 5, 1, 30}, {7, 2, 1, 0},  {7, 3, 1, 10}, {7, 5, 1, 30},
    };
    const int total[] = {9, 5, 8, 4, 8, 4, 4};
    for (const Case& c : cases)
        EXPECT_EQ(CBMPButton::FrameY(c.style, total[c.style - 1] * 10 + 3, c.slot, c.frame), c.y)
            << "style " << c.style << " slot " << c.slot << " frame " << c.frame;
    for (int style = 1; style <= 7; ++style)
        EXPECT_EQ(CBMPButton::TotalFrames(style), total[style - 1]);
}

TEST(BMPButtonTable, DrawItemLooks) {
    struct Case {
        int style, state;
        UINT itemState;
        Look shown, expected;
    };
    const Case cases[] = {
        {1, 2, ODS_DISABLED, {4, 2}, {1, 1}},
        {7, 2, ODS_DISABLED, {2, 1}, {2, 1}}, // no disabled frame: the normal one
        {1, 6, 0, {2, 1}, {5, 1}},
        {1, 6, 0, {5, 2}, {5, 2}}, // pressing goes on from where it is
        {1, 4, 0, {2, 1}, {4, 1}},
        {1, 4, 0, {4, 3}, {4, 3}},
        {1, 7, 0, {5, 3}, {5, 3}}, // running backwards
        {1, 5, 0, {4, 2}, {4, 2}},
        {2, 5, 0, {4, 1}, {2, 1}}, // one hover frame: nothing to run back
        {1, 7, 0, {4, 2}, {2, 1}},
        {1, 2, ODS_FOCUS, {2, 1}, {3, 1}},
        {3, 2, ODS_FOCUS, {2, 1}, {2, 1}}, // radios have no focus frame
        {1, 2, 0, {3, 1}, {2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            CBMPButton::ChooseLook(c.style, c.state, c.itemState, c.shown.slot, c.shown.frame),
            c.expected)
            << "style " << c.style << " state " << c.state;
}

TEST(BMPButtonTable, RadioWalkStaysInItsGroupRun) {
    using S = CBMPButton::Sibling;
    // Two runs of picture radios behind a plain control: [0 plain] [1 G] 2 3 [4 G] 5
    const std::vector<S> row = {{false, false}, {true, true}, {true, false},
                                {true, false},  {true, true}, {true, false}};
    EXPECT_EQ(CBMPButton::RadioGroupPeers(row, 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(CBMPButton::RadioGroupPeers(row, 3), (std::vector<int>{2, 1}));
    // A button that starts its run does not reach back into the run before.
    EXPECT_EQ(CBMPButton::RadioGroupPeers(row, 4), (std::vector<int>{5}));
    EXPECT_EQ(CBMPButton::RadioGroupPeers(row, 1), (std::vector<int>{2, 3}));
    // The walk stops at anything that is not a picture button.
    const std::vector<S> broken = {{true, true}, {false, false}, {true, false}, {true, false}};
    EXPECT_EQ(CBMPButton::RadioGroupPeers(broken, 3), (std::vector<int>{2}));
    EXPECT_TRUE(CBMPButton::RadioGroupPeers(broken, 9).empty());
}

TEST_F(BMPButton, HoverPlaysForwardsThenBackwardsAndHints) {
    CBMPButton b(library, registry);
    ASSERT_TRUE(b.Create(1, nullptr, 50, 50, &parent, 7, "STYLE1", FALSE));
    EXPECT_EQ(b.GetFrameSize(), CSize(kFrameW, kFrameH));
    Desktop::PumpUntilIdle();
    Tick(); // the registry's first tick only starts the entry
    EXPECT_EQ(Shown(b), (Look{2, 1}));
    EXPECT_EQ(Desktop::Pixel(60, 55), SlotColour(1, 2, 1));

    Desktop::MoveMouse(60, 55);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(b.GetStateCode(), CBMPButton::kHovered);
    EXPECT_EQ(Shown(b), (Look{4, 1}));
    Tick();
    EXPECT_EQ(Shown(b), (Look{4, 2}));
    Tick();
    EXPECT_EQ(Shown(b), (Look{4, 3}));
    EXPECT_EQ(Desktop::Pixel(60, 55), SlotColour(1, 4, 3));
    Tick();
    EXPECT_TRUE(parent.log.empty());
    Tick();
    EXPECT_TRUE(parent.log.empty());
    Tick();
    EXPECT_EQ(parent.log, (std::vector<std::string>{"hint 7 1"}));
    Tick(3);
    EXPECT_EQ(parent.log.size(), 1u);

    Desktop::MoveMouse(200, 150);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(b.GetStateCode(), CBMPButton::kLeavingHover);
    EXPECT_EQ(Shown(b), (Look{4, 3}));
    std::vector<Look> back;
    for (int i = 0; i < 4; ++i) {
        Tick();
        back.push_back(Shown(b));
    }
    EXPECT_EQ(back, (std::vector<Look>{{4, 2}, {4, 1}, {2, 1}, {2, 1}}));
    EXPECT_EQ(b.GetStateCode(), CBMPButton::kNormal);
    EXPECT_EQ(parent.log, (std::vector<std::string>{"hint 7 1", "hint 7 0"}));
    EXPECT_EQ(Desktop::Pixel(60, 55), SlotColour(1, 2, 1));
}

TEST_F(BMPButton, DisabledLooks) {
    CBMPButton seven(library, registry), one(library, registry);
    ASSERT_TRUE(seven.Create(7, nullptr, 10, 10, &parent, 1, "STYLE7", FALSE));
    ASSERT_TRUE(one.Create(1, nullptr, 40, 10, &parent, 2, "STYLE1", FALSE));
    seven.EnableWindow(FALSE);
    one.EnableWindow(FALSE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(seven), (Look{2, 1}));
    EXPECT_EQ(Desktop::Pixel(20, 15), SlotColour(7, 2, 1));
    EXPECT_EQ(Shown(one), (Look{1, 1}));
    // A disabled button takes no hover.
    Desktop::MoveMouse(20, 15);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(seven.GetStateCode(), CBMPButton::kNormal);
}

TEST_F(BMPButton, CheckBoxTogglesOnlyWhenDownAndUpBothHit) {
    CBMPButton box(library, registry);
    ASSERT_TRUE(box.Create(5, nullptr, 50, 50, &parent, 3, "STYLE5", FALSE));
    Desktop::PumpUntilIdle();
    Desktop::Click(55, 55);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(box.GetCheck());
    EXPECT_EQ(parent.log, (std::vector<std::string>{"click 3"}));

    // Down elsewhere, up on the box.
    Desktop::ButtonDown(150, 150);
    Desktop::MoveMouse(55, 55);
    Desktop::ButtonUp(55, 55);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(box.GetCheck());
    // Down on the box, up elsewhere.
    Desktop::ButtonDown(55, 55);
    Desktop::MoveMouse(150, 150);
    Desktop::ButtonUp(150, 150);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(box.GetCheck());
    Desktop::Click(55, 55);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(box.GetCheck());
}

TEST_F(BMPButton, EnterActsAsSpaceOnPushStyles) {
    CBMPButton push(library, registry), box(library, registry);
    ASSERT_TRUE(push.Create(2, nullptr, 10, 10, &parent, 4, "STYLE2", FALSE));
    ASSERT_TRUE(box.Create(6, nullptr, 40, 10, &parent, 5, "STYLE6", FALSE));
    push.SetFocus();
    Desktop::KeyDown(VK_RETURN);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(push.GetCheck()); // the pressed look
    EXPECT_TRUE(push.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
    Desktop::KeyUp(VK_RETURN);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(push.GetCheck());
    EXPECT_EQ(parent.log, (std::vector<std::string>{"click 4"}));
    EXPECT_FALSE(push.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);

    // Space toggles a check box; Enter does not reach it as a click.
    box.SetFocus();
    Desktop::Key(VK_SPACE);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(box.GetCheck());
    Desktop::Key(VK_RETURN);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(box.GetCheck());
    EXPECT_EQ(parent.log, (std::vector<std::string>{"click 4", "click 5"}));
}

// A push button with the focus clicks on Space, down then up, as a mouse
// click does; the key held down shows it pressed.
TEST_F(BMPButton, SpaceClicksAFocusedPushButton) {
    for (int style : {1, 2, 7}) {
        SCOPED_TRACE(style);
        parent.log.clear();
        CBMPButton push(library, registry);
        ASSERT_TRUE(push.Create(style, nullptr, 10, 10, &parent, 4,
                                ("STYLE" + std::to_string(style)).c_str(), FALSE));
        Desktop::PumpUntilIdle();
        push.SetFocus();
        Desktop::KeyDown(VK_SPACE);
        Desktop::PumpUntilIdle();
        EXPECT_TRUE(push.GetCheck());
        EXPECT_TRUE(parent.log.empty());
        Desktop::KeyUp(VK_SPACE);
        Desktop::PumpUntilIdle();
        EXPECT_FALSE(push.GetCheck());
        EXPECT_EQ(parent.log, (std::vector<std::string>{"click 4"}));
        push.DestroyWindow();
    }
}

TEST_F(BMPButton, CheckingARadioUnchecksOnlyItsRun) {
    std::vector<std::unique_ptr<CBMPButton>> radios;
    const BOOL groups[] = {TRUE, FALSE, FALSE, TRUE, FALSE};
    for (int i = 0; i < 5; ++i) {
        radios.push_back(std::make_unique<CBMPButton>(library, registry));
        ASSERT_TRUE(radios.back()->Create(3, nullptr, 10 + 25 * i, 10, &parent, 10 + i, "STYLE3",
                                          groups[i]));
    }
    auto checks = [&] {
        std::string s;
        for (auto& r : radios)
            s += r->GetCheck() ? '1' : '0';
        return s;
    };
    radios[0]->SetCheck(TRUE);
    radios[3]->SetCheck(TRUE);
    EXPECT_EQ(checks(), "10010");
    radios[2]->SetCheck(TRUE);
    EXPECT_EQ(checks(), "00110");
    radios[4]->SetCheck(TRUE);
    EXPECT_EQ(checks(), "00101");
    // The first of a run leaves the run before it alone.
    radios[3]->SetCheck(TRUE);
    EXPECT_EQ(checks(), "00110");
    // A click checks it as well.
    Desktop::Click(15, 15);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(checks(), "10010");
}

TEST_F(BMPButton, MagentaOfTheUpperShowsTheLowersCurrentFrame) {
    CBMPButton lower(library, registry), upper(library, registry);
    ASSERT_TRUE(lower.Create(3, nullptr, 100, 100, &parent, 1, "STYLE3", FALSE));
    ASSERT_TRUE(upper.Create(2, nullptr, 102, 102, &parent, 2, "STYLE2", FALSE));
    ::SetWindowPos(upper.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Desktop::PumpUntilIdle();
    // Upper's magenta corner is (102..105, 102..105): the lower button's
    // normal frame shows, except where the lower's own corner lets white through.
    EXPECT_EQ(Desktop::Pixel(104, 104), SlotColour(3, 2, 1));
    EXPECT_EQ(Desktop::Pixel(102, 102), kWhite);
    EXPECT_EQ(Desktop::Pixel(110, 108), SlotColour(2, 2, 1));

    lower.SetCheck(TRUE);
    Desktop::PumpUntilIdle();
    Tick(3);
    ASSERT_EQ(lower.GetShownSlot(), 5);
    upper.Invalidate(FALSE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(lower.GetShownFrame(), 3);
    EXPECT_EQ(Desktop::Pixel(104, 104), SlotColour(3, 5, 3));
}

TEST_F(BMPButton, CaptionsWidenChoosersAndWrap) {
    CBMPButton radio(library, registry), push(library, registry), missing(library, registry);
    ASSERT_TRUE(radio.Create(3, "A caption long enough to wrap over lines", 10, 10, &parent, 1,
                             "SMALL", FALSE, 0, 0, 0, 60));
    const CRect caption = radio.GetCaptionRect();
    EXPECT_LE(caption.Width(), 60);
    EXPECT_GT(caption.Height(), 16);
    EXPECT_EQ(radio.GetFrameSize().cy, caption.Height() + 4);
    EXPECT_GT(radio.GetFrameSize().cx, 16 + caption.Width());
    EXPECT_GE(caption.left, 16 + 4);
    // The caption lies on the transparent colour: its pixels are ink or the
    // parent behind, never a blend of ink and magenta.
    Desktop::PumpUntilIdle();
    int ink = 0;
    for (int y = caption.top; y < caption.bottom; ++y)
        for (int x = caption.left; x < caption.right; ++x) {
            const COLORREF c = Desktop::Pixel(10 + x, 10 + y);
            ASSERT_TRUE(c == kWhite || c == RGB(0, 0, 0)) << x << "," << y;
            ink += c == RGB(0, 0, 0);
        }
    EXPECT_GT(ink, 50);

    ASSERT_TRUE(push.Create(1, "Go", 10, 100, &parent, 2, "STYLE1", FALSE));
    EXPECT_EQ(push.GetCaptionRect(), CRect(0, 0, kFrameW, kFrameH));
    EXPECT_EQ(push.GetFrameSize(), CSize(kFrameW, kFrameH));

    EXPECT_FALSE(missing.Create(1, "x", 0, 0, &parent, 3, "NOSUCH", FALSE));
    EXPECT_EQ(missing.m_hWnd, nullptr);
    EXPECT_EQ(registry.GetCount(), 2);
}

TEST_F(BMPButton, ADialogsButtonBecomesAPictureButton) {
    // A button as a dialog template makes it: the system's own window.
    HWND handle = ::CreateWindowEx(
        0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 30, parent.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(20)), nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    // The dialog's button as the caller holds it: a window object that is
    // not attached to it.
    CWnd held;
    held.m_hWnd = handle;
    CBMPButton picture(library, registry);
    ASSERT_TRUE(picture.SubclassBitmap(&held, 3, TRUE, "STYLE3"));
    held.m_hWnd = nullptr;
    CRect r;
    picture.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(kFrameW, kFrameH)); // one frame, not moved
    EXPECT_EQ(r.TopLeft(), CPoint(10, 10));
    EXPECT_TRUE(picture.GetCheck());
    EXPECT_EQ(picture.GetStyle() & 0x0F, static_cast<DWORD>(BS_OWNERDRAW));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(picture.GetShownSlot(), 5);
    EXPECT_EQ(Desktop::Pixel(15, 15), SlotColour(3, 5, 1));
    picture.DestroyWindow();
    CBMPButton missing(library, registry);
    EXPECT_FALSE(missing.SubclassBitmap(1, "x", "NOSUCH"));
}

TEST_F(BMPButton, NoHoverUnderADisabledFrame) {
    auto* frame = new CFrameWnd; // frees itself with its window
    ASSERT_TRUE(
        frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    CBMPButton b(library, registry);
    ASSERT_TRUE(b.Create(1, nullptr, 50, 50, frame, 7, "STYLE1", FALSE));
    ::SetActiveWindow(frame->m_hWnd);
    Desktop::PumpUntilIdle();
    const POINT on = Desktop::ScreenPoint(b.m_hWnd, 10, 5);
    frame->EnableWindow(FALSE);
    Desktop::MoveMouse(on.x, on.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(b.GetStateCode(), CBMPButton::kNormal);
    frame->EnableWindow(TRUE);
    ::SetActiveWindow(frame->m_hWnd);
    Desktop::MoveMouse(on.x + 1, on.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(b.GetStateCode(), CBMPButton::kHovered);

    // Parents that paint their own ground get the hollow brush for it.
    LRESULT brush = 0;
    EXPECT_TRUE(b.OnChildNotify(WM_CTLCOLORBTN, 0, 0, &brush));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
    b.DestroyWindow();
    frame->DestroyWindow();
}

} // namespace cbmp_button_test
