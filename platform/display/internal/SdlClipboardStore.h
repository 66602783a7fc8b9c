// The OS clipboard through SDL.  Text leaves as UTF-8 with the OS's LF line
// ends and comes back as Windows-1252 with CR LF; characters with no
// Windows-1252 form come back as '?'.  Needs SDL's video subsystem, which
// the SDL display starts.
#pragma once

#include "platform/window/ClipboardStore.h"

namespace platform {

class SdlClipboardStore : public ClipboardStore {
public:
    void SetText(std::string_view text) override;
    bool GetText(std::string& text) override;
    bool HasText() override;
    void Clear() override;

    // The conversions at the OS edge, on their own for testing.
    static std::string ToOs(std::string_view cp1252);
    static std::string FromOs(const std::string& utf8);
};

} // namespace platform
