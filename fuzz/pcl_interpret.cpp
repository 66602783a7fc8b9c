// Interprets arbitrary bytes as a form page and checks every record handed to
// the sink.  The first input byte, when odd, makes the sink refuse its third
// record so the early stop is exercised too.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "printing/PclInterpreter.h"

namespace {

class CheckingSink : public PclRecordSink {
public:
    explicit CheckingSink(bool refuse) : m_refuse(refuse) {}
    int EmitText(const char* text, const BYTE description[PclRecord::kPackedSize]) override {
        const PclRecord r = PclRecord::Unpack(description);
        if (!text || std::strlen(text) > PclInterpreter::kMaxRun ||
            (r.kind != PclRecord::kText && r.kind != PclRecord::kRectangle) ||
            (r.kind == PclRecord::kText && (r.font > 9 || text[0] == 0)) ||
            (r.kind == PclRecord::kRectangle && r.shade > 8))
            std::abort();
        return !(m_refuse && ++m_count == 3);
    }

private:
    bool m_refuse;
    int m_count = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckingSink sink(size > 0 && (data[0] & 1));
    PclInterpret(&sink, data, size);
    return 0;
}
