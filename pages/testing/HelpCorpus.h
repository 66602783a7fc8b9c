// A seeded generator of help pages for the search's tests and benchmarks:
// words drawn by a Zipf law from a made-up vocabulary, the page mark-up
// (paragraphs, fonts, lists, links, tags with words in their attributes),
// some business-profile macros, some titles shared between pages and some
// words with punctuation.  The same seed gives the same pages.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace help_corpus {

// Builds a corpus in two stages: a vocabulary of distinct made-up words, then pages that draw from
// it by rank. Each stage has its own generator derived from the seed, and each random draw moves
// that generator on, so adding, dropping or reordering a draw changes what comes after it. Pages
// are filled line by line until the size is reached and stored in a map under their names.
inline std::vector<std::string> Vocabulary(size_t count, uint32_t seed) {
    static const char* syllables[] = {"ba", "ce", "di", "fo",   "gu",  "ha",   "je",  "ki", "lo",
                                      "mu", "na", "pe", "qui",  "ro",  "sa",   "te",  "vu", "wo",
                                      "xe", "yo", "za", "cash", "tax", "fund", "ledg"};
    std::mt19937 rng(seed);
    std::vector<std::string> words;
    std::map<std::string, bool> seen;
    // Repeats are thrown away, so the loop runs until count distinct words exist. One to four of
    // 25 syllables allow far more than the 3000 that Generate asks for.
    while (words.size() < count) {
        std::string w;
        const int n = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < n; ++i)
            w += syllables[rng() % (sizeof syllables / sizeof *syllables)];
        if (rng() % 9 == 0)
            w += std::to_string(rng() % 100);
        // Looking up a new word enters it as false, so it passes this test once.
        if (!seen[w]) {
            seen[w] = true;
            words.push_back(w);
        }
    }
    return words;
}

struct Corpus {
    std::vector<std::string> vocabulary;
    std::map<std::string, std::string> pages; // entry name -> mark-up
};

// `pageCount` pages of about `pageBytes` bytes each.
inline Corpus Generate(size_t pageCount, size_t pageBytes, uint32_t seed) {
    Corpus corpus;
    corpus.vocabulary = Vocabulary(3000, seed);
    const auto& vocab = corpus.vocabulary;
    std::vector<double> weights(vocab.size());
    // Rank 0 weighs 1, rank 1 a half and rank 3 a quarter, so the first word comes up about twice
    // as often as the second.
    for (size_t r = 0; r < vocab.size(); ++r)
        weights[r] = 1.0 / static_cast<double>(r + 1);
    std::discrete_distribution<size_t> zipf(weights.begin(), weights.end());
    std::mt19937 rng(seed * 7919u + 1u);
    auto word = [&]() -> std::string {
        const size_t r = zipf(rng);
        std::string w = vocab[r];
        switch (rng() % 40) {
        case 0:
            // Every syllable starts with a lower-case letter, so the subtraction gives its
            // capital: b becomes B.
            w[0] = static_cast<char>(w[0] - 'a' + 'A');
            break;
        case 1:
            return "and/or";
        case 2:
            return "401(k)";
        default:
            break;
        }
        return w;
    };
    std::vector<std::string> titles;
    for (size_t p = 0; p < pageCount; ++p) {
        char name[32];
        // Pages count from G0001, and the padding to four digits keeps the map's order numeric up
        // to G9999.
        std::snprintf(name, sizeof name, "G%04zu", p + 1);
        std::string title;
        if (!titles.empty() && rng() % 10 == 0) {
            title = titles[rng() % titles.size()];
            if (rng() % 2)
                for (char& c : title)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else {
            // The page index at the end keeps new titles distinct from each other.
            title = word() + " " + word() + " " + std::to_string(p);
        }
        titles.push_back(title);
        std::string text = "<HTML>\r\n<HEAD>\r\n<TITLE>" + title + "</TITLE>\r\n</HEAD>\r\n";
        // Words before the body are never found.
        text += word() + "\r\n<BODY>\r\n";
        const bool macros = rng() % 12 == 0;
        if (macros)
            text += "{COMPANY} keeps {STATE} books.\r\n";
        std::string line;
        // Only finished lines count towards the size, so a page overshoots by up to its last line
        // and the closing tags.
        while (text.size() < pageBytes) {
            switch (rng() % 30) {
            case 0:
                line += "<P>";
                break;
            case 1:
                line += "<FONT COLOR=" + word() + " STYLE=BOLD>" + word() + "</FONT> ";
                break;
            case 2:
                line += "<A HREF=\"/EXPHELP/" + std::string(name) + "/@\">" + word() + "</A> ";
                break;
            case 3:
                line += "<UL><LI>" + word() + " " + word() + "</UL>\r\n";
                break;
            case 4:
                // No blanks around the tags, so the three words touch once the tags are gone.
                line += word() + "<B>" + word() + "</B>" + word() + " ";
                break;
            case 5:
                line += word() + ", ";
                break;
            default:
                line += word() + " ";
                break;
            }
            if (line.size() > 70) {
                text += line + "\r\n";
                line.clear();
            }
        }
        text += line + "\r\n</BODY>\r\n</HTML>\r\n";
        corpus.pages[name] = text;
    }
    return corpus;
}

} // namespace help_corpus
