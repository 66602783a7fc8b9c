/*
 * Splits a DOS pattern into a folder and a name part, reads the folder once and keeps a sorted
 * snapshot of the entries whose names match. Start does all the work and clears the previous
 * result first; callers then walk Matches, so files made or deleted later do not disturb a search
 * under way.
 */
#include "platform/core/DirSearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/core/Cp1252.h"
#include "platform/core/PathResolver.h"

BOOL DirSearch::Start(LPCTSTR lpszPattern) {
    m_matches.clear();
    std::string pattern = lpszPattern ? lpszPattern : "";
    size_t cut = pattern.find_last_of("\\/");
    // Without a slash a drive prefix still ends the folder part: "C:*.TXT" splits into "C:" and
    // "*.TXT".
    if (cut == std::string::npos && pattern.size() >= 2 && pattern[1] == ':')
        cut = 1;
    std::string dirPart = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
    std::string namePart = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    m_root = CString(dirPart);
    if (namePart.empty())
        return FALSE;

    std::string dir = dirPart.empty() ? std::string() : PathResolver::ToNative(dirPart.c_str());
    if (dir.empty())
        dir.push_back('.');
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr)
        return FALSE;
    if (dir.back() != '/')
        dir += '/';
    while (dirent* e = ::readdir(d)) {
        std::string native = e->d_name;
        CString name = PathResolver::NameFromNative(native);
        if (!PathResolver::MatchesWildcard(name, namePart.c_str()))
            continue;
        Match m;
        m.name = name;
        m.native = dir + native;
        struct stat st;
        // An entry that cannot be examined, such as a link that points nowhere, is still listed,
        // with size and times left at zero.
        if (::stat(m.native.c_str(), &st) == 0) {
            m.isDirectory = S_ISDIR(st.st_mode);
            m.isReadOnly = !(st.st_mode & S_IWUSR);
            m.size = static_cast<unsigned long long>(st.st_size);
            m.ctime = st.st_ctime;
            m.atime = st.st_atime;
            m.mtime = st.st_mtime;
        }
        m.isHidden = native.size() > 1 && native[0] == '.' && native != "..";
        m_matches.push_back(std::move(m));
    }
    ::closedir(d);
    std::sort(m_matches.begin(), m_matches.end(), [](const Match& a, const Match& b) {
        bool aDots = a.name == "." || a.name == "..";
        bool bDots = b.name == "." || b.name == "..";
        if (aDots != bDots)
            return aDots;
        int c = cp1252::CompareNoCase(a.name, b.name);
        // Names that differ only in case are ordered by their bytes, so the result does not depend
        // on the order readdir gave.
        return c != 0 ? c < 0 : a.name.str() < b.name.str();
    });
    return m_matches.empty() ? FALSE : TRUE;
}
