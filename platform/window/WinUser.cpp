// The window functions of WinUser.h over the window system's state.
#include "platform/window/WinUser.h"
#include "platform/window/MessageBoxScript.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Clock.h"
#include "platform/core/WinError.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowSystem.h"

using platform::WindowRecord;
using platform::WindowSystem;

namespace {

// Window records, focus, capture, caret and cursor live in this one object, so the functions below
// share state through it and keep none of their own.
WindowSystem& WS() {
    return WindowSystem::Get();
}
// Null for a handle with no record. A record pointer may dangle once a message has been sent,
// because the handler can destroy the window; code that still needs the record after a Send looks
// the handle up again.
WindowRecord* Rec(HWND h) {
    return WS().Find(h);
}

// The cursor handles of the standard shapes are their resource numbers.
HCURSOR StandardCursor(LPCSTR name) {
    // No cursor is loaded: the small integer packed in the name pointer becomes the handle, and
    // SetCursor unpacks it again.
    return reinterpret_cast<HCURSOR>(const_cast<LPSTR>(name));
}

} // namespace

// --- classes ---

ATOM RegisterClass(const WNDCLASS* wc) {
    // A null description yields 0, the atom value that means failure.
    return wc ? WS().AddClass(*wc) : 0;
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE) {
    return WS().RemoveClass(name);
}

BOOL GetClassInfo(HINSTANCE, LPCSTR name, LPWNDCLASS wc) {
    auto cls = WS().FindClass(name);
    if (!cls || !wc)
        return FALSE;
    *wc = cls->wc;
    // Name and menu name point into the class record's own strings, not at copies, so the caller
    // may use them just as long as that record lives.
    wc->lpszClassName = cls->name.c_str();
    // With no stored menu name, the pointer copied with the rest of the WNDCLASS stays as it was.
    if (!cls->menuName.empty())
        wc->lpszMenuName = cls->menuName.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !buffer || size <= 0)
        return 0;
    // One byte is held back for the terminator: "Button" with a size of 5 copies "Butt" and
    // returns 4.
    int n = std::min<int>(static_cast<int>(w->cls->name.size()), size - 1);
    std::memcpy(buffer, w->cls->name.data(), n);
    buffer[n] = 0;
    return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return 0;
    // These values sit in the class record that the windows of a class share, not in the window.
    switch (index) {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.hbrBackground);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.hCursor);
    case GCL_STYLE:
        return w->cls->wc.style;
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.lpfnWndProc);
    default:
        return 0;
    }
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return 0;
    // Read before the switch overwrites it, since the caller gets the previous value back.
    ULONG_PTR old = GetClassLongPtr(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND:
        // Writes to the shared class record, so other windows of the same class see the new value
        // too.
        w->cls->wc.hbrBackground = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HCURSOR:
        w->cls->wc.hCursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCL_STYLE:
        w->cls->wc.style = static_cast<UINT>(value);
        break;
    default:
        // An index without a case above, GCLP_WNDPROC among them, changes nothing and returns 0.
        return 0;
    }
    return old;
}

DWORD GetClassLong(HWND hwnd, int index) {
    // Keeps the low 32 bits; a brush, cursor or procedure pointer needs GetClassLongPtr where
    // pointers are wider.
    return static_cast<DWORD>(GetClassLongPtr(hwnd, index));
}

// --- windows ---

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU menuOrId, HINSTANCE, LPVOID param) {
    // The instance handle stops here and plays no part in creating the window. menuOrId is passed
    // through undivided: a menu for a top-level window, a control id for a child.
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
    return Rec(hwnd) != nullptr;
}

BOOL IsWindowVisible(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    // Asks the window system instead of testing this window's own WS_VISIBLE bit, which may be set
    // while a parent is hidden.
    return w && WS().IsVisible(w);
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    // Looks at the window's own bit alone; a disabled parent does not make its children report as
    // disabled.
    return w && !(w->style & WS_DISABLED);
}

BOOL IsChild(HWND parent, HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !parent)
        return FALSE;
    // Climbs from the window through its parents, so grandchildren count as well. The climb ends
    // at the first window that is not a child, which keeps a pop-up from counting as a child of
    // its owner. A window is not its own child.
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
    // The desktop is the root record, and its children list holds the top-level windows.
    return WS().Desktop()->hwnd;
}

HWND GetParent(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return nullptr;
    // A child answers with its parent, a top-level window with its owner, which is null when it
    // has none.
    if (w->IsChild())
        return w->parent ? w->parent->hwnd : nullptr;
    return w->owner;
}

