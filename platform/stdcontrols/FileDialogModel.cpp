/*
 * Keeps the state of a file dialog apart from any window: the folder, the filters, the typed text
 * and the accepted paths. List gives the entries to show, and Ok reads the typed text as a
 * wildcard, a folder or file names and answers with an outcome for the caller to act on. Names go
 * on to Check, which refuses them, accepts them or asks about replacing a file; after a yes to
 * that question the caller calls Overwrite. PathName and the methods built on it read only
 * accepted paths.
 */
#include "platform/stdcontrols/FileDialogModel.h"

#include <algorithm>

#include <unistd.h>

#include "platform/core/Collation.h"
#include "platform/core/Cp1252.h"
#include "platform/core/DirSearch.h"
#include "platform/core/FileApi.h"
#include "platform/core/PathResolver.h"

namespace platform {

namespace {

// Programs here carry no ".exe": a filter for programs also takes the
// files the user may run, so that a browser or a word processor can be
// picked from the folders the desktop keeps them in.
bool TakesAsProgram(const std::string& pattern, const DirSearch::Match& m) {
    // Only the pattern "*.exe" itself, in any letter case, has this effect. Folders often pass the
    // X_OK test too, but List has sorted them out before it asks.
    return Collation::CompareNoCase(pattern.c_str(), "*.exe") == 0 &&
           ::access(m.native.c_str(), X_OK) == 0;
}

bool IsSep(char c) {
    return c == '\\' || c == '/';
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Parts are trimmed and empty ones dropped, so "*.c; ;*.h" gives two patterns and an empty string
// gives none.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        std::string part = Trim(s.substr(start, p == std::string::npos ? p : p - start));
        if (!part.empty())
            out.push_back(part);
        if (p == std::string::npos)
            return out;
        start = p + 1;
    }
}

// Drive prefix kept, "." and ".." taken out, one backslash between names,
// no trailing backslash except at the root.
std::string Collapse(const std::string& path) {
    std::string drive;
    size_t i = 0;
    // "C:\a\.\b/..\c\" comes out as "C:\a\c"; "C:" alone becomes the root, "C:\".
    if (path.size() >= 2 && path[1] == ':') {
        drive = path.substr(0, 2);
        i = 2;
    }
    std::vector<std::string> parts;
    std::string part;
    for (; i <= path.size(); ++i) {
        if (i == path.size() || IsSep(path[i])) {
            if (part == "..") {
                // At the root ".." is dropped, which is how Up notices that it can go no higher.
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += path[i];
        }
    }
    std::string out = drive;
    for (const std::string& p : parts)
        out += "\\" + p;
    return parts.empty() ? out + "\\" : out;
}

// Expects a relative name; callers with a typed one ask IsAbsolute first.
std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && IsSep(folder.back()))
        return folder + name;
    return folder + "\\" + name;
}

// Gives the index after the last separator, or after the colon of a drive: 2 for "C:notes", 0 for
// "notes". For a path ending in a separator it equals the length, so the name is empty.
size_t NameStart(const std::string& path) {
    size_t p = path.find_last_of("\\/");
    if (p == std::string::npos)
        p = path.size() >= 2 && path[1] == ':' ? 1 : std::string::npos;
    return p == std::string::npos ? 0 : p + 1;
}

// "C:notes" counts too, so that it goes to FullPath and is not joined to the current folder.
bool IsAbsolute(const std::string& name) {
    return (!name.empty() && IsSep(name[0])) || (name.size() >= 2 && name[1] == ':');
}

DWORD Attributes(const std::string& path) {
    return GetFileAttributes(path.c_str());
}

