// The search index's table of words met, and the index built by hand as the
// fuzz target builds it: pages added, finished, finished again, and pages
// added after a finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/CSearchIndex.h"
#include "pages/SearchWordTable.h"

namespace search_word_table_test {

TEST(SearchWordTable, NumbersWordsByFirstMeetingThroughGrowthAndCloseNames) {
    // Words that share a start, differ in one byte or in length, and
    // enough of them to grow the table several times.
    std::vector<std::string> words = {"a", "ab", "abc", "abd", "ba", std::string("a\0b", 3)};
    for (int i = 0; i < 5000; ++i)
        words.push_back("w" + std::to_string(i * 7919 % 100003));
    SearchWordTable table;
    for (size_t i = 0; i < words.size(); ++i) {
        bool added = false;
        EXPECT_EQ(table.Intern(words[i], added), i) << words[i];
        EXPECT_TRUE(added) << words[i];
    }
    ASSERT_EQ(table.Size(), words.size());
    for (size_t i = words.size(); i-- > 0;) {
        bool added = true;
        EXPECT_EQ(table.Intern(words[i], added), i) << words[i];
        EXPECT_FALSE(added) << words[i];
    }
    table.Clear();
    EXPECT_TRUE(table.Empty());
    bool added = false;
    EXPECT_EQ(table.Intern("abc", added), 0u);
    EXPECT_TRUE(added);
}

std::vector<uint8_t> Matches(const CSearchIndex& index, const char* word) {
    std::vector<uint8_t> match, confirm;
    index.Lookup(word, match, confirm);
    return match;
}

CSearchIndex::PageInfo Page(const char* entry) {
    CSearchIndex::PageInfo info;
    info.entry = entry;
    info.loaded = true;
    return info;
}

TEST(SearchWordTable, IndexBuiltByHandKeepsItsListsThroughASecondFinish) {
    CSearchIndex index;
    index.AddPageText(Page("ONE"), "<HTML><BODY>Cash flow, CASH and payroll</BODY>");
    index.AddPageText(Page("TWO"), "<BODY>no words here that <B>matter</B> payroll");
    index.AddPageText(Page("THREE"), "<BODY>cash again<cash in a tag>");
    index.Finish();
    const std::vector<uint8_t> cash = {1, 0, 1}, payroll = {1, 1, 0}, matter = {0, 1, 0};
    EXPECT_EQ(Matches(index, "cash"), cash);
    EXPECT_EQ(Matches(index, "PAYROLL"), payroll);
    EXPECT_EQ(Matches(index, "matter"), matter);
    EXPECT_EQ(Matches(index, "tag"), std::vector<uint8_t>(3, 0));
    EXPECT_EQ(index.GetVocabularySize(), 10u);
    index.Finish();
    EXPECT_EQ(Matches(index, "cash"), cash);
    EXPECT_EQ(Matches(index, "payroll"), payroll);
    EXPECT_EQ(index.GetVocabularySize(), 10u);

    // Pages added after a finish make the next one's words on their own.
    index.AddPageText(Page("FOUR"), "<BODY>payroll taxes");
    index.Finish();
    EXPECT_EQ(Matches(index, "payroll"), std::vector<uint8_t>({0, 0, 0, 1}));
    EXPECT_EQ(Matches(index, "cash"), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(index.GetVocabularySize(), 2u);
}

TEST(SearchWordTable, BodyWordsAreEachFoldedWordOnceInOrder) {
    const std::string longWord(300, 'Q');
    EXPECT_EQ(CSearchIndex::BodyWords(
                  "<TITLE>skip</TITLE><BODY>Zeta alpha ALPHA <I>beta</I> zeta " + longWord),
              std::vector<std::string>({"alpha", "beta", std::string(300, 'q'), "zeta"}));
    EXPECT_TRUE(CSearchIndex::BodyWords("no body at all").empty());
}

} // namespace search_word_table_test
