// The indexed search against the literal walk: the same hits (paths,
// titles, order) for a table of queries and for random ones, on hand-made
// pages, the sample help files and a generated 60-page file; again after
// the profile changes, a resource file is rewritten and a loose page
// appears.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>

#include "app/core/CQORDataObject.h"
#include "controls/util/PathHelpers.h"
#include "pages/CHTMLPage.h"
#include "pages/CSearchIndex.h"
#include "pages/store/CBookMarkList.h"
#include "pages/testing/HelpCorpus.h"
#include "pages/tests/PagesFixture.h"
#include "pages/tests/SampleBitmaps.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/PathResolver.h"

namespace search_index_test {

// The pages as the walk loads them, kept between the queries of one state
// of the files and the profile.
using PageCache = std::map<std::string, std::unique_ptr<CHTMLPage>>;

// The search as the dialog's walk does it, page by page.
std::vector<SearchHit> WalkSearch(CFormModule* holder, const SearchQuery& q,
                                  PageCache* cache = nullptr) {
    // Without a cache from the caller the pages live for this one search. A shared cache must not
    // outlast a change of the files or the profile, since a page in it is not loaded again.
    PageCache local;
    PageCache& pages = cache ? *cache : local;
    CBookMarkList hits;
    SearchRules::ForEachEntry(holder, [&](const CString& entry, bool formHelp) {
        // Returning true here and below goes on to the next entry; the walk is not cut short by an
        // entry that is left out.
        if (formHelp && !SearchRules::TakesFormHelpEntry(entry, q.stateFilter))
            return true;
        auto& slot = pages[std::string(entry)];
        if (!slot) {
            // A page that fails to load is cleared but keeps its slot, so later queries do not try
            // it again; its empty name makes them pass over it below.
            slot = std::make_unique<CHTMLPage>();
            if (!slot->Load(entry))
                slot->Clear();
        }
        CHTMLPage& page = *slot;
        if (page.GetName().IsEmpty())
            return true;
        bool matched[3];
        // An empty word counts as not matched and the page is not asked about it. Combine() gets
        // the query as well and so can tell an empty word from one that was not found.
        for (int w = 0; w < 3; ++w)
            matched[w] = !q.words[w].IsEmpty() && page.FindWord(q.words[w]);
        if (SearchRules::Combine(q, matched)) {
            CString title;
            page.GetTitle(title);
            // The hits go through a bookmark list and not straight into a vector, because titles
            // that differ in case alone must end as one hit, the first one walked.
            hits.Add(SearchRules::HitLocation(entry, q, matched), title, 0);
        }
        return true;
    });
    std::vector<SearchHit> out;
    for (int i = 0; i < static_cast<int>(hits.GetCount()); ++i) {
        SearchHit h;
        hits.GetLocation(i, h.location);
        hits.GetTitle(i, h.title);
        out.push_back(h);
    }
    return out;
}

// One line for each hit, path and title, in order. Comparing the two texts thus checks content,
// order and number together, and a failure shows the hits themselves.
std::string Describe(const std::vector<SearchHit>& hits) {
    std::string out;
    for (const SearchHit& h : hits)
        out += std::string(h.location) + " = " + std::string(h.title) + "\n";
    return out;
}

// The operators, as the table in SearchRulesTest shows them: 1 needs both words, 2 either, 3 the
// first without the second, and 0 acts as 2. An empty state means no filter.
SearchQuery Query(const char* w1, int op2 = 0, const char* w2 = "", int op3 = 0,
                  const char* w3 = "", const char* state = "") {
    SearchQuery q;
    q.words[0] = w1;
    q.words[1] = w2;
    q.words[2] = w3;
    q.op2 = op2;
    q.op3 = op3;
    q.stateFilter = state;
    return q;
}

std::string Page(const std::string& title, const std::string& body) {
    return "<HTML>\r\n<HEAD>\r\n<TITLE>" + title + "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n" + body +
           "\r\n</BODY>\r\n</HTML>\r\n";
}

class SearchIndex : public PagesFixture {
protected:
    void WriteHandMade(const std::string& extra = "") {
        // Each page holds one hard case: CASH and CASH2 have titles that differ in case alone,
        // "Cashbox" and "recash" tell whole words from wildcards, COMP has a macro, TAGS has a
        // word inside a tag and one split by a tag, NOBODY lacks a body and UNCLOSED has a tag
        // without its end.
        WriteOvl("QOREHELP.OVL",
                 {{"CASH", Page("Cash Controls", "Keep cash and controls apart, and/or use a "
                                                 "401(k).  Cashbox recash CASHFLOW." +
                                                     extra)},
                  {"CASH2", Page("cash controls", "cash controls again")},
                  {"PETTY", Page("Petty Cash", "petty cash <B>box</B>es; 50% off \\ a/b|c")},
                  {"COMP", Page("Company Page", "{COMPANY} pays its taxes")},
                  {"PUZZLE", Page("Puzzle", "puzzleword cash")},
                  {"BUSPLAN", Page("Plan", "planword cash")},
                  {"TAGS", Page("Tags", "<FONT COLOR=tagword>seen</FONT> cash<I>flow</I>")},
                  {"NOBODY", "<TITLE>No Body</TITLE> cash everywhere"},
                  {"UNCLOSED", Page("Unclosed", "early <B unclosed cash")},
                  {"ZQSRCH01", Page("Shadowed", "inside the file")}});
        // The state stands in the middle of these names, TX in I0QOTXPL, where the state filter
        // looks for it. SHORT has no such part and is left out once a state is asked for.
        WriteOvl("QORFHELP.OVL", {{"I0QOUSPL", Page("US Form", "cash statement")},
                                  {"I0QOCAPL", Page("CA Form", "cash california")},
                                  {"I0QONYPL", Page("NY Form", "cash newyork")},
                                  {"I0QOTXPL", Page("TX Form", "cash texas")},
                                  {"I0QOUSBP", Page("Business Plan", "cash planpage")},
                                  {"SHORT", Page("Short Name", "cash short")}});
    }
    void ExpectSame(CSearchIndex& index, const std::vector<SearchQuery>& queries) {
        // The cache is new on each call, so the walk loads its pages again after a change of files
        // or profile. The index is used as it stands; a test that rewrites files must build it
        // again first.
        PageCache cache;
        for (const SearchQuery& q : queries) {
            std::vector<SearchHit> indexed;
            ASSERT_TRUE(index.Search(q, indexed));
            const auto walked = WalkSearch(&holder, q, &cache);
            EXPECT_EQ(Describe(indexed), Describe(walked))
                << "query: " << q.words[0] << " " << q.op2 << " " << q.words[1] << " " << q.op3
                << " " << q.words[2] << " state " << q.stateFilter;
        }
    }
    static std::vector<SearchQuery> Table() {
        // Many of these should find nothing in a given state of the files, which is as much a test
        // as a hit: "loose" has no page until the loose file is written, and "tagword" stands
        // inside a tag.
        return {
            Query("cash"),
            Query("CASH"),
            Query("cash", 1, "controls"),
            Query("cash", 2, "statement"),
            Query("cash", 3, "controls"),
            Query("cash", 0, "short"),
            Query("", 2, "petty", 1, "box"),
            Query("", 1, "cash"),
            Query("", 3, "cash", 2, "texas"),
            Query("cash*"),
            Query("*cash"),
            Query("*ash*"),
            Query("*"),
            Query("**"),
            Query("***"),
            Query("c*sh"),
            Query("and/or"),
            Query("401(k)"),
            Query("50%"),
            Query("a/b|c"),
            Query("\\"),
            Query("box"),
            Query("boxes"),
            Query("tagword"),
            Query("cashflow"),
            Query("flow"),
            Query("puzzleword"),
            Query("planword"),
            Query("planpage"),
            Query("everywhere"),
            Query("unclosed"),
            Query("early"),
            Query("cash", 0, "", 0, "", "TX"),
            Query("cash", 0, "", 0, "", "NY"),
            Query("cash", 2, "california", 0, "", "NY"),
            Query("pays", 1, "taxes"),
            Query("acme"),
            Query("inside"),
            Query("loose"),
        };
    }
};

TEST_F(SearchIndex, AnswersAsTheWalkDoesOnHandMadePages) {
    WriteHandMade();
    Bind();
    CSearchIndex index;
    ASSERT_TRUE(index.Build(&holder));
    ExpectSame(index, Table());

    // The titles shared ignoring case give one hit, the first walked.
    std::vector<SearchHit> hits;
    // Both CASH and CASH2 contain the word, yet one hit is left. Agreement with the walk alone
    // would not show this, so the number and the path are checked outright.
    index.Search(Query("controls"), hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(std::string(hits[0].location), "/EXPHELP/CASH/@HIGHLIGHT/controls");
    // Punctuation that would break the path is escaped.
    index.Search(Query("a/b|c", 2, "50%"), hits);
    ASSERT_EQ(hits.size(), 1u);
    // A plain '|' parts the matched words in the path, so the one inside a/b|c has to become %7C
    // to be told from it. The '%' is the escape sign itself and turns into %25.
    EXPECT_EQ(std::string(hits[0].location), "/EXPHELP/PETTY/@HIGHLIGHT/a%2Fb%7Cc|50%25");

    // The profile changes what a macro page says; the index follows.
    AnswerCompany("Acme");
    ExpectSame(index, {Query("acme"), Query("pays", 1, "acme")});
    index.Search(Query("acme"), hits);
    EXPECT_EQ(hits.size(), 1u);
    // IsCurrent() answers for the files and not for the profile, so a new company name does not
    // call for a rebuild.
    EXPECT_TRUE(index.IsCurrent(&holder));

    // A rewritten file is seen, and read again.
    holder.Unload();
    WriteHandMade(" Fresh words arrive.");
    Bind();
    EXPECT_FALSE(index.IsCurrent(&holder));
    ASSERT_TRUE(index.Build(&holder));
    ExpectSame(index, {Query("fresh"), Query("arrive", 1, "cash")});

    // A loose page beside the program shadows its entry.
    CString program;
    GetProgramDir(program);
    const std::string loose = PathResolver::ToNative(program + "ZQSRCH01.QRH");
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before IsCurrent() looks at it.
    std::ofstream(loose, std::ios::binary) << Page("Shadowed", "the loose page");
    EXPECT_FALSE(index.IsCurrent(&holder));
    ASSERT_TRUE(index.Build(&holder));
    ExpectSame(index, {Query("loose"), Query("inside")});
    index.Search(Query("loose"), hits);
    EXPECT_EQ(hits.size(), 1u);
    // Adding to a loose page that the index already knows must make it stale too, not just the
    // arrival of a new one.
    std::ofstream(loose, std::ios::binary | std::ios::app) << "more";
    EXPECT_FALSE(index.IsCurrent(&holder));
    // The page lies in the program's own directory, where it would go on shadowing its entry in
    // later tests.
    std::filesystem::remove(loose);
}

TEST_F(SearchIndex, AccentedWordsAreWholeWordsInEitherCase) {
    // Windows-1252 pages: "Café résumé", "CAFÉ", "cafés naïve", "Œuvre œuvre".
    WriteOvl("QOREHELP.OVL", {{"ACUTE", Page("Acute", "Caf\xE9 r\xE9sum\xE9")},
                              {"UPPER", Page("Upper", "CAF\xC9")},
                              {"PLURAL", Page("Plural", "caf\xE9s na\xEFve")},
                              {"OEUVRE", Page("Oeuvre", "\x8Cuvre \x9C"
                                                        "uvre")},
                              {"UPOEUVRE", Page("Upper Oeuvre", "\x8CUVRE")}});
    Bind();
    CSearchIndex index;
    ASSERT_TRUE(index.Build(&holder));
    // The two cases of é, 0xC9 and 0xE9, lie 0x20 apart as ASCII letters do, but those of œ, 0x8C
    // and 0x9C, lie 0x10 apart. Folding by a fixed step would pass the first and fail the second,
    // so both are asked for.
    const std::vector<SearchQuery> queries = {
        Query("caf\xE9"),
        Query("CAF\xC9"),
        Query("caf"),
        Query("caf*"),
        Query("r\xC9SUM\xC9"),
        Query("na"),
        Query("*\xEFve"),
        Query("\x8Cuvre"),
        Query("\x9C"
              "uvre"),
        Query("*uvre"),
        Query("\x9C"
              "UVRE*"),
    };
    ExpectSame(index, queries);
    // ExpectSame() shows that index and walk agree, not that they are right, so these answers are
    // written out. "caf" finds nothing because é belongs to the word. The titles come in order of
    // entry name and not as the pages were written above.
    const struct {
        const char* word;
        const char* titles;
    } cases[] = {
        {"caf\xE9", "Acute Upper "},
        {"CAF\xC9*", "Acute Plural Upper "},
        {"caf", ""},
        {"r\xC9SUM\xC9", "Acute "},
        {"na", ""},
    };
    for (const auto& c : cases) {
        std::vector<SearchHit> hits;
        ASSERT_TRUE(index.Search(Query(c.word), hits));
        std::string titles;
        for (const SearchHit& h : hits)
            titles += std::string(h.title) + " ";
        EXPECT_EQ(titles, c.titles) << c.word;
    }
}

TEST_F(SearchIndex, StoppingBeforeAPageEndsTheWork) {
    WriteHandMade();
    Bind();
    CSearchIndex index;
    int pumps = 0;
    // The callback says no on its third call. Build() then returns false and leaves the index
    // unbuilt, and the same object can be built in full afterwards.
    EXPECT_FALSE(index.Build(&holder, [&] { return ++pumps < 3; }));
    EXPECT_FALSE(index.IsBuilt());
    ASSERT_TRUE(index.Build(&holder));
    // While the profile says the same, the macro page is answered from the
    // words it was indexed with: nothing is read.
    pumps = 0;
    std::vector<SearchHit> hits;
    // This callback would stop the search on its first call, so success with pumps still at 0
    // proves that it was not called.
    EXPECT_TRUE(index.Search(Query("pays"), hits, [&] { return ++pumps < 1; }));
    EXPECT_EQ(pumps, 0);
    EXPECT_EQ(hits.size(), 1u);
    // Only pages that are read (the macro page, once the company changed)
    // are pumped for.
    AnswerCompany("Changed");
    // The count is still 0, so the first call returns false and the search ends at the macro page
    // with nothing found before it.
    EXPECT_FALSE(index.Search(Query("pays"), hits, [&] { return ++pumps < 1; }));
    EXPECT_TRUE(hits.empty());
    // Stopped at the macro page, the hits of the pages before it stay.
    EXPECT_FALSE(index.Search(Query("cash"), hits, [] { return false; }));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(std::string(hits[0].title), "Cash Controls");
}

TEST_F(SearchIndex, AnswersAsTheWalkDoesOnGeneratedAndSamplePages) {
    const help_corpus::Corpus corpus = help_corpus::Generate(60, 1500, 42);
    WriteOvl("QOREHELP.OVL", corpus.pages);
    Bind();
    AnswerCompany("Zenith");
    CSearchIndex index;
    ASSERT_TRUE(index.Build(&holder));
    // A fixed seed and plain remainders give the same queries on each run and with each standard
    // library, which the library's distributions would not promise. A failure can so be repeated.
    std::mt19937 rng(7);
    const char* states[] = {"", "TX", "NY"};
    auto randomWord = [&]() -> std::string {
        // About one word in eight is empty, to try queries with gaps before, between and after the
        // words.
        if (rng() % 8 == 0)
            return "";
        std::string w = corpus.vocabulary[rng() % 200];
        switch (rng() % 10) {
        case 0:
            // At least one letter is kept before the star: for "ledger" a remainder of 2 gives
            // "led*" and the largest, 5, gives "ledger*". The two cases below cut from the front
            // and likewise leave at least the last letter.
            return w.substr(0, 1 + rng() % w.size()) + "*";
        case 1:
            return "*" + w.substr(rng() % w.size());
        case 2:
            return "*" + w.substr(rng() % w.size()) + "*";
        case 3:
            return "and/or";
        case 4:
            return "zenith";
        default:
            return w;
        }
    };
    std::vector<SearchQuery> queries = Table();
    for (int i = 0; i < 500; ++i) {
        SearchQuery q;
        for (auto& w : q.words)
            w = randomWord().c_str();
        q.op2 = static_cast<int>(rng() % 4);
        q.op3 = static_cast<int>(rng() % 4);
        q.stateFilter = states[rng() % 3];
        queries.push_back(q);
    }
    ExpectSame(index, queries);

    // The same index object moves on to other files. It must first report itself stale, and after
    // the new build nothing of the generated pages may show in its answers.
    holder.Unload();
    BindTo(SampleBinDir());
    EXPECT_FALSE(index.IsCurrent(&holder));
    ASSERT_TRUE(index.Build(&holder));
    ExpectSame(index, queries);
    // Other answers show other blocks and names on the macro pages.
    AnswerState("NY");
    AnswerCompany("Quillon Works");
    queries.push_back(Query("quillon"));
    queries.push_back(Query("york", 2, "quillon"));
    ExpectSame(index, queries);
}

// The sample business's saved result set lists what the search finds for
// its words today, in the business's state.
TEST_F(SearchIndex, TheSampleBusinessSavedSetHoldsWhatTheSearchFinds) {
    CQORDataObject store;
    {
        CFile file((SampleBinDir() + "Sample.qor").c_str(), CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        DWORD version = 0;
        // The version stands before the object in the file and has to be read first, or
        // Serialize() would start at the wrong place.
        ar >> version;
        store.Serialize(ar);
    }
    const CSearchList& sets = *store.GetSearchList();
    ASSERT_EQ(sets.GetSavedCount(), 1);
    const CSearchItem& set = *sets.GetItem(0);
    BindTo(SampleBinDir());
    // The profile's state and the query's filter must both be NY, as the first decides what macro
    // pages show and the second which form pages are taken.
    AnswerState("NY");
    CSearchIndex index;
    ASSERT_TRUE(index.Build(&holder));
    SearchQuery q = Query(set.m_strWord1, static_cast<int>(set.m_nOperator2), set.m_strWord2,
                          static_cast<int>(set.m_nOperator3), set.m_strWord3, "NY");
    std::vector<SearchHit> hits;
    ASSERT_TRUE(index.Search(q, hits));
    std::vector<SearchHit> saved;
    for (int i = 0; i < static_cast<int>(set.m_hits.GetCount()); ++i) {
        SearchHit h;
        set.m_hits.GetLocation(i, h.location);
        set.m_hits.GetTitle(i, h.title);
        saved.push_back(h);
    }
    // Two empty lists would also be equal, so the saved set must have at least two hits for the
    // comparison to mean something.
    EXPECT_GE(saved.size(), 2u);
    EXPECT_EQ(Describe(saved), Describe(hits));
}

TEST(SearchRulesTest, CombinesAndFiltersAsTheSearchSays) {
    struct Case {
        SearchQuery q;
        bool m[3];
        bool result;
    };
    // The words are combined from left to right: "a" 1 "b" 2 "c" with c alone found is (a and b)
    // or c, thus true. In the second row the true for the empty first word is ignored, and word 2
    // alone makes the result.
    const Case cases[] = {
        {Query("a"), {true, false, false}, true},
        {Query("", 2, "b"), {true, true, false}, true}, // word 1 empty: r starts false
        {Query("", 1, "b"), {false, true, false}, false},
        {Query("a", 0, "b"), {false, true, false}, true}, // no operator acts as Or
        {Query("a", 1, "b"), {true, false, false}, false},
        {Query("a", 3, "b"), {true, false, false}, true},
        {Query("a", 3, "b"), {true, true, false}, false},
        {Query("a", 1, "b", 2, "c"), {false, false, true}, true},
        {Query("a", 2, "b", 3, "c"), {false, true, true}, false},
        {Query("a", 1, "", 1, "c"), {true, false, true}, true}, // an empty word is skipped
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchRules::Combine(c.q, c.m), c.result) << c.q.words[1] << c.q.op2;
    EXPECT_TRUE(SearchRules::TakesFormHelpEntry("I0QOTXPL", "TX"));
    EXPECT_FALSE(SearchRules::TakesFormHelpEntry("I0QONYPL", "TX"));
    EXPECT_TRUE(SearchRules::TakesFormHelpEntry("I0QOUSPL", "TX"));
    EXPECT_FALSE(SearchRules::TakesFormHelpEntry("SHORT", "TX"));
    EXPECT_TRUE(SearchRules::TakesFormHelpEntry("SHORT", ""));
    // This entry is refused even without a state filter, so an empty filter does not mean that
    // every form page is taken.
    EXPECT_FALSE(SearchRules::TakesFormHelpEntry("I0QOUSMP", ""));
    EXPECT_TRUE(SearchRules::IsInvalidWord("*"));
    EXPECT_TRUE(SearchRules::IsInvalidWord("**"));
    // One or two stars hold nothing to look for, but in three the middle one counts as a word.
    EXPECT_FALSE(SearchRules::IsInvalidWord("***"));
    // Word 2 did not match and is left out of the path. The others are escaped and joined, "a%" to
    // a%25 and "c\" to c%5C, and the entry loses its .QRH.
    const bool m[3] = {true, false, true};
    EXPECT_EQ(std::string(SearchRules::HitLocation("F203.QRH", Query("a%", 1, "b", 2, "c\\"), m)),
              "/EXPHELP/F203/@HIGHLIGHT/a%25|c%5C");
}

} // namespace search_index_test
