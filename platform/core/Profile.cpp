#include "platform/core/Profile.h"

#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/FileStamp.h"
#include "platform/core/FolderLock.h"
#include "platform/core/IniFile.h"
#include "platform/core/ProfileBatch.h"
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

using platform::FileStamp;

using Edit = std::function<bool(platform::IniFile&)>;
using Held = std::function<bool(const platform::IniFile&)>;

// Applies an edit and reads the result back as a read of the written file
// would (values trimmed, quotes as written), so a batch of edits comes out
// exactly as the same edits written one by one.
bool ApplyAsWritten(platform::IniFile& ini, const Edit& edit) {
    if (!edit(ini))
        return false;
    ini.Parse(ini.Serialize());
    return true;
}

// A change held back by a batch.  A plain one (IniFile::SetsAsRead) leaves
// the file as a read of it would: it needs no writing and reading again,
// which would make a batch of thousands of changes cost the square of that.
struct Pending {
    Edit edit;
    bool plain = false;
};

bool Apply(platform::IniFile& ini, const Pending& change) {
    return change.plain ? change.edit(ini) : ApplyAsWritten(ini, change.edit);
}

// One settings file as this process last saw it, with the changes of an
// open batch applied on top.
struct CachedFile {
    bool valid = false;
    FileStamp stamp;
    int64_t readAt = 0;
    bool read = false;
    std::string bytes; // as on disk
    platform::IniFile ini;
    std::vector<Pending> pending;
};

// The process's settings files kept in memory, so a read costs one stat
// instead of reading and parsing the whole file.
class ProfileCache {
public:
    static ProfileCache& Get() {
        static ProfileCache cache;
        return cache;
    }

    template <typename F> auto Read(LPCSTR fileName, F&& use) {
        std::lock_guard<std::mutex> guard(m_lock);
        CachedFile& file = Fresh(IniPath(fileName));
        return use(static_cast<const platform::IniFile&>(file.ini));
    }

    // `edit` returns false when it changed nothing; `held` (when given) says
    // whether the file already holds what the edit would make of it, so
    // that nothing is locked, read again or written for it.  `plain` says
    // the edit keeps the file as it reads and changes it whenever `held`
    // says no.
    bool Change(LPCSTR fileName, const Edit& edit, const Held& held = {}, bool plain = false) {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_batchDepth > 0) {
            // A batch is one burst of work: its file is found and checked
            // once, and the end of the batch applies its changes to the
            // file as it is then.
            auto [at, first] = m_batchPaths.try_emplace(fileName ? fileName : "");
            if (first)
                at->second = IniPath(fileName);
            CachedFile& file = first ? Fresh(at->second) : m_files[at->second];
            if (held && held(file.ini))
                return true;
            if (plain) {
                if (edit(file.ini))
                    file.pending.push_back({edit, true});
                return true;
            }
            const std::string before = file.ini.Serialize();
            if (!edit(file.ini))
                return true;
            std::string after = file.ini.Serialize();
            file.ini.Parse(after);
            // The same value written again is no change to write.
            if (after != before)
                file.pending.push_back({edit, false});
            return true;
        }
        const std::string path = IniPath(fileName);
        if (held && held(Fresh(path).ini))
            return true;
        platform::FolderLock lock(path);
        CachedFile& file = Reread(path);
        if (!edit(file.ini))
            return true;
        return WriteBack(path, file);
    }

    void BeginBatch() {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_batchDepth;
    }

    void EndBatch() {
        std::lock_guard<std::mutex> guard(m_lock);
        if (--m_batchDepth > 0)
            return;
        m_batchPaths.clear();
        for (auto& [path, file] : m_files) {
            if (file.pending.empty())
                continue;
            std::vector<Pending> edits = std::move(file.pending);
            file.pending.clear();
            file.valid = false; // what is kept holds the edits already
            platform::FolderLock lock(path);
            CachedFile& now = Reread(path);
            bool changed = false;
            for (const Pending& edit : edits)
                changed = Apply(now.ini, edit) || changed;
            if (changed)
                WriteBack(path, now);
        }
    }

