// Loose markup files are read line by line as a text-mode (or binary)
// stream would deliver them: the file read whole must give the same lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pages/MarkupLines.h"
#include "platform/core/CFile.h"
#include "platform/core/CFileException.h"
#include "platform/testing/TempDir.h"

namespace markup_lines_test {

// Each case's bytes are written to a temporary file, read back through ReadMarkupFile and compared
// with the expected lines, once as text and once as binary. Lines collects what the callback
// delivers and adds a marker when the read returns false, so a failed read can't be mistaken for
// an empty file, which gives no lines.
std::vector<std::string> Lines(const std::string& path, UINT flags) {
    std::vector<std::string> lines;
    if (!ReadMarkupFile(path.c_str(), flags, [&](CString& line) { lines.push_back(line.str()); }))
        lines.push_back("(not read)");
    return lines;
}

TEST(MarkupLines, LooseFilesSplitAsTextOrBinaryStreams) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> text;
        std::vector<std::string> binary;
    };
    // A line that doesn't end in ">" gains one space: "word" becomes "word " while "<P>" stays as
    // it is. The space follows the cut at a NUL, so "ab\0cd>" gives "ab " although its last byte
    // is ">".
    const Case cases[] = {
        {"crlf", "<P>\r\nword\r\n", {"<P>", "word "}, {"<P>", "word "}},
        {"lone cr stays", "a\rb\nc", {"a\rb ", "c "}, {"a\rb ", "c "}},
        {"cr before the end", "a\r", {"a "}, {"a "}},
        {"double cr", "x\r\r\ny", {"x ", "y "}, {"x ", "y "}},
        {"ctrl-z ends text", "one\r\ntwo\x1Athree\n", {"one ", "two "}, {"one ", "two\x1Athree "}},
        {"nul cuts a line", std::string("ab\0cd>\nef", 9), {"ab ", "ef "}, {"ab ", "ef "}},
        {"blank lines dropped", "\n\n  \r\nz>", {"z>"}, {"z>"}},
        {"empty", "", {}, {}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Written in lower case and opened in upper case, so the lookup has to ignore case.
        dir.write("page.qrh", c.bytes);
        EXPECT_EQ(Lines(dir.win() + "\\PAGE.QRH", CFile::typeText), c.text) << c.name;
        EXPECT_EQ(Lines(dir.win() + "\\PAGE.QRH", CFile::typeBinary), c.binary) << c.name;
    }
    EXPECT_EQ(Lines(dir.win() + "\\MISSING.QRH", CFile::typeText),
              std::vector<std::string>{"(not read)"});
    // A folder exists under its name but has no lines to read, so it must fail just as a missing
    // file does.
    std::filesystem::create_directories(dir.file("folder.qrh"));
    EXPECT_EQ(Lines(dir.win() + "\\FOLDER.QRH", CFile::typeText),
              std::vector<std::string>{"(not read)"});
}

} // namespace markup_lines_test
