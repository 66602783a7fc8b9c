#include "platform/display/SdlDesktopDisplay.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/Cp1252.h"
#include "platform/display/internal/DesktopWindowHints.h"
#include "platform/display/internal/RectPieces.h"
#include "platform/display/internal/SdlCursors.h"
#include "platform/display/internal/SdlInput.h"
#include "platform/gdi/Icon.h"
#include "platform/window/WinUser.h"

namespace platform {
namespace {

// Desktop pixels to virtual-screen pixels, rounding down for negative
// places too (a window partly off the left of the desktop).
int ToVirtual(int desktop, int origin, int scale) {
    int d = desktop - origin;
    return d >= 0 ? d / scale : -((-d + scale - 1) / scale);
}

Uint32 FlagsFor(const TopLevelView& v) {
    switch (v.kind) {
    case TopLevelView::Frame:
    case TopLevelView::Dialog:
        return v.resizable ? SDL_WINDOW_RESIZABLE : 0;
    case TopLevelView::Menu:
        return SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_BORDERLESS;
    case TopLevelView::Tip:
        return SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_BORDERLESS;
    case TopLevelView::PlainDialog:
        return SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    case TopLevelView::Splash:
        return SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
    }
    return 0;
}

int DesktopScale(int asked) {
    if (asked > 0)
        return asked;
    // GTK's whole-number scale is what an X11 desktop sets for HiDPI.
    const char* gdk = SDL_getenv("GDK_SCALE");
    int scale = gdk ? std::atoi(gdk) : 1;
    return std::clamp(scale, 1, 4);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

std::unique_ptr<SdlDesktopDisplay> SdlDesktopDisplay::Create(int scale, std::string& error) {
    // The first click on an inactive window should reach the program, as it
    // does on Windows; closing the last OS window is the program's business
    // (it may ask to save first), not a reason for SDL to quit.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The pictures are the program's own: a plain surface per window.  (A
    // surface through a renderer would make SDL create the OS window anew,
    // losing what the desktop was told about it, such as its owner.)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a run
    // that nobody can see is headless, unless such a driver was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!wanted || !*wanted) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        error = std::string("no display (SDL found only its \"") + driver + "\" driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Rect bounds{}, usable{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        error = std::string("the desktop has no size (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = bounds;
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_StartTextInput();
    return std::unique_ptr<SdlDesktopDisplay>(
        new SdlDesktopDisplay(DesktopScale(scale), bounds, usable));
}

SdlDesktopDisplay::SdlDesktopDisplay(int scale, const SDL_Rect& bounds, const SDL_Rect& usable)
    : m_scale(scale), m_origin{bounds.x, bounds.y}, m_width(bounds.w / scale),
      m_height(bounds.h / scale), m_usable{usable.x, usable.y, usable.x + usable.w,
                                           usable.y + usable.h} {
    m_workArea =
        RECT{ToVirtual(usable.x, m_origin.x, scale), ToVirtual(usable.y, m_origin.y, scale),
             ToVirtual(usable.x + usable.w, m_origin.x, scale),
             ToVirtual(usable.y + usable.h, m_origin.y, scale)};
    m_workArea.left = std::clamp<LONG>(m_workArea.left, 0, m_width);
    m_workArea.top = std::clamp<LONG>(m_workArea.top, 0, m_height);
    m_workArea.right = std::clamp<LONG>(m_workArea.right, m_workArea.left, m_width);
    m_workArea.bottom = std::clamp<LONG>(m_workArea.bottom, m_workArea.top, m_height);
}

SdlDesktopDisplay::~SdlDesktopDisplay() {
    for (SDL_Cursor*& c : m_cursors)
        if (c)
            SDL_FreeCursor(c);
    // Owned windows go before their owners.
    for (Shown& s : m_windows)
        SDL_DestroyWindow(s.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlDesktopDisplay::Shown* SdlDesktopDisplay::FindShown(HWND hwnd) {
    for (Shown& s : m_windows)
        if (s.hwnd == hwnd)
            return &s;
    return nullptr;
}

SdlDesktopDisplay::Shown* SdlDesktopDisplay::FindShownById(Uint32 id) {
    for (Shown& s : m_windows)
        if (s.id == id)
            return &s;
    return nullptr;
}

// The desktop shows the window class's icon for the window (task bar,
// title bar); a class without one keeps the desktop's own.
void SdlDesktopDisplay::SetIcon(SDL_Window* window, HICON icon) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    if (!icon || !platform::IconPixels(icon, w, h, pixels))
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

SDL_Window* SdlDesktopDisplay::OsWindow(HWND hwnd) const {
    for (const Shown& s : m_windows)
        if (s.hwnd == hwnd)
            return s.window;
    return nullptr;
}

RECT SdlDesktopDisplay::ToOs(const RECT& r) const {
    return RECT{m_origin.x + r.left * m_scale, m_origin.y + r.top * m_scale,
                m_origin.x + r.right * m_scale, m_origin.y + r.bottom * m_scale};
}

RECT SdlDesktopDisplay::FromOs(const RECT& r) const {
    return RECT{ToVirtual(r.left, m_origin.x, m_scale), ToVirtual(r.top, m_origin.y, m_scale),
                ToVirtual(r.right, m_origin.x, m_scale), ToVirtual(r.bottom, m_origin.y, m_scale)};
}

// The usable part of the screen a window is on, by its middle: one the
// user took to another screen stays there.  Off every screen, the first.
RECT SdlDesktopDisplay::UsableAround(const RECT& os) const {
    const SDL_Point middle{static_cast<int>((os.left + os.right) / 2),
                           static_cast<int>((os.top + os.bottom) / 2)};
    const int screens = SDL_GetNumVideoDisplays();
    for (int i = 0; i < screens; ++i) {
        SDL_Rect bounds{}, usable{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0 || !SDL_PointInRect(&middle, &bounds))
            continue;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
            usable = bounds;
        return RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    }
    return m_usable;
}

// Only the program's own windows are kept on the usable part: its pop-ups
// go where it puts them, over a panel if need be, as menus do.
RECT SdlDesktopDisplay::FitOnDesktop(Shown& s, const RECT& shown, bool sizable) {
    if (!TopLevelView::Managed(s.view.kind))
        return shown;
    // The desktop's own account wins once it has one: the frame may have
    // changed since it was asked for.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(s.window, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0)
        s.frame = FrameExtents{left, top, right, bottom};
    const RECT os = ToOs(shown);
    return FromOs(DesktopPlacement::Fit(os, s.frame, UsableAround(os), sizable));
}

// SDL puts a window the desktop already framed by its inside corner, one
// not yet shown by its frame's outside corner (the window manager reads the
// place of a new window as its frame's): whichever SDL does now, the inside
// lands at `os`.
void SdlDesktopDisplay::MoveOsWindow(const Shown& s, const RECT& os) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(s.window, &top, &left, &bottom, &right) != 0)
        top = left = 0;
    SDL_SetWindowPosition(s.window, os.left - s.frame.left + left, os.top - s.frame.top + top);
}

bool SdlDesktopDisplay::Create(const TopLevelView& view) {
    const RECT os = ToOs(view.shown);
    int w = std::max<int>(1, os.right - os.left);
    int h = std::max<int>(1, os.bottom - os.top);
    std::string title = cp1252::ToUtf8(view.title);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), os.left, os.top, w, h, FlagsFor(view) | SDL_WINDOW_HIDDEN);
    if (!window)
        return false;
    // Dialogs are kept above their owners; pop-ups say whose they are too,
    // for a compositing desktop that shades or animates them with it.
    if (view.kind != TopLevelView::Frame && view.kind != TopLevelView::Splash)
        if (Shown* owner = FindShown(view.owner))
            SDL_SetWindowModalFor(window, owner->window);
    DesktopWindowHints::Tell(window, view);
    DesktopWindowHints::TellClass(window, m_appName);
    SetIcon(window, view.icon);
    Shown s;
    s.hwnd = view.hwnd;
    s.window = window;
    s.id = SDL_GetWindowID(window);
    s.view = view;
    s.view.minimized = s.view.maximized = false;
    s.asked = view.shown;
    // Placed before it is first shown, with the frame the desktop will
    // give it, so that the window neither jumps nor runs off the desktop.
    if (TopLevelView::Managed(view.kind) && !view.maximized) {
        if (TopLevelView::Decorated(view.kind))
            DesktopWindowHints::AskFrameExtents(window, s.frame);
        const RECT fitted = FitOnDesktop(s, view.shown, view.resizable);
        const RECT fittedOs = ToOs(fitted);
        MoveOsWindow(s, fittedOs);
        const int fw = fitted.right - fitted.left, fh = fitted.bottom - fitted.top;
        if (fw != view.shown.right - view.shown.left || fh != view.shown.bottom - view.shown.top) {
            SDL_SetWindowSize(window, std::max<int>(1, fittedOs.right - fittedOs.left),
                              std::max<int>(1, fittedOs.bottom - fittedOs.top));
            InputEvent ev;
            ev.kind = InputEvent::Resized;
            ev.window = view.hwnd;
            ev.width = fw;
            ev.height = fh;
            m_pending.push_back(ev);
        }
        ReportMove(view.hwnd, view.shown, fitted);
        s.view.shown = fitted;
    }
    m_windows.push_back(s);
    SDL_ShowWindow(window);
    if (view.maximized) {
        SDL_MaximizeWindow(window);
        m_windows.back().view.maximized = true;
    }
    return true;
}

void SdlDesktopDisplay::ReportMove(HWND hwnd, const RECT& asked, const RECT& fitted) {
    if (fitted.left == asked.left && fitted.top == asked.top)
        return;
    InputEvent ev;
    ev.kind = InputEvent::Moved;
    ev.window = hwnd;
    ev.x = fitted.left;
    ev.y = fitted.top;
    m_pending.push_back(ev);
}

void SdlDesktopDisplay::Place(Shown& s, const RECT& shown) {
    s.asked = shown;
    // A place the desktop gave the window earlier is old news now.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [&](const InputEvent& ev) { return ev.window == s.hwnd; }),
                    m_pending.end());
    const RECT fitted = FitOnDesktop(s, shown, false);
    const RECT& old = s.view.shown;
    if (fitted.left != old.left || fitted.top != old.top)
        MoveOsWindow(s, ToOs(fitted));
    int w = fitted.right - fitted.left, h = fitted.bottom - fitted.top;
    if (w != old.right - old.left || h != old.bottom - old.top)
        SDL_SetWindowSize(s.window, std::max(1, w * m_scale), std::max(1, h * m_scale));
    s.view.shown = fitted;
    // The window manager reports no move SDL asked for: the window layer
    // hears of the one the desktop made here.
    ReportMove(s.hwnd, shown, fitted);
}

