// Print-form files: the header, page offsets, expansion with and without the
// length word, the damaged files a download can bring, and the page loader
// that interprets a page into runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/testing/HolderFixture.h"
#include "platform/core/FileApi.h"
#include "printing/BpeCompressor.h"
#include "printing/CFormPrintMap.h"
#include "printing/PrintFormFile.h"
#include "printing/tests/PrintBytes.h"

namespace print_form_file_test {

// Builds print-form files byte by byte in memory and checks how PrintFormHeader, PrintFormFile and
// CFormPrintMap read them. Pack compresses one page and PrintForm sets the packed pages behind a
// 264-byte header, so a test can spoil a known offset before the fixture writes the bytes to its
// folder. From there Prepare expands a single page into a buffer, and CFormPrintMap::Load goes on
// to turn a page into runs or lines. The expansion works through a temporary file under TMPDIR,
// which the fixture redirects, and the tests look for it again after both success and failure.
std::string Pack(const std::string& page) {
    const auto packed =
        BpeCompressor::Compress(reinterpret_cast<const BYTE*>(page.data()), page.size());
    return std::string(packed.begin(), packed.end());
}

// A print-form file: the four header texts, the page count word and the
// packed pages with their sizes.
std::string PrintForm(const std::vector<std::string>& pages, int count = -1,
                      const std::string& title = "Quorvane Print Form",
                      const std::string& display = "Sample Blank Form") {
    // The texts take 40 + 16 + 48 + 128 = 232 bytes, the count word 2 and the fifteen size words
    // 30, so the first packed page starts at 232 + 2 + 30 = 264.
    PrintBytes b;
    b.Name(title, 40).Name("SAMPLE", 16).Name(display, 48).Name("A blank form", 128);
    // Only a negative count is replaced by the real number of pages. A 0 or 16 goes into the
    // header as given, which is how the damaged files get a count that disagrees with their pages.
    b.W(count < 0 ? static_cast<int>(pages.size()) : count);
    std::string body;
    // All fifteen size words are written whatever the count, with 0 for a page not given. The
    // packed bytes gather in body meanwhile, because they may only follow the last size word.
    for (int i = 0; i < 15; ++i) {
        const std::string packed = i < static_cast<int>(pages.size()) ? Pack(pages[i]) : "";
        b.W(static_cast<int>(packed.size()));
        body += packed;
    }
    return b.s + body;
}

class PrintFormFileTest : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        const char* old = std::getenv("TMPDIR");
        // Copied now, since the setenv below may invalidate the pointer getenv returned. m_hadTemp
        // is kept apart because an empty TMPDIR and an unset one both leave m_oldTemp empty, yet
        // are restored differently.
        m_oldTemp = old ? old : "";
        m_hadTemp = old != nullptr;
        // The expansion's temporary file goes in a folder of this test's own.
        setenv("TMPDIR", Dir().c_str(), 1);
        Bind();
    }
    void TearDown() override {
        if (m_hadTemp)
            setenv("TMPDIR", m_oldTemp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        HolderFixture::TearDown();
    }
    // Dir() must end in a separator, as the name is appended directly. The stream is a temporary,
    // so the file is flushed and closed when the statement ends and can be read at once.
    void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(Dir() + name, std::ios::binary) << bytes;
    }
    // Takes the base name without its extension: "SAMPLE" finds the SAMPLE.XWD that WriteFile
    // made. The record supplies the printer text that goes behind the page when the length word is
    // asked for.
    bool Prepare(const std::string& name, WORD page, bool withLength, std::vector<BYTE>& out,
                 PrintDataError& error, CPrintRecord* record = nullptr) {
        return PrintFormFile::Prepare(out, PrintFormFile::Path(name.c_str(), Dir().c_str()), page,
                                      withLength, record, error);
    }
    bool TemporaryLeft() const {
        return GetFileAttributes(PrintFormFile::TemporaryPath()) != INVALID_FILE_ATTRIBUTES;
    }

    // The literal is split after \x1B because a hex escape takes in every hex digit that follows,
    // and the E would become part of it.
    const std::string page1 = "\x1B"
                              "E\x1B&a300h300VFirst page text\x1B*c200a10b0P\f";
    const std::string page2 = "\x1B"
                              "E\x1B&a600h600VSecond page\f";
    const std::string page3 = std::string(20000, 'x');

private:
    std::string m_oldTemp;
    bool m_hadTemp = false;
};

