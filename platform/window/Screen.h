// The virtual screen: one cairo RGB24 image that every top-level window,
// dialog, menu, tip and pop-up paints straight onto.  Headless it lives only
// in memory (tests read its pixels or save it as PNG); with a display
// backend installed the parts that changed are presented through it.
//
// The work area is the part of the screen a program may fill with its frame
// (SystemParametersInfo SPI_GETWORKAREA); it is the whole screen unless set.
#pragma once

#include <string>

#include "platform/gdi/GdiDefs.h"
#include "platform/window/Forward.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Screen {
public:
    Screen(int width, int height);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // A new, blank picture of this size; the work area becomes the whole screen.
    void Resize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    cairo_surface_t* Surface() const { return m_surface; }
    RECT WorkArea() const { return m_workArea; }
    void SetWorkArea(const RECT& r);

    COLORREF Pixel(int x, int y) const;
    bool SavePng(const std::string& path) const;

    // Painting marks what changed; Present hands that part to the backend.
    void MarkDirty(const RECT& r);
    void MarkAllDirty();
    bool HasDirty() const;
    void Present(DisplayBackend* backend);

private:
    int m_width = 0;
    int m_height = 0;
    cairo_surface_t* m_surface = nullptr;
    RECT m_workArea{};
    RECT m_dirty{};
};

} // namespace platform
