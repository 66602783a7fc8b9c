/*
 * Runs the list box window class. Proc receives a window's messages and Handle turns them into
 * calls on a ListBoxModel, which keeps the items, selection, caret and scroll position; the
 * helpers paint, measure and notify from that model. The two share one ListState per window,
 * created at WM_NCCREATE and deleted at WM_NCDESTROY, and without it messages fall through to
 * DefWindowProc. Code that changes what is shown calls UpdateView afterwards to bring page size,
 * scroll bar and picture back in step. For owner-drawn lists Proc also compares the state before
 * and after a message and sends the owner draws for the differences.
 */
#include "platform/stdcontrols/internal/ListBoxControl.h"

#include <algorithm>
#include <cstring>

#include "platform/core/DirSearch.h"
#include "platform/gdi/CDC.h"
#include "platform/stdcontrols/ControlCommon.h"
#include "platform/window/ControlStyles.h"

namespace platform {

namespace {

// Owned by its window through ControlCommon::SetState. The model is given the style once, at
// creation, while the helpers below read the window's live style each time.
struct ListState {
    HWND hwnd = nullptr;
    ListBoxModel model;
    // Null until WM_SETFONT. The font belongs to whoever sent it and is not deleted here.
    HFONT font = nullptr;
    bool focused = false;
    bool tracking = false;
    // The window loses WS_VSCROLL while its bar is hidden (the items fit);
    // whether it ever has one is the style it was made with.
    bool vscroll = false;
    explicit ListState(DWORD style) : model(style), vscroll((style & WS_VSCROLL) != 0) {}
};

// Who draws and measures the items: a combo box's dropped list is owned by
// the top window, yet speaks to its combo box.
HWND OwnerOf(HWND hwnd) {
    HWND combo = static_cast<HWND>(::GetProp(hwnd, ControlCommon::kNotifyProp));
    return combo ? combo : ::GetParent(hwnd);
}

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it, so message
// code has to test the result.
ListState* ListOf(HWND hwnd) {
    return ControlCommon::State<ListState>(hwnd);
}

// Read afresh on each call, so a style changed later, such as WS_DISABLED, takes effect at the
// next message or paint.
DWORD ListStyleOf(HWND hwnd) {
    return static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
}

bool OwnerDrawn(DWORD style) {
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Without LBS_NOTIFY the parent hears nothing, and that covers the focus and double-click codes as
// well as selection changes.
void Notify(ListState* s, int code) {
    if (ListStyleOf(s->hwnd) & LBS_NOTIFY)
        ControlCommon::Notify(s->hwnd, code);
}

int ClientHeight(HWND hwnd) {
    RECT r;
    ::GetClientRect(hwnd, &r);
    return r.bottom - r.top;
}

// Derives the page from the height of item 0, or 13 if that is not positive: a client height of
// 100 with rows of 16 gives 6 items. In a list with varying heights this is an estimate. The page
// has to be set before the scroll bar block, which reads it back.
void UpdateView(ListState* s) {
    int h = std::max(1, s->model.GetItemHeight(0) > 0 ? s->model.GetItemHeight(0) : 13);
    s->model.SetItemsInView(std::max(1, ClientHeight(s->hwnd) / h));
    if (s->vscroll) {
        // The range ends at the last index, and Windows stops the thumb at maximum minus page plus
        // one: 20 items with a page of 6 scroll to 19 - 6 + 1 = 14, which shows items 14 to 19.
        // With 5 items the page covers the whole range and the bar disappears.
        SCROLLINFO si{sizeof(SCROLLINFO),
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      std::max(0, s->model.Count() - 1),
                      static_cast<UINT>(s->model.ItemsInView()),
                      s->model.TopIndex(),
                      0};
        ::SetScrollInfo(s->hwnd, SB_VERT, &si, TRUE);
    }
    ::InvalidateRect(s->hwnd, nullptr, TRUE);
}

// Asks the owner for an item's height. SendMessage returns only once the owner has answered, so
// the structure can live on the stack and the reply is read straight from it.
int MeasureItem(ListState* s, int index, ULONG_PTR data) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = static_cast<UINT>(::GetDlgCtrlID(s->hwnd));
    mis.itemID = static_cast<UINT>(index);
    // Filled in beforehand, so an owner that does not answer leaves the item at the height of item
    // 0, or at 13.
    mis.itemHeight =
        static_cast<UINT>(s->model.GetItemHeight(0) > 0 ? s->model.GetItemHeight(0) : 13);
    mis.itemData = data;
    ::SendMessage(OwnerOf(s->hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return static_cast<int>(mis.itemHeight);
}

void SetFontHeight(ListState* s) {
    // A memory DC is enough to measure the font, so this also works before the window has been
    // shown.
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SelectObject(dc, ControlCommon::FontOr(s->font));
    int h = ControlCommon::LineHeight(dc);
    ::DeleteDC(dc);
    // Owner-drawn heights come from WM_MEASUREITEM or LB_SETITEMHEIGHT, and a new font must not
    // overwrite them.
    if (!OwnerDrawn(ListStyleOf(s->hwnd)))
        s->model.SetItemHeight(0, h);
}

// Draws one item's text two pixels in from the left and clipped to its row. Tabs are expanded only
// under LBS_USETABSTOPS; otherwise the whole string goes out in one call.
void DrawItemText(ListState* s, HDC dc, const std::string& text, RECT r) {
    DWORD style = ListStyleOf(s->hwnd);
    if (!(style & LBS_USETABSTOPS) || text.find('\t') == std::string::npos) {
        ::ExtTextOut(dc, r.left + 2, r.top, ETO_CLIPPED, &r, text.c_str(),
                     static_cast<UINT>(text.size()), nullptr);
        return;
    }
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    // Tab stops are converted to pixels at draw time because they depend on the average character
    // width of the font now selected in the DC; 6 stands in if the metrics report no width.
    std::vector<int> stops =
        s->model.TabStopPixels(tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 6, 32);
    size_t start = 0;
    int x = 0;
    for (size_t tab = 0;; ++tab) {
        size_t end = text.find('\t', start);
        std::string part = text.substr(start, end == std::string::npos ? end : end - start);
        ::ExtTextOut(dc, r.left + 2 + x, r.top, ETO_CLIPPED, &r, part.c_str(),
                     static_cast<UINT>(part.size()), nullptr);
        if (end == std::string::npos)
            break;
        // Both w and x count from the start of the text, without the two-pixel margin. With stops
        // at 40 and 80, a first piece 50 wide ends at 50 and the next starts at 80. A piece
        // exactly 40 wide also moves on to 80, because the stop must lie beyond the text.
        int w = x + ControlCommon::TextWidth(dc, part.c_str(), static_cast<int>(part.size()));
        // Past the last stop a tab still advances by one pixel, so the pieces do not overlap.
        int next = w + 1;
        for (int stop : stops)
            if (stop > w) {
                next = stop;
                break;
            }
        x = next;
        start = end + 1;
    }
}

// An item cut off by the bottom edge still counts as visible. The count test keeps a caret index
// on an empty list from being drawn.
bool ItemVisible(ListState* s, int index) {
    const ListBoxModel& m = s->model;
    return index >= m.TopIndex() && index < m.Count() && m.ItemTop(index) < ClientHeight(s->hwnd);
}

UINT ItemState(ListState* s, int index) {
    const ListBoxModel& m = s->model;
    // GetSel can give a negative error value, so the test is for more than zero; a plain truth
    // test would show such an item as selected.
    return (m.GetSel(index) > 0 ? ODS_SELECTED : 0) |
           (s->focused && index == m.CaretIndex() ? ODS_FOCUS : 0) |
           ((ListStyleOf(s->hwnd) & WS_DISABLED) ? ODS_DISABLED : 0);
}

// Sends the owner one WM_DRAWITEM. The caller passes the state instead of having it read here,
// because DrawChanges must be able to report an item without its focus flag.
void SendDraw(ListState* s, HDC dc, int index, UINT action, UINT state) {
    const ListBoxModel& m = s->model;
    RECT client;
    ::GetClientRect(s->hwnd, &client);
    const int top = m.ItemTop(index);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(s->hwnd));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    dis.itemState = state;
    dis.hwndItem = s->hwnd;
    dis.hDC = dc;
    // The rectangle spans the full client width and uses the item's own height, so lists with
    // varying heights work too.
    dis.rcItem = RECT{client.left, top, client.right, top + m.GetItemHeight(index)};
    dis.itemData = static_cast<ULONG_PTR>(m.GetItemData(index));
    ::SendMessage(OwnerOf(s->hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Paint(ListState* s) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(s->hwnd, &ps);
    DWORD style = ListStyleOf(s->hwnd);
    ::SelectObject(dc, ControlCommon::FontOr(s->font));
    // Asked before any text is drawn, since the handler of this message may set the text colour in
    // the DC; ordinary items are then drawn in that colour.
    HBRUSH brush = ControlCommon::CtlColor(s->hwnd, dc, WM_CTLCOLORLISTBOX);
    RECT client;
    ::GetClientRect(s->hwnd, &client);
    ::FillRect(dc, &client, brush ? brush : ::GetSysColorBrush(COLOR_WINDOW));
    ::SetBkMode(dc, TRANSPARENT);
    const ListBoxModel& m = s->model;
    for (int i = m.TopIndex(); i < m.Count(); ++i) {
        int top = m.ItemTop(i);
        // Items run downwards, so the first one that starts below the client area ends the loop.
        if (top >= client.bottom)
            break;
        RECT r{client.left, top, client.right, top + m.GetItemHeight(i)};
        bool selected = m.GetSel(i) > 0;
        bool caret = s->focused && i == m.CaretIndex();
        // The owner paints the entire row, so none of the default highlight, text or focus drawing
        // below may run for it.
        if (OwnerDrawn(style)) {
            SendDraw(s, dc, i, ODA_DRAWENTIRE, ItemState(s, i));
            continue;
        }
        // Keeps the colour in force before this row. It is put back after the text, or the
        // highlight or grey colour would carry over to the following rows. Selection is tested
        // first, so a selected row in a disabled list is drawn highlighted.
        COLORREF old = 0;
        if (selected) {
            ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_HIGHLIGHT));
            old = ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else if (style & WS_DISABLED) {
            old = ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
        }
        DrawItemText(s, dc, m.Text(i), r);
        if (selected || (style & WS_DISABLED))
            ::SetTextColor(dc, old);
        // Drawn after the background and text, which would otherwise cover it.
        if (caret)
            CDC::FromHandle(dc)->DrawFocusRect(&r);
    }
    // As in Windows, the focus comes on top of the whole draw as a draw of
    // its own, so owners that draw the focus only then still show it.
    if (OwnerDrawn(style) && s->focused && ItemVisible(s, m.CaretIndex()))
        SendDraw(s, dc, m.CaretIndex(), ODA_FOCUS, ItemState(s, m.CaretIndex()));
    ::EndPaint(s->hwnd, &ps);
}

// What an owner-drawn list showed before a message: after it, the items whose
// selection changed get an ODA_SELECT draw and a moved or lost focus an
// ODA_FOCUS draw, at once, as Windows sends them.
struct DrawnState {
    int count = 0;
    int top = 0;
    int caret = -1;
    bool focused = false;
    std::vector<bool> selected;
};

// Copies everything by value, so the result stays as it was while the message changes the model.
// It visits each item, so an owner-drawn list pays for its length on nearly every message.
DrawnState Snapshot(ListState* s) {
    const ListBoxModel& m = s->model;
    DrawnState d;
    d.count = m.Count();
    d.top = m.TopIndex();
    d.caret = m.CaretIndex();
    d.focused = s->focused;
    d.selected.resize(static_cast<size_t>(d.count));
    for (int i = 0; i < d.count; ++i)
        d.selected[static_cast<size_t>(i)] = m.GetSel(i) > 0;
    return d;
}

// Compares the list with the snapshot Proc took before the message and draws the differences
// straight away, without waiting for WM_PAINT. Equal counts are required first, because only then
// can the two selection arrays be compared index by index.
void DrawChanges(ListState* s, const DrawnState& before) {
    const DrawnState after = Snapshot(s);
    // New, removed or scrolled items are drawn whole by the repaint.
    if (after.count != before.count || after.top != before.top)
        return;
    // The focus mark moves when the caret changes item or when the window gains or loses the
    // focus; either is enough.
    const bool focusMoved = before.focused != after.focused || before.caret != after.caret;
    if (!focusMoved && after.selected == before.selected)
        return;
    HDC dc = ::GetDC(s->hwnd);
    if (!dc)
        return;
    ::SelectObject(dc, ControlCommon::FontOr(s->font));
    for (int i = 0; i < after.count; ++i) {
        if (after.selected[static_cast<size_t>(i)] != before.selected[static_cast<size_t>(i)] &&
            ItemVisible(s, i))
            SendDraw(s, dc, i, ODA_SELECT, ItemState(s, i));
    }
    if (focusMoved) {
        // The old item is told to drop its mark before the new one gets it. If the caret goes from
        // 3 to 5 in a focused list, item 3 gets ODA_FOCUS without ODS_FOCUS, then item 5 gets it
        // with the flag. If the window loses the focus, only this first draw is sent.
        if (before.focused && before.caret >= 0 && before.caret < after.count &&
            ItemVisible(s, before.caret))
            SendDraw(s, dc, before.caret, ODA_FOCUS, ItemState(s, before.caret) & ~ODS_FOCUS);
        if (after.focused && ItemVisible(s, after.caret))
            SendDraw(s, dc, after.caret, ODA_FOCUS, ItemState(s, after.caret));
    }
    ::ReleaseDC(s->hwnd, dc);
}

// The common end of mouse and keyboard input. LBN_SELCHANGE is sent from here alone, so changes
// made through LB_ messages such as LB_SETCURSEL refresh the view but do not notify the parent.
void UserChanged(ListState* s, bool changed) {
    UpdateView(s);
    if (changed)
        Notify(s, LBN_SELCHANGE);
}

// WM_VKEYTOITEM/WM_CHARTOITEM: the parent may take the key (-2), move the
// caret to an item of its choosing (its index) or leave it to the list (-1).
// True when the list has nothing more to do.
bool ParentHandledKey(ListState* s, UINT message, WPARAM key) {
    ListBoxModel& m = s->model;
    // The low word carries the key and the high word the caret: key 0x41 with the caret on item 3
    // is sent as 0x00030041.
    LRESULT r = ::SendMessage(::GetParent(s->hwnd), message,
                              MAKEWPARAM(static_cast<WORD>(key), static_cast<WORD>(m.CaretIndex())),
                              reinterpret_cast<LPARAM>(s->hwnd));
    if (r == -2)
        return true;
    if (r >= 0) {
        // The index chosen by the parent is treated as a click without Shift or Control, including
        // the LBN_SELCHANGE if the selection changed.
        UserChanged(s, m.Click(static_cast<int>(r), false, false));
        return true;
    }
    return false;
}

// Finishes an insertion and passes the index on as the message's result, a negative error
// included. Only variable-height lists measure here, after the item exists, since its height is
// stored under its index; fixed ones were measured once at WM_CREATE.
int Inserted(ListState* s, int index, ULONG_PTR data) {
    if (index >= 0 && (ListStyleOf(s->hwnd) & LBS_OWNERDRAWVARIABLE))
        s->model.SetItemHeight(index, MeasureItem(s, index, data));
    UpdateView(s);
    return index;
}

} // namespace

void ListBoxControl::Register() {
    // Ties the class name to Proc. Model() later recognises list boxes by this same procedure.
    ControlCommon::RegisterControlClass("ListBox", Proc, IDC_ARROW);
}

// Gives other code the model behind a list box, or null for another kind of window. The pointer
// dies with the window, and changes made through it do not refresh the scroll bar or the picture
// by themselves.
ListBoxModel* ListBoxControl::Model(HWND hwnd) {
    // Checks the class's procedure, not the window's own, so a subclassed list box is still
    // recognised. Without this check another control's state could be read as a ListState.
    if (reinterpret_cast<WNDPROC>(::GetClassLongPtr(hwnd, GCLP_WNDPROC)) != Proc)
        return nullptr;
    ListState* s = ListOf(hwnd);
    return s ? &s->model : nullptr;
}

LRESULT ListBoxControl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListState* s = ListOf(hwnd);
    // WM_PAINT already draws all visible items, so comparing afterwards would add nothing, and
    // WM_NCDESTROY deletes the state that the comparison needs.
    if (!s || message == WM_PAINT || message == WM_NCDESTROY || !OwnerDrawn(ListStyleOf(hwnd)))
        return Handle(hwnd, message, wParam, lParam);
    const DrawnState before = Snapshot(s);
    const LRESULT result = Handle(hwnd, message, wParam, lParam);
    // The message may have destroyed the list.
    if (::IsWindow(hwnd) && ListOf(hwnd) == s)
        DrawChanges(s, before);
    return result;
}

LRESULT ListBoxControl::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListState* s = ListOf(hwnd);
    if (!s) {
        // Windows can send messages before WM_NCCREATE, WM_GETMINMAXINFO for one; they get default
        // handling because there is no state yet.
        if (message != WM_NCCREATE)
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        s = new ListState(static_cast<DWORD>(cs->style));
        s->hwnd = hwnd;
        // Stored before the default handling runs, so that messages sent from then on find the
        // state.
        ControlCommon::SetState(hwnd, s);
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    ListBoxModel& m = s->model;
    switch (message) {
    case WM_NCDESTROY:
        // Cleared before the delete, so a message that still arrives finds no state instead of a
        // freed one.
        ControlCommon::SetState<ListState>(hwnd, nullptr);
        delete s;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CREATE:
        // Lets the model ask the owner how two items compare, by their data. Indexes are sent as
        // -1 because the items are identified by data alone. The lambda keeps the window handle
        // and looks up the owner at each call.
        m.SetCompareItems([hwnd](ULONG_PTR a, ULONG_PTR b) {
            COMPAREITEMSTRUCT cis{ODT_LISTBOX, static_cast<UINT>(::GetDlgCtrlID(hwnd)),
                                  hwnd,        static_cast<UINT>(-1),
                                  a,           static_cast<UINT>(-1),
                                  b,           0};
            return static_cast<int>(::SendMessage(OwnerOf(hwnd), WM_COMPAREITEM, cis.CtlID,
                                                  reinterpret_cast<LPARAM>(&cis)));
        });
        SetFontHeight(s);
        // The single measurement for a fixed-height list. It is sent during creation, so the
        // parent must already be able to answer it, and it comes before UpdateView because the
        // page depends on the height.
        if (ListStyleOf(hwnd) & LBS_OWNERDRAWFIXED)
            m.SetItemHeight(0, MeasureItem(s, 0, 0));
        UpdateView(s);
        return 0;
    case WM_SIZE:
        UpdateView(s);
        return 0;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        // Measured before UpdateView, which works out the page from the new height.
        SetFontHeight(s);
        UpdateView(s);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_GETDLGCODE:
        // Tells a dialog to leave the arrow keys and characters to the list instead of using them
        // to move between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
        Paint(s);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, because Paint fills the whole client area itself;
        // erasing here as well would flicker.
        return 1;
    case WM_SETFOCUS:
        // Set before the parent is notified, so a repaint triggered by its handler already shows
        // the focus.
        s->focused = true;
        ::InvalidateRect(hwnd, nullptr, FALSE);
        Notify(s, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        ::InvalidateRect(hwnd, nullptr, FALSE);
        Notify(s, LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: {
        // SetFocus sends WM_SETFOCUS before it returns, so the parent gets LBN_SETFOCUS ahead of
        // any LBN_SELCHANGE from this click. A click that hits no item still takes the focus but
        // leaves the selection alone.
        if (::GetFocus() != hwnd)
            ::SetFocus(hwnd);
        int index = m.ItemFromY(GET_Y_LPARAM(lParam));
        if (index >= 0)
            UserChanged(s, m.Click(index, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0));
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        int index = m.ItemFromY(GET_Y_LPARAM(lParam));
        if (index >= 0) {
            // The second press of a double click arrives as this message, not as another
            // WM_LBUTTONDOWN. It selects the item first, so the parent finds the selection in
            // place when LBN_DBLCLK comes.
            UserChanged(s, m.Click(index, false, false));
            Notify(s, LBN_DBLCLK);
        }
        return 0;
    }
    case WM_KEYDOWN: {
        if ((ListStyleOf(hwnd) & LBS_WANTKEYBOARDINPUT) &&
            ParentHandledKey(s, WM_VKEYTOITEM, wParam))
            return 0;
        // GetKeyState returns a negative value while the key is held down.
        UserChanged(s, m.KeyDown(static_cast<UINT>(wParam), ::GetKeyState(VK_SHIFT) < 0,
                                 ::GetKeyState(VK_CONTROL) < 0));
        return 0;
    }
    case WM_CHAR:
        // A list without strings has no text to match a typed character against, so its parent is
        // asked even without LBS_WANTKEYBOARDINPUT.
        if ((!m.HasStrings() || (ListStyleOf(hwnd) & LBS_WANTKEYBOARDINPUT)) &&
            ParentHandledKey(s, WM_CHARTOITEM, wParam))
            return 0;
        // The cast keeps characters above 127 positive: 0xE9 arrives as 233, not as a negative
        // number.
        UserChanged(s, m.CharKey(static_cast<unsigned char>(wParam)));
        return 0;
    case WM_VSCROLL: {
        int top = ControlCommon::ScrollRequest(wParam, m.TopIndex(), m.ItemsInView(), m.Count());
        // The inner max keeps the upper bound at 0 for an empty list; std::clamp requires that it
        // not be below the lower one.
        m.SetTopIndex(std::clamp(top, 0, std::max(0, m.Count() - 1)));
        UpdateView(s);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // One wheel notch is 120 and scrolls three items: from top 10, a delta of 120 goes to 7
        // and -240 goes to 16. From top 1, an upward notch stops at 0.
        m.SetTopIndex(std::clamp(m.TopIndex() - 3 * (static_cast<short>(HIWORD(wParam)) / 120), 0,
                                 std::max(0, m.Count() - 1)));
        UpdateView(s);
        return 0;
    // --- LB_ messages ---
    case LB_ADDSTRING: {
        // With strings, lParam points to the text and the item data starts at 0. Without them,
        // lParam is itself the item data and the text stays empty.
        ULONG_PTR data = m.HasStrings() ? 0 : static_cast<ULONG_PTR>(lParam);
        return Inserted(
            s, m.AddString(m.HasStrings() && lParam ? reinterpret_cast<LPCSTR>(lParam) : "", data),
            data);
    }
    case LB_INSERTSTRING: {
        ULONG_PTR data = m.HasStrings() ? 0 : static_cast<ULONG_PTR>(lParam);
        return Inserted(
            s,
            m.InsertString(static_cast<int>(wParam),
                           m.HasStrings() && lParam ? reinterpret_cast<LPCSTR>(lParam) : "", data),
            data);
    }
    case LB_DIR: {
        // Plain files only: folders and drives are never listed, hidden
        // files only when asked for.
        if (!lParam)
            return LB_ERR;
        DirSearch search;
        // Returns the index given to the last file added, or LB_ERR if none was. Each file goes
        // through Inserted, so variable-height lists measure it as well.
        int last = LB_ERR;
        if (search.Start(reinterpret_cast<LPCSTR>(lParam)))
            for (const DirSearch::Match& f : search.Matches()) {
                if (f.isDirectory || (f.isHidden && !(wParam & DDL_HIDDEN)))
                    continue;
                last = Inserted(s, m.AddString(f.name.GetString(), 0), 0);
            }
        return last;
    }
    case LB_DELETESTRING: {
        int r = m.DeleteString(static_cast<int>(wParam));
        UpdateView(s);
        return r;
    }
    case LB_RESETCONTENT:
        m.ResetContent();
        UpdateView(s);
        return 0;
    case LB_GETCOUNT:
        return m.Count();
    case LB_GETTEXT: {
        std::string text;
        int n = m.GetText(static_cast<int>(wParam), text);
        // With no buffer the caller gets only what GetText returned. Otherwise the buffer must
        // have room for the text and its closing null.
        if (n == LB_ERR || !lParam)
            return n;
        // Such a list hands back the item data in place of text, so the buffer needs the size of a
        // ULONG_PTR, which is also the return value.
        if (!m.HasStrings()) {
            ULONG_PTR data = static_cast<ULONG_PTR>(m.GetItemData(static_cast<int>(wParam)));
            std::memcpy(reinterpret_cast<void*>(lParam), &data, sizeof data);
            return sizeof data;
        }
        std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
        return n;
    }
    case LB_GETTEXTLEN:
        return m.GetTextLen(static_cast<int>(wParam));
    case LB_GETITEMDATA:
        return m.GetItemData(static_cast<int>(wParam));
    case LB_SETITEMDATA:
        return m.SetItemData(static_cast<int>(wParam), static_cast<ULONG_PTR>(lParam));
    case LB_FINDSTRING:
        // Without strings there is no text to search, so lParam is the data value to look for.
        if (!m.HasStrings())
            return m.FindData(static_cast<int>(wParam), static_cast<ULONG_PTR>(lParam));
        return m.FindString(static_cast<int>(wParam),
                            lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
    case LB_FINDSTRINGEXACT:
        if (!m.HasStrings())
            return m.FindData(static_cast<int>(wParam), static_cast<ULONG_PTR>(lParam));
        return m.FindStringExact(static_cast<int>(wParam),
                                 lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
    case LB_SELECTSTRING: {
        int r = m.SelectString(static_cast<int>(wParam),
                               lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        UpdateView(s);
        return r;
    }
    case LB_GETCURSEL:
        return m.GetCurSel();
    case LB_SETCURSEL: {
        // Callers pass -1 in an unsigned WPARAM; going through intptr_t brings it back as -1.
        int r = m.SetCurSel(static_cast<int>(static_cast<intptr_t>(wParam)));
        UpdateView(s);
        return r;
    }
    case LB_SETSEL: {
        // The arguments are the other way round from most messages here: wParam says select or
        // clear and lParam holds the index.
        int r = m.SetSel(wParam != 0, static_cast<int>(lParam));
        UpdateView(s);
        return r;
    }
    case LB_GETSEL:
        return m.GetSel(static_cast<int>(wParam));
    case LB_GETSELCOUNT:
        return m.GetSelCount();
    case LB_GETSELITEMS: {
        if (m.IsSingleSel())
            return LB_ERR;
        std::vector<int> items = m.GetSelItems();
        // wParam is the room in the caller's array. With 5 items selected and room for 3, three
        // indexes are written and 3 is returned.
        int n = std::min(static_cast<int>(wParam), static_cast<int>(items.size()));
        int* out = reinterpret_cast<int*>(lParam);
        for (int i = 0; out && i < n; ++i)
            out[i] = items[static_cast<size_t>(i)];
        return n;
    }
    case LB_SELITEMRANGE: {
        // Both ends share one lParam, so indexes above 65535 do not fit; LB_SELITEMRANGEEX takes
        // them as full integers.
        int r = m.SelItemRange(wParam != 0, LOWORD(static_cast<uintptr_t>(lParam)),
                               HIWORD(static_cast<uintptr_t>(lParam)));
        UpdateView(s);
        return r;
    }
    case LB_SELITEMRANGEEX: {
        int first = static_cast<int>(wParam), last = static_cast<int>(lParam);
        // The order of the ends says what to do: 2 and 5 select items 2 to 5, while 5 and 2 clear
        // the same items. The model gets the lower end first either way.
        int r = m.SelItemRange(first <= last, std::min(first, last), std::max(first, last));
        UpdateView(s);
        return r;
    }
    case LB_GETCARETINDEX:
        return m.CaretIndex();
    case LB_SETCARETINDEX: {
        int r = m.SetCaretIndex(static_cast<int>(wParam));
        UpdateView(s);
        return r;
    }
    case LB_GETANCHORINDEX:
        return m.AnchorIndex();
    case LB_SETANCHORINDEX:
        // Needs no UpdateView, since nothing drawn here depends on the anchor.
        return m.SetAnchorIndex(static_cast<int>(wParam));
    case LB_GETTOPINDEX:
        return m.TopIndex();
    case LB_SETTOPINDEX: {
        int r = m.SetTopIndex(static_cast<int>(wParam));
        UpdateView(s);
        return r;
    }
    case LB_GETITEMHEIGHT:
        return m.GetItemHeight(static_cast<int>(wParam));
    case LB_SETITEMHEIGHT: {
        int r = m.SetItemHeight(static_cast<int>(wParam), LOWORD(static_cast<uintptr_t>(lParam)));
        UpdateView(s);
        return r;
    }
    case LB_GETITEMRECT: {
        int i = static_cast<int>(wParam);
        // On a bad index or a missing rectangle the caller's memory is left untouched.
        if (!m.IsValid(i) || !lParam)
            return LB_ERR;
        RECT client;
        ::GetClientRect(hwnd, &client);
        int top = m.ItemTop(i);
        *reinterpret_cast<RECT*>(lParam) =
            RECT{client.left, top, client.right, top + m.GetItemHeight(i)};
        return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
        int i = m.ItemFromY(GET_Y_LPARAM(lParam));
        // A high word of 1 means the point hit no item, and the low word then names the last one:
        // below a list of 4 items the answer is 3 with 1. An empty list gives 0 with 1.
        return i < 0 ? MAKELRESULT(static_cast<WORD>(std::max(0, m.Count() - 1)), 1)
                     : MAKELRESULT(static_cast<WORD>(i), 0);
    }
    case LB_SETTABSTOPS: {
        // The stops are copied, so the caller may free its array afterwards. A null pointer or a
        // count of zero passes an empty list to the model.
        std::vector<int> stops;
        const int* p = reinterpret_cast<const int*>(lParam);
        for (WPARAM i = 0; p && i < wParam; ++i)
            stops.push_back(p[i]);
        m.SetTabStops(stops);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LB_INITSTORAGE:
        // The request to reserve memory is not acted on; the answer is simply the current number
        // of items.
        return m.Count();
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace platform