bool IsFolder(const std::string& path) {
    DWORD a = Attributes(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so it has to be
    // ruled out first.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder named in any letter case, spelt as the file system spells it.
std::string ActualCase(const std::string& folder) {
    size_t name = NameStart(folder);
    // A root has no name to respell. Below it only the last name is looked up; the folders before
    // it keep their spelling.
    if (name >= folder.size())
        return folder;
    std::string native = PathResolver::ToNative(folder.c_str());
    size_t slash = native.find_last_of('/');
    std::string actual = PathResolver::NameFromNative(native.substr(slash + 1)).str();
    return folder.substr(0, name) + actual;
}

bool HasWildcard(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// A name the folder lists holds a '?' for each letter the code page has no
// form for (a Chinese file name, say): one naming an entry that is there is
// that entry, not a pattern.
bool NamesAnEntry(const std::string& path) {
    return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

FileDialogModel::FileDialogModel(bool open, const std::string& defaultExt,
                                 const std::string& fileName, DWORD flags,
                                 const std::string& filter)
    : m_open(open), m_defaultExt(defaultExt), m_flags(flags), m_filters(ParseFilters(filter)) {
    // The folder needs a value before SetFolder runs, because a relative one is joined to it.
    // "sub\a.txt" then leads to sub below it and leaves "a.txt" as the typed name.
    m_folder = Collapse(PathResolver::FullPath("").str());
    size_t name = NameStart(fileName);
    if (name > 0) {
        SetFolder(fileName.substr(0, name));
        m_typed = fileName.substr(name);
    } else {
        m_typed = fileName;
    }
}

// Reads pairs of description and patterns: "Text|*.txt;*.log|All|*.*||" gives two filters, the
// first with two patterns. A description without patterns after it is dropped, and the closing
// bars may be left out.
std::vector<FileDialogModel::Filter> FileDialogModel::ParseFilters(const std::string& filter) {
    std::vector<Filter> out;
    size_t pos = 0;
    while (pos < filter.size()) {
        size_t bar = filter.find('|', pos);
        if (bar == std::string::npos || bar == pos)
            break; // "||" ends the list
        Filter f;
        f.description = filter.substr(pos, bar - pos);
        size_t end = filter.find('|', bar + 1);
        f.patterns =
            Split(filter.substr(bar + 1, end == std::string::npos ? end : end - bar - 1), ';');
        out.push_back(f);
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return out;
}

void FileDialogModel::SetFilterIndex(int index) {
    // Filters count from 1, and a number out of range selects the first. Choosing one also ends
    // the effect of a wildcard typed earlier.
    m_filterIndex = index >= 1 && index <= static_cast<int>(m_filters.size()) ? index : 1;
    m_typedPatterns.clear();
}

// A typed wildcard goes before the chosen filter, and without filters everything matches. The list
// for that case is static because a reference is returned.
const std::vector<std::string>& FileDialogModel::Patterns() const {
    static const std::vector<std::string> kAll = {"*.*"};
    if (!m_typedPatterns.empty())
        return m_typedPatterns;
    if (m_filters.empty())
        return kAll;
    return m_filters[static_cast<size_t>(m_filterIndex - 1)].patterns;
}

// Does not look whether the folder exists; Ok does that itself for typed ones.
void FileDialogModel::SetFolder(const std::string& folder) {
    m_folder = Collapse(IsAbsolute(folder) ? PathResolver::FullPath(folder.c_str()).str()
                                           : Join(m_folder, folder));
}

bool FileDialogModel::Up() {
    std::string parent = Collapse(Join(m_folder, ".."));
    // The comparison works because m_folder is always stored collapsed. "C:\Docs" goes to "C:\",
    // and from there the parent is the same.
    if (parent == m_folder)
        return false;
    m_folder = parent;
    return true;
}

std::vector<FileDialogModel::Entry> FileDialogModel::List() const {
    std::vector<Entry> folders, files;
    DirSearch search;
    // Searches for everything and filters files afterwards, so folders appear whatever the filter.
    // If the search cannot start, the list is empty.
    if (search.Start(Join(m_folder, "*").c_str())) {
        for (const DirSearch::Match& m : search.Matches()) {
            std::string name = m.name.str();
            if (name == "." || name == ".." || m.isHidden)
                continue;
            if (m.isDirectory) {
                folders.push_back({name, true});
                continue;
            }
            for (const std::string& pattern : Patterns())
                if (PathResolver::MatchesWildcard(name.c_str(), pattern.c_str()) ||
                    TakesAsProgram(pattern, m)) {
                    files.push_back({name, false});
                    // A file that fits several patterns is listed once.
                    break;
                }
        }
    }
    auto byName = [](const Entry& a, const Entry& b) {
        return Collation::CompareNoCase(a.name.c_str(), b.name.c_str()) < 0;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // Folders come first, each group sorted without regard to letter case.
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

void FileDialogModel::ChooseFiles(const std::vector<std::string>& names) {
    if (names.empty())
        return;
    // One name goes in without quotes. Without OFN_ALLOWMULTISELECT the names after the first are
    // ignored.
    if (names.size() == 1 || !(m_flags & OFN_ALLOWMULTISELECT)) {
        m_typed = names[0];
        return;
    }
    m_typed.clear();
    // Builds "a.txt" "b c.txt", each name in quotes, the form that Ok takes apart again.
    for (const std::string& n : names)
        m_typed += (m_typed.empty() ? "\"" : " \"") + n + "\"";
}

// Works on the text alone and promises nothing about the path existing.
std::string FileDialogModel::Resolve(const std::string& name) const {
    if (IsAbsolute(name))
        return Collapse(PathResolver::FullPath(name.c_str()).str());
    return Collapse(Join(m_folder, name));
}

// A name without an extension gets the default one; a name ending in a
// dot asks for none.
std::string FileDialogModel::WithDefaultExt(const std::string& name) const {
    // Only the last name is searched for a dot, so with the default "txt" the name "v1.2\notes"
    // becomes "v1.2\notes.txt", while "notes." becomes "notes".
    std::string file = name.substr(NameStart(name));
    if (!file.empty() && file.back() == '.')
        return name.substr(0, name.size() - 1);
    if (file.find('.') == std::string::npos && !m_defaultExt.empty())
        return name + "." + m_defaultExt;
    return name;
}

FileDialogModel::Result FileDialogModel::Ok() {
    std::string text = Trim(m_typed);
    if (text.empty())
        return {};
    std::vector<std::string> names;
    // Without a quote the whole text is one name, so a single name with blanks needs none.
    if ((m_flags & OFN_ALLOWMULTISELECT) && text.find('"') != std::string::npos) {
        for (size_t i = 0; i < text.size();) {
            if (text[i] == '"') {
                // A missing closing quote takes the rest of the text as the name.
                size_t end = text.find('"', i + 1);
                std::string n = text.substr(i + 1, end == std::string::npos ? end : end - i - 1);
                if (!Trim(n).empty())
                    names.push_back(Trim(n));
                i = end == std::string::npos ? text.size() : end + 1;
            } else if (text[i] == ' ') {
                ++i;
            } else {
                // Names outside quotes end at a blank or a quote: "a b.txt" in quotes followed by
                // c.txt gives two names.
                size_t end = text.find_first_of(" \"", i);
                names.push_back(text.substr(i, end == std::string::npos ? end : end - i));
                i = end == std::string::npos ? text.size() : end;
            }
        }
    } else {
        names.push_back(text);
    }
    // Wildcards and folders are tried only for a single name; several names are always files to
    // check.
    if (names.size() == 1) {
        const std::string& name = names[0];
        size_t file = NameStart(name);
        if (HasWildcard(name.substr(file)) && !NamesAnEntry(Resolve(name))) {
            // "C:\Docs\*.txt" changes the folder as well as the pattern. A folder that is not
            // there is refused before anything has been changed.
            if (file > 0) {
                std::string folder = Resolve(name.substr(0, file));
                if (!IsFolder(folder))
                    return {Outcome::Refused,
                            name + "\nPath not found.\nPlease verify the correct path was given."};
                m_folder = ActualCase(folder);
            }
            // Stays in force until SetFilterIndex clears it. Several patterns may be typed with
            // semicolons, such as "*.c;*.h".
            m_typedPatterns = Split(name.substr(file), ';');
            m_typed = name.substr(file);
            return {Outcome::ChangedFilter, ""};
        }
        // Tried before the default extension is added, so typing "Docs" opens that folder and does
        // not mean "Docs.txt".
        if (IsFolder(Resolve(name))) {
            m_folder = ActualCase(Resolve(name));
            m_typed.clear();
            return {Outcome::ChangedFolder, ""};
        }
    }
    return Check(names);
}

// All names pass or none: the first that fails returns before m_paths is touched. Messages mostly
// quote the name as typed, not with the extension added.
FileDialogModel::Result FileDialogModel::Check(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    std::vector<std::string> existing;
    for (const std::string& typed : names) {
        std::string name = WithDefaultExt(typed);
        std::string file = name.substr(NameStart(name));
        std::string path = Resolve(name);
        // A '?' is let through only when the path names an existing entry; the other forbidden
        // characters are refused in any case.
        const bool listed = file.find_first_of("<>|\"*") == std::string::npos && NamesAnEntry(path);
        if (file.empty() || (!listed && file.find_first_of("<>|\"*?") != std::string::npos) ||
            std::any_of(file.begin(), file.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            return {Outcome::Refused, typed + "\nThe filename is not valid."};
        // The folder has to exist for saving as well, even though the file itself need not.
        std::string folder = path.substr(0, NameStart(path));
        if (!IsFolder(folder))
            return {Outcome::Refused,
                    typed + "\nPath not found.\nPlease verify the correct path was given."};
        DWORD a = Attributes(path);
        // A folder of that name does not count as an existing file.
        bool exists = a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
        if (m_open && (m_flags & OFN_FILEMUSTEXIST) && !exists)
            return {Outcome::Refused,
                    typed + "\nFile not found.\nPlease verify the correct file name was given."};
        if (!m_open && exists && (m_flags & OFN_NOREADONLYRETURN) && (a & FILE_ATTRIBUTE_READONLY))
            return {Outcome::Refused, file + " is read-only.\nSave it under a different name."};
        if (exists)
            existing.push_back(file);
        paths.push_back(path);
    }
    // The paths wait in m_pending, and m_paths keeps its earlier value until Overwrite is called.
    // The question names only the first file that exists.
    if (!m_open && (m_flags & OFN_OVERWRITEPROMPT) && !existing.empty()) {
        m_pending = paths;
        return {Outcome::AskOverwrite,
                existing[0] + " already exists.\nDo you want to replace it?"};
    }
    m_paths = paths;
    return {Outcome::Accepted, ""};
}

void FileDialogModel::Overwrite() {
    // Without a pending question the accepted paths stay as they are, so a second call changes
    // nothing.
    if (!m_pending.empty())
        m_paths = m_pending;
    m_pending.clear();
}

// The first path when several were accepted, and empty as long as none was.
std::string FileDialogModel::PathName() const {
    return m_paths.empty() ? "" : m_paths[0];
}

std::string FileDialogModel::FileName() const {
    std::string p = PathName();
    return p.substr(NameStart(p));
}

std::string FileDialogModel::FileExt() const {
    std::string n = FileName();
    // Only the last dot counts: "a.tar.gz" has the extension "gz", and FileTitle gives "a.tar".
    size_t dot = n.rfind('.');
    return dot == std::string::npos ? "" : n.substr(dot + 1);
}

std::string FileDialogModel::FileTitle() const {
    std::string n = FileName();
    size_t dot = n.rfind('.');
    return dot == std::string::npos ? n : n.substr(0, dot);
}

// False when there is no default extension. With one, a file without any extension counts as
// different; letter case does not matter.
bool FileDialogModel::ExtensionDifferent() const {
    return !m_defaultExt.empty() &&
           cp1252::CompareNoCase(FileExt().c_str(), m_defaultExt.c_str()) != 0;
}

} // namespace platform
