// Machine-readable scan lines and joined texts, by print-form code.  Names,
// identification numbers and fields of the Startup Interview's form ("TXIN")
// come from the program through the callback.
#pragma once

#include <string>

#include "printmodule/CPrintCallback.h"

class CScanLineBuilder {
public:
    explicit CScanLineBuilder(const CPrintCallback& callback) : m_callback(callback) {}

    // Replaces `text` with the line of `formCode`; other codes leave it.
    void Build(WORD formCode, BYTE copy, std::string& text, const PrintFieldRecord& record) const;
    // The OCR line that the text shape of form code 2019 prints.
    std::string Line2019() const;

private:
    std::string Line2002() const;
    std::string Line2003() const;
    std::string Line2004() const;
    std::string Line2007() const;
    std::string Line2008() const;
    std::string Line2009() const;
    std::string Line2013(BYTE copy, const PrintFieldRecord& record) const;

    // A text of the "TXIN" form's copy 1 whose field number query 70 names.
    std::string InterviewText(WORD form, DWORD which) const;
    // Whether the deceased check box that query 69 names is set.
    bool Deceased(WORD form, DWORD which) const;
    // An identification number padded with '0' to 9 and its check digit.
    std::string PaddedId(WORD code) const;

    const CPrintCallback& m_callback;
};
