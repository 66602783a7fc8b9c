/*
 * Shows the virtual screen in one OS window and turns what SDL reports into input events. Create
 * starts SDL's video subsystem and opens the window before any object exists, so each failure
 * after that start has to undo it. Pixels go out through Present, which clips, scales and copies
 * the changed part. Input comes in through PollEvent and WaitEvent, which both pass SDL events to
 * Translate until one is of use.
 */
#include "platform/display/SdlDisplay.h"

#include <algorithm>

#include "platform/core/Cp1252.h"
#include "platform/display/internal/SdlCursors.h"
#include "platform/display/internal/SdlInput.h"

namespace platform {
std::unique_ptr<SdlDisplay> SdlDisplay::Create(const Options& options, std::string& error) {
    int scale = std::max(1, options.scale);
    if (options.width <= 0 || options.height <= 0) {
        error = "the screen has no size";
        return nullptr;
    }
    // The first click on an inactive window should reach the program, as it
    // does on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL counts the starts of a subsystem, so each success here needs one SDL_QuitSubSystem: from
    // the failure paths below, or from the destructor once an object exists.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a run
    // that nobody can see is headless, unless such a driver was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as unset. With it set to "dummy" the same driver is
    // accepted.
    if (driver && (!wanted || !*wanted) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        error = std::string("no display (SDL found only its \"") + driver + "\" driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::string title = cp1252::ToUtf8(options.title);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width * scale, options.height * scale, 0);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_StartTextInput();
    // The constructor is private, which std::make_unique could not reach. The object takes over
    // the window and the subsystem start.
    return std::unique_ptr<SdlDisplay>(new SdlDisplay(window, scale));
}

SdlDisplay::SdlDisplay(SDL_Window* window, int scale) : m_window(window), m_scale(scale) {}

SdlDisplay::~SdlDisplay() {
    for (SDL_Cursor*& c : m_cursors)
        if (c)
            SDL_FreeCursor(c);
    // Cursors and window go before the subsystem they belong to.
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::Present(const uint8_t* pixels, int width, int height, int stride,
                         const RECT& dirty) {
    // Clips the dirty rectangle to the screen: left -5 and right 20 give x 0 and width 20. An
    // empty result ends the call before SDL is touched.
    SDL_Rect src;
    src.x = std::max<int>(0, dirty.left);
    src.y = std::max<int>(0, dirty.top);
    src.w = std::min<int>(width, dirty.right) - src.x;
    src.h = std::min<int>(height, dirty.bottom) - src.y;
    if (!pixels || src.w <= 0 || src.h <= 0)
        return;
    // This surface belongs to the window and must not be freed here, unlike the wrapper made
    // below.
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target)
        return;
    // SDL only reads the pixels here; the cast is what its API asks for.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels), width, height, 32, stride, SDL_PIXELFORMAT_RGB888);
    if (!screen)
        return;
    SDL_Rect dst = {src.x * m_scale, src.y * m_scale, src.w * m_scale, src.h * m_scale};
    if (m_scale == 1)
        SDL_BlitSurface(screen, &src, target, &dst);
    else
        SDL_BlitScaled(screen, &src, target, &dst);
    // Frees only the wrapper; the pixels stay the caller's.
    SDL_FreeSurface(screen);
    SDL_UpdateWindowSurfaceRects(m_window, &dst, 1);
}

bool SdlDisplay::Translate(SDL_Event& sdl, InputEvent& ev) {
    bool used = TranslateSdlEvent(sdl, static_cast<Uint16>(SDL_GetModState()), m_scale, ev);
    if (used && ev.kind == InputEvent::DropFiles) {
        // SDL gives a drop no position: it lands where the pointer was last seen.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        ev.x = x / m_scale;
        ev.y = y / m_scale;
    }
    // The event owns this string, so it is freed whether or not the event was used, and only after
    // TranslateSdlEvent has read it.
    if (sdl.type == SDL_DROPFILE || sdl.type == SDL_DROPTEXT)
        SDL_free(sdl.drop.file);
    if (sdl.type == SDL_WINDOWEVENT && sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SDL_GetWindowSurface(m_window); // the old surface went with the old size
    return used;
}

bool SdlDisplay::PollEvent(InputEvent& ev) {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl))
        if (Translate(sdl, ev))
            return true;
    return false;
}

bool SdlDisplay::WaitEvent(InputEvent& ev, int timeoutMs) {
    // A fixed deadline keeps unused events from extending the wait: with 100 ms asked and such an
    // event after 30, the next wait is at most 70. A zero or negative timeout polls once.
    Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, timeoutMs));
    for (;;) {
        if (PollEvent(ev))
            return true;
        Uint64 now = SDL_GetTicks64();
        if (now >= deadline)
            return false;
        SDL_Event sdl;
        if (SDL_WaitEventTimeout(&sdl, static_cast<int>(deadline - now)) && Translate(sdl, ev))
            return true;
    }
}

void SdlDisplay::SetCursorShape(int idc) {
    if (idc == m_cursorShape)
        return;
    SDL_SystemCursor shape = SdlCursorFor(idc);
    // Cursors are created on first use and kept until destruction. If creation fails,
    // m_cursorShape stays as it was, so the next call tries again.
    if (!m_cursors[shape])
        m_cursors[shape] = SDL_CreateSystemCursor(shape);
    if (m_cursors[shape]) {
        SDL_SetCursor(m_cursors[shape]);
        m_cursorShape = idc;
    }
}

void SdlDisplay::BringToFront() {
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
}

void SdlDisplay::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(m_window, cp1252::ToUtf8(title).c_str());
}

} // namespace platform
