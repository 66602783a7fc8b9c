// Text from the desktop (the clipboard, typed text, file names) arrives as
// UTF-8 that may be malformed: any bytes must convert without harm, the two
// conversions must differ only in their marks, nothing may appear that was
// not there (a NUL from an overlong form, say), and every Windows-1252 text
// must come back unchanged from its UTF-8 form.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Cp1252.h"

namespace {

std::string WithoutMarks(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '?'), s.end());
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string marked = cp1252::FromUtf8(in);
    const std::string dropped = cp1252::FromUtf8Dropping(in);
    if (marked.size() > in.size() || dropped.size() > marked.size())
        std::abort();
    if (WithoutMarks(marked) != WithoutMarks(dropped))
        std::abort();
    if (std::count(marked.begin(), marked.end(), '\0') != std::count(in.begin(), in.end(), '\0'))
        std::abort();
    // ASCII passes through both untouched.
    std::string ascii;
    for (char c : in)
        if (static_cast<unsigned char>(c) < 0x80)
            ascii += c;
    std::string keptAscii;
    for (char c : dropped)
        if (static_cast<unsigned char>(c) < 0x80)
            keptAscii += c;
    if (keptAscii != ascii)
        std::abort();
    if (cp1252::FromUtf8(cp1252::ToUtf8(in)) != in)
        std::abort();
    return 0;
}
