// The print module's fixed answers: font kinds and descriptions, PCL escapes,
// character widths, printer codes, positions, soft fonts, notices, the
// interval clock and the callback before one is registered.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "printmodule/CQorPrintModule.h"
#include "printmodule/tests/FakeProgram.h"

namespace print_module_test {

// The clock that the fixture's module reads through TestTick; a test sets it to move time without
// waiting.
DWORD g_tick = 0;
DWORD TestTick() {
    return g_tick;
}

// Gives each test its own module and fake program. The callback is a plain function without a
// context, so it finds the program through Current(), which must be set before any request. SetUp
// registers no callback; tests that need one do so themselves.
struct PrintModule : ::testing::Test {
    CQorPrintModule module{TestTick};
    FakeProgram program;
    void SetUp() override { FakeProgram::Current() = &program; }
    void TearDown() override { FakeProgram::Current() = nullptr; }
};

TEST_F(PrintModule, FamiliesKnowTheirFontKindsAndTheOcrForms) {
    // Only the exact family ZZ has kind 9. Lower case, a longer name and an empty one all fall to
    // 10.
    EXPECT_EQ(module.GetFamilyKind("ZZ"), 9);
    for (const char* other : {"MN", "LX", "", "zz", "ZZZ"})
        EXPECT_EQ(module.GetFamilyKind(other), 10) << other;

    // The OCR font needs both the family MN and one of the two forms ending in 1 or 2, compared
    // with case.
    EXPECT_EQ(module.UsesOcrFont("MN", "N95MNES1"), 1);
    EXPECT_EQ(module.UsesOcrFont("MN", "N95MNES2"), 1);
    EXPECT_EQ(module.UsesOcrFont("MN", "N95MNES3"), 0);
    EXPECT_EQ(module.UsesOcrFont("mn", "N95MNES1"), 0);
    EXPECT_EQ(module.UsesOcrFont("LX", "N95MNES1"), 0);
}

TEST_F(PrintModule, FontDescriptionsFollowTheTableWithAndWithoutOcr) {
    struct Row {
        int kind;
        const char* family;
        int32_t height, weight;
        BYTE charSet, precision, pitch;
        const char* face;
    };
    // Kind 0 appears twice because family and form decide its font, while kind 9 is OCR for both
    // families.
    const Row rows[] = {
        {0, "MN", 50, 400, 0, 6, 0x01, "Torvi Tax OCR"}, // N95MNES1: OCR
        {0, "LX", -50, 700, 0, 4, 0x31, "Courier New"},  // otherwise
        {1, "LX", 50, 700, 2, 6, 0x01, "Torvi Tax Line"},
        {2, "LX", -25, 400, 0, 4, 0x22, "Arial"},
        {3, "LX", -33, 400, 0, 4, 0x22, "Arial"},
        {4, "LX", -33, 700, 0, 4, 0x22, "Arial"},
        {5, "LX", -42, 700, 0, 4, 0x22, "Arial"},
        {6, "LX", -50, 700, 0, 4, 0x22, "Arial"},
        {7, "LX", -58, 700, 0, 4, 0x22, "Arial"},
        {8, "LX", -33, 700, 0, 4, 0x31, "Courier New"},
        {9, "LX", 50, 400, 0, 6, 0x01, "Torvi Tax OCR"},
        {9, "MN", 50, 400, 0, 6, 0x01, "Torvi Tax OCR"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind) + " " + r.family);
        FontDescription d;
        // The fill pattern shows up any field that GetFontDesc leaves unwritten, including those
        // that should be 0.
        std::memset(&d, 0x5A, sizeof d);
        module.GetFontDesc(r.family, "N95MNES1", r.kind, &d);
        EXPECT_EQ(d.height, r.height);
        EXPECT_EQ(d.weight, r.weight);
        EXPECT_EQ(d.charSet, r.charSet);
        EXPECT_EQ(d.outPrecision, r.precision);
        EXPECT_EQ(d.pitchAndFamily, r.pitch);
        EXPECT_STREQ(d.faceName, r.face);
        // Values joined by OR are 0 only if every one of them is 0.
        EXPECT_EQ(d.width | d.escapement | d.orientation, 0);
        EXPECT_EQ(d.italic | d.underline | d.strikeOut | d.clipPrecision | d.quality, 0);
    }
    // Kinds just outside 0 to 9 must leave the caller's structure alone, so the 77 and the null
    // face name survive.
    FontDescription untouched{};
    untouched.height = 77;
    module.GetFontDesc("LX", "", 10, &untouched);
    module.GetFontDesc("LX", "", -1, &untouched);
    EXPECT_EQ(untouched.height, 77);
    EXPECT_EQ(untouched.faceName, nullptr);
}

