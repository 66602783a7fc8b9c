// The bitmap library as the program meets it: loaded by its Windows name,
// its pictures found by prefixed name as bitmap resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/Library.h"
#include "platform/core/Resource.h"

namespace bitmap_library_test {

struct Dib {
    LONG width = 0, height = 0;
    WORD bits = 0;
    DWORD colours = 0;
    const BYTE* pixels = nullptr;
    DWORD rowBytes = 0;
    const BYTE* table = nullptr;

    // The colour of a pixel (top-down y) as 0xRRGGBB.
    DWORD At(LONG x, LONG y) const {
        const BYTE* row = pixels + static_cast<size_t>(height - 1 - y) * rowBytes;
        const BYTE index = bits == 8 ? row[x] : ((x % 2) ? row[x / 2] & 0x0F : row[x / 2] >> 4);
        const BYTE* q = table + 4 * index;
        return static_cast<DWORD>(q[2]) << 16 | static_cast<DWORD>(q[1]) << 8 | q[0];
    }
};

DWORD U32(const BYTE* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

struct BitmapLibrary : ::testing::Test {
    HMODULE lib = nullptr;
    void SetUp() override {
        setenv("QOR_MODULE_DIR", QOR_SAMPLE_BIN_DIR, 1);
        lib = LoadLibrary("QORBMP.DLL");
        ASSERT_NE(lib, nullptr);
    }
    void TearDown() override {
        if (lib)
            FreeLibrary(lib);
    }

    // Finds and checks one bitmap resource: a device-independent bitmap
    // whose header, colour table and pixel rows fit the resource's size.
    bool Load(const std::string& name, Dib& dib) {
        HRSRC res = FindResource(lib, name.c_str(), RT_BITMAP);
        if (!res)
            return false;
        const DWORD size = SizeofResource(lib, res);
        const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(lib, res)));
        EXPECT_NE(p, nullptr);
        EXPECT_GE(size, 40u) << name;
        if (!p || size < 40)
            return false;
        EXPECT_EQ(U32(p), 40u) << name;
        dib.width = static_cast<LONG>(U32(p + 4));
        dib.height = static_cast<LONG>(U32(p + 8));
        dib.bits = static_cast<WORD>(p[14] | (p[15] << 8));
        dib.colours = U32(p + 32) ? U32(p + 32) : (1u << dib.bits);
        dib.rowBytes = ((static_cast<DWORD>(dib.width) * dib.bits + 31) / 32) * 4;
        dib.table = p + 40;
        dib.pixels = dib.table + 4 * dib.colours;
        EXPECT_GT(dib.width, 0) << name;
        EXPECT_GT(dib.height, 0) << name;
        EXPECT_EQ(size, 40 + 4 * dib.colours + dib.rowBytes * static_cast<DWORD>(dib.height))
            << name;
        return true;
    }
};

// The names the program looks up, by how it uses them.
const char* const kPictures[] = {"PUZ_BCKG",
                                 "PUZ_OVAL",
                                 "PUZZLE_TITLE",
                                 "START",
                                 "SPLASH",
                                 "CREDITS",
                                 "FORMSLIST_COPY",
                                 "FORMSLIST_FORM",
                                 "FORMSLIST_SHADOW1",
                                 "FORMSLIST_SHADOW2",
                                 "FORMSLIST_STEPONE",
                                 "FORMSLIST_STEPTWO",
                                 "FORMLIST_BCKG",
                                 "FORM_BCKG",
                                 "NOTE_BCKG",
                                 "NOTE_TITLE",
                                 "NOTE_TOPLINE",
                                 "NOTE_BOTLINE",
                                 "HTML_BCKG",
                                 "POPUP_TIP",
                                 "SEARCH_DIVIDER",
                                 "SEARCH_RESULTS",
                                 "SEARCH_FOR",
                                 "SEARCH_TITLE",
                                 "CHECKMARK",
                                 "BOOKMRK_ARROW",
                                 "BKMRK_BCKG",
                                 "BKMRK_TITLE",
                                 "INTV_TURN",
                                 "INTV_BCKG",
                                 "INTV_TIP_BCKG",
                                 "INTV_QUEST_BCKG",
                                 "BUSPLAN_ENTRY",
                                 "INTV_TIP_SYMBOL",
                                 "INTV_QUEST_SYMBOL",
                                 "INTV_ANSW_SYMBOL",
                                 "BUSPLAN_INSTR",
                                 "INTV_PUZZLE",
                                 "BUSPLAN_PICTURE",
                                 "POPUP_BCKG",
                                 "NAVIGATOR_TITLE",
                                 "NAVIGATOR_BANNER",
                                 "NAVIGATOR_BCKG",
                                 "INTPRT_BOX",
                                 "INTPRT_BANNER",
                                 "INTPRT_INSTRUCT",
                                 "TODO_BCK",
                                 "TODO_LST",
                                 "TODO_ARW",
                                 "TODO_BUL",
                                 "TODO_BULNOTE",
                                 "TODO_ASC",
                                 "TODO_DESC",
                                 "OPT1",
                                 "OPT2",
                                 "OPT3",
                                 "OPT4",
                                 "TODO_OPT_PG2ASC",
                                 "TODO_OPT_PG2DES",
                                 "TODO_OPT3_EXBMP"};