HWND SetParent(HWND hwnd, HWND parent) {
    WindowRecord* w = Rec(hwnd);
    // A null parent means the desktop, while a handle with no record makes the call fail before
    // anything is changed.
    WindowRecord* p = parent ? Rec(parent) : WS().Desktop();
    if (!w || !p)
        return nullptr;
    HWND old = w->parent ? w->parent->hwnd : nullptr;
    bool vis = WS().IsVisible(w);
    // The old place must be exposed before LinkChild: the window's screen rectangle depends on its
    // parent, so afterwards the area it used to cover could no longer be worked out.
    if (vis)
        WS().ExposeScreen(RectRegion(WS().ScreenRect(w)), w);
    // The window joins its new siblings at the front of the stacking order.
    WS().LinkChild(p, w, HWND_TOP);
    if (vis)
        WS().Invalidate(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // A former top-level window had the desktop as its parent, and callers see that as null.
    return old == GetDesktopWindow() ? nullptr : old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return nullptr;
    // Children are kept front to back, so the first entry is the topmost child.
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front()->hwnd;
    // A child has a parent but no owner, hence the null.
    if (cmd == GW_OWNER)
        return w->IsChild() ? nullptr : w->owner;
    // The remaining commands ask about siblings, which a window without a parent, such as the
    // desktop, does not have.
    if (!w->parent)
        return nullptr;
    auto& v = w->parent->children;
    // With siblings A, B, C from front to back, NEXT of B is C, PREV of B is A, and both NEXT of C
    // and PREV of A are null.
    auto it = std::find(v.begin(), v.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST:
        return v.front()->hwnd;
    case GW_HWNDLAST:
        return v.back()->hwnd;
    case GW_HWNDNEXT:
        // The end test on the iterator itself comes first, since stepping past the end would be
        // undefined.
        return (it != v.end() && it + 1 != v.end()) ? (*(it + 1))->hwnd : nullptr;
    case GW_HWNDPREV:
        return (it != v.begin() && it != v.end()) ? (*(it - 1))->hwnd : nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    // Null stands for the desktop, which gives the topmost top-level window, visible or not.
    return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}
HWND GetNextWindow(HWND hwnd, UINT cmd) {
    return GetWindow(hwnd, cmd);
}

HWND GetLastActivePopup(HWND hwnd) {
    // Goes by stacking order: the frontmost visible, enabled window owned directly by hwnd wins.
    // Windows owned by that one are not followed, and with no match the window itself is the
    // answer.
    for (WindowRecord* t : WS().Desktop()->children)
        if (t->owner == hwnd && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED))
            return t->hwnd;
    return hwnd;
}

HWND GetDlgItem(HWND dialog, int id) {
    WindowRecord* w = Rec(dialog);
    if (!w)
        return nullptr;
    // Searches direct children, not deeper levels; if two share an id, the one nearer the front is
    // found.
    for (WindowRecord* c : w->children)
        if (static_cast<int>(c->id) == id)
            return c->hwnd;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    // A top-level window has no control id to report, so the result is 0.
    return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    for (WindowRecord* t : WS().Desktop()->children) {
        // An integer name is an atom, so it is resolved to a class record and the records are
        // compared; reading it as a string would follow a bad pointer. Real strings compare
        // without regard to case. A null name matches any class.
        if (className &&
            !(IS_INTRESOURCE(className) ? WS().FindClass(className) == t->cls
                                        : strcasecmp(className, t->cls->name.c_str()) == 0))
            continue;
        // Compares the stored text exactly, case included, and sends no WM_GETTEXT.
        if (windowName && t->text != windowName)
            continue;
        return t->hwnd;
    }
    return nullptr;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    // Handles are gathered before the first callback, because a callback may create, destroy or
    // restack windows and so change the list being walked. Windows created meanwhile are not
    // visited.
    std::vector<HWND> tops;
    for (WindowRecord* t : WS().Desktop()->children)
        tops.push_back(t->hwnd);
    // The lookup skips windows that an earlier callback destroyed. FALSE tells the caller that a
    // callback stopped the walk.
    for (HWND h : tops)
        if (Rec(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    WindowRecord* p = Rec(parent);
    if (!p)
        return FALSE;
    // Holds handles rather than records, so an entry can be checked again after earlier callbacks
    // have run.
    std::vector<HWND> all;
    std::function<void(WindowRecord*)> walk = [&](WindowRecord* r) {
        // Depth first, parent before children: if A holds A1 and B follows A, the order is A, A1,
        // B.
        for (WindowRecord* c : r->children) {
            all.push_back(c->hwnd);
            walk(c);
        }
    };
    walk(p);
    // The whole tree is collected by now, so destroying a window with its children in a callback
    // just makes the later lookups fail and those entries are passed over.
    for (HWND h : all)
        if (Rec(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

HWND WindowFromPoint(POINT pt) {
    WindowRecord* found = nullptr;
    // Front to back, so the first visible hit is the window on top at that point.
    for (WindowRecord* t : WS().Desktop()->children) {
        RECT r = WS().ScreenRect(t);
        if ((t->style & WS_VISIBLE) && PtInRect(&r, pt)) {
            found = t;
            break;
        }
    }
    // Goes down one level per round, taking the frontmost visible child under the point, until no
    // child holds it.
    while (found) {
        // Over a border, caption or scroll bar the search ends with this window, because children
        // show inside the client area.
        RECT cr = WS().ClientScreenRect(found);
        if (!PtInRect(&cr, pt))
            break;
        WindowRecord* next = nullptr;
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
    // A point that hits no top-level window gives null, not the desktop.
    return found ? found->hwnd : nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    WindowRecord* p = Rec(parent);
    if (!p)
        return nullptr;
    // The point is in client coordinates, so the stored client rectangle is moved to start at 0,0
    // before the test.
    RECT cb{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!PtInRect(&cb, pt))
        return nullptr;
    // A child's rect is relative to this client area and compares with the point directly. Just
    // one level is searched, and hidden children count.
    for (WindowRecord* c : p->children)
        if (PtInRect(&c->rect, pt))
            return c->hwnd;
    // Inside the client area but over no child: the parent itself. Outside it, the result above
    // was null.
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
        // Passing through LONG sign-extends: a style with WS_POPUP, the top bit, comes back
        // negative where LONG_PTR is 64 bits. Cast to DWORD before comparing.
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_ID:
        return w->id;
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_HWNDPARENT:
        // Mirrors GetParent: the parent for a child, the owner for other windows.
        return reinterpret_cast<LONG_PTR>(w->IsChild() && w->parent ? w->parent->hwnd : w->owner);
    case GWLP_HINSTANCE:
        return 0;
    default:
        // A non-negative index is a byte offset into the extra window data, kept in pointer-sized
        // slots. With 8-byte slots, offset 8 is slot 1, and 12 falls into the same slot. Offsets
        // past the end read as 0.
        if (index >= 0 && static_cast<size_t>(index) / sizeof(LONG_PTR) < w->extra.size())
            return w->extra[index / sizeof(LONG_PTR)];
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return 0;
    // Taken before any case writes, as most cases return it at the end.
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        // Leaves at once with what ReplaceProc returns, so the value read above is not used here.
        return WS().ReplaceProc(w, reinterpret_cast<WNDPROC>(value));
    case GWL_STYLE: {
        // The old style is needed below to tell whether WS_VISIBLE flipped; other bits change
        // without a repaint.
        DWORD prev = w->style;
        w->style = static_cast<DWORD>(value);
        // Visibility changes through ShowWindow; disabling goes through here too.
        if ((prev ^ w->style) & WS_VISIBLE) {
            // The window's own visible bit is already cleared, so asking about the window would
            // say hidden; its parent is asked whether the area was on the screen.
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
        // For a child the value is ignored: changing a parent means relinking and repainting,
        // which SetParent does.
        if (!w->IsChild())
            w->owner = reinterpret_cast<HWND>(value);
        break;
    default:
        // Same offset rule as the read; an offset out of range stores nothing.
        if (index >= 0 && static_cast<size_t>(index) / sizeof(LONG_PTR) < w->extra.size())
            w->extra[index / sizeof(LONG_PTR)] = value;
        break;
    }
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
    // Narrowed to 32 bits, which suits styles and ids; pointers stored in user data need the Ptr
    // form.
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !name)
        return FALSE;
    // Setting a name again replaces its handle; the old one is not released here.
    w->props[name] = data;
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(name);
    // A missing name and a stored null look the same to the caller.
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(name);
    if (it == w->props.end())
        return nullptr;
    // Saved before the erase invalidates the iterator. Only the entry goes; disposing of what the
    // handle stands for is left to the caller.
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
    // The result throughout is the former disabled state, not success: TRUE means the window was
    // disabled before.
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    // Nothing would change, so no messages go out: enabling an enabled window compares 1 with 1
    // and returns.
    if (enable == !wasDisabled)
        return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        // Modes such as a held capture end before the window goes dead.
        WS().Send(hwnd, WM_CANCELMODE, 0, 0);
        // The WM_CANCELMODE handler may have destroyed the window, so the record is fetched anew
        // before its style is written.
        if (!(w = Rec(hwnd)))
            return FALSE;
        w->style |= WS_DISABLED;
        // A disabled window keeps neither the focus nor the capture.
        HWND f = WS().focus;
        // Focus in a descendant counts too, as input must not reach a control inside a disabled
        // window.
        if (f && (f == hwnd || IsChild(hwnd, f)))
            WS().SetFocusTo(nullptr);
        // Still possible here, since a handler is free to ignore WM_CANCELMODE.
        if (WS().capture == hwnd)
            ReleaseCapture();
    }
    // Sent after the style bit has changed, so a handler that calls IsWindowEnabled sees the new
    // state.
    WS().Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    // Stacking and activation stay as they are; the null insert-after handle is ignored because of
    // SWP_NOZORDER.
    return WS().SetPos(w, nullptr, x, y, cx, cy,
                       SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowRecord* w = Rec(hwnd);
    return w ? WS().SetPos(w, insertAfter, x, y, cx, cy, flags) : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
    // The zero position and size are ignored under these flags. SWP_NOACTIVATE is left out, unlike
    // in MoveWindow.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowRect(HWND hwnd, LPRECT r) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !r)
        return FALSE;
    *r = WS().ScreenRect(w);
    // Reached only with a live window and a non-null target; on failure the caller's rectangle is
    // untouched.
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT r) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !r)
        return FALSE;
    *r = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    // The stored client rectangle is reduced to its size: 4,23,204,123 becomes 0,0,200,100.
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT p) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !p)
        return FALSE;
    // ClientOrigin is the screen position of the client area's top-left corner, so adding it
    // converts the point in place.
    POINT o = WS().ClientOrigin(w);
    p->x += o.x;
    p->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT p) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !p)
        return FALSE;
    // The exact inverse of ClientToScreen.
    POINT o = WS().ClientOrigin(w);
    p->x -= o.x;
    p->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    // A null or unknown handle keeps the origin 0,0, which means screen coordinates for that side.
    POINT a{0, 0}, b{0, 0};
    if (from && Rec(from))
        a = WS().ClientOrigin(Rec(from));
    if (to && Rec(to))
        b = WS().ClientOrigin(Rec(to));
    // From a client area at 100,50 to one at 30,20 every point moves by 70,30.
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The shift is packed as two 16-bit halves, dx low and dy high; a negative shift has to be
    // read back as a signed short.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT r, DWORD style, BOOL menu, DWORD exStyle) {
    if (!r)
        return FALSE;
    // A throwaway record, never linked into the window tree, lets CalcClient do the frame
    // arithmetic, so the result agrees with how real windows are laid out.
    WindowRecord probe;
    probe.style = style;
    // A window that is neither child nor pop-up is an overlapped one and has a caption even if the
    // style does not say so.
    if (!(style & (WS_CHILD | WS_POPUP)))
        probe.style |= WS_CAPTION;
    probe.exStyle = exStyle;
    // Any non-null value says that there is a menu; this is not a handle to be used.
    probe.menu = menu ? reinterpret_cast<HMENU>(1) : nullptr;
    // Scroll bars are left out of the sum, as Win32 does; a caller that wants them must add their
    // size.
    probe.style &= ~(WS_VSCROLL | WS_HSCROLL);
    // Frame widths are read off a 1000-pixel square. If CalcClient leaves 4,23,996,996, the
    // rectangle grows by 4 on the left, right and bottom and by 23 at the top.
    RECT inner{0, 0, 1000, 1000};
    WS().CalcClient(&probe, &inner);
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
    // Goes through WM_SETTEXT so that the window's procedure can react or keep the text elsewhere.
    // Null is sent as an empty string.
    return Rec(hwnd) ? static_cast<BOOL>(WS().Send(hwnd, WM_SETTEXT, 0,
                                                   reinterpret_cast<LPARAM>(text ? text : "")))
                     : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // Cleared first, so the buffer is a valid empty string even if the handle is unknown or the
    // handler writes nothing.
    buffer[0] = 0;
    return static_cast<int>(
        WS().Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(WS().Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

HMENU GetMenu(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    // A child has no menu bar; its creation parameter was a control id.
    return w && !w->IsChild() ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    WindowRecord* w = Rec(hwnd);
    if (!w || w->IsChild())
        return FALSE;
    w->menu = menu;
    // A menu bar takes room from the client area, so SWP_FRAMECHANGED has the frame worked out
    // again without moving, sizing, restacking or activating the window.
    return SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID data, UINT) {
    if (!data)
        return FALSE;
    // Two actions are handled, reading and setting the work area; others return FALSE and leave
    // the data alone.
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

// --- messages ---

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WS().Send(hwnd, msg, wParam, lParam);
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                           PDWORD_PTR result) {
    // Windows of this process answer at once; only other running copies,
    // reached by a broadcast, can keep the sender waiting.
    LRESULT r;
    if (hwnd == HWND_BROADCAST) {
        // The limit is unsigned but handed on as an int. Capping it keeps INFINITE, 0xFFFFFFFF,
        // from turning into -1.
        r = WS().SendToAll(msg, wParam, lParam,
                           static_cast<int>(std::min<UINT>(timeout, 0x7FFFFFFF)));
    } else if (!Rec(hwnd)) {
        // The error code lets the caller tell a bad handle from a timeout, as both return 0.
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    } else {
        r = WS().Send(hwnd, msg, wParam, lParam);
    }
    if (result)
        *result = static_cast<DWORD_PTR>(r);
    return 1;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        // Each top-level window gets its own queued copy. Posting runs no handlers, so the
        // children list cannot change during the loop.
        for (WindowRecord* t : WS().Desktop()->children)
            WS().Post(MSG{t->hwnd, msg, wParam, lParam, 0, {}});
        // Numbers from 0xC000 to 0xFFFF come from RegisterWindowMessage and mean the same in other
        // programs; lower ones are private and stay in this process.
        if (msg >= 0xC000 && msg <= 0xFFFF && WS().remoteSend)
            WS().remoteSend(msg, wParam, lParam, true, 0);
        return TRUE;
    }
    // A null handle is allowed and queues a message for no window; a handle that has no record is
    // refused.
    if (hwnd && !Rec(hwnd))
        return FALSE;
    WS().Post(MSG{hwnd, msg, wParam, lParam, 0, {}});
    return TRUE;
}

BOOL PostThreadMessage(DWORD, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The thread id is ignored, as there is one queue. DispatchMessage drops such a message, so
    // the message loop must look at it itself.
    WS().Post(MSG{nullptr, msg, wParam, lParam, 0, {}});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    WS().Quit(exitCode);
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    // Peek runs again after each Wait, because waking up does not guarantee a message that passes
    // the filter.
    while (!WS().Peek(msg, hwnd, filterMin, filterMax, PM_REMOVE))
        WS().Wait();
    // FALSE for WM_QUIT is what ends the usual message loop; the message itself is still filled
    // in.
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    return WS().Peek(msg, hwnd, filterMin, filterMax, remove);
}

namespace {

// The character a key makes on a US keyboard, 0 for none.
int KeyChar(UINT vk, bool shift, bool ctrl, bool caps) {
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives its position in the alphabet: Ctrl+A is 1, Ctrl+Z is 26. This
        // comes before the case rules, so Shift and Caps Lock make no difference.
        if (ctrl)
            return static_cast<int>(vk - 'A' + 1);
        // Shift and Caps Lock cancel out: either one gives a capital, both together a small
        // letter.
        return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
    }
    // Ctrl with any other key makes no character, so TranslateMessage adds nothing for Ctrl+1 or
    // Ctrl+Enter.
    if (ctrl)
        return 0;
    if (vk >= '0' && vk <= '9')
        return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<int>('0' + vk - VK_NUMPAD0);
    switch (vk) {
    case VK_SPACE:
        return ' ';
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_ESCAPE:
        return 27;
    case VK_MULTIPLY:
        return '*';
    case VK_ADD:
        return '+';
    case VK_SUBTRACT:
        return '-';
    case VK_DECIMAL:
        return '.';
    case VK_DIVIDE:
        return '/';
    case VK_OEM_1:
        return shift ? ':' : ';';
    case VK_OEM_PLUS:
        return shift ? '+' : '=';
    case VK_OEM_COMMA:
        return shift ? '<' : ',';
    case VK_OEM_MINUS:
        return shift ? '_' : '-';
    case VK_OEM_PERIOD:
        return shift ? '>' : '.';
    case VK_OEM_2:
        return shift ? '?' : '/';
    case VK_OEM_3:
        return shift ? '~' : '`';
    case VK_OEM_4:
        return shift ? '{' : '[';
    case VK_OEM_5:
        return shift ? '|' : '\\';
    case VK_OEM_6:
        return shift ? '}' : ']';
    case VK_OEM_7:
        return shift ? '"' : '\'';
    default:
        return 0;
    }
}

} // namespace

BOOL TranslateMessage(const MSG* msg) {
    // Key-up and non-key messages make no characters.
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    // A negative state means the key is down; for Caps Lock the low bit counts, which holds the
    // toggle and not whether the key is pressed.
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    int c = KeyChar(static_cast<UINT>(msg->wParam), shift, ctrl, caps);
    if (!c)
        return FALSE;
    // Keys from the display bring their printable characters as text; only
    // the control characters come from here.  A key pressed with Alt types
    // nothing on the display (it is a menu key), so its WM_SYSCHAR always
    // comes from the key itself.
    if ((msg->lParam & (LPARAM(1) << 25)) && c >= 32 && msg->message != WM_SYSKEYDOWN)
        return FALSE;
    UINT out = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Put at the front of the queue so that the character arrives before keys already waiting: A
    // down, A's character, B down. Bit 25 is this layer's own mark for keys from the display and
    // is taken off before programs see the value.
    WS().PostFront(MSG{
        msg->hwnd, out, static_cast<WPARAM>(c & 0xFF), msg->lParam & ~(LPARAM(1) << 25), 0, {}});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg)
        return 0;
    // A timer with a callback is called directly and does not reach a window procedure, so it
    // works without a window too. This has to come before the null-window test.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(
            msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(platform::Clock::Milliseconds()));
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    WindowRecord* w = Rec(msg->hwnd);
    if (!w)
        return 0;
    // Without this a program's paint handler would run with nothing to paint in the client area.
    // The flag is cleared before sending, so anything that dirties the frame during drawing is
    // kept for another round.
    if (msg->message == WM_PAINT && w->frameDirty && w->update.IsEmpty() && !w->internalPaint) {
        // Only the frame needs drawing.
        w->frameDirty = false;
        return WS().Send(msg->hwnd, WM_NCPAINT, 1, 0);
    }
    return WS().Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage() {
    WS().Wait();
    return TRUE;
}

BOOL InSendMessage() {
    return FALSE;
}
DWORD GetMessageTime() {
    // Time and position belong to the current message, not to the moment of the call.
    return WS().current.time;
}
DWORD GetMessagePos() {
    // Each coordinate is cut to 16 bits; positions left of or above the primary screen must be
    // read back as signed shorts.
    return MAKELONG(static_cast<WORD>(WS().current.pt.x), static_cast<WORD>(WS().current.pt.y));
}

DWORD GetQueueStatus(UINT) {
    // The filter argument is not applied. With both posted messages and input waiting the result
    // is 0xF.
    return (WS().HasPosted() ? 0x8 : 0) | (WS().HasInput() ? 0x7 : 0);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Goes through CallProc rather than calling the pointer directly, so the window system stays
    // in charge of the call.
    return WS().CallProc(proc, hwnd, msg, wParam, lParam);
}

// --- hooks ---

HHOOK SetWindowsHookEx(int type, HOOKPROC proc, HINSTANCE, DWORD) {
    // Instance and thread id are dropped; a hook is kept by its type and procedure.
    return WS().AddHook(type, proc);
}
BOOL UnhookWindowsHookEx(HHOOK hook) {
    return WS().RemoveHook(hook);
}
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    return WS().CallNextHook(hook, code, wParam, lParam);
}
BOOL CallMsgFilter(LPMSG msg, int code) {
    // TRUE means that a hook took the message and the caller should not process it further.
    return WS().CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}