TEST_F(PrintModule, HeightsAndSizesNeverReadPastTheirTenKinds) {
    const WORD heights[] = {50, 50, 25, 33, 33, 42, 50, 58, 33, 50};
    // Sizes can't be worked out from heights: kinds 0 and 6 share the height 50 but have the sizes
    // 36 and 37.
    const WORD sizes[] = {36, 36, 18, 24, 24, 31, 37, 43, 24, 36};
    for (int kind = 0; kind < 10; ++kind) {
        EXPECT_EQ(module.GetFontHeight("LX", "", kind), heights[kind]) << kind;
        EXPECT_EQ(module.GetFontSize("LX", "", kind), sizes[kind]) << kind;
    }
    // The overrides give kinds 10 and 11.
    for (int kind : {10, 11, 1000, -1}) {
        // Unknown kinds answer 0 on both sides of the range, so a caller can pass an override kind
        // without checking it first.
        EXPECT_EQ(module.GetFontHeight("LX", "", kind), 0) << kind;
        EXPECT_EQ(module.GetFontSize("LX", "", kind), 0) << kind;
    }
}

TEST_F(PrintModule, PclEscapesSelectTheOcrOrTheStandardFont) {
    // The two escapes differ only in the symbol set, 0O against 0U, and in the closing typeface
    // number, 0 against 3.
    const std::string ocr = "\x1b(0O\x1b(s0p10h12v0s0b0T";
    const std::string standard = "\x1b(0U\x1b(s0p10h12v0s0b3T";
    struct Case {
        int kind;
        const char* family;
        const char* form;
        const std::string& escape;
    };
    // Kind 0 follows the family and form rule of UsesOcrFont, kind 9 is OCR without a form, and
    // the other kinds tried take the standard font even with an OCR form.
    const Case cases[] = {
        {0, "MN", "N95MNES1", ocr},      {0, "MN", "N95MNES2", ocr},
        {0, "MN", "N95MNES9", standard}, {0, "LX", "N95MNES1", standard},
        {8, "MN", "N95MNES1", standard}, {9, "LX", "", ocr},
        {1, "ZZ", "", standard},
    };
    for (const Case& c : cases) {
        char buffer[64];
        // With the buffer full of q, the comparison holds only if the module writes its own NUL
        // right after the escape.
        std::memset(buffer, 'q', sizeof buffer);
        module.GetPclFontEscape(c.kind, c.family, c.form, buffer);
        EXPECT_EQ(std::string(buffer), c.escape) << c.kind << c.family << c.form;
    }
    // An unknown kind writes nothing, not even a NUL, so the caller's old text remains.
    char buffer[8] = "keep";
    module.GetPclFontEscape(10, "LX", "", buffer);
    EXPECT_STREQ(buffer, "keep");
}

