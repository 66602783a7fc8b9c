// The virtual screen shown in an OS window through SDL2, and the OS input
// read from it.  The window is exactly the virtual screen, magnified by a
// whole `scale`; the window layer chooses the screen's size (by default so
// the main frame fills it).  Input comes back in virtual-screen pixels.
//
// SDL's video subsystem is started by Create and stopped when the last
// display is destroyed.  Works with SDL's "dummy" driver, which tests use.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/window/DisplayBackend.h"

namespace platform {

class SdlDisplay : public DisplayBackend {
public:
    struct Options {
        int width = 640; // virtual-screen pixels
        int height = 480;
        int scale = 1;
        std::string title; // Windows-1252
    };
    // Null, with the reason in `error`, when SDL cannot show a window: no
    // display at all, or only SDL's invisible "offscreen" or "dummy" drivers
    // when SDL_VIDEODRIVER did not ask for them.
    static std::unique_ptr<SdlDisplay> Create(const Options& options, std::string& error);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void Present(const uint8_t* pixels, int width, int height, int stride,
                 const RECT& dirty) override;
    bool PollEvent(InputEvent& ev) override;
    bool WaitEvent(InputEvent& ev, int timeoutMs) override;
    void SetCursorShape(int idc) override;
    void BringToFront() override;

    void SetTitle(const std::string& title);
    SDL_Window* Window() const { return m_window; }
    int Scale() const { return m_scale; }

private:
    SdlDisplay(SDL_Window* window, int scale);
    bool Translate(SDL_Event& sdl, InputEvent& ev);

    SDL_Window* m_window;
    int m_scale;
    SDL_Cursor* m_cursors[SDL_NUM_SYSTEM_CURSORS] = {};
    int m_cursorShape = 0;
};

} // namespace platform