DWORD GetCurrentThreadId() {
    // A fixed id, matching PostThreadMessage, which ignores the id it is given.
    return 1;
}

// --- painting ---

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !ps)
        return nullptr;
    std::memset(ps, 0, sizeof *ps);
    // The caret is taken off before anything is drawn, or its later erasing would leave marks on
    // the new picture. EndPaint's ShowCaret undoes this, so the two calls must be paired.
    HideCaret(hwnd);
    if (w->frameDirty) {
        // Cleared before sending, so a frame change made by the handler is not lost.
        w->frameDirty = false;
        WS().Send(hwnd, WM_NCPAINT, 1, 0);
        // The WM_NCPAINT handler may destroy the window; without a fresh lookup the code below
        // would use a dead record.
        if (!(w = Rec(hwnd)))
            return nullptr;
    }
    // The update state is taken over and reset before the program draws. What it invalidates while
    // painting then collects in the fresh region and brings another paint, instead of being wiped
    // at the end.
    RectRegion area = w->update;
    bool erase = w->eraseNeeded;
    w->update = RectRegion();
    w->eraseNeeded = false;
    w->internalPaint = false;
    POINT o = WS().ClientOrigin(w);
    RectRegion screenArea = area;
    // The update region is in client coordinates, but the DC's clip region is in screen
    // coordinates.
    screenArea.Offset(o.x, o.y);
    HDC hdc = WS().MakeDC(w, false, &screenArea, (w->style & WS_CLIPCHILDREN) != 0);
    ps->hdc = hdc;
    // Drawing is clipped to the exact region; rcPaint is the box around it and may cover more.
    ps->rcPaint = area.IsEmpty() ? RECT{0, 0, 0, 0} : area.Box();
    // fErase stays FALSE from the memset when no erasing was due. If it was, TRUE means the
    // handler did not erase and the program has to fill the background itself.
    if (erase && hdc)
        ps->fErase =
            WS().Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc)
        WS().ReleaseDCHandle(ps->hdc);
    // Balances the HideCaret of BeginPaint, and runs even when there was no DC to release.
    ShowCaret(hwnd);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    WindowRecord* w = hwnd ? Rec(hwnd) : WS().Desktop();
    // Null hwnd means the desktop. The null region leaves drawing unlimited by the update region,
    // unlike BeginPaint.
    return w ? WS().MakeDC(w, false, nullptr, (w->style & WS_CLIPCHILDREN) != 0) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
    WindowRecord* w = hwnd ? Rec(hwnd) : WS().Desktop();
    // The second argument selects the whole window, frame included, and children are not cut out.
    return w ? WS().MakeDC(w, true, nullptr, false) : nullptr;
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    WindowRecord* w = hwnd ? Rec(hwnd) : WS().Desktop();
    if (!w)
        return nullptr;
    RectRegion extra;
    const RectRegion* ep = nullptr;
    // A region handle counts only together with one of these flags; otherwise it is ignored and ep
    // stays null, meaning no extra clipping.
    if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        CRgn* r = CRgn::FromHandle(clip);
        // A handle that does not resolve acts as an empty region: intersecting leaves nothing to
        // draw on, excluding leaves everything.
        RectRegion rr = r ? r->Region() : RectRegion();
        RECT base = (flags & DCX_WINDOW) ? WS().ScreenRect(w) : WS().ClientScreenRect(w);
        if (flags & DCX_EXCLUDERGN) {
            rr.Offset(base.left, base.top);
            // Excluding is turned into a plain clip region: a base from 0 to 100 without 0 to 30
            // leaves 30 to 100.
            extra = RectRegion::Combine(RectRegion(base), rr, RGN_DIFF);
        } else {
            rr.Offset(base.left, base.top);
            extra = rr;
        }
        ep = &extra;
    }
    // Either the caller's flag or the window's own style is enough to keep drawing off the
    // children.
    bool clipChildren = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
    return WS().MakeDC(w, (flags & DCX_WINDOW) != 0, ep, clipChildren);
}

