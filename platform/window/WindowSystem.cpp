/*
 * Keeps the table of windows behind the HWND values and runs their life: class registration,
 * creation, moving, showing, destruction and procedure chains. A single lazily built WindowSystem
 * owns a desktop record, and the other windows hang below it in child lists whose order is the
 * z-order, front first. Handles are resolved through Find, which rejects stale ones. Sending a
 * message can run code that destroys the window, so methods keep the HWND and look the record up
 * again before using it further. Geometry is stored relative to the parent's client area and
 * turned into screen coordinates on demand.
 */
#include "platform/window/WindowSystem.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/core/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/window/MenuTable.h"
#include "platform/window/Screen.h"

namespace platform {
namespace {

// Set by Get and cleared by Reset. The three callbacks below live outside the instance, so they
// survive a Reset and serve the next system too.
WindowSystem* g_system = nullptr;
WindowSystem::ClassRegistrar g_registrar = nullptr;
WindowSystem::OwnerRelease g_ownerRelease = nullptr;
WindowSystem::MessagePump g_pump = nullptr;

// Both pointers are cleared after the callback has run, so a second call for the same record does
// nothing.
void ReleaseOwners(WindowRecord* w) {
    if ((w->wnd || w->tempWnd) && g_ownerRelease)
        g_ownerRelease(w->wnd, w->tempWnd, w->hwnd);
    w->wnd = nullptr;
    w->tempWnd = nullptr;
}

// Only ASCII letters are folded, so the result does not depend on the locale. Null gives an empty
// string.
std::string Upper(LPCSTR s) {
    std::string r = s ? s : "";
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Class names may be atoms (MAKEINTRESOURCE) as RegisterClass returns them.
std::string ClassKey(LPCSTR name) {
    // An atom becomes the text "#" plus its decimal value, the same form AddClass stores as a
    // second key. Atom 0xC000 is looked up as "#49152". A null name also counts as an integer
    // resource and becomes "#0".
    if (IS_INTRESOURCE(name)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%u",
                      static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
        return buf;
    }
    return Upper(name);
}

LRESULT DesktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

// The newest entry that has not been taken out is the active procedure. DefWindowProc answers when
// the chain holds no live entry.
WNDPROC WindowRecord::Proc() const {
    for (auto it = procs.rbegin(); it != procs.rend(); ++it)
        if (!it->removed)
            return it->proc;
    return ::DefWindowProc;
}

WindowSystem& WindowSystem::Get() {
    if (!g_system) {
        // g_system is assigned before the registrar runs, so the registrar may call Get itself and
        // reach this instance. The constructor runs while the pointer is still null, so a call to
        // Get from there would build another system without end.
        g_system = new WindowSystem;
        // the system's control classes come with every window system
        if (g_registrar)
            g_registrar();
    }
    return *g_system;
}

void WindowSystem::SetClassRegistrar(ClassRegistrar registrar) {
    // Setting the same registrar again must not run it twice on a live system. With no system yet
    // the call is only stored, and Get makes it later.
    const bool fresh = registrar != g_registrar;
    g_registrar = registrar;
    if (fresh && registrar && g_system)
        registrar();
}

void WindowSystem::SetOwnerRelease(OwnerRelease release) {
    g_ownerRelease = release;
}

void WindowSystem::SetMessagePump(MessagePump pump) {
    g_pump = pump;
}

// An installed pump replaces the default loop step entirely, including its return value. Otherwise
// one message is fetched and dispatched, and FALSE means GetMessage took WM_QUIT.
int WindowSystem::PumpMessage() {
    if (g_pump)
        return g_pump();
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
    return TRUE;
}

void WindowSystem::Reset() {
    if (!g_system)
        return;
    // Clear runs while g_system is still set, because the windows it destroys receive messages
    // whose handlers may call Get. Clearing the pointer last lets the next Get start afresh.
    g_system->Clear();
    delete g_system;
    g_system = nullptr;
}

WindowSystem::WindowSystem() {
    // The screen comes first because the desktop's rectangle takes its size from it, here {0, 0,
    // 800, 600}.
    m_screen = std::make_unique<Screen>(800, 600);
    auto cls = std::make_shared<WindowClass>();
    // This class is not entered in m_classes, so FindClass does not return it and Create cannot
    // make a second desktop from it.
    cls->name = "#32769";
    cls->wc.lpfnWndProc = DesktopProc;
    // A background brush may be given as a system colour index plus one; the offset keeps colour 0
    // distinct from a null brush.
    cls->wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BACKGROUND + 1));
    m_desktop = new WindowRecord;
    m_desktop->cls = cls;
    m_desktop->procs.push_back({DesktopProc, false});
    m_desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
    m_desktop->rect = RECT{0, 0, m_screen->Width(), m_screen->Height()};
    m_desktop->client = m_desktop->rect;
    m_desktop->created = true;
    // The whole client area starts out as needing paint.
    m_desktop->update = RectRegion(m_desktop->client);
    // The desktop takes slot 0 with generation 1, so its handle is 0x100001.
    m_desktop->hwnd = NewHandle(m_desktop);
}

WindowSystem::~WindowSystem() = default;

void WindowSystem::Clear() {
    // Top-level windows first, each with its children and owned windows.
    for (int guard = 0; guard < 1000 && !m_desktop->children.empty(); ++guard)
        Destroy(m_desktop->children.front()->hwnd);
    // Destroy refuses the desktop, so its owners are released and its record is deleted here by
    // hand.
    ReleaseOwners(m_desktop);
    for (auto& [h, dc] : m_dcs)
        delete dc;
    m_dcs.clear();
    delete m_desktop;
    m_desktop = nullptr;
}

// Takes the lowest free slot, growing both vectors together so that a slot and its generation
// share an index. Storing index + 1 keeps the low 20 bits nonzero, which leaves a null handle free
// to mean no window. Slot 2 in generation 1 gives 0x100003.
HWND WindowSystem::NewHandle(WindowRecord* w) {
    size_t index = 0;
    while (index < m_slots.size() && m_slots[index])
        ++index;
    if (index == m_slots.size()) {
        m_slots.push_back(nullptr);
        m_generations.push_back(1);
    }
    m_slots[index] = w;
    w->generation = m_generations[index];
    // Index in the low 20 bits, a generation above, so a stale handle never
    // names a newer window; no value collides with HWND_BROADCAST or the
    // HWND_TOP.. markers.
    uintptr_t v = (static_cast<uintptr_t>(w->generation) << 20) | (index + 1);
    return reinterpret_cast<HWND>(v);
}

size_t WindowSystem::WindowCount() const {
    size_t n = 0;
    // The desktop occupies a slot but is not counted.
    for (const WindowRecord* w : m_slots)
        n += w != nullptr && w != m_desktop;
    return n;
}

WindowRecord* WindowSystem::Find(HWND hwnd) const {
    uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
    // The low 20 bits hold the slot number plus one, so 0 covers the null handle, and marker
    // values such as HWND_TOPMOST fall beyond the table.
    size_t index = (v & 0xFFFFF);
    if (index == 0 || index > m_slots.size())
        return nullptr;
    WindowRecord* w = m_slots[index - 1];
    // The whole handle is compared, not just the slot. If slot 0 was freed and reused, the old
    // 0x100001 finds a record whose handle is 0x200001 and is rejected.
    if (!w || w->hwnd != hwnd)
        return nullptr;
    return w;
}

// Expects the record to be unlinked from its parent already, as Destroy does. The slot is emptied
// before the owners are released, so a lookup of the handle from that callback finds nothing.
// Raising the generation makes the next window in this slot get a different handle.
void WindowSystem::FreeRecord(WindowRecord* w) {
    uintptr_t v = reinterpret_cast<uintptr_t>(w->hwnd);
    size_t index = (v & 0xFFFFF) - 1;
    m_slots[index] = nullptr;
    ++m_generations[index];
    ReleaseOwners(w);
    delete w;
}

std::shared_ptr<WindowClass> WindowSystem::FindClass(LPCSTR name) const {
    auto it = m_classes.find(ClassKey(name));
    return it == m_classes.end() ? nullptr : it->second;
}

// Returns 0 for a null, empty or atom name and for a name already registered in any mix of case.
// Otherwise the class is stored under two keys, its upper-case name and its atom text, both
// pointing to one shared object.
ATOM WindowSystem::AddClass(const WNDCLASS& wc) {
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName)
        return 0;
    std::string key = Upper(wc.lpszClassName);
    if (m_classes.count(key))
        return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->wc = wc;
    cls->name = wc.lpszClassName;
    // The names are held in the class's own fields and the pointers in wc are cleared, so readers
    // must use name and menuName. An integer menu resource stays in wc.lpszMenuName.
    cls->wc.lpszClassName = nullptr;
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) {
        cls->menuName = wc.lpszMenuName;
        cls->wc.lpszMenuName = nullptr;
    }
    m_classes[key] = cls;
    // The atom: a stable small number per registration.
    static ATOM next = 0xC000;
    ATOM atom = next++;
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%u", atom);
    m_classes[buf] = cls;
    return atom;
}