TEST_F(PrintModule, FixedCharacterWidths) {
    struct Case {
        int kind;
        const char* text;
        int result;
        std::vector<int32_t> widths;
    };
    // Kind 0 gives every character 30. Kind 3 accepts the run of dots and blanks, alternating 9
    // and 10, but not the shorter ones. Kind 4 accepts text with eight leading asterisks and
    // refuses seven. A result of 0 leaves the widths untouched, which is why they start at -1.
    const Case cases[] = {
        {0, "AB1", 1, {30, 30, 30}},
        {0, "", 1, {}},
        {3, ". . . .", 1, {9, 10, 9, 10, 9, 10, 9}},
        {3, "..", 0, {-1, -1}},
        {3, ". .", 0, {-1, -1, -1}},
        {4, "********x", 1, {17, 17, 17, 17, 17, 17, 17, 17, 17}},
        {4, "*******", 0, {-1, -1, -1, -1, -1, -1, -1}},
        {2, "abc", 0, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        // One element more than the text has characters, so the empty text still passes a usable
        // address. The extra one is dropped before the comparison.
        std::vector<int32_t> widths(std::strlen(c.text) + 1, -1);
        EXPECT_EQ(module.GetCharWidths(c.kind, c.text, widths.data()), c.result) << c.text;
        widths.pop_back();
        EXPECT_EQ(widths, c.widths) << c.kind << " " << c.text;
    }
}

TEST_F(PrintModule, PrintCodesOfFamilyLx) {
    // The null at index 0 only lines the index up with the code number; the one at 25 is a number
    // without a code.
    const char* codes[] = {nullptr, "CPCV",  "CPMQ", "CPGI", "CPG2", "CPW",  "CPW2", "CPW3",
                           "CPMI",  "CPM2",  "CPIT", "CPI2", "CPI3", "CPDV", "CPD2", "CPA",
                           "CPCC",  "CPD",   "CPIS", "C888", "CPEF", "CPPC", "CP21", "CPC",
                           "CPC2",  nullptr, "CPC3", "CP88", "CPE",  "CPF",  "CP48", "CPLS"};
    for (int n = 1; n <= 31; ++n) {
        char buffer[16] = "junk";
        const int result = module.GetPrintCode("LX", n, buffer);
        if (codes[n]) {
            EXPECT_STREQ(buffer, codes[n]) << n;
            // The result counts the closing NUL, so CPW answers 4 and CPCV answers 5.
            EXPECT_EQ(result, static_cast<int>(std::strlen(codes[n])) + 1) << n;
        } else {
            EXPECT_STREQ(buffer, "") << n;
            // A number without a code comes back as the result, so the result alone doesn't tell
            // success; the emptied buffer does.
            EXPECT_EQ(result, n);
        }
    }
    char buffer[16] = "junk";
    EXPECT_EQ(module.GetPrintCode("LX", 5, buffer), 4);
    EXPECT_STREQ(buffer, "CPW");
    EXPECT_EQ(module.GetPrintCode("LX", 0, buffer), 0);
    EXPECT_EQ(module.GetPrintCode("LX", 32, buffer), 32);
    EXPECT_EQ(module.GetPrintCode("LX", -7, buffer), -7);
    // Earlier calls may have emptied the buffer, so it is refilled to show that an unknown family
    // clears it too.
    std::strcpy(buffer, "junk");
    EXPECT_EQ(module.GetPrintCode("lx", 5, buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(PrintModule, PositionsOffsetsAndFormCodes) {
    // The expected columns lie 72 apart with column 3 at 0: column 13 gives 10 x 72 = 720 and
    // column 1 gives -2 x 72 = -144.
    EXPECT_EQ(module.GetColumnPosition("LX", "", 3, 0, 0), 0);
    EXPECT_EQ(module.GetColumnPosition("LX", "", 13, 5, 1), 720);
    EXPECT_EQ(module.GetColumnPosition("LX", "", 1, 0, 0), -144);
    // Rows are 120 apart and start at 90, so row 10 gives 90 + 9 x 120 = 1170.
    EXPECT_EQ(module.GetRowPosition("LX", "", 1), 90);
    EXPECT_EQ(module.GetRowPosition("LX", "", 10), 1170);
    EXPECT_EQ(module.GetHorizontalOffset("LX", ""), 0);
    EXPECT_EQ(module.GetVerticalOffset("LX", ""), 0);
    double left = 3, top = 4;
    module.GetPageOffsets("LX", "", &left, &top);
    EXPECT_EQ(left, 0.0);
    EXPECT_EQ(top, 0.0);

    for (WORD code = 2000; code <= 2022; ++code) {
        // Code 2019 is absent although it prints an OCR line, because that line comes through
        // FormatText and not BuildScanLine.
        const bool scan = code == 2002 || code == 2003 || code == 2004 || code == 2007 ||
                          code == 2008 || code == 2009 || code == 2013;
        EXPECT_EQ(module.HasScanLine(code, 2), scan ? 1 : 0) << code;
        EXPECT_EQ(module.TestFormCode2014(code, 2), code == 2014 ? 1 : 0) << code;
        EXPECT_EQ(module.UsesProgramValue(code, 2), code == 2001 || code == 2012 ? 1 : 0);
        EXPECT_EQ(module.HasJoinedText(code), code == 2012 ? 1 : 0) << code;
    }

    const std::pair<WORD, WORD> overrides[] = {{2015, 8},  {2016, 9}, {2009, 9}, {2017, 10},
                                               {2018, 11}, {2014, 0}, {0, 0}};
    for (const auto& [code, kind] : overrides) {
        // Starting from 99 proves that a code without an override writes 0 and doesn't just leave
        // the variable.
        WORD out = 99;
        EXPECT_EQ(module.GetFontKindOverride(&out, code), &out);
        EXPECT_EQ(out, kind) << code;
    }
    EXPECT_EQ(module.GetFontKindOverride(nullptr, 2015), nullptr);
    EXPECT_EQ(module.IsOcrKind(9, "LX"), 1);
    // Kind 0 answers 0 even for MN, since this call gets no form name and only the form could make
    // that kind OCR.
    EXPECT_EQ(module.IsOcrKind(0, "MN"), 0);
}

TEST_F(PrintModule, SoftFontNamesVersionAndNotices) {
    char block[80];
    // Eight names of eight characters, each with a NUL, fill 72 bytes, and two more NULs make 74.
    // The x at index 74 guards the end.
    std::memset(block, 'x', sizeof block);
    module.GetSoftFontNames("ignored", block);
    const char* names[] = {"TORTX06M", "TORTX08B", "TORTX08M", "TORTX10B",
                           "TORTX12B", "TORTX14B", "TORTXLIN", "TORTXOCR"};
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(block + 9 * i, names[i]);
    EXPECT_EQ(block[72], 0);
    EXPECT_EQ(block[73], 0);
    EXPECT_EQ(block[74], 'x') << "the block is 74 bytes";
    module.GetSoftFontNames("", nullptr);

    char version[8] = {};
    module.GetVersion(version);
    EXPECT_STREQ(version, "1.1");
    module.GetVersion(nullptr);

    // Unknown names, the empty one and lower case va get the same size as MN.
    const std::pair<const char*, int> sizes[] = {{"VA", 523}, {"LX", 298}, {"SE", 298},
                                                 {"MN", 311}, {"", 311},   {"va", 311}};
    for (const auto& [family, size] : sizes) {
        SCOPED_TRACE(family);
        EXPECT_EQ(module.GetApprovalNoticeSize(family), size);
        // The four extra bytes stay # if the notice keeps to the size it announced.
        std::vector<char> notice(static_cast<size_t>(size) + 4, '#');
        module.GetApprovalNotice(family, notice.data());
        EXPECT_EQ(notice[static_cast<size_t>(size)], '#') << "exactly its size";
        // Lines end in NULs and an empty line ends the block.
        EXPECT_EQ(notice[static_cast<size_t>(size) - 1], 0);
        EXPECT_EQ(notice[static_cast<size_t>(size) - 2], 0);
        size_t at = 0;
        int lines = 0;
        // Steps from line to line over the NULs and stops at the empty line, whose place must be
        // the last byte of the announced size.
        while (notice[at]) {
            at += std::strlen(&notice[at]) + 1;
            ++lines;
        }
        EXPECT_EQ(at, static_cast<size_t>(size) - 1);
        EXPECT_GT(lines, 3);
    }
}

TEST_F(PrintModule, CheckIntervalAnswersEveryTwentySecondsAcrossTheWrap) {
    g_tick = 5000;
    EXPECT_EQ(module.CheckInterval(), 1) << "the first call";
    g_tick = 25000;
    EXPECT_EQ(module.CheckInterval(), 0) << "exactly 20 s later";
    // The interval must exceed 20000 ms. The 0 answered at 25000 must not restart it, or this call
    // would see only 1 ms.
    g_tick = 25001;
    EXPECT_EQ(module.CheckInterval(), 1);
    g_tick = 30000;
    EXPECT_EQ(module.CheckInterval(), 0);

    // The 32-bit tick count wraps; the difference still counts.
    CQorPrintModule wrapped{TestTick};
    g_tick = 0xFFFFF000u;
    EXPECT_EQ(wrapped.CheckInterval(), 1);
    g_tick = 0x00001000u; // 8192 ms later
    // In unsigned arithmetic 0x1000 - 0xFFFFF000 is 0x2000, or 8192. The next call measures from
    // the first one again, giving 0x5000, or 20480.
    EXPECT_EQ(wrapped.CheckInterval(), 0);
    g_tick = 0x00004000u; // 20480 ms later
    EXPECT_EQ(wrapped.CheckInterval(), 1);

    // Built without a tick function, the module uses its default clock; the second call follows at
    // once, well inside the interval.
    CQorPrintModule steady;
    EXPECT_EQ(steady.CheckInterval(), 1);
    EXPECT_EQ(steady.CheckInterval(), 0);
}

TEST_F(PrintModule, BeforeSetCallbackEveryRequestAnswersZero) {
    // Text and word requests alike get 0 in their first 32 bits.
    char text[kPrintTextSize] = "ABC";
    PrintFieldRecord record{};
    record.formCode = 2001;
    module.GetProgramValue(text, &record, nullptr);
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(text[3], 0);

    std::strcpy(text, "old");
    module.BuildScanLine(2004, 2, 1, text, &record, nullptr);
    EXPECT_STREQ(text, " ") << "two empty names and their blank";
    std::strcpy(text, "old");
    module.BuildScanLine(2009, 2, 1, text, &record, nullptr);
    // Without answers the identification numbers become zeros, while the line's fixed digits and
    // its closing digit remain.
    EXPECT_STREQ(text, "00000000006612319600000000000000000000000005");

    EXPECT_EQ(module.SetCallback(FakeProgram::Callback), 1);
    EXPECT_EQ(module.Callback().Get(), &FakeProgram::Callback);
    // A null callback answers 0 and puts the module back in its first state, where requests answer
    // zero again. The log stays empty because nothing was asked while the callback was set.
    EXPECT_EQ(module.SetCallback(nullptr), 0);
    EXPECT_EQ(module.Callback().Get(), nullptr);
    std::strcpy(text, "old");
    module.GetProgramValue(text, &record, nullptr);
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(program.log.empty());
}

TEST_F(PrintModule, CallbackRequestsCarryTheirArguments) {
    module.SetCallback(FakeProgram::Callback);
    char text[kPrintTextSize] = "left";
    PrintFieldRecord record{};
    int context = 0;
    module.GetProgramValue(text, &record, &context);
    module.GetExtraValue(text, 11, 22);
    // An assertion that ends the test, because the lines below index the log.
    ASSERT_EQ(program.log.size(), 2u);
    EXPECT_EQ(program.log[0], "53(" + std::to_string(reinterpret_cast<DWORD_PTR>(&context)) + "," +
                                  std::to_string(reinterpret_cast<DWORD_PTR>(&record)) + ",0,0,0)");
    EXPECT_EQ(program.log[1], "54(22,11,0,0,0)") << "a and b change places";
    EXPECT_STREQ(text, "left") << "the program leaves code 54 alone";

    // The joined text of form code 2012: the next field of the same value.
    program.fieldValues[8] = "Bakery";
    // Form 5, copy 2, kind 1 and field 7, so the request for the next field carries 8.
    const ValueAddress address{5, 2, 2, 1, 7};
    std::strcpy(text, "Harbor Light");
    EXPECT_EQ(module.AppendJoinedText(2012, text, &address), 0);
    EXPECT_STREQ(text, "Harbor Light Bakery");
    EXPECT_EQ(program.log.back(), "19(5,2,1,8,0)");
    // Other codes come back as the result and leave the text as it was, while a join answers 0.
    EXPECT_EQ(module.AppendJoinedText(2013, text, &address), 2013);
    EXPECT_STREQ(text, "Harbor Light Bakery");
}

} // namespace print_module_test
