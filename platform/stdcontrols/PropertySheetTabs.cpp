/*
 * Draws a strip of captioned tabs and reports clicks on them to the parent window. The state lives
 * with the window from WM_NCCREATE to WM_NCDESTROY, and the static functions reach it through the
 * strip's handle, with empty or -1 results when there is none. Layout measures the captions afresh
 * for painting, hit testing and TabRect, so the three agree on where a tab is. A click is recorded
 * but does not move the selection.
 */
#include "platform/stdcontrols/PropertySheetTabs.h"

#include "platform/gdi/CDC.h"
#include "platform/stdcontrols/ControlCommon.h"

namespace platform {
namespace {

// Room left and right of a caption, and how far an unselected tab sits
// below the selected one.
constexpr int kPad = 6;
constexpr int kDrop = 2;

// The font is the handle given with WM_SETFONT; the strip does not delete it.
struct TabsState {
    std::vector<std::string> captions;
    int selected = 0;
    int clicked = -1;
    HFONT font = nullptr;
};

TabsState* TabsOf(HWND hwnd) {
    return ControlCommon::State<TabsState>(hwnd);
}

std::vector<RECT> Layout(HWND hwnd, const TabsState& s) {
    RECT client;
    ::GetClientRect(hwnd, &client);
    HDC dc = ::GetDC(hwnd);
    HGDIOBJ old = ::SelectObject(dc, ControlCommon::FontOr(s.font));
    std::vector<RECT> rects;
    // The first tab starts kDrop in, so that it has room to widen to the left when selected.
    // Captions 30 and 40 wide give tabs from 2 to 44 and from 44 to 96.
    int x = kDrop;
    for (const std::string& c : s.captions) {
        int w = ControlCommon::TextWidth(dc, c.c_str(), static_cast<int>(c.size())) + 2 * kPad;
        rects.push_back(RECT{x, 0, x + w, client.bottom});
        x += w;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd, dc);
    return rects;
}

void Paint(HWND hwnd, const TabsState& s) {
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    RECT client;
    ::GetClientRect(hwnd, &client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    // the line the page's frame starts from, broken under the selected tab
    RECT base{client.left, client.bottom - 1, client.right, client.bottom};
    dc->FillSolidRect(&base, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ oldFont = ::SelectObject(hdc, ControlCommon::FontOr(s.font));
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
    std::vector<RECT> rects = Layout(hwnd, s);
    for (size_t i = 0; i < rects.size(); ++i) {
        bool selected = static_cast<int>(i) == s.selected;
        RECT r = rects[i];
        if (selected) {
            ::InflateRect(&r, kDrop, 0);
            // The selected tab reaches the bottom edge, and its fill wipes out the base line
            // beneath it. The others stop one pixel short and leave the line showing.
            r.bottom = client.bottom;
            dc->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        } else {
            r.top += kDrop;
            r.bottom -= 1;
        }
        // No bottom edge is drawn, which leaves the selected tab open towards the page.
        dc->DrawEdge(&r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        RECT text = r;
        if (!selected)
            ::OffsetRect(&text, 0, 1);
        const std::string& c = s.captions[i];
        ::DrawText(hdc, c.c_str(), static_cast<int>(c.size()), &text,
                   DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    ::SelectObject(hdc, oldFont);
    ::EndPaint(hwnd, &ps);
}

} // namespace

void PropertySheetTabs::Register() {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    ::RegisterClass(&wc);
}

// The selected index is kept as it was. If it lies past the new captions, no tab is drawn forward
// until Select is called.
void PropertySheetTabs::SetTabs(HWND strip, std::vector<std::string> captions) {
    if (TabsState* s = TabsOf(strip)) {
        s->captions = std::move(captions);
        ::InvalidateRect(strip, nullptr, TRUE);
    }
}

std::vector<std::string> PropertySheetTabs::Tabs(HWND strip) {
    TabsState* s = TabsOf(strip);
    return s ? s->captions : std::vector<std::string>{};
}

// Takes the index unchecked and does not notify the parent; choosing the current tab again causes
// no repaint.
void PropertySheetTabs::Select(HWND strip, int index) {
    if (TabsState* s = TabsOf(strip); s && s->selected != index) {
        s->selected = index;
        ::InvalidateRect(strip, nullptr, TRUE);
    }
}

int PropertySheetTabs::Selected(HWND strip) {
    TabsState* s = TabsOf(strip);
    return s ? s->selected : -1;
}

int PropertySheetTabs::Clicked(HWND strip) {
    TabsState* s = TabsOf(strip);
    return s ? s->clicked : -1;
}

RECT PropertySheetTabs::TabRect(HWND strip, int index) {
    TabsState* s = TabsOf(strip);
    // The index must be checked before Layout's result is subscripted, as that has one entry per
    // caption.
    if (!s || index < 0 || index >= static_cast<int>(s->captions.size()))
        return RECT{0, 0, 0, 0};
    return Layout(strip, *s)[static_cast<size_t>(index)];
}

LRESULT PropertySheetTabs::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TabsState* s = TabsOf(hwnd);
    // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no state and get default
    // handling.
    if (!s) {
        if (message == WM_NCCREATE)
            ControlCommon::SetState(hwnd, new TabsState);
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_NCDESTROY:
        // The window lets go of the state before it is deleted, so a later message cannot reach
        // freed memory.
        ControlCommon::SetState<TabsState>(hwnd, nullptr);
        delete s;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ERASEBKGND:
        return 1; // painting covers it all
    case WM_PAINT:
        Paint(hwnd, *s);
        return 0;
    case WM_LBUTTONDOWN: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        std::vector<RECT> rects = Layout(hwnd, *s);
        // The tab must be stored before the message goes out, because SendMessage runs the
        // parent's handler at once and that handler calls Clicked. A miss resets it to -1 and
        // sends nothing.
        s->clicked = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            if (::PtInRect(&rects[i], pt))
                s->clicked = static_cast<int>(i);
        if (s->clicked >= 0)
            ::SendMessage(::GetParent(hwnd), WM_COMMAND,
                          MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(hwnd)), kTabClicked),
                          reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace platform