int ReleaseDC(HWND, HDC hdc) {
    WS().ReleaseDCHandle(hdc);
    return 1;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT r, BOOL erase) {
    WindowRecord* w = hwnd ? Rec(hwnd) : WS().Desktop();
    if (!w)
        return FALSE;
    RectRegion area = r ? RectRegion(*r) : RectRegion();
    // A null rectangle must go on as a null pointer, meaning everything; passing the empty local
    // region would mean no area at all.
    WS().Invalidate(w, r ? &area : nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    CRgn* r = rgn ? CRgn::FromHandle(rgn) : nullptr;
    RectRegion area = r ? r->Region() : RectRegion();
    // As in InvalidateRect, null means everything, and a handle that resolves to no region is
    // treated the same way.
    WS().Invalidate(w, r ? &area : nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT r) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    RectRegion area = r ? RectRegion(*r) : RectRegion();
    // Children are left alone: the last argument is the one RedrawWindow sets from
    // RDW_ALLCHILDREN.
    WS().Validate(w, r ? &area : nullptr, false);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    CRgn* r = rgn ? CRgn::FromHandle(rgn) : nullptr;
    RectRegion area = r ? r->Region() : RectRegion();
    WS().Validate(w, r ? &area : nullptr, false);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT r, BOOL erase) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    bool any = !w->update.IsEmpty();
    // The update region is only reported, not cleared, so a paint is still due afterwards.
    if (r)
        *r = any ? w->update.Box() : RECT{0, 0, 0, 0};
    if (any && erase && w->eraseNeeded) {
        HDC hdc = GetDC(hwnd);
        // Reset before the message so that the following BeginPaint does not erase the same
        // background again.
        w->eraseNeeded = false;
        WS().Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        ReleaseDC(hwnd, hdc);
    }
    return any;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL) {
    WindowRecord* w = Rec(hwnd);
    CRgn* r = rgn ? CRgn::FromHandle(rgn) : nullptr;
    if (!w || !r)
        return ERROR;
    RectRegion copy = w->update;
    CRgn tmp;
    // The region is wrapped in a temporary object so that the caller's handle stays the same and
    // just its contents are replaced.
    tmp.CreateFromRegion(copy);
    r->CopyRgn(&tmp);
    return copy.Complexity();
}

