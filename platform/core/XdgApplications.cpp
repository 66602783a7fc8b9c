/*
 * Finds the program the desktop would open a MIME type with. DefaultProgramForMimeType drives the
 * rest: it reads the mimeapps.list files in order of precedence, takes the entry ids for the type,
 * finds each entry's file with FindDesktopEntry, and resolves the Exec line from DesktopEntryExec
 * to an executable with ExecProgram. An entry that fails at one of these steps is passed over for
 * the next. The parsers work on text alone, and nothing is kept between calls.
 */
#include "platform/core/XdgApplications.h"
#include "platform/core/UserFolders.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// '\r' counts as a blank, so files with CRLF line ends parse the same.
std::string XdgTrim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A file that cannot be read gives an empty text, which has no entries, so callers need no check
// for missing files.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Folders usually pass the X_OK test as well, so the check for a regular file is needed.
bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Empty items are dropped, so "a.desktop;;b.desktop;" gives two.
std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, separator))
        if (!XdgTrim(item).empty())
            out.push_back(XdgTrim(item));
    return out;
}

// Calls `line(key, value)` for each entry of `group`.
template <typename F> void ForEachEntry(const std::string& text, const std::string& group, F line) {
    std::istringstream in(text);
    std::string raw;
    bool inGroup = false;
    while (std::getline(in, raw)) {
        const std::string s = XdgTrim(raw);
        if (s.empty() || s[0] == '#')
            continue;
        // Each header switches reading on or off. In a desktop entry, a "[Desktop Action ...]"
        // group therefore ends "[Desktop Entry]", and its own Exec line is not taken for the main
        // one.
        if (s[0] == '[') {
            inGroup = s == "[" + group + "]";
            continue;
        }
        // Split at the first '=', so a value may contain further ones.
        const size_t eq = s.find('=');
        if (inGroup && eq != std::string::npos)
            line(XdgTrim(s.substr(0, eq)), XdgTrim(s.substr(eq + 1)));
    }
}

std::string Home() {
    return EnvOr("HOME", "/");
}

// The order is the precedence: the user's folder comes first, so an entry there hides an installed
// one with the same id.
std::vector<std::string> DataDirs() {
    std::vector<std::string> dirs = {EnvOr("XDG_DATA_HOME", Home() + "/.local/share")};
    for (const std::string& d :
         SplitList(EnvOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':'))
        dirs.push_back(d);
    return dirs;
}

// The user's configuration comes first, then the system's, then the data folders; earlier files
// win because DefaultProgramForMimeType tries them in this order.
std::vector<std::string> MimeAppsFiles() {
    std::vector<std::string> files = {EnvOr("XDG_CONFIG_HOME", Home() + "/.config") +
                                      "/mimeapps.list"};
    for (const std::string& d : SplitList(EnvOr("XDG_CONFIG_DIRS", "/etc/xdg"), ':'))
        files.push_back(d + "/mimeapps.list");
    for (const std::string& d : DataDirs())
        files.push_back(d + "/applications/mimeapps.list");
    return files;
}

} // namespace

std::string FindDesktopEntry(const std::string& id) {
    // The id is joined to a folder as a bare file name; a '/' or a leading ".." could lead out of
    // it.
    if (id.empty() || id.find('/') != std::string::npos || id.rfind("..", 0) == 0)
        return std::string();
    for (const std::string& d : DataDirs()) {
        const std::string path = d + "/applications/" + id;
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return path;
    }
    return std::string();
}

std::vector<std::string> EntriesForMimeType(const std::string& text, const std::string& group,
                                            const std::string& mimeType) {
    std::vector<std::string> out;
    ForEachEntry(text, group, [&](const std::string& key, const std::string& value) {
        // The first line for the type that gives a list counts, and later ones add nothing. The
        // type must match exactly, case included.
        if (key == mimeType && out.empty())
            out = SplitList(value, ';');
    });
    return out;
}

std::vector<std::string> DefaultEntriesFromMimeApps(const std::string& text,
                                                    const std::string& mimeType) {
    return EntriesForMimeType(text, "Default Applications", mimeType);
}

