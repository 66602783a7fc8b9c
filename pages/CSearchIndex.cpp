#include "pages/CSearchIndex.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/core/CBusinessProfile.h"
#include "app/core/CFormModule.h"
#include "app/core/CResourceFile.h"
#include "controls/util/PathHelpers.h"
#include "pages/CHTMLPage.h"
#include "pages/MarkupLines.h"
#include "platform/core/CFile.h"
#include "platform/core/Cp1252.h"
#include "platform/core/CrtFile.h"
#include "platform/core/PathResolver.h"

namespace {

// A word without its stars, as the page's word search reads it.
struct Pattern {
    std::string core;
    bool freeBefore = false;
    bool freeAfter = false;
    explicit Pattern(const CString& text) {
        core = text.GetString();
        if (!core.empty() && core.front() == '*') {
            freeBefore = true;
            core.erase(0, 1);
        }
        if (!core.empty() && core.back() == '*') {
            freeAfter = true;
            core.pop_back();
        }
    }
};

std::string Folded(const std::string& text) {
    std::string out(text);
    for (char& c : out)
        c = CSearchIndex::Fold(c);
    return out;
}

bool AllWordChars(const std::string& text) {
    return std::all_of(text.begin(), text.end(), CSearchIndex::IsWordChar);
}

// The longest run of letters and digits in the text; empty when none.
std::string LongestRun(const std::string& text) {
    std::string best, run;
    for (char c : text) {
        if (CSearchIndex::IsWordChar(c)) {
            run += c;
        } else {
            if (run.size() > best.size())
                best = run;
            run.clear();
        }
    }
    return run.size() > best.size() ? run : best;
}

// The lines holding a "{" of the text the page would be read from, in
// order: a loose page first, else the entry of the help file that has it.
// The page holds macros when there is any.  `looseExists` is false when
// the loose page was just found missing, so it is not looked for again.
std::vector<CString> MacroLines(CFormModule* holder, const CString& loosePath, bool looseExists,
                                const CString& entry) {
    std::vector<CString> lines;
    auto keep = [&](CString& line) {
        if (line.Find('{') >= 0)
            lines.push_back(line);
    };
    if (looseExists && ReadMarkupFile(loosePath, CFile::typeText, keep))
        return lines;
    char base[_MAX_FNAME];
    _splitpath(entry, nullptr, nullptr, base, nullptr);
    CString name(base);
    name.MakeUpper();
    // The help file's entry when it has one (read at once, rather than
    // looked up first), else the form help file's.
    CResourceFile* help = holder->GetHelpFile();
    std::string data;
    if (!help || !help->ReadWholeEntry(name, data)) {
        if (help && help->GetEntrySize(name) != 0)
            return lines;
        CResourceFile* formHelp = holder->GetFormHelpFile();
        if (!formHelp || !formHelp->ReadWholeEntry(name, data))
            return lines;
    }
    if (data.find('{') == std::string::npos)
        return lines;
    SplitMarkupEntry(data.data(), data.size(), keep);
    return lines;
}

// Calls `found` with the index of each word of the sorted vocabulary that
// the pattern (all letters and digits) matches, until it returns false.
template <class Found>
void ForEachMatch(const std::vector<std::string>& vocab, const Pattern& pattern,
                  const std::string& core, Found found) {
    if (!pattern.freeBefore) {
        // Exact, or every word that starts with it: one range.
        auto it = std::lower_bound(vocab.begin(), vocab.end(), core);
        for (; it != vocab.end() && it->compare(0, core.size(), core) == 0; ++it) {
            if (!pattern.freeAfter && it->size() != core.size())
                break;
            if (!found(static_cast<size_t>(it - vocab.begin())))
                return;
        }
        return;
    }
    for (size_t t = 0; t < vocab.size(); ++t) {
        const std::string& v = vocab[t];
        const bool hit = pattern.freeAfter
                             ? v.find(core) != std::string::npos
                             : v.size() >= core.size() &&
                                   v.compare(v.size() - core.size(), core.size(), core) == 0;
        if (hit && !found(t))
            return;
    }
}

// Whether the word is answered from words alone: no characters but letters
// and digits besides its stars.
bool PlainWord(const Pattern& pattern) {
    if (!AllWordChars(pattern.core))
        return false;
    // The page tests a match's first letter by its 0x20 case bit alone, so
    // for the four letters whose other case lies elsewhere (Š, Œ, Ž, Ÿ) the
    // case of that letter counts there: the page decides.
    const unsigned char first = static_cast<unsigned char>(pattern.core[0]);
    const unsigned char other = static_cast<unsigned char>(
        cp1252::ToLower(first) == first ? cp1252::ToUpper(first) : cp1252::ToLower(first));
    return other == first || (other ^ first) == 0x20;
}

CString LoosePath(const CString& dir, const CString& entry) {
    CString path = dir + entry;
    if (entry.Find('.') < 0)
        path += ".QRH";
    return path;
}

} // namespace

