/*
 * Implements the "Static" control as a window procedure over a small heap state per window, which
 * holds the font and the image handle. WM_NCCREATE allocates the state and loads an icon or bitmap
 * if the style asks for one. Later messages go first to the shared control handler, which is given
 * the font and the paint routine, and then to the procedure's own switch. WM_NCDESTROY detaches
 * and frees the state, so messages outside that span go straight to DefWindowProc.
 */
#include "platform/stdcontrols/internal/StaticControl.h"

#include <string>

#include "platform/core/Resource.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Icon.h"
#include "platform/stdcontrols/ControlCommon.h"
#include "platform/window/ControlStyles.h"

namespace platform {

namespace {

struct StaticState {
    HFONT font = nullptr;
    HANDLE image = nullptr; // HICON or HBITMAP
    // True only for a bitmap loaded from the window text, which WM_NCDESTROY must delete. Icons
    // from LoadIcon are shared, and an image set by message belongs to the caller.
    bool ownsImage = false;
};

StaticState* StaticOf(HWND hwnd) {
    return ControlCommon::State<StaticState>(hwnd);
}

// Icons and bitmaps are named by the window text: "#128" or a name.
LPCSTR ResourceName(const std::string& text, std::string& keep) {
    // The returned pointer may point into keep, so the caller must hold keep until the resource is
    // loaded; text can be a temporary.
    keep = text;
    if (!text.empty() && text[0] == '#')
        keep = text.substr(1);
    // Digits alone give an ordinal, with or without the '#': "#128" and "128" both become
    // MAKEINTRESOURCE(128), while "#logo" is looked up as the name "logo".
    if (!keep.empty() && keep.find_first_not_of("0123456789") == std::string::npos)
        return MAKEINTRESOURCE(std::stoi(keep));
    return keep.c_str();
}

void LoadImageFromText(HWND hwnd, StaticState* s) {
    DWORD type = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE)) & SS_TYPEMASK;
    if (type != SS_ICON && type != SS_BITMAP)
        return;
    std::string keep;
    LPCSTR name = ResourceName(ControlCommon::WindowText(hwnd), keep);
    HINSTANCE module = AfxGetResourceHandle();
    if (type == SS_ICON)
        s->image = ::LoadIcon(module, name);
    else
        s->image = ::LoadBitmap(module, name);
    s->ownsImage = type == SS_BITMAP && s->image;
}

