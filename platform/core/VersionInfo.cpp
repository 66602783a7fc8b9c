/*
 * Answers the file version calls from version texts kept in the registry. GetFileVersionInfoSize
 * and GetFileVersionInfo both find the text with FindVersion and turn it into a VersionBlock with
 * BuildBlock; one returns the block's size, the other copies the block out. VerQueryValue then
 * gives a pointer into the caller's copy. Nothing is cached, so each of the first two calls
 * searches the registry anew.
 */
#include "platform/core/VersionInfo.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

#include "platform/core/Cp1252.h"
#include "platform/core/Registry.h"
#include "platform/core/SystemPaths.h"

namespace {

// Seven letters and the terminator fill the eight bytes, which are copied and compared whole.
const char kMagic[8] = "QORVERS";

struct VersionBlock {
    char magic[8];
    VS_FIXEDFILEINFO fixed;
};

// "1.2.3.4" as the two 32-bit halves; false on anything else.
bool ParseVersion(const std::string& text, DWORD& ms, DWORD& ls) {
    // Parts that the text leaves out stay 0, so "1.2" reads as 1.2.0.0.
    DWORD parts[4] = {0, 0, 0, 0};
    size_t n = 0, i = 0;
    while (i < text.size()) {
        if (n == 4)
            return false;
        size_t end = text.find('.', i);
        std::string part = text.substr(i, end == std::string::npos ? end : end - i);
        // At most five digits, and digits only, so stoul neither throws nor overflows. A value
        // such as 70000 still gets through and is refused by the 16-bit check below.
        if (part.empty() || part.size() > 5 ||
            part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        unsigned long v = std::stoul(part);
        if (v > 0xFFFF)
            return false;
        parts[n++] = static_cast<DWORD>(v);
        if (end == std::string::npos)
            break;
        i = end + 1;
    }
    if (n == 0)
        return false;
    ms = (parts[0] << 16) | parts[1];
    ls = (parts[2] << 16) | parts[3];
    return true;
}

bool BuildBlock(const std::string& text, VersionBlock& block) {
    // The flag, subtype and date fields are not set below, so they keep the 0 from here.
    std::memset(&block, 0, sizeof block);
    std::memcpy(block.magic, kMagic, sizeof kMagic);
    VS_FIXEDFILEINFO& f = block.fixed;
    f.dwSignature = VS_FFI_SIGNATURE;
    f.dwStrucVersion = VS_FFI_STRUCVERSION;
    f.dwFileOS = VOS__WINDOWS32;
    f.dwFileType = VFT_APP;
    // "1.2 3.4" gives the file version 1.2 and the product version 3.4. Without a blank, substr
    // takes the whole text for the file version.
    size_t blank = text.find(' ');
    std::string file = text.substr(0, blank);
    std::string product = blank == std::string::npos ? file : text.substr(blank + 1);
    return ParseVersion(file, f.dwFileVersionMS, f.dwFileVersionLS) &&
           ParseVersion(product, f.dwProductVersionMS, f.dwProductVersionLS);
}

// The registered version text for a file; false when there is none.
bool FindVersion(LPCSTR file, std::string& text) {
    if (!file || !*file) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::string host = platform::ToHostPath(file);
    struct stat st;
    if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    std::string base = file;
    // "C:\bin\QOR" gives "QOR". With no separator, npos + 1 wraps to 0 and the name is kept whole.
    base = base.substr(base.find_last_of("\\/:") + 1);
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_LOCAL_MACHINE, QOR_FILE_VERSIONS_KEY, &key) != ERROR_SUCCESS) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return false;
    }
    std::string byName;
    bool found = false;
    for (DWORD i = 0;; ++i) {
        char name[1024], data[256];
        // RegEnumValue overwrites the sizes, so they are set again on each pass. One byte of
        // `data` is held back for the terminator added below.
        DWORD nameSize = sizeof name, dataSize = sizeof data - 1, type = 0;
        LONG r = RegEnumValue(key, i, name, &nameSize, nullptr, &type,
                              reinterpret_cast<LPBYTE>(data), &dataSize);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r != ERROR_SUCCESS || type != REG_SZ)
            continue;
        data[dataSize] = '\0';
        // A rooted entry that names the file ends the search at once. A bare name is only
        // remembered, because a later entry may still match by path; the first such name with a
        // text is the one kept.
        if (platform::IsRootedPath(name)) {
            if (platform::ToHostPath(name) == host) {
                text = data;
                found = true;
                break;
            }
        } else if (byName.empty() && cp1252::CompareNoCase(name, base.c_str()) == 0) {
            byName = data;
        }
    }
    RegCloseKey(key);
    if (!found && !byName.empty()) {
        text = byName;
        found = true;
    }
    if (!found)
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return found;
}

} // namespace

DWORD GetFileVersionInfoSize(LPCSTR file, LPDWORD handle) {
    if (handle)
        *handle = 0;
    std::string text;
    VersionBlock block;
    if (!FindVersion(file, text))
        return 0;
    if (!BuildBlock(text, block)) {
        SetLastError(ERROR_INVALID_DATA);
        return 0;
    }
    return sizeof(VersionBlock);
}

BOOL GetFileVersionInfo(LPCSTR file, DWORD, DWORD size, LPVOID data) {
    std::string text;
    VersionBlock block;
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!FindVersion(file, text))
        return FALSE;
    if (!BuildBlock(text, block)) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    if (size < sizeof block) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, &block, sizeof block);
    return TRUE;
}

// The pointer handed out leads into `block` itself, so it is valid only as long as the caller's
// buffer.
BOOL VerQueryValue(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length) {
    if (!block || !subBlock || !buffer ||
        std::memcmp(static_cast<const VersionBlock*>(block)->magic, kMagic, sizeof kMagic) != 0)
        return FALSE;
    if (std::strcmp(subBlock, "\\") != 0)
        return FALSE;
    *buffer = const_cast<VS_FIXEDFILEINFO*>(&static_cast<const VersionBlock*>(block)->fixed);
    if (length)
        *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
}
