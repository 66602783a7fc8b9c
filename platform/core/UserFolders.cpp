/*
 * Works out the user's documents folder from the environment and the desktop's user-dirs.dirs
 * file. DocumentsDirectory reads the file, has DocumentsFromUserDirs pick out the path, and tests
 * each candidate with IsFolder before it falls back to the next.
 */
#include "platform/core/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace platform {

namespace {

bool IsFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string DocumentsFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream in(text);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        // Blanks may come before the key, but a commented line starts with '#' there and so does
        // not match.
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
            value.pop_back();
        // The file's own form: a quoted path, absolute or from "$HOME/".
        if (value.size() < 2 || value.front() != '"' || value.back() != '"')
            return std::string();
        value = value.substr(1, value.size() - 2);
        // Only a "$HOME" at the front is replaced: with the home "/home/u", "$HOME/Docs" becomes
        // "/home/u/Docs".
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // The first line with the key decides, even when its path is refused for not being
        // absolute.
        return value.empty() || value[0] != '/' ? std::string() : WithoutTrailingSlash(value);
    }
    return std::string();
}

std::string DocumentsDirectory() {
    const std::string home = WithoutTrailingSlash(EnvOr("HOME", "/"));
    // A file that does not open leaves the text empty; the parser then returns "", which IsFolder
    // refuses.
    std::ifstream in(EnvOr("XDG_CONFIG_HOME", home + "/.config") + "/user-dirs.dirs");
    std::ostringstream text;
    text << in.rdbuf();
    // A documents folder the file names but the user removed is no place to
    // start in.
    if (const std::string named = DocumentsFromUserDirs(text.str(), home); IsFolder(named))
        return named;
    if (IsFolder(home + "/Documents"))
        return home + "/Documents";
    return home;
}

} // namespace platform
