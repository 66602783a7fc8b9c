/*
 * Lets an address through only when a scheme prefix fits and then one pass over its bytes meets no
 * forbidden character and no excess length.
 */
#include "app/core/BrowserAddress.h"

#include <cstring>

#include "platform/core/Cp1252.h"

namespace {

BOOL StartsWithScheme(const char* address, const char* scheme) {
    const size_t n = std::strlen(scheme);
    // Only the address side is lowered, so the scheme must be passed in lower case. An address
    // shorter than the scheme fails at its terminator.
    for (size_t i = 0; i < n; ++i)
        if (!address[i] || cp1252::ToLower(static_cast<unsigned char>(address[i])) !=
                               static_cast<unsigned char>(scheme[i]))
            return FALSE;
    return TRUE;
}

} // namespace

BOOL IsOpenableAddress(LPCTSTR address) {
    if (!address)
        return FALSE;
    if (!StartsWithScheme(address, "http:") && !StartsWithScheme(address, "https:") &&
        !StartsWithScheme(address, "mailto:"))
        return FALSE;
    int length = 0;
    for (const char* p = address; *p; ++p, ++length) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // 0x7F and 0x81-0x9F outside the printable Windows-1252 set count as
        // control characters too: a browser would see them as such.
        if (c <= ' ' || c == 0x7F || c == '"' || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 ||
            c == 0x9D || c == 0xA0)
            return FALSE;
        // length counts the characters before this one, so 900 characters pass and the 901st
        // refuses.
        if (length >= kMaxBrowserAddress)
            return FALSE;
    }
    return TRUE;
}
