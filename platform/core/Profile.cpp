#include "platform/core/Profile.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/FolderLock.h"
#include "platform/core/IniFile.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/WinError.h"

namespace {

const char kWinIni[] = "WIN.INI";

std::string IniPath(LPCSTR fileName) {
    std::string name = fileName && *fileName ? fileName : kWinIni;
    if (platform::IsRootedPath(name))
        return platform::ToHostPath(name);
    return platform::ToHostPath(name, platform::WindowsDirectory());
}

platform::IniFile Read(LPCSTR fileName) {
    platform::IniFile ini;
    ini.Load(IniPath(fileName));
    return ini;
}

// One change to one INI file: read, changed and written back under the
// folder's lock, so a change another process makes meanwhile is not lost.
class Change {
public:
    explicit Change(LPCSTR fileName) : m_path(IniPath(fileName)), m_lock(m_path) {
        m_read = platform::ReadWholeFile(m_path, m_bytes);
        m_ini.Parse(m_read ? m_bytes : std::string());
    }
    platform::IniFile& Ini() { return m_ini; }
    bool Write() {
        // A change that changes nothing (the same value written again) leaves
        // the file alone: no rewrite, no flush to the disk.
        if (m_read && m_ini.Serialize() == m_bytes)
            return true;
        if (m_ini.Save(m_path))
            return true;
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }

private:
    std::string m_path;
    platform::FolderLock m_lock;
    std::string m_bytes;
    bool m_read = false;
    platform::IniFile m_ini;
};

// A list of strings, each ended by a NUL, plus a final NUL.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0)
        return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    DWORD at = 0;
    for (const std::string& item : items) {
        // Room for the item, its NUL and the closing NUL.
        if (at + item.size() + 2 > size) {
            DWORD room = size - 2 > at ? size - 2 - at : 0;
            std::memcpy(buffer + at, item.data(), room);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            SetLastError(ERROR_MORE_DATA);
            return size - 2;
        }
        std::memcpy(buffer + at, item.data(), item.size());
        at += static_cast<DWORD>(item.size());
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    if (at == 0 && size >= 2)
        buffer[1] = '\0';
    return at;
}

DWORD CopyText(const std::string& text, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0)
        return 0;
    DWORD n = static_cast<DWORD>(text.size());
    if (n >= size) {
        n = size - 1;
        SetLastError(ERROR_MORE_DATA);
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        return v.substr(1, v.size() - 2);
    return v;
}

std::string TrimRight(const char* s) {
    std::string t = s ? s : "";
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.pop_back();
    return t;
}

// A line break (or a ']' in a section name, '=' in a key) would change the
// file's structure on the next read, so such text is refused.
bool Storable(LPCSTR text, const char* forbidden) {
    if (!std::strpbrk(text, forbidden))
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

} // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                              DWORD size, LPCSTR fileName) {
    SetLastError(ERROR_SUCCESS);
    platform::IniFile ini = Read(fileName);
    if (!section)
        return CopyList(ini.SectionNames(), buffer, size);
    if (!key)
        return CopyList(ini.KeyNames(section), buffer, size);
    std::string value;
    if (ini.Get(section, key, value))
        return CopyText(Unquote(value), buffer, size);
    SetLastError(ERROR_FILE_NOT_FOUND);
    DWORD n = CopyText(TrimRight(defaultValue), buffer, size);
    return n;
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    if (!section || !key)
        return static_cast<UINT>(defaultValue);
    std::string value;
    if (!Read(fileName).Get(section, key, value))
        return static_cast<UINT>(defaultValue);
    value = Unquote(value);
    if (value.empty())
        return static_cast<UINT>(defaultValue);
    size_t i = 0;
    bool negative = false;
    if (value[i] == '-' || value[i] == '+')
        negative = value[i++] == '-';
    int64_t n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10 + (value[i] - '0');
        if (n > 0xFFFFFFFFLL)
            n = 0xFFFFFFFFLL; // saturate rather than wrap on absurd input
    }
    return static_cast<UINT>(negative ? -n : n);
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName) {
    if (!section)
        return CopyList({}, buffer, size);
    return CopyList(Read(fileName).SectionLines(section), buffer, size);
}

DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName) {
    return CopyList(Read(fileName).SectionNames(), buffer, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section) {
        // All NULL asks to flush a cache; there is none.
        if (!key && !value)
            return TRUE;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (key && value &&
        (!Storable(section, "\r\n]") || !Storable(key, "\r\n=") || !Storable(value, "\r\n")))
        return FALSE;
    Change change(fileName);
    platform::IniFile& ini = change.Ini();
    if (!key) {
        if (!ini.DeleteSection(section))
            return TRUE;
    } else if (!value) {
        if (!ini.DeleteKey(section, key))
            return TRUE;
    } else {
        ini.Set(section, key, value);
    }
    return change.Write() ? TRUE : FALSE;
}

BOOL WritePrivateProfileSection(LPCSTR section, LPCSTR lines, LPCSTR fileName) {
    if (!section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!Storable(section, "\r\n]"))
        return FALSE;
    std::vector<std::string> list;
    for (LPCSTR p = lines; p && *p; p += std::strlen(p) + 1) {
        if (!Storable(p, "\r\n"))
            return FALSE;
        list.emplace_back(p);
    }
    Change change(fileName);
    platform::IniFile& ini = change.Ini();
    if (!lines) {
        if (!ini.DeleteSection(section))
            return TRUE;
    } else {
        ini.ReplaceSection(section, list);
    }
    return change.Write() ? TRUE : FALSE;
}

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, kWinIni);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, kWinIni);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, kWinIni);
}
