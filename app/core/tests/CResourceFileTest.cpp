/*
 * Checks CResourceFile, a reader for files made of an 88-byte header, a directory of named entries
 * and the entry data. Tests describe entries as RawEntry values, BuildFile turns them into bytes,
 * and the fixture's Write puts those bytes into a scratch directory whose path goes to Open.
 * Lookups and reads are then compared with what was laid out, for sound files and for damaged
 * ones. One reader may be opened repeatedly, so several tests depend on the order of Open and
 * Close, which share an open count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/core/CResourceFile.h"
#include "platform/testing/ScratchRoot.h"

namespace c_resource_file_test {

constexpr char kMagic[] = "TARVICK TECHNOLOGY RESOURCE FILE";

// One directory entry as it is stored; `offset` and `size` may be forced to
// describe data that is not there.
struct RawEntry {
    std::string name;
    std::string data;
    // A negative value means that BuildFile computes the field itself. Zero counts as forced,
    // since the test there is `>= 0`.
    long forcedOffset = -1;
    long forcedSize = -1;
};

// Lays a resource file out byte by byte, so tests can also build damaged
// ones.  `header` is the text at the start of the 88 header bytes.
std::vector<unsigned char> BuildFile(const std::string& header,
                                     const std::vector<RawEntry>& entries, int forcedCount = -1) {
    // The header is zero-filled first, so a short `header` text is followed by NUL bytes up to the
    // count at bytes 82 and 83. The count is written after the text and overwrites whatever a long
    // header put there.
    std::vector<unsigned char> out(88, 0);
    std::memcpy(out.data(), header.data(), std::min<size_t>(header.size(), 88));
    // A forced count changes just the number stored in the header. The directory still holds one
    // record for each element of `entries`, which is how a count and its directory can be made to
    // disagree.
    const int count = forcedCount >= 0 ? forcedCount : static_cast<int>(entries.size());
    out[82] = static_cast<unsigned char>(count & 0xFF);
    out[83] = static_cast<unsigned char>(count >> 8);
    size_t dirSize = 0;
    for (const auto& e : entries)
        dirSize += 7 + e.name.size();
    // The directory's full length must be known before its first record is written, because
    // records hold absolute file offsets. For ALPHA with 5 data bytes and BETA with 4, the
    // directory takes 12 + 11 bytes, so the data starts at 111 and BETA's data at 116.
    size_t dataOffset = 88 + dirSize;
    std::vector<unsigned char> data;
    for (const auto& e : entries) {
        const size_t offset = e.forcedOffset >= 0 ? e.forcedOffset : dataOffset + data.size();
        const size_t size = e.forcedSize >= 0 ? e.forcedSize : e.data.size();
        // A record is the size in two bytes, the offset in four and the name length in one, low
        // byte first, then the name without a terminator. Those seven fixed bytes are the 7 in
        // `dirSize`; changing the record means changing both places, or the computed offsets miss
        // the data.
        out.push_back(size & 0xFF);
        out.push_back((size >> 8) & 0xFF);
        for (int b = 0; b < 4; ++b)
            out.push_back((offset >> (8 * b)) & 0xFF);
        out.push_back(static_cast<unsigned char>(e.name.size()));
        out.insert(out.end(), e.name.begin(), e.name.end());
        // The real data is appended even when the offset or size is forced, so forcing one entry
        // does not shift the data of those after it.
        data.insert(data.end(), e.data.begin(), e.data.end());
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// `end` is appended as a single character, so a NUL becomes part of the string. Joining it as a C
// string would lose both the NUL and the check that it ends the magic.
std::string MagicWith(char end) {
    return std::string(kMagic) + end + "more header bytes";
}

class ResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // directories, so file names such as R.OVL need to be unique within one test only.
        m_dir = ScratchRoot() / ("qor_rf_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
        const auto path = (m_dir / name).string();
        // The stream is a temporary, destroyed at the end of this statement. The bytes are
        // therefore flushed and the file closed before the path is returned and a reader opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return path;
    }

    std::filesystem::path m_dir;
};

TEST_F(ResourceFileTest, HeaderMagicVariants) {
    struct Case {
        const char* what;
        std::string header;
        bool opens;
    };
    const Case cases[] = {
        {"magic and 0x1A", MagicWith('\x1A'), true},
        {"magic and NUL", MagicWith('\0'), true},
        {"magic in lower case", "tarvick technology resource file\x1A", false},
        {"one character differs", "TARVICK TECHNOLOGY RESOURCE FILF\x1A", false},
        {"magic runs on without an end", std::string(kMagic) + "X\x1A", false},
        {"magic cut short", "TARVICK TECHNOLOGY RESOURCE\x1A", false},
        // 88 bytes of text with no end at all: compared within the header only.
        {"no end in the header", std::string(kMagic) + std::string(56, 'Z'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = Write("H.OVL", BuildFile(c.header, {{"A", "abc"}}));
        // A new reader is needed for each case because H.OVL is rewritten under the same path. A
        // reader still open on that path would just raise its open count and never look at the new
        // header.
        CResourceFile file;
        EXPECT_EQ(file.Open(path.c_str(), kMagic), c.opens ? TRUE : FALSE);
        EXPECT_EQ(file.IsOpen(), c.opens ? TRUE : FALSE);
        // The entry is laid out correctly in each case, so a size of 0 shows that a rejected
        // header leaves no directory behind.
        EXPECT_EQ(file.GetEntrySize("A"), c.opens ? 3 : 0);
        if (!c.opens) {
            EXPECT_FALSE(file.GetLastErrorText().IsEmpty());
        }
    }
}

TEST_F(ResourceFileTest, WithoutMagicAnyHeaderOpensAndTheTextIsKept) {
    const auto path = Write("ANY.OVL", BuildFile("SOMETHING ELSE\x1Atail", {{"A", "x"}}));
    CResourceFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_STREQ(file.GetHeaderText(), "SOMETHING ELSE");
    // 257 entries put no NUL into the count bytes: the header holds no end
    // at all, and its text stops at its 88th byte.
    std::vector<RawEntry> many;
    for (int i = 0; i < 257; ++i)
        many.push_back({std::to_string(i), "v"});
    const auto full = Write("FULL.OVL", BuildFile(std::string(88, 'Q'), many));
    CResourceFile other;
    ASSERT_TRUE(other.Open(full.c_str()));
    EXPECT_EQ(std::strlen(other.GetHeaderText()), 88u);
    // The name "256" belongs to the last of 257 entries. The count is stored as 01 01, so a reader
    // that took the low byte alone would stop after one entry and miss it.
    EXPECT_EQ(other.GetEntrySize("256"), 1);
}

TEST_F(ResourceFileTest, MissingOrTruncatedFilesFail) {
    CResourceFile file;
    EXPECT_FALSE(file.Open((m_dir / "NONE.OVL").string().c_str(), kMagic));
    EXPECT_FALSE(file.IsOpen());

    auto bytes = BuildFile(MagicWith('\x1A'), {{"ALPHA", "12345"}, {"BETA", "6789"}});
    const auto shortHeader = Write("SHORT.OVL", {bytes.begin(), bytes.begin() + 60});
    EXPECT_FALSE(file.Open(shortHeader.c_str(), kMagic));
    // The error text gives the position where the failing read began, here the header at 0, and
    // not the 60 bytes that were present.
    EXPECT_NE(file.GetLastErrorText().Find("offset 0"), -1);

    // Directory cut inside the second entry's name.
    const size_t cut = 88 + 7 + 5 + 7 + 2;
    const auto shortDir = Write("DIR.OVL", {bytes.begin(), bytes.begin() + cut});
    EXPECT_FALSE(file.Open(shortDir.c_str(), kMagic));
    EXPECT_FALSE(file.IsOpen());
    // ALPHA's record was complete before the cut, yet it must not be found: a failed open keeps no
    // part of the directory.
    EXPECT_EQ(file.GetEntrySize("ALPHA"), 0);
    // ALPHA's record ends at 88 + 12 = 100 and BETA's seven fixed bytes at 107, where its name
    // starts. The name needs four bytes and the cut at 109 leaves two.
    EXPECT_NE(file.GetLastErrorText().Find("offset 107"), -1);

    // A count larger than the directory.
    const auto tooMany =
        Write("MANY.OVL", BuildFile(MagicWith('\x1A'), {{"ALPHA", "12345"}}, 0xFFFF));
    // After the one real record just the five data bytes remain, fewer than the seven a second
    // record needs, so the directory runs out long before 65535 entries.
    EXPECT_FALSE(file.Open(tooMany.c_str(), kMagic));
}

TEST_F(ResourceFileTest, ZeroEntriesOpenAndFindNothing) {
    const auto path = Write("EMPTY.OVL", BuildFile(MagicWith('\x1A'), {}));
    CResourceFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMagic));
    char buffer[4] = {};
    EXPECT_FALSE(file.ReadEntry("A", buffer));
    // A request for no bytes still fails when the name is missing. On an entry that exists, a part
    // of length 0 succeeds as long as its start is in range.
    EXPECT_FALSE(file.ReadEntryPart("A", buffer, 0, 0));
    EXPECT_EQ(file.GetEntrySize("A"), 0);
    EXPECT_EQ(file.FindNameAtOrAfter(""), "");
}

TEST_F(ResourceFileTest, ReadsWholeAndPartialEntries) {
    const auto path =
        Write("R.OVL", BuildFile(MagicWith('\x1A'),
                                 {{"EMPTY", ""}, {"WEV12", "0123456789"}, {"LAST", "xyz"}}));
    CResourceFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMagic));

    char buffer[16] = {};
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_TRUE(file.ReadEntry("EMPTY", buffer)); // present, reads nothing
    EXPECT_EQ(buffer[0], '#');
    // Size 0 is also the answer for a missing name, so the size alone cannot tell the two apart;
    // the result of ReadEntry can.
    EXPECT_EQ(file.GetEntrySize("EMPTY"), 0);

    ASSERT_EQ(file.GetEntrySize("WEV12"), 10);
    EXPECT_TRUE(file.ReadEntry("WEV12", buffer));
    EXPECT_EQ(std::string(buffer, 10), "0123456789");

    struct Part {
        // A part is valid when start + length is at most the entry size, here 10: 7 + 3 fits and 7
        // + 4 does not. Both values are 16-bit, so the sum has to be formed in a wider type.
        // 0xFFFF + 2 would wrap to 1, pass as in range and let the read go wrong.
        WORD start, length;
        bool ok;
        const char* bytes;
    };
    const Part parts[] = {
        {0, 10, true, "0123456789"}, {3, 4, true, "3456"},        {7, 3, true, "789"},
        {7, 4, false, nullptr},      {10, 0, true, ""},           {11, 0, false, nullptr},
        {0xFFFF, 2, false, nullptr}, {2, 0xFFFF, false, nullptr},
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(testing::Message() << p.start << "+" << p.length);
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(file.ReadEntryPart("WEV12", buffer, p.start, p.length), p.ok ? TRUE : FALSE);
        if (p.ok) {
            EXPECT_EQ(std::string(buffer, p.length), p.bytes);
        } else {
            EXPECT_EQ(buffer[0], '#'); // nothing read
        }
    }
    // The last entry ends exactly at the end of the file.
    EXPECT_TRUE(file.ReadEntryPart("LAST", buffer, 0, 3));
    EXPECT_EQ(std::string(buffer, 3), "xyz");
}

TEST_F(ResourceFileTest, EntriesReachingPastTheEndAreNotFound) {
    // Directory: 88 + (7+2) + (7+4) + (7+4) + (7+3) = 129; "abc" at 129,
    // "xyz" at 132, so the file is 135 bytes and "LAST" ends exactly at its
    // end, while "OVER" would end one byte past it.
    const auto atEnd =
        Write("END.OVL", BuildFile(MagicWith('\x1A'), {{"OK", "abc"},
                                                       {"LAST", "xyz", 132, 3},
                                                       {"OVER", "", 132, 4},
                                                       {"FAR", "", 0xFFFFFFF0L, 0x20}}));
    ASSERT_EQ(std::filesystem::file_size(atEnd), 135u);
    CResourceFile file;
    // Open succeeds although two records point outside the file; such records are dropped one by
    // one. FAR ends at 0xFFFFFFF0 + 0x20, which wraps to 0x10 in 32 bits and would look as if it
    // lay inside the 135 bytes, so the end must be computed in more than 32 bits.
    ASSERT_TRUE(file.Open(atEnd.c_str(), kMagic));
    char buffer[8] = {};
    EXPECT_EQ(file.GetEntrySize("OK"), 3);
    EXPECT_EQ(file.GetEntrySize("LAST"), 3);
    ASSERT_TRUE(file.ReadEntry("LAST", buffer));
    EXPECT_EQ(std::string(buffer, 3), "xyz");
    EXPECT_EQ(file.GetEntrySize("OVER"), 0);
    EXPECT_FALSE(file.ReadEntry("OVER", buffer));
    EXPECT_FALSE(file.ReadEntryPart("OVER", buffer, 0, 1));
    EXPECT_FALSE(file.ReadEntry("FAR", buffer));
    EXPECT_EQ(file.FindNameAtOrAfter("F"), "LAST"); // "FAR" is not an entry
}

TEST_F(ResourceFileTest, NamesAreExactAndTheLaterDuplicateWins) {
    const auto path = Write(
        "N.OVL",
        BuildFile(MagicWith('\x1A'),
                  {{"Pick1", "lower"}, {"PICK1", "UPPER!"}, {"DUP", "first"}, {"DUP", "second"}}));
    CResourceFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMagic));
    char buffer[8] = {};
    EXPECT_EQ(file.GetEntrySize("Pick1"), 5);
    EXPECT_EQ(file.GetEntrySize("PICK1"), 6);
    EXPECT_EQ(file.GetEntrySize("pick1"), 0);
    // The two DUP entries differ in length as well as content, so a mix of one entry's offset with
    // the other's size would show up here.
    ASSERT_TRUE(file.ReadEntry("DUP", buffer));
    EXPECT_EQ(std::string(buffer, 6), "second");
}

TEST_F(ResourceFileTest, FindNameAtOrAfterUsesByteOrder) {
    const auto path = Write("F.OVL", BuildFile(MagicWith('\x1A'), {{"LINE2", "a"},
                                                                   {"line1", "b"},
                                                                   {"LINE10", "b"},
                                                                   {"Line1", "c"},
                                                                   {"\xE9t\xE9", "d"},
                                                                   {"LINE1", "f"},
                                                                   {"FHELP3", "e"}}));
    CResourceFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMagic));
    struct Case {
        // An exact match is returned as it is; otherwise the next greater name, or an empty string
        // when there is none. Bytes must compare as unsigned: with signed characters 0xE9 would be
        // negative and sort before the capitals.
        const char* from;
        const char* found;
    };
    // Byte order: capitals before small letters, accented letters last.
    const Case cases[] = {
        {"", "FHELP3"},         {"\x01", "FHELP3"},
        {"A", "FHELP3"},        {"FHELP3", "FHELP3"},
        {"FHELP3 ", "LINE1"},   {"LINE1", "LINE1"},
        {"LINE1 ", "LINE10"},   {"LINE10", "LINE10"},
        {"LINE11", "LINE2"},    {"LINE3", "Line1"},
        {"Line1", "Line1"},     {"Line1 ", "line1"},
        {"Line2", "line1"},     {"line1", "line1"},
        {"line2", "\xE9t\xE9"}, {"\xE9t\xE9", "\xE9t\xE9"},
        {"\xE9t\xE9 ", ""},     {"\xFF", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file.FindNameAtOrAfter(c.from), c.found) << c.from;

    // The walk the search makes: every name once, in order.
    std::vector<std::string> walked;
    // The lookup includes an exact match, so passing the same name again would loop forever. The
    // added space moves just past it: "LINE1 " sorts after "LINE1" but before "LINE10", as a space
    // is less than '0'.
    for (CString name = file.FindNameAtOrAfter(""); !name.IsEmpty();
         name = file.FindNameAtOrAfter(name + " "))
        walked.push_back(name.str());
    const std::vector<std::string> order = {"FHELP3", "LINE1", "LINE10",   "LINE2",
                                            "Line1",  "line1", "\xE9t\xE9"};
    EXPECT_EQ(walked, order);

    // Another file in the same reader answers from its own names.
    const auto other =
        Write("G.OVL", BuildFile(MagicWith('\x1A'), {{"ZETA", "z"}, {"ALPHA", "a"}}));
    ASSERT_TRUE(file.Open(other.c_str(), kMagic));
    EXPECT_EQ(file.FindNameAtOrAfter("B"), "ZETA");
    // LINE1 was an exact match in the previous file, so ZETA here proves that its names are gone.
    EXPECT_EQ(file.FindNameAtOrAfter("LINE1"), "ZETA");
    file.Close();
    EXPECT_EQ(file.FindNameAtOrAfter(""), "");
}

// A name holding a NUL byte can never be asked for: it is left out, as the
// walk over the names would otherwise meet it again at every step.
TEST_F(ResourceFileTest, NamesWithANulByteAreNotEntries) {
    const auto path =
        Write("Z.OVL", BuildFile(MagicWith('\x1A'),
                                 {{"A", "y"}, {std::string("AB\0C", 4), "x"}, {"ZZ", "z"}}));
    CResourceFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMagic));
    std::vector<std::string> walked;
    // The limit of 10 turns a walk that never ends into a failed comparison instead of a hanging
    // test.
    for (CString name = file.FindNameAtOrAfter(""); !name.IsEmpty() && walked.size() < 10;
         name = file.FindNameAtOrAfter(name + " "))
        walked.push_back(name.str());
    EXPECT_EQ(walked, (std::vector<std::string>{"A", "ZZ"}));
    // The name is not shortened at its NUL either, so "AB" finds nothing. ZZ, stored after it, is
    // still read, so leaving out one record does not end the directory.
    EXPECT_EQ(file.GetEntrySize("AB"), 0);
    EXPECT_EQ(file.GetEntrySize("ZZ"), 1);
}

TEST_F(ResourceFileTest, OpensAreCountedPerPath) {
    const auto first = Write("QOR.OVL", BuildFile(MagicWith('\x1A'), {{"ONE", "1"}}));
    const auto second = Write("QORPRT.OVL", BuildFile(MagicWith('\x1A'), {{"TWO", "22"}}));
    CResourceFile file;
    ASSERT_TRUE(file.Open(first.c_str(), kMagic));
    // The same path in another case only counts.
    std::string upper = first;
    // The last seven characters are exactly "QOR.OVL", so `upper` ends up with the file name in
    // small letters while the directory part keeps its case.
    for (size_t i = upper.size() - 7; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(upper[i])));
    ASSERT_TRUE(file.Open(upper.c_str(), kMagic));
    EXPECT_EQ(file.GetOpenCount(), 2);
    file.Close();
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetEntrySize("ONE"), 1);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetEntrySize("ONE"), 0);
    file.Close(); // closing a closed reader is harmless
    EXPECT_EQ(file.GetOpenCount(), 0);

    // Another path ends every outstanding open of the first.
    ASSERT_TRUE(file.Open(first.c_str(), kMagic));
    ASSERT_TRUE(file.Open(first.c_str(), kMagic));
    ASSERT_TRUE(file.Open(second.c_str(), kMagic));
    // The two opens of the first path are dropped, not added to, so a single Close now ends the
    // second file.
    EXPECT_EQ(file.GetOpenCount(), 1);
    EXPECT_EQ(file.GetEntrySize("ONE"), 0);
    EXPECT_EQ(file.GetEntrySize("TWO"), 2);
    // A failed open leaves the reader closed.
    EXPECT_FALSE(file.Open((m_dir / "GONE.OVL").string().c_str(), kMagic));
    // The failed open does not fall back to the file that was open before; its entries are gone
    // too.
    EXPECT_EQ(file.GetOpenCount(), 0);
    EXPECT_EQ(file.GetEntrySize("TWO"), 0);
}

TEST_F(ResourceFileTest, WindowsStylePathsResolveWhateverTheirCase) {
    Write("QORIVIEW.OVL", BuildFile(MagicWith('\x1A'), {{"ONE", "1"}}));
    std::string path = m_dir.string() + "/qoriview.ovl";
    for (auto& ch : path)
        if (ch == '/')
            ch = '\\';
    CResourceFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMagic)) << file.GetLastErrorText().GetString();
    EXPECT_EQ(file.GetEntrySize("ONE"), 1);
}

// A read that comes back short is a failure, even at the end of the file.
TEST_F(ResourceFileTest, ShortReadFails) {
    const auto path =
        Write("CUT.OVL", BuildFile(MagicWith('\x1A'), {{"HEAD", "abc"}, {"TAIL", "0123456789"}}));
    CResourceFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kMagic));
    // The directory was checked against the full length at Open, so TAIL still counts as 10 bytes
    // while six remain on disk. Only the read itself can notice: bytes 4 to 7 go past the six,
    // bytes 0 to 5 do not.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 4);
    char buffer[16] = {};
    EXPECT_FALSE(file.ReadEntry("TAIL", buffer));
    EXPECT_FALSE(file.ReadEntryPart("TAIL", buffer, 4, 4));
    EXPECT_TRUE(file.ReadEntryPart("TAIL", buffer, 0, 6));
    EXPECT_TRUE(file.ReadEntry("HEAD", buffer));
    // Two reads have succeeded since the failures, so this also shows that success does not clear
    // the last error text.
    EXPECT_NE(file.GetLastErrorText().Find("offset"), -1);
}

} // namespace c_resource_file_test
