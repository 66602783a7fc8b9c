// Windows: creating and destroying them, their family, place, state, text and
// properties.
#include "platform/window/WinUser.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/window/Screen.h"
#include "platform/window/internal/WinUserShared.h"

using platform::WindowRecord;
using platform::winuser::Rec;
using platform::winuser::WS;

// --- windows ---

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU menuOrId, HINSTANCE, LPVOID param) {
    return WS().Create(exStyle, className, windowName, style, x, y, cx, cy, parent, menuOrId,
                       param);
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, cx, cy, parent, menuOrId, instance,
                          param);
}

BOOL DestroyWindow(HWND hwnd) {
    return WS().Destroy(hwnd);
}
BOOL IsWindow(HWND hwnd) {
    // A handle is valid as long as a record is found for it; most calls here start with the same
    // lookup.
    return Rec(hwnd) != nullptr;
}

BOOL IsWindowVisible(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    return w && WS().IsVisible(w);
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    // Looks at the window's own flag; a disabled parent is not taken into account.
    return w && !(w->style & WS_DISABLED);
}

BOOL IsChild(HWND parent, HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !parent)
        return FALSE;
    // Climbs parent by parent and stops at the first window that is not a child. A popup therefore
    // does not count as a child of its owner, and a window is not its own child.
    for (WindowRecord* c = w; c && c->IsChild(); c = c->parent)
        if (c->parent && c->parent->hwnd == parent)
            return TRUE;
    return FALSE;
}

