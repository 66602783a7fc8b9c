/*
 * Checks the helpers that turn stored form values into drawn text, colours, indents and lines. The
 * first tests call plain functions with tables of inputs. The later ones share a fixture that
 * creates the fonts and pens before each test, and where something is drawn, a recording device
 * context logs the calls as text lines to compare.
 */
#include <gtest/gtest.h>

#include "controls/util/DaySerial.h"
#include "forms/CFormDrawRes.h"
#include "forms/FieldDisplay.h"
#include "forms/FormDrawing.h"
#include "platform/gdi/CRecordingDC.h"

TEST(FormDrawing, FormatNumberPadsPointsAndGroups) {
    // The point is implied in the digits and zeros are padded in front: "5" with two places shows
    // "0.05". Commas are given up when the grouped text would be longer than maxLength:
    // "-1,234,567" has ten characters, so it fits in 10 but loses its commas at 9. The last row is
    // beyond 32 bits.
    struct Case {
        const char* digits;
        int places;
        int maxLength;
        const char* shown;
    } cases[] = {
        {"5", 2, 10, "0.05"},
        {"-5", 2, 10, "-0.05"},
        {"-1234567", 0, 10, "-1,234,567"},
        {"-1234567", 0, 9, "-1234567"},
        {"123456", 2, 9, "1,234.56"},
        {"123456", 2, 7, "1234.56"},
        {"999", 0, 10, "999"},
        {"1000", 0, 10, "1,000"},
        {"0", 0, 10, "0"},
        {"12", 3, 10, "0.012"},
        {"4125000000", 2, 20, "41,250,000.00"},
    };
    for (const auto& c : cases) {
        CString text(c.digits);
        FormatNumber(text, c.places, c.maxLength);
        EXPECT_STREQ(text.GetString(), c.shown) << c.digits << " " << c.places;
    }
}

