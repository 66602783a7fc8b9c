// Indexes arbitrary bytes as one page's text and checks the index against
// the page's own word search: for words taken from the input (runs of
// letters and digits, with and without stars, and stretches with other
// characters), a word the index matches is found by the page and one it
// rules out is not; words the index leaves open are not checked.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pages/CHTMLPage.h"
#include "pages/CSearchIndex.h"
#include "pages/MarkupLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CHTMLPage page;
    SplitMarkupEntry(reinterpret_cast<const char*>(data), size,
                     [&](CString& line) { page.AppendLine(line); });
    const std::string text = page.GetText();
    CSearchIndex index;
    CSearchIndex::PageInfo info;
    info.entry = "FUZZ";
    info.loaded = true;
    index.AddPageText(info, text);
    index.Finish();

    std::vector<std::string> words;
    std::string run;
    for (size_t i = 0; i <= text.size() && words.size() < 64; ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (CSearchIndex::IsWordChar(c)) {
            run += c;
        } else if (!run.empty()) {
            words.push_back(run);
            words.push_back(run + "*");
            words.push_back("*" + run.substr(run.size() / 2));
            words.push_back("*" + run.substr(run.size() / 3) + "*");
            if (i + 2 < text.size())
                words.push_back(run + text.substr(i, 2));
            run.clear();
        }
    }
    for (const std::string& word : words) {
        std::vector<uint8_t> match, confirm;
        index.Lookup(word.c_str(), match, confirm);
        if (confirm[0])
            continue;
        const bool found = page.FindWord(word.c_str()) != FALSE;
        if (found != (match[0] != 0))
            std::abort();
    }
    return 0;
}
