// The real program, headless, on the sample business: an advice page is
// bookmarked, a search is run, jumped from, saved, reopened and deleted,
// the bookmark list is followed and the business saved; opened again, the
// file holds the bookmark and not the deleted result set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/testing/ProgramFolder.h"

namespace pages_run_test {

namespace fs = std::filesystem;

TEST(PagesRun, BookmarksSearchesAndSavedResultsReachTheBusinessFile) {
    const fs::path dir = NewRunFolder("qor_pages_run");
    const std::string d = dir.string() + "/";
    std::string output;
    const std::string script = "idle\nadvance 600\nidle\n"
                               "command 32788\nidle\n" // Financial Controls
                               "command 32794\nidle\n" // Add Bookmark
                               "command 32796\nidle\n" // Search
                               "type cash\nkey TAB\nkey DOWN\nkey TAB\ntype controls\n"
                               "key ENTER\nidle\n"
                               "dump " +
                               d +
                               "found.txt\n"
                               "key ENTER\nidle\n" // Jump To
                               "dump " +
                               d +
                               "jumped.txt\n"
                               "command 32796\nidle\n" // the last search again
                               "key ALT+A\nidle\n"     // Save
                               "type Cash rules\nkey ENTER\nidle\n"
                               "key ESC\nidle\n"
                               "command 32797\nidle\n" // Saved Search Results
                               "dump " +
                               d +
                               "saved.txt\n"
                               "key ENTER\nidle\n" // Open
                               "dump " +
                               d +
                               "opened.txt\n"
                               "key ESC\nidle\n"
                               "command 32797\nidle\n"
                               "answer IDYES\nkey ALT+D\nidle\n" // Delete
                               "key ESC\nidle\n"
                               "dump " +
                               d +
                               "deleted.txt\n"
                               "command 1216\nidle\n" // List of Bookmarks
                               "dump " +
                               d +
                               "bookmarks.txt\n"
                               "key ENTER\nidle\n"     // Jump To
                               "command 57603\nidle\n" // Save
                               "quit\n";
    EXPECT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir, script, "Sample.qor", output), 0) << output;
    const std::string found = ReadText(dir / "found.txt");
    EXPECT_NE(found.find("item \"Financial Controls\""), std::string::npos) << found;
    EXPECT_NE(found.find("Found"), std::string::npos) << found;
    // Jump To closed the dialog on the highlighted page, now bookmarked.
    const std::string jumped = ReadText(dir / "jumped.txt");
    EXPECT_EQ(jumped.find("#32770 id=0 \"Search\""), std::string::npos) << jumped;
    const size_t attach = jumped.find("Button id=1121");
    ASSERT_NE(attach, std::string::npos) << jumped;
    const std::string attachLine = jumped.substr(attach, jumped.find('\n', attach) - attach);
    EXPECT_NE(attachLine.find(" visible"), std::string::npos) << attachLine;
    EXPECT_NE(ReadText(dir / "saved.txt").find("item \"Cash rules\""), std::string::npos)
        << ReadText(dir / "saved.txt");
    EXPECT_NE(ReadText(dir / "opened.txt").find("#32770 id=0 \"Search\""), std::string::npos);
    // Esc closed the emptied list of saved sets.
    ASSERT_TRUE(fs::exists(dir / "deleted.txt"));
    EXPECT_EQ(ReadText(dir / "deleted.txt").find("Previously Saved Results"), std::string::npos)
        << ReadText(dir / "deleted.txt");
    EXPECT_NE(ReadText(dir / "bookmarks.txt").find("item \"Financial Controls\""),
              std::string::npos)
        << ReadText(dir / "bookmarks.txt");

    // Opened again: the bookmark is there, no saved set is.
    output.clear();
    const std::string check = "idle\nadvance 600\nidle\n"
                              "command 1216\nidle\n"
                              "dump " +
                              d +
                              "again.txt\n"
                              "key ESC\nidle\n"
                              "command 32797\nidle\n"
                              "dump " +
                              d +
                              "nosets.txt\n"
                              "quit\n";
    EXPECT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir, check, "Sample.qor", output), 0) << output;
    const std::string again = ReadText(dir / "again.txt");
    EXPECT_NE(again.find("item \"Financial Controls\""), std::string::npos) << again;
    EXPECT_NE(again.find("item \"Payroll Basics\""), std::string::npos) << again;
    // The sample's own saved set stays; the one saved and deleted is gone.
    const std::string sets = ReadText(dir / "nosets.txt");
    EXPECT_NE(sets.find("item \"Payroll or retirement\""), std::string::npos) << sets;
    EXPECT_EQ(sets.find("Cash rules"), std::string::npos) << sets;
    fs::remove_all(dir);
}

} // namespace pages_run_test
