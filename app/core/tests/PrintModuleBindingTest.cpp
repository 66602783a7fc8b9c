// The binding of the real print module, loaded the way the start loads it:
// from the program's folder, its one export, the callback handed over, every
// slot answering in its place; and every failure leaving nothing loaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/core/CFormModule.h"
#include "platform/core/Library.h"
#include "platform/core/PathResolver.h"
#include "platform/testing/ScratchRoot.h"

namespace print_module_binding_test {

namespace fs = std::filesystem;

// Each callback request as "code a b". It is global because the callback is a plain function with
// no place for a test object; SetUp empties it.
std::vector<std::string> g_requests;

// Stands in for the program's side of the callback. Every request is recorded, but only codes 4
// and 5 write to the output; for other codes the module finds its buffer as it left it.
void RecordingCallback(WORD code, void* out, DWORD_PTR a, DWORD_PTR b, DWORD_PTR, DWORD_PTR,
                       DWORD_PTR) {
    g_requests.push_back(std::to_string(code) + " " + std::to_string(a) + " " + std::to_string(b));
    if (code == 5)
        std::strcpy(static_cast<char*>(out), "Okafor");
    if (code == 4)
        std::strcpy(static_cast<char*>(out), "Maria");
}

// Has the shape of the real export but never writes through the pointer, so the binding gets a
// normal return and no object.
CPrintModule** NullExport(CPrintModule** object) {
    return object;
}

// A program folder of its own, holding the libraries a case puts there.
class PrintBinding : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs side by side out of each other's folders.
        m_dir = ScratchRoot() / ("qor_print_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        const char* before = std::getenv("QOR_MODULE_DIR");
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        m_moduleDir = before ? before : "";
        setenv("QOR_MODULE_DIR", m_dir.c_str(), 1);
        g_requests.clear();
        // Handed over before any load, since LoadPrintModule passes on the callback that is set at
        // that time.
        CFormModule::SetPrintCallback(RecordingCallback);
    }
    void TearDown() override {
        // The library is unloaded before its file is deleted and before the folder setting goes
        // back. An empty saved value means there was none, so the variable is removed again.
        CFormModule::UnloadPrintModule();
        CFormModule::SetPrintCallback(nullptr);
        if (m_moduleDir.empty())
            unsetenv("QOR_MODULE_DIR");
        else
            setenv("QOR_MODULE_DIR", m_moduleDir.c_str(), 1);
        fs::remove_all(m_dir);
    }

    // Puts a library of the program's folder here under another name.
    void Install(const char* built, const char* as) {
        fs::copy_file(fs::path(QOR_APP_BIN_DIR) / built, m_dir / as,
                      fs::copy_options::overwrite_existing);
    }
    // A Windows path with the DLL name, although the file installed is libqorprt.so; the platform
    // layer maps one to the other.
    CString Path() const { return PathResolver::ToWindows(m_dir.string()) + "\\QORPRT.DLL"; }

    fs::path m_dir;
    std::string m_moduleDir;
};