bool WindowSystem::RemoveClass(LPCSTR name) {
    auto cls = FindClass(name);
    if (!cls)
        return false;
    // Both the name key and the atom key must go, whichever of them the caller used, so entries
    // are matched by the object they share. Existing windows keep the class alive through their
    // own reference.
    for (auto it = m_classes.begin(); it != m_classes.end();)
        it = it->second == cls ? m_classes.erase(it) : std::next(it);
    return true;
}

// Works with ClientOrigin in mutual recursion up to the desktop, which has no parent and ends it.
// For a child at left 10 in a window at left 100 whose client starts 4 pixels in, the result is
// 100 + 4 + 10 = 114.
RECT WindowSystem::ScreenRect(const WindowRecord* w) const {
    RECT r = w->rect;
    if (w->parent) {
        POINT o = ClientOrigin(w->parent);
        OffsetRect(&r, o.x, o.y);
    }
    return r;
}

POINT WindowSystem::ClientOrigin(const WindowRecord* w) const {
    RECT r = ScreenRect(w);
    return POINT{r.left + w->client.left, r.top + w->client.top};
}

RECT WindowSystem::ClientScreenRect(const WindowRecord* w) const {
    POINT o = ClientOrigin(w);
    return RECT{o.x, o.y, o.x + (w->client.right - w->client.left),
                o.y + (w->client.bottom - w->client.top)};
}

