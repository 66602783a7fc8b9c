// Feeds arbitrary bytes to the start page's hint reader: the first line is
// the section's name, the rest the page's mark-up, read without its NUL.
// Nothing may read past the text, whatever its tags, quotes and entities.
#include <cstdint>
#include <cstring>
#include <string>

#include "app/PuzzleHintText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const void* newline = std::memchr(text, '\n', size);
    const size_t nameLength =
        newline ? static_cast<size_t>(static_cast<const char*>(newline) - text) : size;
    const std::string section(text, nameLength);
    const size_t rest = newline ? nameLength + 1 : size;
    // The mark-up on the heap at its own size, so that a read past it shows.
    const std::string markup(text + rest, size - rest);
    char* copy = new char[markup.size() ? markup.size() : 1];
    std::memcpy(copy, markup.data(), markup.size());
    const CString plain = PopupSectionText(copy, markup.size(), section.c_str());
    delete[] copy;
    // Plain text is never longer than the mark-up it came from.
    if (plain.GetLength() > static_cast<int>(size))
        __builtin_trap();
    return 0;
}