// Calls each virtual slot once in table order, with the slot number beside it. A slot added,
// removed or moved on one side only would make a call land in its neighbour, and the distinct
// expected answers show where. The text buffer and the record are shared by the calls, so their
// contents carry over until set again.
TEST_F(PrintBinding, TheRealModuleAnswersInEverySlot) {
    Install("libqorprt.so", "libqorprt.so");
    ASSERT_TRUE(CFormModule::LoadPrintModule(Path()));
    CPrintModule* pm = CFormModule::GetPrintModule();
    ASSERT_NE(pm, nullptr);
    const HMODULE library = CFormModule::GetPrintLibrary();
    EXPECT_EQ(GetModuleHandle(Path()), library);

    // The export hands out the one object and returns its argument.
    auto getPrintModule =
        reinterpret_cast<QOR_GETPRINTMODULE_PROC>(GetProcAddress(library, QOR_PRINT_MODULE_EXPORT));
    ASSERT_NE(getPrintModule, nullptr);
    CPrintModule* again = nullptr;
    EXPECT_EQ(getPrintModule(&again), &again);
    EXPECT_EQ(again, pm);

    // The slots in their order.  The callback is the one handed over.
    char text[kPrintTextSize] = {};
    PrintFieldRecord record{};
    record.width = 40;
    EXPECT_EQ(pm->SetCallback(RecordingCallback), 1); // 0
    EXPECT_EQ(pm->CheckInterval(), 1);                // 1
    pm->GetVersion(text);                             // 2
    EXPECT_STREQ(text, "1.1");
    EXPECT_EQ(pm->GetFamilyKind("ZZ"), 9);           // 3
    EXPECT_EQ(pm->UsesOcrFont("MN", "N95MNES1"), 1); // 4
    EXPECT_EQ(pm->GetPrintCode("LX", 2, text), 5);   // 5
    EXPECT_STREQ(text, "CPMQ");
    EXPECT_EQ(pm->GetFontHeight("LX", "", 7), 58); // 6
    EXPECT_EQ(pm->GetFontSize("LX", "", 7), 43);   // 7
    pm->GetSoftFontNames("LX", text);              // 8
    // The names sit at fixed places in the buffer, so this one is read at offset 63 and not after
    // the first.
    EXPECT_STREQ(text + 63, "TORTXOCR");
    FontDescription font{};
    pm->GetFontDesc("LX", "", 1, &font); // 9
    EXPECT_STREQ(font.faceName, "Torvi Tax Line");
    int32_t widths[3] = {};
    EXPECT_EQ(pm->GetCharWidths(0, "AB", widths), 1); // 10
    EXPECT_EQ(widths[1], 30);
    // Both start at 1, so a sum of zero proves that the call wrote them.
    double left = 1, top = 1;
    pm->GetPageOffsets("LX", "", &left, &top); // 11
    EXPECT_EQ(left + top, 0.0);
    EXPECT_EQ(pm->GetApprovalNoticeSize("VA"), 523); // 12
    // The buffer has the size slot 12 has just reported, which is how a caller has to pair the two
    // calls.
    std::vector<char> notice(523);
    pm->GetApprovalNotice("VA", notice.data()); // 13
    EXPECT_STREQ(notice.data(), "NOTICE");
    EXPECT_EQ(pm->HasScanLine(2013, 2), 1);      // 14
    EXPECT_EQ(pm->TestFormCode2014(2014, 2), 1); // 15
    EXPECT_EQ(pm->UsesProgramValue(2001, 2), 1); // 16
    EXPECT_EQ(pm->HasJoinedText(2012), 1);       // 17
    const ValueAddress address{3, 1, 1, 1, 4};
    std::strcpy(text, "A");
    EXPECT_EQ(pm->AppendJoinedText(2012, text, &address), 0); // 18
    // The request carries the first two numbers of the address, 3 and 1. The callback writes
    // nothing for code 19, and the slot returns 0.
    EXPECT_EQ(g_requests.back(), "19 3 1");
    WORD kind = 0;
    EXPECT_EQ(pm->GetFontKindOverride(&kind, 2018), &kind); // 19
    EXPECT_EQ(kind, 11);
    EXPECT_EQ(pm->IsOcrKind(9, "LX"), 1);    // 20
    pm->GetPclFontEscape(9, "LX", "", text); // 21
    EXPECT_STREQ(text, "\x1b(0O\x1b(s0p10h12v0s0b0T");
    EXPECT_EQ(pm->GetHorizontalOffset("LX", ""), 0);           // 22
    EXPECT_EQ(pm->GetVerticalOffset("LX", ""), 0);             // 23
    EXPECT_EQ(pm->GetColumnPosition("LX", "", 13, 0, 0), 720); // 24
    EXPECT_EQ(pm->GetRowPosition("LX", "", 1), 90);            // 25
    pm->GetExtraValue(text, 7, 8);                             // 26
    // The two arguments reach the callback in reverse: 7, 8 arrives as 8, 7.
    EXPECT_EQ(g_requests.back(), "54 8 7");
    pm->GetProgramValue(text, &record, nullptr); // 27
    // The record travels as a plain number, so the request must show its very address.
    EXPECT_EQ(g_requests.back(), "53 0 " + std::to_string(reinterpret_cast<DWORD_PTR>(&record)));
    g_requests.clear();
    // The buffer still holds text from the slots before, so it is emptied for the scan line.
    text[0] = 0;
    pm->BuildScanLine(2003, 2, 1, text, &record, nullptr); // 28
    // The first four letters of the callback's answer to code 5, in capitals.
    EXPECT_STREQ(text, "OKAF");
    std::strcpy(text, "123456");
    record.address.kind = 2;
    // With two decimals the digits 123456 read as 1,234.56. The setting stays for the next call,
    // where -5 becomes -0.05 with its leading zero filled in.
    record.decimals = 2;
    pm->FormatNumber(0, 2, 1, text, &record, nullptr); // 29
    EXPECT_STREQ(text, "1,234.56");
    std::strcpy(text, "-5");
    pm->FormatAmount(0, 2, 1, text, &record, nullptr); // 30
    EXPECT_STREQ(text, "-0.05");
    std::strcpy(text, "as is");
    // The three reserved slots must leave the text alone, which one check after the last of them
    // covers.
    pm->FormatReserved1(0, 2, 1, text, &record, nullptr); // 31
    pm->FormatReserved2(0, 2, 1, text, &record, nullptr); // 32
    pm->FormatReserved3(0, 2, 1, text, &record, nullptr); // 33
    EXPECT_STREQ(text, "as is");
    std::strcpy(text, "123456789");
    pm->FormatSSN(0, 2, 1, text, &record, nullptr); // 34
    EXPECT_STREQ(text, "123-45-6789");
    std::strcpy(text, "1234567890");
    pm->FormatPhone(2010, 2, 1, text, &record, nullptr); // 35
    EXPECT_STREQ(text, "(123) 456-7890");
    std::strcpy(text, "abc");
    // Set only now, because the record also went to the slots above.
    record.flagsA = PRINT_A_UPPER;
    pm->FormatText(0, 2, 1, text, &record, nullptr); // 36
    EXPECT_STREQ(text, "ABC");

    // A second start binds nothing more.
    EXPECT_TRUE(CFormModule::LoadPrintModule(Path()));
    EXPECT_EQ(CFormModule::GetPrintLibrary(), library);

    CFormModule::UnloadPrintModule();
    EXPECT_EQ(CFormModule::GetPrintModule(), nullptr);
    EXPECT_EQ(CFormModule::GetPrintLibrary(), nullptr);
    // One unload is enough to unmap the library, so the second load took no further reference.
    EXPECT_EQ(GetModuleHandle(Path()), nullptr);
}