// Checks the window and all its ancestors, so a window with its own WS_VISIBLE bit set is still
// not visible inside a hidden parent.
bool WindowSystem::IsVisible(const WindowRecord* w) const {
    for (; w; w = w->parent)
        if (!(w->style & WS_VISIBLE))
            return false;
    return true;
}

WindowRecord* WindowSystem::TopLevelOf(WindowRecord* w) const {
    // Stops at the window whose parent is the desktop. The desktop itself and null come back
    // unchanged.
    while (w && w->parent && w->parent != m_desktop)
        w = w->parent;
    return w;
}

std::vector<WindowRecord*> WindowSystem::AllWindows() const {
    std::vector<WindowRecord*> out;
    // Parents come before their descendants, and siblings follow their z-order. The desktop is not
    // in the result.
    std::function<void(WindowRecord*)> walk = [&](WindowRecord* w) {
        for (WindowRecord* c : w->children) {
            out.push_back(c);
            walk(c);
        }
    };
    walk(m_desktop);
    return out;
}

void WindowSystem::UnlinkChild(WindowRecord* child) {
    if (!child->parent)
        return;
    auto& v = child->parent->children;
    v.erase(std::remove(v.begin(), v.end(), child), v.end());
}

void WindowSystem::LinkChild(WindowRecord* parent, WindowRecord* child, HWND insertAfter) {
    // Unlinking comes first so that relinking under the same parent does not list the child twice.
    // It must also precede the searches below, since erasing would invalidate their iterators.
    UnlinkChild(child);
    child->parent = parent;
    auto& v = parent->children;
    bool topmost = parent == m_desktop && (child->exStyle & WS_EX_TOPMOST);
    // Topmost windows stay above all others among the top-level windows.
    auto firstPlain = std::find_if(v.begin(), v.end(), [&](WindowRecord* s) {
        return parent != m_desktop || !(s->exStyle & WS_EX_TOPMOST);
    });
    // With the list [T1, T2, A, B], a plain window goes in front of A and a topmost one in front
    // of T1.
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
        v.insert(topmost ? v.begin() : firstPlain, child);
    } else if (insertAfter == HWND_BOTTOM || insertAfter == HWND_NOTOPMOST) {
        // Even at the bottom a topmost window stays above the plain ones, so it lands right after
        // the last topmost window.
        if (topmost)
            v.insert(firstPlain, child);
        else if (insertAfter == HWND_NOTOPMOST)
            v.insert(firstPlain, child);
        else
            v.push_back(child);
    } else {
        WindowRecord* after = Find(insertAfter);
        // An anchor that does not exist, has another parent or is the child itself is not in the
        // list, and the child is then placed as for HWND_TOP.
        auto it = std::find(v.begin(), v.end(), after);
        if (it == v.end())
            v.insert(topmost ? v.begin() : firstPlain, child);
        else
            v.insert(it + 1, child);
    }
}

