/*
 * Holds the picture all painting goes to and keeps track of the part not yet shown. Painters draw
 * on the cairo surface and call MarkDirty; Present passes the gathered rectangle to the backend
 * and empties it. Resize replaces the surface, so a pointer taken from Surface before it must not
 * be used afterwards.
 */
#include "platform/window/Screen.h"

#include <algorithm>
#include <cairo.h>

#include "platform/gdi/SystemMetrics.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/WinUser.h"

namespace platform {

Screen::Screen(int width, int height) {
    Resize(width, height);
}

Screen::~Screen() {
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

void Screen::Resize(int width, int height) {
    if (m_surface)
        cairo_surface_destroy(m_surface);
    // Keeps at least one pixel each way, so a size of 0 or less still gives a picture.
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
    m_workArea = RECT{0, 0, m_width, m_height};
    SystemMetrics::SetScreenSize(m_width, m_height);
    MarkAllDirty();
}

void Screen::SetWorkArea(const RECT& r) {
    // Left and top come first because they are the lower limits for right and bottom. On a screen
    // 800 wide, left 900 and right 100 both become 800, an empty area and not a reversed one.
    m_workArea.left = std::clamp<LONG>(r.left, 0, m_width);
    m_workArea.top = std::clamp<LONG>(r.top, 0, m_height);
    m_workArea.right = std::clamp<LONG>(r.right, m_workArea.left, m_width);
    m_workArea.bottom = std::clamp<LONG>(r.bottom, m_workArea.top, m_height);
}

COLORREF Screen::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    // RGB24 keeps a pixel in 32 bits with red in bits 16 to 23, while COLORREF has red lowest,
    // hence the repacking.
    uint32_t v = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

bool Screen::SavePng(const std::string& path) const {
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Screen::MarkDirty(const RECT& r) {
    const RECT whole{0, 0, m_width, m_height};
    RECT c;
    // Keeps one bounding rectangle: marks at opposite corners make everything between them dirty
    // too.
    if (::IntersectRect(&c, &r, &whole))
        ::UnionRect(&m_dirty, &m_dirty, &c);
}

void Screen::MarkAllDirty() {
    m_dirty = RECT{0, 0, m_width, m_height};
}

bool Screen::HasDirty() const {
    return m_dirty.left < m_dirty.right && m_dirty.top < m_dirty.bottom;
}

void Screen::Present(DisplayBackend* backend) {
    // Without a backend the dirty area is kept, ready for a later call that has one.
    if (!backend || !HasDirty())
        return;
    cairo_surface_flush(m_surface);
    backend->Present(cairo_image_surface_get_data(m_surface), m_width, m_height,
                     cairo_image_surface_get_stride(m_surface), m_dirty);
    m_dirty = RECT{};
}

} // namespace platform