TEST_F(PrintFormFileTest, TheHeaderGivesTextsInTheirFieldsAndPageOffsets) {
    // The display title begins at byte 56, behind the 40-byte title and the 16-byte base name.
    // Replacing 48 bytes by 48 leaves all later offsets as they were.
    std::string file = PrintForm({page1, page2, page3});
    // A display title without a NUL runs into the next field: it is read
    // within its own 48 bytes, then cut to 49 characters.
    file.replace(56, 48, std::string(48, 'D'));
    PrintFormHeader header;
    PrintDataError error;
    ASSERT_TRUE(header.Parse(reinterpret_cast<const BYTE*>(file.data()), file.size(), error));
    EXPECT_EQ(header.title, "Quorvane Print Form");
    EXPECT_TRUE(header.HasFileTitle());
    EXPECT_EQ(header.baseName, "SAMPLE");
    EXPECT_EQ(header.displayTitle, std::string(48, 'D'));
    EXPECT_EQ(header.description, "A blank form");
    EXPECT_EQ(header.pages, 3);
    EXPECT_EQ(header.PageStart(1), 264u);
    EXPECT_EQ(header.PageStart(2), 264u + header.sizes[0]);
    EXPECT_EQ(header.PageStart(3), 264u + header.sizes[0] + header.sizes[1]);
    // Page numbers outside 1 to the page count give 0, which cannot be mistaken for a real start,
    // since no page lies before byte 264.
    EXPECT_EQ(header.PageStart(4), 0u);
    EXPECT_EQ(header.PageStart(0), 0u);
}

TEST_F(PrintFormFileTest, ATitleInTheWrongCaseIsNoPrintFormTitle) {
    const std::string file = PrintForm({page1}, -1, "Quorvane print form");
    PrintFormHeader header;
    PrintDataError error;
    // Parse accepts a file with a foreign title; whether it is a print form is asked separately
    // through HasFileTitle, which compares case too.
    ASSERT_TRUE(header.Parse(reinterpret_cast<const BYTE*>(file.data()), file.size(), error));
    EXPECT_FALSE(header.HasFileTitle());
}

TEST_F(PrintFormFileTest, PagesExpandAloneAndWithTheirLengthWord) {
    WriteFile("SAMPLE.XWD", PrintForm({page1, page2, page3}));
    std::vector<BYTE> out;
    PrintDataError error;
    ASSERT_TRUE(Prepare("SAMPLE", 2, false, out, error)) << error.Describe();
    EXPECT_EQ(std::string(out.begin(), out.end()), page2);
    ASSERT_TRUE(Prepare("SAMPLE", 3, false, out, error)) << error.Describe();
    // The buffer still held page 2 before this call, so the equal size also shows that Prepare
    // replaces the contents and does not append.
    EXPECT_EQ(out.size(), page3.size());

    // A map with nothing loaded has no printer text to add: page1 is 41 bytes, so the block is 43
    // and its word, low byte first, says 41.
    CFormPrintMap empty(&holder);
    ASSERT_TRUE(Prepare("SAMPLE", 1, true, out, error, &empty));
    ASSERT_EQ(out.size(), page1.size() + 2);
    EXPECT_EQ(out[0] | (out[1] << 8), static_cast<int>(page1.size()));
    EXPECT_EQ(std::string(out.begin() + 2, out.end()), page1);
    EXPECT_FALSE(TemporaryLeft());
}

// A record whose printer text is fixed, for the length-word block.
class TextRecord : public CPrintRecord {
public:
    TextRecord() : CPrintRecord(nullptr) {}
    void GetPrinterText(char* out) override { std::memcpy(out, "\x1B&a0H", 6); }
    // Five characters and the NUL. GetPrinterText copies the same six bytes, and the two must
    // agree.
    size_t GetPrinterTextLength() override { return 6; }
};

TEST_F(PrintFormFileTest, TheLengthWordCountsThePageAndThePrinterTextWithItsNul) {
    // 70000 bytes is beyond the 65535 a 16-bit length word can express.
    WriteFile("SAMPLE.XWD", PrintForm({page1, std::string(70000, 'p')}));
    std::vector<BYTE> out;
    PrintDataError error;
    TextRecord record;
    ASSERT_TRUE(Prepare("SAMPLE", 1, true, out, error, &record)) << error.Describe();
    ASSERT_EQ(out.size(), 2 + page1.size() + 6);
    // The word leaves out its own two bytes: 41 of page and 6 of text make 47 in a block of 49.
    EXPECT_EQ(out[0] | (out[1] << 8), static_cast<int>(page1.size() + 6));
    EXPECT_EQ(std::string(out.end() - 6, out.end()), std::string("\x1B&a0H\0", 6));

    // A page too long for the length word is refused with it, read without.
    EXPECT_FALSE(Prepare("SAMPLE", 2, true, out, error, &record));
    EXPECT_NE(error.cause.find("more than a length word holds"), std::string::npos);
    ASSERT_TRUE(Prepare("SAMPLE", 2, false, out, error)) << error.Describe();
    EXPECT_EQ(out.size(), 70000u);
    EXPECT_FALSE(TemporaryLeft());
}