// Splits an Exec line into words, with quotes resolved and field codes taken out: "/opt/my
// app/run" in quotes followed by --open %f gives the two words /opt/my app/run and --open. An
// empty result means a blank line, an unclosed quote or a lone '%' at the end.
std::vector<std::string> ExecWords(const std::string& exec) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() &&
                       std::string("\"`$\\").find(exec[i + 1]) != std::string::npos) {
                // Inside quotes a backslash escapes only a double quote, a backquote, a dollar
                // sign or another backslash; before other characters it stays in the word.
                word += exec[++i];
            } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
                // A percent sign is doubled in quotes too, as the desktop
                // (GLib) reads it.
                word += exec[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        // Set for quotes and field codes too, so a word may end up with no characters.
        inWord = true;
        if (c == '"') {
            quoted = true;
        } else if (c == '%') {
            if (i + 1 >= exec.size())
                return {};
            const char code = exec[++i];
            if (code == '%')
                word += '%';
            // Any other field code stands for what the launcher adds: gone.
        } else {
            word += c;
        }
    }
    if (quoted)
        return {};
    if (inWord && !word.empty())
        words.push_back(word);
    // A field code standing alone, such as %f, or an empty pair of quotes leaves an empty word,
    // which is dropped here.
    std::vector<std::string> out;
    for (const std::string& w : words)
        if (!w.empty())
            out.push_back(w);
    return out;
}

std::string DesktopEntryExec(const std::string& text) {
    std::string exec;
    ForEachEntry(text, "Desktop Entry", [&](const std::string& key, const std::string& value) {
        if (key == "Exec" && exec.empty())
            exec = value;
    });
    return exec;
}

// Only the first word matters. With a '/' in it, it must be an absolute path, so "bin/app" gives
// nothing; a bare name is looked up in the folders of PATH, and the first executable file wins.
std::string ExecProgram(const std::string& exec) {
    const std::vector<std::string> words = ExecWords(exec);
    if (words.empty())
        return std::string();
    const std::string& first = words[0];
    if (first.find('/') != std::string::npos)
        return first[0] == '/' && IsExecutableFile(first) ? first : std::string();
    for (const std::string& dir : SplitList(EnvOr("PATH", "/usr/bin:/bin"), ':'))
        if (IsExecutableFile(dir + "/" + first))
            return dir + "/" + first;
    return std::string();
}

std::string DefaultProgramForMimeType(const std::string& mimeType) {
    std::vector<std::string> mimeApps;
    // Read once and kept in order of precedence, since the same texts are searched for three
    // groups.
    for (const std::string& file : MimeAppsFiles())
        mimeApps.push_back(ReadText(file));
    // The lambda below holds this by reference. It is still empty while the defaults are searched,
    // so a removed association does not rule out an explicit default; it has to be filled before
    // the two later searches.
    std::vector<std::string> removed;
    // The program of the first of the entries that `group` of the texts
    // names for the type, skipping those in `removed`.
    const auto firstProgram = [&](const std::vector<std::string>& texts, const char* group) {
        for (const std::string& text : texts) {
            for (const std::string& id : EntriesForMimeType(text, group, mimeType)) {
                if (std::find(removed.begin(), removed.end(), id) != removed.end())
                    continue;
                const std::string entry = FindDesktopEntry(id);
                // An id without an entry file gives an empty program, and the loop goes on to the
                // next id.
                const std::string program =
                    entry.empty() ? std::string() : ExecProgram(DesktopEntryExec(ReadText(entry)));
                if (!program.empty())
                    return program;
            }
        }
        return std::string();
    };
    std::string program = firstProgram(mimeApps, "Default Applications");
    if (!program.empty())
        return program;
    // Most desktops name no default for most types: the file manager then
    // opens the file with a program that says it handles the type, the ones
    // the user added first, then those installed, leaving out any the user
    // removed.
    for (const std::string& text : mimeApps)
        for (const std::string& id : EntriesForMimeType(text, "Removed Associations", mimeType))
            removed.push_back(id);
    program = firstProgram(mimeApps, "Added Associations");
    if (!program.empty())
        return program;
    // The caches are read only when the user's lists gave no program. Their "MIME Cache" group has
    // the same form of type and entry ids, so the same search serves, and an empty string is
    // returned when it finds nothing.
    std::vector<std::string> caches;
    for (const std::string& dir : DataDirs())
        caches.push_back(ReadText(dir + "/applications/mimeinfo.cache"));
    return firstProgram(caches, "MIME Cache");
}

} // namespace platform
