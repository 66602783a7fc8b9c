// Random field records and texts through every value shape and scan line of
// the print module, with a callback whose answers come from the input too.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "printmodule/CQorPrintModule.h"

namespace {

const uint8_t* g_data = nullptr;
size_t g_size = 0;

uint8_t Take() {
    if (g_size == 0)
        return 0;
    --g_size;
    return *g_data++;
}

// The codes the program answers with a text; every other one gets a word.
bool IsTextCode(WORD code) {
    const WORD plain = code > 24 && code <= 48 ? static_cast<WORD>(code - 24) : code;
    return (plain >= 2 && plain <= 7) || (plain >= 10 && plain <= 13) || plain == 19 ||
           code == 53 || code == 54;
}

// Answers words, and texts of any length up to the module's buffer (as the
// program bounds them), from the input; some requests it leaves unanswered.
void FuzzCallback(WORD code, void* out, DWORD_PTR, DWORD_PTR, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    if (!out)
        return;
    const uint8_t kind = Take();
    if (kind == 0xFF)
        return;
    if (!IsTextCode(code)) {
        DWORD word = 0;
        for (int i = 0; i < 4; ++i)
            word = (word << 8) | Take();
        std::memcpy(out, &word, sizeof word);
        return;
    }
    char* text = static_cast<char*>(out);
    const size_t length = Take() % kPrintAnswerSize;
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(Take() | 1);
    text[length] = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_data = data;
    g_size = size;
    CQorPrintModule module;
    module.SetCallback(FuzzCallback);

    while (g_size > 0) {
        PrintFieldRecord record;
        auto* raw = reinterpret_cast<uint8_t*>(&record);
        for (size_t i = 0; i < sizeof record; ++i)
            raw[i] = Take();
        // Special form codes more often than chance gives them.
        if (raw[0] & 1)
            record.formCode = static_cast<WORD>(2000 + record.formCode % 24);
        record.row = static_cast<WORD>(record.row % 4);
        ValueAddress rows[3];
        std::memset(rows, 0, sizeof rows);
        rows[Take() % 3].copy = Take();

        // A value text that fills up to the whole buffer, then a guard.
        char text[kPrintTextSize + 1];
        const size_t length = (Take() * 2u + Take()) % kPrintTextSize;
        for (size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>(Take() | 1);
        text[length] = 0;
        text[kPrintTextSize] = 0x55;

        const WORD entryType = Take() % 4;
        const BYTE copy = Take();
        // Every value shape and the scan line edit the text in place alike.
        using Shape =
            void (CPrintModule::*)(WORD, WORD, BYTE, char*, PrintFieldRecord*, ValueAddress*);
        static constexpr Shape kShapes[] = {
            &CPrintModule::FormatNumber, &CPrintModule::FormatAmount, &CPrintModule::FormatSSN,
            &CPrintModule::FormatPhone,  &CPrintModule::FormatText,   &CPrintModule::BuildScanLine,
        };
        const size_t pick = Take() % 7;
        if (pick < std::size(kShapes))
            (module.*kShapes[pick])(record.formCode, entryType, copy, text, &record, rows);
        else
            module.AppendJoinedText(record.formCode, text, &record.address);
        if (text[kPrintTextSize] != 0x55 || strnlen(text, kPrintTextSize) >= kPrintTextSize)
            std::abort();
    }
    return 0;
}
