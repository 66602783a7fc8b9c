// The print record of a note attached to a field ("MOD_ND form copy part
// field"): its text as lines.
#pragma once

#include "printing/CStatementRecord.h"

class CModuleNote : public CStatementRecord {
public:
    using CStatementRecord::CStatementRecord;

    // 1 when ready (also when no note is stored: no lines then).
    int Load(WORD type, WORD form, BYTE copy, BYTE part, WORD field, WORD startLine, WORD flags);
};
