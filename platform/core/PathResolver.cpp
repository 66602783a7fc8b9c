/*
 * Translates between the program's backslashed Windows-1252 paths and UTF-8 host paths, and
 * matches DOS wildcards. ToNative tries the path as written, then searches for the last name only,
 * and walks component by component when neither settles it. Searches that ignore case go through
 * one shared, mutex-guarded cache that maps folded names to disk names for each folder. The other
 * conversions only rewrite text, except that ToDisplay goes through ToNative and FullPath asks for
 * the current folder.
 */
#include "platform/core/PathResolver.h"

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/Cp1252.h"
#include "platform/core/FileStamp.h"

namespace {

bool PathExists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a link whose target is missing still counts as an existing
    // name.
    return ::lstat(path.c_str(), &st) == 0;
}

std::string Folded(const std::string& cp1252Name) {
    std::string folded = cp1252Name;
    for (char& c : folded)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    return folded;
}

// The folders searched for names in another letter case, each listed once
// and listed again only when it changed: its entries were added or removed
// (a new modification time) or it was replaced (a new inode).  A folder
// changed so shortly before it was listed that a later change could keep
// its time is listed again at each search.
class FolderListings {
public:
    static FolderListings& Get() {
        static FolderListings listings;
        return listings;
    }

    // Looks in `dir` for an entry whose name equals `name` but for letter
    // case; the smallest such entry wins.
    bool Find(const std::string& dir, const std::string& nameCp1252, std::string& found) {
        const std::string path = dir.empty() ? "." : dir;
        // Taken before the folder is read: a change made during the reading then leaves the stored
        // stamp behind the folder's, and a later search lists it again.
        const platform::FileStamp stamp = platform::FileStamp::Of(path);
        if (!stamp.exists)
            return false;
        std::lock_guard<std::mutex> guard(m_lock);
        Listing& listing = m_listings[path];
        // A folder seen for the first time gets an entry with valid false, so it is listed here. A
        // failed listing also stays invalid and is tried again at the next search.
        if (!listing.valid || !listing.stamp.StillCurrent(stamp, listing.listedAt)) {
            if (!List(path, listing))
                return false;
            listing.stamp = stamp;
        }
        auto it = listing.byFoldedName.find(Folded(nameCp1252));
        if (it == listing.byFoldedName.end())
            return false;
        found = it->second;
        return true;
    }

private:
    struct Listing {
        bool valid = false;
        platform::FileStamp stamp;
        int64_t listedAt = 0;
        std::unordered_map<std::string, std::string> byFoldedName; // smallest entry
    };

    static bool List(const std::string& path, Listing& listing) {
        listing.valid = false;
        listing.byFoldedName.clear();
        const int64_t now = platform::FileStamp::Now();
        DIR* d = ::opendir(path.c_str());
        if (d == nullptr)
            return false;
        while (dirent* e = ::readdir(d)) {
            std::string entry = e->d_name;
            if (entry == "." || entry == "..")
                continue;
            // Keys are folded Windows-1252, values the UTF-8 names on disk. readdir gives no fixed
            // order, so keeping the smallest makes the choice stable: "Readme" and "README" share
            // the key "readme", and "README" wins because 'E' sorts before 'e'.
            auto [it, added] =
                listing.byFoldedName.try_emplace(Folded(cp1252::FromUtf8(entry)), entry);
            if (!added && entry < it->second)
                it->second = entry;
        }
        ::closedir(d);
        listing.valid = true;
        listing.listedAt = now;
        return true;
    }

    std::mutex m_lock;
    std::unordered_map<std::string, Listing> m_listings;
};

bool FindNoCase(const std::string& dir, const std::string& nameCp1252, std::string& found) {
    return FolderListings::Get().Find(dir, nameCp1252, found);
}

// Empty pieces are dropped: "/a//b/" gives "a" and "b". The caller has to remember a leading or
// trailing slash itself.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= s.size()) {
        size_t slash = s.find('/', start);
        if (slash == std::string::npos)
            slash = s.size();
        if (slash > start)
            parts.push_back(s.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

} // namespace

