// The full-text search's rows of `make bench`: the sample help pages plus a
// generated 500-page, 5 MB help file, searched from a warm index over fixed
// queries, against `std::string::find` of the same words over the same
// texts held in memory (folded to lower case beforehand, no word edges:
// both in the baseline's favour) and against `grep -F -l -i -w` run once
// per word over the pages written out as files.  The index's build time is
// shown beside one literal walk (load every page, look for one word).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "bench/harness/BenchTiming.h"
#include "bench/harness/StandInModuleHook.h"
#include "pages/CHTMLPage.h"
#include "pages/CSearchIndex.h"
#include "pages/SearchRules.h"
#include "pages/testing/HelpCorpus.h"
#include "sample/module/CStandInModule.h"
#include "tools/OvlWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 7;

double MedianOf(const std::function<double()>& measure, int rounds = kRounds) {
    std::vector<double> v;
    for (int i = 0; i < rounds; ++i)
        v.push_back(measure());
    return bench::Median(v);
}

void Row(const std::string& figure, double project, double baseline, double goal) {
    const double ratio = baseline > 0 ? project / baseline : 0;
    std::printf("%-44s %11.1f %11.1f %-6s %7.4fx  goal <=%.3gx  %s\n", figure.c_str(), project,
                baseline, "us", ratio, goal, ratio <= goal ? "met" : "MISSED");
}

struct Query {
    const char* label;
    SearchQuery query;
};

SearchQuery Make(const std::string& w1, int op2 = 0, const std::string& w2 = "", int op3 = 0,
                 const std::string& w3 = "") {
    SearchQuery q;
    q.words[0] = w1.c_str();
    q.words[1] = w2.c_str();
    q.words[2] = w3.c_str();
    q.op2 = op2;
    q.op3 = op3;
    q.stateFilter = "NY";
    return q;
}

// A word as the baselines look for it: its stars taken off.
std::string Core(const CString& word, bool* starred = nullptr) {
    std::string core = word.GetString();
    const bool star = core.find('*') != std::string::npos;
    core.erase(std::remove(core.begin(), core.end(), '*'), core.end());
    if (starred)
        *starred = star;
    return core;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = CSearchIndex::Fold(c);
    return s;
}

// The pages the search would look at under the query's state filter, with
// their entry names, for the baselines.
struct Texts {
    std::vector<std::string> names;
    std::vector<std::string> folded; // in memory
    std::vector<std::string> files;  // on disk
};

// The naive search: every page's text searched for every word.
size_t FindSearch(const Texts& texts, const SearchQuery& q) {
    size_t hits = 0;
    std::string cores[3];
    for (int w = 0; w < 3; ++w)
        cores[w] = Lower(Core(q.words[w]));
    for (const std::string& text : texts.folded) {
        bool matched[3] = {false, false, false};
        for (int w = 0; w < 3; ++w)
            matched[w] = !cores[w].empty() && text.find(cores[w]) != std::string::npos;
        hits += SearchRules::Combine(q, matched) ? 1 : 0;
    }
    return hits;
}

