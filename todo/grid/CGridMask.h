// An input mask of the in-cell editor: one pattern character per display
// position (a mask character at an input position, 8 at a literal one) and
// one template character (8 at an input position, the literal itself at a
// literal one).  Pure text work, so it is easy to test and to fuzz.
#pragma once

#include "platform/core/CString.h"

class CGridMask {
public:
    static constexpr char kMaskChars[] = "09#L?Aa&C";
    static constexpr char kInput = 8;

    // Builds pattern and template from a raw mask; a backslash takes the
    // next character as a literal.
    void Build(const CString& raw);
    const CString& Pattern() const { return m_pattern; }
    const CString& Template() const { return m_template; }
    int Length() const { return m_pattern.GetLength(); }
    // The literal at `pos`, or 0 at an input position or past the end.
    char LiteralAt(int pos) const;
    // Whether `ch` fits the mask character `mask`; a literal position
    // (8) takes anything.
    static bool Accepts(char mask, char ch);
    // Rewrites a text to fit: literals where the template has them, each
    // input position taking the next character that fits it.
    CString Conform(const CString& text) const;

private:
    CString m_pattern;
    CString m_template;
};