bool SdlDesktopDisplay::SyncTopLevels(const std::vector<TopLevelView>& tops) {
    bool full = false;
    // Windows that went, or became another kind, lose their OS window.
    for (size_t i = m_windows.size(); i-- > 0;) {
        const Shown& s = m_windows[i];
        auto it = std::find_if(tops.begin(), tops.end(), [&](const TopLevelView& v) {
            return v.hwnd == s.hwnd && v.kind == s.view.kind;
        });
        if (it == tops.end()) {
            SDL_DestroyWindow(s.window);
            if (m_active == s.hwnd)
                m_active = nullptr;
            m_windows.erase(m_windows.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // New ones from the bottom up, so that each lands above those beneath.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Shown* s = FindShown(it->hwnd);
        if (!s) {
            if (Create(*it))
                full = true;
            continue;
        }
        if (it->title != s->view.title) {
            SDL_SetWindowTitle(s->window, cp1252::ToUtf8(it->title).c_str());
            s->view.title = it->title;
        }
        if (it->minimized != s->view.minimized) {
            if (it->minimized)
                SDL_MinimizeWindow(s->window);
            else
                SDL_RestoreWindow(s->window);
            s->view.minimized = it->minimized;
        }
        if (it->maximized != s->view.maximized) {
            if (it->maximized)
                SDL_MaximizeWindow(s->window);
            else
                SDL_RestoreWindow(s->window);
            s->view.maximized = it->maximized;
        }
        // The desktop decides where a maximised window goes.
        if (!it->maximized && !it->minimized && !SameRect(it->shown, s->asked)) {
            Place(*s, it->shown);
            full = true;
        }
        s->view.window = it->window;
        s->view.owner = it->owner;
        s->view.enabled = it->enabled;
        s->view.active = it->active;
        s->view.resizable = it->resizable;
    }
    // Keep the list in the window layer's order (topmost first).
    std::vector<Shown> ordered;
    ordered.reserve(m_windows.size());
    for (const TopLevelView& v : tops)
        if (Shown* s = FindShown(v.hwnd))
            ordered.push_back(*s);
    m_windows.swap(ordered);
    // A window the program made active comes to the front of the desktop.
    for (Shown& s : m_windows) {
        if (!s.view.active || s.hwnd == m_active)
            continue;
        m_active = s.hwnd;
        if (TopLevelView::Managed(s.view.kind))
            SDL_RaiseWindow(s.window);
    }
    return full;
}

void SdlDesktopDisplay::Present(const uint8_t* pixels, int width, int height, int stride,
                                const RECT& dirty) {
    if (!pixels || m_windows.empty())
        return;
    RECT area{std::max<LONG>(0, dirty.left), std::max<LONG>(0, dirty.top),
              std::min<LONG>(width, dirty.right), std::min<LONG>(height, dirty.bottom)};
    if (area.left >= area.right || area.top >= area.bottom)
        return;
    // SDL only reads the pixels here; the cast is what its API asks for.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels), width, height, 32, stride, SDL_PIXELFORMAT_RGB888);
    if (!screen)
        return;
    // Each OS window shows only its own top-level: what windows above it
    // painted over it on the virtual screen stays out (those windows have
    // OS windows of their own there; around decorated ones the desktop's
    // border shows, with nothing of ours beneath it).
    std::vector<RECT> above;
    for (const Shown& s : m_windows) {
        RECT part{std::max(area.left, s.view.shown.left), std::max(area.top, s.view.shown.top),
                  std::min(area.right, s.view.shown.right),
                  std::min(area.bottom, s.view.shown.bottom)};
        std::vector<RECT> pieces = SubtractRects(part, above);
        above.push_back(s.view.shown);
        if (pieces.empty() || s.view.minimized)
            continue;
        SDL_Surface* target = SDL_GetWindowSurface(s.window);
        if (!target)
            continue;
        std::vector<SDL_Rect> updated;
        for (const RECT& p : pieces) {
            SDL_Rect src{static_cast<int>(p.left), static_cast<int>(p.top),
                         static_cast<int>(p.right - p.left), static_cast<int>(p.bottom - p.top)};
            SDL_Rect dst{static_cast<int>(p.left - s.view.shown.left) * m_scale,
                         static_cast<int>(p.top - s.view.shown.top) * m_scale, src.w * m_scale,
                         src.h * m_scale};
            if (m_scale == 1)
                SDL_BlitSurface(screen, &src, target, &dst);
            else
                SDL_BlitScaled(screen, &src, target, &dst);
            updated.push_back(dst);
        }
        SDL_UpdateWindowSurfaceRects(s.window, updated.data(), static_cast<int>(updated.size()));
    }
    SDL_FreeSurface(screen);
}

bool SdlDesktopDisplay::TranslateWindowEvent(const SDL_WindowEvent& we, InputEvent& ev) {
    ev = InputEvent();
    Shown* s = FindShownById(we.windowID);
    switch (we.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        // The OS window's whole picture goes out again: the parts that
        // windows above it cover are not presented afresh, and the desktop
        // may have left anything there.
        if (s && SDL_GetWindowSurface(s->window))
            SDL_UpdateWindowSurface(s->window);
        ev.kind = InputEvent::Expose;
        return true;
    case SDL_WINDOWEVENT_MOVED: {
        // Only the window manager moves decorated windows by itself; the
        // program places its pop-ups, and late reports of where it put
        // them earlier must not pull them back.
        if (!s || !TopLevelView::Decorated(s->view.kind))
            return false;
        int x = ToVirtual(we.data1, m_origin.x, m_scale);
        int y = ToVirtual(we.data2, m_origin.y, m_scale);
        RECT& r = s->view.shown;
        if (x == r.left && y == r.top)
            return false;
        OffsetRect(&r, x - r.left, y - r.top);
        s->asked = r;
        ev.kind = InputEvent::Moved;
        ev.window = s->hwnd;
        ev.x = x;
        ev.y = y;
        return true;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        if (!s || !TopLevelView::Decorated(s->view.kind))
            return false;
        int w = we.data1 / m_scale, h = we.data2 / m_scale;
        RECT& r = s->view.shown;
        if (w == r.right - r.left && h == r.bottom - r.top)
            return false;
        r.right = r.left + w;
        r.bottom = r.top + h;
        s->asked = r;
        ev.kind = InputEvent::Resized;
        ev.window = s->hwnd;
        ev.width = w;
        ev.height = h;
        return true;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        if (!s)
            return false;
        s->view.minimized = we.event == SDL_WINDOWEVENT_MINIMIZED;
        s->view.maximized = we.event == SDL_WINDOWEVENT_MAXIMIZED;
        ev.kind = we.event == SDL_WINDOWEVENT_MINIMIZED   ? InputEvent::Minimized
                  : we.event == SDL_WINDOWEVENT_MAXIMIZED ? InputEvent::Maximized
                                                          : InputEvent::Restored;
        ev.window = s->hwnd;
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        ev.kind = InputEvent::FocusGained;
        if (s) {
            ev.window = s->hwnd;
            // A window under a modal dialog hands the focus on to it.
            if (!s->view.enabled)
                for (const Shown& o : m_windows)
                    if (o.view.owner == s->hwnd && o.view.enabled &&
                        TopLevelView::Managed(o.view.kind)) {
                        SDL_RaiseWindow(o.window);
                        break;
                    }
        }
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        // Focus passing between the program's own windows is no leaving:
        // the window that gets it is already known by now (or its event
        // waits in the queue).
        SDL_Window* focus = SDL_GetKeyboardFocus();
        if (focus && FindShownById(SDL_GetWindowID(focus)))
            return false;
        SDL_PumpEvents();
        SDL_Event next[16];
        int n = SDL_PeepEvents(next, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        for (int i = 0; i < n; ++i)
            if (next[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED &&
                FindShownById(next[i].window.windowID))
                return false;
        ev.kind = InputEvent::FocusLost;
        return true;
    }
    case SDL_WINDOWEVENT_CLOSE:
        ev.kind = s ? InputEvent::Close : InputEvent::Quit;
        ev.window = s ? s->hwnd : nullptr;
        return true;
    default:
        return false;
    }
}

bool SdlDesktopDisplay::Translate(SDL_Event& sdl, InputEvent& ev) {
    if (sdl.type == SDL_WINDOWEVENT)
        return TranslateWindowEvent(sdl.window, ev);
    // Mouse positions come relative to the OS window they hit.
    Uint32 id = 0;
    if (sdl.type == SDL_MOUSEMOTION)
        id = sdl.motion.windowID;
    else if (sdl.type == SDL_MOUSEBUTTONDOWN || sdl.type == SDL_MOUSEBUTTONUP)
        id = sdl.button.windowID;
    else if (sdl.type == SDL_MOUSEWHEEL)
        id = sdl.wheel.windowID;
    bool used = TranslateSdlEvent(sdl, static_cast<Uint16>(SDL_GetModState()), m_scale, ev);
    if (used && (ev.kind == InputEvent::MouseMove || ev.kind == InputEvent::ButtonDown ||
                 ev.kind == InputEvent::ButtonUp || ev.kind == InputEvent::Wheel)) {
        if (const Shown* s = FindShownById(id)) {
            ev.x += s->view.shown.left;
            ev.y += s->view.shown.top;
        }
    }
    if (used && ev.kind == InputEvent::KeyDown && ev.vk != VK_MENU &&
        (sdl.key.keysym.mod & KMOD_RALT) && !(sdl.key.keysym.mod & (KMOD_LALT | KMOD_CTRL))) {
        // Right Alt that makes the key type another character than its own
        // is AltGr (a euro sign for E, an at sign for Q): Windows reports it
        // as Ctrl and Alt together, so the key is no menu key ("&Edit" would
        // take AltGr+E) and matches no Alt accelerator.  Plain right Alt,
        // whose key types its own letter if anything, stays Alt.
        SDL_Event next;
        const SDL_Keycode sym = sdl.key.keysym.sym;
        auto ownCharacter = [sym](const char* text) {
            return sym > 0 && sym < 0x80 && text[0] && !text[1] &&
                   std::tolower(static_cast<unsigned char>(text[0])) == std::tolower(sym);
        };
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_TEXTINPUT && !ownCharacter(next.text.text)) {
            InputEvent ctrl;
            ctrl.kind = InputEvent::KeyDown;
            ctrl.vk = VK_CONTROL;
            ctrl.control = ctrl.alt = true;
            ev.control = true;
            m_pending.push_back(ev);
            SDL_PollEvent(&next);
            InputEvent text;
            if (TranslateSdlEvent(next, static_cast<Uint16>(SDL_GetModState()), m_scale, text))
                m_pending.push_back(text);
            InputEvent release = ctrl;
            release.kind = InputEvent::KeyUp;
            release.control = false;
            m_pending.push_back(release);
            ev = ctrl;
            return true;
        }
    }
    if (used && ev.kind == InputEvent::DropFiles) {
        // SDL gives a drop no position: it lands where the pointer is.
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        ev.x = ToVirtual(x, m_origin.x, m_scale);
        ev.y = ToVirtual(y, m_origin.y, m_scale);
    }
    if (sdl.type == SDL_DROPFILE || sdl.type == SDL_DROPTEXT)
        SDL_free(sdl.drop.file);
    return used;
}

bool SdlDesktopDisplay::PollEvent(InputEvent& ev) {
    if (!m_pending.empty()) {
        ev = m_pending.front();
        m_pending.pop_front();
        return true;
    }
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl))
        if (Translate(sdl, ev))
            return true;
    return false;
}

bool SdlDesktopDisplay::WaitEvent(InputEvent& ev, int timeoutMs) {
    // Polled, not SDL_WaitEventTimeout: its X11 wake-up goes to a window that
    // may be gone by then (a pop-up menu that just closed), and an X error
    // on that ends the process.
    Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, timeoutMs));
    for (;;) {
        if (PollEvent(ev))
            return true;
        Uint64 now = SDL_GetTicks64();
        if (now >= deadline)
            return false;
        SDL_Delay(static_cast<Uint32>(std::min<Uint64>(deadline - now, 5)));
    }
}

void SdlDesktopDisplay::SetCursorShape(int idc) {
    if (idc == m_cursorShape)
        return;
    SDL_SystemCursor shape = SdlCursorFor(idc);
    if (!m_cursors[shape])
        m_cursors[shape] = SDL_CreateSystemCursor(shape);
    if (m_cursors[shape]) {
        SDL_SetCursor(m_cursors[shape]);
        m_cursorShape = idc;
    }
}

void SdlDesktopDisplay::BringToFront() {
    // Bottom up, so the program's windows keep their order among themselves.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if (!TopLevelView::Managed(it->view.kind))
            continue;
        if (SDL_GetWindowFlags(it->window) & SDL_WINDOW_MINIMIZED)
            SDL_RestoreWindow(it->window);
        SDL_RaiseWindow(it->window);
    }
}

} // namespace platform