BOOL IsIconic(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

HWND GetDesktopWindow() {
    return WS().Desktop()->hwnd;
}

HWND GetParent(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return nullptr;
    // Child windows answer with their parent, and other windows with their owner, which may be
    // null.
    if (w->IsChild())
        return w->parent ? w->parent->hwnd : nullptr;
    return w->owner;
}

HWND SetParent(HWND hwnd, HWND parent) {
    WindowRecord* w = Rec(hwnd);
    WindowRecord* p = parent ? Rec(parent) : WS().Desktop();
    if (!w || !p)
        return nullptr;
    HWND old = w->parent ? w->parent->hwnd : nullptr;
    // Visibility and the old screen place must be taken before relinking, because a child's
    // rectangle is relative to its parent and would afterwards be measured from the new one.
    bool vis = WS().IsVisible(w);
    if (vis)
        WS().ExposeScreen(RectRegion(WS().ScreenRect(w)), w);
    WS().LinkChild(p, w, HWND_TOP);
    if (vis)
        WS().Invalidate(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // A window that sat directly on the desktop is reported as having had no parent.
    return old == GetDesktopWindow() ? nullptr : old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front()->hwnd;
    if (cmd == GW_OWNER)
        return w->IsChild() ? nullptr : w->owner;
    // A window without a parent has no siblings to step through.
    if (!w->parent)
        return nullptr;
    // The parent's list of children is the stacking order, front first, so the next window is the
    // one below and the previous the one above.
    auto& v = w->parent->children;
    auto it = std::find(v.begin(), v.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST:
        return v.front()->hwnd;
    case GW_HWNDLAST:
        return v.back()->hwnd;
    case GW_HWNDNEXT:
        return (it != v.end() && it + 1 != v.end()) ? (*(it + 1))->hwnd : nullptr;
    case GW_HWNDPREV:
        return (it != v.begin() && it != v.end()) ? (*(it - 1))->hwnd : nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}
HWND GetNextWindow(HWND hwnd, UINT cmd) {
    return GetWindow(hwnd, cmd);
}

HWND GetLastActivePopup(HWND hwnd) {
    // The desktop's children are searched from the front, so the topmost visible and enabled
    // window owned by hwnd wins. Without one, hwnd itself is the answer.
    for (WindowRecord* t : WS().Desktop()->children)
        if (t->owner == hwnd && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED))
            return t->hwnd;
    return hwnd;
}

HWND GetDlgItem(HWND dialog, int id) {
    WindowRecord* w = Rec(dialog);
    if (!w)
        return nullptr;
    // Searches direct children, not deeper ones; where ids repeat, the first in stacking order is
    // returned.
    for (WindowRecord* c : w->children)
        if (static_cast<int>(c->id) == id)
            return c->hwnd;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    for (WindowRecord* t : WS().Desktop()->children) {
        // A class may be given as an atom in place of a string pointer, so that case must be told
        // apart before the name is read. Class names compare without regard to case, window titles
        // exactly. A null argument matches anything.
        if (className &&
            !(IS_INTRESOURCE(className) ? WS().FindClass(className) == t->cls
                                        : strcasecmp(className, t->cls->name.c_str()) == 0))
            continue;
        if (windowName && t->text != windowName)
            continue;
        return t->hwnd;
    }
    return nullptr;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    // The handles are copied first because the callback may create, destroy or restack windows,
    // which would upset a walk over the live list. The Rec test then skips windows that have gone
    // in the meantime.
    std::vector<HWND> tops;
    for (WindowRecord* t : WS().Desktop()->children)
        tops.push_back(t->hwnd);
    for (HWND h : tops)
        if (Rec(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    WindowRecord* p = Rec(parent);
    if (!p)
        return FALSE;
    std::vector<HWND> all;
    // Collects the whole tree below the parent, each child ahead of its own descendants. Handles
    // are gathered before any callback runs, so a callback can destroy windows without breaking
    // the walk.
    std::function<void(WindowRecord*)> walk = [&](WindowRecord* r) {
        for (WindowRecord* c : r->children) {
            all.push_back(c->hwnd);
            walk(c);
        }
    };
    walk(p);
    for (HWND h : all)
        if (Rec(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

HWND WindowFromPoint(POINT pt) {
    WindowRecord* found = nullptr;
    // The first visible top-level window from the front that contains the point is the start of
    // the search.
    for (WindowRecord* t : WS().Desktop()->children) {
        RECT r = WS().ScreenRect(t);
        if ((t->style & WS_VISIBLE) && PtInRect(&r, pt)) {
            found = t;
            break;
        }
    }
    while (found) {
        // A point on the frame, outside the client area, belongs to this window, so the descent
        // ends here.
        RECT cr = WS().ClientScreenRect(found);
        if (!PtInRect(&cr, pt))
            break;
        WindowRecord* next = nullptr;
        // Each round goes one level down to the frontmost visible child under the point, until no
        // child contains it. The result is the deepest such window.
        for (WindowRecord* c : found->children) {
            RECT r = WS().ScreenRect(c);
            if ((c->style & WS_VISIBLE) && PtInRect(&r, pt)) {
                next = c;
                break;
            }
        }
        if (!next)
            break;
        found = next;
    }
    return found ? found->hwnd : nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    WindowRecord* p = Rec(parent);
    if (!p)
        return nullptr;
    // The point is in the parent's client coordinates, as are the children's rectangles. Outside
    // the client area the answer is null; inside it but on no child, it is the parent.
    RECT cb{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!PtInRect(&cb, pt))
        return nullptr;
    // Looks one level down and, unlike WindowFromPoint, also finds hidden children.
    for (WindowRecord* c : p->children)
        if (PtInRect(&c->rect, pt))
            return c->hwnd;
    return parent;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->Proc());
    case GWL_STYLE:
        // The cast to a signed type means a style with the top bit set, such as WS_POPUP, comes
        // back negative.
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_ID:
        return w->id;
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->IsChild() && w->parent ? w->parent->hwnd : w->owner);
    case GWLP_HINSTANCE:
        return 0;
    default:
        // A non-negative index is a byte offset into the extra storage, which is held in LONG_PTR
        // slots. With eight-byte slots, offset 8 reads extra[1]. Offsets past the end give zero.
        if (index >= 0 && static_cast<size_t>(index) / sizeof(LONG_PTR) < w->extra.size())
            return w->extra[index / sizeof(LONG_PTR)];
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return 0;
    // Read before the switch changes anything, as the old value is the return value. The window
    // procedure case returns what ReplaceProc gives instead.
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        return WS().ReplaceProc(w, reinterpret_cast<WNDPROC>(value));
    case GWL_STYLE: {
        DWORD prev = w->style;
        w->style = static_cast<DWORD>(value);
        // Visibility changes through ShowWindow; disabling goes through here too.
        if ((prev ^ w->style) & WS_VISIBLE) {
            // The parent is asked because w has already lost its own visible flag and would no
            // longer count as visible. If the parent is not visible, nothing on the screen needs
            // uncovering.
            if (!(w->style & WS_VISIBLE) && WS().IsVisible(w->parent ? w->parent : w))
                WS().ExposeScreen(RectRegion(WS().ScreenRect(w)), w);
            else if (w->style & WS_VISIBLE)
                WS().Invalidate(w, nullptr,
                                RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        break;
    }
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        break;
    case GWLP_ID:
        w->id = value;
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    case GWLP_HWNDPARENT:
        // This index sets the owner of a top-level window. For a child it changes nothing;
        // SetParent moves a child.
        if (!w->IsChild())
            w->owner = reinterpret_cast<HWND>(value);
        break;
    default:
        // Writes past the extra storage are dropped, by the same offset rule as in
        // GetWindowLongPtr.
        if (index >= 0 && static_cast<size_t>(index) / sizeof(LONG_PTR) < w->extra.size())
            w->extra[index / sizeof(LONG_PTR)] = value;
        break;
    }
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
    // The value is cut to a LONG, so pointers on a 64-bit build need the Ptr form.
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !name)
        return FALSE;
    // A second call with the same name replaces the earlier value.
    w->props[name] = data;
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !name)
        return nullptr;
    // Uses find rather than indexing, so that asking for a missing name does not add an entry.
    auto it = w->props.find(name);
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(name);
    if (it == w->props.end())
        return nullptr;
    // The value is read first because erasing the entry invalidates the iterator. The data itself
    // is not freed; the caller gets the handle back.
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    WindowRecord* w = Rec(hwnd);
    return w ? WS().Show(w, cmd) : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    // This earlier state is the return value: true means the window was disabled before the call,
    // not that the call succeeded.
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable == !wasDisabled)
        return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        // Modes such as a held capture end before the window goes dead.
        WS().Send(hwnd, WM_CANCELMODE, 0, 0);
        // The WM_CANCELMODE handler may have destroyed the window.
        if (!(w = Rec(hwnd)))
            return FALSE;
        w->style |= WS_DISABLED;
        // A disabled window keeps neither the focus nor the capture.
        HWND f = WS().focus;
        // A focus held by a descendant is dropped as well, since it lies inside the window that no
        // longer takes input. The disabled flag is set before this, so handlers of the focus
        // change already see it.
        if (f && (f == hwnd || IsChild(hwnd, f)))
            WS().SetFocusTo(nullptr);
        if (WS().capture == hwnd)
            ReleaseCapture();
    }
    WS().Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    // A pending quit is handed on as a posted WM_CLOSE once an unowned top-level window is enabled
    // again. The record is looked up anew because the WM_ENABLE handler may have destroyed the
    // window, and the flag is reset so that the request is posted once.
    if (enable && WS().quitPending && (w = Rec(hwnd)) != nullptr && !w->owner &&
        w->parent == WS().Desktop()) {
        WS().quitPending = false;
        WS().Post(MSG{hwnd, WM_CLOSE, 0, 0, 0, {}});
    }
    return wasDisabled;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    return WS().SetPos(w, nullptr, x, y, cx, cy,
                       SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowRecord* w = Rec(hwnd);
    return w ? WS().SetPos(w, insertAfter, x, y, cx, cy, flags) : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
    // Activation is not held back here, in contrast to MoveWindow, which passes SWP_NOACTIVATE.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowRect(HWND hwnd, LPRECT r) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !r)
        return FALSE;
    *r = WS().ScreenRect(w);
    return TRUE;
}

// Gives the size of the client area with its corner at (0, 0), so right and bottom are the width
// and height. A stored client of (4, 23, 304, 223) is reported as (0, 0, 300, 200).
BOOL GetClientRect(HWND hwnd, LPRECT r) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !r)
        return FALSE;
    *r = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

namespace {
// Moves a point by the window's client origin times `sign`: onto the screen
// (1) or into the client area (-1).
BOOL MoveByClientOrigin(HWND hwnd, LPPOINT p, int sign) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !p)
        return FALSE;
    POINT o = WS().ClientOrigin(w);
    p->x += sign * o.x;
    p->y += sign * o.y;
    return TRUE;
}
} // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT p) {
    return MoveByClientOrigin(hwnd, p, 1);
}

