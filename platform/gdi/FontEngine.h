// Turns a LOGFONT at a device size into a loaded face with whole-pixel
// metrics and per-character advances, the way the window system measures:
// every character of a string advances by its own rounded width, so a
// string's extent is the sum of its characters' widths and drawing puts
// each glyph exactly where measuring said it would be.  Faces are loaded by
// file path with hinting off, so measuring is the same on every machine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/GdiDefs.h"

typedef struct _cairo_font_face cairo_font_face_t;
struct FT_FaceRec_;
typedef struct _cairo cairo_t;

namespace platform {

struct FontInstance {
    cairo_font_face_t* face = nullptr; // owned by the engine, lives for the run
    std::string file;
    std::string family;
    double emPixels = 0; // em size in device pixels
    double xScale = 1;   // horizontal stretch asked for by lfWidth
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool fixedPitch = false;
    bool scalable = true;
    int widths[256] = {};
    // A and B of each character's ABC widths; C is the width less A and B.
    // Outline faces read them from every glyph's outline, which only the
    // form fonts ask for: they are filled by FontEngine::ReadABCWidths.
    mutable int abcA[256] = {};
    mutable int abcB[256] = {};
    mutable bool abcRead = false;
    FT_FaceRec_* outlines = nullptr; // the face they are read from
    unsigned glyphs[256] = {};
    int underlinePos = 0; // below the baseline, pixels
    int underlineThickness = 1;
    int strikeOutPos = 0; // above the baseline, pixels
};

// Makes `font` the context's font, unhinted as it was measured, in grey
// levels or (for a monochrome target) without antialiasing: every drawing of
// text and of a glyph's coverage sets the font up this one way.
void SelectFontInto(cairo_t* cr, const FontInstance& font, bool mono = false);

// One style of a face the program can ask for by name.
struct FaceStyle {
    std::string family;
    bool bold = false;
    bool italic = false;
    bool scalable = true;
    bool fixedPitch = false;
    int familyKind = FF_DONTCARE; // FF_SWISS, FF_ROMAN, FF_MODERN...
};

class FontEngine {
public:
    // height and width in device pixels with the LOGFONT's meaning (negative
    // height: character height; positive: cell height; 0: default).
    static std::shared_ptr<const FontInstance> Get(const LOGFONT& lf, int height, int width);
    // Fills the font's ABC widths, once.
    static void ReadABCWidths(const FontInstance& font);
    // Adds the faces of a font file to the process's own font set; returns
    // the number of faces added (0 if the file is no font).  Calls count, so
    // each add needs its own remove.
    static int AddFontResource(const char* path);
    static bool RemoveFontResource(const char* path);
    // Whether the file's first face opens; the face stays open for the
    // program's later use of the file, which then reads it no more.
    static bool OpensAsFont(const char* path);
    // The faces font enumeration shows: Arial, Courier New and Times New
    // Roman (which stand for installed faces), then the faces of font files
    // the program added, all in a fixed order so every machine lists the
    // same.
    static std::vector<FaceStyle> Styles();
    // The file that a face name resolves to (for tests and diagnostics).
    static std::string ResolveFile(const char* face, bool bold, bool italic);
};

} // namespace platform

// Font files named by the program's code: Windows-style paths; a bare name
// is looked up in the current folder and then the program's folder.
int AddFontResource(LPCSTR path);
BOOL RemoveFontResource(LPCSTR path);
// Writes a small font resource file `fotFile` that stands for the font file
// `fontFile` (in `path` when given, else the current folder); AddFontResource
// of it adds that font.  Fails when the font file is missing or no font, or
// `fotFile` already exists.
BOOL CreateScalableFontResource(DWORD hidden, LPCSTR fotFile, LPCSTR fontFile, LPCSTR path);
