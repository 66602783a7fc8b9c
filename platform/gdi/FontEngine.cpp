#include "platform/gdi/FontEngine.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/core/Cp1252.h"
#include "platform/core/FileStamp.h"
#include "platform/core/SystemPaths.h"
#include "platform/gdi/FontFile.h"

namespace platform {
namespace {

struct LoadedFace {
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
    // The file as it was when the face was opened; unknown when it did not stat.
    FileStamp stamp;
};

struct AddedFace {
    std::string path;
    long index;
    std::string family; // lower case
    bool bold;
    bool italic;
    int count;        // outstanding AddFontResource calls
    std::string name; // as the file spells it
    bool scalable;
    bool fixedPitch;
};

struct Engine {
    std::mutex lock;
    FT_Library library = nullptr;
    std::map<std::pair<std::string, long>, LoadedFace> faces;
    std::map<std::tuple<std::string, long, int, int, int, int>, std::shared_ptr<FontInstance>>
        instances;
    std::vector<AddedFace> added;
    std::map<std::tuple<std::string, bool, bool>, std::pair<std::string, long>> resolved;
    // What Get answered for a face name, weight, style flags and size: text
    // calls in a row ask for one font again and again.  Emptied whenever
    // the process's own fonts change, as they come first in resolving.
    std::map<std::tuple<std::string, LONG, int, int, int>, std::shared_ptr<FontInstance>> asked;
};

Engine& E() {
    static Engine* e = [] {
        auto* n = new Engine;
        FT_Init_FreeType(&n->library);
        return n;
    }();
    return *e;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    return s;
}

// Faces the program names, mapped to installed faces with the same metrics.
std::string Alias(const std::string& face) {
    static const std::pair<const char*, const char*> kAliases[] = {
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"ms shell dlg", "Liberation Sans"},
        {"system", "Liberation Sans"},
        {"", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"tms rmn", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"fixedsys", "Liberation Mono"},
        {"terminal", "Liberation Mono"},
    };
    std::string l = Lower(face);
    for (const auto& a : kAliases)
        if (l == a.first)
            return a.second;
    return face;
}

// The faces the program draws with, found by their files: the first
// question to fontconfig makes it read its whole configuration, a good part
// of the program's start.  Other names, and these when their files are
// missing, go to fontconfig, which gives these same files for them.
std::pair<std::string, long> KnownFace(const std::string& family, bool bold, bool italic) {
    struct Known {
        const char* family; // lower case
        const char* stem;   // styles: regular, bold, italic, bold italic
        const char* styles[4];
    };
    static const Known kKnown[] = {
        {"liberation sans",
         "/usr/share/fonts/truetype/liberation/LiberationSans-",
         {"Regular", "Bold", "Italic", "BoldItalic"}},
        {"liberation serif",
         "/usr/share/fonts/truetype/liberation/LiberationSerif-",
         {"Regular", "Bold", "Italic", "BoldItalic"}},
        {"liberation mono",
         "/usr/share/fonts/truetype/liberation/LiberationMono-",
         {"Regular", "Bold", "Italic", "BoldItalic"}},
        {"dejavu sans",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans",
         {"", "-Bold", "-Oblique", "-BoldOblique"}},
    };
    const std::string lower = Lower(family);
    for (const Known& k : kKnown) {
        if (lower != k.family)
            continue;
        std::string path =
            std::string(k.stem) + k.styles[(bold ? 1 : 0) + (italic ? 2 : 0)] + ".ttf";
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return {path, 0};
        break;
    }
    return {"", 0};
}

std::pair<std::string, long> FontconfigMatch(const std::string& family, bool bold, bool italic) {
    if (auto known = KnownFace(family, bold, italic); !known.first.empty())
        return known;
    std::pair<std::string, long> out{"", 0};
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            out.first = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out.second = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return out;
}

// Caller holds the lock.
std::pair<std::string, long> Resolve(Engine& e, const char* faceName, bool bold, bool italic) {
    std::string face = faceName ? faceName : "";
    std::string lower = Lower(face);
    // The process's own fonts come first; the closest style wins.
    const AddedFace* best = nullptr;
    int bestScore = -1;
    for (const AddedFace& a : e.added) {
        if (a.family != lower)
            continue;
        int score = (a.bold == bold) * 2 + (a.italic == italic);
        if (score > bestScore)
            best = &a, bestScore = score;
    }
    if (best)
        return {best->path, best->index};
    std::string family = Alias(face);
    auto key = std::make_tuple(family, bold, italic);
    auto it = e.resolved.find(key);
    if (it != e.resolved.end())
        return it->second;
    auto found = FontconfigMatch(family, bold, italic);
    if (found.first.empty() && family != "Liberation Sans")
        found = FontconfigMatch("Liberation Sans", bold, italic);
    e.resolved[key] = found;
    return found;
}

// Caller holds the lock.
LoadedFace* Load(Engine& e, const std::string& path, long index) {
    auto key = std::make_pair(path, index);
    auto it = e.faces.find(key);
    if (it != e.faces.end())
        return &it->second;
    LoadedFace lf;
    lf.stamp = FileStamp::Of(path);
    if (FontFile::OpenFace(e.library, path.c_str(), index, &lf.ft) != 0)
        return nullptr;
    lf.cairo = cairo_ft_font_face_create_for_ft_face(lf.ft, FT_LOAD_NO_HINTING);
    return &(e.faces[key] = lf);
}

// The open face of a file that has not changed since it was opened; null
// when there is none or the file changed or went.  Caller holds the lock.
LoadedFace* OpenAsItIs(Engine& e, const std::string& path, long index) {
    auto it = e.faces.find(std::make_pair(path, index));
    if (it == e.faces.end() || !it->second.stamp.exists)
        return nullptr;
    if (FileStamp::Of(path) != it->second.stamp)
        return nullptr;
    return &it->second;
}

uint32_t CodePoint(unsigned char c) {
    std::string u = cp1252::ToUtf8(std::string(1, static_cast<char>(c)));
    const unsigned char* p = reinterpret_cast<const unsigned char*>(u.data());
    if (u.size() == 1)
        return p[0];
    if (u.size() == 2)
        return ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    if (u.size() == 3)
        return ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    return '?';
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// The average character width the window system reports: lower-case letters
// and the space weighted by how often they occur in English text.  Fonts
// with the same advances as the program's original faces then report the
// same average, whatever their own OS/2 table says.
double WeightedAverage(FT_Face ft) {
    static const int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                     56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    double sum = 0;
    for (int i = 0; i < 27; ++i) {
        FT_Fixed adv = 0;
        FT_UInt g = FT_Get_Char_Index(ft, i < 26 ? 'a' + i : ' ');
        if (g)
            FT_Get_Advance(ft, g, FT_LOAD_NO_SCALE, &adv);
        sum += double(adv) * kWeights[i];
    }
    return sum > 0 ? sum / 1000 : (ft->units_per_EM ? ft->units_per_EM / 2.0 : 1024);
}

std::shared_ptr<FontInstance> Build(LoadedFace& lf, const LOGFONT& logfont, int height, int width) {
    FT_Face ft = lf.ft;
    auto fi = std::make_shared<FontInstance>();
    fi->face = lf.cairo;
    fi->family = ft->family_name ? ft->family_name : "";
    fi->weight = logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : logfont.lfWeight;
    fi->italic = logfont.lfItalic != 0;
    fi->underline = logfont.lfUnderline != 0;
    fi->strikeOut = logfont.lfStrikeOut != 0;
    fi->fixedPitch = FT_IS_FIXED_WIDTH(ft);
    fi->scalable = FT_IS_SCALABLE(ft);
    for (int c = 0; c < 256; ++c)
        fi->glyphs[c] = FT_Get_Char_Index(ft, CodePoint(static_cast<unsigned char>(c)));

    if (fi->scalable) {
        double upem = ft->units_per_EM ? ft->units_per_EM : 2048;
        const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        const TT_HoriHeader* hhea =
            static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
        double winAscent = os2 ? os2->usWinAscent : ft->ascender;
        double winDescent = os2 ? os2->usWinDescent : -ft->descender;
        if (winAscent + winDescent <= 0)
            winAscent = upem * 0.9, winDescent = upem * 0.2;
        double em;
        if (height < 0)
            em = -height;
        else if (height > 0)
            em = height * upem / (winAscent + winDescent);
        else
            em = 16 * upem / (winAscent + winDescent);
        fi->emPixels = em;
        fi->ascent = Round(winAscent * em / upem);
        fi->descent = Round((winAscent + winDescent) * em / upem) - fi->ascent;
        fi->internalLeading = fi->ascent + fi->descent - Round(em);
        if (fi->internalLeading < 0)
            fi->internalLeading = 0;
        if (hhea) {
            double gap =
                hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
            fi->externalLeading = gap > 0 ? Round(gap * em / upem) : 0;
        }
        if (width > 0)
            fi->xScale = width / (WeightedAverage(ft) * em / upem);
        for (int c = 0; c < 256; ++c) {
            FT_Fixed adv = 0;
            if (fi->glyphs[c] || c == 0)
                FT_Get_Advance(ft, fi->glyphs[c], FT_LOAD_NO_SCALE, &adv);
            fi->widths[c] = Round(adv * em * fi->xScale / upem);
        }
        fi->outlines = ft;
        fi->aveCharWidth = Round(WeightedAverage(ft) * em * fi->xScale / upem);
        double ulPos = ft->underline_position, ulThick = ft->underline_thickness;
        fi->underlinePos = std::max(1, Round(-ulPos * em / upem));
        fi->underlineThickness = std::max(1, Round(ulThick * em / upem));
        double stPos = os2 && os2->yStrikeoutPosition ? os2->yStrikeoutPosition : winAscent / 3;
        fi->strikeOutPos = Round(stPos * em / upem);
    } else {
        // Bitmap faces come in fixed sizes: take the one nearest the request.
        int want = height < 0 ? -height : (height > 0 ? height : 16);
        int best = 0;
        for (int i = 1; i < ft->num_fixed_sizes; ++i)
            if (std::abs(ft->available_sizes[i].height - want) <
                std::abs(ft->available_sizes[best].height - want))
                best = i;
        if (ft->num_fixed_sizes > 0)
            FT_Select_Size(ft, best);
        const FT_Size_Metrics& m = ft->size->metrics;
        fi->emPixels = m.y_ppem;
        fi->ascent = static_cast<int>(m.ascender >> 6);
        fi->descent = static_cast<int>(-m.descender >> 6);
        for (int c = 0; c < 256; ++c) {
            FT_Fixed adv = 0;
            if (fi->glyphs[c])
                FT_Get_Advance(ft, fi->glyphs[c], FT_LOAD_DEFAULT, &adv);
            fi->widths[c] = static_cast<int>((adv + 0x8000) >> 16);
            fi->abcB[c] = fi->widths[c];
        }
        fi->abcRead = true;
        int sum = 0, n = 0;
        for (int c = 'a'; c <= 'z'; ++c)
            sum += fi->widths[c], ++n;
        fi->aveCharWidth = n ? (sum + n / 2) / n : 0;
        fi->underlinePos = 1;
        fi->strikeOutPos = fi->ascent / 3;
    }
    fi->maxCharWidth = *std::max_element(fi->widths, fi->widths + 256);
    return fi;
}

} // namespace

std::shared_ptr<const FontInstance> FontEngine::Get(const LOGFONT& lf, int height, int width) {
    Engine& e = E();
    std::lock_guard<std::mutex> g(e.lock);
    bool bold = lf.lfWeight >= FW_SEMIBOLD;
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    int flags = (lf.lfUnderline ? 1 : 0) | (lf.lfStrikeOut ? 2 : 0) | (lf.lfItalic ? 4 : 0);
    auto askedKey =
        std::make_tuple(std::string(face), lf.lfWeight, flags, height, width < 0 ? -width : width);
    auto seen = e.asked.find(askedKey);
    if (seen != e.asked.end())
        return seen->second;
    auto file = Resolve(e, face, bold, lf.lfItalic != 0);
    if (file.first.empty())
        return nullptr;
    flags |= static_cast<int>(lf.lfWeight) << 3;
    auto key =
        std::make_tuple(file.first, file.second, height, width < 0 ? -width : width, flags, 0);
    auto it = e.instances.find(key);
    if (it != e.instances.end())
        return e.asked[askedKey] = it->second;
    LoadedFace* loaded = Load(e, file.first, file.second);
    if (!loaded)
        return nullptr;
    auto fi = Build(*loaded, lf, height, width < 0 ? -width : width);
    fi->file = file.first;
    e.instances[key] = fi;
    e.asked[askedKey] = fi;
    return fi;
}

void FontEngine::ReadABCWidths(const FontInstance& font) {
    Engine& e = E();
    std::lock_guard<std::mutex> g(e.lock);
    if (font.abcRead || !font.outlines)
        return;
    FT_Face ft = font.outlines;
    const double upem = ft->units_per_EM ? ft->units_per_EM : 2048;
    const double em = font.emPixels;
    for (int c = 0; c < 256; ++c) {
        if (font.glyphs[c] && FT_Load_Glyph(ft, font.glyphs[c], FT_LOAD_NO_SCALE) == 0) {
            const FT_Glyph_Metrics& gm = ft->glyph->metrics;
            font.abcA[c] = Round(gm.horiBearingX * em * font.xScale / upem);
            font.abcB[c] = std::max(1, Round(gm.width * em * font.xScale / upem));
        } else {
            font.abcB[c] = font.widths[c];
        }
    }
    font.abcRead = true;
}

int FontEngine::AddFontResource(const char* path) {
    if (!path || !*path)
        return 0;
    Engine& e = E();
    std::lock_guard<std::mutex> g(e.lock);
    e.asked.clear();
    int added = 0;
    for (AddedFace& a : e.added)
        if (a.path == path)
            ++a.count, ++added;
    if (added)
        return added;
    // A file whose first face is open as the file is now is read no more;
    // any other is opened afresh.
    LoadedFace* first = OpenAsItIs(e, path, 0);
    long count = 0;
    if (first) {
        count = first->ft->num_faces;
    } else {
        FT_Face probe = nullptr;
        if (FontFile::OpenFace(e.library, path, -1, &probe) != 0)
            return 0;
        count = probe->num_faces;
        FT_Done_Face(probe);
    }
    for (long i = 0; i < count; ++i) {
        FT_Face f = nullptr;
        if (first) {
            LoadedFace* loaded = i == 0 ? first : Load(e, path, i);
            if (loaded == nullptr)
                continue;
            f = loaded->ft;
        } else if (FontFile::OpenFace(e.library, path, i, &f) != 0) {
            continue;
        }
        AddedFace a{path,
                    i,
                    Lower(f->family_name ? f->family_name : ""),
                    (f->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                    (f->style_flags & FT_STYLE_FLAG_ITALIC) != 0,
                    1,
                    f->family_name ? f->family_name : "",
                    FT_IS_SCALABLE(f) != 0,
                    FT_IS_FIXED_WIDTH(f) != 0};
        if (!first)
            FT_Done_Face(f);
        e.added.push_back(a);
        ++added;
    }
    return added;
}

bool FontEngine::OpensAsFont(const char* path) {
    if (!path || !*path)
        return false;
    Engine& e = E();
    std::lock_guard<std::mutex> g(e.lock);
    if (OpenAsItIs(e, path, 0))
        return true;
    if (e.faces.count(std::make_pair(std::string(path), 0L)) == 0)
        return Load(e, path, 0) != nullptr;
    // Open from an earlier content of the file: this one is only tried.
    FT_Face face = nullptr;
    if (FontFile::OpenFace(e.library, path, 0, &face) != 0)
        return false;
    FT_Done_Face(face);
    return true;
}

bool FontEngine::RemoveFontResource(const char* path) {
    if (!path)
        return false;
    Engine& e = E();
    std::lock_guard<std::mutex> g(e.lock);
    e.asked.clear();
    bool found = false;
    for (auto it = e.added.begin(); it != e.added.end();) {
        if (it->path == path) {
            found = true;
            if (--it->count <= 0) {
                it = e.added.erase(it);
                continue;
            }
        }
        ++it;
    }
    return found;
}

std::vector<FaceStyle> FontEngine::Styles() {
    // The faces programs name, each standing for an installed face with the
    // same metrics, in their four styles.
    static const struct {
        const char* name;
        bool fixed;
        int family;
    } kCommon[] = {{"Arial", false, FF_SWISS},
                   {"Courier New", true, FF_MODERN},
                   {"Times New Roman", false, FF_ROMAN}};
    std::vector<FaceStyle> out;
    for (const auto& c : kCommon)
        for (int style = 0; style < 4; ++style)
            out.push_back(
                FaceStyle{c.name, (style & 1) != 0, (style & 2) != 0, true, c.fixed, c.family});
    Engine& e = E();
    std::lock_guard<std::mutex> g(e.lock);
    for (const AddedFace& a : e.added)
        out.push_back(FaceStyle{a.name, a.bold, a.italic, a.scalable, a.fixedPitch,
                                a.fixedPitch ? FF_MODERN : FF_DONTCARE});
    return out;
}

std::string FontEngine::ResolveFile(const char* face, bool bold, bool italic) {
    Engine& e = E();
    std::lock_guard<std::mutex> g(e.lock);
    return Resolve(e, face, bold, italic).first;
}

} // namespace platform

// fontconfig keeps its configuration for the whole run, and so does the
// desktop's message bus library that the screen's library starts; the leak
// checker is told so instead of failing every program that draws text or
// opens a real window.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libcairo.so\nleak:libfreetype.so\nleak:libdbus-1.so\n";
}

