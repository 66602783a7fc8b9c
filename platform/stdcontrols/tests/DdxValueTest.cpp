/*
 * Checks how text from a dialog field becomes a number, how a number becomes text again, and how
 * range and length checks word their complaints. The parsing tests run tables of inputs through
 * one helper, which calls Parse on a fresh value and prompt and compares the outcome. The type of
 * the value decides both the accepted range and the prompt, so each table has its own expected
 * refusal. The formatting and range tests call DdxValue directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/stdcontrols/DdxValue.h"

using platform::DdxValue;

namespace ddx_value_test {

// The value counts only when ok is true. The 0 in refused rows is filler, because Check does not
// look at the parsed value after a refusal.
template <class T> struct Case {
    const char* text;
    bool ok;
    T value;
};

// A successful parse must leave the prompt empty, and a failed one must put exactly the refusal
// text there.
template <class T> void Check(const Case<T>& c, const char* refusal) {
    T value{};
    std::string prompt;
    bool ok = DdxValue::Parse(c.text, value, prompt);
    EXPECT_EQ(ok, c.ok) << "\"" << c.text << "\"";
    if (c.ok) {
        EXPECT_EQ(value, c.value) << "\"" << c.text << "\"";
        EXPECT_EQ(prompt, "");
    } else {
        EXPECT_EQ(prompt, refusal) << "\"" << c.text << "\"";
    }
}

TEST(DdxValueParse, WholeNumbersAsTheFrameworkReadsThem) {
    // A zero needs a plain "0": "+0" is refused although "+5" is accepted. The smallest int is
    // written as -2147483647 - 1 because the literal 2147483648 does not fit an int before the
    // minus is applied.
    const Case<int> ints[] = {
        {"42", true, 42},         {"  -7\t", true, -7},
        {"", false, 0},           {"abc", false, 0},
        {"12abc", false, 0},      {"0", true, 0},
        {"+0", false, 0},         {"+5", true, 5},
        {"1 2", false, 0},        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"99999999999999999999", false, 0},
        {"0x10", false, 0},
    };
    for (const auto& c : ints)
        Check(c, "Please enter an integer.");

    const Case<unsigned> uints[] = {{"-1", false, 0},
                                    {"4294967295", true, 4294967295u},
                                    {"4294967296", false, 0},
                                    {" 7 ", true, 7}};
    for (const auto& c : uints)
        Check(c, "Please enter a positive integer.");

    // A long has 32 bits here, so 3000000000 is refused just as it would be for an int.
    const Case<long> longs[] = {{"-5", true, -5}, {"3000000000", false, 0}};
    for (const auto& c : longs)
        Check(c, "Please enter an integer.");

    const Case<short> shorts[] = {{"-32768", true, -32768}, {"32768", false, 0}};
    for (const auto& c : shorts)
        Check(c, "Please enter an integer.");

    // For a byte, "-1" and "256" get the same prompt, which names both bounds.
    const Case<unsigned char> bytes[] = {{"255", true, 255}, {"256", false, 0}, {"-1", false, 0}};
    for (const auto& c : bytes)
        Check(c, "Please enter an integer between 0 and 255.");
}

TEST(DdxValueParse, RealNumbers) {
    // A digit is needed before the point, so "0.5" passes and ".5" does not. 1e999 overflows a
    // double and is refused rather than read as infinity.
    const Case<double> doubles[] = {
        {"3.25", true, 3.25}, {" -1e3 ", true, -1000}, {".5", false, 0},
        {"0.5", true, 0.5},   {"", false, 0},          {"1.5x", false, 0},
        {"inf", false, 0},    {"nan", false, 0},       {"1e999", false, 0},
    };
    for (const auto& c : doubles)
        Check(c, "Please enter a number.");
    // 1e39 would fit a double but exceeds the largest float, about 3.4e38, so the check has to use
    // the range of the target type.
    const Case<float> floats[] = {{"1.5", true, 1.5f}, {"1e39", false, 0}};
    for (const auto& c : floats)
        Check(c, "Please enter a number.");
}

TEST(DdxValueFormat, TextOfValues) {
    EXPECT_EQ(DdxValue::Format(-5), "-5");
    EXPECT_EQ(DdxValue::Format(4294967295u), "4294967295");
    // An unsigned char is written as a number, not as the character with code 200.
    EXPECT_EQ(DdxValue::Format(static_cast<unsigned char>(200)), "200");
    // Doubles show 15 significant digits and floats 6, without trailing zeros.
    EXPECT_EQ(DdxValue::Format(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(DdxValue::Format(1.0f / 3), "0.333333");
    EXPECT_EQ(DdxValue::Format(1e20), "1e+20");
    EXPECT_EQ(DdxValue::Format(2.5), "2.5");
    // what is shown reads back as the same value
    double third = 1.0 / 3, back = 0;
    std::string prompt;
    ASSERT_TRUE(DdxValue::Parse(DdxValue::Format(third), back, prompt));
    // Fifteen digits do not restore every bit of 1/3, so the comparison allows a small difference.
    EXPECT_NEAR(back, third, 1e-14);
}

TEST(DdxValueCheck, RangesAndLengthsWithTheirPrompts) {
    std::string prompt;
    // Both bounds are inclusive. The argument type picks the wording, "an integer" or "a number",
    // and each failing call replaces the prompt left by the one before.
    EXPECT_TRUE(DdxValue::CheckRange(10L, 1L, 10L, prompt));
    EXPECT_FALSE(DdxValue::CheckRange(11L, 1L, 10L, prompt));
    EXPECT_EQ(prompt, "Please enter an integer between 1 and 10.");
    EXPECT_FALSE(DdxValue::CheckRange(-6L, -5L, 5L, prompt));
    EXPECT_EQ(prompt, "Please enter an integer between -5 and 5.");
    EXPECT_FALSE(DdxValue::CheckRange(0ul, 1ul, 4000000000ul, prompt));
    EXPECT_EQ(prompt, "Please enter an integer between 1 and 4000000000.");
    EXPECT_FALSE(DdxValue::CheckRange(0.5, 1.0, 2.5, prompt));
    EXPECT_EQ(prompt, "Please enter a number between 1 and 2.5.");
    EXPECT_TRUE(DdxValue::CheckRange(2.5, 1.0, 2.5, prompt));
    EXPECT_TRUE(DdxValue::CheckMaxChars("abcde", 5, prompt));
    EXPECT_FALSE(DdxValue::CheckMaxChars("abcdef", 5, prompt));
    EXPECT_EQ(prompt, "Please enter no more than 5 characters.");
}

} // namespace ddx_value_test
