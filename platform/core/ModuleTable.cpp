#include "platform/core/internal/ModuleTable.h"

#include <cstdlib>
#include <dlfcn.h>
#include <list>
#include <mutex>
#include <sys/stat.h>

#include "platform/core/Cp1252.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/WinError.h"

struct HINSTANCE__ {
    void* dl = nullptr;
    std::string path;
    int references = 0;
    const QOR_RESOURCE_TABLE* resources = nullptr;
};

namespace platform {
namespace {

struct Modules {
    std::recursive_mutex lock;
    HINSTANCE__ program;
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
    if (char* r = ::realpath(path.c_str(), nullptr)) {
        std::string s(r);
        std::free(r);
        return s;
    }
    return path;
}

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
    if (void* sym = ::dlsym(dl, QOR_RESOURCE_TABLE_SYMBOL))
        lib.resources = reinterpret_cast<QOR_RESOURCE_TABLE_PROC>(sym)();
    return &lib;
}

bool ModuleTable::Free(HMODULE module) {
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    if (module == &m.program)
        return true;
    for (auto it = m.libraries.begin(); it != m.libraries.end(); ++it) {
        if (&*it != module)
            continue;
        if (--it->references == 0) {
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
    if (!module)
        module = &m.program;
    return IsLoaded(module) ? module->resources : nullptr;
}

void ModuleTable::SetProgramResources(const QOR_RESOURCE_TABLE* table) {
    Modules& m = ModuleState();
    std::lock_guard<std::recursive_mutex> guard(m.lock);
    m.program.resources = table;
}

} // namespace platform