BOOL ScreenToClient(HWND hwnd, LPPOINT p) {
    return MoveByClientOrigin(hwnd, p, -1);
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    // A null or unknown handle keeps the origin (0, 0), which makes its coordinates screen
    // coordinates.
    POINT a{0, 0}, b{0, 0};
    if (from && Rec(from))
        a = WS().ClientOrigin(Rec(from));
    if (to && Rec(to))
        b = WS().ClientOrigin(Rec(to));
    // One offset serves all the points: from an origin of (100, 50) to one of (30, 20), each point
    // moves by (70, 30). The same pair is returned, x in the low word and y in the high word, cut
    // to 16 bits each.
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT r, DWORD style, BOOL menu, DWORD exStyle) {
    if (!r)
        return FALSE;
    // The frame is measured with a throwaway record that belongs to no real window: CalcClient
    // shrinks a large test rectangle, and the insets that result are added around r.
    WindowRecord probe;
    probe.style = style;
    // A style with neither WS_CHILD nor WS_POPUP is an overlapped window, which has a caption even
    // if the style does not ask for it.
    if (!(style & (WS_CHILD | WS_POPUP)))
        probe.style |= WS_CAPTION;
    probe.exStyle = exStyle;
    // The value 1 is a marker for "has a menu" and not a usable handle.
    probe.menu = menu ? reinterpret_cast<HMENU>(1) : nullptr;
    // Scroll bars are left out of the measurement, so a caller who wants them must add their room.
    probe.style &= ~(WS_VSCROLL | WS_HSCROLL);
    RECT inner{0, 0, 1000, 1000};
    WS().CalcClient(&probe, &inner);
    // If the test rectangle came back as (4, 23, 996, 996), r would grow by 4 on the left, right
    // and bottom and by 23 at the top.
    r->left -= inner.left;
    r->top -= inner.top;
    r->right += 1000 - inner.right;
    r->bottom += 1000 - inner.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT r, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(r, style, menu, 0);
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    // The text travels as a message, so a window procedure can handle it itself. A null text is
    // sent as an empty string.
    return Rec(hwnd) ? static_cast<BOOL>(WS().Send(hwnd, WM_SETTEXT, 0,
                                                   reinterpret_cast<LPARAM>(text ? text : "")))
                     : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // The buffer is emptied first, so the caller finds a valid string even if nothing answers the
    // message.
    buffer[0] = 0;
    return static_cast<int>(
        WS().Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(WS().Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

HMENU GetMenu(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    // A child has an id in place of a menu, so it is reported as having none.
    return w && !w->IsChild() ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    WindowRecord* w = Rec(hwnd);
    if (!w || w->IsChild())
        return FALSE;
    // The previous menu is replaced, not destroyed; whoever needs it must fetch it with GetMenu
    // beforehand.
    w->menu = menu;
    // A menu bar changes the height of the client area, so the frame is worked out again with
    // place, size and order kept.
    return SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID data, UINT) {
    if (!data)
        return FALSE;
    // The work area is the one setting handled here, for reading and for writing; other actions
    // return FALSE and leave data untouched.
    if (action == SPI_GETWORKAREA) {
        *static_cast<RECT*>(data) = WS().GetScreen().WorkArea();
        return TRUE;
    }
    if (action == SPI_SETWORKAREA) {
        WS().GetScreen().SetWorkArea(*static_cast<RECT*>(data));
        return TRUE;
    }
    return FALSE;
}
