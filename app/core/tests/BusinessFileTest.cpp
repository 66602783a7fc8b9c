#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/core/CBusinessFile.h"
#include "app/testing/HolderFixture.h"
#include "platform/testing/ArchiveByteWriter.h"
#include "platform/testing/FileBytes.h"

using testbytes::ByteWriter;

namespace business_file_test {

// A business file written byte by byte: three named values (in the order
// the store keeps them), one to-do item, one bookmark and one saved search
// with one hit.
std::string GoldenFile(uint32_t version = CBusinessFile::kVersion) {
    ByteWriter f;
    f.dword(version);
    f.dword(3);
    f.str("MOD_FS").word(64).raw(std::string(64, '\0'));
    f.str("PUZ_MODE").word(4).dword(2);
    f.str("TFD_COMPANY").word(11).raw(std::string("Acme Tools\0", 11));
    // To-do list: map index 1 is the item's class, 2 the item.
    f.word(1).newClass("CToDoListItem");
    f.str("Open a bank account").str("/EXPHELP/F203/@").dword(2461400).dword(0).str("");
    f.word(0).word(0).word(1).word(0).word(0).str("Bring the lease");
    // Bookmarks: 3 is the class, 4 the bookmark.
    f.word(1).newClass("CBookMarkItem").str("/EXPHELP/F257/@").str("Buying a business").byte(0);
    // Saved searches: name, three histories, one set (5 its class, 6 the set),
    // whose hit reuses class 3.
    f.str("Leases").word(1).str("lease").word(0).word(0);
    f.word(1).newClass("CSearchItem");
    f.str("lease").str("").str("").word(0).word(0).str("Leases").dword(0).dword(0);
    f.word(1).classRef(3).str("/EXPHELP/F256/@HIGHLIGHT/lease").str("Signing a lease").byte(1);
    return f.s;
}

using ctest::ReadAll;
using ctest::WriteAll;

class BusinessFile : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        // Saving exports reminders to the program's INI file: keep it here.
        const char* old = std::getenv("QOR_WINDIR");
        m_oldWinDir = old ? old : "";
        ::setenv("QOR_WINDIR", Dir().c_str(), 1);
        Bind();
    }
    void TearDown() override {
        if (m_oldWinDir.empty())
            ::unsetenv("QOR_WINDIR");
        else
            ::setenv("QOR_WINDIR", m_oldWinDir.c_str(), 1);
        HolderFixture::TearDown();
    }
    static bool IsEmpty(CQORDataObject& data) {
        return data.GetValueCount() == 0 && data.GetToDoList()->IsEmpty() &&
               data.GetBookMarkList()->IsEmpty() && data.GetSearchList()->IsEmpty() &&
               data.GetSearchList()->GetName().IsEmpty();
    }

    CQORNavigator navigator;

private:
    std::string m_oldWinDir;
};

TEST_F(BusinessFile, GoldenFileOpensAndSavesBackIdentically) {
    const std::string in = Dir() + "golden.qor";
    const std::string out = Dir() + "saved.qor";
    WriteAll(in, GoldenFile());
    CString error;
    ASSERT_TRUE(CBusinessFile::Open(in.c_str(), values, navigator, error)) << error.GetString();
    EXPECT_EQ(values.GetStartPageStage(), 2u);
    EXPECT_EQ(values.GetValueText("TFD_COMPANY"), "Acme Tools");
    ASSERT_EQ(values.GetToDoList()->GetCount(), 1);
    EXPECT_EQ(values.GetToDoList()->GetItem(0)->GetNote(), "Bring the lease");
    EXPECT_TRUE(values.GetBookMarkList()->HasTitle("buying a business"));
    EXPECT_EQ(values.GetSearchList()->GetSavedCount(), 1);
    EXPECT_EQ(values.GetSearchList()->GetItem(0)->m_hits.GetKind(0), 1u);

    ASSERT_TRUE(CBusinessFile::Save(out.c_str(), values, navigator, error)) << error.GetString();
    EXPECT_EQ(ReadAll(out), GoldenFile());

    // Any version loads, and is written back as the current one.
    WriteAll(in, GoldenFile(0x12345678));
    ASSERT_TRUE(CBusinessFile::Open(in.c_str(), values, navigator, error));
    ASSERT_TRUE(CBusinessFile::Save(out.c_str(), values, navigator, error));
    EXPECT_EQ(ReadAll(out), GoldenFile());
}

