// A note comes back from the business file as any bytes of any length: it
// must load into the dialog's buffer without running past it, and its soft
// breaks and printed lines must only ever take characters away.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "forms/NoteText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char text[notes::kTextSize];
    std::memset(text, 'X', sizeof text);
    const size_t length = notes::LoadStoredNote(data, size, text, sizeof text);
    if (length >= sizeof text || text[length] != '\0' || std::strlen(text) != length)
        std::abort();
    const std::string hard = notes::HardenBreaks(text);
    if (hard.size() > length)
        std::abort();
    size_t printed = 0;
    for (const std::string& line : notes::SplitNoteLines(hard.c_str())) {
        if (line.find('\r') != std::string::npos)
            std::abort();
        printed += line.size();
    }
    if (printed > hard.size())
        std::abort();
    return 0;
}