BOOL UpdateWindow(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    // Paints this window without its children; RedrawWindow passes true here unless told
    // otherwise.
    WS().UpdateNow(w, false);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT r, HRGN rgn, UINT flags) {
    WindowRecord* w = hwnd ? Rec(hwnd) : WS().Desktop();
    if (!w)
        return FALSE;
    RectRegion area;
    const RectRegion* ap = nullptr;
    // A region takes precedence over a rectangle. With neither, ap stays null and the whole window
    // is meant.
    if (rgn) {
        if (CRgn* cr = CRgn::FromHandle(rgn))
            area = cr->Region();
        ap = &area;
    } else if (r) {
        area = RectRegion(*r);
        ap = &area;
    }
    // The steps run in a fixed order, invalidate, validate, then paint, so one call with
    // RDW_INVALIDATE and RDW_UPDATENOW marks the area and draws it before returning.
    if (flags & (RDW_INVALIDATE | RDW_INTERNALPAINT)) {
        WS().Invalidate(w, ap, flags);
        if ((flags & RDW_FRAME) && ap)
            w->frameDirty = true;
    }
    if (flags & RDW_VALIDATE)
        WS().Validate(w, ap, (flags & RDW_ALLCHILDREN) != 0);
    if (flags & RDW_NOFRAME)
        w->frameDirty = false;
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        // The desktop has a paint routine of its own.
        if (w == WS().Desktop())
            WS().PaintDesktop();
        else
            WS().UpdateNow(w, (flags & RDW_NOCHILDREN) == 0);
    }
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    // Child windows move along when the whole client area scrolls; with a rectangle given, they
    // stay where they are.
    WS().ScrollClient(w, dx, dy, scroll, clip, nullptr,
                      SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN));
    return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN update,
                   LPRECT updateRect, UINT flags) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return ERROR;
    // ScrollClient fills this with the uncovered area, which then serves the region, the box and
    // the return value.
    RectRegion exposed;
    WS().ScrollClient(w, dx, dy, scroll, clip, &exposed, flags);
    if (update)
        if (CRgn* r = CRgn::FromHandle(update)) {
            CRgn tmp;
            tmp.CreateFromRegion(exposed);
            r->CopyRgn(&tmp);
        }
    if (updateRect)
        *updateRect = exposed.IsEmpty() ? RECT{0, 0, 0, 0} : exposed.Box();
    return exposed.Complexity();
}

