// The print record of a bookkeeper register attached to a field
// ("MOD_BD form copy part field"): its rows and their total.
#pragma once

#include "printing/CStatementRecord.h"

class CModuleBody : public CStatementRecord {
public:
    using CStatementRecord::CStatementRecord;

    // 1 when ready (also when no register is stored: no lines then).
    int Load(WORD type, WORD form, BYTE copy, BYTE part, WORD field, WORD startLine, WORD flags);
};
