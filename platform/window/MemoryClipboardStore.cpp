#include "platform/window/MemoryClipboardStore.h"

namespace platform {

void MemoryClipboardStore::SetText(const std::string& text) {
    text_ = text;
    hasText_ = true;
}

bool MemoryClipboardStore::GetText(std::string& text) {
    if (!hasText_)
        return false;
    text = text_;
    return true;
}

void MemoryClipboardStore::Clear() {
    text_.clear();
    hasText_ = false;
}

} // namespace platform
