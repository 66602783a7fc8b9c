// What the form print map and the two statement records share: the form copy
// a record prints, its title, and its text lines with their attribute bytes,
// with the answers that copy them out to the engine's buffers.
#pragma once

#include <string>

#include "printing/CPrintRecord.h"
#include "printing/PrintLines.h"

class CLinesPrintRecord : public CPrintRecord {
public:
    using CPrintRecord::CPrintRecord;

    // The title cut to kTextSize - 1 characters.
    void GetTitle(char* out) override;
    void GetLine(char* out, WORD n) override;
    void GetLineAttributes(BYTE out[kAttributeSize], WORD n) override;

    WORD GetForm() const { return m_form; }
    BYTE GetCopy() const { return m_copy; }
    const std::string& Title() const { return m_title; }
    const PrintLines& Lines() const { return m_lines; }

protected:
    // `text` into a caller's buffer of kTextSize bytes, cut to fit; nothing
    // without a buffer.
    static void CopyText(const std::string& text, char* out);
    // Forgets the copy, its title and lines, and where they stood on the
    // page.
    void ClearLines();

    WORD m_form = 0;
    BYTE m_copy = 0;
    std::string m_title;
    PrintLines m_lines;
};