// SetCallback is not called here, so the requests can reach the recorder only through the callback
// that loading handed over. The line joins the answers to codes 5 and 4.
TEST_F(PrintBinding, TheModuleIsHandedTheCallbackAtOnce) {
    Install("libqorprt.so", "libqorprt.so");
    ASSERT_TRUE(CFormModule::LoadPrintModule(Path()));
    char text[kPrintTextSize] = {};
    PrintFieldRecord record{};
    CFormModule::GetPrintModule()->BuildScanLine(2004, 2, 1, text, &record, nullptr);
    EXPECT_STREQ(text, "OKAFOR MARIA");
    EXPECT_FALSE(g_requests.empty());
}

TEST_F(PrintBinding, AnAlreadyMappedCopyIsUsedAndStaysWithItsOwner) {
    Install("libqorprt.so", "libqorprt.so");
    // This reference belongs to the test. The binding has to find the same mapping and must not
    // give this reference back when it unloads.
    const HMODULE mine = LoadLibrary(Path());
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(CFormModule::LoadPrintModule(Path()));
    EXPECT_EQ(CFormModule::GetPrintLibrary(), mine);
    CFormModule::UnloadPrintModule();
    EXPECT_EQ(GetModuleHandle(Path()), mine) << "the first owner's copy stays mapped";
    FreeLibrary(mine);
    EXPECT_EQ(GetModuleHandle(Path()), nullptr);
}

TEST_F(PrintBinding, FailuresLeaveNothingLoaded) {
    // No library in the folder.
    EXPECT_FALSE(CFormModule::LoadPrintModule(Path()));
    EXPECT_EQ(CFormModule::GetPrintLibrary(), nullptr);
    EXPECT_EQ(CFormModule::GetPrintModule(), nullptr);

    // A library without the export.
    Install("libqormod.so", "libqorprt.so");
    EXPECT_FALSE(CFormModule::LoadPrintModule(Path()));
    EXPECT_EQ(CFormModule::GetPrintLibrary(), nullptr);
    EXPECT_EQ(GetModuleHandle(Path()), nullptr);

    // An export that hands out no object.
    EXPECT_FALSE(CFormModule::BindPrintModule(NullExport));
    EXPECT_EQ(CFormModule::GetPrintModule(), nullptr);
    EXPECT_FALSE(CFormModule::BindPrintModule(nullptr));
    // None of the failed attempts got as far as asking the callback for anything.
    EXPECT_TRUE(g_requests.empty());
}

} // namespace print_module_binding_test