bool CSearchIndex::IsWordChar(char c) {
    return cp1252::IsAlnum(static_cast<unsigned char>(c));
}

char CSearchIndex::Fold(char c) {
    return static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
}

namespace {

// Calls visit with each word of the page's body (from "<BODY" on, outside
// tags), folded, in text order.  The word's buffer is reused.
template <typename Visit> void ForEachBodyWord(std::string_view text, Visit&& visit) {
    // The two character functions once per byte value, not once per byte,
    // in one table: a byte's folded form, or 0 for a byte outside words
    // (no letter or digit folds to 0).
    char wordFold[256];
    for (int c = 0; c < 256; ++c)
        wordFold[c] = CSearchIndex::IsWordChar(static_cast<char>(c))
                          ? CSearchIndex::Fold(static_cast<char>(c))
                          : '\0';
    const auto folded = [&](char c) { return wordFold[static_cast<unsigned char>(c)]; };
    std::string word(32, '\0');
    size_t i = text.find("<BODY");
    const size_t n = text.size();
    while (i != std::string_view::npos && i < n) {
        char c = folded(text[i]);
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close == std::string_view::npos)
                break;
            i = close + 1;
        } else if (c != '\0') {
            // Read and folded in one pass.
            size_t k = 0;
            do {
                if (k == word.size())
                    word.resize(2 * k);
                word[k++] = c;
            } while (++i < n && (c = folded(text[i])) != '\0');
            visit(std::string_view(word.data(), k));
        } else {
            ++i;
        }
    }
}

} // namespace

std::vector<std::string> CSearchIndex::BodyWords(std::string_view text) {
    // Each word once before sorting: a page says most of its words often.
    SearchWordTable seen;
    std::vector<std::string> words;
    ForEachBodyWord(text, [&](std::string_view word) {
        bool added = false;
        seen.Intern(word, added);
        if (added)
            words.emplace_back(word);
    });
    std::sort(words.begin(), words.end());
    return words;
}

std::string CSearchIndex::ExpandMacroLines(const CBusinessProfile& loaded,
                                           const std::vector<CString>& lines) {
    // Lines without a "{" change nothing in the profile: each comes out as
    // it is, or empty inside a hidden block.  A probe line after each
    // macro line tells which.
    CBusinessProfile profile(loaded);
    std::string out;
    for (const CString& raw : lines) {
        CString line = raw;
        profile.ExpandMacros(line);
        out += line.str();
        CString probe("x");
        profile.ExpandMacros(probe);
        out += '\0';
        out += probe.IsEmpty() ? '0' : '1';
    }
    return out;
}

bool CSearchIndex::ReadMacroPage(PageInfo& info, const std::string& expansion, CHTMLPage& page) {
    info.wordsKept = false;
    if (!page.Load(info.entry))
        return false;
    page.GetTitle(info.title);
    info.words = BodyWords(page.GetText());
    info.expansion = expansion;
    info.wordsKept = true;
    return true;
}

CSearchIndex::Stamp CSearchIndex::StampOf(const std::string& path) {
    Stamp s;
    s.path = path;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return s;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (!ec)
        s.time = static_cast<long long>(time.time_since_epoch().count());
    if (std::filesystem::is_regular_file(status))
        s.size = static_cast<long long>(std::filesystem::file_size(path, ec));
    else
        s.size = 0;
    return s;
}

std::vector<CSearchIndex::Stamp> CSearchIndex::CurrentFileStamps(CFormModule* holder) const {
    std::vector<Stamp> stamps;
    if (!holder)
        return stamps;
    const CString files = holder->GetProgramDir();
    stamps.push_back(StampOf(PathResolver::ToNative(files + "QOREHELP.OVL")));
    stamps.push_back(StampOf(PathResolver::ToNative(files + "QORFHELP.OVL")));
    // Loose pages lie beside the program; adding or removing one changes
    // its folder.
    CString program;
    GetProgramDir(program);
    stamps.push_back(StampOf(PathResolver::ToNative(program)));
    return stamps;
}

void CSearchIndex::Clear() {
    m_built = false;
    m_words.Clear();
    m_lastPage.clear();
    m_pageWords.clear();
    m_pageEnds.clear();
    m_pages.clear();
    m_vocab.clear();
    m_postings.clear();
    m_fileStamps.clear();
    m_looseStamps.clear();
}

