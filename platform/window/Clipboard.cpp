#include "platform/window/Clipboard.h"

#include <cstring>

#include "platform/core/GlobalMemory.h"
#include "platform/core/WinError.h"
#include "platform/window/MemoryClipboardStore.h"

namespace platform {
namespace {

bool IsText(UINT format) {
    return format == CF_TEXT || format == CF_OEMTEXT;
}

// The text of a block: up to its first NUL, never past its end (a block
// without a terminator is taken whole rather than read beyond).
bool TextOfBlock(HANDLE data, std::string& text) {
    size_t size = GlobalSize(data);
    const char* p = static_cast<const char*>(GlobalLock(data));
    if (!p)
        return false;
    const void* nul = std::memchr(p, 0, size);
    text.assign(p, nul ? static_cast<const char*>(nul) - p : size);
    GlobalUnlock(data);
    return true;
}

} // namespace

Clipboard& Clipboard::Instance() {
    static Clipboard clipboard;
    return clipboard;
}

Clipboard::Clipboard() : store_(std::make_unique<MemoryClipboardStore>()) {}

void Clipboard::FreeHeld() {
    for (auto& [format, h] : held_)
        GlobalFree(h);
    held_.clear();
    heldText_.clear();
}

void Clipboard::UseStore(std::unique_ptr<ClipboardStore> store) {
    FreeHeld();
    store_ = store ? std::move(store) : std::make_unique<MemoryClipboardStore>();
    isOpen_ = false;
    openWindow_ = nullptr;
}

BOOL Clipboard::Open(HWND owner) {
    if (isOpen_ && openWindow_ != owner) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    isOpen_ = true;
    openWindow_ = owner;
    return TRUE;
}

BOOL Clipboard::Close() {
    if (!isOpen_) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    isOpen_ = false;
    openWindow_ = nullptr;
    return TRUE;
}

BOOL Clipboard::Empty() {
    if (!isOpen_) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    FreeHeld();
    store_->Clear();
    return TRUE;
}

HANDLE Clipboard::SetData(UINT format, HANDLE data) {
    if (!isOpen_) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // Rendering on request (a null handle) is not offered: the data is
    // needed now, and text needs a global block to read it from.
    std::string text;
    if (!data || (IsText(format) && !TextOfBlock(data, text))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto old = held_.find(format);
    if (old != held_.end() && old->second != data)
        GlobalFree(old->second);
    held_[format] = data;
    if (IsText(format)) {
        store_->SetText(text);
        // Both text formats read the same text: the other one's block is stale.
        UINT other = format == CF_TEXT ? CF_OEMTEXT : CF_TEXT;
        auto stale = held_.find(other);
        if (stale != held_.end()) {
            GlobalFree(stale->second);
            held_.erase(stale);
            heldText_.erase(other);
        }
        heldText_[format] = text;
    }
    return data;
}

HANDLE Clipboard::GetData(UINT format) {
    if (!isOpen_) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (!IsText(format)) {
        auto it = held_.find(format);
        return it == held_.end() ? nullptr : it->second;
    }
    std::string text;
    if (!store_->GetText(text))
        return nullptr;
    auto it = held_.find(format);
    if (it != held_.end() && heldText_[format] == text)
        return it->second;
    HANDLE block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block)
        return nullptr;
    char* p = static_cast<char*>(GlobalLock(block));
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (it != held_.end())
        GlobalFree(it->second);
    held_[format] = block;
    heldText_[format] = text;
    return block;
}

BOOL Clipboard::IsFormatAvailable(UINT format) {
    if (IsText(format))
        return store_->HasText() ? TRUE : FALSE;
    return held_.count(format) ? TRUE : FALSE;
}

} // namespace platform

using platform::Clipboard;

BOOL OpenClipboard(HWND owner) {
    return Clipboard::Instance().Open(owner);
}
BOOL CloseClipboard() {
    return Clipboard::Instance().Close();
}
BOOL EmptyClipboard() {
    return Clipboard::Instance().Empty();
}
HANDLE SetClipboardData(UINT format, HANDLE data) {
    return Clipboard::Instance().SetData(format, data);
}
HANDLE GetClipboardData(UINT format) {
    return Clipboard::Instance().GetData(format);
}
BOOL IsClipboardFormatAvailable(UINT format) {
    return Clipboard::Instance().IsFormatAvailable(format);
}
HWND GetOpenClipboardWindow() {
    return Clipboard::Instance().OpenWindow();
}
