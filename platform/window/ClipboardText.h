// Text on the clipboard in one call, for the places that only move a text
// (an edit's paste, scripts and tests): open as `owner`, move the text,
// close again.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

namespace platform {

// The clipboard's text; empty when it cannot be opened or holds no text.
std::string ClipboardText(HWND owner);
// The same into `text` (empty when the clipboard holds no text), for a
// caller that must tell a clipboard it cannot open: FALSE then, and `text`
// is left as it was.
BOOL ReadClipboardText(HWND owner, std::string& text);
// Replaces what the clipboard holds with `text`; FALSE when it cannot be
// opened or the text has no room.
BOOL PutClipboardText(HWND owner, const std::string& text);

} // namespace platform
