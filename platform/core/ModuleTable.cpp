/*
 * Keeps the process-wide table of loaded modules, in which a handle is the address of an entry.
 * Loading maps a Windows name to a host path, then either reuses the entry with the same real path
 * or opens the library, and notes where its resources lie in the file. Calls that take a handle
 * compare it with the entries first, so an unknown one is refused without being dereferenced. One
 * recursive lock guards the table.
 */
#include "platform/core/internal/ModuleTable.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <list>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/Cp1252.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/WinError.h"

struct HINSTANCE__ {
    void* dl = nullptr;
    std::string path;
    int references = 0;
    const QOR_RESOURCE_TABLE* resources = nullptr;
    // A library's file, open while it is loaded, and where its read-only
    // segments lie in memory and in the file: resources are read from the
    // file (see CopyResource).
    struct Segment {
        uintptr_t begin, end;
        off_t offset;
    };
    int fd = -1;
    std::vector<Segment> readOnly;
};

namespace platform {
namespace {

struct Modules {
    // Recursive because Symbol, HostPath, Resources and CopyResource call IsLoaded with the lock
    // held, and because dlopen runs a library's initializers under it, which may call in again on
    // the same thread.
    std::recursive_mutex lock;
    HINSTANCE__ program;
    // A list, since handles are addresses of its elements: adding or erasing one entry must not
    // move the others.
    std::list<HINSTANCE__> libraries;

    Modules() {
        program.dl = ::dlopen(nullptr, RTLD_NOW);
        program.path = ProgramPath();
        program.references = 1;
    }
};

Modules& ModuleState() {
    static Modules modules;
    return modules;
}

bool IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string RealPath(const std::string& path) {
    // Links and ".." are resolved so that one file has one spelling in the table. A path that
    // cannot be resolved, such as one that does not exist, comes back as given.
    if (char* r = ::realpath(path.c_str(), nullptr)) {
        std::string s(r);
        std::free(r);
        return s;
    }
    return path;
}

struct SegmentSearch {
    uintptr_t base;
    std::vector<HINSTANCE__::Segment>* found;
};

int CollectReadOnlySegments(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<SegmentSearch*>(data);
    // The library is recognised by its load base. Returning 0 goes on to the next loaded object, 1
    // ends the walk.
    if (info->dlpi_addr != search->base)
        return 0;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        // What the file holds as it is: no data the program writes, no
        // relocations, no zero-filled tail.
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) || ph.p_filesz != ph.p_memsz)
            continue;
        // With a load base of 0x7000, p_vaddr 0x1000, p_offset 0x1000 and p_filesz 0x200, the
        // segment covers 0x8000 up to but not including 0x8200, and its first byte is at file
        // offset 0x1000.
        const uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        search->found->push_back({begin, begin + ph.p_filesz, static_cast<off_t>(ph.p_offset)});
    }
    return 1;
}