private:
    // Reads the file when it changed since it was last read (or may have),
    // keeping the parsed contents when the bytes are the same.
    CachedFile& Fresh(const std::string& path) {
        CachedFile& file = m_files[path];
        const FileStamp stamp = FileStamp::Of(path);
        if (file.valid && file.stamp.StillCurrent(stamp, file.readAt))
            return file;
        std::string bytes;
        const bool read = platform::ReadWholeFile(path, bytes);
        if (!file.valid || read != file.read || bytes != file.bytes) {
            file.read = read;
            file.bytes = std::move(bytes);
            file.ini.Parse(file.read ? file.bytes : std::string());
            // A batch's changes stay on top of what another process wrote.
            for (const Pending& edit : file.pending)
                Apply(file.ini, edit);
        }
        file.valid = true;
        file.stamp = stamp;
        file.readAt = FileStamp::Now();
        return file;
    }

    // Under the folder's lock: the file exactly as on disk now.
    CachedFile& Reread(const std::string& path) {
        CachedFile& file = m_files[path];
        file.stamp = FileStamp::Of(path);
        std::string bytes;
        const bool read = platform::ReadWholeFile(path, bytes);
        if (!file.valid || read != file.read || bytes != file.bytes || !file.pending.empty()) {
            file.read = read;
            file.bytes = std::move(bytes);
            file.ini.Parse(file.read ? file.bytes : std::string());
        }
        file.valid = true;
        file.readAt = FileStamp::Now();
        return file;
    }

    bool WriteBack(const std::string& path, CachedFile& file) {
        std::string text = file.ini.Serialize();
        // A change that changes nothing (the same value written again) leaves
        // the file alone: no rewrite, no flush to the disk.
        if (!(file.read && text == file.bytes)) {
            if (!platform::WriteFileReplacing(path, text)) {
                file.valid = false;
                SetLastError(ERROR_ACCESS_DENIED);
                return false;
            }
            file.read = true;
            file.bytes = std::move(text);
            file.stamp = FileStamp::Of(path);
            file.readAt = FileStamp::Now();
        }
        // What is kept is what a later read of the file gives.
        file.ini.Parse(file.bytes);
        return true;
    }

    std::mutex m_lock;
    int m_batchDepth = 0;
    std::map<std::string, std::string> m_batchPaths; // file name -> path, while a batch is open
    std::map<std::string, CachedFile> m_files;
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
    return ProfileCache::Get().Read(fileName, [&](const platform::IniFile& ini) -> DWORD {
        if (!section)
            return CopyList(ini.SectionNames(), buffer, size);
        if (!key)
            return CopyList(ini.KeyNames(section), buffer, size);
        std::string value;
        if (ini.Get(section, key, value))
            return CopyText(Unquote(value), buffer, size);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return CopyText(TrimRight(defaultValue), buffer, size);
    });
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    if (!section || !key)
        return static_cast<UINT>(defaultValue);
    std::string value;
    if (!ProfileCache::Get().Read(
            fileName, [&](const platform::IniFile& ini) { return ini.Get(section, key, value); }))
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
    return ProfileCache::Get().Read(fileName, [&](const platform::IniFile& ini) {
        return CopyList(ini.SectionLines(section), buffer, size);
    });
}

DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName) {
    return ProfileCache::Get().Read(fileName, [&](const platform::IniFile& ini) {
        return CopyList(ini.SectionNames(), buffer, size);
    });
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section) {
        // All NULL asks to flush the cache: every change is written as it
        // is made, or when its batch ends.
        if (!key && !value)
            return TRUE;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (key && value &&
        (!Storable(section, "\r\n]") || !Storable(key, "\r\n=") || !Storable(value, "\r\n")))
        return FALSE;
    const std::string s = section;
    const std::string k = key ? key : "";
    const std::string v = value ? value : "";
    const bool hasKey = key != nullptr, hasValue = value != nullptr;
    // A value written again as it stands (a save writes every option each
    // time) changes nothing.
    const auto held = [s, k, v, hasKey, hasValue](const platform::IniFile& ini) {
        std::string now;
        return hasKey && hasValue && ini.Get(s, k, now) && now == v;
    };
    return ProfileCache::Get().Change(
               fileName,
               [s, k, v, hasKey, hasValue](platform::IniFile& ini) {
                   if (!hasKey)
                       return ini.DeleteSection(s);
                   if (!hasValue)
                       return ini.DeleteKey(s, k);
                   ini.Set(s, k, v);
                   return true;
               },
               held, hasKey && hasValue && platform::IniFile::SetsAsRead(s, k, v))
               ? TRUE
               : FALSE;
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
    const std::string s = section;
    const bool remove = lines == nullptr;
    return ProfileCache::Get().Change(fileName,
                                      [s, remove, list](platform::IniFile& ini) {
                                          if (remove)
                                              return ini.DeleteSection(s);
                                          ini.ReplaceSection(s, list);
                                          return true;
                                      })
               ? TRUE
               : FALSE;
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

namespace platform {

ProfileBatch::ProfileBatch() {
    ProfileCache::Get().BeginBatch();
}

ProfileBatch::~ProfileBatch() {
    ProfileCache::Get().EndBatch();
}

} // namespace platform
