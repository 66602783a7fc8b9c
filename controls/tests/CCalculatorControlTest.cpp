/*
 * Drives a calculator control by window messages and by simulated keyboard and mouse input, then
 * checks the edit's text, its numeric value, the notices the parent gets and the state of the
 * drop-down keypad. A fresh control with the id 50 and a plain EDIT beside it are made for each
 * test; moving the focus to that EDIT is what makes the control rewrite its amount. Input sent
 * with SendMessage has been handled when the call returns, while input given through Desktop is
 * pumped before the result is read. Several tests also compare the parent's window procedure
 * before and after, because an open keypad replaces it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "controls/CCalculatorControl.h"
#include "controls/CalcText.h"
#include "controls/PopdownFilter.h"
#include "platform/testing/ControlTestUtil.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;

namespace c_calculator_control_test {

struct Calculator : ctest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        // The record of message boxes outlives a test, so it is emptied here; a later check counts
        // exactly one box.
        platform::MessageBoxScript::Reset();
        // Pop-downs register their window class when built: after the
        // desktop is.
        calc = std::make_unique<CCalculatorControl>();
        ASSERT_TRUE(calc->Create(CRect(10, 10, 160, 34), CWnd::FromHandle(parent), 50));
        calc->ShowWindow(SW_SHOW);
        other = Child("EDIT", "", 0, 10, 100, 100, 20, 60);
        ::SetActiveWindow(parent);
    }
    void TearDown() override {
        // The window goes before its object and before the base fixture is torn down. One test has
        // already destroyed it by then, so this call must also cope with a control that has no
        // window.
        calc->DestroyWindow();
        calc.reset();
        ControlTest::TearDown();
    }
    // Sends the characters straight to the edit, past the message loop, so the text can be read
    // without pumping. The cast to BYTE keeps a character above 127 from being sign-extended in
    // the message parameter.
    void Type(const std::string& text) {
        for (char c : text)
            calc->GetEdit().SendMessage(WM_CHAR, static_cast<BYTE>(c), 1);
    }
    // Makes one whole visit to the field: focus, typing, leaving. With an empty string it only
    // enters and leaves, or just leaves if the edit already has the focus.
    void Enter(const std::string& text) {
        calc->GetEdit().SetFocus();
        Type(text);
        ::SetFocus(other);
        Desktop::PumpUntilIdle();
    }
    std::string Shown() {
        CString text;
        calc->GetEditText(text);
        return text.GetString();
    }
    bool Open() { return calc->GetKeypad().IsWindowVisible() != FALSE; }
    // Entries are the control's id and the notification joined by a colon, as in "50:EN_CHANGE";
    // the match must be exact.
    bool Noticed(const std::string& n) {
        auto& log = ctest::Notices();
        return std::find(log.begin(), log.end(), n) != log.end();
    }
    std::unique_ptr<CCalculatorControl> calc;
    HWND other = nullptr;
};

TEST_F(Calculator, TypedAmountsAreGroupedAndRewrittenOnLeaving) {
    calc->GetEdit().SetFocus();
    Type("1234567");
    EXPECT_EQ(Shown(), "1,234,567");
    ::SetFocus(other);
    // Nothing is pumped before this check, so the rewriting has to be done while the change of
    // focus is being handled, not by a posted message.
    EXPECT_EQ(Shown(), "$1,234,567.00");
    EXPECT_DOUBLE_EQ(calc->GetValue(), 1234567);
}

TEST_F(Calculator, ANegativeAmountKeepsItsSign) {
    Enter("-12.50");
    EXPECT_EQ(Shown(), "-$12.50");
    EXPECT_DOUBLE_EQ(calc->GetValue(), -12.5);
}

// The focus selects the whole amount; what is typed replaces it, so the
// sign and point of the old amount do not keep out the new one's.
TEST_F(Calculator, RetypingOverTheSelectedAmountKeepsSignAndPoint) {
    const struct {
        double before;
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {
        {-5000, "-5000", "-$5,000.00", -5000},
        {-5000, "-5,000", "-$5,000.00", -5000},
        {85000, "12.5", "$12.50", 12.5},
        {-1.25, "-0.75", "-$0.75", -0.75},
        {0, "-5", "-$5.00", -5},
    };
    // The cases share one control, and the last one leaves "-$5.00" in the field, which the checks
    // after the loop build on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        calc->SetValue(c.before);
        Enter(c.typed);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_DOUBLE_EQ(calc->GetValue(), c.value);
    }
    // Outside a selection a second sign or point is still refused.
    calc->GetEdit().SetFocus();
    // A start of -1 removes the selection that the focus made. The amount already has a sign and a
    // point, so both characters typed next are refused.
    calc->GetEdit().SetSel(-1, -1);
    Type("-.");
    EXPECT_EQ(Shown(), "-$5.00");
}

// A text limit counts the characters typed, not the sign and separators
// the edit adds: nine take "-9,999,999", and an amount rewritten on leaving
// can still be typed on at its end.
TEST_F(Calculator, ATextLimitCountsTheTypedCharacters) {
    // A typed sign and point do count: "-12345.67" is nine characters, so the 8 after it is
    // refused and the amount ends in .67, cut and not rounded.
    calc->GetEdit().LimitText(9);
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"-9,999,999", "-$9,999,999.00"},
        {"-9999999", "-$9,999,999.00"},
        {"123456789", "$123,456,789.00"},
        {"1234567890", "$123,456,789.00"}, // the tenth character is refused
        {"-12345.678", "-$12,345.67"},     // so is the last decimal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Enter(c.typed);
        EXPECT_EQ(Shown(), c.shown);
    }
    calc->SetValue(-5000);
    EXPECT_EQ(Shown(), "-$5,000.00");
    calc->GetEdit().SetFocus();
    // "-5000.00" counts as eight characters, so one more zero fits and makes "-50000.00", which is
    // nine. The next zero would be the tenth.
    calc->GetEdit().SetSel(7, 7); // after "-$5,000"
    Type("0");
    EXPECT_EQ(Shown(), "-$50,000.00");
    Type("0"); // ten typed characters
    EXPECT_EQ(Shown(), "-$50,000.00");
    // The limit reads back as it was set, although the text on show, "-$50,000.00", is eleven
    // characters long.
    EXPECT_EQ(calc->GetEdit().GetLimitText(), 9u);
}

TEST_F(Calculator, PercentModeTakesWholePercents) {
    calc->SetFormat(CalcText::kPercent, 2);
    // Five stands for five percent and is not scaled: the value 5 is shown as "5.00%" and read
    // back as 5.
    calc->SetValue(5);
    EXPECT_EQ(Shown(), "5.00%");
    EXPECT_DOUBLE_EQ(calc->GetValue(), 5);
    Enter("12.5");
    EXPECT_EQ(Shown(), "12.50%");
    // A value this close to zero is shown as a bare "0", with neither decimals nor a percent sign.
    calc->SetValue(1e-17);
    EXPECT_EQ(Shown(), "0");
}

TEST_F(Calculator, OnlyDigitsAndOneSignAndPointAreTaken) {
    calc->GetEdit().SetFocus();
    // The letter, "$" and "%" are refused, then the second point and the second minus, which
    // leaves the digits 1234, one point and one sign.
    Type("1a$%2.3.4--");
    // The one "-" taken moves to the front.
    EXPECT_EQ(Shown(), "-12.34");
    // The focus is still in the edit, so this call just leaves it and the amount is rewritten. The
    // field is then emptied, and the second visit tests leaving it empty.
    Enter("");
    calc->SetText("");
    Enter("");
    EXPECT_EQ(Shown(), ""); // leaving an empty field writes nothing
}

TEST_F(Calculator, DeleteBeforeASeparatorKeepsTheCaret) {
    calc->GetEdit().SetFocus();
    Type("1234");
    ASSERT_EQ(Shown(), "1,234");
    // The caret stands between "1" and the comma. Deleting there takes no digit, so the text stays
    // grouped as it was and the caret must not jump.
    calc->GetEdit().SetSel(1, 1);
    calc->GetEdit().SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(Shown(), "1,234");
    int start = 0, end = 0;
    calc->GetEdit().GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1);
}

TEST_F(Calculator, TheParentSeesOneEditUnderTheControlsId) {
    ctest::Notices().clear();
    Enter("5");
    EXPECT_TRUE(Noticed("50:EN_SETFOCUS"));
    EXPECT_TRUE(Noticed("50:EN_CHANGE"));
    EXPECT_TRUE(Noticed("50:EN_UPDATE"));
    EXPECT_TRUE(Noticed("50:EN_KILLFOCUS"));
    // A change must not be reported under the id 65535 as well, or the parent would see a second
    // edit.
    EXPECT_FALSE(Noticed("65535:EN_CHANGE"));
}

TEST_F(Calculator, TheDropButtonShowsWithTheFocusOrTheMouse) {
    EXPECT_FALSE(calc->IsButtonShown());
    calc->GetEdit().SetFocus();
    EXPECT_TRUE(calc->IsButtonShown());
    EXPECT_TRUE(calc->GetButton().IsWindowVisible());
    ::SetFocus(other);
    EXPECT_FALSE(calc->IsButtonShown());
    CRect r;
    calc->GetEdit().GetWindowRect(&r);
    Desktop::MoveMouse(r.left + 5, r.top + 5);
    // The mouse messages are queued, so the button's state changes only once they are pumped. Here
    // the focus is elsewhere and the mouse alone brings the button up.
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(calc->IsButtonShown());
    Desktop::MoveMouse(r.left + 5, r.bottom + 60);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(calc->IsButtonShown());
}

TEST_F(Calculator, KeypadComputesIntoTheField) {
    calc->GetEdit().SetFocus();
    // Alt+Down as Windows reports it: a system key with bit 29 of the second parameter set,
    // meaning that Alt is held.
    calc->GetEdit().SendMessage(WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
    Desktop::PumpUntilIdle();
    ASSERT_TRUE(Open());
    C3DPopdownCalc& pad = calc->GetKeypad();
    // Operators work from left to right without precedence: 2+3 gives 5, and 5*4 gives 20. Before
    // Enter the field shows the operand being typed, here 4.
    for (char c : std::string("2+3*4"))
        pad.SendMessage(WM_CHAR, static_cast<BYTE>(c), 1);
    EXPECT_EQ(Shown(), "4");
    pad.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Shown(), "$20.00");
    EXPECT_EQ(::GetFocus(), calc->GetEdit().m_hWnd);
    EXPECT_TRUE(calc->GetEdit().IsModified());
}

// Keys typed on the keyboard, as they come through the message loop: once
// a key of the keypad has the focus, each character still enters once.
TEST_F(Calculator, TypedKeysEnterOnceWhileAKeyHasTheFocus) {
    calc->GetEdit().SetFocus();
    calc->GetEdit().SendMessage(WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
    Desktop::PumpUntilIdle();
    ASSERT_TRUE(Open());
    // Unlike the fixture's Type, this one goes through the message loop, where the keypad can see
    // a key before the focused child does. A character entered twice would show "5566".
    Desktop::Type("56");
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), "56");
    // Backspace takes the 6 off "56", so the sum becomes 5+40, which gives the 45 checked at the
    // end.
    Desktop::Key(VK_BACK);
    Desktop::Type("+40");
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Shown(), "40");
    Desktop::Key(VK_RETURN);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Shown(), "$45.00");
}

TEST_F(Calculator, KeypadOpensAndClosesByButtonAndKeys) {
    calc->GetEdit().SetFocus();
    Desktop::PumpUntilIdle();
    CRect b;
    calc->GetButton().GetWindowRect(&b);
    Desktop::Click(b.CenterPoint().x, b.CenterPoint().y);
    Desktop::PumpUntilIdle();
    ASSERT_TRUE(Open());
    // The keypad drops just below the control.
    CRect pr, cr;
    calc->GetKeypad().GetWindowRect(&pr);
    calc->GetWindowRect(&cr);
    EXPECT_EQ(pr.top, cr.bottom + 1);
    EXPECT_EQ(pr.left, cr.left + 1);
    C3DPopdownCalc& pad = calc->GetKeypad();
    struct Closer {
        UINT message;
        UINT key;
    } closers[] = {{WM_KEYDOWN, VK_ESCAPE},
                   {WM_KEYDOWN, VK_SPACE},
                   {WM_SYSKEYDOWN, VK_MENU},
                   {WM_SYSKEYDOWN, VK_DOWN}};
    // The keypad is still open from the click on the first pass, so ShowPopup must leave an open
    // keypad open. Each closing message has to work at once, as nothing is pumped, and must also
    // clear the filter's record of the open pop-down.
    for (const Closer& c : closers) {
        pad.ShowPopup();
        ASSERT_TRUE(Open());
        pad.SendMessage(c.message, c.key, 1);
        EXPECT_FALSE(Open()) << c.key;
        EXPECT_EQ(PopdownFilter::GetOpen(), nullptr);
    }
    // The drop button again: open, then closed.
    calc->SendMessage(WM_COMMAND, CDropControl::kButtonId, 0);
    EXPECT_TRUE(Open());
    calc->SendMessage(WM_COMMAND, CDropControl::kButtonId, 0);
    EXPECT_FALSE(Open());
}

TEST_F(Calculator, TabCyclesAmongThePlacedKeys) {
    calc->GetKeypad().ShowPopup();
    C3DPopdownCalc& pad = calc->GetKeypad();
    MSG tab{pad.m_hWnd, WM_KEYDOWN, VK_TAB, 1, 0, {}};
    std::vector<HWND> seen;
    // One step more than there are stops, so that the last Tab lands where the first one did.
    for (int i = 0; i < 21; ++i) {
        // The message is addressed to the window with the focus, as the message loop would address
        // it.
        tab.hwnd = ::GetFocus();
        EXPECT_TRUE(pad.PreTranslateMessage(&tab));
        seen.push_back(::GetFocus());
    }
    EXPECT_EQ(seen[0], seen[20]); // 20 placed keys, then round again
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(::IsChild(pad.m_hWnd, seen[static_cast<size_t>(i)]));
        EXPECT_NE(seen[static_cast<size_t>(i)], pad.GetKey(CalcKeypad::kMemoryStore)->m_hWnd);
    }
    // A character typed while a key has the focus works its key.
    MSG ch{::GetFocus(), WM_CHAR, '7', 1, 0, {}};
    EXPECT_TRUE(pad.PreTranslateMessage(&ch));
    EXPECT_EQ(Shown(), "7");
    pad.HidePopup();
}

TEST_F(Calculator, ActivatingAnotherWindowClosesTheKeypadAndRestoresTheProcedure) {
    const LONG_PTR before = ::GetWindowLongPtr(parent, GWLP_WNDPROC);
    C3DPopdownCalc& pad = calc->GetKeypad();
    pad.ShowPopup();
    // While the keypad is open the filter holds the owner's window procedure replaced. The value
    // saved above must be back once the keypad has closed.
    ASSERT_EQ(PopdownFilter::GetReplaced(), parent);
    EXPECT_NE(::GetWindowLongPtr(parent, GWLP_WNDPROC), before);
    // The owner's title bar keeps its active look.
    EXPECT_EQ(::SendMessage(parent, WM_NCACTIVATE, FALSE, 0), 1);
    EXPECT_TRUE(Open());
    // The focus is on a digit key and the mouse is away from the keypad when the owner goes
    // inactive; the keypad has to close in that state too.
    pad.GetKey(CalcKeypad::kDigit0 + 1)->SetFocus();
    Desktop::MoveMouse(700, 500);
    ::SendMessage(parent, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(Open());
    EXPECT_EQ(::GetWindowLongPtr(parent, GWLP_WNDPROC), before);
}

TEST_F(Calculator, OpeningASecondPopdownClosesTheFirst) {
    CCalculatorControl second;
    ASSERT_TRUE(second.Create(CRect(10, 40, 160, 64), CWnd::FromHandle(parent), 51));
    // Read before either keypad opens. Both work on the same parent, so if the second saved the
    // procedure left by the first, closing it would not bring this value back.
    const LONG_PTR before = ::GetWindowLongPtr(parent, GWLP_WNDPROC);
    calc->GetKeypad().ShowPopup();
    second.GetKeypad().ShowPopup();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(second.GetKeypad().IsWindowVisible());
    EXPECT_EQ(PopdownFilter::GetOpen(), &second.GetKeypad());
    second.GetKeypad().HidePopup();
    EXPECT_EQ(::GetWindowLongPtr(parent, GWLP_WNDPROC), before);
    // The second control is local to the test, so its window is destroyed here, while the parent
    // still exists.
    second.DestroyWindow();
}

TEST_F(Calculator, ARangeFailureShowsTheWarningBox) {
    calc->SetRange(-1000, 1000);
    calc->GetKeypad().ShowPopup();
    // 999+2 makes 1001, one above the upper limit, so the equals sign brings up the box, closes
    // the keypad and leaves "0" in the field.
    for (char c : std::string("999+2="))
        calc->GetKeypad().SendMessage(WM_CHAR, static_cast<BYTE>(c), 1);
    const auto& boxes = platform::MessageBoxScript::Shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, " Warning: Value is out of valid range of +1000.00 to -1000.00");
    // Only the bits in the mask are compared, so other flags in the box type do not matter.
    EXPECT_EQ(boxes[0].type & 0x3010u, 0x3010u);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Shown(), "0");
}

TEST_F(Calculator, TheEntryStaysWhenTheFocusMovesFromTheKeypadToAKey) {
    C3DPopdownCalc& pad = calc->GetKeypad();
    pad.ShowPopup();
    pad.SendMessage(WM_CHAR, '7', 1);
    pad.SendMessage(WM_CHAR, '+', 1);
    pad.SendMessage(WM_CHAR, '1', 1);
    pad.SendMessage(WM_CHAR, '2', 1);
    pad.SetFocus(); // a click on the keypad's ground
    // Neither change of focus may end or clear the second operand: "12" stays on show and the sum
    // is still 7+12, which gives 19.
    pad.GetKey(CalcKeypad::kAdd)->SetFocus();
    EXPECT_EQ(Shown(), "12");
    pad.SendMessage(WM_CHAR, '=', 1);
    EXPECT_EQ(Shown(), "$19.00");
}

// The parent outlives the control, so its window procedure must not lead to the destroyed keypad;
// the activation message sent at the end would go there.
TEST_F(Calculator, DestroyingTheControlWithItsKeypadOpenRestoresTheProcedure) {
    const LONG_PTR before = ::GetWindowLongPtr(parent, GWLP_WNDPROC);
    calc->GetKeypad().ShowPopup();
    ASSERT_NE(::GetWindowLongPtr(parent, GWLP_WNDPROC), before);
    calc->DestroyWindow();
    EXPECT_EQ(::GetWindowLongPtr(parent, GWLP_WNDPROC), before);
    EXPECT_EQ(PopdownFilter::GetOpen(), nullptr);
    ::SendMessage(parent, WM_ACTIVATE, WA_INACTIVE, 0);
}

} // namespace c_calculator_control_test