// The library's file and read-only segments, for reading its resources.
void OpenForResources(HINSTANCE__& lib) {
    // A failure here does not fail the load: fd stays -1 and CopyResource copies from memory
    // instead.
    link_map* map = nullptr;
    if (::dlinfo(lib.dl, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return;
    SegmentSearch search{static_cast<uintptr_t>(map->l_addr), &lib.readOnly};
    ::dl_iterate_phdr(CollectReadOnlySegments, &search);
    if (!lib.readOnly.empty())
        lib.fd = ::open(lib.path.c_str(), O_RDONLY | O_CLOEXEC);
}

// The caller holds the lock. Only hostPath needs resolving, because Load stored the entries' paths
// already resolved.
HINSTANCE__* FindLocked(Modules& m, const std::string& hostPath) {
    std::string real = RealPath(hostPath);
    for (HINSTANCE__& lib : m.libraries)
        if (lib.path == real)
            return &lib;
    return nullptr;
}

} // namespace

std::string ModuleTable::LibraryHostPath(const std::string& windowsName) {
    size_t cut = windowsName.find_last_of("\\/:");
    std::string base = cut == std::string::npos ? windowsName : windowsName.substr(cut + 1);
    size_t dot = base.rfind('.');
    // Only the last extension goes, so "A.B.DLL" becomes "a.b" below, and a dot in first place is
    // kept so that the name does not become empty.
    if (dot != std::string::npos && dot > 0)
        base.erase(dot);
    if (!base.empty()) {
        for (char& c : base)
            c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
        std::string dir;
        if (const char* env = std::getenv("QOR_MODULE_DIR"); env && *env)
            dir = env;
        else
            dir = ProgramDirectory();
        std::string mapped = dir + "/lib" + cp1252::ToUtf8(base) + ".so";
        if (IsFile(mapped))
            return mapped;
    }
    return ToHostPath(windowsName);
}

HMODULE ModuleTable::Program() {
    return &ModuleState().program;
}

HMODULE ModuleTable::Load(const std::string& windowsName) {
    std::string path = LibraryHostPath(windowsName);
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    if (HINSTANCE__* lib = FindLocked(m, path)) {
        ++lib->references;
        return lib;
    }
    // Tested before dlopen to tell the two errors apart: a missing file gives ERROR_MOD_NOT_FOUND,
    // while a file dlopen rejects, for instance over an unresolved symbol, gives ERROR_BAD_FORMAT.
    if (!IsFile(path)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* dl = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    HINSTANCE__& lib = m.libraries.emplace_back();
    lib.dl = dl;
    lib.path = RealPath(path);
    lib.references = 1;
    // The exported function is called once per load; the table pointer it returns is kept in the
    // entry until that is erased.
    if (void* sym = ::dlsym(dl, QOR_RESOURCE_TABLE_SYMBOL))
        lib.resources = reinterpret_cast<QOR_RESOURCE_TABLE_PROC>(sym)();
    if (lib.resources)
        OpenForResources(lib);
    return &lib;
}

bool ModuleTable::Free(HMODULE module) {
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    // The program's entry is not counted, so freeing it succeeds and changes nothing.
    if (module == &m.program)
        return true;
    for (auto it = m.libraries.begin(); it != m.libraries.end(); ++it) {
        if (&*it != module)
            continue;
        // The last reference closes the file and the library before erasing the entry that holds
        // both. From then on the handle is unknown to the table.
        if (--it->references == 0) {
            if (it->fd >= 0)
                ::close(it->fd);
            ::dlclose(it->dl);
            m.libraries.erase(it);
        }
        return true;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
}

HMODULE ModuleTable::Find(const std::string& windowsName) {
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    // Libraries come first, under their mapped names. The program is then compared by the name as
    // given, since the mapping would strip its extension and add "lib" and ".so".
    if (HINSTANCE__* lib = FindLocked(m, LibraryHostPath(windowsName)))
        return lib;
    if (RealPath(ToHostPath(windowsName)) == RealPath(m.program.path))
        return &m.program;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

bool ModuleTable::IsLoaded(HMODULE module) {
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    if (module == &m.program)
        return true;
    for (HINSTANCE__& lib : m.libraries)
        if (&lib == module)
            return true;
    return false;
}

void* ModuleTable::Symbol(HMODULE module, const char* name) {
    if (!name)
        return nullptr;
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    if (!IsLoaded(module)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* sym = ::dlsym(module->dl, name);
    if (!sym)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return sym;
}

std::string ModuleTable::HostPath(HMODULE module) {
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    return IsLoaded(module) ? module->path : std::string();
}

const QOR_RESOURCE_TABLE* ModuleTable::Resources(HMODULE module) {
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    // Null means the program here, unlike in Symbol and HostPath, which refuse it.
    if (!module)
        module = &m.program;
    return IsLoaded(module) ? module->resources : nullptr;
}

// Reads the bytes from the library's file where it can and otherwise copies them from memory, so
// the result is false only for null data. The caller provides room for `size` bytes at `to`.
bool ModuleTable::CopyResource(HMODULE module, const BYTE* data, size_t size, void* to) {
    if (!data)
        return false;
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    const auto at = reinterpret_cast<uintptr_t>(data);
    if (module && module != &m.program && IsLoaded(module) && module->fd >= 0) {
        for (const HINSTANCE__::Segment& s : module->readOnly) {
            // The whole range must lie in one segment; one that crosses an end is copied from
            // memory.
            if (at < s.begin || at + size > s.end)
                continue;
            const off_t offset = s.offset + static_cast<off_t>(at - s.begin);
            size_t got = 0;
            while (got < size) {
                const ssize_t n = ::pread(module->fd, static_cast<char*>(to) + got, size - got,
                                          offset + static_cast<off_t>(got));
                // An error or an early end of file leaves `got` short, and the memcpy below then
                // writes the whole range again from its start.
                if (n <= 0)
                    break;
                got += static_cast<size_t>(n);
            }
            if (got == size)
                return true;
            break;
        }
    }
    std::memcpy(to, data, size);
    return true;
}

void ModuleTable::SetProgramResources(const QOR_RESOURCE_TABLE* table) {
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    // The pointer is stored, not the table, so the table must outlive its use. Until this is
    // called, Resources gives null for the program.
    m.program.resources = table;
}

} // namespace platform
