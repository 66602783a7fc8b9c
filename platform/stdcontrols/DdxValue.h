// The conversions behind dialog data exchange: a control's text to a
// number and back, the checks of the DDV_ functions, and the prompt the
// framework shows when a value is refused ("Please enter an integer.").
//
// Reading follows the framework: blanks and tabs may surround the number,
// nothing else may; an empty field is no number; a number must begin with a
// digit or a sign (".5" is refused, "0.5" taken); unsigned fields take no
// minus sign.  A value that does not fit the field's type is refused too,
// where the framework wrapped it silently.
#pragma once

#include <string>

namespace platform {

class DdxValue {
public:
    // Each gives false and the prompt to show when the text is refused.
    static bool Parse(const std::string& text, int& value, std::string& prompt);
    static bool Parse(const std::string& text, unsigned& value, std::string& prompt);
    static bool Parse(const std::string& text, long& value, std::string& prompt);
    static bool Parse(const std::string& text, unsigned long& value, std::string& prompt);
    static bool Parse(const std::string& text, short& value, std::string& prompt);
    static bool Parse(const std::string& text, unsigned char& value, std::string& prompt);
    static bool Parse(const std::string& text, float& value, std::string& prompt);
    static bool Parse(const std::string& text, double& value, std::string& prompt);

    // The text a value shows in its control.
    static std::string Format(int value);
    static std::string Format(unsigned value);
    static std::string Format(long value);
    static std::string Format(unsigned long value);
    static std::string Format(short value);
    static std::string Format(unsigned char value);
    static std::string Format(float value);  // 6 significant digits
    static std::string Format(double value); // 15 significant digits

    // DDV_MinMax...: false with "Please enter an integer between %1 and %2."
    // (or "a number" for real values) when the value is outside.
    static bool CheckRange(long value, long min, long max, std::string& prompt);
    static bool CheckRange(unsigned long value, unsigned long min, unsigned long max,
                           std::string& prompt);
    static bool CheckRange(double value, double min, double max, std::string& prompt);
    // DDV_MaxChars: false with "Please enter no more than %1 characters."
    static bool CheckMaxChars(const std::string& text, int max, std::string& prompt);

    static const char* const kPromptInt;
    static const char* const kPromptUInt;
    static const char* const kPromptByte;
    static const char* const kPromptReal;
    static const char* const kPromptRadio;
};

} // namespace platform
