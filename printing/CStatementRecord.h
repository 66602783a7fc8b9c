// What the two statement records share: the field the statement belongs to,
// its titles and its lines.  CModuleBody prints a bookkeeper register and
// CModuleNote a note; each reads its own named value.
#pragma once

#include <string>

#include "printing/CPrintRecord.h"
#include "printing/PrintLines.h"

class CStatementRecord : public CPrintRecord {
public:
    using CPrintRecord::CPrintRecord;

    void GetTitle(char* out) override;
    void GetSubtitle(char* out) override;
    void GetLine(char* out, WORD n) override;
    void GetLineAttributes(BYTE out[kAttributeSize], WORD n) override;

    void Free();

    WORD GetForm() const { return m_form; }
    BYTE GetCopy() const { return m_copy; }
    BYTE GetPart() const { return m_part; }
    WORD GetField() const { return m_field; }
    const PrintLines& Lines() const { return m_lines; }

protected:
    // The shared load: stores the entry, reads the titles and the value
    // under `prefix`, and builds its lines (register or note).
    int LoadStatement(const char* prefix, bool note, WORD type, WORD form, BYTE copy, BYTE part,
                      WORD field, WORD startLine, WORD flags);

    WORD m_form = 0;
    BYTE m_copy = 0;
    BYTE m_part = 0;
    WORD m_field = 0;
    std::string m_title;
    std::string m_subtitle;
    PrintLines m_lines;
};
