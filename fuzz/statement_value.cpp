// Feeds arbitrary bytes as a stored register ("MOD_BD ...") and as a stored
// note ("MOD_ND ...") to the statement builder, starting at a line the first
// byte picks: every row and text is read within the value.
#include <cstdint>

#include "printing/StatementText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const WORD startLine = size > 0 ? static_cast<WORD>(data[0] % 70 + 1) : 1;
    StatementText registerText(startLine, "Page", "Title", "Caption");
    registerText.BuildRegister(data, size);
    StatementText noteText(startLine, "Page", "Title", "");
    noteText.BuildNote(data, size);
    return 0;
}
