// The holder against the stand-in content module and the sample resource
// files in the program's folder, loaded the way the program loads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/core/CBusinessProfile.h"
#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/Library.h"
#include "platform/core/PathResolver.h"
#include "platform/testing/ScratchRoot.h"

namespace stand_in_module_test {

// The number the sample files give the interview form, checked against the holder's own answer in
// the first test.
constexpr WORD kInterview = 109;
constexpr WORD kIncome = 2; // I0QOUSPL: person classes 2, 1, 1

// Each test gets a fresh holder that is also installed as the program's current one, because code
// such as the profile finds it there and not through a parameter.
class StandIn : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = QOR_APP_BIN_DIR;
        setenv("QOR_MODULE_DIR", bin, 1);
        m_library = PathResolver::ToWindows(bin) + "\\QORMOD.DLL";
        // The former holder is kept so that TearDown can put it back.
        m_previous = CFormModule::SetFormModule(&holder);
    }
    void TearDown() override {
        // Unloading comes before the former holder returns, while this one is still the current
        // one. The file is removed only if a test asked for its path.
        holder.Unload();
        CFormModule::SetFormModule(m_previous);
        if (!m_file.empty())
            std::filesystem::remove(m_file);
    }
    // Loads the library first and then attaches the store. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void Bind(CQORDataObject& store) {
        ASSERT_TRUE(holder.Load(m_library)) << holder.GetLastFileMessage().GetString();
        holder.BindDocument(&store);
    }
    CString BusinessFile() {
        // Remembers the native path for TearDown and returns the Windows form that CFile is given.
        m_file = (ScratchRoot() / ("qor_standin_" + std::to_string(::getpid()) + ".qor")).string();
        return PathResolver::ToWindows(m_file);
    }

    CFormModule holder;
    CString m_library;
    std::string m_file;

private:
    CFormModule* m_previous = nullptr;
};

TEST_F(StandIn, BindsTheModuleAndTheSampleFiles) {
    CQORDataObject store;
    Bind(store);
    EXPECT_EQ(holder.GetFormCount(), 117);
    EXPECT_EQ(holder.GetInterviewForm(), kInterview);
    EXPECT_EQ(holder.GetForm1040(), 110);
    EXPECT_EQ(holder.GetFormAuto(), 111);
    EXPECT_STREQ(holder.GetText5(), "1.0");
    EXPECT_STREQ(holder.GetText63(), "LX"); // the laser-form family
    EXPECT_STREQ(holder.GetText7(), "Quorvane Sample");
    EXPECT_EQ(holder.GetCode14(), 112);
    // Everything up to and including the last backslash, so a file name can be appended directly.
    EXPECT_EQ(holder.GetProgramDir(), m_library.Left(m_library.ReverseFind('\\') + 1));
    CString text;
    holder.GetFormDescription(kInterview, text);
    EXPECT_EQ(text, "Startup Interview");
    holder.GetLineCaption(kInterview, FIELD_TEXT, 1, text);
    EXPECT_EQ(text, "line for the company name");
    // The topic is not returned here but kept in the holder, so GetCurrentHelpTopic has to follow
    // the call it asks about.
    holder.GetFormHelpTopic(kIncome, 5);
    EXPECT_EQ(holder.GetCurrentHelpTopic(), "I0QOUSPL/L3");
    ASSERT_TRUE(holder.OpenInterviewFile());
    EXPECT_GT(holder.GetInterviewFile()->GetEntrySize("ABOUT.TXT"), 0);
    holder.CloseInterviewFile();
}

// A library the process had already mapped is used through its handle, and
// the holder gives back only what it took: the other reference stays good.
TEST_F(StandIn, AlreadyMappedLibraryIsNotFreedByTheHolder) {
    // Loaded by bare name, while the holder uses the full path; both have to lead to the same
    // mapping.
    HMODULE mine = LoadLibrary("QORMOD.DLL");
    ASSERT_NE(mine, nullptr);
    CQORDataObject store;
    Bind(store);
    holder.Unload();
    EXPECT_EQ(GetModuleHandle("QORMOD.DLL"), mine);
    EXPECT_NE(GetProcAddress(mine, QOR_MODULE_OBJECT_EXPORT), nullptr);
    FreeLibrary(mine);
}

