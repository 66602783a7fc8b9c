/*
 * Shows menus and runs a nested message loop while one is in use. The tracker decides which levels
 * are open and what is highlighted: Run feeds it keys and mouse hits, then Sync creates, destroys
 * and repaints windows to match. The running Session is reached through Current(), where the paint
 * code finds the highlight. Layout and painting measure with the same font, so the rectangles used
 * for hit tests fit what is drawn. Register must run before the first pop-up, because it registers
 * the pop-ups' window class.
 */
#include "platform/window/MenuLoop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/window/AcceleratorTable.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/internal/MenuTracker.h"

namespace platform {

namespace {

// Added once to the text height of a pop-up line, but on both sides of a bar item's text.
constexpr int kItemPad = 6;
constexpr int kCheckArea = 18;
constexpr int kArrowArea = 18;

// Created on first use and kept from then on. Measuring and painting share it, so callers must not
// delete it.
HFONT MenuFont() {
    static HFONT font =
        ::CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    return font;
}

// Owns a memory DC with the menu font selected, for measuring text without a window. It must not
// be copied, or two destructors would delete the same DC.
struct Measure {
    HDC dc;
    Measure() : dc(::CreateCompatibleDC(nullptr)) { ::SelectObject(dc, MenuFont()); }
    ~Measure() { ::DeleteDC(dc); }
    // DT_CALCRECT draws nothing and only sizes the empty rectangle to the text.
    int Width(const std::string& s) const {
        RECT r{0, 0, 0, 0};
        ::DrawText(dc, s.c_str(), static_cast<int>(s.size()), &r, DT_CALCRECT | DT_SINGLELINE);
        return r.right - r.left;
    }
    int Height() const {
        TEXTMETRIC tm{};
        ::GetTextMetrics(dc, &tm);
        return tm.tmHeight;
    }
};

// "Open\tCtrl+O" gives "Open" here and "Ctrl+O" from AccelText. Without a tab, find returns npos
// and substr keeps the whole text.
std::string Label(const std::string& text) {
    return text.substr(0, text.find('\t'));
}
std::string AccelText(const std::string& text) {
    size_t tab = text.find('\t');
    return tab == std::string::npos ? "" : text.substr(tab + 1);
}

// Item rectangles of a pop-up, in its client coordinates, and its size.
std::vector<RECT> PopupLayout(HMENU menu, SIZE& size) {
    Measure m;
    MenuData* data = MenuTable::Get(menu);
    std::vector<RECT> rects;
    int labelW = 0, accelW = 0, y = 2;
    int itemH = m.Height() + kItemPad;
    if (data) {
        for (const MenuItem& it : data->items) {
            labelW = std::max(labelW, m.Width(Label(it.text)));
            accelW = std::max(accelW, m.Width(AccelText(it.text)));
        }
    }
    // The gap of 24 is added only when some item has accelerator text. With a widest label of 60
    // and accelerator of 40 the width is 18 + 60 + 64 + 18 = 160, and the window is 164 wide with
    // its 2-pixel margins.
    int width = kCheckArea + labelW + (accelW ? accelW + 24 : 0) + kArrowArea;
    if (data)
        for (const MenuItem& it : data->items) {
            int h = (it.flags & MF_SEPARATOR) ? 8 : itemH;
            // Separators get a rectangle too, so an index into the result is also the item's index
            // in the menu.
            rects.push_back(RECT{2, y, 2 + width, y + h});
            y += h;
        }
    size = SIZE{width + 4, y + 2};
    return rects;
}

// For the bar's own level `wnd` is null and `items` stays empty; the bar's rectangles are in
// Session::barItems.
struct OpenMenu {
    HMENU menu = nullptr;
    HWND wnd = nullptr;
    std::vector<RECT> items; // screen coordinates
};

// Lives on the stack of Run. `open` runs parallel to the tracker's levels, so one index serves
// both once Sync has finished.
struct Session {
    MenuTracker* tracker = nullptr;
    HWND owner = nullptr;
    HWND frame = nullptr;       // tracking a menu bar
    std::vector<OpenMenu> open; // by level; level 0 of a bar has no window
    std::vector<RECT> barItems; // screen
    std::vector<int> drawn;     // the highlights last drawn
};

// Null while no menu is in use. Run puts the previous session back when it ends, so a menu opened
// from a handler of another one nests.
Session*& Current() {
    static Session* s = nullptr;
    return s;
}

// A check mark, three pixels thick, in the item's check area: a short
// stroke down to the right and a long one up, its lowest point two pixels
// below the middle of the line.
void PaintCheckMark(HDC hdc, int left, int middle, COLORREF colour) {
    HBRUSH ink = ::CreateSolidBrush(colour);
    for (int x = 3; x <= 11; ++x) {
        // The top goes from middle - 1 at x = 3 down to middle + 2 at x = 6, then up again to
        // middle - 3 at x = 11.
        const int top = x <= 6 ? middle - 1 + (x - 3) : middle + 2 - (x - 6);
        RECT column{left + x, top, left + x + 1, top + 3};
        ::FillRect(hdc, &column, ink);
    }
    ::DeleteObject(ink);
}

void PaintPopup(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    // MakePopup stores the menu in the window's extra bytes before showing it.
    HMENU menu = reinterpret_cast<HMENU>(::GetWindowLongPtr(hwnd, 0));
    Session* s = Current();
    // Stays -1, nothing highlighted, for a window that is not yet in the session's list.
    int highlight = -1;
    if (s)
        for (size_t l = 0; l < s->open.size(); ++l)
            if (s->open[l].wnd == hwnd)
                highlight = s->tracker->Levels()[l].highlight;
    RECT client;
    ::GetClientRect(hwnd, &client);
    ::FillRect(hdc, &client, ::GetSysColorBrush(COLOR_MENU));
    RECT edge = client;
    dc->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
    ::SelectObject(hdc, MenuFont());
    ::SetBkMode(hdc, TRANSPARENT);
    SIZE size;
    // Laid out afresh because painting needs client coordinates, while OpenMenu::items holds
    // screen coordinates.
    std::vector<RECT> rects = PopupLayout(menu, size);
    MenuData* data = MenuTable::Get(menu);
    for (size_t i = 0; data && i < data->items.size() && i < rects.size(); ++i) {
        const MenuItem& it = data->items[i];
        RECT r = rects[i];
        if (it.flags & MF_SEPARATOR) {
            // Two pixels high in the middle of the 8: a separator from 21 to 29 gets its line from
            // 24 to 26.
            RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1,
                      (r.top + r.bottom) / 2 + 1};
            dc->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        bool hot = static_cast<int>(i) == highlight;
        // A grayed item can be highlighted as well: it gets the highlight bar but keeps the gray
        // text.
        bool grayed = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        if (hot)
            ::FillRect(hdc, &r, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        ::SetTextColor(hdc, ::GetSysColor(grayed ? COLOR_GRAYTEXT
                                          : hot  ? COLOR_HIGHLIGHTTEXT
                                                 : COLOR_MENUTEXT));
        // Label and accelerator share this rectangle, one aligned left and the other right; the
        // layout's gap keeps them apart.
        RECT tr{r.left + kCheckArea, r.top, r.right - kArrowArea, r.bottom};
        std::string label = Label(it.text), accel = AccelText(it.text);
        dc->DrawText(label.c_str(), static_cast<int>(label.size()), &tr,
                     DT_SINGLELINE | DT_VCENTER);
        if (!accel.empty())
            dc->DrawText(accel.c_str(), static_cast<int>(accel.size()), &tr,
                         DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        // A radio item also carries MF_CHECKED, so it has to be tested before the plain check. Its
        // mark is text and takes the colour set above, whereas PaintCheckMark fills with a brush
        // and needs the colour passed in.
        if ((it.flags & MF_CHECKED) && (it.flags & MFT_RADIOCHECK))
            dc->DrawText("\x95", 1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        else if (it.flags & MF_CHECKED)
            PaintCheckMark(hdc, r.left, (r.top + r.bottom) / 2,
                           ::GetSysColor(grayed ? COLOR_GRAYTEXT
                                         : hot  ? COLOR_HIGHLIGHTTEXT
                                                : COLOR_MENUTEXT));
        if (it.SubMenu()) {
            RECT ar{r.right - kArrowArea, r.top, r.right - 4, r.bottom};
            dc->DrawText("\xBB", 1, &ar, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
    }
    ::EndPaint(hwnd, &ps);
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintPopup(hwnd);
        return 0;
    // A click on a pop-up must not activate it, or the owner would lose activation while its menu
    // is open.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    // Claims the background is erased, since PaintPopup fills the whole client area itself;
    // erasing first would only flicker.
    case WM_ERASEBKGND:
        return 1;
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Creates and shows the window of one level without activating it, and fills `items` with its item
// rectangles on the screen. The caller has to destroy the window.
HWND MakePopup(HMENU menu, int x, int y, HWND owner, std::vector<RECT>& items) {
    SIZE size;
    std::vector<RECT> rects = PopupLayout(menu, size);
    int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
    // Keeps the pop-up on the screen: 164 wide at x = 700 on a screen of 800 moves to 636. The
    // inner max keeps the upper bound from falling below 0, which std::clamp does not allow, when
    // the menu is larger than the screen.
    x = std::clamp(x, 0, std::max(0, sw - static_cast<int>(size.cx)));
    y = std::clamp(y, 0, std::max(0, sh - static_cast<int>(size.cy)));
    HWND w = ::CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "#32768", "", WS_POPUP, x, y,
                              size.cx, size.cy, owner, nullptr, nullptr, nullptr);
    ::SetWindowLongPtr(w, 0, reinterpret_cast<LONG_PTR>(menu));
    ::ShowWindow(w, SW_SHOWNOACTIVATE);
    items.clear();
    // Uses the clamped position, so hit tests agree with where the window really is. The window
    // has no border, so its client area starts at x, y.
    for (RECT r : rects) {
        ::OffsetRect(&r, x, y);
        items.push_back(r);
    }
    return w;
}

// Tells the owner which item is highlighted now (WM_MENUSELECT): the
// deepest open level's item, a pop-up item by its position.
void NotifySelect(const Session& s) {
    const auto& levels = s.tracker->Levels();
    // Levels without a highlight are passed over, so a pop-up that has just opened with nothing
    // chosen reports its parent's item. If no level has one, nothing is sent.
    for (size_t l = levels.size(); l-- > 0;) {
        const int index = levels[l].highlight;
        MenuData* data = MenuTable::Get(levels[l].menu);
        if (index < 0 || !data || static_cast<size_t>(index) >= data->items.size())
            continue;
        const MenuItem& it = data->items[static_cast<size_t>(index)];
        // An item that opens a pop-up is named by its position, an ordinary one by its command id.
        const WORD item = it.SubMenu() ? static_cast<WORD>(index) : static_cast<WORD>(it.id);
        ::SendMessage(s.owner, WM_MENUSELECT, MAKEWPARAM(item, static_cast<WORD>(it.flags)),
                      reinterpret_cast<LPARAM>(levels[l].menu));
        return;
    }
}

// Brings the windows in line with the tracker's open levels.
void Sync(Session& s) {
    const auto& levels = s.tracker->Levels();
    // With a bar, level 0 is the bar itself and gets no window.
    int first = s.frame ? 1 : 0;
    // Closes from the deepest level up. The size test has to come first, as it keeps the index
    // into `levels` in range.
    while (s.open.size() > levels.size() ||
           (!s.open.empty() && s.open.back().menu != levels[s.open.size() - 1].menu)) {
        if (s.open.back().wnd)
            ::DestroyWindow(s.open.back().wnd);
        s.open.pop_back();
    }
    while (s.open.size() < levels.size()) {
        size_t l = s.open.size();
        OpenMenu o;
        o.menu = levels[l].menu;
        if (static_cast<int>(l) >= first) {
            int x = 0, y = 0;
            if (l == 0) {
                x = s.open.empty() ? 0 : 0;
            } else if (s.frame && l == 1) {
                // A bar's pop-up hangs from the lower left corner of the highlighted bar item.
                RECT bar = s.barItems[static_cast<size_t>(levels[0].highlight)];
                x = bar.left;
                y = bar.bottom;
            } else {
                // A submenu opens at the right edge of its parent item. Its items start 2 pixels
                // down, so for a parent item at y = 100 the window goes to 98 and the first lines
                // line up.
                RECT item = s.open[l - 1].items[static_cast<size_t>(levels[l - 1].highlight)];
                x = item.right;
                y = item.top - 2;
            }
            // A free pop-up opens at the position TrackPopup left in the owner's properties.
            if (l == 0) {
                x = s.open.empty() ? static_cast<int>(
                                         reinterpret_cast<intptr_t>(::GetProp(s.owner, "QorMenuX")))
                                   : 0;
                y = static_cast<int>(reinterpret_cast<intptr_t>(::GetProp(s.owner, "QorMenuY")));
            }
            o.wnd = MakePopup(o.menu, x, y, s.owner, o.items);
        }
        s.open.push_back(o);
    }
    // redraw only what changed, or painting would never end
    std::vector<int> now;
    // One entry per level, so opening or closing a level counts as a change even if the other
    // highlights stay.
    for (const auto& l : levels)
        now.push_back(l.highlight);
    if (now == s.drawn)
        return;
    s.drawn = now;
    NotifySelect(s);
    for (const OpenMenu& o : s.open)
        if (o.wnd)
            ::InvalidateRect(o.wnd, nullptr, FALSE);
    if (s.frame)
        DrawMenuBar(s.frame);
}

// Which open level and item a screen point is on: level -1 outside all.
std::pair<int, int> HitTest(const Session& s, POINT pt) {
    // Searches the deepest level first, because a pop-up pushed back onto the screen can cover its
    // parent.
    for (int l = static_cast<int>(s.open.size()) - 1; l >= 0; --l) {
        const OpenMenu& o = s.open[static_cast<size_t>(l)];
        const std::vector<RECT>& items = (s.frame && l == 0) ? s.barItems : o.items;
        for (size_t i = 0; i < items.size(); ++i)
            if (::PtInRect(&items[i], pt))
                return {l, static_cast<int>(i)};
        // On the edge of a pop-up, between window border and items: still inside the menu, so a
        // press there does not cancel it, and a covered parent item is not hit.
        if (o.wnd) {
            RECT wr;
            ::GetWindowRect(o.wnd, &wr);
            if (::PtInRect(&wr, pt))
                return {l, -1};
        }
    }
    return {-1, -1};
}

// Returns the id of the chosen command, or 0 if the menu was cancelled or the program is quitting.
// `frame` is null for a free pop-up. The owner holds the mouse capture meanwhile, so that clicks
// outside the menu arrive here too.
UINT Run(MenuTracker& tracker, HWND owner, HWND frame, UINT flags) {
    Session s;
    s.tracker = &tracker;
    s.owner = owner;
    s.frame = frame;
    if (frame)
        s.barItems = MenuLoop::BarItemRects(frame);
    Session* outer = Current();
    // Set before Sync, since the pop-ups it shows look here for their highlight when they paint.
    Current() = &s;
    Sync(s);
    ::SetCapture(owner);
    UINT command = 0;
    bool done = false;
    MSG msg;
    while (!done) {
        // WM_QUIT ends this loop and is posted again, so that the program's own loop sees it as
        // well.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The program's message filter sees the menu's messages first (F1
        // there asks for help on the highlighted item).
        if (::CallMsgFilter(&msg, MSGF_MENU))
            continue;
        MenuTracker::Result r = MenuTracker::Result::Continue;
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            ::TranslateMessage(&msg);
            // The character made by TranslateMessage comes round this loop as WM_CHAR and is then
            // tried as a mnemonic.
            r = tracker.Key(static_cast<UINT>(msg.wParam));
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            r = tracker.Char(static_cast<unsigned char>(msg.wParam));
            break;
        // Swallowed, so the window with the focus does not see releases of keys whose presses went
        // to the menu.
        case WM_KEYUP:
        case WM_SYSKEYUP:
            break;
        case WM_MOUSEMOVE: {
            auto [level, index] = HitTest(s, msg.pt);
            // Off the items the tracker is not told, so the last highlight stays.
            if (level >= 0 && index >= 0)
                tracker.Hover(level, index);
            break;
        }
        // Bar items react to the press, pop-up items only to the release; this lets the user press
        // on the bar, drag down and let go on an item. A press outside all levels cancels and is
        // not passed on to the window beneath.
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            auto [level, index] = HitTest(s, msg.pt);
            if (level < 0)
                r = MenuTracker::Result::Cancel;
            else if (s.frame && level == 0 && index >= 0)
                r = tracker.Click(0, index);
            break;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            if (msg.message == WM_RBUTTONUP && !(flags & TPM_RIGHTBUTTON))
                break;
            auto [level, index] = HitTest(s, msg.pt);
            // A release on the bar or outside the menu does nothing, otherwise letting go of the
            // click that opened the menu would act on it a second time.
            if (level >= 0 && index >= 0 && !(s.frame && level == 0))
                r = tracker.Click(level, index);
            break;
        }
        // Everything else, painting and timers included, is dispatched as usual, so the program
        // stays alive behind the menu.
        default:
            ::DispatchMessage(&msg);
            break;
        }
        if (r == MenuTracker::Result::Command) {
            command = tracker.Command();
            done = true;
        } else if (r == MenuTracker::Result::Cancel) {
            done = true;
        } else if (r == MenuTracker::Result::Beep) {
            ::MessageBeep(0);
        }
        // Once done, the windows are destroyed below and need no update.
        if (!done)
            Sync(s);
        // The character of the key that chose or closed the menu (Enter,
        // Esc) belongs to the menu: left in the queue it would reach the
        // window with the focus, which would act on it as well.
        if (done && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)) {
            MSG character;
            // Removes one character at most: WM_SYSCHAR, which keys pressed with Alt produce, is
            // looked for only if there was no WM_CHAR.
            if (!::PeekMessage(&character, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE))
                ::PeekMessage(&character, nullptr, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
        }
    }
    // A handler may have given the capture to another window, which then keeps it.
    if (::GetCapture() == owner)
        ::ReleaseCapture();
    for (auto it = s.open.rbegin(); it != s.open.rend(); ++it)
        if (it->wnd)
            ::DestroyWindow(it->wnd);
    // The menu closed: no item is highlighted any more.
    ::SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    // `s` is about to go out of scope. Resetting this before DrawMenuBar also makes the bar paint
    // without a highlight.
    Current() = outer;
    // the Alt that left the menu is still to come up: it must not re-enter
    WindowSystem::Get().altTapPending = false;
    if (frame)
        DrawMenuBar(frame);
    return command;
}

} // namespace

void MenuLoop::Register() {
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    // Room for the menu handle that MakePopup stores at offset 0.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = "#32768";
    ::RegisterClass(&wc);
    WindowSystem::Get().menuBarPainter = [](HWND frame, CDC& dc, const RECT& bar) {
        PaintBar(frame, dc, bar);
    };
}

std::vector<RECT> MenuLoop::BarItemRects(HWND frame) {
    std::vector<RECT> out;
    MenuData* data = MenuTable::Get(::GetMenu(frame));
    if (!data)
        return out;
    // The bar lies directly above the client area. With the client origin at (104, 142) and a menu
    // height of 19, a text 30 wide gives an item from 104 to 146 and from 123 to 142.
    POINT origin{0, 0};
    ::ClientToScreen(frame, &origin);
    int h = ::GetSystemMetrics(SM_CYMENU);
    Measure m;
    int x = origin.x;
    for (const MenuItem& it : data->items) {
        int w = m.Width(it.text) + 2 * kItemPad;
        out.push_back(RECT{x, origin.y - h, x + w, origin.y});
        x += w;
    }
    return out;
}

void MenuLoop::PaintBar(HWND frame, CDC& dc, const RECT& bar) {
    MenuData* data = MenuTable::Get(::GetMenu(frame));
    if (!data)
        return;
    Session* s = Current();
    // Only the frame being tracked shows a highlight; other frames' bars paint plainly.
    int highlight = s && s->frame == frame ? s->tracker->Levels()[0].highlight : -1;
    // More than one level means a pop-up hangs below the bar, and its item is drawn sunken instead
    // of raised.
    bool open = s && s->frame == frame && s->tracker->Levels().size() > 1;
    dc.SelectObject(CFont::FromHandle(MenuFont()));
    dc.SetBkMode(TRANSPARENT);
    Measure m;
    int x = bar.left;
    for (size_t i = 0; i < data->items.size(); ++i) {
        const MenuItem& it = data->items[i];
        // Must stay the same sum as in BarItemRects, or clicks would land on a different item from
        // the one drawn there.
        int w = m.Width(it.text) + 2 * kItemPad;
        RECT r{x, bar.top, x + w, bar.bottom};
        if (static_cast<int>(i) == highlight) {
            RECT e = r;
            dc.DrawEdge(&e, open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
        dc.SetTextColor(::GetSysColor((it.flags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT
                                                                             : COLOR_MENUTEXT));
        dc.DrawText(it.text.c_str(), static_cast<int>(it.text.size()), &r,
                    DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        x += w;
    }
}

// Does nothing and returns 0 without a valid menu and an owner. Otherwise it blocks in Run until
// the menu closes.
UINT MenuLoop::TrackPopup(HMENU menu, UINT flags, int x, int y, HWND owner) {
    if (!MenuTable::Get(menu) || !owner)
        return 0;
    auto onOpen = [owner, flags](HMENU popup, int index) {
        if (!(flags & TPM_NONOTIFY))
            ::SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                          MAKELPARAM(static_cast<WORD>(index), FALSE));
    };
    if (!(flags & TPM_NONOTIFY))
        ::SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    MenuTracker tracker = MenuTracker::ForPopup(menu, onOpen);
    // Measured after WM_INITMENU, whose handler may still change the items.
    SIZE size;
    PopupLayout(menu, size);
    // At x = 400 a menu 164 wide starts at 318 when centred and at 236 when right-aligned.
    if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    else if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    ::SetProp(owner, "QorMenuX", reinterpret_cast<HANDLE>(static_cast<intptr_t>(x)));
    ::SetProp(owner, "QorMenuY", reinterpret_cast<HANDLE>(static_cast<intptr_t>(y)));
    // Sync reads both properties when it opens level 0, so they must be set before this call and
    // can go after it.
    UINT command = Run(tracker, owner, nullptr, flags);
    ::RemoveProp(owner, "QorMenuX");
    ::RemoveProp(owner, "QorMenuY");
    // The caller gets the id itself here, so no WM_COMMAND is posted.
    if (flags & TPM_RETURNCMD)
        return command;
    // Posted rather than sent, so the owner handles the command after this function has returned.
    // TPM_NONOTIFY suppresses it.
    if (command && !(flags & TPM_NONOTIFY))
        ::PostMessage(owner, WM_COMMAND, command, 0);
    return command != 0;
}

void MenuLoop::TrackBarClick(HWND frame, POINT pt) {
    std::vector<RECT> items = BarItemRects(frame);
    for (size_t i = 0; i < items.size(); ++i)
        if (::PtInRect(&items[i], pt)) {
            HMENU bar = ::GetMenu(frame);
            ::SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
            MenuTracker t =
                MenuTracker::ForBar(bar, static_cast<int>(i), true, [frame](HMENU p, int index) {
                    ::SendMessage(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(p),
                                  MAKELPARAM(static_cast<WORD>(index), FALSE));
                });
            // A bar item without a pop-up is a command of its own: it is posted at the press
            // without entering the loop, and a disabled one does nothing.
            if (const MenuItem* it = &MenuTable::Get(bar)->items[i]; !it->SubMenu()) {
                if (!(it->flags & (MF_GRAYED | MF_DISABLED)))
                    ::PostMessage(frame, WM_COMMAND, it->id, 0);
                return;
            }
            if (UINT cmd = Run(t, frame, frame, 0))
                ::PostMessage(frame, WM_COMMAND, cmd, 0);
            return;
        }
}

void MenuLoop::TrackBarKeyboard(HWND frame, char mnemonic) {
    HMENU bar = ::GetMenu(frame);
    if (!MenuTable::Get(bar))
        return;
    ::SendMessage(frame, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    MenuTracker t = MenuTracker::ForBar(bar, 0, false, [frame](HMENU p, int index) {
        ::SendMessage(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(p),
                      MAKELPARAM(static_cast<WORD>(index), FALSE));
    });
    // A letter is tried before any loop runs. It may choose a command outright, or match nothing
    // and beep, and either way tracking ends here; other results go on into Run. A zero mnemonic
    // goes straight there.
    if (mnemonic) {
        MenuTracker::Result r = t.Char(static_cast<unsigned char>(mnemonic));
        if (r == MenuTracker::Result::Command) {
            ::PostMessage(frame, WM_COMMAND, t.Command(), 0);
            return;
        }
        if (r == MenuTracker::Result::Beep) {
            ::MessageBeep(0);
            return;
        }
    }
    if (UINT cmd = Run(t, frame, frame, 0))
        ::PostMessage(frame, WM_COMMAND, cmd, 0);
}

} // namespace platform

// The reserved argument and the rectangle are ignored.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
    return static_cast<BOOL>(platform::MenuLoop::TrackPopup(menu, flags, x, y, owner));
}

// Returns 1 when the message was used up, which tells the message loop not to translate or
// dispatch it, and 0 when it still has to be handled.
int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg) {
    if (!hwnd || !msg)
        return 0;
    bool alt = ::GetKeyState(VK_MENU) < 0;
    WORD cmd = platform::AcceleratorTable::Match(table, msg->message, msg->wParam,
                                                 ::GetKeyState(VK_SHIFT) < 0,
                                                 ::GetKeyState(VK_CONTROL) < 0, alt);
    if (!cmd)
        return 0;
    // a command whose menu item is disabled is swallowed
    if (HMENU menu = ::GetMenu(hwnd)) {
        UINT state = ::GetMenuState(menu, cmd, MF_BYCOMMAND);
        // A command that is not in the menu gives -1, which has every bit set and would otherwise
        // pass for grayed; such a command is still sent.
        if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)))
            return 1;
    }
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
    return 1;
}

// Changes neither place, size nor order: SWP_FRAMECHANGED alone makes the window redo its frame,
// where the bar is drawn.
BOOL DrawMenuBar(HWND hwnd) {
    return ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                              SWP_FRAMECHANGED);
}
