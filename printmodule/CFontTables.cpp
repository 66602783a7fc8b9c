/*
 * Answers font questions from constant tables indexed by font kind, and printer codes from a table
 * of their own. Each lookup checks its index before it touches a table, so a bad kind or code gets
 * a fixed answer instead of a read past the end. Nothing here changes at run time; results go to
 * the return value or the caller's buffer.
 */
#include "printmodule/CFontTables.h"

#include <cstring>

namespace {

constexpr WORD kHeights[CFontTables::kKinds] = {50, 50, 25, 33, 33, 42, 50, 58, 33, 50};
constexpr WORD kSizes[CFontTables::kKinds] = {36, 36, 18, 24, 24, 31, 37, 43, 24, 36};

constexpr const char* kOcrFace = "Torvi Tax OCR";
constexpr const char* kLineFace = "Torvi Tax Line";
constexpr const char* kCourier = "Courier New";
constexpr const char* kArial = "Arial";

struct FontRow {
    int32_t height;
    int32_t weight;
    BYTE charSet;
    BYTE outPrecision;
    BYTE pitchAndFamily;
    const char* face;
};

// Kind 0 here is the plain one; the OCR kind 0 uses row 9.
constexpr FontRow kFonts[CFontTables::kKinds] = {
    {-50, 700, 0, 4, 0x31, kCourier}, {50, 700, 2, 6, 0x01, kLineFace},
    {-25, 400, 0, 4, 0x22, kArial},   {-33, 400, 0, 4, 0x22, kArial},
    {-33, 700, 0, 4, 0x22, kArial},   {-42, 700, 0, 4, 0x22, kArial},
    {-50, 700, 0, 4, 0x22, kArial},   {-58, 700, 0, 4, 0x22, kArial},
    {-33, 700, 0, 4, 0x31, kCourier}, {50, 400, 0, 6, 0x01, kOcrFace},
};

// Both escapes ask for pitch 10 and height 12; they differ in the symbol set (0O or 0U) and the
// typeface number (0T or 3T).
constexpr char kOcrEscape[] = "\x1b(0O\x1b(s0p10h12v0s0b0T";
constexpr char kStandardEscape[] = "\x1b(0U\x1b(s0p10h12v0s0b3T";

// Each name must be exactly 8 characters, because SoftFontNames copies 8 bytes without looking for
// the end.
constexpr const char* kSoftFonts[] = {"TORTX06M", "TORTX08B", "TORTX08M", "TORTX10B",
                                      "TORTX12B", "TORTX14B", "TORTXLIN", "TORTXOCR"};

// The position is the code, so a new entry may only go at the end. The null entries keep 0 and 25
// as codes without text.
constexpr const char* kPrintCodes[] = {
    nullptr, "CPCV", "CPMQ", "CPGI",  "CPG2", "CPW",  "CPW2", "CPW3", "CPMI", "CPM2", "CPIT",
    "CPI2",  "CPI3", "CPDV", "CPD2",  "CPA",  "CPCC", "CPD",  "CPIS", "C888", "CPEF", "CPPC",
    "CP21",  "CPC",  "CPC2", nullptr, "CPC3", "CP88", "CPE",  "CPF",  "CP48", "CPLS"};

bool InRange(int kind) {
    return kind >= 0 && kind < CFontTables::kKinds;
}

} // namespace

WORD CFontTables::Height(int kind) {
    return InRange(kind) ? kHeights[kind] : 0;
}

WORD CFontTables::Size(int kind) {
    return InRange(kind) ? kSizes[kind] : 0;
}

bool CFontTables::Describe(int kind, bool ocr, FontDescription& out) {
    if (!InRange(kind))
        return false;
    // Only kind 0 depends on `ocr`; row 9 serves both kind 9 and the OCR form of kind 0.
    const FontRow& row = kFonts[kind == 0 && ocr ? 9 : kind];
    out = FontDescription{};
    out.height = row.height;
    out.weight = row.weight;
    out.charSet = row.charSet;
    out.outPrecision = row.outPrecision;
    out.pitchAndFamily = row.pitchAndFamily;
    out.faceName = row.face;
    return true;
}

int CFontTables::PclEscape(int kind, bool ocr, char* buffer) {
    if (!InRange(kind) || !buffer)
        return -1;
    // Either escape is 21 characters long, so the buffer needs 22 bytes.
    const char* escape = kind == 9 || (kind == 0 && ocr) ? kOcrEscape : kStandardEscape;
    std::strcpy(buffer, escape);
    return static_cast<int>(std::strlen(escape));
}

// Answers 1 when it has filled one width for each character of the text, the NUL not counted, and
// 0 when it has left `widths` alone.
int CFontTables::CharWidths(int kind, const char* text, int32_t* widths) {
    if (!text || !widths)
        return 0;
    const size_t n = std::strlen(text);
    if (kind == 0) {
        for (size_t i = 0; i < n; ++i)
            widths[i] = 30;
        return 1;
    }
    // Only the first four characters are tested, then the whole text gets the pattern: 9 for a dot
    // at an even place, 10 for the blank after it.
    if (kind == 3 && std::strncmp(text, ". . ", 4) == 0) {
        for (size_t i = 0; i < n; ++i)
            widths[i] = i % 2 == 0 ? 9 : 10;
        return 1;
    }
    if (kind == 4 && std::strncmp(text, "********", 8) == 0) {
        for (size_t i = 0; i < n; ++i)
            widths[i] = 17;
        return 1;
    }
    return 0;
}

void CFontTables::SoftFontNames(char* buffer) {
    if (!buffer)
        return;
    // Eight slots of 9 bytes fill 72 of the 74 bytes. The clearing supplies the NUL after each
    // name and the two zero bytes at the end, so it must come before the copying.
    std::memset(buffer, 0, kSoftFontBlockSize);
    for (size_t i = 0; i < sizeof kSoftFonts / sizeof kSoftFonts[0]; ++i)
        std::memcpy(buffer + i * 9, kSoftFonts[i], 8);
}

const char* CFontTables::PrintCode(int code) {
    if (code < 0 || code >= static_cast<int>(sizeof kPrintCodes / sizeof kPrintCodes[0]))
        return nullptr;
    return kPrintCodes[code];
}
