// Feeds arbitrary bytes as a print task ("TASK" + form) to its reader: it
// must take the records or refuse the entry with a cause and an offset
// inside it, never reading past its end.
#include <cstdint>

#include "printing/PrintTaskEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrintTaskEntry task;
    PrintDataError error;
    if (!task.Parse(data, size, error) && error.offset > size)
        __builtin_trap();
    return 0;
}
