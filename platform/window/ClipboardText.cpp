/*
 * Moves text to and from the clipboard through the public clipboard calls, keeping each open
 * paired with a close so that the clipboard is not left open.
 */
#include "platform/window/ClipboardText.h"

#include <cstring>

#include "platform/core/GlobalMemory.h"
#include "platform/window/Clipboard.h"

namespace platform {

std::string ClipboardText(HWND owner) {
    std::string text;
    ReadClipboardText(owner, text);
    return text;
}

BOOL ReadClipboardText(HWND owner, std::string& text) {
    if (!::OpenClipboard(owner))
        return FALSE;
    // Cleared only after the open succeeds, so a failed open leaves the caller's string alone.
    text.clear();
    if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
        // The block may end without a NUL: no further than its size.
        if (const char* p = static_cast<const char*>(::GlobalLock(h))) {
            text.assign(p, strnlen(p, ::GlobalSize(h)));
            ::GlobalUnlock(h);
        }
    }
    ::CloseClipboard();
    return TRUE;
}

BOOL PutClipboardText(HWND owner, const std::string& text) {
    if (!::OpenClipboard(owner))
        return FALSE;
    ::EmptyClipboard();
    // The clipboard is already empty here, so a failed allocation returns FALSE with the old
    // contents gone. Once SetClipboardData has taken the block, it must not be freed here.
    HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (mem) {
        std::memcpy(::GlobalLock(mem), text.c_str(), text.size() + 1);
        ::GlobalUnlock(mem);
        ::SetClipboardData(CF_TEXT, mem);
    }
    ::CloseClipboard();
    return mem ? TRUE : FALSE;
}

} // namespace platform
