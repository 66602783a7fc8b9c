/*
 * Carries clipboard text between the program's CP-1252 with CR LF line ends and the UTF-8 with
 * bare LF handed to SDL, converting on each set and get.
 */
#include "platform/display/internal/SdlClipboardStore.h"

#include <SDL.h>

#include "platform/core/Cp1252.h"

namespace platform {

std::string SdlClipboardStore::ToOs(std::string_view cp1252) {
    std::string lf;
    lf.reserve(cp1252.size());
    // Drops a CR only where an LF follows, so a lone CR is kept, even as the last character.
    for (size_t i = 0; i < cp1252.size(); ++i)
        if (!(cp1252[i] == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n'))
            lf += cp1252[i];
    return cp1252::ToUtf8(lf);
}

std::string SdlClipboardStore::FromOs(const std::string& utf8) {
    std::string text = cp1252::FromUtf8(utf8);
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a bare LF gains a CR; text that already has CR LF is not doubled.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            crlf += '\r';
        crlf += text[i];
    }
    return crlf;
}

void SdlClipboardStore::SetText(std::string_view text) {
    SDL_SetClipboardText(ToOs(text).c_str());
}

// When this returns false, text is left as it was.
bool SdlClipboardStore::GetText(std::string& text) {
    if (!SDL_HasClipboardText())
        return false;
    char* utf8 = SDL_GetClipboardText();
    if (!utf8)
        return false;
    text = FromOs(utf8);
    SDL_free(utf8);
    return true;
}

bool SdlClipboardStore::HasText() {
    return SDL_HasClipboardText() == SDL_TRUE;
}

void SdlClipboardStore::Clear() {
    SDL_SetClipboardText("");
}

} // namespace platform
