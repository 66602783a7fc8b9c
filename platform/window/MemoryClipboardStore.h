// The headless clipboard: text kept in this process only.
#pragma once

#include "platform/window/ClipboardStore.h"

namespace platform {

class MemoryClipboardStore : public ClipboardStore {
public:
    void SetText(const std::string& text) override;
    bool GetText(std::string& text) override;
    bool HasText() override { return hasText_; }
    void Clear() override;

private:
    std::string text_;
    bool hasText_ = false;
};

} // namespace platform