BOOL CSearchIndex::Build(CFormModule* holder, const Pump& pump) {
    Clear();
    if (!holder)
        return FALSE;
    m_fileStamps = CurrentFileStamps(holder);
    CString dir;
    GetProgramDir(dir);
    bool stopped = false;
    CBusinessProfile profile;
    bool profileLoaded = false;
    SearchRules::ForEachEntry(holder, [&](const CString& entry, bool formHelp) {
        if (pump && !pump()) {
            stopped = true;
            return false;
        }
        PageInfo info;
        info.entry = entry;
        info.formHelp = formHelp;
        const CString loose = LoosePath(dir, entry);
        Stamp s = StampOf(PathResolver::ToNative(loose));
        const bool looseExists = s.size >= 0;
        if (looseExists)
            m_looseStamps.push_back(std::move(s));
        info.macroLines = MacroLines(holder, loose, looseExists, entry);
        info.dynamic = !info.macroLines.empty();
        if (info.dynamic) {
            if (!profileLoaded) {
                profile.Load(0, 0);
                profileLoaded = true;
            }
            CHTMLPage page;
            info.loaded = ReadMacroPage(info, ExpandMacroLines(profile, info.macroLines), page);
            AddPageText(std::move(info), "");
            return true;
        }
        CHTMLPage page;
        info.loaded = page.Load(entry) != FALSE;
        if (info.loaded)
            page.GetTitle(info.title);
        const bool loaded = info.loaded;
        AddPageText(std::move(info),
                    loaded ? std::string_view(page.GetText()) : std::string_view());
        return true;
    });
    if (stopped) {
        Clear();
        return FALSE;
    }
    Finish();
    return TRUE;
}

void CSearchIndex::AddPageText(PageInfo info, std::string_view text) {
    // Words of pages added after a Finish make the next one's words.
    if (m_built && m_words.Empty()) {
        m_vocab.clear();
        m_postings.clear();
        m_lastPage.clear();
        m_pageWords.clear();
        m_pageEnds.clear();
    }
    const auto number = static_cast<uint32_t>(m_pages.size());
    m_pages.push_back(std::move(info));
    // Each word once a page: the last page of each word is kept beside it,
    // so a word met again on a page touches neither its text nor its list.
    // The page's words go into one run that Finish deals out to the lists,
    // each list then made at its full size at once.
    ForEachBodyWord(text, [&](std::string_view word) {
        bool added = false;
        const uint32_t token = m_words.Intern(word, added);
        if (added) {
            m_vocab.emplace_back(word);
            m_lastPage.push_back(number);
            m_pageWords.push_back(token);
            return;
        }
        if (m_lastPage[token] != number) {
            m_lastPage[token] = number;
            m_pageWords.push_back(token);
        }
    });
    m_pageEnds.emplace_back(number, m_pageWords.size());
}

void CSearchIndex::Finish() {
    // The pages of the words met since the last Finish join their lists;
    // pages came in order, so each list stays ascending.
    m_postings.resize(m_vocab.size());
    std::vector<uint32_t> counts(m_vocab.size(), 0);
    for (uint32_t token : m_pageWords)
        ++counts[token];
    for (size_t t = 0; t < counts.size(); ++t)
        if (counts[t] != 0)
            m_postings[t].reserve(m_postings[t].size() + counts[t]);
    size_t start = 0;
    for (const auto& [page, end] : m_pageEnds) {
        for (size_t k = start; k < end; ++k)
            m_postings[m_pageWords[k]].push_back(page);
        start = end;
    }
    std::vector<uint32_t>().swap(m_pageWords);
    std::vector<std::pair<uint32_t, size_t>>().swap(m_pageEnds);

    std::vector<uint32_t> order(m_vocab.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<uint32_t>(i);
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return m_vocab[a] < m_vocab[b]; });
    std::vector<std::string> vocab;
    std::vector<std::vector<uint32_t>> postings;
    vocab.reserve(order.size());
    postings.reserve(order.size());
    for (uint32_t i : order) {
        vocab.push_back(std::move(m_vocab[i]));
        postings.push_back(std::move(m_postings[i]));
    }
    m_vocab = std::move(vocab);
    m_postings = std::move(postings);
    m_words.Clear();
    std::vector<uint32_t>().swap(m_lastPage);
    m_built = true;
}

BOOL CSearchIndex::IsCurrent(CFormModule* holder) const {
    if (!m_built || CurrentFileStamps(holder) != m_fileStamps)
        return FALSE;
    return std::all_of(m_looseStamps.begin(), m_looseStamps.end(),
                       [](const Stamp& s) { return StampOf(s.path) == s; });
}