struct Strip {
    const char* name;
    int frames;
};

// Button strips: frames one above the other, as many as the button style
// the program gives them (9 for animated push buttons, 5 for plain ones,
// 8 for animated radio and check marks, 4 for plain radio buttons), and
// the six-frame animations.
const Strip kStrips[] = {{"TEST_STYLE1", 9},
                         {"TEST_STYLE2", 5},
                         {"TEST_STYLE3", 8},
                         {"TEST_STYLE4", 4},
                         {"TEST_STYLE5", 8},
                         {"TEST_STYLE6", 4},
                         {"TEST_STYLE7", 4},
                         {"PRELIMINARY", 8},
                         {"STARTING", 8},
                         {"OPERATING", 8},
                         {"PUZ_ONE_PRE", 9},
                         {"PUZ_SIX_PRE", 9},
                         {"PUZ_ONE", 9},
                         {"PUZ_FIVE", 9},
                         {"PUZ_SIX_OPER", 9},
                         {"PUZZLE_SEARCH", 9},
                         {"PUZZLE_BOOKMARK", 9},
                         {"PUZ_TODO", 9},
                         {"PUZ_PAPERWORK", 9},
                         {"PUZ_CHECK", 9},
                         {"PUZ_ONLINE", 9},
                         {"FORMSLIST_OPEN", 9},
                         {"FORMSLIST_NEW", 9},
                         {"FORMSLIST_DELETE", 9},
                         {"FORMSLIST_HELP", 9},
                         {"FORMSLIST_JUMPTO", 9},
                         {"FORMSLIST_CLOSE", 9},
                         {"FORMS_NEW", 9},
                         {"FORMS_BACK", 9},
                         {"FORMS_NEXT", 9},
                         {"FORMS_PRINT", 9},
                         {"FORMS_NOTE", 9},
                         {"FORMS_BKPR", 9},
                         {"FORMS_GET", 9},
                         {"FORMS_HELP", 9},
                         {"FORMS_CLOSE", 9},
                         {"OK", 9},
                         {"CANCEL", 9},
                         {"HTML_SEARCH", 9},
                         {"HTML_PRINT", 9},
                         {"HTML_PREV", 9},
                         {"HTML_CLOSE", 9},
                         {"BOOKMARK", 9},
                         {"BOOKMARK_ATTACH", 9},
                         {"PLAN_EXPORT", 9},
                         {"SEARCH_BEGIN", 9},
                         {"SEARCH_JUMPTO", 9},
                         {"SEARCH_CANCEL", 9},
                         {"SEARCH_SAVE", 9},
                         {"SEARCH_OPEN", 9},
                         {"SEARCH_STOP", 9},
                         {"SEARCH_DELETE", 9},
                         {"SEARCH_OK", 9},
                         {"SEARCH_CANCEL2", 9},
                         {"CLOSE_X", 9},
                         {"BKMRK_JUMPTO", 9},
                         {"BKMRK_DELETE", 9},
                         {"BKMRK_CANCEL", 9},
                         {"INTV_NEXT", 9},
                         {"INTV_BACK", 9},
                         {"INTV_DONE", 9},
                         {"INTV_CLOSE", 9},
                         {"INTV_PREVIEW", 9},
                         {"INTV_NAVIGATOR", 9},
                         {"BUSPLAN_NAVIG", 9},
                         {"POPUP_START", 9},
                         {"POPUP_UNDEC", 9},
                         {"POPUP_RESUME", 9},
                         {"NAVIGATOR_CANCEL", 9},
                         {"NAVIGATOR_JUMPTO", 9},
                         {"INTPRT_CLOSE", 9},
                         {"INTPRT_PRINT", 9},
                         {"INTPRT_PREVIEW", 9},
                         {"INTPRT_RETURN", 9},
                         {"INTPRT_TODO", 9},
                         {"TODO_ADD", 5},
                         {"TODO_PRINT", 5},
                         {"TODO_DEL", 5},
                         {"TODO_NOW", 5},
                         {"TODO_DON", 5},
                         {"TODO_CLOSE", 5},
                         {"TODO_OPTIONS", 5},
                         {"TODO_NOTE", 5},
                         {"TODO_NOTCOMP", 5},
                         {"TODO_NEXT", 5},
                         {"TODO_DONE", 5},
                         {"TODO_BACK", 5},
                         {"OPT5", 5},
                         {"HELP_MARK", 5},
                         {"RADIO", 8},
                         {"CHECK", 8},
                         {"TODO_OPT_SORT1", 4},
                         {"TODO_OPT_SORT2", 4},
                         {"TODO_OPT_SORT3", 4},
                         {"ANIMATE_PRINT", 6},
                         {"ANIMATE_SEARCH", 6}};