TEST_F(StandIn, FormStateRoundTripsThroughABusinessFile) {
    CQORDataObject store;
    Bind(store);
    holder.SetTextValue(kIncome, 1, 1, reinterpret_cast<DWORD_PTR>("Shop"));
    // Number 3 is never set by the test. It has to come out of the module as 250000 - 100000 =
    // 150000.
    holder.SetNumberValue(kIncome, 1, 1, 250000);
    holder.SetNumberValue(kIncome, 1, 2, 100000);
    holder.FieldChanged(kIncome, 1, 3);
    holder.SetFieldFlag(kIncome, 1, FIELD_NUMBER, 4, FIELD_ESTIMATED, 1);
    holder.SetNumberValue(kIncome, 1, 4, 777);
    // With classes of 2, 1 and 1 copies, copy 3 is the first one of the second class. Copy 2 stays
    // empty, so the saved copies have a gap.
    holder.SetTextValue(kIncome, 3, 1, reinterpret_cast<DWORD_PTR>("Spouse's shop"));
    holder.SetTextValue(kInterview, 1, 1, reinterpret_cast<DWORD_PTR>("Acme"));
    ASSERT_TRUE(holder.SaveState());
    EXPECT_TRUE(store.HasValue("MOD_FS"));
    EXPECT_TRUE(store.HasValue("MOD_FD 002 001"));
    EXPECT_TRUE(store.HasValue("MOD_FD 002 003"));
    EXPECT_FALSE(store.HasValue("MOD_FD 002 002"));

    const CString path = BusinessFile();
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        // A version number stands in front of the store's data, and the reading side has to take
        // it off before it calls Serialize.
        ar << static_cast<DWORD>(0x00010000);
        store.Serialize(ar);
        // Closing writes out what the archive still buffers while the file is open. The block then
        // ends and closes the file before it is opened for reading.
        ar.Close();
    }

    CQORDataObject reopened;
    // Empties the module and moves it to the new store, so the query below finds nothing and later
    // values can come only from the file.
    CFormModule::ResetContentModule(&reopened);
    EXPECT_FALSE(holder.QueryFormCopy(COPY_HAS_DATA, kIncome, 1));
    {
        CFile file(path, CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        DWORD version = 0;
        ar >> version;
        reopened.Serialize(ar);
    }
    // Runs only after the store has been read, as it takes the copies from the named values there.
    ASSERT_TRUE(holder.LoadState());
    char text[64];
    holder.GetTextValue(kIncome, 1, 1, text, sizeof text);
    EXPECT_STREQ(text, "Shop");
    EXPECT_EQ(holder.GetNumberValue(kIncome, 1, 3), 150000); // recalculated difference
    EXPECT_EQ(holder.GetNumberValue(kIncome, 1, 4), 777);
    EXPECT_TRUE(holder.GetFieldStatus(kIncome, 1, FIELD_NUMBER, 4) & FIELD_ESTIMATED);
    holder.GetTextValue(kIncome, 3, 1, text, sizeof text);
    EXPECT_STREQ(text, "Spouse's shop");
    EXPECT_FALSE(holder.QueryFormCopy(COPY_HAS_DATA, kIncome, 2));
    holder.GetTextValue(kInterview, 1, 1, text, sizeof text);
    EXPECT_STREQ(text, "Acme");

    // Deleting a copy takes its values out of the file's store too.
    reopened.SetValue("MOD_ND 002 003 001 001", "note", 4);
    ASSERT_TRUE(holder.DeleteFormCopy(kIncome, 3));
    EXPECT_FALSE(reopened.HasValue("MOD_FD 002 003"));
    EXPECT_FALSE(reopened.HasValue("MOD_ND 002 003 001 001"));
    EXPECT_TRUE(reopened.HasValue("MOD_FD 002 001"));
}

