// The print module as the program binds it, asking the stand-in content
// module about the sample business through the value callback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/Library.h"
#include "platform/core/PathResolver.h"
#include "printing/GetPrintValue.h"
#include "sample/module/CStandInModule.h"

namespace {

std::string BinDir() {
    const char* dir = std::getenv("QOR_BIN_DIR");
    return std::string(dir ? dir : QOR_PRINTING_BIN_DIR);
}

standin::CStandInModule* g_module = nullptr;

void GetTestModule(CModuleObject** object) {
    *object = g_module;
}

struct SampleBusiness : ::testing::Test {
    standin::CStandInModule module;
    CFormModule holder;
    CQORDataObject store;
    CFormModule* previous = nullptr;

    void SetUp() override {
        setenv("QOR_MODULE_DIR", BinDir().c_str(), 1);
        g_module = &module;
        previous = CFormModule::SetFormModule(&holder);
        ASSERT_TRUE(holder.Load(GetTestModule, (BinDir() + "/").c_str()));
        holder.BindDocument(&store);
        CFile file((BinDir() + "/Sample.qor").c_str(), CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        DWORD version = 0;
        ar >> version;
        store.Serialize(ar);
        ASSERT_TRUE(holder.LoadState());

        CFormModule::SetPrintCallback(GetPrintValue);
        ASSERT_TRUE(
            CFormModule::LoadPrintModule(PathResolver::ToWindows(BinDir()) + "\\QORPRT.DLL"));
        print = CFormModule::GetPrintModule();
        ASSERT_NE(print, nullptr);
    }
    void TearDown() override {
        CFormModule::UnloadPrintModule();
        CFormModule::SetPrintCallback(nullptr);
        holder.Unload();
        CFormModule::SetFormModule(previous);
        g_module = nullptr;
    }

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

} // namespace

TEST_F(SampleBusiness, ScanLinesNameTheOwnersAndTheBusiness) {
    EXPECT_EQ(ScanLine(2004), "OKAFOR MARIA & DANIEL");
    EXPECT_EQ(ScanLine(2003), "OKAF");
    EXPECT_EQ(ScanLine(2008), "HARBOR LIGHT BAKERY");
    EXPECT_EQ(ScanLine(2002), "12345678979876543217621681929");

    // The deceased marks and the second name line of the Startup Interview.
    const WORD interview = holder.GetInterviewForm();
    const WORD mark2 = static_cast<WORD>(holder.Query(QUERY_DECEASED_FIELD, 1, 2, 0, 0));
    ASSERT_NE(mark2, 0);
    holder.SetCheckValue(interview, 1, mark2, 1);
    EXPECT_EQ(ScanLine(2004), "OKAFOR MARIA & DANIEL DECD");
    const WORD line2 = static_cast<WORD>(holder.Query(QUERY_NAME_LINE_FIELD, 66, 0, 0, 0));
    ASSERT_NE(line2, 0);
    holder.SetTextValue(interview, 1, line2, reinterpret_cast<DWORD_PTR>("and Sons"));
    EXPECT_EQ(ScanLine(2008), "HARBOR LIGHT BAKERY AND SONS");
}

TEST_F(SampleBusiness, TheStandInNamesTheLaserFamily) {
    EXPECT_STREQ(holder.GetText63(), "LX");
    char code[16] = {};
    EXPECT_EQ(print->GetPrintCode(holder.GetText63(), 1, code), 5);
    EXPECT_STREQ(code, "CPCV");
}
