// Baseline for start-up: the least a program with our display stack does
// before its first frame.  It opens a window on SDL's dummy driver, draws a
// line of text with a font file opened directly (FreeType, no fontconfig)
// through cairo, presents the frame and says how long that took since the
// process started.
//
// QOR_STARTUP_TIMING holds the launcher's CLOCK_MONOTONIC time in
// nanoseconds, taken just before it started this process.
#include <SDL.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double MillisecondsSince(const char* launchNs) {
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const double nowNs = now.tv_sec * 1e9 + now.tv_nsec;
    return (nowNs - std::strtod(launchNs, nullptr)) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const char* font = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600, 0);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, font, 0, &face) != 0) {
        std::fprintf(stderr, "cannot open %s\n", font);
        return 1;
    }
    SDL_LockSurface(screen);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(screen->pixels), CAIRO_FORMAT_RGB24, screen->w, screen->h,
        screen->pitch);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_set_font_face(cr, cairoFace);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 20, 40);
    cairo_show_text(cr, "Quorvane start-up baseline");
    cairo_surface_flush(surface);
    SDL_UnlockSurface(screen);
    SDL_UpdateWindowSurface(window);
    if (const char* launch = std::getenv("QOR_STARTUP_TIMING"))
        std::fprintf(stderr, "first frame after %.3f ms\n", MillisecondsSince(launch));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
