// What the two statement records share: the field the statement belongs to,
// its second title (the field's line label) and the load that builds its
// lines.  CModuleBody prints a bookkeeper register and CModuleNote a note;
// each reads its own named value.
#pragma once

#include <string>

#include "printing/CLinesPrintRecord.h"

class CStatementRecord : public CLinesPrintRecord {
public:
    using CLinesPrintRecord::CLinesPrintRecord;

    void GetSubtitle(char* out) override;

    void Free();

    BYTE GetPart() const { return m_part; }
    WORD GetField() const { return m_field; }

protected:
    // The shared load: stores the entry, reads the titles and the value
    // under `prefix`, and builds its lines (register or note).
    int LoadStatement(const char* prefix, bool note, WORD type, WORD form, BYTE copy, BYTE part,
                      WORD field, WORD startLine, WORD flags);

    BYTE m_part = 0;
    WORD m_field = 0;
    std::string m_subtitle;
};
