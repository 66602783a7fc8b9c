/*
 * Serialises square outlines into binary fonts, big-endian throughout, with each table built in
 * its own string. BuildFace numbers the glyphs by their place in one list of shapes, and the cmap,
 * loca, glyf and hmtx tables all depend on that one order. It then writes a table directory
 * followed by the padded tables, with offsets counted from the face's own start. Build lays the
 * finished faces behind a collection header and moves those offsets by each face's place. No state
 * is kept between faces or calls.
 */
#include "tools/TrueTypeCollection.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace fontc {
namespace {

// All dot measures are multiplied by this on their way into a table: a cell 50 dots high gives an
// em of 1000 units, and one 30 wide an advance of 600.
constexpr int kUnitsPerDot = 20;

// Append-only buffer that writes the high byte first, whatever the byte order of the host. Values
// wider than the field lose their upper bits without notice.
struct Bytes {
    std::string data;
    void U8(unsigned v) { data += static_cast<char>(v & 0xFF); }
    void U16(unsigned v) {
        U8(v >> 8);
        U8(v);
    }
    // Two's complement in 16 bits, so -1 is written as FF FF.
    void I16(int v) { U16(static_cast<unsigned>(v) & 0xFFFF); }
    void U32(uint32_t v) {
        U16(v >> 16);
        U16(v & 0xFFFF);
    }
    void Tag(const char* t) { data.append(t, 4); }
    void Pad4() {
        while (data.size() % 4)
            U8(0);
    }
};

// Sums the table as big-endian 32-bit words, modulo 2^32. Bytes missing from the last word count
// as zero, so the sum of the unpadded table equals that of its padded copy in the file.
uint32_t CheckSum(const std::string& table) {
    uint32_t sum = 0;
    for (size_t i = 0; i < table.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word =
                (word << 8) | (i + k < table.size() ? static_cast<unsigned char>(table[i + k]) : 0);
        sum += word;
    }
    return sum;
}

struct Outline {
    std::string glyf;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int points = 0, contours = 0;
};

// Each square is one clockwise contour of four on-curve points.
Outline MakeOutline(const std::vector<Square>& squares) {
    Outline o;
    // An empty glyph such as a space gets no bytes at all, not even a contour count, and its box
    // stays zero.
    if (squares.empty())
        return o;
    // Start values beyond any real coordinate, so the first square replaces all four.
    o.xMin = o.yMin = 1 << 30;
    o.xMax = o.yMax = -(1 << 30);
    for (const Square& s : squares) {
        o.xMin = std::min(o.xMin, s.x0 * kUnitsPerDot);
        o.yMin = std::min(o.yMin, s.y0 * kUnitsPerDot);
        o.xMax = std::max(o.xMax, s.x1 * kUnitsPerDot);
        o.yMax = std::max(o.yMax, s.y1 * kUnitsPerDot);
    }
    o.contours = static_cast<int>(squares.size());
    o.points = 4 * o.contours;
    Bytes b;
    b.I16(o.contours);
    b.I16(o.xMin);
    b.I16(o.yMin);
    b.I16(o.xMax);
    b.I16(o.yMax);
    // The index of the last point in each contour: 3, 7, 11 and so on.
    for (int c = 0; c < o.contours; ++c)
        b.U16(static_cast<unsigned>(4 * c + 3));
    b.U16(0); // no instructions
    for (int p = 0; p < o.points; ++p)
        b.U8(0x01); // on curve, 16-bit deltas
    std::vector<std::pair<int, int>> pts;
    for (const Square& s : squares) {
        const int x0 = s.x0 * kUnitsPerDot, y0 = s.y0 * kUnitsPerDot;
        const int x1 = s.x1 * kUnitsPerDot, y1 = s.y1 * kUnitsPerDot;
        pts.insert(pts.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
    }
    // Coordinates are stored as differences from the previous point, all x first and then all y. A
    // square from (8,30) to (13,35) has x 160, 160, 260, 260, written as 160, 0, 100, 0. The
    // running value carries over into the next contour and must not restart there.
    int last = 0;
    for (const auto& p : pts) {
        b.I16(p.first - last);
        last = p.first;
    }
    last = 0;
    for (const auto& p : pts) {
        b.I16(p.second - last);
        last = p.second;
    }
    // Keeps every glyph, and so every loca offset, on a four-byte boundary.
    b.Pad4();
    o.glyf = b.data;
    return o;
}

// Widens each byte to one UTF-16 unit, which is right for ASCII and Latin-1 text; UTF-8 sequences
// are not decoded.
void Utf16(Bytes& b, const std::string& s) {
    for (unsigned char c : s)
        b.U16(c);
}

std::string NameTable(const Face& f) {
    const std::string unique = "Quorvane: " + f.name;
    // A PostScript name may not contain spaces.
    const std::string postscript = [&] {
        std::string p;
        for (char c : f.name)
            if (c != ' ')
                p += c;
        return p;
    }();
    // The records must stay in ascending order of name id.
    const std::vector<std::pair<int, std::string>> names = {
        {1, f.name}, {2, "Regular"}, {3, unique}, {4, f.name}, {6, postscript}};
    Bytes head, strings;
    head.U16(0);
    head.U16(static_cast<unsigned>(names.size()));
    // Start of the string area: 6 header bytes and 12 per record, so 66 for five names. The
    // offsets in the records count from there.
    head.U16(static_cast<unsigned>(6 + 12 * names.size()));
    for (const auto& [id, text] : names) {
        Bytes s;
        Utf16(s, text);
        // Windows platform, UTF-16 encoding, US English.
        head.U16(3);
        head.U16(1);
        head.U16(0x409);
        head.U16(static_cast<unsigned>(id));
        head.U16(static_cast<unsigned>(s.data.size()));
        head.U16(static_cast<unsigned>(strings.data.size()));
        strings.data += s.data;
    }
    return head.data + strings.data;
}

// Format 4, one segment per character.  A symbol face maps its codes into
// the private area at 0xF000 as well as their plain values.
std::string CmapTable(const Face& f, const std::vector<std::pair<unsigned, unsigned>>& map) {
    std::vector<std::pair<unsigned, unsigned>> segs = map;
    if (f.symbol)
        for (const auto& [code, glyph] : map)
            segs.push_back({0xF000 + code, glyph});
    // Format 4 is searched by end code, so the segments must ascend; the one for 0xFFFF has to
    // close the list.
    std::sort(segs.begin(), segs.end());
    segs.push_back({0xFFFF, 0});
    const unsigned count = static_cast<unsigned>(segs.size());
    // Finds the largest power of two not above the segment count for the binary search fields.
    // Three segments give search 2 and selector 1.
    unsigned search = 1, selector = 0;
    while (search * 2 <= count) {
        search *= 2;
        ++selector;
    }
    Bytes sub;
    sub.U16(4);
    sub.U16(16 + 8 * count);
    sub.U16(0);
    sub.U16(2 * count);
    sub.U16(2 * search);
    sub.U16(selector);
    sub.U16(2 * count - 2 * search);
    for (const auto& s : segs)
        sub.U16(s.first);
    sub.U16(0);
    for (const auto& s : segs)
        sub.U16(s.first);
    // The delta is added to the code modulo 65536. Code 0x2D for glyph 1 stores 0xFFD4, and 0x2D +
    // 0xFFD4 wraps to 1. The closing segment wraps to glyph 0.
    for (const auto& s : segs)
        sub.U16(s.first == 0xFFFF ? 1 : (s.second - s.first) & 0xFFFF);
    // A zero range offset means the glyph comes from the delta alone.
    for (size_t i = 0; i < segs.size(); ++i)
        sub.U16(0);
    Bytes t;
    t.U16(0);
    t.U16(1);
    // Unicode even for a symbol face: every font engine reads that map.
    t.U16(3);
    t.U16(1);
    t.U32(12);
    return t.data + sub.data;
}

} // namespace

std::string TrueTypeCollection::BuildFace(const Face& f) {
    // Glyph 0 is the missing-character box.
    const int w = f.cellWidth, asc = f.ascent, desc = f.cellHeight - f.ascent;
    std::vector<std::vector<Square>> shapes = {{{2, 0, w - 2, 2},
                                                {2, asc - 2, w - 2, asc},
                                                {2, 2, 4, asc - 2},
                                                {w - 4, 2, w - 2, asc - 2}}};
    std::vector<std::pair<unsigned, unsigned>> map;
    for (const Glyph& g : f.glyphs) {
        // The size before the push is the index the new shape will get, so the first listed glyph
        // is 1.
        map.push_back({g.code, static_cast<unsigned>(shapes.size())});
        shapes.push_back(g.squares);
    }
    std::string glyf;
    Bytes loca;
    // Starting at zero keeps the origin inside the face's box, and empty glyphs leave it
    // unchanged.
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, maxPoints = 0, maxContours = 0;
    for (const auto& shape : shapes) {
        loca.U32(static_cast<uint32_t>(glyf.size()));
        const Outline o = MakeOutline(shape);
        glyf += o.glyf;
        xMin = std::min(xMin, o.xMin);
        yMin = std::min(yMin, o.yMin);
        xMax = std::max(xMax, o.xMax);
        yMax = std::max(yMax, o.yMax);
        maxPoints = std::max(maxPoints, o.points);
        maxContours = std::max(maxContours, o.contours);
    }
    // One offset more than there are glyphs, since a glyph's length is the difference between its
    // offset and the next. Two equal offsets mark an empty glyph.
    loca.U32(static_cast<uint32_t>(glyf.size()));
    const unsigned glyphs = static_cast<unsigned>(shapes.size());
    const int em = f.cellHeight * kUnitsPerDot;
    const int advance = w * kUnitsPerDot;

    Bytes head;
    head.U32(0x00010000);
    head.U32(0x00010000);
    head.U32(0); // checksum adjustment, filled in below
    head.U32(0x5F0F3CF5);
    head.U16(0x000B);
    head.U16(static_cast<unsigned>(em));
    for (int i = 0; i < 4; ++i)
        head.U32(0); // created and modified
    head.I16(xMin);
    head.I16(yMin);
    head.I16(xMax);
    head.I16(yMax);
    // The bold flag here, the PANOSE weight and the OS/2 selection bits share the limit of 700 and
    // must change together.
    head.U16(f.weight >= 700 ? 1 : 0);
    head.U16(8);
    head.I16(2);
    head.I16(1); // long offsets
    head.I16(0);

    Bytes hhea;
    hhea.U32(0x00010000);
    hhea.I16(asc * kUnitsPerDot);
    hhea.I16(-desc * kUnitsPerDot);
    hhea.I16(0);
    hhea.U16(static_cast<unsigned>(advance));
    hhea.I16(xMin);
    hhea.I16(advance - xMax);
    hhea.I16(xMax);
    hhea.I16(1);
    hhea.I16(0);
    hhea.I16(0);
    for (int i = 0; i < 4; ++i)
        hhea.I16(0);
    hhea.I16(0);
    hhea.U16(glyphs);

    Bytes maxp;
    maxp.U32(0x00010000);
    maxp.U16(glyphs);
    maxp.U16(static_cast<unsigned>(maxPoints));
    maxp.U16(static_cast<unsigned>(maxContours));
    maxp.U16(0);
    maxp.U16(0);
    maxp.U16(2); // zones
    for (int i = 0; i < 8; ++i)
        maxp.U16(0);

    Bytes hmtx;
    for (const auto& shape : shapes) {
        hmtx.U16(static_cast<unsigned>(advance));
        // The left side bearing repeats the xMin of the glyph's outline, or 0 for an empty glyph.
        hmtx.I16(MakeOutline(shape).xMin);
    }

    // Glyphs keep their listed order, so the lowest and highest code have to be searched for.
    unsigned first = 0xFFFF, last = 0;
    for (const auto& m : map) {
        first = std::min(first, m.first);
        last = std::max(last, m.first);
    }
    Bytes os2;
    os2.U16(3);
    os2.I16(advance);
    os2.U16(static_cast<unsigned>(f.weight));
    os2.U16(5);
    os2.U16(0);
    for (int i = 0; i < 10; ++i)
        os2.I16(em / 5);
    os2.I16(0);
    // PANOSE: text and display, monospaced.
    const unsigned char bold = f.weight >= 700 ? 8 : 5;
    const unsigned char panose[10] = {2, 0, bold, 9, 0, 0, 0, 0, 0, 0};
    for (unsigned char p : panose)
        os2.U8(p);
    os2.U32(f.symbol ? 0 : 1);
    os2.U32(0);
    os2.U32(0);
    os2.U32(0);
    os2.Tag("QORV");
    os2.U16(f.weight >= 700 ? 0x20 : 0x40);
    os2.U16(f.symbol ? 0xF000 + first : first);
    os2.U16(f.symbol ? 0xF000 + last : last);
    os2.I16(asc * kUnitsPerDot);
    os2.I16(-desc * kUnitsPerDot);
    os2.I16(0);
    os2.U16(static_cast<unsigned>(asc * kUnitsPerDot));
    os2.U16(static_cast<unsigned>(desc * kUnitsPerDot));
    os2.U32(f.symbol ? 0x80000000u : 1u);
    os2.U32(0);
    os2.I16(asc * kUnitsPerDot / 2);
    os2.I16(asc * kUnitsPerDot);
    os2.U16(0);
    os2.U16(' ');
    os2.U16(1);

    Bytes post;
    // Version 3 carries no glyph names.
    post.U32(0x00030000);
    post.U32(0);
    post.I16(-desc * kUnitsPerDot / 2);
    post.I16(kUnitsPerDot);
    post.U32(1); // fixed pitch
    for (int i = 0; i < 4; ++i)
        post.U32(0);

    // The map sorts by tag, capitals before small letters, which is the ascending order a table
    // directory requires.
    std::map<std::string, std::string> tables = {
        {"OS/2", os2.data},  {"cmap", CmapTable(f, map)}, {"glyf", glyf},
        {"head", head.data}, {"hhea", hhea.data},         {"hmtx", hmtx.data},
        {"loca", loca.data}, {"maxp", maxp.data},         {"name", NameTable(f)},
        {"post", post.data}};
    // Offsets are relative to the start of the file this face lands in; the
    // collection moves them by the face's place.
    Bytes out;
    const unsigned count = static_cast<unsigned>(tables.size());
    out.U32(0x00010000);
    out.U16(count);
    // Search fields for ten tables: 8 is the largest power of two that fits, so 8 * 16 = 128, its
    // logarithm is 3 and the rest is 32. The first two are constants and hold for 8 to 15 tables
    // only.
    out.U16(128);
    out.U16(3);
    out.U16(count * 16 - 128);
    uint32_t offset = 12 + 16 * count;
    std::string body;
    for (const auto& [tag, data] : tables) {
        out.Tag(tag.c_str());
        out.U32(CheckSum(data));
        out.U32(offset + static_cast<uint32_t>(body.size()));
        // The directory holds the true length; the padding below only aligns the next table.
        out.U32(static_cast<uint32_t>(data.size()));
        body += data;
        while (body.size() % 4)
            body += '\0';
    }
    return out.data + body;
}

std::string TrueTypeCollection::Build(const std::vector<Face>& faces) {
    std::vector<std::string> fonts;
    for (const Face& f : faces)
        fonts.push_back(BuildFace(f));
    Bytes header;
    header.Tag("ttcf");
    header.U32(0x00010000);
    header.U32(static_cast<uint32_t>(fonts.size()));
    // The first face follows the 12 header bytes and one offset per face, at 20 for two faces.
    // Every face is a multiple of four bytes long, so the later ones stay aligned too.
    uint32_t place = 12 + 4 * static_cast<uint32_t>(fonts.size());
    std::vector<uint32_t> places;
    for (const std::string& font : fonts) {
        places.push_back(place);
        header.U32(place);
        place += static_cast<uint32_t>(font.size());
    }
    std::string out = header.data;
    for (size_t i = 0; i < fonts.size(); ++i) {
        std::string font = fonts[i];
        // Table offsets count from the start of the collection.
        const unsigned count =
            (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
        for (unsigned t = 0; t < count; ++t) {
            // Directory entries are 16 bytes long and start at 12, with the offset 8 bytes into
            // each. The checksum before it covers only table data, so moving the offset does not
            // disturb it.
            const size_t at = 12 + 16 * t + 8;
            uint32_t v = 0;
            for (int k = 0; k < 4; ++k)
                v = (v << 8) | static_cast<unsigned char>(font[at + k]);
            v += places[i];
            for (int k = 3; k >= 0; --k) {
                font[at + k] = static_cast<char>(v & 0xFF);
                v >>= 8;
            }
        }
        out += font;
    }
    return out;
}

} // namespace fontc