// Shrinks a window rectangle to its client rectangle in place, working from the outside in:
// border, caption, menu, edge, scroll bars. Only one kind of border applies, with the sizing frame
// tested first.
void WindowSystem::CalcClient(WindowRecord* w, RECT* r) const {
    DWORD s = w->style;
    DWORD ex = w->exStyle;
    int border = 0;
    if (s & WS_THICKFRAME)
        border = GetSystemMetrics(SM_CXFRAME);
    else if ((s & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME))
        border = GetSystemMetrics(SM_CXDLGFRAME);
    else if (s & WS_BORDER)
        border = GetSystemMetrics(SM_CXBORDER);
    InflateRect(r, -border, -border);
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the full mask is compared; a plain
    // border alone must not gain a caption.
    if ((s & WS_CAPTION) == WS_CAPTION)
        r->top += (ex & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION)
                                          : GetSystemMetrics(SM_CYCAPTION);
    if (!(s & WS_CHILD) && w->menu)
        r->top += GetSystemMetrics(SM_CYMENU);
    if (ex & WS_EX_CLIENTEDGE)
        InflateRect(r, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    else if (ex & WS_EX_STATICEDGE)
        InflateRect(r, -1, -1);
    if (s & WS_VSCROLL)
        r->right -= GetSystemMetrics(SM_CXVSCROLL);
    if (s & WS_HSCROLL)
        r->bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its frame gets an empty client area, not a negative one. With left at
    // 4 and right at 6, a 16 pixel scroll bar would put right at -10, and it is raised back to 4.
    if (r->right < r->left)
        r->right = r->left;
    if (r->bottom < r->top)
        r->bottom = r->top;
}

// Asks the window for its client area without moving it. The proposal goes out in parent
// coordinates and the answer is stored relative to the window's corner: a window at 100 with its
// client at 104 stores 4.
void WindowSystem::RecalcFrame(WindowRecord* w) {
    NCCALCSIZE_PARAMS p{};
    p.rgrc[0] = w->rect;
    WINDOWPOS pos{w->hwnd,
                  nullptr,
                  w->rect.left,
                  w->rect.top,
                  w->rect.right - w->rect.left,
                  w->rect.bottom - w->rect.top,
                  SWP_NOZORDER};
    p.lppos = &pos;
    Send(w->hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
    if (!Find(pos.hwnd))
        return;
    RECT c = p.rgrc[0];
    OffsetRect(&c, -w->rect.left, -w->rect.top);
    w->client = c;
}

// Links the new record first, then calls the CBT hook and sends WM_GETMINMAXINFO, WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE before notifying parents and showing the window.
// The handle is looked up again between steps because a handler may destroy the window, which
// frees the record. Returns null if the window does not survive.
HWND WindowSystem::Create(DWORD exStyle, LPCSTR className, LPCSTR name, DWORD style, int x, int y,
                          int cx, int cy, HWND parentHwnd, HMENU menu, LPVOID param) {
    auto cls = FindClass(className);
    if (!cls)
        return nullptr;
    WindowRecord* parent = m_desktop;
    HWND owner = nullptr;
    if (style & WS_CHILD) {
        parent = Find(parentHwnd);
        // A window on its way out takes no new children.
        if (!parent || parent->destroying)
            return nullptr;
    } else if (parentHwnd) {
        WindowRecord* o = Find(parentHwnd);
        if (!o)
            return nullptr;
        // Ownership is between top-level windows, so a child given as the owner stands for the
        // top-level window that contains it.
        o = TopLevelOf(o);
        owner = o ? o->hwnd : nullptr;
    }
    if (!(style & WS_CHILD)) {
        RECT wa = m_screen->WorkArea();
        // CW_USEDEFAULT in x decides for both coordinates, and in cx for both sizes; y and cy are
        // then ignored. A work area of 800 by 600 gives a window of 600 by 450.
        if (x == CW_USEDEFAULT) {
            x = wa.left + 20;
            y = wa.top + 20;
        }
        if (cx == CW_USEDEFAULT) {
            cx = (wa.right - wa.left) * 3 / 4;
            cy = (wa.bottom - wa.top) * 3 / 4;
        }
    } else {
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (cx == CW_USEDEFAULT)
            cx = cy = 0;
    }
    auto* w = new WindowRecord;
    w->cls = cls;
    w->procs.push_back({cls->wc.lpfnWndProc ? cls->wc.lpfnWndProc : ::DefWindowProc, false});
    // WS_VISIBLE is held back until the end, so the window stays hidden while its handlers set it
    // up. Show also needs the bit clear to treat the window as newly shown.
    w->style = style & ~WS_VISIBLE;
    // Top-level windows always clip their siblings; overlapped ones have a caption.
    if (!(style & WS_CHILD))
        w->style |= WS_CLIPSIBLINGS;
    if (!(style & (WS_CHILD | WS_POPUP)))
        w->style |= WS_CAPTION;
    w->exStyle = exStyle;
    w->owner = owner;
    w->text = name ? name : "";
    // The menu argument has two meanings: for a child it carries the control id, otherwise a real
    // menu. Destroy relies on this split when it frees menus.
    if (style & WS_CHILD)
        w->id = static_cast<LONG_PTR>(reinterpret_cast<intptr_t>(menu));
    else
        w->menu = menu;
    // Extra bytes are rounded up to whole LONG_PTR slots with one to spare, so the array is not
    // empty even for zero. With 8-byte slots, 10 bytes give 17 / 8 + 1 = 3 slots.
    w->extra.assign((cls->wc.cbWndExtra + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR) + 1, 0);
    w->rect = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    // The handle must exist before the hook and the first message, since both identify the window
    // by it.
    w->hwnd = NewHandle(w);
    HWND hwnd = w->hwnd;
    w->parent = parent;
    if (style & WS_CHILD)
        LinkChild(parent, w, HWND_BOTTOM); // creation order is tab order
    else
        LinkChild(parent, w, HWND_TOP);

    CREATESTRUCT cs{param, nullptr,   menu,   parentHwnd, cy, cx, y, x, static_cast<LONG>(style),
                    name,  className, exStyle};
    CallHooks(WH_CBT, 3 /* HCBT_CREATEWND */, reinterpret_cast<WPARAM>(hwnd),
              reinterpret_cast<LPARAM>(&cs));
    if (!Find(hwnd))
        return nullptr;

    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize =
        POINT{GetSystemMetrics(SM_CXSCREEN) + 12, GetSystemMetrics(SM_CYSCREEN) + 12};
    Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!Find(hwnd))
        return nullptr;
    if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        Destroy(hwnd);
        return nullptr;
    }
    if (!Find(hwnd))
        return nullptr;
    NCCALCSIZE_PARAMS p{};
    p.rgrc[0] = w->rect;
    // With wParam FALSE the message carries a single RECT instead of the full parameter block.
    Send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p.rgrc[0]));
    if (!Find(hwnd))
        return nullptr;
    w->client = p.rgrc[0];
    OffsetRect(&w->client, -w->rect.left, -w->rect.top);
    // Set before WM_CREATE, so a window refused there is torn down with the parent notification
    // that Destroy limits to created windows. One refused at WM_NCCREATE goes without it.
    w->created = true;
    if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        Destroy(hwnd);
        return nullptr;
    }
    if (!Find(hwnd))
        return nullptr;
    Send(hwnd, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                    static_cast<WORD>(w->client.bottom - w->client.top)));
    if (!Find(hwnd))
        return nullptr;
    Send(hwnd, WM_MOVE, 0,
         MAKELPARAM(static_cast<WORD>(w->rect.left + w->client.left),
                    static_cast<WORD>(w->rect.top + w->client.top)));
    if (!Find(hwnd))
        return nullptr;
    if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY)) {
        for (WindowRecord* p2 = parent; p2 && p2 != m_desktop; p2 = p2->parent) {
            Send(p2->hwnd, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(w->id)),
                 reinterpret_cast<LPARAM>(hwnd));
            // The notice climbs from parent to parent and ends after the first one that is not a
            // child or that has WS_EX_NOPARENTNOTIFY.
            if (!(p2->style & WS_CHILD) || (p2->exStyle & WS_EX_NOPARENTNOTIFY))
                break;
        }
    }
    if (!Find(hwnd))
        return nullptr;
    if (style & WS_VISIBLE)
        Show(w, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
    return Find(hwnd) ? hwnd : nullptr;
}

