/*
 * Common services for window controls: telling the parent about events, asking it for colours,
 * registering window classes, and fetching or measuring text. The functions work from the handles
 * passed in and keep no state of their own between calls.
 */
#include "platform/ControlCommon.h"

#include "platform/CDC.h"
#include "platform/CGdiObject.h"

namespace platform {

// A window stored under kNotifyProp takes precedence over the real parent; with neither, the
// notification is dropped. SendMessage returns after the handler has run, so the control may
// already be destroyed when this returns.
void ControlCommon::Notify(HWND control, int code) {
    // a combo box's dropped list speaks to its combo box
    HWND parent = static_cast<HWND>(::GetProp(control, kNotifyProp));
    if (!parent)
        parent = ::GetParent(control);
    if (!parent)
        return;
    ::SendMessage(parent, WM_COMMAND,
                  MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(control)), static_cast<WORD>(code)),
                  reinterpret_cast<LPARAM>(control));
}

HBRUSH ControlCommon::CtlColor(HWND control, HDC dc, UINT message) {
    HWND parent = ::GetParent(control);
    LRESULT r = parent ? ::SendMessage(parent, message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(control))
                       : ::DefWindowProc(control, message, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(control));
    return reinterpret_cast<HBRUSH>(r);
}

void ControlCommon::RegisterControlClass(const char* name, WNDPROC proc, LPCSTR cursor) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = ::LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    ::RegisterClass(&wc);
}

HFONT ControlCommon::FontOr(HFONT font) {
    return font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

std::string ControlCommon::WindowText(HWND hwnd) {
    if (!hwnd)
        return {};
    // The reported length can exceed the real one, so the string is cut to what GetWindowText
    // actually copied; the extra byte holds the terminator.
    int n = ::GetWindowTextLength(hwnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    n = ::GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(n > 0 ? n : 0));
    return s;
}

int ControlCommon::LineHeight(HDC dc) {
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    // The floor of 1 lets callers divide by the height even when the metrics call fails.
    return tm.tmHeight > 0 ? tm.tmHeight : 1;
}

int ControlCommon::TextWidth(HDC dc, const char* text, int length) {
    if (length <= 0)
        return 0;
    SIZE s{};
    ::GetTextExtentPoint32(dc, text, length, &s);
    return s.cx;
}

} // namespace platform