// grep once per word over the page files; its standard output is dropped.
void GrepSearch(const Texts& texts, const SearchQuery& q) {
    for (const CString& word : q.words) {
        if (word.IsEmpty())
            continue;
        bool starred = false;
        const std::string core = Core(word, &starred);
        // A starred word matches inside longer words: without -w.
        std::vector<std::string> args = {"grep", "-F", "-l", "-i"};
        if (!starred)
            args.push_back("-w");
        args.push_back("--");
        args.push_back(core);
        args.insert(args.end(), texts.files.begin(), texts.files.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        if (posix_spawnp(&child, "grep", &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            ::waitpid(child, &status, 0);
        }
        posix_spawn_file_actions_destroy(&actions);
    }
}

} // namespace

void SearchRows() {
    const fs::path dir = fs::temp_directory_path() / ("qor_search_" + std::to_string(::getpid()));
    fs::create_directories(dir / "pages");
    std::map<std::string, std::string> help, formHelp;
    auto readSample = [](const char* folder, std::map<std::string, std::string>& into) {
        const fs::path source = fs::path(QOR_SOURCE_DIR) / "sample" / "ovl" / folder;
        for (const auto& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name[0] == '.')
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            into[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    };
    readSample("QOREHELP", help);
    readSample("QORFHELP", formHelp);
    const help_corpus::Corpus corpus = help_corpus::Generate(500, 10000, 2024);
    size_t generatedBytes = 0;
    for (const auto& [name, text] : corpus.pages) {
        help[name] = text;
        generatedBytes += text.size();
    }
    ovl::OvlWriter helpFile, formHelpFile, program;
    for (const auto& [name, text] : help)
        helpFile.Add(name, text);
    for (const auto& [name, text] : formHelp)
        formHelpFile.Add(name, text);
    program.Add("ABOUT.TXT", std::string("bench"));
    helpFile.WriteFile((dir / "QOREHELP.OVL").string());
    formHelpFile.WriteFile((dir / "QORFHELP.OVL").string());
    program.WriteFile((dir / "QOR.OVL").string());

    standin::CStandInModule module;
    CFormModule holder;
    CQORDataObject values;
    bench::StandInModuleHook::Use(&module);
    CFormModule* previous = CFormModule::SetFormModule(&holder);
    holder.Load(&bench::StandInModuleHook::Get, (dir.string() + "/").c_str());
    holder.BindDocument(&values);
    holder.SetPickValue(109, 1, 1, reinterpret_cast<DWORD_PTR>("NY"));
    holder.SetTextValue(109, 1, 1, reinterpret_cast<DWORD_PTR>("Harbor Bakery"));

    // The baselines' pages: those the search walks under the state "NY".
    Texts texts;
    SearchRules::ForEachEntry(&holder, [&](const CString& entry, bool isFormHelp) {
        if (isFormHelp && !SearchRules::TakesFormHelpEntry(entry, "NY"))
            return true;
        const std::string name(entry);
        const std::string& text = isFormHelp ? formHelp[name] : help[name];
        texts.names.push_back(name);
        texts.folded.push_back(Lower(text));
        const fs::path file = dir / "pages" / name;
        std::ofstream(file, std::ios::binary) << text;
        texts.files.push_back(file.string());
        return true;
    });

    // The index against one literal walk for one word, taking turns so that
    // a machine whose speed changes during the run slows both alike.
    CSearchIndex index;
    std::vector<double> builds, walks;
    for (int i = 0; i < 5; ++i) {
        builds.push_back(bench::SecondsPerCall([&] { index.Build(&holder); }, 0.0, false) * 1e3);
        walks.push_back(bench::SecondsPerCall(
                            [&] {
                                SearchRules::ForEachEntry(&holder, [&](const CString& entry, bool) {
                                    CHTMLPage page;
                                    if (page.Load(entry))
                                        page.FindWord("cash");
                                    return true;
                                });
                            },
                            0.0, false) *
                        1e3);
    }
    const double build = bench::Median(builds);
    const double walk = bench::Median(walks);
    const double buildRatio = walk > 0 ? build / walk : 0;
    std::printf("%-44s %11.1f %11.1f %-6s %6.2fx  goal <=2.0x  %s\n",
                ("index build, " + std::to_string(texts.names.size()) + " pages, " +
                 std::to_string(generatedBytes / 1000000) + " MB (vs walk)")
                    .c_str(),
                build, walk, "ms", buildRatio, buildRatio <= 2 ? "met" : "MISSED");
    index.Build(&holder);

    // A word the sample holds and the generated pages do not, and the
    // generated vocabulary's commonest word.
    const std::string common = corpus.vocabulary[0];
    const std::vector<Query> queries = {
        {"absent", Make("quinquagesimal")},
        {"rare", Make("controls")},
        {"common", Make(common)},
        {"And", Make("cash", 1, "controls")},
        {"Or", Make("payroll", 2, "retirement")},
        {"Not", Make("controls", 3, "payroll")},
        {"prefix", Make("retire*")},
        {"suffix", Make("*roll")},
        {"three words", Make("cash", 1, "controls", 2, "retirement")},
    };

    double wholeIndex = 0, wholeFind = 0;
    std::vector<SearchHit> hits;
    for (const Query& entry : queries) {
        const SearchQuery& q = entry.query;
        index.Search(q, hits);
        const size_t count = hits.size();
        const double indexed = MedianOf([&] {
            return bench::SecondsPerCall([&] { index.Search(q, hits); }, 0.02, false) * 1e6;
        });
        const double found = MedianOf([&] {
            return bench::SecondsPerCall([&] { FindSearch(texts, q); }, 0.02, false) * 1e6;
        });
        wholeIndex += indexed;
        wholeFind += found;
        char label[96];
        std::snprintf(label, sizeof label, "search %s, %zu hits (vs find)", entry.label, count);
        if (count < 25)
            Row(label, indexed, found, 1.0);
        else
            std::printf("%-44s %11.1f %11.1f %-6s %7.4fx  (25 hits or more)\n", label, indexed,
                        found, "us", found > 0 ? indexed / found : 0);
        // grep starts processes: both sides in wall time.
        const double indexedWall = MedianOf(
            [&] { return bench::SecondsPerCall([&] { index.Search(q, hits); }, 0.02, true) * 1e6; },
            3);
        const double grep = MedianOf(
            [&] { return bench::SecondsPerCall([&] { GrepSearch(texts, q); }, 0.0, true) * 1e6; },
            3);
        std::snprintf(label, sizeof label, "search %s (vs grep -F -l -i -w)", entry.label);
        Row(label, indexedWall, grep, 1.0 / 8);
    }
    Row("search, the whole set (vs find)", wholeIndex, wholeFind, 1.0);

    holder.Unload();
    CFormModule::SetFormModule(previous);
    bench::StandInModuleHook::Use(nullptr);
    fs::remove_all(dir);
}