TEST_F(BitmapLibrary, EveryNameComesIn256And16Colours) {
    std::vector<std::string> names(std::begin(kPictures), std::end(kPictures));
    for (const Strip& s : kStrips)
        names.push_back(s.name);
    names.push_back("SPIN");
    for (const std::string& name : names) {
        Dib big, small;
        ASSERT_TRUE(Load("L256_" + name, big)) << name;
        ASSERT_TRUE(Load("L16_" + name, small)) << name;
        EXPECT_EQ(big.bits, 8) << name;
        EXPECT_EQ(small.bits, 4) << name;
        EXPECT_EQ(big.width, small.width) << name;
        EXPECT_EQ(big.height, small.height) << name;
    }
    // Names are looked up ignoring case, and nothing else answers.
    Dib dib;
    EXPECT_TRUE(Load("l256_puz_bckg", dib));
    EXPECT_FALSE(Load("PUZ_BCKG", dib));
    EXPECT_FALSE(Load("A256_PUZ_BCKG", dib));
    EXPECT_FALSE(Load("L256_NO_SUCH_PICTURE", dib));
}

TEST_F(BitmapLibrary, StripsHoldWholeFramesAndTransparentCorners) {
    for (const Strip& s : kStrips) {
        Dib dib;
        ASSERT_TRUE(Load(std::string("L256_") + s.name, dib)) << s.name;
        EXPECT_EQ(dib.height % s.frames, 0) << s.name;
        const LONG frame = dib.height / s.frames;
        // Buttons are drawn with rounded outlines or as marks on magenta, so
        // the top-left corner of every frame shows what is behind.
        for (int f = 0; f < s.frames; ++f)
            EXPECT_EQ(dib.At(0, f * frame), 0xFF00FFu) << s.name << " frame " << f;
    }
    // The test strips tell every frame from the others by its colour.
    for (int style = 1; style <= 7; ++style) {
        const Strip& s = kStrips[style - 1];
        Dib dib;
        ASSERT_TRUE(Load(std::string("L256_") + s.name, dib));
        const LONG frame = dib.height / s.frames;
        for (int f = 1; f < s.frames; ++f)
            EXPECT_NE(dib.At(20, f * frame + 10), dib.At(20, (f - 1) * frame + 10))
                << s.name << " frame " << f;
    }
    Dib spin;
    ASSERT_TRUE(Load("L16_SPIN", spin));
    EXPECT_EQ(spin.width, 64); // two rows of four 16 x 16 tiles
    EXPECT_EQ(spin.height, 32);
    // The palettes hold exact magenta, so transparency survives both.
    Dib small;
    ASSERT_TRUE(Load("L16_CHECKMARK", small));
    EXPECT_EQ(small.At(0, 0), 0xFF00FFu);
}

