/*
 * Turns dialog field text into numbers and back, and checks ranges and lengths. The whole-number
 * Parse overloads go through Whole to ParseWhole, differing in limits, sign rule and refusal text,
 * while float builds on the double overload. A refusal returns false and fills in the prompt,
 * leaving the caller's value as it was; on success the prompt is not touched.
 */
#include "platform/stdcontrols/DdxValue.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform {

const char* const DdxValue::kPromptInt = "Please enter an integer.";
const char* const DdxValue::kPromptUInt = "Please enter a positive integer.";
const char* const DdxValue::kPromptByte = "Please enter an integer between 0 and 255.";
const char* const DdxValue::kPromptReal = "Please enter a number.";
const char* const DdxValue::kPromptRadio = "Please select a button.";

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

const char* SkipBlanks(const char* p) {
    while (IsBlank(*p))
        ++p;
    return p;
}

// A whole number within [min, max]; `allowMinus` false for unsigned fields.
bool ParseWhole(const std::string& text, long long min, long long max, bool allowMinus,
                long long& out) {
    const char* p = SkipBlanks(text.c_str());
    char first = *p;
    if (!allowMinus && first == '-')
        return false;
    // Also refuses empty text, and line breaks that strtoll would otherwise skip as white space.
    if (first != '-' && first != '+' && (first < '0' || first > '9'))
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE)
        return false;
    if (v == 0 && first != '0')
        return false; // "+0", "-0": the framework takes only a plain zero
    // Blanks may follow the number but nothing else may: "42 " gives 42, "42x" is refused.
    if (*SkipBlanks(end) != '\0')
        return false;
    if (v < min || v > max)
        return false;
    out = v;
    return true;
}

// The limits passed in must fit T, since the cast after the check would otherwise change the
// number silently.
template <class T>
bool Whole(const std::string& text, T& value, long long min, long long max, bool allowMinus,
           const char* refusal, std::string& prompt) {
    long long v = 0;
    if (!ParseWhole(text, min, max, allowMinus, v)) {
        prompt = refusal;
        return false;
    }
    value = static_cast<T>(v);
    return true;
}

std::string Printf(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Replaces the first %1, then the first %2. The second search also covers the text just inserted,
// so `a` must not contain "%2" itself; the callers here pass formatted numbers.
std::string Replace12(std::string text, const std::string& a, const std::string& b) {
    size_t p = text.find("%1");
    if (p != std::string::npos)
        text.replace(p, 2, a);
    p = text.find("%2");
    if (p != std::string::npos)
        text.replace(p, 2, b);
    return text;
}

} // namespace

bool DdxValue::Parse(const std::string& text, int& value, std::string& prompt) {
    return Whole(text, value, INT32_MIN, INT32_MAX, true, kPromptInt, prompt);
}

// A minus is refused by its sign, so "-0" fails as "-5" does. The long long in between can hold
// 4294967296, which the upper limit then turns away instead of letting it wrap to 0.
bool DdxValue::Parse(const std::string& text, unsigned& value, std::string& prompt) {
    return Whole(text, value, 0, UINT32_MAX, false, kPromptUInt, prompt);
}

// A framework long is 32 bits wide.
bool DdxValue::Parse(const std::string& text, long& value, std::string& prompt) {
    return Whole(text, value, INT32_MIN, INT32_MAX, true, kPromptInt, prompt);
}

bool DdxValue::Parse(const std::string& text, unsigned long& value, std::string& prompt) {
    return Whole(text, value, 0, UINT32_MAX, false, kPromptUInt, prompt);
}

bool DdxValue::Parse(const std::string& text, short& value, std::string& prompt) {
    return Whole(text, value, INT16_MIN, INT16_MAX, true, kPromptInt, prompt);
}

bool DdxValue::Parse(const std::string& text, unsigned char& value, std::string& prompt) {
    return Whole(text, value, 0, 255, false, kPromptByte, prompt);
}

bool DdxValue::Parse(const std::string& text, double& value, std::string& prompt) {
    const char* p = SkipBlanks(text.c_str());
    char first = *p;
    char* end = nullptr;
    double v = std::strtod(p, &end);
    // The first character must be a sign or a digit, so ".5" and "inf" are refused although strtod
    // reads them. "-inf" and "1e999" get past that test but become infinite, and infinity minus
    // itself is NaN, which does not equal 0.
    bool ok = end != p && (first == '-' || first == '+' || (first >= '0' && first <= '9')) &&
              *SkipBlanks(end) == '\0' && v == v && v - v == 0; // no NaN or infinity
    if (!ok) {
        prompt = kPromptReal;
        return false;
    }
    value = v;
    return true;
}

bool DdxValue::Parse(const std::string& text, float& value, std::string& prompt) {
    double v = 0;
    if (!Parse(text, v, prompt))
        return false;
    // Checked while still a double, because converting a value outside float's range is undefined.
    // 1e39 parses as a double and is refused here.
    if (v > 3.402823466e+38 || v < -3.402823466e+38) {
        prompt = kPromptReal;
        return false;
    }
    value = static_cast<float>(v);
    return true;
}

std::string DdxValue::Format(int value) {
    return std::to_string(value);
}
std::string DdxValue::Format(unsigned value) {
    return std::to_string(value);
}
std::string DdxValue::Format(long value) {
    return std::to_string(value);
}
std::string DdxValue::Format(unsigned long value) {
    return std::to_string(value);
}
std::string DdxValue::Format(short value) {
    return std::to_string(value);
}
std::string DdxValue::Format(unsigned char value) {
    return std::to_string(value);
}
// Six digits hide the error of widening to double: 0.1f prints as 0.1, not 0.100000001490116.
std::string DdxValue::Format(float value) {
    return Printf("%.6g", value);
}
// Fifteen digits keep decimal input readable: 0.1 prints as 0.1, where seventeen would give
// 0.10000000000000001.
std::string DdxValue::Format(double value) {
    return Printf("%.15g", value);
}

// Both ends are allowed. With limits 1 and 10, 10 passes and 11 gives "Please enter an integer
// between 1 and 10."
bool DdxValue::CheckRange(long value, long min, long max, std::string& prompt) {
    if (value >= min && value <= max)
        return true;
    prompt = Replace12("Please enter an integer between %1 and %2.", std::to_string(min),
                       std::to_string(max));
    return false;
}

bool DdxValue::CheckRange(unsigned long value, unsigned long min, unsigned long max,
                          std::string& prompt) {
    if (value >= min && value <= max)
        return true;
    prompt = Replace12("Please enter an integer between %1 and %2.", std::to_string(min),
                       std::to_string(max));
    return false;
}

// NaN fails both comparisons and so is refused.
bool DdxValue::CheckRange(double value, double min, double max, std::string& prompt) {
    if (value >= min && value <= max)
        return true;
    prompt = Replace12("Please enter a number between %1 and %2.", Format(min), Format(max));
    return false;
}

// Counts bytes, and a text of exactly `max` passes. The size is cast to a signed type so that a
// negative `max` refuses even empty text; in an unsigned comparison it would become a huge limit.
bool DdxValue::CheckMaxChars(const std::string& text, int max, std::string& prompt) {
    if (static_cast<long long>(text.size()) <= max)
        return true;
    prompt = Replace12("Please enter no more than %1 characters.", std::to_string(max), "");
    return false;
}

} // namespace platform
