/*
 * Gives the default answers of a print record: empty strings, zeroed attribute and run bytes and a
 * length of 0, with null buffers skipped, so a derived record overrides only what it can supply.
 */
#include "printing/CPrintRecord.h"

#include <cstring>

void CPrintRecord::GetTitle(char* out) {
    if (out)
        out[0] = 0;
}

void CPrintRecord::GetSubtitle(char* out) {
    if (out)
        out[0] = 0;
}

void CPrintRecord::GetLine(char* out, WORD) {
    if (out)
        out[0] = 0;
}

void CPrintRecord::GetLineAttributes(BYTE out[kAttributeSize], WORD) {
    if (out)
        std::memset(out, 0, kAttributeSize);
}

void CPrintRecord::GetRun(char* out, BYTE info[kRunInfoSize], WORD) {
    if (out)
        out[0] = 0;
    if (info)
        std::memset(info, 0, kRunInfoSize);
}

void CPrintRecord::GetPrinterText(char* out) {
    if (out)
        out[0] = 0;
}

size_t CPrintRecord::GetPrinterTextLength() {
    return 0;
}