void CSearchIndex::Lookup(const CString& word, std::vector<uint8_t>& match,
                          std::vector<uint8_t>& confirm) const {
    match.assign(m_pages.size(), 0);
    confirm.assign(m_pages.size(), 0);
    const Pattern pattern(word);
    if (pattern.core.empty())
        return;
    auto mark = [&](size_t token, std::vector<uint8_t>& into) {
        for (uint32_t page : m_postings[token])
            into[page] = 1;
    };
    if (PlainWord(pattern)) {
        ForEachMatch(m_vocab, pattern, Folded(pattern.core), [&](size_t token) {
            mark(token, match);
            return true;
        });
        return;
    }
    // Other characters: the pages holding its longest run of letters and
    // digits inside a word may match; their word search decides.  A '<'
    // could reach into a tag, where no word is indexed.
    const std::string run = Folded(LongestRun(pattern.core));
    if (run.empty() || pattern.core.find('<') != std::string::npos) {
        for (size_t p = 0; p < m_pages.size(); ++p)
            confirm[p] = m_pages[p].loaded && !m_pages[p].dynamic;
        return;
    }
    for (size_t t = 0; t < m_vocab.size(); ++t)
        if (m_vocab[t].find(run) != std::string::npos)
            mark(t, confirm);
}

BOOL CSearchIndex::Search(const SearchQuery& query, std::vector<SearchHit>& hits,
                          const Pump& pump) {
    hits.clear();
    const bool used[3] = {!query.words[0].IsEmpty(), !query.words[1].IsEmpty(),
                          !query.words[2].IsEmpty()};
    if (!used[0] && !used[1] && !used[2])
        return TRUE;
    std::vector<uint8_t> match[3], confirm[3];
    for (int w = 0; w < 3; ++w)
        if (used[w])
            Lookup(query.words[w], match[w], confirm[w]);

    struct Found {
        CString title;
        CString location;
    };
    std::vector<Found> found;
    BOOL complete = TRUE;
    const Pattern patterns[3] = {Pattern(query.words[0]), Pattern(query.words[1]),
                                 Pattern(query.words[2])};
    bool plain = true;
    for (int w = 0; w < 3; ++w)
        plain = plain && (!used[w] || PlainWord(patterns[w]));
    CBusinessProfile profile;
    bool profileLoaded = false;
    for (size_t p = 0; p < m_pages.size(); ++p) {
        PageInfo& info = m_pages[p];
        if (info.formHelp && !SearchRules::TakesFormHelpEntry(info.entry, query.stateFilter))
            continue;
        if (!info.loaded && !info.dynamic)
            continue;
        bool matched[3] = {false, false, false};
        if (info.dynamic) {
            if (!profileLoaded) {
                profile.Load(0, 0);
                profileLoaded = true;
            }
            const std::string expansion = ExpandMacroLines(profile, info.macroLines);
            if (info.wordsKept && plain && expansion == info.expansion) {
                // The page says what it said when its words were taken.
                for (int w = 0; w < 3; ++w) {
                    if (!used[w] || patterns[w].core.empty())
                        continue;
                    ForEachMatch(info.words, patterns[w], Folded(patterns[w].core), [&](size_t) {
                        matched[w] = true;
                        return false;
                    });
                }
            } else {
                if (pump && !pump()) {
                    complete = FALSE;
                    break;
                }
                CHTMLPage page;
                if (!ReadMacroPage(info, expansion, page))
                    continue;
                for (int w = 0; w < 3; ++w)
                    if (used[w])
                        matched[w] = page.FindWord(query.words[w]);
            }
            if (SearchRules::Combine(query, matched))
                found.push_back({info.title, SearchRules::HitLocation(info.entry, query, matched)});
            continue;
        }
        bool read = false;
        for (int w = 0; w < 3; ++w)
            read = read || (used[w] && confirm[w][p]);
        CString title = info.title;
        if (read) {
            if (pump && !pump()) {
                complete = FALSE;
                break;
            }
            CHTMLPage page;
            if (!page.Load(info.entry))
                continue;
            for (int w = 0; w < 3; ++w)
                if (used[w])
                    matched[w] = confirm[w][p] ? page.FindWord(query.words[w]) : match[w][p] != 0;
        } else {
            for (int w = 0; w < 3; ++w)
                matched[w] = used[w] && match[w][p] != 0;
        }
        if (SearchRules::Combine(query, matched))
            found.push_back({title, SearchRules::HitLocation(info.entry, query, matched)});
    }
    // One sorted pass: in title order, the first page of a title wins.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.title.CompareNoCase(b.title) < 0;
    });
    for (const Found& f : found) {
        if (!hits.empty() && hits.back().title.CompareNoCase(f.title) == 0)
            continue;
        hits.push_back({f.location, f.title});
    }
    return complete;
}
