// Receives the records of an interpreted PCL page; the form print map stores
// them as the page's runs.
#pragma once

#include "platform/core/WinTypes.h"
#include "printing/PclRecord.h"

class PclRecordSink {
public:
    virtual ~PclRecordSink() = default;
    // Non-zero when the record was stored; zero stops the interpretation.
    virtual int EmitText(const char* text, const BYTE description[PclRecord::kPackedSize]) = 0;
};
