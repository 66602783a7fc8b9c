/*
 * Checks loading and drawing of pictures by building small packed DIBs whose every pixel is known
 * and reading pixels back from memory targets filled with green. The bytes reach the loader in two
 * ways: as entries of the resource table registered for the program, or as files with 14 bytes put
 * in front. A second fixture opens a real library file instead and compares its pictures with the
 * same bytes loaded from disk. The registered table belongs to the whole process and points into
 * the storage of a fixture or a test, so it is taken back before that fixture goes. Drawing with a
 * key colour changes the picture itself, so the order of drawings within a test matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "controls/CBMPLibrary.h"
#include "platform/core/Library.h"
#include "platform/core/Resource.h"
#include "platform/core/SystemPaths.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPalette.h"
#include "platform/testing/MemoryDC.h"
#include "platform/testing/ScratchRoot.h"

using platform::MemoryDC;

namespace cbmp_image_test {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// The ground of the drawing targets. It is neither a grey nor one of the three picture colours, so
// a green pixel after a drawing means that none of the built pictures painted there.
constexpr COLORREF kGreen = RGB(0, 128, 0);

// The tests fill this by position, as in {4, 0, 2, 2, {0, 1, 2, 0}}, so the order of the fields
// must stay. An empty {} gives the 8-bit 2 x 2 picture with index 0 at top left and bottom right
// and index 1 in the other two places.
struct DibSpec {
    int bits = 8;
    // 0 means the full table for the bit count, 256 entries at 8 bits. Another value goes into the
    // header unchecked and sets the number of entries written, which is how a header can claim 300
    // colours at 4 bits.
    DWORD clrUsed = 0;
    int width = 2;
    int height = 2;
    // Index of each pixel, top row first.
    std::vector<int> pixels = {0, 1, 1, 0};
};

// A packed DIB: header, colour table (entry i is colour `colours[i]`, else a
// grey of i), bottom-up pixel rows.
std::string PackedDib(const DibSpec& s, const std::vector<COLORREF>& colours) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = s.width;
    h.biHeight = s.height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(s.bits);
    h.biCompression = BI_RGB;
    h.biClrUsed = s.clrUsed;
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    // Above 8 bits pixels hold colours themselves, so no table is written. Otherwise 4 bits with
    // clrUsed 0 give 16 entries, and 8 bits with clrUsed 5 give 5.
    const int entries = s.bits > 8 ? 0 : (s.clrUsed ? int(s.clrUsed) : 1 << s.bits);
    for (int i = 0; i < entries; ++i) {
        const COLORREF c = i < int(colours.size()) ? colours[i] : RGB(i, i, i);
        // A table entry is stored blue first, then green, red and a zero byte, the reverse of the
        // order in a COLORREF.
        out += static_cast<char>(GetBValue(c));
        out += static_cast<char>(GetGValue(c));
        out += static_cast<char>(GetRValue(c));
        out += '\0';
    }
    // Rows are padded to whole groups of 32 bits: 21 pixels at 8 bits are 168 bits and take 24
    // bytes, at 4 bits they are 84 bits and take 12.
    const int stride = (s.width * s.bits + 31) / 32 * 4;
    for (int y = s.height - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(stride), '\0');
        for (int x = 0; x < s.width; ++x) {
            // The spec must hold width * height indices, each small enough for the bit count;
            // neither is checked here.
            const int index = s.pixels[static_cast<size_t>(y * s.width + x)];
            if (s.bits == 8) {
                row[static_cast<size_t>(x)] = static_cast<char>(index);
            } else if (s.bits == 4) {
                // The left pixel of a pair takes the high half of the byte, so indices 1 and 2
                // become 0x12. The |= keeps the half already written.
                row[static_cast<size_t>(x / 2)] |= static_cast<char>(x % 2 ? index : index << 4);
            } else if (s.bits == 1) {
                // The leftmost pixel is the highest bit: a row of indices 0, 1 becomes 0x40, and
                // 1, 0 becomes 0x80.
                row[static_cast<size_t>(x / 8)] |= static_cast<char>(index << (7 - x % 8));
            } else {
                // Without a table the index is repeated in each byte of the pixel, so true-colour
                // pixels come out as greys.
                for (int b = 0; b < s.bits / 8; ++b)
                    row[static_cast<size_t>(x * s.bits / 8 + b)] = static_cast<char>(index);
            }
        }
        out += row;
    }
    return out;
}

// The program's own resource table holds the test pictures; the library
// under test is pointed at the program.
class ProgramLibrary : public CBMPLibrary {
public:
    // Makes the name lookups run against the table registered by the fixture, with no library file
    // opened.
    void AttachProgram() { m_hLibrary = AfxGetInstanceHandle(); }
};

// Registers seven pictures whose names differ in prefix, so that a test can tell which one a short
// name led to. The registered table holds bare pointers into the vectors below, which therefore
// have to stay unchanged while it is in use.
class BitmapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<COLORREF> picture = {kMagenta, kRed, kBlue};
        Add("L256_PIC", PackedDib({}, picture));
        Add("L16_PIC", PackedDib({4, 0, 2, 2, {0, 1, 2, 0}}, picture));
        Add("A16_ONLY16", PackedDib({4, 0, 2, 2, {1, 1, 1, 1}}, picture));
        Add("A256_BOTH", PackedDib({}, picture));
        Add("A16_BOTH", PackedDib({4, 0, 2, 2, {1, 1, 1, 1}}, picture));
        Add("L256_ONLY256", PackedDib({}, picture));
        Add("L16_ONLYL16", PackedDib({4, 0, 2, 2, {1, 1, 1, 1}}, picture));
        // The table is filled only after the last Add, since each Add rebuilds m_entries and may
        // move its storage.
        m_table.count = static_cast<DWORD>(m_entries.size());
        m_table.entries = m_entries.data();
        platform::RegisterProgramResources(&m_table);
    }
    // Runs before the fixture's members are destroyed, so no registered pointer outlives them. It
    // also drops the tables that a test registered from its own locals.
    void TearDown() override { platform::RegisterProgramResources(nullptr); }

    // Draws parts of a keyed strip of `bits` bits a pixel and checks them.
    void DrawStripParts(int bits);

    void Add(const char* name, std::string dib) {
        m_data.push_back(std::move(dib));
        m_names.push_back(name);
        // Growing the vectors can move the strings, and a short string keeps its characters inside
        // itself, so pointers taken earlier may be stale. All entries are therefore made anew from
        // the current addresses.
        m_entries.clear();
        for (size_t i = 0; i < m_data.size(); ++i)
            m_entries.push_back({"#2", m_names[i].c_str(),
                                 reinterpret_cast<const BYTE*>(m_data[i].data()),
                                 static_cast<DWORD>(m_data[i].size())});
    }

    std::vector<std::string> m_data;
    std::vector<std::string> m_names;
    std::vector<QOR_RESOURCE> m_entries;
    QOR_RESOURCE_TABLE m_table{};
};

// Copies the entries out of a palette. The handle must not be null, so callers check first that a
// palette was made.
std::vector<PALETTEENTRY> Entries(HPALETTE palette) {
    CPalette* p = CPalette::FromHandle(palette);
    std::vector<PALETTEENTRY> entries(static_cast<size_t>(p->GetEntryCount()));
    p->GetPaletteEntries(0, static_cast<UINT>(entries.size()), entries.data());
    return entries;
}

TEST_F(BitmapFixture, NamesResolveByTheDisplaysColours) {
    ProgramLibrary library;
    library.AttachProgram();
    // Each short name exists under a chosen set of prefixes. BOTH has an A256_ and an A16_ form
    // and must follow the display, while ONLY16 and ONLY256 have one form each and must be found
    // from the other depth too.
    const struct {
        int bits;
        const char* name;
        const char* resolved; // "" when not found
    } cases[] = {
        {8, "PIC", "L256_PIC"},  {4, "PIC", "L16_PIC"},       {8, "BOTH", "A256_BOTH"},
        {4, "BOTH", "A16_BOTH"}, {8, "ONLY16", "A16_ONLY16"}, {4, "ONLY256", "L256_ONLY256"},
        {32, "PIC", "L256_PIC"}, {8, "ONLYL16", ""}, // never "L16_" on 256 colours
        {4, "MISSING", ""},
    };
    for (const auto& c : cases) {
        library.SetDisplayCaps(c.bits, 1);
        // A lookup that fails must leave the caller's string alone, which this starting value
        // makes visible.
        CString resolved = "unchanged";
        EXPECT_EQ(library.ResolveName(c.name, resolved), *c.resolved != '\0')
            << c.bits << " " << c.name;
        EXPECT_EQ(resolved, *c.resolved ? c.resolved : "unchanged") << c.bits << " " << c.name;
    }
    library.SetDisplayCaps(32, 1);
    // 32 bits give more colours than an int can count, so the largest int is expected in place of
    // 1 << 32.
    EXPECT_EQ(library.GetColorCount(), 0x7FFFFFFF);
    library.SetDisplayCaps(4, 1);
    EXPECT_EQ(library.GetColorCount(), 16);
    EXPECT_FALSE(library.Is256Colors());
}

TEST_F(BitmapFixture, LoadsByNameWithOrWithoutPalette) {
    ProgramLibrary library;
    library.AttachProgram();
    library.SetDisplayCaps(8, 1);
    CBMPImage image;
    ASSERT_TRUE(library.LoadBitmap("PIC", image));
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(image.GetColorCount(), 256);
    ASSERT_NE(image.GetPalette(), nullptr);
    const auto entries = Entries(image.GetPalette());
    ASSERT_EQ(entries.size(), 256u);
    // The static colours keep the system's places whatever the table says.
    PALETTEENTRY system[256];
    CDC screen;
    screen.CreateScreenIC();
    GetSystemPaletteEntries(screen.m_hDC, 0, 256, system);
    // Windows keeps the first and last ten places of a 256-colour palette for its static colours.
    // The picture's own table has magenta, red and blue at 0 to 2, so a plain copy of it would
    // fail here.
    for (int i : {0, 1, 2, 9, 246, 255}) {
        EXPECT_EQ(entries[i].peRed, system[i].peRed) << i;
        EXPECT_EQ(entries[i].peBlue, system[i].peBlue) << i;
    }
    // Only three colours were given, so entry 100 of the picture's table is the grey RGB(100, 100,
    // 100).
    EXPECT_EQ(entries[100].peRed, 100); // from the picture's table
    EXPECT_EQ(entries[100].peFlags, 0);

    library.SetDisplayCaps(4, 1);
    // Loads into the image that still holds the 256-colour picture, so this also shows that a
    // second load leaves no palette of the first behind.
    ASSERT_TRUE(library.LoadBitmap("PIC", image)); // "L16_" loads plainly
    EXPECT_EQ(image.GetPalette(), nullptr);
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_FALSE(library.LoadBitmap("MISSING", image));
}

TEST_F(BitmapFixture, FewerColoursAndDamagedHeadersNeverWritePastThePalette) {
    const std::vector<COLORREF> picture = {kMagenta, kRed, kBlue};
    // The cuts fall at known places. An 8-bit 2 x 2 picture has 40 bytes of header, 1024 of table
    // and 8 of rows. Cutting at 20 splits the header, 100 leaves 15 of the 256 entries, and 1065
    // leaves a single byte of the rows.
    const struct {
        const char* what;
        std::string dib;
        int colours; // 0: the load fails
    } cases[] = {
        {"16 colours", PackedDib({4, 0, 2, 2, {0, 1, 2, 3}}, picture), 16},
        {"2 colours", PackedDib({1, 0, 2, 2, {0, 1, 1, 0}}, picture), 2},
        {"5 colours used", PackedDib({8, 5, 2, 2, {0, 1, 4, 0}}, picture), 5},
        {"true colour", PackedDib({24, 0, 2, 2, {0, 0, 0, 0}}, picture), 0},
        {"more colours than bits", PackedDib({4, 300, 2, 2, {0, 0, 0, 0}}, picture), 0},
        {"table cut short", PackedDib({8, 0, 2, 2, {0, 1, 1, 0}}, picture).substr(0, 100), 0},
        {"rows cut short", PackedDib({8, 0, 2, 2, {0, 1, 1, 0}}, picture).substr(0, 1065), 0},
        {"header cut short", PackedDib({}, picture).substr(0, 20), 0},
        {"no header", std::string(), 0},
    };
    for (const auto& c : cases) {
        std::string dib = c.dib;
        std::vector<BYTE> block(dib.begin(),
                                dib.end()); // exactly sized: ASan sees overreads
        CBMPImage image;
        QOR_RESOURCE entry{"#2", "X", block.data(), static_cast<DWORD>(block.size())};
        QOR_RESOURCE_TABLE table{1, &entry};
        // Replaces the fixture's table for this pass. The entry, the table and the block are
        // locals, so the load has to happen before the pass ends.
        platform::RegisterProgramResources(&table);
        EXPECT_EQ(image.LoadResourceWithPalette(AfxGetInstanceHandle(), "X"), c.colours != 0)
            << c.what;
        EXPECT_EQ(image.GetColorCount(), c.colours) << c.what;
        if (c.colours) {
            const auto entries = Entries(image.GetPalette());
            EXPECT_EQ(entries.size(), size_t(c.colours)) << c.what;
        } else {
            // A refused load must leave nothing half made: no bitmap, no palette and a colour
            // count of 0.
            EXPECT_TRUE(image.IsEmpty()) << c.what;
            EXPECT_EQ(image.GetPalette(), nullptr) << c.what;
        }
    }
    // A damaged header with a huge size field.
    std::string dib = PackedDib({}, picture);
    // The first two bytes are the low half of biSize. They turn 40 into 65535, far past the 1072
    // bytes of the block, so a colour table looked for behind such a header would lie outside it.
    dib[0] = '\xff';
    dib[1] = '\xff';
    std::vector<BYTE> block(dib.begin(), dib.end());
    QOR_RESOURCE entry{"#2", "X", block.data(), static_cast<DWORD>(block.size())};
    QOR_RESOURCE_TABLE table{1, &entry};
    platform::RegisterProgramResources(&table);
    CBMPImage image;
    EXPECT_FALSE(image.LoadResourceWithPalette(AfxGetInstanceHandle(), "X"));
}

TEST_F(BitmapFixture, FilesLoadPastTheirFileHeader) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const auto dir = ScratchRoot() / ("qor_bmp_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<COLORREF> picture = {kMagenta, kRed, kBlue};
    const std::string fileHeader(14, 'H'); // not examined
    const struct {
        // The cases end at different depths: inside the 40-byte DIB header after 30 bytes, right
        // behind the file header, and before any byte at all.
        const char* name;
        std::string bytes;
        bool loads;
    } files[] = {
        {"good.bmp", fileHeader + PackedDib({4, 0, 2, 2, {0, 1, 2, 0}}, picture), true},
        {"short.bmp", fileHeader + PackedDib({}, picture).substr(0, 30), false},
        {"header.bmp", fileHeader, false},
        {"empty.bmp", "", false},
    };
    for (const auto& f : files) {
        const std::string host = (dir / f.name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the loads below open the file.
        std::ofstream(host, std::ios::binary) << f.bytes;
        const std::string path = platform::ToWindowsForm(host);
        CBMPImage withPalette, plain;
        EXPECT_EQ(withPalette.LoadFile(path.c_str()), f.loads) << f.name;
        EXPECT_EQ(plain.LoadFilePlain(path.c_str()), f.loads) << f.name;
        EXPECT_EQ(withPalette.GetPalette() != nullptr, f.loads) << f.name;
        EXPECT_EQ(plain.GetPalette(), nullptr) << f.name;
    }
    CBMPImage missing;
    EXPECT_FALSE(missing.LoadFile(platform::ToWindowsForm((dir / "none.bmp").string()).c_str()));
    std::filesystem::remove_all(dir);
}

TEST_F(BitmapFixture, MagentaLetsTheTargetShowThroughThenDrawsBlack) {
    ProgramLibrary library;
    library.AttachProgram();
    library.SetDisplayCaps(8, 1);
    CBMPImage image;
    ASSERT_TRUE(library.LoadBitmap("PIC", image)); // magenta, red / red, magenta

    // This plain drawing has to come before the first one with a key, since only until then are
    // the picture's magenta pixels still magenta.
    MemoryDC plain(4, 4, kGreen);
    image.Draw(&plain.dc, 1, 1, 2, 2, 0, 0);
    EXPECT_EQ(plain.dc.GetPixel(1, 1), kMagenta);
    EXPECT_EQ(plain.dc.GetPixel(2, 1), kRed);
    EXPECT_EQ(plain.dc.GetPixel(0, 0), kGreen);

    MemoryDC keyed(4, 4, kGreen);
    // A blit between a monochrome and a colour bitmap uses the target's text and background
    // colours. A background other than the default shows whether the drawing puts back what it
    // changed.
    keyed.dc.SetBkColor(kBlue);
    image.DrawTransparent(&keyed.dc, 1, 1, 2, 2, 0, 0, kMagenta);
    EXPECT_EQ(keyed.dc.GetPixel(1, 1), kGreen);
    EXPECT_EQ(keyed.dc.GetPixel(2, 1), kRed);
    EXPECT_EQ(keyed.dc.GetPixel(1, 2), kRed);
    EXPECT_EQ(keyed.dc.GetPixel(2, 2), kGreen);
    EXPECT_EQ(keyed.dc.GetBkColor(), kBlue); // the target's colours come back

    MemoryDC stretched(6, 6, kGreen);
    // Each source pixel becomes a 2 x 2 square, so (3, 0) comes from source pixel (1, 0), which is
    // red. (5, 5) lies outside the 4 x 4 area.
    image.DrawTransparent(&stretched.dc, 0, 0, 4, 4, 0, 0, kMagenta, 0, TRUE);
    EXPECT_EQ(stretched.dc.GetPixel(0, 0), kGreen);
    EXPECT_EQ(stretched.dc.GetPixel(3, 0), kRed);
    EXPECT_EQ(stretched.dc.GetPixel(5, 5), kGreen);

    MemoryDC after(4, 4, kGreen);
    image.Draw(&after.dc, 0, 0, 2, 2, 0, 0);
    EXPECT_EQ(after.dc.GetPixel(0, 0), RGB(0, 0, 0)); // the key colour is black now
    EXPECT_EQ(after.dc.GetPixel(1, 0), kRed);

    MemoryDC big(6, 6, kGreen);
    // Starting at source column 1 leaves one column, red above the former magenta, to fill 4 x 4.
    // The top is therefore red and the bottom black.
    image.Draw(&big.dc, 0, 0, 4, 4, 1, 0, TRUE); // the right column, stretched
    EXPECT_EQ(big.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(big.dc.GetPixel(3, 3), RGB(0, 0, 0));

    // Drawing a freed image must be harmless and leave the target as it was.
    image.Free();
    MemoryDC untouched(2, 2, kGreen);
    image.Draw(&untouched.dc, 0, 0, 2, 2, 0, 0);
    image.DrawTransparent(&untouched.dc, 0, 0, 2, 2, 0, 0, kMagenta);
    EXPECT_EQ(untouched.dc.GetPixel(0, 0), kGreen);
}

TEST_F(BitmapFixture, AWidePictureKeepsEveryKeyedPixelApart) {
    // Wider than a mask word, with keyed pixels on both sides of word and
    // byte edges.
    const int width = 21, height = 2;
    // The empty list replaces the default four pixels; without it the pushes below would land
    // behind them and shift the whole picture.
    DibSpec spec{8, 0, width, height, {}};
    // Row 0 is keyed at 0, 3, 6, 9, 12, 15 and 18, row 1 at 1, 6, 11, 16 and 20. Columns 15 and 16
    // lie on either side of a 16-bit edge, and 20 is the last column.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            spec.pixels.push_back((y == 0 ? x % 3 == 0 : x % 5 == 1 || x == 20) ? 0 : 1);
    const auto dir = ScratchRoot() / ("qor_bmp_wide_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string host = (dir / "wide.bmp").string();
    std::ofstream(host, std::ios::binary)
        << std::string(14, 'H') + PackedDib(spec, {kMagenta, kRed});
    CBMPImage image;
    ASSERT_TRUE(image.LoadFile(platform::ToWindowsForm(host).c_str()));
    // The file goes before anything is drawn, so the drawings below have to work without it.
    std::filesystem::remove_all(dir);
    // One pixel more on each side gives a border in which a drawing that runs over would show.
    MemoryDC keyed(width + 2, height + 2, kGreen);
    image.DrawTransparent(&keyed.dc, 1, 1, width, height, 0, 0, kMagenta);
    MemoryDC after(width, height, kGreen);
    image.Draw(&after.dc, 0, 0, width, height, 0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool key = spec.pixels[static_cast<size_t>(y * width + x)] == 0;
            EXPECT_EQ(keyed.dc.GetPixel(x + 1, y + 1), key ? kGreen : kRed) << x << "," << y;
            EXPECT_EQ(after.dc.GetPixel(x, y), key ? RGB(0, 0, 0) : kRed) << x << "," << y;
        }
    EXPECT_EQ(keyed.dc.GetPixel(0, 0), kGreen);
}

// A picture whose bits wait for its first drawing: a load answers with its
// size at once, and whatever first asks for the bitmap gets the picture's
// own pixels.
TEST_F(BitmapFixture, APictureMadeAtItsFirstUseDrawsAsLoaded) {
    ProgramLibrary library;
    library.AttachProgram();
    library.SetDisplayCaps(8, 1);
    // Four ways for the waiting bits to be needed or dropped: asked for as a bitmap, drawn, freed
    // unused, and replaced by another bitmap before they were made.
    CBMPImage asked, drawn, freed, replaced;
    for (CBMPImage* image : {&asked, &drawn, &freed, &replaced}) {
        ASSERT_TRUE(library.LoadBitmap("PIC", *image)); // magenta, red / red, magenta
        EXPECT_FALSE(image->IsEmpty());
        EXPECT_EQ(image->GetWidth(), 2);
        EXPECT_EQ(image->GetHeight(), 2);
    }
    MemoryDC fromBitmap(2, 2, kGreen);
    {
        CDC source;
        source.CreateCompatibleDC(&fromBitmap.dc);
        ASSERT_NE(asked.GetBitmap(), nullptr);
        CBitmap* old = source.SelectObject(CBitmap::FromHandle(asked.GetBitmap()));
        fromBitmap.dc.BitBlt(0, 0, 2, 2, &source, 0, 0, SRCCOPY);
        // The picture's bitmap is taken out again before the DC is destroyed, because a bitmap can
        // be selected into only one DC at a time and the image still needs it.
        source.SelectObject(old);
    }
    MemoryDC plain(2, 2, kGreen);
    drawn.Draw(&plain.dc, 0, 0, 2, 2, 0, 0);
    for (MemoryDC* target : {&fromBitmap, &plain}) {
        EXPECT_EQ(target->dc.GetPixel(0, 0), kMagenta);
        EXPECT_EQ(target->dc.GetPixel(1, 0), kRed);
        EXPECT_EQ(target->dc.GetPixel(0, 1), kRed);
    }

    freed.Free();
    EXPECT_TRUE(freed.IsEmpty());
    MemoryDC untouched(2, 2, kGreen);
    freed.DrawTransparent(&untouched.dc, 0, 0, 2, 2, 0, 0, kMagenta);
    EXPECT_EQ(untouched.dc.GetPixel(1, 0), kGreen);
    EXPECT_EQ(freed.GetBitmap(), nullptr);

    // A bitmap put in place of bits never made keeps the picture it was given.
    CBitmap blue;
    blue.CreateBitmap(3, 1, 1, 32, nullptr);
    // Detach takes the handle away from the CBitmap, whose destructor would otherwise delete the
    // bitmap now meant for the image.
    HBITMAP handle = static_cast<HBITMAP>(blue.Detach());
    {
        MemoryDC fill(1, 1, kGreen);
        CDC dc;
        dc.CreateCompatibleDC(&fill.dc);
        CBitmap* old = dc.SelectObject(CBitmap::FromHandle(handle));
        // The bitmap was created without initial bits, so its content is undefined until this
        // fill.
        dc.FillSolidRect(0, 0, 3, 1, kBlue);
        dc.SelectObject(old);
    }
    replaced.ReplaceBitmap(handle, 3, 1);
    EXPECT_EQ(replaced.GetBitmap(), handle);
    MemoryDC third(3, 1, kGreen);
    replaced.Draw(&third.dc, 0, 0, 3, 1, 0, 0);
    // Column 2 does not exist in the 2-pixel-wide picture loaded before, so blue here shows that
    // both the new size and the new pixels are in use.
    EXPECT_EQ(third.dc.GetPixel(2, 0), kBlue);
}

// The mask keeps 1 bit a pixel and lends each drawing a bitmap of what it
// reads: a frame from inside a strip (at and away from the left edge) and a
// part running past the picture's edges all show the target exactly where
// the key colour is, drawing after drawing.
TEST_F(BitmapFixture, EveryPartOfAStripDrawsItsOwnKeyedPixels) {
    for (const int bits : {8, 4})
        DrawStripParts(bits);
}

// Draws parts of one 21 x 6 picture, one after another, and works out each expected pixel from the
// same rule that built the picture. The image is kept for all parts on purpose: after the first
// drawing its keyed pixels are no longer magenta, and later parts must still leave them out.
void BitmapFixture::DrawStripParts(int bits) {
    SCOPED_TRACE(std::to_string(bits) + " bits a pixel");
    const int width = 21, height = 6;
    DibSpec spec{bits, 0, width, height, {}};
    // Besides a scattered pattern, all of column 16 and all of row 4 are keyed. For example (1, 1)
    // gives 7 + 3 = 10 and is keyed, while (1, 0) gives 7 and is not.
    auto keyed = [](int x, int y) { return (x * 7 + y * 3) % 5 == 0 || x == 16 || y == 4; };
    // The other pixels alternate between red for an even x + y and blue for an odd one, so a
    // drawing shifted by one row or column shows the wrong colour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            spec.pixels.push_back(keyed(x, y) ? 0 : 1 + (x + y) % 2);
    const auto dir = ScratchRoot() / ("qor_bmp_parts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string host = (dir / "strip.bmp").string();
    std::ofstream(host, std::ios::binary)
        << std::string(14, 'H') + PackedDib(spec, {kMagenta, kRed, kBlue});
    CBMPImage image;
    ASSERT_TRUE(image.LoadFile(platform::ToWindowsForm(host).c_str()));
    std::filesystem::remove_all(dir);
    // The part at (15, 3) asks for 10 x 5 where only 6 columns and 3 rows are left, so the rest of
    // its area must stay green. The last part repeats the first to show that the drawings between
    // did no harm.
    const struct {
        const char* what;
        int xSrc, ySrc, w, h;
    } parts[] = {
        {"whole picture", 0, 0, width, height},
        {"rows of the whole width", 0, 2, width, 3},
        {"inside, off the left edge", 3, 1, 14, 4},
        {"one keyed column", 16, 0, 1, height},
        {"the last rows", 2, 4, 9, 2},
        {"the first row", 0, 0, width, 1},
        {"past the right and bottom edges", 15, 3, 10, 5},
        {"again, the whole picture", 0, 0, width, height},
    };
    for (const auto& part : parts) {
        MemoryDC target(part.w + 2, part.h + 2, kGreen);
        image.DrawTransparent(&target.dc, 1, 1, part.w, part.h, part.xSrc, part.ySrc, kMagenta);
        // Starting at -1 and ending at the part's size takes in the one-pixel border of the
        // target, which has to stay green.
        for (int j = -1; j <= part.h; ++j)
            for (int i = -1; i <= part.w; ++i) {
                const int x = part.xSrc + i, y = part.ySrc + j;
                COLORREF want = kGreen;
                // The bounds are tested before the key rule, so that rule is asked only about
                // pixels inside both the part and the picture.
                if (i >= 0 && j >= 0 && i < part.w && j < part.h && x < width && y < height &&
                    !keyed(x, y))
                    want = (x + y) % 2 ? kBlue : kRed;
                EXPECT_EQ(target.dc.GetPixel(i + 1, j + 1), want)
                    << part.what << " at " << x << "," << y;
            }
    }
}

// The stand-in library, built into the program's folder, opened.
class BitmapLibraryFile : public ::testing::Test {
protected:
    // The folder must be set before Open, which is to find the library there. A failed assertion
    // here keeps the test body from running, though TearDown still does.
    void SetUp() override {
        const char* bin = std::getenv("QOR_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        ::setenv("QOR_MODULE_DIR", bin, 1);
        ASSERT_TRUE(library.Open());
        library.ReadDisplayCaps();
    }
    // The variable belongs to the process, so it is removed to keep it from reaching later tests.
    void TearDown() override { ::unsetenv("QOR_MODULE_DIR"); }

    CBMPLibrary library;
};

TEST_F(BitmapLibraryFile, OpensTheStandInBesideTheProgram) {
    EXPECT_TRUE(library.Is256Colors());
    CBMPImage image;
    ASSERT_TRUE(library.LoadBitmap("PRELIMINARY", image));
    EXPECT_GT(image.GetWidth(), 0);
    EXPECT_EQ(image.GetColorCount(), 256);
    library.Close();
    EXPECT_FALSE(library.IsOpen());
    EXPECT_FALSE(library.LoadBitmap("PRELIMINARY", image));
}

// A large picture of the library is loaded with its header and palette only
// and its bits read at its first drawing: it draws, plainly and with a
// transparent colour, as the same bytes loaded whole do; one whose library
// has gone by then is empty and draws nothing.
TEST_F(BitmapLibraryFile, APictureReadAtItsFirstDrawingDrawsAsOneReadWhole) {
    CString resolved;
    ASSERT_TRUE(library.ResolveName("PRELIMINARY", resolved));
    // GetModuleHandle adds no reference to the module, so the Close further down can still unload
    // it.
    HMODULE module = GetModuleHandle("QORBMP.DLL");
    ASSERT_NE(module, nullptr);
    HRSRC found = FindResource(module, resolved, RT_BITMAP);
    ASSERT_NE(found, nullptr);
    // The resource's memory belongs to the module, so the bytes are copied out to stay usable
    // after it is unloaded.
    const std::string bytes(static_cast<const char*>(LockResource(LoadResource(module, found))),
                            SizeofResource(module, found));
    // A header with 256 colours takes 1064 bytes, so more than 2000 leaves over 900 for the rows.
    ASSERT_GT(bytes.size(), 2000u);
    const auto dir = ScratchRoot() / ("qor_bmp_deferred_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string host = (dir / "whole.bmp").string();
    std::ofstream(host, std::ios::binary) << std::string(14, 'H') + bytes;
    CBMPImage whole, wholeForKey, plain, keyed, orphan;
    ASSERT_TRUE(whole.LoadFile(platform::ToWindowsForm(host).c_str()));
    ASSERT_TRUE(wholeForKey.LoadFile(platform::ToWindowsForm(host).c_str()));
    std::filesystem::remove_all(dir);
    for (CBMPImage* image : {&plain, &keyed, &orphan}) {
        ASSERT_TRUE(library.LoadBitmap("PRELIMINARY", *image));
        EXPECT_EQ(image->GetWidth(), whole.GetWidth());
        EXPECT_EQ(image->GetHeight(), whole.GetHeight());
        EXPECT_EQ(image->GetColorCount(), whole.GetColorCount());
        EXPECT_NE(image->GetPalette(), nullptr);
    }
    const int w = whole.GetWidth(), h = whole.GetHeight();
    MemoryDC wholePlain(w, h, kGreen), wholeKeyed(w, h, kGreen);
    MemoryDC readPlain(w, h, kGreen), readKeyed(w, h, kGreen);
    whole.Draw(&wholePlain.dc, 0, 0, w, h, 0, 0);
    plain.Draw(&readPlain.dc, 0, 0, w, h, 0, 0);
    // A drawing with a key blackens the key's pixels for good: pictures of
    // their own.
    wholeForKey.DrawTransparent(&wholeKeyed.dc, 0, 0, w / 2, h / 2, w / 4, h / 4, kMagenta);
    // Takes the middle half of the picture in each direction: for a width of 200, 100 columns from
    // column 50 on. The rest of both targets stays green and compares equal.
    keyed.DrawTransparent(&readKeyed.dc, 0, 0, w / 2, h / 2, w / 4, h / 4, kMagenta);
    // Differences are counted and checked once, so a wrong picture gives one failure instead of
    // one for every pixel.
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing += wholePlain.dc.GetPixel(x, y) != readPlain.dc.GetPixel(x, y) ||
                         wholeKeyed.dc.GetPixel(x, y) != readKeyed.dc.GetPixel(x, y);
    EXPECT_EQ(differing, 0);

    // orphan has been loaded but not yet drawn, so its bits are still unread when the module goes.
    library.Close();
    EXPECT_EQ(GetModuleHandle("QORBMP.DLL"), nullptr);
    MemoryDC untouched(4, 4, kGreen);
    // This drawing is what needs the missing bits; the checks that the image is empty follow it
    // for that reason.
    orphan.Draw(&untouched.dc, 0, 0, 4, 4, 0, 0);
    EXPECT_TRUE(orphan.IsEmpty());
    EXPECT_EQ(orphan.GetBitmap(), nullptr);
    EXPECT_EQ(untouched.dc.GetPixel(1, 1), kGreen);
}

} // namespace cbmp_image_test