std::string PathResolver::ToNative(LPCTSTR lpszPath) {
    std::string path = lpszPath ? lpszPath : "";
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    if (path.size() >= 2 && path[1] == ':' && cp1252::IsAlpha(static_cast<unsigned char>(path[0])))
        path.erase(0, 2);
    if (path.empty())
        return path;

    const bool absolute = path[0] == '/';
    const bool trailingSlash = path.size() > 1 && path.back() == '/';
    const std::vector<std::string> parts = Split(path);
    // Puts back the trailing slash that Split dropped, unless the result already ends in one, as
    // the root does for "//".
    auto finish = [&](std::string result) {
        if (trailingSlash && result.back() != '/')
            result += '/';
        return result;
    };
    // The usual cases first, with one or two look-ups in place of one per
    // component: the path exists as written (so does every folder on the
    // way), or its folder does and only the last name needs a search.
    std::string folder = absolute ? "/" : "";
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        folder += cp1252::ToUtf8(parts[i]);
    }
    // A last part of "." or ".." is not a name to search for, so such paths take the loop below.
    if (!parts.empty() && parts.back() != "." && parts.back() != "..") {
        std::string last = cp1252::ToUtf8(parts.back());
        std::string written = folder;
        if (!written.empty() && written.back() != '/')
            written += '/';
        written += last;
        if (PathExists(written))
            return finish(written);
        // With a single part the folder is the root or the current folder, which needs no test;
        // Find reads an empty folder as ".".
        if (parts.size() == 1 || PathExists(folder)) {
            std::string found;
            if (FindNoCase(folder, parts.back(), found)) {
                // For "\data\FILE.QOR" with "file.qor" on disk, the 8 bytes of the last name are
                // cut from "/data/FILE.QOR" and "file.qor" is added. Without a match the name
                // stays as written, which suits a file about to be created.
                written.resize(written.size() - last.size());
                written += found;
            }
            return finish(written);
        }
    }
    std::string result = absolute ? "/" : "";
    bool resolving = true;
    for (const std::string& part : parts) {
        std::string native = cp1252::ToUtf8(part);
        std::string dir = result;
        if (!result.empty() && result.back() != '/')
            result += '/';
        // After the first miss nothing more is looked up. With only "/data" on disk, "/Data/New/x"
        // becomes "/data/New/x": the first part is found in another case, the second is missing,
        // and the third is added unchecked.
        if (resolving && part != "." && part != ".." && !PathExists(result + native)) {
            std::string found;
            if (FindNoCase(dir, part, found))
                native = found;
            else
                resolving = false;
        }
        result += native;
    }
    return finish(result);
}

CString PathResolver::NameFromNative(const std::string& native) {
    return CString(cp1252::FromUtf8(native));
}

CString PathResolver::ToDisplay(LPCTSTR lpszPath) {
    // Returns early so that an empty path stays empty.
    if (!lpszPath || !*lpszPath)
        return CString();
    return CString(cp1252::FromUtf8(ToNative(lpszPath)));
}

CString PathResolver::FromDisplay(LPCTSTR lpszPath) {
    std::string s = lpszPath ? lpszPath : "";
    std::replace(s.begin(), s.end(), '/', '\\');
    return CString(s);
}

CString PathResolver::ToWindows(const std::string& native) {
    std::string s = cp1252::FromUtf8(native);
    for (char& c : s) {
        if (c == '/')
            c = '\\';
    }
    return CString(s);
}

CString PathResolver::FullPath(LPCTSTR lpszPath) {
    std::string path = lpszPath ? lpszPath : "";
    bool driveAbsolute = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    // A path that is already absolute only has its slashes turned and keeps its drive: "C:/a/b"
    // becomes "C:\a\b".
    if (driveAbsolute || (!path.empty() && (path[0] == '\\' || path[0] == '/'))) {
        for (char& c : path) {
            if (c == '/')
                c = '\\';
        }
        return CString(path);
    }
    // What is left is relative, with or without a drive: in "/work", both "C:x" and "x" become
    // "\work\x". Parts such as ".." are joined on as they stand, not resolved.
    if (path.size() >= 2 && path[1] == ':')
        path.erase(0, 2);
    char cwd[4096];
    std::string base = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
    CString full = ToWindows(base);
    // At the root the folder is already "\", and a second backslash must not follow.
    if (full.IsEmpty() || full[full.GetLength() - 1] != '\\')
        full += '\\';
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    full += path.c_str();
    return full;
}

namespace {

bool Match(const char* name, const char* pat) {
    while (*pat) {
        if (*pat == '*') {
            // A run of stars counts as one, and at the end of the pattern it takes whatever is
            // left, even nothing. Otherwise the rest is tried at each position: "*.qor" on
            // "a.b.qor" fails at the first dot and succeeds at the second.
            while (*pat == '*')
                ++pat;
            if (!*pat)
                return true;
            for (const char* n = name; *n; ++n) {
                if (Match(n, pat))
                    return true;
            }
            return Match(name + std::char_traits<char>::length(name), pat);
        }
        if (!*name)
            return false;
        if (*pat != '?' && cp1252::ToUpper(static_cast<unsigned char>(*pat)) !=
                               cp1252::ToUpper(static_cast<unsigned char>(*name)))
            return false;
        ++pat;
        ++name;
    }
    // The pattern is used up, so leftover characters mean no match: "A" does not match "AB".
    return *name == '\0';
}

} // namespace

bool PathResolver::MatchesWildcard(LPCTSTR lpszName, LPCTSTR lpszPattern) {
    std::string name = lpszName ? lpszName : "";
    std::string pat = lpszPattern ? lpszPattern : "";
    // Decided before Match, which would demand a dot in the name for "*.*".
    if (pat == "*.*" || pat == "*")
        return true;
    if (Match(name.c_str(), pat.c_str()))
        return true;
    // DOS patterns: "NAME.*" and "NAME." also match a name with no extension.
    if (name.find('.') == std::string::npos && pat.size() >= 1) {
        // "FORMS" fails against "F*.*" for want of a dot, then matches the shortened "F*".
        if (pat.size() >= 2 && pat.compare(pat.size() - 2, 2, ".*") == 0)
            return Match(name.c_str(), pat.substr(0, pat.size() - 2).c_str());
        if (pat.back() == '.')
            return Match(name.c_str(), pat.substr(0, pat.size() - 1).c_str());
    }
    return false;
}
