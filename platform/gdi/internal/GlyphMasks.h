// The grey coverage of each glyph of a font instance as cairo draws it on
// an image, kept so that a run of text on a raster surface can be blended
// glyph by glyph without cairo's set-up for every call.  Blending follows
// the integer arithmetic cairo's image backend (pixman) uses for a solid
// colour through a grey mask over the destination, so the pixels are the
// ones cairo would give.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

struct FontInstance;

class GlyphMasks {
public:
    struct Mask {
        bool made = false;
        // False when the glyph reaches past the area it is drawn in to be
        // measured: such a glyph is left to cairo.
        bool usable = false;
        // The top-left pixel of the coverage from the glyph's origin on the
        // baseline; empty coverage has no size.
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<uint8_t> alpha; // width * height, row by row
    };

    // The coverage of a glyph (by glyph index) drawn in grey levels with the
    // font instance's face and size; made on first use.  Callers hold
    // Lock() while they use what it returns.
    const Mask& Get(const FontInstance& font, unsigned glyph);
    std::mutex& Lock() { return m_lock; }
    // Blend's result for every coverage of one colour over one destination
    // pixel: text mostly falls on a plain background, where a run's edge
    // pixels are then looked up instead of worked out.  Valid until the
    // next call; callers hold Lock().
    const uint32_t* Table(uint32_t src, uint32_t dest);

    // A solid colour (0xAARRGGBB, opaque) through coverage `m` over `dest`.
    static uint32_t Blend(uint32_t src, uint8_t m, uint32_t dest) {
        if (m == 0xFF)
            return src;
        if (m == 0)
            return dest;
        // The colour through the coverage, then over the destination by what
        // it leaves uncovered.
        const uint32_t s = MulPair(src, m) | (MulPair(src >> 8, m) << 8);
        const uint32_t keep = (~s) >> 24;
        return AddPair(MulPair(dest, keep), s & 0xFF00FF) |
               (AddPair(MulPair(dest >> 8, keep), (s >> 8) & 0xFF00FF) << 8);
    }

private:
    // Two 8-bit channels at a time (bits 0-7 and 16-23), each times `a` / 255
    // rounded as pixman rounds.
    static uint32_t MulPair(uint32_t x, uint32_t a) {
        const uint32_t t = (x & 0xFF00FF) * a + 0x800080;
        return ((t + ((t >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    }
    // Two channel pairs added, each saturating at 255.
    static uint32_t AddPair(uint32_t x, uint32_t y) {
        uint32_t t = x + y;
        t |= 0x10000100 - ((t >> 8) & 0xFF00FF);
        return t & 0xFF00FF;
    }

    std::mutex m_lock;
    // The last few colour pairs' tables, the oldest replaced first.
    struct BlendTable {
        bool made = false;
        uint32_t src = 0, dest = 0;
        uint32_t blended[256] = {};
    };
    static constexpr int kTables = 4;
    BlendTable m_tables[kTables];
    int m_nextTable = 0;
    // By glyph index, grown on demand; a mask stays where it is while
    // later ones are made.
    std::vector<std::unique_ptr<Mask>> m_masks;
};

} // namespace platform
