// A sink for the PCL interpreter that only counts the records it is handed,
// so that what is measured is the interpretation.
#pragma once

#include <cstdint>

#include "printing/PclInterpreter.h"

namespace bench {

class CountingRecordSink : public PclRecordSink {
public:
    int EmitText(const char*, const BYTE*) override {
        ++records;
        return 1;
    }
    int64_t records = 0;
};

} // namespace bench
