/*
 * Checks the quoted includes of a source tree against a table of folders. The constructor reads
 * the table into ranked, outside, free and support folders; CheckTree then walks the tree and
 * passes each quoted include to Judge, which returns an empty string or the reason for refusing
 * it. The first Judge settles internal, outside and free folders, and the second compares ranks
 * and applies the rules for tests. Where named folders lie inside one another, the longest path
 * decides which of them a file belongs to.
 */
#include "tools/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace layers {

namespace {

// "a/b" starts "a/b/c.h" and "a/b" itself, never "a/bc.h".
bool InFolder(const std::string& path, const std::string& folder) {
    // The path must be longer than the folder, so that the character behind it exists. A path
    // equal to the folder gives false here; InAny adds that case.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

bool InAny(const std::string& path, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& f) { return path == f || InFolder(path, f); });
}

// The folder a file belongs to for layering: a file under ".../tests/"
// belongs to the folder above its tests.
std::string Owner(const std::string& path, bool* isTest) {
    // "forms/tests/a.cpp" becomes "forms/x". The made-up file name is needed because InFolder
    // wants something behind the folder. A path that begins with "tests/" has no slash before it
    // and is not taken for a test.
    auto pos = path.find("/tests/");
    *isTest = pos != std::string::npos;
    return *isTest ? path.substr(0, pos) + "/x" : path;
}

// The quoted name of an `#include "..."` line, or empty.
std::string QuotedInclude(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return {};
    // Blanks may stand before and after the '#'. An include in angle brackets fails the quote test
    // below and gives an empty name, so it is not judged.
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"')
        return {};
    const size_t end = line.find('"', i + 1);
    return end == std::string::npos ? std::string() : line.substr(i + 1, end - i - 1);
}

} // namespace

LayerCheck::LayerCheck(std::istream& table) {
    std::string line;
    int number = 0;
    while (std::getline(table, line)) {
        ++number;
        // The comment is cut first, so a line holding nothing else counts for the line number but
        // is otherwise skipped.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        std::vector<std::string> rest;
        for (std::string w; words >> w;)
            rest.push_back(w);
        auto fail = [&](const char* why) {
            throw std::runtime_error("layer table line " + std::to_string(number) + ": " + why);
        };
        if (first == "outside" || first == "outside-may" || first == "free") {
            if (rest.empty())
                fail("names no folder");
            auto& into = first == "outside" ? m_outside : first == "free" ? m_free : m_outsideMay;
            into.insert(into.end(), rest.begin(), rest.end());
        } else if (first == "support") {
            if (rest.size() != 2 || rest[1].find_first_not_of("0123456789") != std::string::npos)
                fail("expected: support <folder> <lowest rank>");
            m_support.push_back({rest[0], std::stoi(rest[1])});
        } else if (first.find_first_not_of("0123456789") == std::string::npos) {
            // A line that starts with digits is a ranked folder: "3 forms" gives the folder
            // "forms" rank 3.
            if (rest.size() != 1)
                fail("expected: <rank> <folder>");
            m_folders.push_back({rest[0], std::stoi(first)});
        } else {
            fail("unknown kind of line");
        }
    }
    if (m_folders.empty())
        throw std::runtime_error("layer table: no ranked folder");
}

const LayerCheck::Folder* LayerCheck::RankedFolderOf(const std::string& path) const {
    const Folder* best = nullptr;
    // With "forms" and "forms/sub" both in the table, a file in "forms/sub" gets the latter. Of
    // equally long entries the first one stays.
    for (const Folder& f : m_folders)
        if (InFolder(path, f.path) && (!best || f.path.size() > best->path.size()))
            best = &f;
    return best;
}