void WindowSystem::ForEachLiveChild(WindowRecord* w, const std::function<void(WindowRecord*)>& fn) {
    // Handles are copied first because the callback may destroy or reorder siblings. Children that
    // have gone by their turn are skipped.
    std::vector<HWND> kids;
    for (WindowRecord* c : w->children)
        kids.push_back(c->hwnd);
    for (HWND k : kids)
        if (WindowRecord* c = Find(k))
            fn(c);
}

// A parent receives WM_DESTROY before its children, so it can still reach them from its handler.
// Freeing the records is left to Destroy.
void WindowSystem::DestroyTree(WindowRecord* w) {
    HWND h = w->hwnd;
    Send(h, WM_DESTROY, 0, 0);
    if (!(w = Find(h)))
        return;
    ForEachLiveChild(w, [this](WindowRecord* c) { DestroyTree(c); });
}

// Takes down owned windows, then marks and hides the subtree, notifies parents, gives up
// activation, focus, capture and caret, sends WM_DESTROY downwards and finally WM_NCDESTROY
// upwards while freeing the records. Returns false only for an unknown handle or the desktop.
bool WindowSystem::Destroy(HWND hwnd) {
    WindowRecord* w = Find(hwnd);
    if (!w || w == m_desktop)
        return false;
    // A handler that destroys its own window again during teardown ends here, so the work is not
    // started twice.
    if (w->destroying)
        return true;
    // Windows owned by this one go first.
    std::vector<HWND> owned;
    // Handles are gathered before any is destroyed, since each Destroy changes the desktop's child
    // list.
    for (WindowRecord* t : m_desktop->children)
        if (t->owner == hwnd)
            owned.push_back(t->hwnd);
    for (HWND o : owned)
        Destroy(o);
    if (!(w = Find(hwnd)))
        return true;

    std::vector<WindowRecord*> subtree;
    std::function<void(WindowRecord*)> mark = [&](WindowRecord* r) {
        // Marking the whole subtree up front makes Create refuse new children in it and nested
        // Destroy calls return early. Parents are pushed before their children, and the last loop
        // walks the list backwards for that reason.
        r->destroying = true;
        subtree.push_back(r);
        for (WindowRecord* c : r->children)
            mark(c);
    };
    mark(w);

    // Hide: what the window covered is drawn again by what lies beneath.
    if (IsVisible(w) && w->created) {
        // The screen rectangle is taken and visibility tested before the style bit is cleared,
        // because the test depends on that bit.
        RECT r = ScreenRect(w);
        w->style &= ~WS_VISIBLE;
        ExposeScreen(RectRegion(r), w);
    } else {
        w->style &= ~WS_VISIBLE;
    }

    if (w->IsChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->created) {
        for (WindowRecord* p = w->parent; p && p != m_desktop; p = p->parent) {
            Send(p->hwnd, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(w->id)),
                 reinterpret_cast<LPARAM>(hwnd));
            if (!(p->style & WS_CHILD) || (p->exStyle & WS_EX_NOPARENTNOTIFY))
                break;
        }
    }

    auto inTree = [&](HWND h) {
        for (WindowRecord* r : subtree)
            if (r->hwnd == h)
                return true;
        return false;
    };
    if (active && inTree(active))
        ActivateNextAfter(w);
    if (focus && inTree(focus)) {
        HWND old = focus;
        // Cleared before the message goes out, so a handler that asks for the focus no longer
        // finds the dying window. Capture is handled the same way below.
        focus = nullptr;
        Send(old, WM_KILLFOCUS, 0, 0);
    }
    if (capture && inTree(capture)) {
        HWND old = capture;
        capture = nullptr;
        Send(old, WM_CAPTURECHANGED, 0, 0);
    }
    if (caret.hwnd && inTree(caret.hwnd))
        ::DestroyCaret();

    if ((w = Find(hwnd)))
        DestroyTree(w);

    // WM_NCDESTROY children first, then the window itself.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        WindowRecord* r = *it;
        // The record may already be gone, so its address is compared with the live slots before
        // anything in it is read.
        bool alive = false;
        for (WindowRecord* s : m_slots)
            if (s == r)
                alive = true;
        if (!alive)
            continue;
        HWND h = r->hwnd;
        RemoveTimersOf(h);
        ForgetWindow(r);
        Send(h, WM_NCDESTROY, 0, 0);
        if (!(r = Find(h)))
            continue;
        // Children still linked at this point lose their parent pointer, which would otherwise
        // refer to freed memory.
        for (WindowRecord* c : r->children)
            c->parent = nullptr;
        UnlinkChild(r);
        // Remove queued messages for it.
        m_posted.erase(std::remove_if(m_posted.begin(), m_posted.end(),
                                      [h](const MSG& m) { return m.hwnd == h; }),
                       m_posted.end());
        // A top-level window's menu goes with it (a child's "menu" is its id).
        if (!r->IsChild() && r->menu)
            MenuTable::Destroy(r->menu);
        FreeRecord(r);
    }
    return true;
}

