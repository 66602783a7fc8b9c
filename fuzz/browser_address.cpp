// Addresses come from pages, bookmarks and saved searches: whatever the
// bytes, an address that passes must be a web or mail address that stays one
// argument on a command line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/core/BrowserAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const char* address = input.c_str();
    if (!IsOpenableAddress(address))
        return 0;
    const size_t length = std::strlen(address);
    if (length > static_cast<size_t>(kMaxBrowserAddress))
        std::abort();
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c <= ' ' || c == '"' || c == 0x7F)
            std::abort();
    }
    std::string lower;
    for (size_t i = 0; i < length && i < 7; ++i)
        lower += static_cast<char>(address[i] >= 'A' && address[i] <= 'Z' ? address[i] + 32
                                                                          : address[i]);
    if (lower.rfind("http:", 0) != 0 && lower.rfind("https:", 0) != 0 &&
        lower.rfind("mailto:", 0) != 0)
        std::abort();
    return 0;
}
