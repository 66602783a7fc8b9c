// The print module as the program binds it, asking the stand-in content
// module about the sample business through the value callback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/core/CFormModule.h"
#include "platform/core/Library.h"
#include "printing/tests/SampleBinding.h"

namespace sample_scan_line_test {

// Binds the sample for each test and keeps the print module's pointer. BindSample must run first
// because it loads that module, and UnbindSample unloads it, so the pointer is of no use after
// TearDown. The null check ends a test in SetUp before ScanLine could call through a null pointer.
struct SampleBusiness : ::testing::Test, SampleBinding {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BindSample(printfixture::BinDir()));
        print = CFormModule::GetPrintModule();
        ASSERT_NE(print, nullptr);
    }
    void TearDown() override { UnbindSample(); }

    // The code goes in twice, as an argument and in the record. Both start zeroed, so nothing from
    // an earlier call shows in the result.
    std::string ScanLine(WORD code) {
        PrintFieldRecord record{};
        record.width = 80;
        record.formCode = code;
        char text[kPrintTextSize] = {};
        print->BuildScanLine(code, 2, 1, text, &record, nullptr);
        return text;
    }

    CPrintModule* print = nullptr;
};

TEST_F(SampleBusiness, ScanLinesNameTheOwnersAndTheBusiness) {
    EXPECT_EQ(ScanLine(2004), "OKAFOR MARIA & DANIEL");
    EXPECT_EQ(ScanLine(2003), "OKAF");
    EXPECT_EQ(ScanLine(2008), "HARBOR LIGHT BAKERY");
    EXPECT_EQ(ScanLine(2002), "12345678979876543217621681929");

    // The deceased marks and the second name line of the Startup Interview.
    const WORD interview = holder.GetInterviewForm();
    // Zero would mean no field was found; the assertion stops the test before it writes to field
    // 0.
    const WORD mark2 = static_cast<WORD>(holder.Query(QUERY_DECEASED_FIELD, 1, 2, 0, 0));
    ASSERT_NE(mark2, 0);
    holder.SetCheckValue(interview, 1, mark2, 1);
    EXPECT_EQ(ScanLine(2004), "OKAFOR MARIA & DANIEL DECD");
    const WORD line2 = static_cast<WORD>(holder.Query(QUERY_NAME_LINE_FIELD, 66, 0, 0, 0));
    ASSERT_NE(line2, 0);
    holder.SetTextValue(interview, 1, line2, reinterpret_cast<DWORD_PTR>("and Sons"));
    // The second line, entered as "and Sons", is expected in capitals and joined to the first by
    // one blank.
    EXPECT_EQ(ScanLine(2008), "HARBOR LIGHT BAKERY AND SONS");
}

TEST_F(SampleBusiness, TheStandInNamesTheLaserFamily) {
    EXPECT_STREQ(holder.GetText63(), "LX");
    char code[16] = {};
    EXPECT_EQ(print->GetPrintCode(holder.GetText63(), 1, code), 5);
    EXPECT_STREQ(code, "CPCV");
}

} // namespace sample_scan_line_test