TEST_F(PrintFormFileTest, DamagedFilesFailWithCauseAndLeaveNoTemporaryFile) {
    // Three bytes cut from the end leave page 1 whole, while the size word of page 2 now reaches
    // beyond the file.
    std::string pastEnd = PrintForm({page1, page2});
    pastEnd.resize(pastEnd.size() - 3);
    std::string corrupt = PrintForm({page1});
    corrupt[264] = static_cast<char>(0xFF); // a pair table that runs past code 255
    corrupt[265] = static_cast<char>(0xFF);
    struct Case {
        const char* what;
        std::string bytes;
        WORD page;
        const char* cause;
    };
    // Each cause is a part of the expected message. The count cases ask for page 1 and still
    // expect the count to be blamed, so the count has to be checked before the page number.
    const Case cases[] = {
        {"a short header", PrintForm({page1}).substr(0, 200), 1, "holds 200 of its 264 bytes"},
        {"N of 0", PrintForm({page1}, 0), 1, "page count 0 is outside 1 to 15"},
        {"N of 16", PrintForm({page1}, 16), 1, "page count 16 is outside 1 to 15"},
        {"page N + 1", PrintForm({page1, page2}), 3, "page 3 is outside 1 to 2"},
        {"page 0", PrintForm({page1, page2}), 0, "page 0 is outside 1 to 2"},
        {"a page past the end", pastEnd, 2, "past the file's end"},
        {"a corrupt pair table", corrupt, 1, "page 1: "},
        {"a missing file", "", 1, "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty bytes stand for the missing file: NONE.XWD is never written, while BAD.XWD is
        // overwritten by each of the other cases.
        const std::string name = c.bytes.empty() ? "NONE" : "BAD";
        if (!c.bytes.empty())
            WriteFile("BAD.XWD", c.bytes);
        std::vector<BYTE> out;
        PrintDataError error;
        EXPECT_FALSE(Prepare(name, c.page, false, out, error));
        EXPECT_NE(error.cause.find(c.cause), std::string::npos) << error.Describe();
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(TemporaryLeft());

        // The same damage met through the page loader must make Load return 0 and leave no runs
        // behind.
        CFormPrintMap map(&holder);
        EXPECT_EQ(map.Load(2, "", name.c_str(), c.page, 0, 0, 0, 1, 0x20), 0);
        EXPECT_EQ(map.RunCount(), 0u);
        EXPECT_FALSE(TemporaryLeft());
    }
}

// Where no temporary folder of the user's own can be had, the page is not
// expanded into the current folder in its place.
TEST_F(PrintFormFileTest, WithoutATemporaryFolderThePageFailsWithItsCause) {
    WriteFile("SAMPLE.XWD", PrintForm({page1}));
    WriteFile("NOFOLDER", "a file where the temporary folder would go");
    // A folder cannot be made beneath a regular file, so the expansion has nowhere to go. TearDown
    // puts the old TMPDIR back.
    setenv("TMPDIR", (Dir() + "NOFOLDER").c_str(), 1);
    std::vector<BYTE> out;
    PrintDataError error;
    EXPECT_FALSE(Prepare("SAMPLE", 1, false, out, error));
    EXPECT_NE(error.cause.find("no temporary folder"), std::string::npos) << error.Describe();
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(GetFileAttributes("QORFORM.$$$"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PrintFormFileTest, APageLoadsAsRunsOrAsAFormFeedLine) {
    WriteFile("SAMPLE.XWD",
              PrintForm({page1, page2}, -1, "Quorvane Print Form", std::string(60, 'T')));
    CFormPrintMap drawn(&holder);
    ASSERT_EQ(drawn.Load(2, "", "SAMPLE", 1, 0, 0, 0, 1, 0x20), 1) << drawn.LastError().Describe();
    EXPECT_EQ(drawn.Title(), std::string(48, 'T')); // its own field holds 48
    ASSERT_EQ(drawn.RunCount(), 2u);
    char text[CPrintRecord::kTextSize];
    BYTE info[CPrintRecord::kRunInfoSize];
    // Runs are numbered from 1, so 2 is the last of the two.
    drawn.GetRun(text, info, 2);
    EXPECT_STREQ(text, "First page text");

    // With 3 as the first argument the page is not interpreted: its text does not appear, and a
    // single form-feed line stands for it.
    CFormPrintMap sent(&holder);
    ASSERT_EQ(sent.Load(3, "", "SAMPLE", 2, 0, 0, 0, 1, 0x20), 1);
    EXPECT_EQ(sent.GetLineCount(), 1);
    EXPECT_EQ(sent.Lines().Line(1), "\f");
    EXPECT_EQ(sent.RunCount(), 0u);
}

} // namespace print_form_file_test
