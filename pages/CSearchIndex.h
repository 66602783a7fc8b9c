// The word index the full-text search answers from: every page the search
// walks, read once as CHTMLPage::Load gives it, cut into the words its word
// search sees (body text only, tags skipped, runs of letters and digits,
// folded to lower case), each word with the pages that hold it.  Pages
// whose text follows the business profile's answers (macros) are not cut
// up but read again at each search, as are candidates for words holding
// other characters; the page's own word search decides for them.  The
// index stays valid until a resource file, a loose page it read or the
// program's folder changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pages/SearchRules.h"
#include "pages/SearchWordTable.h"

class CBusinessProfile;
class CFormModule;
class CHTMLPage;

class CSearchIndex {
public:
    // Called before each page is read; false stops the work in hand.
    using Pump = std::function<bool()>;

    struct PageInfo {
        CString entry;
        bool formHelp = false;
        bool dynamic = false; // holds macros: read at each search
        bool loaded = false;  // the page loaded when indexed
        CString title;
        // A macro page's lines that hold a "{", in order, and what the
        // profile made of them when its words below were taken: the page's
        // text follows from its lines and that alone, so while it stays the
        // same the page need not be read again.
        std::vector<CString> macroLines;
        std::string expansion;
        bool wordsKept = false;
        std::vector<std::string> words; // sorted
    };

    // Reads every page; FALSE when stopped (the index is then empty).
    BOOL Build(CFormModule* holder, const Pump& pump = {});
    void Clear();
    // Whether the index was built from what the files hold now.
    BOOL IsCurrent(CFormModule* holder) const;
    BOOL IsBuilt() const { return m_built; }

    // The hits of the query as the search lists them: in title order
    // ignoring case, the first page in walk order keeping a title.  FALSE
    // when stopped (the hits found so far are kept).
    BOOL Search(const SearchQuery& query, std::vector<SearchHit>& hits, const Pump& pump = {});

    const std::vector<PageInfo>& GetPages() const { return m_pages; }

    // Building by hand (the fuzz target): pages in walk order, then Finish.
    void AddPageText(PageInfo info, std::string_view text);
    void Finish();
    // The pages whose indexed words match the word; `confirm` marks the
    // pages that may match and need the page's own word search.
    void Lookup(const CString& word, std::vector<uint8_t>& match,
                std::vector<uint8_t>& confirm) const;
    size_t GetVocabularySize() const { return m_vocab.size(); }

    // What the profile makes of a macro page's lines: each line's expansion
    // and whether the lines after it are shown.
    static std::string ExpandMacroLines(const CBusinessProfile& loaded,
                                        const std::vector<CString>& lines);

    // The word search's rules, shared with the fuzz target.
    static bool IsWordChar(char c);
    static char Fold(char c);
    // The folded words of a page's body, each once, in no given order.
    static std::vector<std::string> BodyWords(std::string_view text);

private:
    struct Stamp {
        std::string path;
        long long size = -1;
        long long time = 0;
        bool operator==(const Stamp& o) const {
            return path == o.path && size == o.size && time == o.time;
        }
    };
    static Stamp StampOf(const std::string& path);
    // Reads the page and keeps its words, title and expansion.
    static bool ReadMacroPage(PageInfo& info, const std::string& expansion, CHTMLPage& page);
    std::vector<Stamp> CurrentFileStamps(CFormModule* holder) const;

    // While building: each word's place in m_vocab, which holds the words
    // in the order they were first met until Finish sorts them, the last
    // page each word was met on, and each page's words (page numbers with
    // where their words end in m_pageWords) until Finish makes the lists.
    SearchWordTable m_words;
    std::vector<uint32_t> m_lastPage;
    std::vector<uint32_t> m_pageWords;
    std::vector<std::pair<uint32_t, size_t>> m_pageEnds;
    bool m_built = false;
    std::vector<PageInfo> m_pages;
    std::vector<std::string> m_vocab;              // sorted
    std::vector<std::vector<uint32_t>> m_postings; // per word, ascending page numbers
    std::vector<Stamp> m_fileStamps;               // the two files and the folder
    std::vector<Stamp> m_looseStamps;              // the loose pages read
};
