// The modules mapped into the process: the program itself and the shared
// libraries loaded by name.  An HMODULE points at one of these records; the
// record lives until the last FreeLibrary of its library.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/ResourceTable.h"
#include "platform/core/WinTypes.h"

namespace platform {

class ModuleTable {
public:
    // The host file a Windows library name stands for: "<any path>\QORBMP.DLL"
    // becomes "libqorbmp.so" in $QOR_MODULE_DIR, else in the program's folder.
    // When that file does not exist the name itself (as a host path) is used.
    static std::string LibraryHostPath(const std::string& windowsName);

    static HMODULE Program();
    static HMODULE Load(const std::string& windowsName);
    // Counted: the library is unmapped when every Load has been freed.
    static bool Free(HMODULE module);
    // The loaded module a name stands for, without counting a reference.
    static HMODULE Find(const std::string& windowsName);
    static bool IsLoaded(HMODULE module);
    static void* Symbol(HMODULE module, const char* name);
    // Host path of the module's file ("" for an unknown handle).
    static std::string HostPath(HMODULE module);
    // The module's resources; NULL when it has none.  NULL means the program.
    static const QOR_RESOURCE_TABLE* Resources(HMODULE module);
    static void SetProgramResources(const QOR_RESOURCE_TABLE* table);
    // Copies `size` bytes of a resource of the module at `data`: from the
    // library's file where they lie in its read-only segments, else from
    // memory.  False for no data.
    static bool CopyResource(HMODULE module, const BYTE* data, size_t size, void* to);
};

} // namespace platform
