// The clipboard with Windows' calls.  One window at a time opens it;
// EmptyClipboard, SetClipboardData and GetClipboardData need it open.
// SetClipboardData takes the global block over (the caller must not free
// it); GetClipboardData's block belongs to the clipboard and stays valid
// until the clipboard is emptied.  Text (CF_TEXT, and CF_OEMTEXT, which
// holds the same Windows-1252 bytes here) goes to the store, so other
// programs see it; other formats stay in this process.
//
// The window layer picks the store when it starts (in memory headless, the
// OS clipboard through SDL otherwise); until then it is in memory.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/WinTypes.h"
#include "platform/window/ClipboardStore.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8

namespace platform {

class Clipboard {
public:
    static Clipboard& Instance();
    // Replaces the store and forgets everything held, closing the clipboard.
    void UseStore(std::unique_ptr<ClipboardStore> store);
    ClipboardStore& Store() { return *m_store; }

    BOOL Open(HWND owner);
    BOOL Close();
    BOOL Empty();
    HANDLE SetData(UINT format, HANDLE data);
    HANDLE GetData(UINT format);
    BOOL IsFormatAvailable(UINT format);
    HWND OpenWindow() const { return m_isOpen ? m_openWindow : nullptr; }

private:
    Clipboard();
    void FreeHeld();

    std::unique_ptr<ClipboardStore> m_store;
    bool m_isOpen = false;
    HWND m_openWindow = nullptr;
    // Blocks the clipboard owns, by format: those handed to SetData, and
    // text blocks made for GetData (handed out again while the store's
    // text is what they hold).
    std::map<UINT, HANDLE> m_held;
};

} // namespace platform

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetOpenClipboardWindow();
