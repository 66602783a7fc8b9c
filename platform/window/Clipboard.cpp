/*
 * Implements the clipboard as one object for the process, with the Windows calls as thin wrappers
 * around it. The store is the authority for text in both text formats, while m_held owns global
 * blocks by format: for other formats the data itself, for text a block that mirrors the store.
 * Empty, SetData and GetData fail with ERROR_ACCESS_DENIED unless Open came first;
 * IsFormatAvailable may be asked at any time.
 */
#include "platform/window/Clipboard.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "platform/core/GlobalMemory.h"
#include "platform/core/WinError.h"
#include "platform/window/MemoryClipboardStore.h"

namespace platform {
namespace {

bool IsText(UINT format) {
    return format == CF_TEXT || format == CF_OEMTEXT;
}

// A locked block's text, read in place: up to its first NUL, never past its
// end (a block without a terminator is taken whole rather than read beyond).
class ClipboardBlockText {
public:
    // If the lock fails, the view stays empty and IsValid reports false. The search for the NUL is
    // bounded by the block's size: 8 bytes starting "abc" and a NUL give a view of 3 characters, 8
    // bytes with no NUL give all 8.
    explicit ClipboardBlockText(HANDLE data)
        : m_data(data), m_p(static_cast<const char*>(GlobalLock(data))) {
        if (!m_p)
            return;
        const size_t size = GlobalSize(data);
        const void* nul = std::memchr(m_p, 0, size);
        m_text = std::string_view(m_p, nul ? static_cast<const char*>(nul) - m_p : size);
    }
    // Each object stands for one lock; a copy would unlock the block a second time.
    ClipboardBlockText(const ClipboardBlockText&) = delete;
    ClipboardBlockText& operator=(const ClipboardBlockText&) = delete;
    ~ClipboardBlockText() {
        if (m_p)
            GlobalUnlock(m_data);
    }
    bool IsValid() const { return m_p != nullptr; }
    std::string_view Text() const { return m_text; }

private:
    HANDLE m_data;
    const char* m_p;
    std::string_view m_text;
};

} // namespace

Clipboard& Clipboard::Instance() {
    static Clipboard clipboard;
    return clipboard;
}

Clipboard::Clipboard() : m_store(std::make_unique<MemoryClipboardStore>()) {}

void Clipboard::FreeHeld() {
    for (auto& [format, h] : m_held)
        GlobalFree(h);
    m_held.clear();
}

// A null store falls back to the one in memory, so m_store is never null and the other methods use
// it unchecked.
void Clipboard::UseStore(std::unique_ptr<ClipboardStore> store) {
    FreeHeld();
    m_store = store ? std::move(store) : std::make_unique<MemoryClipboardStore>();
    m_isOpen = false;
    m_openWindow = nullptr;
}

// The window that has the clipboard open may open it again. There is only a flag, not a count, so
// a single Close ends it however often it was opened. Null owners compare equal and share it.
BOOL Clipboard::Open(HWND owner) {
    if (m_isOpen && m_openWindow != owner) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    m_isOpen = true;
    m_openWindow = owner;
    return TRUE;
}

BOOL Clipboard::Close() {
    if (!m_isOpen) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    m_isOpen = false;
    m_openWindow = nullptr;
    return TRUE;
}

BOOL Clipboard::Empty() {
    if (!m_isOpen) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    FreeHeld();
    m_store->Clear();
    return TRUE;
}

// Ownership passes only on success: after any of the null returns below, the block still belongs
// to the caller.
HANDLE Clipboard::SetData(UINT format, HANDLE data) {
    if (!m_isOpen) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // Rendering on request (a null handle) is not offered: the data is
    // needed now, and text needs a global block to read it from.
    if (!data) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (IsText(format)) {
        const ClipboardBlockText block(data);
        if (!block.IsValid()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // The store takes its one copy straight from the block.
        m_store->SetText(block.Text());
        // Both text formats read the same text: the other one's block is stale.
        auto stale = m_held.find(format == CF_TEXT ? CF_OEMTEXT : CF_TEXT);
        // The same handle may have been set for the other text format. Then only its entry is
        // dropped, since freeing it would destroy the block just handed in.
        if (stale != m_held.end()) {
            if (stale->second != data)
                GlobalFree(stale->second);
            m_held.erase(stale);
        }
    }
    auto old = m_held.find(format);
    // Setting a format again with the handle it already has must not free that block.
    if (old != m_held.end() && old->second != data)
        GlobalFree(old->second);
    m_held[format] = data;
    return data;
}

HANDLE Clipboard::GetData(UINT format) {
    if (!m_isOpen) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // Other formats have no copy in the store, so the held handle is the only source.
    if (!IsText(format)) {
        auto it = m_held.find(format);
        return it == m_held.end() ? nullptr : it->second;
    }
    // The store is asked every time, because its text can change without going through SetData.
    std::string text;
    if (!m_store->GetText(text))
        return nullptr;
    // The block held for the format serves again while the text is the same.
    auto it = m_held.find(format);
    // The text is compared, not just the presence of a block, so a block left over from older text
    // is not handed out.
    if (it != m_held.end() && ClipboardBlockText(it->second).Text() == text)
        return it->second;
    // One byte more than the text for the NUL that c_str() supplies: "abc" takes 4 bytes.
    HANDLE block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block)
        return nullptr;
    char* p = static_cast<char*>(GlobalLock(block));
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // The outdated block goes only once its replacement is filled, so a failed allocation above
    // leaves m_held unchanged.
    if (it != m_held.end())
        GlobalFree(it->second);
    m_held[format] = block;
    return block;
}

BOOL Clipboard::IsFormatAvailable(UINT format) {
    if (IsText(format))
        return m_store->HasText() ? TRUE : FALSE;
    return m_held.count(format) ? TRUE : FALSE;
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
