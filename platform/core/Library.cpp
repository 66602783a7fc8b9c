/*
 * Puts the Win32 library calls on top of ModuleTable, which owns the handles and reference counts,
 * and turns its outcomes into Win32 return values and last errors.
 */
#include "platform/core/Library.h"

#include <cstring>
#include <string>

#include "platform/core/SystemPaths.h"
#include "platform/core/WinError.h"
#include "platform/core/internal/ModuleTable.h"

using platform::ModuleTable;

HMODULE LoadLibrary(LPCSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return ModuleTable::Load(name);
}

BOOL FreeLibrary(HMODULE module) {
    return ModuleTable::Free(module) ? TRUE : FALSE;
}

HMODULE GetModuleHandle(LPCSTR name) {
    if (!name)
        return ModuleTable::Program();
    return ModuleTable::Find(name);
}

// A null module means the running program here, as it does in GetModuleFileName.
FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    return reinterpret_cast<FARPROC>(
        ModuleTable::Symbol(module ? module : ModuleTable::Program(), name));
}

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
    std::string host = ModuleTable::HostPath(module ? module : ModuleTable::Program());
    if (host.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::string path = platform::ToWindowsForm(host);
    // Equality already counts as short because the terminator needs a byte: a 10-character path
    // with size 10 is cut to 9 characters plus the terminator, and 10 is returned.
    if (path.size() >= size) {
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