void PaintStatic(HWND hwnd) {
    StaticState* s = StaticOf(hwnd);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
    DWORD type = style & SS_TYPEMASK;
    RECT r;
    ::GetClientRect(hwnd, &r);
    ::SelectObject(hdc, ControlCommon::FontOr(s->font));
    auto fill = [&](int color) { ::FillRect(hdc, &r, ::GetSysColorBrush(color)); };
    auto frame = [&](int color) {
        dc->FrameRect(&r, CBrush::FromHandle(::GetSysColorBrush(color)));
    };
    switch (type) {
    case SS_BLACKRECT:
        fill(COLOR_WINDOWFRAME);
        break;
    case SS_GRAYRECT:
        fill(COLOR_BTNSHADOW);
        break;
    case SS_WHITERECT:
        fill(COLOR_WINDOW);
        break;
    case SS_BLACKFRAME:
        frame(COLOR_WINDOWFRAME);
        break;
    case SS_GRAYFRAME:
        frame(COLOR_BTNSHADOW);
        break;
    case SS_WHITEFRAME:
        frame(COLOR_WINDOW);
        break;
    case SS_ETCHEDHORZ:
        dc->DrawEdge(&r, EDGE_ETCHED, BF_TOP);
        break;
    case SS_ETCHEDVERT:
        dc->DrawEdge(&r, EDGE_ETCHED, BF_LEFT);
        break;
    case SS_ETCHEDFRAME:
        dc->DrawEdge(&r, EDGE_ETCHED, BF_RECT);
        break;
    case SS_OWNERDRAW: {
        // SendMessage returns only after the parent has handled the message, so a structure on the
        // stack and the paint DC stay valid while it draws.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(hwnd));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = r;
        ::SendMessage(::GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        break;
    }
    case SS_ICON:
    case SS_BITMAP: {
        HBRUSH brush = ControlCommon::CtlColor(hwnd, hdc, WM_CTLCOLORSTATIC);
        if (brush)
            ::FillRect(hdc, &r, brush);
        if (type == SS_ICON && s->image) {
            ::DrawIcon(hdc, r.left, r.top, static_cast<HICON>(s->image));
        } else if (s->image) {
            CDC mem;
            mem.CreateCompatibleDC(dc);
            CBitmap* bmp = CBitmap::FromHandle(static_cast<HBITMAP>(s->image));
            BITMAP bm{};
            bmp->GetBitmap(&bm);
            CBitmap* old = mem.SelectObject(bmp);
            dc->BitBlt(r.left, r.top, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
            // The old bitmap goes back before mem is destroyed, since a bitmap still selected into
            // a DC can be neither selected into another nor deleted.
            mem.SelectObject(old);
        }
        break;
    }
    default: {
        HBRUSH brush = ControlCommon::CtlColor(hwnd, hdc, WM_CTLCOLORSTATIC);
        if (brush)
            ::FillRect(hdc, &r, brush);
        // Comes after CtlColor, so the gray replaces any text colour the parent set on the DC
        // while answering WM_CTLCOLORSTATIC.
        if (style & WS_DISABLED)
            ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));
        ::SetBkMode(hdc, TRANSPARENT);
        UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        if (type == SS_CENTER)
            format |= DT_CENTER | DT_WORDBREAK;
        else if (type == SS_RIGHT)
            format |= DT_RIGHT | DT_WORDBREAK;
        else if (type == SS_LEFT)
            format |= DT_LEFT | DT_WORDBREAK;
        else
            format |= DT_LEFT | DT_SINGLELINE; // SS_SIMPLE, SS_LEFTNOWORDWRAP
        // DT_VCENTER works only with DT_SINGLELINE, so wrapping is dropped: SS_LEFT goes from
        // DT_LEFT | DT_WORDBREAK to DT_LEFT | DT_SINGLELINE | DT_VCENTER.
        if (style & SS_CENTERIMAGE)
            format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        std::string text = ControlCommon::WindowText(hwnd);
        dc->DrawText(text.c_str(), static_cast<int>(text.size()), &r, format);
        break;
    }
    }
    ::EndPaint(hwnd, &ps);
}

} // namespace

void StaticControl::Register() {
    ControlCommon::RegisterControlClass("Static", Proc, IDC_ARROW);
}

LRESULT StaticControl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    StaticState* s = StaticOf(hwnd);
    if (!s) {
        if (message != WM_NCCREATE)
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        s = new StaticState;
        ControlCommon::SetState(hwnd, s);
        // DefWindowProc runs first because it stores the window text on WM_NCCREATE, and
        // LoadImageFromText reads the resource name from that text.
        LRESULT r = ::DefWindowProc(hwnd, message, wParam, lParam);
        LoadImageFromText(hwnd, s);
        return r;
    }
    // A result here means the shared handler has dealt with the message, so the switch below sees
    // only what it leaves over.
    if (auto r = ControlCommon::SimpleControlMessage(hwnd, message, wParam, lParam, s->font,
                                                     PaintStatic))
        return *r;
    DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
    switch (message) {
    case WM_NCDESTROY:
        // The pointer is cleared before the delete, so a message arriving during or after the
        // final DefWindowProc call finds no state instead of freed memory.
        ControlCommon::SetState<StaticState>(hwnd, nullptr);
        if (s->ownsImage)
            ::DeleteObject(s->image);
        delete s;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // HTTRANSPARENT sends the hit test on to the windows beneath, so a label without SS_NOTIFY
        // gets no mouse input; the style checks in the button cases cover messages sent to it
        // directly.
        return (style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        if (style & SS_NOTIFY)
            ControlCommon::Notify(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (style & SS_NOTIFY)
            ControlCommon::Notify(hwnd, STN_DBLCLK);
        return 0;
    case STM_SETICON:
    case STM_SETIMAGE: {
        HANDLE old = s->image;
        if (s->ownsImage)
            ::DeleteObject(s->image);
        s->ownsImage = false;
        s->image =
            reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return s->ownsImage ? 0 : reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(s->image);
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace platform