TEST_F(BusinessFile, DamagedFilesLeaveNothingHalfLoaded) {
    const std::string golden = GoldenFile();
    const std::string path = Dir() + "damaged.qor";
    CString error;
    // Cut short at every byte.
    for (size_t cut = 0; cut < golden.size(); ++cut) {
        WriteAll(path, golden.substr(0, cut));
        values.SetValue("STALE", "x", 1);
        EXPECT_FALSE(CBusinessFile::Open(path.c_str(), values, navigator, error)) << cut;
        EXPECT_TRUE(IsEmpty(values)) << cut;
        EXPECT_FALSE(error.IsEmpty()) << cut;
    }
    // Counts and lengths that promise more than the file holds.
    const struct {
        size_t offset;
        std::string bytes;
    } patches[] = {
        {4, std::string("\xff\xff\xff\xff", 4)}, // value count
        {8, std::string("\xff\xff\xff", 3)},     // a name of 0xFFFF... characters
        {15, std::string("\xff\xff", 2)},        // a value length
    };
    for (const auto& p : patches) {
        std::string bytes = golden;
        bytes.replace(p.offset, p.bytes.size(), p.bytes);
        WriteAll(path, bytes);
        EXPECT_FALSE(CBusinessFile::Open(path.c_str(), values, navigator, error)) << p.offset;
        EXPECT_TRUE(IsEmpty(values)) << p.offset;
        EXPECT_NE(error.Find("offset"), -1) << error.GetString();
    }
    // What follows a whole business file is damage, not more business: a
    // file of zeros (all of it reads as empty lists up to the saved
    // searches) and a good file with bytes after it.
    const struct {
        const char* what;
        std::string bytes;
        long long end; // where the business file ends
    } overlong[] = {
        {"zeros", std::string(4096, '\0'), 21}, // version, count, three empty lists
        {"golden and more", golden + "x", static_cast<long long>(golden.size())},
    };
    for (const auto& o : overlong) {
        WriteAll(path, o.bytes);
        values.SetValue("STALE", "x", 1);
        EXPECT_FALSE(CBusinessFile::Open(path.c_str(), values, navigator, error)) << o.what;
        EXPECT_TRUE(IsEmpty(values)) << o.what;
        EXPECT_NE(error.Find("data after the end"), -1) << error.GetString();
        EXPECT_NE(error.Find(CString("at offset ") + std::to_string(o.end).c_str()), -1)
            << error.GetString();
    }
    EXPECT_FALSE(CBusinessFile::Open((Dir() + "missing.qor").c_str(), values, navigator, error));
    EXPECT_TRUE(IsEmpty(values));
}

TEST_F(BusinessFile, AFailedSaveKeepsTheStoreAndTheFileOnDisk) {
    const std::string path = Dir() + "kept.qor";
    WriteAll(path, "the old file");
    values.SetValue("TFD_COMPANY", "Acme", 5);
    values.GetToDoList()->AddItem("Call the bank", "");
    CString error;

    // The form state cannot be copied: no module holder.
    CFormModule* holderBefore = CFormModule::SetFormModule(nullptr);
    EXPECT_FALSE(CBusinessFile::Save(path.c_str(), values, navigator, error));
    CFormModule::SetFormModule(holderBefore);
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(ReadAll(path), "the old file");
    EXPECT_EQ(values.GetValueText("TFD_COMPANY"), "Acme");
    EXPECT_EQ(values.GetToDoList()->GetCount(), 1);

    // The folder does not exist.
    EXPECT_FALSE(
        CBusinessFile::Save((Dir() + "no/such/folder/x.qor").c_str(), values, navigator, error));
    EXPECT_EQ(values.GetValueText("TFD_COMPANY"), "Acme");

    // Saved and opened again, everything is back.
    ASSERT_TRUE(CBusinessFile::Save(path.c_str(), values, navigator, error));
    CQORDataObject reopened;
    holder.BindDocument(&reopened);
    ASSERT_TRUE(CBusinessFile::Open(path.c_str(), reopened, navigator, error));
    EXPECT_EQ(reopened.GetValueText("TFD_COMPANY"), "Acme");
    EXPECT_EQ(reopened.GetToDoList()->GetText(0), "Call the bank");
    EXPECT_TRUE(reopened.HasValue("MOD_FS"));
}

TEST_F(BusinessFile, ALargeFileRoundTripsThroughAWindowsStylePathOfAnotherCase) {
    // Some megabytes: the file is read and written in several pieces, and
    // values straddle where one piece ends and the next begins.
    for (int i = 0; i < 120; ++i) {
        std::string block(30000 + i * 7, static_cast<char>('a' + i % 26));
        block[0] = static_cast<char>(i);
        values.SetValue(("BIG_" + std::to_string(1000 + i)).c_str(), block.data(),
                        static_cast<WORD>(block.size()));
    }
    values.SetValue("TFD_COMPANY", "Acme", 5);
    CString error;
    const std::string saved = Dir() + "Large.qor";
    ASSERT_TRUE(CBusinessFile::Save(saved.c_str(), values, navigator, error)) << error.GetString();
    const std::string bytes = ReadAll(saved);
    EXPECT_GT(bytes.size(), 3u * 1024 * 1024);

    CQORDataObject reopened;
    holder.BindDocument(&reopened);
    std::string windows = Dir() + "LARGE.QOR";
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    ASSERT_TRUE(CBusinessFile::Open(windows.c_str(), reopened, navigator, error))
        << error.GetString();
    ASSERT_EQ(reopened.GetValueCount(), values.GetValueCount());
    for (int i = 0; i < 120; i += 17) {
        const std::string name = "BIG_" + std::to_string(1000 + i);
        const WORD size = values.GetValueSize(name.c_str());
        ASSERT_EQ(reopened.GetValueSize(name.c_str()), size) << name;
        std::string a(size, '\0'), b(size, '\0');
        values.GetValue(name.c_str(), a.data(), size);
        reopened.GetValue(name.c_str(), b.data(), size);
        EXPECT_EQ(a, b) << name;
    }
    // Written back through the other spelling, the file is the same.
    ASSERT_TRUE(CBusinessFile::Save(windows.c_str(), reopened, navigator, error))
        << error.GetString();
    EXPECT_EQ(ReadAll(saved), bytes);
    holder.BindDocument(&values);
}

} // namespace business_file_test