std::string LayerCheck::Judge(const std::string& file, const std::string& included) const {
    if (included.find('/') == std::string::npos)
        return "write the include as a path from the top of the tree";
    bool fromTest = false;
    const std::string owner = Owner(file, &fromTest);

    // The longest named folder decides: "sample/module" is an outside
    // module although "sample" is free.
    auto longest = [&](const std::vector<std::string>& folders) {
        size_t n = 0;
        for (const std::string& f : folders)
            if (InFolder(owner, f))
                n = std::max(n, f.size());
        return n;
    };
    const Folder* from = RankedFolderOf(owner);
    const size_t ranked = from ? from->path.size() : 0;
    const size_t outside = longest(m_outside);
    const size_t free = longest(m_free);

    // What a folder keeps under internal/ is its own: no other folder may
    // look, not even a free one or a named folder inside it.
    if (auto pos = included.find("/internal/"); pos != std::string::npos) {
        const std::string keeper = included.substr(0, pos);
        // Being inside the keeper is not enough: with keeper "forms" (5) and a named folder
        // "forms/sub" (9), a file in "forms/sub" is refused. Tests pass because owner is the
        // folder above them.
        if (!InFolder(owner, keeper) || std::max({ranked, outside, free}) > keeper.size())
            return "internal to " + keeper + ": only its own files and tests include it";
    }
    // Both comparisons are strict, so a folder listed as ranked or free as well is not treated as
    // outside. Such a module may include files of an outside folder it lies in, or what the
    // outside-may entries name.
    if (outside > ranked && outside > free) {
        for (const std::string& f : m_outside)
            if (InFolder(owner, f) && InFolder(included, f))
                return {};
        if (InAny(included, m_outsideMay))
            return {};
        return "a separately built module sees only its own folder and the contracts";
    }
    // A free folder may include anything that has passed the internal rule above, even from
    // folders missing in the table.
    if (free > ranked)
        return {};
    if (!from)
        return "the folder of this file is not in the layer table";
    return Judge(*from, fromTest, included);
}

std::string LayerCheck::Judge(const Folder& from, bool fromTest,
                              const std::string& included) const {
    bool toTest = false;
    const std::string target = Owner(included, &toTest);
    // This comes before support folders are given the rights of tests, so support code outside a
    // tests folder still cannot include test headers.
    if (toTest && !fromTest)
        return "only tests include test headers";
    // Test support is written for tests and may use what they use.
    fromTest = fromTest || InAny(from.path + "/x", [&] {
                   std::vector<std::string> v;
                   for (const Support& s : m_support)
                       v.push_back(s.path);
                   return v;
               }());
    if (fromTest) {
        // The first matching support entry decides either way: with a lowest rank of 2, tests of
        // rank 3 may use it and tests of rank 1 may not. Other targets go on to the rank rule.
        for (const Support& s : m_support)
            if (InFolder(included, s.path)) {
                if (from.rank >= s.lowestRank)
                    return {};
                return "tests of rank " + std::to_string(from.rank) + " may not use " + s.path;
            }
        if (InAny(target, {"tools", "sample"}))
            return {};
    }
    const Folder* to = RankedFolderOf(target);
    if (!to)
        return "the included folder is not in the layer table";
    // Lower ranks and the own folder are open. A test header counts as part of the folder above
    // it, so tests reach other folders' test headers by the same ranks.
    if (to->path == from.path || to->rank < from.rank)
        return {};
    if (to->rank == from.rank)
        return from.path + " and " + to->path +
               " stand side by side and may not include each other";
    return "includes upwards: " + from.path + " (rank " + std::to_string(from.rank) +
           ") may not include " + to->path + " (rank " + std::to_string(to->rank) + ")";
}

std::vector<Violation> LayerCheck::CheckTree(const std::string& top) const {
    std::vector<Violation> found;
    const fs::path root(top);
    // A skipped folder must be marked before the loop advances the iterator, since that step would
    // descend into it. The name test covers whatever begins with "build".
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // Build folders and hidden ones hold no sources of ours.
            if (name.empty() || name[0] == '.' || name.rfind("build", 0) == 0)
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        // Relative and with forward slashes on every platform, so that the path can be compared
        // with the table's folders.
        const std::string rel = fs::relative(it->path(), root).generic_string();
        std::ifstream in(it->path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string included = QuotedInclude(line);
            if (included.empty())
                continue;
            if (std::string why = Judge(rel, included); !why.empty())
                found.push_back({rel, number, included, why});
        }
    }
    // The order of a directory walk is unspecified; sorting by file and line makes the result
    // repeatable.
    std::sort(found.begin(), found.end(), [](const Violation& a, const Violation& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return found;
}

} // namespace layers