TEST_F(StandIn, ProfileReadsTheStartupInterview) {
    CQORDataObject store;
    Bind(store);
    // Sets a pick or a text by number. The two types are numbered apart, so number 1 is used once
    // for each.
    auto text = [&](WORD number, BYTE type, const char* value) {
        const DWORD_PTR v = reinterpret_cast<DWORD_PTR>(value);
        if (type == FIELD_PICK)
            holder.SetPickValue(kInterview, 1, number, v);
        else
            holder.SetTextValue(kInterview, 1, number, v);
    };
    text(1, FIELD_PICK, "NY");
    text(1, FIELD_TEXT, "Smith & <Sons>");
    text(2, FIELD_PICK, "Service");
    holder.SetCheck2Value(kInterview, 1, 3, 1); // A112: a corporation
    holder.SetCheck2Value(kInterview, 1, 9, 1); // A124: over 10 million
    holder.SetNumberValue(kInterview, 1, 1, 12);
    holder.SetCheckValue(kInterview, 1, 4, 1); // A116
    holder.SetCheckValue(kInterview, 1, 6, 1); // A127
    // The size of 10 counts both line-end characters and no terminator. The line end later shows
    // up as a <BR> tag in the expanded text.
    store.SetValue("TFD_GOAL", "Grow\r\nHire", 10);

    CBusinessProfile profile;
    // Reads the answers from the current holder and the goal text from its store, so all of them
    // are set before this call.
    profile.Load(0, 0);
    EXPECT_EQ(profile.GetStateName(), "New York");
    EXPECT_EQ(profile.GetBusinessCode(), 2);
    EXPECT_EQ(profile.GetEntityName(), "Corporation");
    EXPECT_EQ(profile.GetGrossReceiptsClass(), 3);
    EXPECT_TRUE(profile.IsCloselyHeldCorporation());
    EXPECT_TRUE(profile.IsExporting());
    // The outer condition holds, as 12 employees are at least 10. The inner one fails, as New York
    // is neither CA nor NJ, so the line inside it must vanish. Two ENDIF lines close the two
    // levels.
    const char* lines[] = {
        "{IF CONDITION=\"EMPLOYEES >= 10\"}",
        "{COMPANY} in {STATE} ({EMPLOYEES}): {TEXTFIELD NAME=GOAL}",
        "{IFSTATES STATES=\"CA NJ\"}",
        "not here",
        "{ENDIF}",
        "{ENDIF}",
    };
    std::string out;
    // One profile expands the lines in order, because an open condition has to be remembered from
    // one line to the next.
    for (const char* l : lines) {
        CString line(l);
        profile.ExpandMacros(line);
        out += line.str() + "|";
    }
    // Six lines give six bars, and five of the lines are empty: the four control lines and the
    // suppressed one. Special characters in the company name come out as entities without a
    // semicolon.
    EXPECT_EQ(out, "|Smith &amp &ltSons&gt in New York (12): Grow <BR>Hire|||||");
}

// The program's own folder here holds no resource files: the binding fails
// after the module started, and leaves neither a holder nor the library.
TEST_F(StandIn, FailedStartUpLeavesNothingLoaded) {
    // The start-up does nothing while a holder is installed, so the fixture's own one is taken out
    // first.
    CFormModule::SetFormModule(nullptr);
    EXPECT_FALSE(CFormModule::LoadContentModule());
    EXPECT_EQ(CFormModule::GetFormModule(), nullptr);
    // The library was mapped during the attempt, so its absence shows that the failure path
    // released it.
    EXPECT_EQ(GetModuleHandle("QORMOD.DLL"), nullptr);
    CFormModule::UnloadContentModule(); // harmless without a holder

    // While a holder exists, start-up keeps it and binds nothing more.
    CFormModule::SetFormModule(&holder);
    EXPECT_TRUE(CFormModule::LoadContentModule());
    EXPECT_EQ(CFormModule::GetFormModule(), &holder);
    // Success here means only that a holder exists: it was never loaded, and the library is still
    // not mapped.
    EXPECT_FALSE(holder.IsLoaded());
    EXPECT_EQ(GetModuleHandle("QORMOD.DLL"), nullptr);
}

} // namespace stand_in_module_test
