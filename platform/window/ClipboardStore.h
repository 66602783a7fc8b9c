// Where the clipboard's text lives: in memory for headless runs, the OS
// clipboard through SDL in interactive ones.  Text is Windows-1252 with
// CR LF line ends, as the program puts it there; a store that talks to the
// OS converts at its edge.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class ClipboardStore {
public:
    virtual ~ClipboardStore() = default;
    // The text is copied: the view is gone once the call returns.
    virtual void SetText(std::string_view text) = 0;
    // False when the clipboard holds no text.
    virtual bool GetText(std::string& text) = 0;
    virtual bool HasText() = 0;
    virtual void Clear() = 0;
};

} // namespace platform