// Moves, sizes, restacks, shows or hides a window as the flags ask, letting handlers adjust the
// request first. Returns false for the desktop or if the window is destroyed before the new state
// is settled, and true once it has been applied, even if WM_WINDOWPOSCHANGED then destroys the
// window.
bool WindowSystem::SetPos(WindowRecord* w, HWND insertAfter, int x, int y, int cx, int cy,
                          UINT flags) {
    HWND hwnd = w->hwnd;
    if (w == m_desktop)
        return false;
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    // Values the flags tell it to ignore are replaced by the current ones, so WM_WINDOWPOSCHANGING
    // handlers see real coordinates.
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->rect.right - w->rect.left;
        wp.cy = w->rect.bottom - w->rect.top;
    }
    bool wasVisible = IsVisible(w);
    // A caret inside comes off before its pixels move or vanish.
    if (caret.drawn && (caret.hwnd == hwnd || ::IsChild(hwnd, caret.hwnd))) {
        ToggleCaret();
        caret.lastBlink = 0; // back at the next turn of the pump
    }
    if (!(flags & SWP_NOSIZE) && (w->style & WS_THICKFRAME)) {
        MINMAXINFO mmi{};
        mmi.ptMinTrackSize =
            POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        mmi.ptMaxTrackSize = POINT{100000, 100000};
        Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!(w = Find(hwnd)))
            return false;
        // The upper limit is raised to at least the lower one because std::clamp requires that
        // order. A minimum of 112 with a maximum of 50 gives exactly 112.
        wp.cx = std::clamp<int>(wp.cx, mmi.ptMinTrackSize.x,
                                std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        wp.cy = std::clamp<int>(wp.cy, mmi.ptMinTrackSize.y,
                                std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    }
    // Together the two branches send the message when something may move, size, restack, show or
    // hide. A call that only recalculates the frame goes without it.
    if (!(flags & SWP_NOSENDCHANGING) && (flags & (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER)) !=
                                             (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER)) {
        Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!(w = Find(hwnd)))
            return false;
    } else if (!(flags & SWP_NOSENDCHANGING) && (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))) {
        Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!(w = Find(hwnd)))
            return false;
    }
    // The handler may have edited flags and coordinates, so both are read back. SWP_NOMOVE and
    // SWP_NOSIZE are then enforced again on the new rectangle.
    flags = wp.flags;
    RECT oldScreen = ScreenRect(w);
    RECT oldRect = w->rect;
    RECT oldClient = w->client;
    RECT newRect{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
    if (flags & SWP_NOMOVE)
        OffsetRect(&newRect, oldRect.left - newRect.left, oldRect.top - newRect.top);
    if (flags & SWP_NOSIZE) {
        newRect.right = newRect.left + (oldRect.right - oldRect.left);
        newRect.bottom = newRect.top + (oldRect.bottom - oldRect.top);
    }
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                 (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
    bool zChanged = false;
    if (!(flags & SWP_NOZORDER) && w->parent) {
        if (w->parent == m_desktop) {
            if (wp.hwndInsertAfter == HWND_TOPMOST)
                w->exStyle |= WS_EX_TOPMOST;
            else if (wp.hwndInsertAfter == HWND_NOTOPMOST)
                w->exStyle &= ~WS_EX_TOPMOST;
        }
        // The old order is copied so that relinking a window into its present place does not count
        // as a change.
        auto before = w->parent->children;
        LinkChild(w->parent, w, wp.hwndInsertAfter);
        zChanged = before != w->parent->children;
        // Owned windows stay above their owner.
        if (zChanged && w->parent == m_desktop && !(flags & SWP_NOOWNERZORDER)) {
            std::vector<WindowRecord*> owned;
            for (WindowRecord* t : m_desktop->children)
                if (t->owner == hwnd)
                    owned.push_back(t);
            // Going backwards keeps the owned windows in order: for P above Q, Q is put on top
            // first and P then goes above it.
            for (auto it = owned.rbegin(); it != owned.rend(); ++it)
                LinkChild(m_desktop, *it, HWND_TOP);
        }
    }
    w->rect = newRect;
    if (flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;
    if (sized || moved || (flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS p{};
        // The handler gets the new window rectangle, the old one and the old client area, all in
        // parent coordinates. The first comes back as the new client area and is made relative to
        // the window below.
        p.rgrc[0] = newRect;
        p.rgrc[1] = oldRect;
        p.rgrc[2] = RECT{oldRect.left + oldClient.left, oldRect.top + oldClient.top,
                         oldRect.left + oldClient.right, oldRect.top + oldClient.bottom};
        p.lppos = &wp;
        Send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
        if (!(w = Find(hwnd)))
            return false;
        w->client = p.rgrc[0];
        OffsetRect(&w->client, -w->rect.left, -w->rect.top);
    }
    bool isVisible = IsVisible(w);
    bool changed = moved || sized || zChanged ||
                   (flags & (SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW));
    if (!(flags & SWP_NOREDRAW) && changed) {
        // What the window covered is drawn again by what lies beneath it.
        if (wasVisible && (moved || sized || !isVisible))
            ExposeScreen(RectRegion(oldScreen), w);
        if (isVisible && (moved || sized || zChanged || !wasVisible))
            Invalidate(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        else if (isVisible && (flags & SWP_FRAMECHANGED)) {
            w->frameDirty = true;
            // A frame that gives up room (a scroll bar hidden) uncovers
            // client pixels that only the frame had drawn; a client that
            // moves within the window shows none of its old pixels where
            // they belong.
            RECT newClient = w->client;
            OffsetRect(&newClient, -newClient.left, -newClient.top);
            RectRegion uncovered(newClient);
            // If the client grows from 184 to 200 pixels wide at the same origin, only the strip
            // from 184 to 200 is invalidated. If its origin shifts, the whole client area stays in
            // the region.
            if (w->client.left == oldClient.left && w->client.top == oldClient.top) {
                RECT kept = oldClient;
                OffsetRect(&kept, -kept.left, -kept.top);
                uncovered = RectRegion::Combine(uncovered, RectRegion(kept), RGN_DIFF);
            }
            if (!uncovered.IsEmpty())
                Invalidate(w, &uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
    } else if ((flags & SWP_FRAMECHANGED) && isVisible) {
        w->frameDirty = true;
    }
    // Handlers of WM_WINDOWPOSCHANGED get the position that was applied, not the one requested.
    wp.x = w->rect.left;
    wp.y = w->rect.top;
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
    if (changed || sized || moved)
        Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Find(hwnd)))
        return true;
    if ((flags & SWP_HIDEWINDOW) && wasVisible) {
        if (active == hwnd || (active && IsChild(hwnd, active)))
            ActivateNextAfter(w);
        // A hidden child hands the keyboard to its parent.
        if (focus && (focus == hwnd || IsChild(hwnd, focus)) && w->IsChild() && w->parent)
            SetFocusTo(w->parent->hwnd);
    }
    // Only showing a top-level window activates it here; a plain move or resize does not, even
    // without SWP_NOACTIVATE.
    if (!(flags & SWP_NOACTIVATE) && !w->IsChild() && isVisible && (flags & SWP_SHOWWINDOW) &&
        !(w->style & WS_DISABLED))
        Activate(hwnd, WA_ACTIVE);
    return true;
}

// Returns whether the window's own WS_VISIBLE bit was set before the call, regardless of hidden
// parents. The showing and hiding itself goes through SetPos.
bool WindowSystem::Show(WindowRecord* w, int cmd) {
    HWND hwnd = w->hwnd;
    bool was = (w->style & WS_VISIBLE) != 0;
    if (cmd == SW_HIDE) {
        if (!was)
            return false;
        Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if ((w = Find(hwnd)))
            SetPos(w, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    bool activate = cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE);
    if (cmd == SW_SHOWMAXIMIZED && !w->IsChild()) {
        w->style |= WS_MAXIMIZE;
        RECT wa = m_screen->WorkArea();
        RECT r = wa;
        RECT inner = r;
        CalcClient(w, &inner);
        // The frame border lies outside the work area, as a maximised window's does.
        int bx = (w->style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : 0;
        // With a 4 pixel frame, a work area from 0 to 800 gives a window from -4 to 804.
        InflateRect(&r, bx, bx);
        if (!was)
            Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = Find(hwnd)))
            return was;
        SetPos(w, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        return was;
    }
    if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL)
        w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE)
        w->style |= WS_MINIMIZE;
    if (!was) {
        Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = Find(hwnd)))
            return was;
        // Only a top-level window that is being activated is raised. Children keep their place,
        // because their list order is also the tab order.
        if (!w->IsChild() && activate)
            flags &= ~SWP_NOZORDER;
        SetPos(w, HWND_TOP, 0, 0, 0, 0, flags | SWP_SHOWWINDOW);
    } else if (activate && !w->IsChild()) {
        // SetPos activates only when it shows a window, so one that is already visible is
        // activated directly.
        Activate(hwnd, WA_ACTIVE);
    }
    return was;
}

// ---------------------------------------------------------------------------
// Procedure chains.  Replacing a window's procedure pushes the new one on
// the window's chain; setting it back to a procedure already on the chain
// takes out the one that was installed on top of that procedure, wherever it
// stands, so components can undo their replacements in any order.  A call
// through CallWindowProc to a procedure that has been taken out goes on to
// the next live one below it.

LONG_PTR WindowSystem::ReplaceProc(WindowRecord* w, WNDPROC proc) {
    WNDPROC old = w->Proc();
    if (!proc || proc == old)
        return reinterpret_cast<LONG_PTR>(old);
    auto& v = w->procs;
    // The search starts below the top entry, which is the active procedure and was handled above.
    // In the chain A, B, C, setting A takes out B and leaves C active; setting B later takes out
    // C, and the chain shrinks to A.
    for (int i = static_cast<int>(v.size()) - 2; i >= 0; --i) {
        if (v[i].proc == proc) {
            // Undo the replacement that sits right above this one.
            for (size_t j = i + 1; j < v.size(); ++j)
                if (!v[j].removed) {
                    v[j].removed = true;
                    break;
                }
            // Entries taken out in the middle stay as markers for CallProc and are dropped once
            // nothing live lies above them. The bottom entry is kept, so the chain does not become
            // empty.
            while (v.size() > 1 && v.back().removed)
                v.pop_back();
            return reinterpret_cast<LONG_PTR>(old);
        }
    }
    v.push_back({proc, false});
    return reinterpret_cast<LONG_PTR>(old);
}

LRESULT WindowSystem::CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return 0;
    if (WindowRecord* w = Find(hwnd)) {
        auto& v = w->procs;
        // In the chain A, B, C with B taken out, C may still pass messages on to B, and the call
        // then goes to A. A procedure that is live or not on the chain is called as given.
        for (int i = static_cast<int>(v.size()) - 1; i >= 0; --i) {
            if (v[i].proc != proc)
                continue;
            if (!v[i].removed)
                break;
            // Taken out: the next live procedure below it answers.
            for (int j = i - 1; j >= 0; --j)
                if (!v[j].removed) {
                    proc = v[j].proc;
                    break;
                }
            break;
        }
    }
    // Counts how deeply procedure calls are nested, since a procedure may send further messages
    // before it returns.
    ++sendDepth;
    LRESULT r = proc(hwnd, msg, wParam, lParam);
    --sendDepth;
    return r;
}

bool InRange(UINT msg, UINT min, UINT max) {
    // A range of 0 to 0 means no filter; otherwise both ends are included.
    if (min == 0 && max == 0)
        return true;
    return msg >= min && msg <= max;
}

bool MatchesWindow(HWND target, HWND filter) {
    if (!filter)
        return true;
    // A filter of -1 selects only messages that belong to no window. Any other handle matches that
    // window and its descendants.
    if (filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1)))
        return target == nullptr;
    return target == filter || ::IsChild(filter, target);
}

} // namespace platform
