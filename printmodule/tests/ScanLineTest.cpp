// Scan lines and joined texts, built from what a recording stand-in for the
// program answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "printmodule/CQorPrintModule.h"
#include "printmodule/tests/FakeProgram.h"

namespace scan_line_test {

// Registers the callback and loads the sample owners before each test. The record is shared by all
// Line calls of a test, so an address set once stays for the next call.
struct ScanLines : ::testing::Test {
    CQorPrintModule module;
    FakeProgram program;
    PrintFieldRecord record{};

    void SetUp() override {
        FakeProgram::Current() = &program;
        module.SetCallback(FakeProgram::Callback);
        program.Okafors();
        record.width = 80;
    }
    void TearDown() override { FakeProgram::Current() = nullptr; }

    // Runs one form code on a buffer that holds the text value, so a code without a scan line
    // returns just that. The bytes past kPrintTextSize are # to reveal an overrun. Code 2019 goes
    // through FormatText, the only way to its line.
    std::string Line(WORD code, BYTE copy = 1) {
        char text[kPrintTextSize + 8];
        std::memset(text, '#', sizeof text);
        std::strcpy(text, "value");
        record.formCode = code;
        if (code == 2019)
            module.FormatText(code, 2, copy, text, &record, nullptr);
        else
            module.BuildScanLine(code, 2, copy, text, &record, nullptr);
        EXPECT_EQ(text[kPrintTextSize], '#') << "wrote past the text buffer";
        return text;
    }
    // Looks for a whole log entry anywhere, so neither order nor repetition is checked.
    bool Asked(const std::string& request) const {
        for (const std::string& r : program.log)
            if (r == request)
                return true;
        return false;
    }
};

TEST_F(ScanLines, EachFormCodeBuildsItsLine) {
    struct Case {
        WORD code;
        const char* line;
    };
    const Case cases[] = {
        // Both numbers with check digits, the name and the business as
        // digits, a check digit over all.
        {2002, "12345678979876543217621681929"},
        {2003, "OKAF"},
        {2004, "OKAFOR MARIA & DANIEL"},
        {2007, "8"},
        {2008, "HARBOR LIGHT BAKERY"},
        {2009, "12345678976612319600000000000000012345678973"},
        {2019, "0010412345678979876543217123196151101064"},
        {2001, "value"},
        {2014, "value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Line(c.code), c.line) << c.code;
}

TEST_F(ScanLines, TheModuleAsksThroughTheAliasesOfCodes8And10) {
    Line(2008);
    // The form number of "TXIN" as code 32, its texts as code 34 of copy 1.
    EXPECT_TRUE(Asked("32(0,0,0,0,0)"));
    // Query 70 turns 65 and 66 into field numbers, here 1 and 6, and the code 34 requests below
    // then use those numbers.
    EXPECT_TRUE(Asked("50(70,65,0,0,0)"));
    EXPECT_TRUE(Asked("50(70,66,0,0,0)"));
    EXPECT_TRUE(Asked("34(109,1,1,0,0)"));
    EXPECT_TRUE(Asked("34(109,1,6,0,0)"));
    // rfind from position 0 matches only a prefix, so an entry such as 18( doesn't count as 8(.
    for (const std::string& r : program.log) {
        EXPECT_NE(r.rfind("8(", 0), 0u) << r;
        EXPECT_NE(r.rfind("10(", 0), 0u) << r;
    }

    // Cleared so that the entries checked below can only come from code 2004.
    program.log.clear();
    Line(2004);
    EXPECT_TRUE(Asked("49(69,1,1,0,0)"));
    EXPECT_TRUE(Asked("49(69,1,2,0,0)"));
    EXPECT_TRUE(Asked("14(109,1,7,0,0)")) << "the first deceased mark";
    EXPECT_TRUE(Asked("1(0,0,0,0,0)"));
}

TEST_F(ScanLines, NamesOfTheTwoPersons) {
    struct Case {
        const char* surname2;
        DWORD status;
        DWORD deceased1, deceased2;
        const char* line;
    };
    // The second surname is left out if it equals the first after case and other characters are
    // dropped, as with "okafor ". Status 1 omits the second person, even one marked deceased.
    const Case cases[] = {
        {"okafor ", 2, 0, 0, "OKAFOR MARIA & DANIEL"},
        {"Smith-Jones", 2, 0, 0, "OKAFOR MARIA & SMITHJONES DANIEL"},
        {"Okafor", 1, 0, 0, "OKAFOR MARIA"},
        {"Okafor", 2, 1, 0, "OKAFOR MARIA DECD & DANIEL"},
        {"Okafor", 2, 0, 1, "OKAFOR MARIA & DANIEL DECD"},
        {"Okafor", 1, 1, 1, "OKAFOR MARIA DECD"},
    };
    for (const Case& c : cases) {
        program.texts[7] = c.surname2;
        program.status = c.status;
        program.checks = {{7, c.deceased1}, {8, c.deceased2}};
        EXPECT_EQ(Line(2004), c.line) << c.surname2 << c.status;
    }
    // No field named for the marks: none is read.
    program.status = 2;
    // Query 69 now answers 0. The mark on field 0 would add DECD if the module took that 0 for a
    // field number.
    program.deceasedField.clear();
    program.checks = {{0, 1}};
    program.log.clear();
    EXPECT_EQ(Line(2004), "OKAFOR MARIA & DANIEL");
    for (const std::string& r : program.log)
        EXPECT_NE(r.rfind("14(", 0), 0u) << r;

    // The second surname is still Okafor from the last case, so it differs from ONEIL and is
    // printed.
    program.texts[5] = " O'Neil ";
    program.texts[4] = "\tAnn\x01";
    EXPECT_EQ(Line(2004), "ONEIL ANN & OKAFOR DANIEL");
}

TEST_F(ScanLines, EmptyAndOddAnswers) {
    program.texts = {};
    program.interviewTexts = {};
    program.status = 1;
    // Nine zeros and their check digits; "GENERAL" for a missing business.
    EXPECT_EQ(Line(2002), "00000000000000000000000075556");
    EXPECT_EQ(Line(2003), "    ");
    EXPECT_EQ(Line(2007), "3") << "three blanks add 37 x 33";
    EXPECT_EQ(Line(2008), "");
    EXPECT_EQ(Line(2019), "0010400000000000000000000123196404040402");

    program.interviewTexts = {{1, "Harbor"}, {6, "& Sons, Ltd."}};
    // The ampersand goes but the blank after it stays, and with the joining blank that makes two.
    EXPECT_EQ(Line(2008), "HARBOR  SONS LTD");
    program.texts[5] = "Al";
    // Letters become two-digit alphabet positions and free places 40: A is 01, L is 12, then 40
    // twice.
    EXPECT_EQ(Line(2019).substr(31, 8), "01124040");
    program.texts[5] = "O'N";
    EXPECT_EQ(Line(2019).substr(31, 8), "15144040") << "the apostrophe has no code";
}

TEST_F(ScanLines, LongIdentificationNumbersStayWholeWithinTheBuffer) {
    // The two numbers alone take 254 characters. They are not shortened to 9 digits; the finished
    // line is cut instead, with room left for the NUL.
    program.texts[2] = std::string(127, '1');
    program.texts[3] = std::string(127, '2');
    const std::string line = Line(2002);
    EXPECT_EQ(line.size(), kPrintTextSize - 1);
    EXPECT_EQ(line.substr(0, 127), std::string(127, '1'));
}

TEST_F(ScanLines, Code2013JoinsTheValueAndTheNextField) {
    record.address = {12, 0, 0, 1, 4};
    program.fieldValues = {{4, "Main St"}, {5, "Suite 2"}};
    EXPECT_EQ(Line(2013, 3), "Main St Suite 2");
    EXPECT_TRUE(Asked("19(12,3,1,4,0)")) << "copy 0 is the copy being printed";
    EXPECT_TRUE(Asked("19(12,3,1,5,0)"));
    // A copy set in the address wins over the copy being printed, so the request carries 2 and not
    // 3.
    record.address.copy = 2;
    Line(2013, 3);
    EXPECT_TRUE(Asked("19(12,2,1,5,0)"));
}

} // namespace scan_line_test