namespace {

const char kFotMagic[] = "QOR font resource\n";

// Where a font file named by the program's code lies on the host.
std::string HostFontPath(const char* name) {
    if (!name || !*name)
        return "";
    std::string host = platform::ToHostPath(name);
    std::error_code ec;
    if (std::filesystem::exists(host, ec))
        return host;
    if (!platform::IsRootedPath(name)) {
        std::string beside = platform::ToHostPath(name, platform::ProgramDirectory());
        if (std::filesystem::exists(beside, ec))
            return beside;
    }
    return host;
}

// A font resource file names the font file it stands for.
std::string FontFileOf(const std::string& host) {
    std::string bytes;
    if (platform::ReadWholeFile(host, bytes) &&
        bytes.compare(0, sizeof kFotMagic - 1, kFotMagic) == 0) {
        std::string target = bytes.substr(sizeof kFotMagic - 1);
        while (!target.empty() && (target.back() == '\n' || target.back() == '\r'))
            target.pop_back();
        return target;
    }
    return host;
}

} // namespace

int AddFontResource(LPCSTR path) {
    std::string host = HostFontPath(path);
    if (host.empty())
        return 0;
    return platform::FontEngine::AddFontResource(FontFileOf(host).c_str());
}

BOOL RemoveFontResource(LPCSTR path) {
    std::string host = HostFontPath(path);
    if (host.empty())
        return FALSE;
    return platform::FontEngine::RemoveFontResource(FontFileOf(host).c_str()) ? TRUE : FALSE;
}

BOOL CreateScalableFontResource(DWORD, LPCSTR fotFile, LPCSTR fontFile, LPCSTR path) {
    if (!fotFile || !fontFile)
        return FALSE;
    std::string font = path && *path ? platform::ToHostPath(fontFile, platform::ToHostPath(path))
                                     : platform::ToHostPath(fontFile);
    std::string fot = platform::ToHostPath(fotFile);
    std::error_code ec;
    if (std::filesystem::exists(fot, ec) || !std::filesystem::is_regular_file(font, ec))
        return FALSE;
    std::string absolute = std::filesystem::absolute(font, ec).string();
    // Opened where the resource will point, so adding it finds it open.
    if (!platform::FontEngine::OpensAsFont(absolute.c_str()))
        return FALSE;
    // A font resource file lives only while the program that made it runs
    // (it is made at each start and removed at exit): after a crash the
    // next start writes it again, so waiting for the disk buys nothing.
    struct Unflushed : platform::FileOps {
        int Fsync(int) override { return 0; }
        int SyncFolder(const std::string&) override { return 0; }
    } ops;
    return platform::WriteFileReplacing(fot, kFotMagic + absolute + "\n", ops) ? TRUE : FALSE;
}