BOOL ScrollDC(HDC hdc, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN update,
              LPRECT updateRect) {
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc)
        return FALSE;
    // The uncovered region and rectangle are both optional and may be null.
    return dc->ScrollDC(dx, dy, scroll, clip, update ? CRgn::FromHandle(update) : nullptr,
                        updateRect);
}

BOOL LockWindowUpdate(HWND) {
    return TRUE;
}

// --- scroll bars ---

namespace {

// The pointer leads into the window record, so writing through it changes the window's bar. Null
// means neither of the standard bars, and callers treat that as failure.
SCROLLINFO* Bar(WindowRecord* w, int bar) {
    if (bar == SB_VERT)
        return &w->vscroll;
    if (bar == SB_HORZ)
        return &w->hscroll;
    return nullptr;
}

void RefreshBar(WindowRecord* w, int bar, BOOL redraw) {
    // A bar shows while its range is not empty.
    SCROLLINFO* si = Bar(w, bar);
    DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    // A page that covers the whole range leaves nothing to scroll: for 0 to 99, a page of 99 keeps
    // the bar and 100 hides it. A page of 0 means no page size, and the range alone decides.
    bool want =
        si->nMax > si->nMin && (!si->nPage || static_cast<int>(si->nPage) <= si->nMax - si->nMin);
    bool has = (w->style & flag) != 0;
    if (want != has && !(want && !has && si->nMax <= si->nMin)) {
        // Changing the style reworks the frame and redraws it as needed, so the plain redraw below
        // is skipped.
        ShowScrollBar(w->hwnd, bar, want);
        return;
    }
    if (redraw && WS().IsVisible(w))
        WS().DrawFrame(w);
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO si, BOOL redraw) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !si)
        return 0;
    // Here hwnd is itself a scroll-bar control that keeps its own values, so the request is passed
    // to it as a message.
    if (bar == SB_CTL)
        return static_cast<int>(
            WS().Send(hwnd, 0x00E9 /* SBM_SETSCROLLINFO */, redraw, reinterpret_cast<LPARAM>(si)));
    SCROLLINFO* s = Bar(w, bar);
    if (!s)
        return 0;
    // Fields outside the mask keep their stored values.
    if (si->fMask & SIF_RANGE) {
        s->nMin = si->nMin;
        s->nMax = si->nMax;
    }
    if (si->fMask & SIF_PAGE)
        s->nPage = si->nPage;
    if (si->fMask & SIF_POS)
        s->nPos = si->nPos;
    // The last position still shows a full page: a range of 0 to 99 with a page of 10 ends at 90,
    // so 95 becomes 90. A page of 0 takes nothing off.
    int maxPos = s->nMax - std::max(static_cast<int>(s->nPage) - 1, 0);
    // The inner max keeps the upper bound from dropping below nMin, which std::clamp does not
    // allow: a page of 200 on 0 to 99 would give -100. The clamp also runs when just the range or
    // page changed.
    s->nPos = std::clamp(s->nPos, s->nMin, std::max(s->nMin, maxPos));
    RefreshBar(w, bar, redraw);
    // The position after clamping, which may differ from the one asked for.
    return s->nPos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO si) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !si)
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(
            WS().Send(hwnd, 0x00EA /* SBM_GETSCROLLINFO */, 0, reinterpret_cast<LPARAM>(si)));
    SCROLLINFO* s = Bar(w, bar);
    if (!s)
        return FALSE;
    // Fills in just the fields that the mask names; the caller's other fields stay untouched.
    if (si->fMask & SIF_RANGE) {
        si->nMin = s->nMin;
        si->nMax = s->nMax;
    }
    if (si->fMask & SIF_PAGE)
        si->nPage = s->nPage;
    if (si->fMask & SIF_POS)
        si->nPos = s->nPos;
    if (si->fMask & SIF_TRACKPOS)
        si->nTrackPos = s->nTrackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    // Must be read before the new position is stored, as it is the return value.
    int old = GetScrollPos(hwnd, bar);
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &si);
    // Stays at the initial 0 if the window or the bar does not exist.
    return si.nPos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    // Goes through SetScrollInfo, so a narrower range also pulls in the position, and an empty one
    // such as 0 to 0 hides the bar.
    return Rec(hwnd) ? (SetScrollInfo(hwnd, bar, &si, redraw), TRUE) : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &si))
        return FALSE;
    // Either pointer may be null if the caller wants one end of the range.
    if (minPos)
        *minPos = si.nMin;
    if (maxPos)
        *maxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    DWORD flags = 0;
    if (bar == SB_VERT || bar == SB_BOTH)
        flags |= WS_VSCROLL;
    if (bar == SB_HORZ || bar == SB_BOTH)
        flags |= WS_HSCROLL;
    DWORD style = show ? (w->style | flags) : (w->style & ~flags);
    // An unchanged style skips the costly frame update.
    if (style == w->style)
        return TRUE;
    w->style = style;
    // A bar takes room from the client area, so the client rectangle must be worked out again;
    // nothing else about the window changes.
    return SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL EnableScrollBar(HWND hwnd, UINT, UINT) {
    return Rec(hwnd) != nullptr;
}

