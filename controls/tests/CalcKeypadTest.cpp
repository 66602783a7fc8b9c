/*
 * Drives a CalcKeypad by its command ids and checks the field's text, the warnings and the number
 * of closes. One FakePad plays both sides the keypad talks to: SetValue and SetText end in the
 * same text member, and Close calls straight back into Closing. A test usually opens the pad,
 * presses a string of key labels and compares what the field then shows. The last test runs a
 * keypad that has no field.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/CalcKeypad.h"
#include "controls/CalcText.h"

namespace calc_keypad_test {

// A field that formats as the calculator edit does, and a keypad window
// that records warnings and closing.
struct FakePad : CalcKeypad::Display, CalcKeypad::Host {
    int mode = CalcText::kCurrency;
    int decimals = 2;
    double low = -170000000000000.0, high = 170000000000000.0;
    std::string text;
    std::vector<std::string> warnings;
    int closed = 0;
    // Filled in by the Keypad fixture once the pad exists; Close dereferences it without a check,
    // so it must be set before a key can close the pad.
    CalcKeypad* pad = nullptr;

    int GetMode() const override { return mode; }
    int GetDecimals() const override { return decimals; }
    double GetMin() const override { return low; }
    double GetMax() const override { return high; }
    void SetValue(double v) override {
        // Replaces the whole text with the formatted value, so a result reads "$20.00" while typed
        // digits, which come through SetText, carry no dollar sign.
        text = CalcText::FormatValue(v, mode, decimals).GetString();
    }
    CString GetText() const override { return text.c_str(); }
    void SetText(LPCTSTR t) override { text = CalcText::Regroup(t).GetString(); }
    void Warn(LPCTSTR t) override { warnings.emplace_back(t); }
    void Close() override {
        ++closed;
        // Runs inside the pad method that called Close, so the pad has to cope with Closing before
        // that method has returned.
        pad->Closing();
    }
};

struct Keypad : ::testing::Test {
    Keypad() : pad(fake, &fake) { fake.pad = &pad; }
    // Keys by their labels: digits, ".", "+", "-", "x", "/", "%", "=",
    // "C", "E" (CE), "<" (backspace).
    void Press(const std::string& keys) {
        static const std::map<char, int> kButtons = {
            {'.', CalcKeypad::kPoint},      {'+', CalcKeypad::kAdd},
            {'-', CalcKeypad::kSubtract},   {'x', CalcKeypad::kMultiply},
            {'/', CalcKeypad::kDivide},     {'%', CalcKeypad::kPercent},
            {'=', CalcKeypad::kEquals},     {'C', CalcKeypad::kClear},
            {'E', CalcKeypad::kClearEntry}, {'<', CalcKeypad::kBack},
        };
        for (char k : keys) {
            int id = 0;
            if (k >= '0' && k <= '9') {
                // Relies on the ten digit ids being consecutive: '7' becomes kDigit0 + 7.
                id = CalcKeypad::kDigit0 + (k - '0');
            } else {
                const auto button = kButtons.find(k);
                // FAIL returns from Press alone: the remaining keys are not sent, but the calling
                // test carries on.
                if (button == kButtons.end())
                    FAIL() << k;
                id = button->second;
            }
            pad.Command(id);
        }
    }
    // Declared before pad because pad is constructed with it; members are built in this order and
    // destroyed in reverse, so the fake outlives the pad.
    FakePad fake;
    CalcKeypad pad;
};

// 2 + 3 gives 5 and 5 x 4 gives 20; with the usual precedence it would be 14.
TEST_F(Keypad, OperatorsRunLeftToRightWithoutPrecedence) {
    pad.Open();
    Press("2+3x4=");
    EXPECT_EQ(fake.text, "$20.00");
    EXPECT_EQ(fake.closed, 1);
}

// The second "+" takes the shown 2 as its right operand, so 2 + 2 leaves 4 in the accumulator, and
// the pad stays open.
TEST_F(Keypad, AnOperatorAfterAnOperatorUsesTheShownResult) {
    pad.Open();
    Press("2++");
    EXPECT_EQ(fake.text, "$4.00");
    EXPECT_DOUBLE_EQ(pad.GetAccum(), 4);
    EXPECT_EQ(fake.closed, 0);
}

// The pending addition is finished first: 200 + 10 = 210, then 210 / 100 = 2.10.
TEST_F(Keypad, PercentDividesTheResultAndCloses) {
    pad.Open();
    Press("200+10%");
    EXPECT_EQ(fake.text, "$2.10");
    EXPECT_EQ(fake.closed, 1);
}

// Opening must leave the field's text alone. The typed 10 counts as ten percent, so 5 + 10 shows
// as 15.00%.
TEST_F(Keypad, PercentModeOpensOnTheFieldAndShowsWholePercents) {
    fake.mode = CalcText::kPercent;
    fake.text = "5.00%";
    pad.Open();
    EXPECT_EQ(fake.text, "5.00%");
    Press("+10=");
    EXPECT_EQ(fake.text, "15.00%");
}

// The field gets a bare "0" without the currency format, and no warning is raised. The pending
// operator has to go too, or the 7 typed next would become its operand.
TEST_F(Keypad, DivisionByZeroShowsZeroAndClearsEverything) {
    pad.Open();
    Press("5/0=");
    EXPECT_EQ(fake.text, "0");
    EXPECT_EQ(pad.GetPendingOp(), CalcKeypad::kNoOp);
    EXPECT_DOUBLE_EQ(pad.GetAccum(), 0);
    EXPECT_TRUE(fake.warnings.empty());
    // The next calculation starts afresh.
    Press("7+1=");
    EXPECT_EQ(fake.text, "$8.00");
}

TEST_F(Keypad, AResultOutOfRangeIsRefusedWithAWarning) {
    pad.Open();
    // The product is 810,000,000,000,000, above the maximum of 170,000,000,000,000.
    Press("9000000x90000000=");
    ASSERT_EQ(fake.warnings.size(), 1u);
    const std::string& w = fake.warnings[0];
    const std::string tail = "+170000000000000.00 to -170000000000000.00";
    EXPECT_EQ(w.substr(0, 40), " Warning: Value is out of valid range of");
    EXPECT_EQ(w.substr(w.size() - tail.size()), tail);
    EXPECT_EQ(fake.text, "0");
    EXPECT_GE(fake.closed, 1);
    // A narrower range set on the edit is the one checked.
    fake.low = -100;
    fake.high = 100;
    fake.warnings.clear();
    pad.Open();
    // 110 lies just above the new maximum of 100 but far inside the default range, so a warning
    // here proves the limits are read from the field.
    Press("60+50=");
    ASSERT_EQ(fake.warnings.size(), 1u);
    EXPECT_NE(fake.warnings[0].find("+100.00 to -100.00"), std::string::npos);
}

// Surplus characters are dropped, not rounded: "1.23456" stays at "1.2345". A field with two
// decimals still accepts four while typing, and one with six accepts six. A second point is
// ignored.
TEST_F(Keypad, EntryHoldsThirteenCharactersAndFourDecimals) {
    pad.Open();
    Press("1.23456");
    EXPECT_EQ(std::string(pad.GetEntry()), "1.2345");
    Press("C12345678901234567");
    EXPECT_EQ(std::string(pad.GetEntry()), "1234567890123");
    EXPECT_EQ(fake.text, "1,234,567,890,123");
    fake.decimals = 6;
    Press("C1.12345678");
    EXPECT_EQ(std::string(pad.GetEntry()), "1.123456");
    Press("C1..5");
    EXPECT_EQ(std::string(pad.GetEntry()), "1.5");
}

TEST_F(Keypad, BackspaceWorksOnlyWhileEnteringAndClearEntryKeepsTheOperator) {
    pad.Open();
    Press("12+");
    const std::string shown = fake.text;
    Press("<");
    EXPECT_EQ(fake.text, shown); // after an operator "<-" does nothing
    // Backspace takes the 4 and leaves 3. Clear entry then drops that 3 but keeps 12 and the "+",
    // so 5 and "=" give 17.
    Press("34<");
    EXPECT_EQ(fake.text, "3");
    Press("E");
    EXPECT_EQ(pad.GetPendingOp(), CalcKeypad::kAdd);
    Press("5=");
    EXPECT_EQ(fake.text, "$17.00");
}

// Typing 9 replaces the old $7.00 and backspace empties the field; Closing is called directly
// here, without a key that calculates.
TEST_F(Keypad, ClosingAnEmptiedFieldWritesZero) {
    fake.text = "$7.00";
    pad.Open();
    Press("9<");
    EXPECT_EQ(fake.text, "");
    pad.Closing();
    EXPECT_EQ(fake.text, "0");
}

TEST_F(Keypad, MemoryKeepsAValue) {
    pad.Open();
    Press("42");
    pad.Command(CalcKeypad::kMemoryStore);
    // Clear must not touch the memory, otherwise the recall below would not bring back 42.
    Press("C");
    pad.Command(CalcKeypad::kMemoryRecall);
    EXPECT_EQ(fake.text, "$42.00");
    pad.Command(CalcKeypad::kMemoryClear);
    EXPECT_DOUBLE_EQ(pad.GetMemory(), 0);
}

TEST(KeypadWithoutField, EntryTextIsBoundedWhateverTheValue) {
    struct Host : CalcKeypad::Host {
        void Warn(LPCTSTR) override {}
        void Close() override {}
    } host;
    CalcKeypad pad(host, nullptr);
    // Written out in full this value has 301 digits, so the entry text must be kept short by
    // another form or a limit.
    pad.Show(1e300);
    EXPECT_LT(std::string(pad.GetEntry()).size(), 50u);
    pad.Show(2.5);
    EXPECT_EQ(std::string(pad.GetEntry()), "2.5");
    pad.Show(0);
    EXPECT_EQ(std::string(pad.GetEntry()), "0");
}

} // namespace calc_keypad_test
