// Font enumeration: the same faces on every machine, each family once or
// each style of one family, added font files included while they are added.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/FontEnum.h"
#include "platform/testing/TempDir.h"

namespace font_enum_test {

// Enumerates font families and styles through a callback that copies what it is given into a
// collector, then checks the copies. The collector's address travels through the enumeration as
// the LPARAM, and the callback's return value decides whether the listing goes on. Results are
// read by index, so the order of faces and styles is part of what is tested. Added font files
// change a table shared by the whole process, so a test that adds one must remove it for the other
// counts to hold.
struct Seen {
    std::string face, full, style;
    LOGFONT lf;
    NEWTEXTMETRIC ntm;
    DWORD type;
};

// A negative stopAfter lets the listing run to its end; a positive one ends it after that many
// faces.
struct Collector {
    std::vector<Seen> seen;
    int stopAfter = -1;
};

int Collect(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD type, LPARAM data) {
    auto* c = reinterpret_cast<Collector*>(data);
    // The enumeration passes pointers to the leading part of larger structures, which is why the
    // full name, the style and the ntm fields can be reached by these casts.
    const auto* elf = reinterpret_cast<const ENUMLOGFONT*>(lf);
    const auto* ntm = reinterpret_cast<const NEWTEXTMETRIC*>(tm);
    c->seen.push_back(Seen{lf->lfFaceName, reinterpret_cast<const char*>(elf->elfFullName),
                           reinterpret_cast<const char*>(elf->elfStyle), *lf, *ntm, type});
    // The face is stored before the test, so stopAfter = 1 gives 1 < 1, which is false, and
    // returns 0 with one face seen.
    return c->stopAfter < 0 || static_cast<int>(c->seen.size()) < c->stopAfter ? 1 : 0;
}

std::vector<std::string> Faces(const Collector& c) {
    std::vector<std::string> out;
    for (const Seen& s : c.seen)
        out.push_back(s.face);
    return out;
}

TEST(FontEnum, FamiliesAreListedOnceEachInTheirRegularStyle) {
    CDC screen;
    screen.CreateScreenIC();
    Collector c;
    // A null family name asks for one entry per family. The result is the callback's last answer,
    // here 1.
    EXPECT_EQ(EnumFontFamilies(screen.GetSafeHdc(), nullptr, Collect, reinterpret_cast<LPARAM>(&c)),
              1);
    EXPECT_EQ(Faces(c), (std::vector<std::string>{"Arial", "Courier New", "Times New Roman"}));
    for (const Seen& s : c.seen) {
        SCOPED_TRACE(s.face);
        EXPECT_EQ(s.type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
        EXPECT_EQ(s.style, "Regular");
        EXPECT_EQ(s.ntm.ntmFlags, static_cast<DWORD>(NTM_REGULAR));
        EXPECT_EQ(s.lf.lfWeight, FW_NORMAL);
        EXPECT_EQ(s.lf.lfCharSet, ANSI_CHARSET);
        // lfHeight is reported as a positive cell height, not as a negative character height.
        EXPECT_EQ(s.lf.lfHeight, s.ntm.tmHeight);
    }
    // Pitch and family as programs test them: fixed-pitch modern Courier.
    EXPECT_EQ(c.seen[1].lf.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_EQ(c.seen[0].lf.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    EXPECT_EQ(c.seen[2].lf.lfPitchAndFamily, VARIABLE_PITCH | FF_ROMAN);

    // The reported metrics are the face's own at twelve points on the device.
    CFont courier;
    // Twelve points at 96 dots an inch are 12 * 96 / 72 = 16 pixels, hence the height of -16.
    courier.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
    screen.SelectObject(&courier);
    TEXTMETRIC tm;
    screen.GetTextMetrics(&tm);
    EXPECT_EQ(c.seen[1].ntm.tmHeight, tm.tmHeight);
    EXPECT_EQ(c.seen[1].ntm.tmAveCharWidth, tm.tmAveCharWidth);
    // The local font is destroyed before the screen context, so it is deselected first.
    screen.SelectStockObject(SYSTEM_FONT);

    // A zero answer stops the listing and is returned.
    Collector first;
    first.stopAfter = 1;
    EXPECT_EQ(EnumFontFamilies(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&first)), 0);
    EXPECT_EQ(first.seen.size(), 1u);
}

TEST(FontEnum, AFamilyListsItsStylesAndPrintersOfferNoDeviceFonts) {
    CDC screen;
    screen.CreateScreenIC();
    Collector c;
    // The name is matched without regard to case, yet the faces come back with their usual
    // spelling.
    EnumFontFamilies(screen.GetSafeHdc(), "courier NEW", Collect, reinterpret_cast<LPARAM>(&c));
    ASSERT_EQ(c.seen.size(), 4u);
    std::vector<std::string> styles;
    for (const Seen& s : c.seen) {
        styles.push_back(s.style);
        EXPECT_EQ(s.face, "Courier New");
        // Weight and italic in the LOGFONT must agree with the style flags in the metrics, since a
        // program may read either.
        EXPECT_EQ(s.lf.lfWeight, (s.ntm.ntmFlags & NTM_BOLD) ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(s.lf.lfItalic != 0, (s.ntm.ntmFlags & NTM_ITALIC) != 0);
    }
    EXPECT_EQ(styles, (std::vector<std::string>{"Regular", "Bold", "Italic", "Bold Italic"}));
    EXPECT_EQ(c.seen[3].full, "Courier New Bold Italic");

    Collector none;
    // "Courier" resolves to a font file when text is drawn, but it is not a listed family. The
    // callback is never called, and the answer is 1 because nothing stopped the listing.
    EXPECT_EQ(EnumFontFamilies(nullptr, "Courier", Collect, reinterpret_cast<LPARAM>(&none)), 1);
    EXPECT_TRUE(none.seen.empty());

    // A search for a device Courier on a 300 dpi page finds only TrueType
    // faces, measured at the page's resolution.
    CRecordingDC page;
    CRecordingDC::MakePrinter(page, 300, 2550, 3300, 75);
    Collector printed;
    EnumFontFamilies(page.GetSafeHdc(), nullptr, Collect, reinterpret_cast<LPARAM>(&printed));
    ASSERT_EQ(printed.seen.size(), 3u);
    for (const Seen& s : printed.seen)
        EXPECT_NE(s.type, static_cast<DWORD>(DEVICE_FONTTYPE));
    // Both entries are regular Courier New: second in the family list, first in its own style
    // list. A screen height of 18 scales to 18 * 300 / 96 = 56; the tolerance of 2 covers rounding
    // at the two sizes.
    EXPECT_NEAR(printed.seen[1].ntm.tmHeight, c.seen[0].ntm.tmHeight * 300 / 96, 2);
}

TEST(FontEnum, AddedFontFilesAreListedWhileAdded) {
    // The bold file is chosen so that the added family has no regular style to report.
    std::string serif = platform::FontEngine::ResolveFile("Times New Roman", true, false);
    ASSERT_FALSE(serif.empty());
    TempDir scratch;
    std::string copy = scratch.file("enum-serif-bold.ttf");
    std::filesystem::copy_file(serif, copy, std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(AddFontResource(copy.c_str()), 1);
    Collector c;
    EnumFontFamilies(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&c));
    // The three standard families come first and the added file follows under the family name
    // stored in it, not under "Times New Roman".
    ASSERT_EQ(c.seen.size(), 4u);
    EXPECT_EQ(c.seen[3].face, "Liberation Serif");
    EXPECT_EQ(c.seen[3].style, "Bold"); // the file's only style
    EXPECT_EQ(c.seen[3].type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
    // The removal has to succeed, or the file would still be listed in the enumeration below and
    // in later tests of the same process.
    ASSERT_TRUE(RemoveFontResource(copy.c_str()));
    Collector after;
    EnumFontFamilies(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&after));
    EXPECT_EQ(after.seen.size(), 3u);
    std::filesystem::remove(copy);
}

} // namespace font_enum_test