// --- input, focus and activation ---

HWND SetFocus(HWND hwnd) {
    // Null is accepted and leaves no window with the focus, which is how EnableWindow uses it.
    return WS().SetFocusTo(hwnd);
}
HWND GetFocus() {
    return WS().focus;
}
HWND SetActiveWindow(HWND hwnd) {
    return WS().Activate(hwnd, WA_ACTIVE);
}
HWND GetActiveWindow() {
    return WS().active;
}
BOOL SetForegroundWindow(HWND hwnd) {
    if (!Rec(hwnd))
        return FALSE;
    // Activation settles which window inside the program is active; the backend is then asked to
    // raise the program on the real desktop. There may be no backend.
    WS().Activate(hwnd, WA_ACTIVE);
    if (WS().backend)
        WS().backend->BringToFront();
    return TRUE;
}
HWND GetForegroundWindow() {
    // The active window is kept while another program is in front, so appActive decides whether it
    // counts as the foreground.
    return WS().appActive ? WS().active : nullptr;
}

HWND SetCapture(HWND hwnd) {
    HWND old = WS().capture;
    // An unknown handle leaves the capture as it is, and taking it again for the same window sends
    // no message.
    if (!Rec(hwnd) || old == hwnd)
        return old;
    // Stored before the old holder is told, so its handler already sees the new one through
    // GetCapture.
    WS().capture = hwnd;
    if (old && Rec(old))
        WS().Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    HWND old = WS().capture;
    // Cleared before sending, so a handler that calls ReleaseCapture again finds nothing held and
    // does not recurse.
    WS().capture = nullptr;
    if (old && Rec(old))
        WS().Send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return WS().capture;
}
SHORT GetKeyState(int vk) {
    // The flag separates this state from the asynchronous one that GetAsyncKeyState asks for.
    return WS().KeyState(vk, false);
}
SHORT GetAsyncKeyState(int vk) {
    return WS().KeyState(vk, true);
}

BOOL GetCursorPos(LPPOINT p) {
    if (!p)
        return FALSE;
    *p = WS().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    WS().cursorPos = POINT{x, y};
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return nullptr;
    // Standard shapes come without an instance; with one, the program's own resources are searched
    // first, even for integer names.
    if (!instance && IS_INTRESOURCE(name))
        return StandardCursor(name);
    // A program cursor: its resource entry stands for it.
    if (const QOR_RESOURCE* r = platform::FindResourceEntry(instance, name, RT_CURSOR))
        return reinterpret_cast<HCURSOR>(const_cast<QOR_RESOURCE*>(r));
    // Tried when there is no RT_CURSOR entry under that name.
    if (const QOR_RESOURCE* r = platform::FindResourceEntry(instance, name, MAKEINTRESOURCE(12)))
        return reinterpret_cast<HCURSOR>(const_cast<QOR_RESOURCE*>(r));
    // An integer that matches no resource falls back to a standard shape; a string has no such
    // reading and gives null.
    return IS_INTRESOURCE(name) ? StandardCursor(name) : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = WS().cursor;
    WS().cursor = cursor;
    // The backend is told of real changes, so setting the same cursor on each mouse move costs
    // nothing there.
    if (WS().backend && cursor != old) {
        uintptr_t v = reinterpret_cast<uintptr_t>(cursor);
        // A handle that fits in 16 bits is a standard shape number and is passed on. Anything
        // larger is a pointer to a resource entry, and the backend gets 0 for it.
        WS().backend->SetCursorShape(v >> 16 ? 0 : static_cast<int>(v));
    }
    return old;
}

