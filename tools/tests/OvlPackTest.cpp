/*
 * Checks the packed resource file from both ends: OvlWriter turns named entries into bytes,
 * OvlListing parses such bytes back, and OvlFolder maps a folder of files to a writer and a
 * listing back to files. The layout is pinned down first, a header of 88 bytes, then the
 * directory, then the data, and later tests patch or cut a built file at offsets worked out from
 * it. The folder tests share a fixture that gives them a fresh scratch folder and removes it
 * afterwards. The last one drives the built command line tool through pack, list and extract, and
 * checks that a bad file gives a failing exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/testing/ScratchRoot.h"
#include "tools/OvlFolder.h"
#include "tools/OvlListing.h"
#include "tools/OvlWriter.h"

namespace fs = std::filesystem;
using ovl::OvlFolder;
using ovl::OvlListing;
using ovl::OvlWriter;

namespace ovl_pack_test {

// Copies the whole string, zero bytes included. A plain literal argument would end at its first
// zero, so callers with zeros inside build the string with an explicit length.
std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Binary mode keeps line ends and zero bytes as given, which the byte comparisons depend on.
void WriteFile(const fs::path& p, const std::string& s) {
    std::ofstream f(p, std::ios::binary);
    f.write(s.data(), static_cast<std::streamsize>(s.size()));
}

std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The folder name joins process id and test name, so tests running at the same time do not share
// files.
struct TempDir : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = ScratchRoot() / ("ovlpack_" + std::to_string(getpid()) + "_" + info->name());
        // Clears what an aborted run with the same process id may have left; a missing folder is
        // no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

// Reads two bytes, low byte first. The unsigned 32-bit result lets a caller shift the upper half
// of a four-byte value by 16. The caller must make sure that at + 1 lies inside the vector.
uint32_t U16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}

TEST(OvlWriter, LaysOutHeaderDirectoryAndData) {
    OvlWriter w;
    w.Add("AB", std::string("xyz"));
    w.Add("C", std::string(""));
    const std::vector<uint8_t> f = w.Build();

    // A directory entry takes 7 fixed bytes plus its name: 9 for AB and 8 for C. With 3 data bytes
    // the file has 88 + 9 + 8 + 3 = 108.
    ASSERT_EQ(f.size(), 88u + (7 + 2) + (7 + 1) + 3);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 32), "TARVICK TECHNOLOGY RESOURCE FILE");
    EXPECT_EQ(f[32], 0x1A);
    EXPECT_EQ(U16(f, 82), 2u);
    // First directory entry at 88: size, offset, name length, name.
    EXPECT_EQ(U16(f, 88), 3u);
    // The offset counts from the start of the file: data begins behind both directory entries, at
    // 105. It is four bytes wide and read here as two halves.
    EXPECT_EQ(U16(f, 90) | (U16(f, 92) << 16), 88u + 9 + 8);
    EXPECT_EQ(f[94], 2);
    EXPECT_EQ(f[95], 'A');
    EXPECT_EQ(f[96], 'B');
    // The second entry starts at 88 + 9 = 97. Its size is 0, so it adds no data, but it still has
    // a directory record.
    EXPECT_EQ(U16(f, 97), 0u);
    EXPECT_EQ(f[103], 1);
    EXPECT_EQ(f[104], 'C');
    EXPECT_EQ(std::string(f.end() - 3, f.end()), "xyz");
}

TEST(OvlWriter, RejectsWhatTheFormatCannotHold) {
    OvlWriter w;
    // The name length is stored in one byte and the data size in two, so 255 and 65535 are the
    // largest values that fit. One more of either must be refused.
    EXPECT_THROW(w.Add(std::string(256, 'N'), std::string("x")), std::invalid_argument);
    EXPECT_THROW(w.Add("BIG", std::vector<uint8_t>(65536, 1)), std::invalid_argument);
    EXPECT_NO_THROW(w.Add(std::string(255, 'N'), std::vector<uint8_t>(65535, 1)));
    w.Add("SAME", std::string("old"));
    w.Add("SAME", std::string("new"));
    // The two entries are the long name and SAME. The refused ones left nothing behind, and adding
    // SAME again replaced its data instead of making a third entry.
    EXPECT_EQ(w.GetCount(), 2u);
    EXPECT_EQ(OvlListing::Parse(w.Build()).Find("SAME")->data, Bytes("new"));
}

TEST(OvlListing, ReadsBackWhatTheWriterBuiltAndFindsTheLastOfDuplicates) {
    OvlWriter w;
    w.Add("wev109", std::string("lower"));
    // The length 11 carries the zero byte in the middle into the entry. The names differ in case
    // alone and must stay two entries.
    w.Add("WEV109", std::string("upper\0bytes", 11));
    const OvlListing l = OvlListing::Parse(w.Build());
    ASSERT_EQ(l.GetEntries().size(), 2u);
    EXPECT_EQ(l.Find("WEV109")->data, Bytes(std::string("upper\0bytes", 11)));
    EXPECT_EQ(l.Find("wev109")->data, Bytes("lower"));
    EXPECT_EQ(l.Find("Wev109"), nullptr);

    // A directory naming one entry twice (the writer never makes one): the
    // later entry counts.
    OvlWriter twice;
    twice.Add("X", std::string("1"));
    twice.Add("Y", std::string("2"));
    std::vector<uint8_t> f = twice.Build();
    // The second entry starts at 88 + 8, and its name follows 7 fixed bytes, at 103. The assertion
    // confirms that place before the patch turns Y into a second X.
    ASSERT_EQ(f[88 + 8 + 7], 'Y');
    f[88 + 8 + 7] = 'X';
    EXPECT_EQ(OvlListing::Parse(f).Find("X")->data, Bytes("2"));
}

TEST(OvlListing, DamagedFilesGiveAnErrorWithItsOffset) {
    OvlWriter w;
    // The directory entry takes 7 + 5 bytes, from 88 to 99; the data fills 100 to 109. The offsets
    // expected below follow from these numbers.
    w.Add("ENTRY", std::string("0123456789"));
    const std::vector<uint8_t> good = w.Build();

    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        uint64_t offset;
    };
    std::vector<Case> cases;
    cases.push_back({"short header", std::vector<uint8_t>(good.begin(), good.begin() + 50), 50});
    std::vector<uint8_t> magic = good;
    magic[8] = 't';
    cases.push_back({"magic in other case", magic, 0});
    std::vector<uint8_t> terminator = good;
    terminator[32] = 'X';
    cases.push_back({"magic not ended by 0x1A", terminator, 0});
    // At 92 bytes the fixed part of the entry is cut, so the error points to the entry's start,
    // 88. At 97 that part is whole but the name is not, so it points to the name, at 95.
    cases.push_back({"directory cut", std::vector<uint8_t>(good.begin(), good.begin() + 92), 88});
    cases.push_back({"name cut", std::vector<uint8_t>(good.begin(), good.begin() + 97), 95});
    cases.push_back({"data cut", std::vector<uint8_t>(good.begin(), good.end() - 1), 100});
    std::vector<uint8_t> count = good;
    // The promised second entry is read from the data at 100. The digit 6 at 106 then serves as
    // its name length, 54, and a name of that size starting at 107 runs past the end at 110.
    count[82] = 2;
    cases.push_back({"count above the directory", count, 107});

    for (const Case& c : cases) {
        try {
            OvlListing::Parse(c.file);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ovl::FormatError& e) {
            EXPECT_EQ(e.GetOffset(), c.offset) << c.what << ": " << e.what();
        }
    }
    // The 0x00 terminator is as good as 0x1A.
    std::vector<uint8_t> nul = good;
    nul[32] = 0;
    EXPECT_EQ(OvlListing::Parse(nul).Find("ENTRY")->data, Bytes("0123456789"));
}

TEST(OvlFolder, NamesRoundTripThroughFileNames) {
    // These names hold what a file name cannot carry unchanged: separators, the escape sign
    // itself, a leading dot, no characters at all, and bytes outside plain text.
    for (const std::string& name :
         {std::string("WEV109"), std::string("TODOITEM.GEN"), std::string("a/b\\c"),
          std::string("100%"), std::string(".hidden"), std::string(".."), std::string(""),
          std::string("caf\xE9 \x01"), std::string("LIST.lines")}) {
        const std::string file = OvlFolder::EncodeName(name);
        EXPECT_EQ(file.find('/'), std::string::npos) << file;
        EXPECT_NE(file[0], '.') << file;
        // Pack treats the ending .lines as a list of texts, so an entry really named so must be
        // written differently or it would come back changed.
        EXPECT_NE(file, "LIST.lines");
        EXPECT_EQ(OvlFolder::DecodeName(file), name) << file;
    }
    // An escape needs two hex digits: the first name ends too early, the second has a G.
    EXPECT_THROW(OvlFolder::DecodeName("bad%4"), std::invalid_argument);
    EXPECT_THROW(OvlFolder::DecodeName("bad%G0"), std::invalid_argument);
}

TEST(OvlFolder, LinesBecomeNulTerminatedTexts) {
    // CR LF counts as one line end, a last line without an end still gets its zero, and an empty
    // line becomes an empty text. Empty input gives no text at all.
    EXPECT_EQ(OvlFolder::LinesToTexts("A\nBC\n"), Bytes(std::string("A\0BC\0", 5)));
    EXPECT_EQ(OvlFolder::LinesToTexts("A\r\nB"), Bytes(std::string("A\0B\0", 4)));
    EXPECT_EQ(OvlFolder::LinesToTexts("A\n\n"), Bytes(std::string("A\0\0", 3)));
    EXPECT_EQ(OvlFolder::LinesToTexts(""), Bytes(""));
}

TEST_F(TempDir, PackListExtractRoundTrip) {
    const fs::path src = dir / "src";
    fs::create_directories(src / "sub");
    WriteFile(src / "TODOITEM.GEN", "to-do\r\ntemplate");
    WriteFile(src / "LDSHFMDS.lines", "First form\nSecond form\n");
    // The file name is the encoded form of a/b. The hidden file and the subfolder below must be
    // passed over, which leaves three entries.
    WriteFile(src / "a%2Fb", std::string("bin\0\xFF", 5));
    WriteFile(src / ".gitkeep", "");
    WriteFile(src / "sub" / "ignored", "x");

    const OvlWriter w = OvlFolder::Pack(src.string());
    w.WriteFile((dir / "OUT.OVL").string());
    const OvlListing l = OvlListing::ReadFile((dir / "OUT.OVL").string());
    ASSERT_EQ(l.GetEntries().size(), 3u);
    // Sorted by name.
    EXPECT_EQ(l.GetEntries()[0].name, "LDSHFMDS");
    EXPECT_EQ(l.GetEntries()[1].name, "TODOITEM.GEN");
    EXPECT_EQ(l.GetEntries()[2].name, "a/b");
    EXPECT_EQ(l.Find("LDSHFMDS")->data, Bytes(std::string("First form\0Second form\0", 23)));
    // Without the .lines ending the content is stored as it is, CR LF included.
    EXPECT_EQ(l.Find("TODOITEM.GEN")->data, Bytes("to-do\r\ntemplate"));

    OvlFolder::Extract(l, (dir / "out").string());
    EXPECT_EQ(ReadFile(dir / "out" / "a%2Fb"), std::string("bin\0\xFF", 5));
    // Packing the extracted folder must give the same bytes, so names, order and data all have to
    // survive the trip.
    const OvlWriter again = OvlFolder::Pack((dir / "out").string());
    EXPECT_EQ(again.Build(), w.Build());
}

TEST_F(TempDir, PackReportsTheFileThatCannotBeStored) {
    WriteFile(dir / "HUGE", std::string(70000, 'x'));
    try {
        OvlFolder::Pack(dir.string());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The 70000 bytes exceed the entry limit of 65535. The message must name the file, as a
        // folder may hold many.
        EXPECT_NE(std::string(e.what()).find("HUGE"), std::string::npos) << e.what();
    }
    // The large file has to go first, or it could cause the next exception in place of the clash.
    // X and X.lines both stand for the entry X.
    fs::remove(dir / "HUGE");
    WriteFile(dir / "X", "1");
    WriteFile(dir / "X.lines", "1");
    EXPECT_THROW(OvlFolder::Pack(dir.string()), std::runtime_error);
    EXPECT_THROW(OvlFolder::Pack((dir / "missing").string()), std::runtime_error);
    fs::remove(dir / "X.lines");
    WriteFile(dir / "bad%Z1", "1");
    EXPECT_THROW(OvlFolder::Pack(dir.string()), std::runtime_error);
}

TEST_F(TempDir, PacksSeveralFoldersAndRefusesAClash) {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    WriteFile(dir / "a" / "ONE", "1");
    WriteFile(dir / "b" / "TWO", "2");
    const OvlListing l =
        OvlListing::Parse(OvlFolder::Pack({(dir / "a").string(), (dir / "b").string()}).Build());
    ASSERT_EQ(l.GetEntries().size(), 2u);
    EXPECT_EQ(l.Find("TWO")->data, Bytes("2"));
    // ONE.lines in the second folder gives the same entry name as ONE in the first, so the clash
    // check must span all folders.
    WriteFile(dir / "b" / "ONE.lines", "1");
    EXPECT_THROW(OvlFolder::Pack({(dir / "a").string(), (dir / "b").string()}), std::runtime_error);
}

TEST_F(TempDir, CommandLineToolRoundTrips) {
    const char* bin = std::getenv("QOR_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const std::string tool = std::string(bin) + "/ovlpack";
    WriteFile(dir / "ENTRY", "payload");
    const std::string file = (dir / "T.OVL").string();
    // The output file lies in the folder being packed, yet the listing below must show ENTRY
    // alone.
    ASSERT_EQ(std::system((tool + " pack " + file + " " + dir.string()).c_str()), 0);
    ASSERT_EQ(std::system((tool + " list " + file + " > " + (dir / "list.txt").string()).c_str()),
              0);
    EXPECT_EQ(ReadFile(dir / "list.txt"), "     7  ENTRY\n");
    ASSERT_EQ(std::system((tool + " extract " + file + " " + (dir / "x").string()).c_str()), 0);
    EXPECT_EQ(ReadFile(dir / "x" / "ENTRY"), "payload");
    WriteFile(dir / "BAD.OVL", "not a resource file");
    // Here a failing exit code is the expected result; the error text is sent away to keep the
    // test output readable.
    EXPECT_NE(std::system((tool + " list " + (dir / "BAD.OVL").string() + " 2>/dev/null").c_str()),
              0);
}

} // namespace ovl_pack_test
