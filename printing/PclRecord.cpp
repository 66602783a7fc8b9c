/*
 * Converts a record to its packed bytes and back; Pack and Unpack repeat the same fixed offsets,
 * so a field moved in one must move in the other.
 */
#include "printing/PclRecord.h"

namespace {

void PutRecordWord(BYTE* p, WORD w) {
    p[0] = static_cast<BYTE>(w & 0xFF);
    p[1] = static_cast<BYTE>(w >> 8);
}

WORD GetWord(const BYTE* p) {
    return static_cast<WORD>(p[0] | p[1] << 8);
}

} // namespace

void PclRecord::Pack(BYTE out[kPackedSize]) const {
    out[0] = kind;
    PutRecordWord(out + 1, font);
    PutRecordWord(out + 3, x);
    PutRecordWord(out + 5, y);
    // The rectangle's y goes ahead of its x, the reverse of the order used for the position just
    // above.
    PutRecordWord(out + 7, rectY);
    PutRecordWord(out + 9, rectX);
    PutRecordWord(out + 11, rectWidth);
    PutRecordWord(out + 13, rectHeight);
    out[15] = shade;
}

PclRecord PclRecord::Unpack(const BYTE in[kPackedSize]) {
    PclRecord r;
    r.kind = in[0];
    r.font = GetWord(in + 1);
    r.x = GetWord(in + 3);
    r.y = GetWord(in + 5);
    r.rectY = GetWord(in + 7);
    r.rectX = GetWord(in + 9);
    r.rectWidth = GetWord(in + 11);
    r.rectHeight = GetWord(in + 13);
    r.shade = in[15];
    return r;
}
