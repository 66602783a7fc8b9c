#include "platform/window/MemoryClipboardStore.h"

namespace platform {

void MemoryClipboardStore::SetText(const std::string& text) {
    m_text = text;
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