HCURSOR GetCursor() {
    return WS().cursor;
}
int ShowCursor(BOOL show) {
    // Returns the count after the change, so hide and show calls must balance.
    return show ? ++WS().cursorShowCount : --WS().cursorShowCount;
}
BOOL ClipCursor(LPCRECT) {
    return TRUE;
}
UINT GetDoubleClickTime() {
    return 500;
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    // The name value itself serves as the handle and nothing is loaded; null stands for the
    // application icon.
    return reinterpret_cast<HICON>(const_cast<LPSTR>(name ? name : IDI_APPLICATION));
}

BOOL DragDetect(HWND hwnd, POINT start) {
    // Waits for the mouse to leave a small square around the start before
    // the button comes up.
    WindowSystem& ws = WS();
    for (;;) {
        MSG m;
        // Takes mouse messages for any window out of the queue, so those read here do not reach a
        // window procedure.
        if (!ws.Peek(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            // With no input left the answer is no drag; the loop does not block for more.
            if (!ws.HasInput())
                return FALSE;
            continue;
        }
        if (m.message == WM_LBUTTONUP || m.message == WM_RBUTTONUP)
            return FALSE;
        // The distance must exceed 4 on one axis: 4 pixels is still a click, 5 is a drag. The
        // start has to be in the same coordinates as the message's pt.
        if (m.message == WM_MOUSEMOVE &&
            (std::abs(m.pt.x - start.x) > 4 || std::abs(m.pt.y - start.y) > 4)) {
            (void)hwnd;
            return TRUE;
        }
    }
}

BOOL MessageBeep(UINT type) {
    // no sound: the beep is kept for tests to see
    platform::MessageBoxScript::Beep(type);
    return TRUE;
}

// --- caret ---

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!Rec(hwnd))
        return FALSE;
    // There is one caret for the whole program, so the old one is erased and given up before its
    // fields are reused.
    DestroyCaret();
    auto& c = WS().caret;
    c.hwnd = hwnd;
    // A width or height of 0 means the thickness of a window border.
    c.w = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.h = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    c.x = c.y = 0;
    // A new caret starts hidden and needs one ShowCaret before it appears.
    c.hideCount = 1;
    c.drawn = false;
    return TRUE;
}

BOOL DestroyCaret() {
    auto& c = WS().caret;
    if (!c.hwnd)
        return FALSE;
    // Erased while window, position and size are still known, since those are needed to find its
    // pixels.
    if (c.drawn)
        WS().ToggleCaret();
    c.hwnd = nullptr;
    c.drawn = false;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    auto& c = WS().caret;
    // A null window means whichever one holds the caret. The zero test keeps extra calls from
    // driving the count below 0.
    if (!c.hwnd || (hwnd && hwnd != c.hwnd) || c.hideCount == 0)
        return FALSE;
    // Calls nest: after creation and one HideCaret the count is 2, and the caret shows at the
    // second ShowCaret.
    if (--c.hideCount == 0 && !c.drawn) {
        WS().ToggleCaret();
        // Restarts the blink period so that the caret is seen for a full phase.
        c.lastBlink = platform::Clock::Milliseconds();
    }
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    auto& c = WS().caret;
    if (!c.hwnd || (hwnd && hwnd != c.hwnd))
        return FALSE;
    // Counts even when the caret is already hidden, so each call needs its own ShowCaret.
    ++c.hideCount;
    if (c.drawn)
        WS().ToggleCaret();
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    auto& c = WS().caret;
    if (!c.hwnd)
        return FALSE;
    bool was = c.drawn;
    // Drawing and erasing are the same toggle, so the caret must be removed at the old place
    // before x and y change.
    if (was)
        WS().ToggleCaret();
    c.x = x;
    c.y = y;
    // A shown caret that was in the dark half of its blink is drawn too, so it stays visible while
    // it moves.
    if (was || c.hideCount == 0) {
        WS().ToggleCaret();
        c.lastBlink = platform::Clock::Milliseconds();
    }
    return TRUE;
}

BOOL GetCaretPos(LPPOINT p) {
    auto& c = WS().caret;
    if (!c.hwnd || !p)
        return FALSE;
    *p = POINT{c.x, c.y};
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return 530;
}

// --- timers ---

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    // When proc is given, DispatchMessage calls it in place of the window procedure.
    return WS().AddTimer(hwnd, id, elapse, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    return WS().RemoveTimer(hwnd, id);
}

// --- rectangles ---

BOOL SetRect(LPRECT r, int l, int t, int rr, int b) {
    if (!r)
        return FALSE;
    *r = RECT{l, t, rr, b};
    return TRUE;
}
BOOL SetRectEmpty(LPRECT r) {
    return SetRect(r, 0, 0, 0, 0);
}
BOOL CopyRect(LPRECT dst, const RECT* src) {
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}
BOOL IsRectEmpty(const RECT* r) {
    // Null and inverted rectangles count as empty, as well as those without width or height.
    return !r || r->right <= r->left || r->bottom <= r->top;
}
BOOL PtInRect(const RECT* r, POINT p) {
    // Left and top edges are inside, right and bottom are not: 0,0,10,10 holds 9,9 but not 10,10.
    // Adjacent rectangles therefore never both claim a point.
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL OffsetRect(LPRECT r, int dx, int dy) {
    if (!r)
        return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}
BOOL InflateRect(LPRECT r, int dx, int dy) {
    if (!r)
        return FALSE;
    // Each side moves, so a dx of 2 widens by 4. Negative values shrink and can leave the
    // rectangle inverted.
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    // Built in a local first, so dst may be the same rectangle as a or b. Neither source may be
    // null.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    // Rectangles that merely touch do not intersect: 0 to 10 and 10 to 20 give 10 to 10, and the
    // result is set to zeros.
    if (r.right <= r.left || r.bottom <= r.top) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
    // An empty rectangle is left out rather than merged; otherwise 0,0,0,0 would stretch the union
    // to the origin.
    if (IsRectEmpty(a)) {
        *dst = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(dst);
}
BOOL EqualRect(const RECT* a, const RECT* b) {
    // A null pointer equals nothing, not even another null.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
