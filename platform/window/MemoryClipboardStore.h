// The headless clipboard: text kept in this process only.
#pragma once

#include "platform/window/ClipboardStore.h"

namespace platform {

class MemoryClipboardStore : public ClipboardStore {
public:
    void SetText(std::string_view text) override;
    bool GetText(std::string& text) override;
    bool HasText() override { return m_hasText; }
    void Clear() override;

private:
    std::string m_text;
    bool m_hasText = false;
};

} // namespace platform
