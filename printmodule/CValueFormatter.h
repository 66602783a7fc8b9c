// The printed shape of a value text, driven by the field's layout record:
// numbers with separators, point, parentheses and zero rules; identification
// and telephone numbers with their dashes; texts by flags and width.  Each
// operation edits the caller's buffer in place and keeps it within
// kPrintTextSize bytes.
#pragma once

#include <string>

#include "printmodule/CPrintCallback.h"

class CValueFormatter {
public:
    explicit CValueFormatter(const CPrintCallback& callback) : m_callback(callback) {}

    // `rows` is the row table; a zero value asks its entry whether to print.
    void FormatNumber(WORD formCode, WORD entryType, BYTE copy, char* text,
                      const PrintFieldRecord& record, ValueAddress* rows) const;
    void FormatSSN(char* text) const;
    void FormatPhone(WORD formCode, char* text) const;
    void FormatText(WORD formCode, char* text, const PrintFieldRecord& record) const;
    // The scan lines of BuildScanLine.
    void BuildScanLine(WORD formCode, BYTE copy, char* text, const PrintFieldRecord& record) const;

private:
    bool PrintsZero(BYTE copy, const PrintFieldRecord& record, ValueAddress* rows) const;

    const CPrintCallback& m_callback;
};
