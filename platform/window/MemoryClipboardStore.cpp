/*
 * Keeps one text plus a flag, so that an empty text once set still differs from no text.
 */
#include "platform/window/MemoryClipboardStore.h"

namespace platform {

void MemoryClipboardStore::SetText(std::string_view text) {
    m_text.assign(text);
    m_hasText = true;
}

bool MemoryClipboardStore::GetText(std::string& text) {
    if (!m_hasText)
        return false;
    text = m_text;
    return true;
}

void MemoryClipboardStore::Clear() {
    m_text.clear();
    m_hasText = false;
}

} // namespace platform
