#include "platform/core/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/core/Cp1252.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Looks in `dir` for an entry whose name equals `name` but for letter case.
bool FindNoCase(const std::string& dir, const std::string& nameCp1252, std::string& found) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr)
        return false;
    bool any = false;
    while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        if (entry == "." || entry == "..")
            continue;
        if (cp1252::CompareNoCase(cp1252::FromUtf8(entry).c_str(), nameCp1252.c_str()) != 0)
            continue;
        if (!any || entry < found)
            found = entry;
        any = true;
    }
    ::closedir(d);
    return any;
}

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
    std::string result = absolute ? "/" : "";
    bool resolving = true;
    for (const std::string& part : Split(path)) {
        std::string native = cp1252::ToUtf8(part);
        std::string dir = result;
        if (!result.empty() && result.back() != '/')
            result += '/';
        if (resolving && part != "." && part != ".." && !Exists(result + native)) {
            std::string found;
            if (FindNoCase(dir, part, found))
                native = found;
            else
                resolving = false;
        }
        result += native;
    }
    if (trailingSlash && result.back() != '/')
        result += '/';
    return result;
}

CString PathResolver::NameFromNative(const std::string& native) {
    return CString(cp1252::FromUtf8(native));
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
    if (driveAbsolute || (!path.empty() && (path[0] == '\\' || path[0] == '/'))) {
        for (char& c : path) {
            if (c == '/')
                c = '\\';
        }
        return CString(path);
    }
    if (path.size() >= 2 && path[1] == ':')
        path.erase(0, 2);
    char cwd[4096];
    std::string base = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
    CString full = ToWindows(base);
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
    return *name == '\0';
}

} // namespace

bool PathResolver::MatchesWildcard(LPCTSTR lpszName, LPCTSTR lpszPattern) {
    std::string name = lpszName ? lpszName : "";
    std::string pat = lpszPattern ? lpszPattern : "";
    if (pat == "*.*" || pat == "*")
        return true;
    if (Match(name.c_str(), pat.c_str()))
        return true;
    // DOS patterns: "NAME.*" and "NAME." also match a name with no extension.
    if (name.find('.') == std::string::npos && pat.size() >= 1) {
        if (pat.size() >= 2 && pat.compare(pat.size() - 2, 2, ".*") == 0)
            return Match(name.c_str(), pat.substr(0, pat.size() - 2).c_str());
        if (pat.back() == '.')
            return Match(name.c_str(), pat.substr(0, pat.size() - 1).c_str());
    }
    return false;
}
