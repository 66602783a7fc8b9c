// The program on the real desktop through SDL2: every shown top-level
// window of the virtual screen gets an OS window of its own, placed where
// the window layer places it.  Frames and dialogs are decorated by the
// desktop's window manager (the OS window shows them without their own
// border and caption); a dialog is transient for its owner; menus, lists and
// tips are override-redirect pop-ups that take no focus; a captionless
// window without an owner (the splash) is borderless.  No desktop
// background is ever shown: the virtual screen takes the desktop's size and
// work area, and only the top-levels' pixels reach the OS.
//
// What the window manager does (move, size, close, minimise, maximise,
// focus) comes back as input events for the window concerned; mouse input
// comes back in virtual-screen coordinates whichever OS window it hit.
//
// Works with SDL's "dummy" driver, which tests use.
#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/internal/DesktopPlacement.h"
#include "platform/window/DisplayBackend.h"

namespace platform {

class SdlDesktopDisplay : public DisplayBackend {
public:
    // Null, with the reason in `error`, when SDL cannot show a window: no
    // display at all, or only SDL's invisible "offscreen" or "dummy" drivers
    // when SDL_VIDEODRIVER did not ask for them.  `scale` 0 takes the
    // desktop's own whole-number scale (GDK_SCALE), else 1.
    static std::unique_ptr<SdlDesktopDisplay> Create(int scale, std::string& error);
    ~SdlDesktopDisplay() override;
    SdlDesktopDisplay(const SdlDesktopDisplay&) = delete;
    SdlDesktopDisplay& operator=(const SdlDesktopDisplay&) = delete;

    // The desktop in virtual-screen pixels: its size, and its usable part
    // (without panels and task bars) as the work area.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    RECT WorkArea() const { return m_workArea; }
    int Scale() const { return m_scale; }
    // The application's name, which its windows carry to the desktop as
    // their class (see DesktopAppId).
    void SetAppName(const std::string& name) { m_appName = name; }

    bool ShowsTopLevels() const override { return true; }
    bool SyncTopLevels(const std::vector<TopLevelView>& tops) override;
    void Present(const uint8_t* pixels, int width, int height, int stride,
                 const RECT& dirty) override;
    bool PollEvent(InputEvent& ev) override;
    bool WaitEvent(InputEvent& ev, int timeoutMs) override;
    void SetCursorShape(int idc) override;
    void BringToFront() override;

    // The OS window showing a top-level (null: none), for tests.
    SDL_Window* OsWindow(HWND hwnd) const;
    size_t OsWindowCount() const { return m_windows.size(); }

private:
    struct Shown {
        HWND hwnd = nullptr;
        SDL_Window* window = nullptr;
        Uint32 id = 0;
        // Where the OS window is, as placed or as the window manager last
        // reported it.
        TopLevelView view;
        // What the window layer last asked for, or the window manager last
        // reported: changes in what the window layer says are carried to
        // the OS, nothing else, so the two never fight over a window (one
        // that keeps a place the desktop cannot give is not moved again).
        RECT asked{};
        FrameExtents frame; // the desktop's frame around it, once known
    };

    SdlDesktopDisplay(int scale, const SDL_Rect& bounds, const SDL_Rect& usable);
    bool Create(const TopLevelView& view);
    static void SetIcon(SDL_Window* window, HICON icon);
    void Place(Shown& s, const RECT& shown);
    // Tells the window layer of a window the desktop placed away from where
    // it was asked to be.
    void ReportMove(HWND hwnd, const RECT& asked, const RECT& fitted);
    RECT ToOs(const RECT& r) const;
    RECT FromOs(const RECT& r) const;
    RECT UsableAround(const RECT& os) const;
    RECT FitOnDesktop(Shown& s, const RECT& shown, bool sizable);
    void MoveOsWindow(const Shown& s, const RECT& os);
    Shown* FindShown(HWND hwnd);
    Shown* FindShownById(Uint32 id);
    bool Translate(SDL_Event& sdl, InputEvent& ev);
    bool TranslateWindowEvent(const SDL_WindowEvent& we, InputEvent& ev);
    bool FocusLostDue(InputEvent& ev);

    int m_scale;
    std::string m_appName;
    POINT m_origin; // where the virtual screen's (0, 0) is on the desktop
    int m_width;
    int m_height;
    RECT m_workArea;
    RECT m_usable; // the first screen's work area in desktop pixels
    // What the display did to a window on its own (kept it on the desktop)
    // and tells the window layer before any OS input.
    std::deque<InputEvent> m_pending;
    std::vector<Shown> m_windows; // topmost first, as last synced
    HWND m_active = nullptr;
    Uint64 m_focusLostAt = 0;
    SDL_Cursor* m_cursors[SDL_NUM_SYSTEM_CURSORS] = {};
    int m_cursorShape = 0;
};

} // namespace platform