// Push buttons get no caption from the program, so their pictures carry the
// words; the copies dialog draws its picture once at its own size into a
// 90 by 29 pixel place, so it is one picture, not a strip.
TEST_F(BitmapLibrary, ButtonPicturesCarryTheirWords) {
    // Pixels of `ink` inside the band where a word stands, right of the mark.
    auto inked = [](const Dib& dib, LONG top, LONG height, DWORD ink) {
        const LONG mark = std::max<LONG>(4, height / 4);
        int n = 0;
        for (LONG y = top + height / 2 - 3; y <= top + height / 2 + 3; ++y)
            for (LONG x = mark / 2 + 3 + mark + 1; x < dib.width - 4; ++x)
                n += dib.At(x, y) == ink;
        return n;
    };
    struct Case {
        const char* name;
        int frames;
        int frame; // the one looked at: the normal look
    };
    const Case kCases[] = {
        {"FORMSLIST_OPEN", 9, 1},   {"FORMSLIST_CLOSE", 9, 1}, {"FORMSLIST_NEW", 9, 1},
        {"FORMSLIST_DELETE", 9, 1}, {"PUZ_CHECK", 9, 1},       {"PUZ_FIVE", 9, 1},
        {"PRELIMINARY", 8, 1},      {"TODO_OPTIONS", 5, 1},    {"NAVIGATOR_JUMPTO", 9, 1}};
    for (const Case& c : kCases)
        for (const char* prefix : {"L256_", "L16_"}) {
            Dib dib;
            ASSERT_TRUE(Load(prefix + std::string(c.name), dib)) << c.name;
            const LONG h = dib.height / c.frames;
            EXPECT_GT(inked(dib, c.frame * h, h, 0xFFFFFFu), 12) << prefix << c.name;
        }
    // The options wizard's cancel button says so: a picture saying OK over a
    // button that throws the choices away loses them.
    auto word = [](const Dib& dib, LONG top, LONG height) {
        std::string ink;
        for (LONG y = top; y < top + height; ++y)
            for (LONG x = 0; x < dib.width; ++x)
                ink += dib.At(x, y) == 0xFFFFFFu ? '#' : '.';
        return ink;
    };
    Dib cancelPicture, okPicture, wizardCancel;
    ASSERT_TRUE(Load("L256_CANCEL", cancelPicture));
    ASSERT_TRUE(Load("L256_OK", okPicture));
    ASSERT_TRUE(Load("L256_OPT5", wizardCancel));
    ASSERT_EQ(wizardCancel.width, cancelPicture.width);
    const LONG h = wizardCancel.height / 5;
    ASSERT_EQ(cancelPicture.height / 9, h);
    EXPECT_TRUE(word(wizardCancel, h, h) == word(cancelPicture, h, h)) << "OPT5 reads CANCEL";
    EXPECT_FALSE(word(wizardCancel, h, h) == word(okPicture, h, h)) << "OPT5 reads OK";

    Dib copy;
    ASSERT_TRUE(Load("L256_FORMSLIST_COPY", copy));
    EXPECT_LE(copy.width, 90);
    EXPECT_LE(copy.height, 29);
    int dark = 0;
    for (LONG y = copy.height / 3; y < copy.height * 2 / 3 + 1; ++y)
        for (LONG x = copy.width / 3; x < copy.width - 4; ++x) {
            const DWORD c = copy.At(x, y);
            dark += c != 0xFF00FFu && (c & 0xFF) < 0x80 && ((c >> 8) & 0xFF) < 0x80;
        }
    EXPECT_GT(dark, 12);
}

