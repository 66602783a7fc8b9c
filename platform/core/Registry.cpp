/*
 * Implements the Windows-style registry calls on top of RegistryStore. An open handle only carries
 * a key path, and the process-wide set behind RegistryState() tells which handles are valid. A
 * call that touches keys builds a Session, which takes the locks and loads the file, resolves
 * handle and sub-key through Open, then reads the key or changes it in memory and ends with
 * Commit. The mutex is not recursive, so code running under a Session must not start another one
 * or call RegCloseKey.
 */
#include "platform/core/Registry.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/FolderLock.h"
#include "platform/core/RegistryStore.h"

// Holds a path rather than a RegistryStore::Key pointer, because the store is loaded anew for each
// call and its keys die with the Session. A handle thus follows the name: if its key is deleted
// and created again, the handle works again.
struct HKEY__ {
    std::vector<std::string> path;
};

using platform::RegistryStore;

namespace {

typedef std::vector<std::string> Path;

struct OpenKeys {
    // Held by a Session for its whole life, so it guards `handles` and also runs this process's
    // key operations one at a time.
    std::mutex lock;
    // Handles made by NewHandle stay here until RegCloseKey erases and deletes them; the
    // predefined ones are never entered.
    std::set<HKEY> handles;
};

OpenKeys& RegistryState() {
    static OpenKeys state;
    return state;
}

// These handles are constants cast to pointers, so they must not be dereferenced or deleted.
bool IsPredefined(HKEY key) {
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

// Caller holds the lock.
bool KeyPath(HKEY key, Path& path) {
    // The set is searched before key->path is read, so a value that is not in it is refused
    // without being dereferenced.
    if (key == HKEY_CLASSES_ROOT)
        path = {"HKEY_LOCAL_MACHINE", "SOFTWARE", "Classes"};
    else if (key == HKEY_CURRENT_USER)
        path = {"HKEY_CURRENT_USER"};
    else if (key == HKEY_LOCAL_MACHINE)
        path = {"HKEY_LOCAL_MACHINE"};
    else if (RegistryState().handles.count(key))
        path = key->path;
    else
        return false;
    return true;
}

// Splits at backslashes and drops empty parts: "\Run\\Once\" adds Run and Once. The loop also
// visits the terminator, which flushes the last part. NULL or "" returns the path unchanged.
Path Join(Path path, LPCSTR subKey) {
    std::string part;
    for (LPCSTR p = subKey ? subKey : "";; ++p) {
        if (*p == '\\' || *p == '\0') {
            if (!part.empty())
                path.push_back(part);
            part.clear();
            if (!*p)
                break;
        } else {
            part += *p;
        }
    }
    return path;
}

// One registry call: the locks, the file's contents and the key in question.
class Session {
public:
    Session() : m_guard(RegistryState().lock) { m_intact = m_store.Load(); }

    // The key named by a handle (and sub-key); NULL with `error` set when
    // there is none.
    RegistryStore::Key* Open(HKEY key, LPCSTR subKey, LONG& error, bool create = false) {
        Path path;
        if (!KeyPath(key, path)) {
            error = ERROR_INVALID_HANDLE;
            return nullptr;
        }
        bool predefined = IsPredefined(key);
        // A handle's own key must exist even when `create` is set, since creation covers only the
        // sub-key. It may have been deleted after the handle was opened.
        if (!predefined && !m_store.Find(path)) {
            error = ERROR_KEY_DELETED;
            return nullptr;
        }
        // Makes a predefined key usable when the file does not mention it yet. The addition is in
        // memory and reaches the file only if the caller commits.
        if (predefined)
            m_store.Create(path);
        m_path = Join(path, subKey);
        RegistryStore::Key* k = create ? m_store.Create(m_path) : m_store.Find(m_path);
        if (!k)
            error = ERROR_FILE_NOT_FOUND;
        return k;
    }
    const Path& LastPath() const { return m_path; }
    RegistryStore& Store() { return m_store; }

    // A damaged file is read as far as it goes but never written over, so
    // nothing in it is lost.
    LONG Commit() {
        if (!m_intact) {
            std::fprintf(stderr, "registry not changed: %s\n", m_store.Error().c_str());
            return ERROR_BADDB;
        }
        return m_store.SaveChanges() ? ERROR_SUCCESS : ERROR_CANTWRITE;
    }

private:
    // Declaration order matters: the mutex is taken first, then the folder lock, and only then
    // does the constructor body load the store. Destruction runs in reverse, so both locks outlast
    // the store.
    std::lock_guard<std::mutex> m_guard;
    // Other processes change the same file: the whole call runs under the
    // folder's lock, so neither change is lost.
    platform::FolderLock m_folder{RegistryStore::FilePath()};
    RegistryStore m_store;
    Path m_path;
    bool m_intact = true;
};

// Caller holds the lock, here through its Session. RegCloseKey frees the handle.
HKEY NewHandle(const Path& path) {
    HKEY h = new HKEY__{path};
    RegistryState().handles.insert(h);
    return h;
}

// Query-style copy: a NULL buffer asks for the size, a short one gets
// ERROR_MORE_DATA; the size needed comes back either way.
LONG CopyData(const std::string& data, LPBYTE out, LPDWORD size) {
    if (!size)
        return out ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    // The capacity is saved before *size is overwritten with the length needed. For 6 bytes of
    // data and *size 4, the caller gets ERROR_MORE_DATA and 6.
    DWORD have = *size;
    *size = static_cast<DWORD>(data.size());
    if (!out)
        return ERROR_SUCCESS;
    if (have < data.size())
        return ERROR_MORE_DATA;
    std::memcpy(out, data.data(), data.size());
    return ERROR_SUCCESS;
}

// Name copy for the enumerations: `size` in characters, terminator included
// going in and excluded coming out.
LONG CopyName(const std::string& name, LPSTR out, LPDWORD size) {
    if (!out || !size)
        return ERROR_INVALID_PARAMETER;
    // "Run" needs *size of at least 4 and comes back with 3. A short buffer leaves *size as it
    // was, so the caller does not learn the length needed.
    if (*size < name.size() + 1)
        return ERROR_MORE_DATA;
    std::memcpy(out, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Looks the key up without creating it first, so that the disposition can tell an existing key
// from a new one. *result stays NULL on every later failure.
LONG OpenKey(HKEY key, LPCSTR subKey, PHKEY result, bool create, LPDWORD disposition) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Session s;
    LONG error = ERROR_SUCCESS;
    bool existed = s.Open(key, subKey, error) != nullptr;
    // Only a missing sub-key is worth creating; an invalid handle or a deleted parent key fails
    // for RegCreateKey too.
    if (!existed && (!create || error != ERROR_FILE_NOT_FOUND))
        return error;
    if (!existed) {
        s.Open(key, subKey, error, true);
        // Saved before the handle is made, so a failed write leaves no handle behind.
        if (LONG e = s.Commit(); e != ERROR_SUCCESS)
            return e;
    }
    if (disposition)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = NewHandle(s.LastPath());
    return ERROR_SUCCESS;
}

LONG SetValue(HKEY key, LPCSTR subKey, LPCSTR name, DWORD type, const BYTE* data, DWORD size) {
    if (size && !data)
        return ERROR_INVALID_PARAMETER;
    std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // Text is cut at its first NUL and given exactly one: the bytes "ab", NUL, "cd" and a bare
        // "ab" without terminator are both stored as "ab" plus NUL.
        bytes = bytes.substr(0, bytes.find('\0'));
        bytes.push_back('\0');
    }
    Session s;
    LONG error = ERROR_SUCCESS;
    // Creation is asked for only with a sub-key; otherwise the target is the handle's own key,
    // which Open requires to exist.
    RegistryStore::Key* k = s.Open(key, subKey, error, subKey && *subKey);
    if (!k)
        return error;
    std::string n = name ? name : "";
    // An existing value keeps its place and the spelling of its name; a new one goes last, which
    // gives RegEnumValue its order.
    if (RegistryStore::Value* v = k->FindValue(n)) {
        v->type = type;
        v->data = bytes;
    } else {
        k->values.push_back({n, type, bytes});
    }
    return s.Commit();
}

} // namespace

LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result) {
    return OpenKey(key, subKey, result, false, nullptr);
}

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
    return OpenKey(key, subKey, result, false, nullptr);
}

LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result) {
    return OpenKey(key, subKey, result, true, nullptr);
}

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition) {
    return OpenKey(key, subKey, result, true, disposition);
}

LONG RegCloseKey(HKEY key) {
    if (IsPredefined(key))
        return ERROR_SUCCESS;
    // No Session here: closing concerns the handle set alone, so the file is neither locked nor
    // read.
    std::lock_guard<std::mutex> guard(RegistryState().lock);
    if (!RegistryState().handles.erase(key))
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR data, PLONG size) {
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    Session s;
    LONG error = ERROR_SUCCESS;
    RegistryStore::Key* k = s.Open(key, subKey, error);
    if (!k)
        return error;
    // Stands in for a missing default value: one NUL, so the size reported is 1.
    std::string text(1, '\0');
    if (RegistryStore::Value* v = k->FindValue("")) {
        if (v->type != REG_SZ && v->type != REG_EXPAND_SZ)
            return ERROR_INVALID_DATA;
        text = v->data;
    }
    if (!size)
        return ERROR_SUCCESS;
    // PLONG is signed; a negative size counts as no room at all instead of turning into a huge
    // unsigned one.
    DWORD n = *size < 0 ? 0 : static_cast<DWORD>(*size);
    LONG result = CopyData(text, reinterpret_cast<LPBYTE>(data), &n);
    *size = static_cast<LONG>(n);
    return result;
}

LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    Session s;
    LONG error = ERROR_SUCCESS;
    RegistryStore::Key* k = s.Open(key, nullptr, error);
    if (!k)
        return error;
    RegistryStore::Value* v = k->FindValue(name ? name : "");
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    // Set before the copy, so the type is known even when the buffer is NULL or too short.
    if (type)
        *type = v->type;
    return CopyData(v->data, data, size);
}

LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD) {
    if (type != REG_SZ || !data)
        return ERROR_INVALID_PARAMETER;
    return SetValue(key, subKey, nullptr, REG_SZ, reinterpret_cast<const BYTE*>(data),
                    static_cast<DWORD>(std::strlen(data) + 1));
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    return SetValue(key, nullptr, name, type, data, size);
}

LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD nameSize) {
    // `nameSize` is this function's own copy, so the length written back does not reach the
    // caller.
    return RegEnumKeyEx(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR keyClass,
                  LPDWORD classSize, PFILETIME lastWrite) {
    Session s;
    LONG error = ERROR_SUCCESS;
    RegistryStore::Key* k = s.Open(key, nullptr, error);
    if (!k)
        return error;
    // The index applies to the keys as they are in this call. Deleting a sub-key moves later ones
    // down by one, so a loop that deletes should stay at index 0 or run backwards.
    if (index >= k->children.size())
        return ERROR_NO_MORE_ITEMS;
    // The store keeps neither classes nor write times, so these come back empty and zero.
    if (keyClass && classSize && *classSize)
        keyClass[0] = '\0';
    if (classSize)
        *classSize = 0;
    if (lastWrite)
        *lastWrite = FILETIME{0, 0};
    return CopyName(k->children[index]->name, name, nameSize);
}

LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type,
                  LPBYTE data, LPDWORD dataSize) {
    Session s;
    LONG error = ERROR_SUCCESS;
    RegistryStore::Key* k = s.Open(key, nullptr, error);
    if (!k)
        return error;
    if (index >= k->values.size())
        return ERROR_NO_MORE_ITEMS;
    const RegistryStore::Value& v = k->values[index];
    // The name is copied first; if it does not fit, type and data are left alone. Once it fits,
    // *nameSize holds the length without terminator, so callers must reset it before the next
    // call, even when retrying after the data was too long.
    if (LONG e = CopyName(v.name, name, nameSize); e != ERROR_SUCCESS)
        return e;
    if (type)
        *type = v.type;
    return CopyData(v.data, data, dataSize);
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey) {
    // An empty sub-key is refused here, unlike in RegOpenKey, where it means the handle's own key.
    if (!subKey || !*subKey)
        return ERROR_INVALID_PARAMETER;
    Session s;
    LONG error = ERROR_SUCCESS;
    if (!s.Open(key, subKey, error))
        return error;
    // Handles to the removed keys stay in the set: using them gives ERROR_KEY_DELETED, and they
    // still need RegCloseKey.
    s.Store().Remove(s.LastPath());
    return s.Commit();
}

LONG RegDeleteValue(HKEY key, LPCSTR name) {
    Session s;
    LONG error = ERROR_SUCCESS;
    RegistryStore::Key* k = s.Open(key, nullptr, error);
    if (!k)
        return error;
    if (!k->RemoveValue(name ? name : ""))
        return ERROR_FILE_NOT_FOUND;
    return s.Commit();
}