TEST(FormDrawing, ValueIndentByDisplayFlags) {
    // Of the flags that place the value, 0x80 gives 8, 0x40 gives 16 and 0x02 gives 22, and 0x80
    // wins when they are combined, as in 0xc2. Flag 0x20 adds 4 to the result, so 0xa0 gives 12.
    struct Case {
        BYTE flags;
        int indent;
    } cases[] = {{0x00, 0},  {0x01, 0},  {0x10, 0},  {0x0c, 0},  {0x80, 8}, {0xa0, 12},
                 {0x40, 16}, {0x60, 20}, {0x02, 22}, {0x22, 26}, {0x20, 4}, {0xc2, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(GetValueIndent(c.flags), c.indent) << std::hex << int(c.flags);
}

TEST(FormDrawing, ParseWholeNumberRoundsAndRefuses) {
    // A half rounds up, while 12.49 stays 12 because it is rounded once, not digit by digit.
    // Leading blanks and a plus are taken, a grouping comma is not. The largest number accepted is
    // one below the largest 32-bit value.
    struct Case {
        const char* text;
        BOOL ok;
        long value;
    } cases[] = {
        {"  42", TRUE, 42},       {"-42", TRUE, -42},
        {"12.5", TRUE, 13},       {"12.49", TRUE, 12},
        {"+7", TRUE, 7},          {"1,000", FALSE, 0},
        {"12a", FALSE, 0},        {"", FALSE, 0},
        {"-", FALSE, 0},          {"2147483646", TRUE, 2147483646},
        {"2147483647", FALSE, 0}, {"99999999999", FALSE, 0},
    };
    for (const auto& c : cases) {
        long v = -1;
        EXPECT_EQ(ParseWholeNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(FormDrawing, PalettesGiveBlackAndWhiteOutsideTheirTables) {
    // The text colours end at index 15 and the fill colours at 14. Beyond its table, text falls
    // back to black and fill to white, so each pair of neighbours here tests the exact edge.
    EXPECT_EQ(GetTextPaletteColor(9), RGB(0, 0, 255));
    EXPECT_EQ(GetTextPaletteColor(15), RGB(255, 0, 255));
    EXPECT_EQ(GetTextPaletteColor(16), RGB(0, 0, 0));
    EXPECT_EQ(GetTextPaletteColor(-1), RGB(0, 0, 0));
    EXPECT_EQ(GetFillPaletteColor(10), RGB(255, 255, 128));
    EXPECT_EQ(GetFillPaletteColor(14), RGB(255, 0, 255));
    EXPECT_EQ(GetFillPaletteColor(15), RGB(255, 255, 255));
}

TEST(FormDrawing, ScreenSizeKeepsHeightWithinThreeQuartersOfWidth) {
    // Three quarters of 1280 is 960, so a height of 1024 is cut for reference while screenHeight
    // keeps the real one. For 1024 the bound is 768, and 600 stays as it is.
    EXPECT_EQ(FormScreenSize::FromScreen(1280, 1024).referenceHeight, 960);
    EXPECT_EQ(FormScreenSize::FromScreen(1280, 1024).referenceWidth, 1280);
    EXPECT_EQ(FormScreenSize::FromScreen(1280, 1024).screenHeight, 1024);
    EXPECT_EQ(FormScreenSize::FromScreen(1024, 600).referenceHeight, 600);
}

TEST(FormDrawing, FieldValueClasses) {
    for (BYTE type = 0; type <= 10; ++type) {
        // The preset -1 equals neither TRUE nor FALSE, so an output left unset fails for every
        // type.
        BOOL numeric = -1, known = -1;
        GetFieldValueClass(type, numeric, known);
        EXPECT_EQ(numeric, type == 2 || type == 3) << int(type);
        EXPECT_EQ(known, type >= 1 && type <= 9) << int(type);
    }
}

TEST(FormDrawing, ShownDatesReadBackAsThemselves) {
    // Width 5 shortens the markers and drops the day. A year that two digits cannot stand for,
    // such as 1805, is written in full, and serials of 0 or -1 show nothing.
    struct Case {
        int serial;
        int width;
        const char* shown;
    } cases[] = {
        {DATE_SERIAL_VARIOUS, 8, "Various"},
        {DATE_SERIAL_VARIOUS, 5, "Var"},
        {DATE_SERIAL_INHERIT, 8, "Inherited"},
        {DATE_SERIAL_EXPIRED, 5, "Exp"},
        {0, 8, ""},
        {-1, 8, ""},
        {DateToSerial(15, 11, 1997), 8, "11/15/97"},
        {DateToSerial(1, 4, 2026), 8, "4/1/26"},
        {DateToSerial(1, 4, 2026), 5, "4/26"},
        {DateToSerial(3, 2, 1805), 8, "2/3/1805"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FormatFieldDate(c.serial, c.width).GetString(), c.shown) << c.serial;
    // These years fall in different centuries, so the round trip holds only if two digits are used
    // just where reading restores the same century.
    for (int serial :
         {DateToSerial(1, 1, 2005), DateToSerial(31, 12, 1950), DateToSerial(9, 9, 2100)}) {
        const CString shown = FormatFieldDate(serial, 8);
        EXPECT_EQ(ParseDate(shown), serial) << shown.GetString();
    }
}

TEST(FormDrawing, GroupsIdentificationAndTelephoneNumbers) {
    // Nine digits are grouped 3-2-4 and ten digits 3-3-4; the texts of another shape come back
    // unchanged.
    EXPECT_STREQ(FormatIdNumber("123456789").GetString(), "123 - 45 - 6789");
    EXPECT_STREQ(FormatIdNumber("AB-1234").GetString(), "AB-1234");
    EXPECT_STREQ(FormatPhoneNumber("7185550142").GetString(), "718 / 555 - 0142");
    EXPECT_STREQ(FormatPhoneNumber("555").GetString(), "555");
}

class DrawResTest : public ::testing::Test {
protected:
    void SetUp() override { m_fontsMade = res.Create(); }
    CFormDrawRes res;
    BOOL m_fontsMade = FALSE;
};

TEST_F(DrawResTest, MeasureTextSumsTheLowBytesOfWidthsFrom32Up) {
    // Fixed widths are written into the font table, so the sum does not depend on the fonts
    // installed on the machine.
    CFormDrawRes::FontEntry& f = const_cast<CFormDrawRes::FontEntry&>(res.Font(0));
    f.widths['A'] = 7;
    f.widths[0xE9] = 0x0105; // only the low byte counts
    f.widths[0xFF] = 9;
    // The last two characters are negative where char is signed, so they have to be turned into
    // unsigned bytes before they index the table. The tab lies below 32 and counts as 0.
    const char text[] = {'A', '\t', static_cast<char>(0xE9), static_cast<char>(0xFF)};
    BYTE widths[4] = {};
    EXPECT_EQ(MeasureText(0, text, 4, widths, res), 7 + 0 + 5 + 9);
    EXPECT_EQ(widths[1], 0);
    EXPECT_EQ(widths[2], 5);
    // With no characters the widths array is not needed and may be null.
    EXPECT_EQ(MeasureText(0, text, 0, nullptr, res), 0);
}

TEST_F(DrawResTest, EmptyFontsAndPensFallBackToTheFirst) {
    // An index without a font or pen of its own yields the first entry, so callers get a usable
    // handle; the unequal checks show that filled entries are not replaced too.
    EXPECT_EQ(res.Font(2).font, res.Font(0).font);
    EXPECT_EQ(res.Font(31).font, res.Font(0).font);
    EXPECT_NE(res.Font(1).font, res.Font(0).font);
    EXPECT_NE(res.Font(24).font, nullptr);
    EXPECT_EQ(res.Pen(4).black, res.Pen(0).black);
    EXPECT_EQ(res.Pen(15).black, res.Pen(0).black);
    EXPECT_NE(res.Pen(3).black, res.Pen(0).black);
    EXPECT_EQ(res.Pen(3).width, 3);
    EXPECT_GT(res.Font(16).height, res.Font(0).height);
}

TEST_F(DrawResTest, ValueFramesUnderlineOrOutline) {
    CRecordingDC dc;
    const RECT r = {10, 20, 110, 40};
    DrawValueFrame(&dc, 0x08, r, res);
    DrawValueFrame(&dc, 0x04, r, res);
    DrawValueFrame(&dc, 0x01, r, res);
    const std::string log = dc.Text();
    // Flag 0x08 draws one line along the bottom, 0x04 draws four around the box and 0x01 draws
    // none, which makes five. The test stops here on another count, as the checks below index the
    // lines.
    ASSERT_EQ(dc.Lines().size(), 5u) << log;
    // Searching backwards from position 0 tests only the start of the line, so whatever the log
    // adds after the coordinates does not matter.
    EXPECT_EQ(dc.Lines()[0].rfind("LineTo 10,40 110,40", 0), 0u) << log;
    EXPECT_EQ(dc.Lines()[1].rfind("LineTo 10,40 10,20", 0), 0u) << log;
    EXPECT_EQ(dc.Lines()[2].rfind("LineTo 10,20 110,20", 0), 0u) << log;
    EXPECT_EQ(dc.Lines()[4].rfind("LineTo 110,40 10,40", 0), 0u) << log;
}

TEST_F(DrawResTest, TextRunsPaintATrailingBlank) {
    CRecordingDC dc;
    // The blank is added by the function and not taken from the text, where "d" follows.
    DrawTextRun(&dc, 5, 6, "abcdef", 3);
    EXPECT_NE(dc.Text().find("\"abc \""), std::string::npos) << dc.Text();
    // Runs of every length, short ones and long ones alike, and none at all.
    for (int length : {0, 1, 126, 127, 128, 129, 300}) {
        const std::string run(static_cast<size_t>(length), 'x');
        // A new recorder for each length keeps a match from coming out of an earlier run.
        CRecordingDC lengths;
        // The extra "yz" shows that drawing stops at the given length and not at the terminator.
        // Length 0 still paints a single blank.
        DrawTextRun(&lengths, 5, 6, (run + "yz").c_str(), length);
        EXPECT_NE(lengths.Text().find("\"" + run + " \""), std::string::npos) << length;
    }
}