// A word cut at a button's edge reads as a fault: no button's word reaches
// its last columns, and the form bar's small buttons, the help mark and the
// close cross carry ink (their symbol and word) in their normal look.
TEST_F(BitmapLibrary, WordsStayInsideTheirButtonsAndSmallButtonsCarrySymbols) {
    for (const Strip& s : kStrips) {
        if (std::string(s.name).rfind("TEST_STYLE", 0) == 0 ||
            (s.frames != 9 && s.frames != 8 && s.frames != 5))
            continue;
        Dib dib;
        ASSERT_TRUE(Load(std::string("L256_") + s.name, dib)) << s.name;
        // Radio and check marks are white inside: no word to look for.
        if (dib.width < 20)
            continue;
        const LONG h = dib.height / s.frames;
        int edge = 0, inside = 0;
        for (LONG y = h + 3; y < 2 * h - 3; ++y) {
            for (LONG x = 0; x < dib.width; ++x) {
                const bool white = dib.At(x, y) == 0xFFFFFFu;
                if (x < 3 || x >= dib.width - 3)
                    edge += white;
                else
                    inside += white;
            }
        }
        EXPECT_EQ(edge, 0) << s.name << ": its word runs to the edge";
        EXPECT_GT(inside, 10) << s.name << ": no word or symbol";
    }
}

// The credits dialog draws its picture opaque and scrolls the credits in
// (66, 100)-(346, 240): no magenta shows anywhere and that window is plain.
TEST_F(BitmapLibrary, TheCreditsPictureIsOpaqueAndPlainWhereTheCreditsScroll) {
    Dib dib;
    ASSERT_TRUE(Load("L256_CREDITS", dib));
    ASSERT_GE(dib.width, 346);
    ASSERT_GE(dib.height, 240);
    for (LONG y = 0; y < dib.height; ++y)
        for (LONG x = 0; x < dib.width; ++x) {
            const DWORD c = dib.At(x, y);
            ASSERT_NE(c, 0xFF00FFu) << x << "," << y;
            if (x >= 66 && x < 346 && y >= 100 && y < 240) {
                ASSERT_EQ(c, 0xFFFFFFu) << x << "," << y;
            }
        }
}

// The tip bubble carries a hint's words written by the program: below its
// thin band and inside its rounded border it is plain white, with no mark or
// lines of its own for the words to run over.
TEST_F(BitmapLibrary, TheTipBubbleIsPlainWhereTheHintIsWritten) {
    for (const char* prefix : {"L256_", "L16_"}) {
        Dib dib;
        ASSERT_TRUE(Load(prefix + std::string("POPUP_TIP"), dib));
        ASSERT_GT(dib.width, 40);
        ASSERT_GT(dib.height, 40);
        int other = 0;
        for (LONG y = 8; y < dib.height - 10; ++y)
            for (LONG x = 10; x < dib.width - 10; ++x)
                other += dib.At(x, y) != 0xFFFFFFu;
        EXPECT_EQ(other, 0) << prefix;
    }
}

// The search dialog's pictures stand where its labels would: the title and
// the two headings carry their words, dark on the light picture, right of
// the round mark; the divider is a thin rule.
TEST_F(BitmapLibrary, SearchPicturesCarryTheirWords) {
    for (const char* name : {"SEARCH_TITLE", "SEARCH_FOR", "SEARCH_RESULTS"})
        for (const char* prefix : {"L256_", "L16_"}) {
            Dib dib;
            ASSERT_TRUE(Load(prefix + std::string(name), dib)) << name;
            const LONG h = dib.height;
            int dark = 0;
            for (LONG y = (h - 7) / 2; y < (h - 7) / 2 + 7; ++y)
                for (LONG x = dib.width / 8 + h / 3 + 4; x < dib.width - 3; ++x) {
                    const DWORD c = dib.At(x, y);
                    dark += c != 0xFF00FFu && (c >> 16) + ((c >> 8) & 0xFF) + (c & 0xFF) < 300;
                }
            EXPECT_GT(dark, 30) << prefix << name;
        }
    Dib divider;
    ASSERT_TRUE(Load("L256_SEARCH_DIVIDER", divider));
    EXPECT_LE(divider.height, 6);
    EXPECT_GE(divider.width, 200);
}

} // namespace bitmap_library_test
