/*
 * Checks that a table of folder levels is turned into verdicts on include lines, first pair by
 * pair and then over whole folder trees. The small table built here feeds Judge, which answers
 * with an empty text for an allowed include, and CheckTree, which returns a record of file, line,
 * included path and reason for a broken rule. The tree tests write sources into a temporary
 * folder, expect no violation, then add one bad include and expect exactly that one. The last test
 * runs the same check on the real source tree with its own table, so a forbidden include there
 * fails this suite.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/testing/TempDir.h"
#include "tools/LayerCheck.h"

namespace fs = std::filesystem;
using layers::LayerCheck;

namespace layer_check_test {

// The two folders at level 2 stand side by side, so neither may include the other. The support
// lines give a second, lower number: app/testing is listed at 7, yet tests in app/core, level 4,
// may use it, while tests in platform/core, level 0, may not.
LayerCheck Table() {
    std::istringstream table(R"(# a small tree
0 platform/core
1 platform/window
2 platform/display
2 platform/stdcontrols
3 platform/testing
4 app/core
5 controls
6 app
support platform/testing 0
support app/testing 4
7 app/testing
outside printmodule
outside-may interfaces platform/core/WinTypes.h
free tools sample
)");
    return LayerCheck(table);
}

struct Case {
    const char* file;
    const char* included;
    bool allowed;
};

TEST(LayerCheck, JudgesIncludesByTheTable) {
    const Case cases[] = {
        {"platform/window/A.cpp", "platform/core/B.h", true},
        {"platform/window/A.cpp", "platform/window/B.h", true},
        {"platform/core/A.h", "platform/window/B.h", false},           // upwards
        {"platform/display/A.cpp", "platform/stdcontrols/B.h", false}, // side by side
        {"controls/A.cpp", "app/core/B.h", true},
        {"app/core/A.cpp", "controls/B.h", false},
        {"app/core/A.cpp", "app/B.h", false}, // the shell stands above
        {"app/A.cpp", "app/core/B.h", true},
        {"app/A.cpp", "B.h", false}, // written from the top
        {"platform/core/tests/ATest.cpp", "platform/testing/TempDir.h", true},
        {"platform/core/tests/ATest.cpp", "app/testing/Fake.h", false},
        {"app/core/tests/ATest.cpp", "app/testing/Fake.h", true},
        {"app/core/tests/ATest.cpp", "tools/Writer.h", true},
        {"app/core/A.cpp", "tools/Writer.h", false},
        {"app/core/A.cpp", "platform/core/tests/Helper.h", false}, // test headers only for tests
        {"controls/tests/ATest.cpp", "platform/core/tests/Helper.h", true},
        {"printmodule/A.cpp", "interfaces/CPrintModule.h", true},
        {"printmodule/A.cpp", "platform/core/WinTypes.h", true},
        {"printmodule/A.cpp", "printmodule/B.h", true},
        {"printmodule/A.cpp", "platform/core/CString.h", false},
        {"tools/A.cpp", "app/B.h", true},
        {"unknown/A.cpp", "platform/core/B.h", false},
        {"app/A.cpp", "unknown/B.h", false},
        // A folder's internal/ headers are for that folder and its tests.
        {"platform/window/A.cpp", "platform/window/internal/Rec.h", true},
        {"platform/window/internal/A.h", "platform/window/internal/Rec.h", true},
        {"platform/window/tests/ATest.cpp", "platform/window/internal/Rec.h", true},
        {"platform/display/A.cpp", "platform/window/internal/Rec.h", false},
        {"platform/testing/Util.h", "platform/window/internal/Rec.h", false},
        {"tools/A.cpp", "platform/window/internal/Rec.h", false}, // free, but not here
        {"app/core/A.cpp", "app/internal/Rec.h", false},          // a folder of its own
        {"app/A.cpp", "app/internal/Rec.h", true},
    };
    const LayerCheck check = Table();
    // An empty answer means allowed. Judge is asked again in the message to show its reason, and
    // that part runs when the comparison fails.
    for (const Case& c : cases)
        EXPECT_EQ(check.Judge(c.file, c.included).empty(), c.allowed)
            << c.file << " -> " << c.included << ": " << check.Judge(c.file, c.included);
}

// Writes `text` into `file` below `top`, making its folders.
void Write(const fs::path& top, const std::string& file, const std::string& text,
           std::ios::openmode mode = std::ios::trunc) {
    // ofstream makes no folders, so the parent must exist first; folders that are already there
    // are no error.
    fs::create_directories((top / file).parent_path());
    std::ofstream(top / file, std::ios::out | mode) << text;
}

// The tree below `top` breaks the small table's rules once: `included`,
// at `file`:`line`, for a reason that says `why`.
void ExpectOneViolation(const fs::path& top, const char* file, int line, const char* included,
                        const char* why) {
    // A fatal assertion leaves this helper, not the calling test. It keeps found[0] from being
    // read when the list is empty.
    const auto found = Table().CheckTree(top.string());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, file);
    EXPECT_EQ(found[0].line, line);
    EXPECT_EQ(found[0].included, included);
    EXPECT_NE(found[0].why.find(why), std::string::npos) << found[0].why;
}

TEST(LayerCheck, APlantedUpwardIncludeFailsTheTree) {
    TempDir dir;
    const fs::path top = dir.path();
    Write(top, "platform/window/Win.cpp", "#include \"platform/core/Str.h\"\n");
    // The commented-out include would point upwards from level 0 to 6, so the empty result below
    // shows that comments are skipped.
    Write(top, "platform/core/Str.h", "#pragma once\n// #include \"app/X.h\" no\n");
    // Build folders are not read.
    Write(top, "build/asan/platform/core/Gen.cpp", "#include \"app/Shell.h\"\n");
    const LayerCheck check = Table();
    EXPECT_TRUE(check.CheckTree(top.string()).empty());

    Write(top, "platform/core/Str.cpp",
          "#include <string>\n\n  #  include \"platform/window/Win.h\"\n");
    ExpectOneViolation(top, "platform/core/Str.cpp", 3, "platform/window/Win.h", "upwards");
}

TEST(LayerCheck, AnInternalHeaderIncludedFromOutsideFailsTheTree) {
    TempDir dir;
    const fs::path top = dir.path();
    Write(top, "platform/window/internal/Rec.h", "#pragma once\n");
    Write(top, "platform/window/Win.cpp", "#include \"platform/window/internal/Rec.h\"\n");
    Write(top, "platform/window/tests/WinTest.cpp",
          "#include \"platform/window/internal/Rec.h\"\n");
    // Display, level 2, may include an ordinary header of window, level 1; the internal rule
    // concerns the internal/ folder alone.
    Write(top, "platform/display/Show.cpp", "#include \"platform/window/Win.h\"\n");
    const LayerCheck check = Table();
    EXPECT_TRUE(check.CheckTree(top.string()).empty());

    Write(top, "platform/display/Show.cpp", "#include \"platform/window/internal/Rec.h\"\n",
          std::ios::app);
    ExpectOneViolation(top, "platform/display/Show.cpp", 2, "platform/window/internal/Rec.h",
                       "internal to platform/window");
}

TEST(LayerCheck, ATableLineItCannotReadIsNamed) {
    // An unknown word, a surplus word, a support line without its number and a table that names no
    // folder must all be refused.
    for (const char* text :
         {"0 platform/core\nfoo bar\n", "0 a b\n", "support x\n", "# nothing\n"}) {
        std::istringstream table(text);
        // The variable needs its name: the statement LayerCheck(table); would declare a new
        // variable called table instead of reading the stream.
        EXPECT_THROW(LayerCheck check(table), std::runtime_error) << text;
    }
    std::istringstream bad("0 platform/core\n\nsupport x y\n");
    try {
        LayerCheck check(bad);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

TEST(LayerCheck, TheTreeFollowsItsTable) {
    std::ifstream table(std::string(QOR_SOURCE_DIR) + "/tools/layers.txt");
    ASSERT_TRUE(table);
    LayerCheck check(table);
    // ADD_FAILURE does not stop the test, so one run lists all violations.
    for (const auto& v : check.CheckTree(QOR_SOURCE_DIR))
        ADD_FAILURE() << v.file << ":" << v.line << ": " << v.included << ": " << v.why;
}

} // namespace layer_check_test
