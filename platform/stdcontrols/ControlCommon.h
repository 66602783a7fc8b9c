// What the standard controls share: telling the parent (WM_COMMAND with a
// notification code), asking it for colours (WM_CTLCOLOR...), the font a
// control draws with, and the per-window state each control class keeps in
// its first window word.
#pragma once

#include <optional>
#include <string>

#include "platform/window/WinUser.h"

namespace platform {

class ControlCommon {
public:
    // Names the window a pop-up control notifies instead of its owner.
    static constexpr const char* kNotifyProp = "QorNotifyWindow";
    // WM_COMMAND to the parent: the control's id and `code`, its handle.
    static void Notify(HWND control, int code);
    // The parent's brush for the control, with the DC's colours set; the
    // system's when there is no parent.
    static HBRUSH CtlColor(HWND control, HDC dc, UINT message);
    // The control's font (WM_SETFONT), else the system font.
    static HFONT FontOr(HFONT font);
    static int LineHeight(HDC dc);
    // A window's whole text.
    static std::string WindowText(HWND hwnd);
    static int TextWidth(HDC dc, const char* text, int length);
    // Where a WM_VSCROLL request takes a control whose first line or item
    // shown is `pos`: a line or a page of `page` either way, the thumb's
    // place, the top or `end`.  The caller keeps it within its range.
    static int ScrollRequest(WPARAM wParam, int pos, int page, int end);
    // Registers a standard control's window class: double clicks, the
    // parent's clip, one window word for its state.
    static void RegisterControlClass(const char* name, WNDPROC proc, LPCSTR cursor);
    // What a button and a static answer alike: they keep the font they are
    // given, repaint for a new text or a change of enabling, and paint their
    // whole face in WM_PAINT (so the erase is skipped). Empty for any other
    // message.
    static std::optional<LRESULT> SimpleControlMessage(HWND hwnd, UINT message, WPARAM wParam,
                                                       LPARAM lParam, HFONT& font,
                                                       void (*paint)(HWND));

    template <class T> static T* State(HWND hwnd) {
        return reinterpret_cast<T*>(::GetWindowLongPtr(hwnd, 0));
    }
    template <class T> static void SetState(HWND hwnd, T* state) {
        ::SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
    }
};

} // namespace platform
