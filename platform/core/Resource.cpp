#include "platform/core/Resource.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/CString.h"
#include "platform/core/Cp1252.h"
#include "platform/core/WinError.h"
#include "platform/core/internal/ModuleTable.h"

namespace {

std::atomic<HINSTANCE> g_resourceHandle{nullptr};

// The key as the table spells it: "#<n>" for numbers.
std::string Key(LPCSTR r) {
    if (IS_INTRESOURCE(r)) {
        std::string key = "#";
        key += std::to_string(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(r)));
        return key;
    }
    return r;
}

bool Matches(const char* entry, const std::string& key) {
    return entry && cp1252::CompareNoCase(entry, key.c_str()) == 0;
}

struct ReadOnlyRange {
    uintptr_t begin, end; // whole pages
    bool inside = false;
};

int FindReadOnlySegment(dl_phdr_info* info, size_t, void* data) {
    auto* range = static_cast<ReadOnlyRange*>(data);
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        // Only pages the file backs and nothing ever writes to (no data, no
        // relocations, no code) can be dropped and read again unchanged.
        if (ph.p_type != PT_LOAD || (ph.p_flags & (PF_W | PF_X)) || ph.p_filesz != ph.p_memsz)
            continue;
        const uintptr_t from = (info->dlpi_addr + ph.p_vaddr) & ~(page - 1);
        const uintptr_t to = (info->dlpi_addr + ph.p_vaddr + ph.p_filesz + page - 1) & ~(page - 1);
        if (range->begin >= from && range->end <= to) {
            range->inside = true;
            // A library's read-only segment holds its pictures (the system
            // maps pages around the one read, pictures next to it among
            // them): all of it goes.  The program's holds what its code
            // reads all the time: only the resource's own pages go.
            if (info->dlpi_name && *info->dlpi_name)
                range->begin = from, range->end = to;
            return 1;
        }
    }
    return 0;
}

// Drops this process's mapping of the pages holding [data, data + size)
// when they belong to a read-only segment of a loaded file; anything else
// (data on the heap, in writable memory) is left alone.
void ReleaseReadOnlyPages(const void* data, size_t size) {
    if (!data || size == 0)
        return;
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t at = reinterpret_cast<uintptr_t>(data);
    ReadOnlyRange range{at & ~(page - 1), (at + size + page - 1) & ~(page - 1)};
    ::dl_iterate_phdr(FindReadOnlySegment, &range);
    if (range.inside)
        ::madvise(reinterpret_cast<void*>(range.begin), range.end - range.begin, MADV_DONTNEED);
}

} // namespace

namespace platform {

void RegisterProgramResources(const QOR_RESOURCE_TABLE* table) {
    ModuleTable::SetProgramResources(table);
}

const QOR_RESOURCE* FindResourceEntry(HMODULE module, LPCSTR name, LPCSTR type) {
    if (!name || !type) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const QOR_RESOURCE_TABLE* table = ModuleTable::Resources(module);
    if (!table || !table->entries) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    std::string n = Key(name), t = Key(type);
    bool typeSeen = false;
    for (DWORD i = 0; i < table->count; ++i) {
        const QOR_RESOURCE& e = table->entries[i];
        if (!Matches(e.type, t))
            continue;
        typeSeen = true;
        if (Matches(e.name, n))
            return &e;
    }
    SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

} // namespace platform

namespace {

// A stored string ends at its first NUL, whatever the entry size says.
bool FindString(HINSTANCE module, UINT id, std::string& text) {
    if (id > 0xFFFF)
        return false;
    const QOR_RESOURCE* e = platform::FindResourceEntry(module, MAKEINTRESOURCE(id), RT_STRING);
    if (!e)
        return false;
    const char* data = reinterpret_cast<const char*>(e->data);
    text.assign(data ? data : "", data ? strnlen(data, e->size) : 0);
    return true;
}

} // namespace

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type) {
    return reinterpret_cast<HRSRC>(
        const_cast<QOR_RESOURCE*>(platform::FindResourceEntry(module, name, type)));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    return resource;
}

LPVOID LockResource(HGLOBAL resource) {
    if (!resource)
        return nullptr;
    return const_cast<BYTE*>(static_cast<const QOR_RESOURCE*>(resource)->data);
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (!resource)
        return 0;
    return reinterpret_cast<const QOR_RESOURCE*>(resource)->size;
}

BOOL FreeResource(HGLOBAL resource) {
    // A picture is read once, to be decoded; the pages of its library file
    // it lies in are let go, and are read again from the file should it be
    // asked for once more.  The system maps a library's pages in large runs
    // around every byte read, so otherwise every picture read at start-up,
    // and pictures near it, stayed resident for the program's life.
    if (resource) {
        const QOR_RESOURCE* e = static_cast<const QOR_RESOURCE*>(resource);
        ReleaseReadOnlyPages(e->data, e->size);
    }
    return FALSE;
}

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    std::string text;
    if (!FindString(module, id, text))
        text.clear();
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HINSTANCE AfxGetInstanceHandle() {
    return platform::ModuleTable::Program();
}

HINSTANCE AfxGetResourceHandle() {
    HINSTANCE h = g_resourceHandle.load();
    return h ? h : platform::ModuleTable::Program();
}

void AfxSetResourceHandle(HINSTANCE module) {
    g_resourceHandle.store(module);
}

// Part of CString, kept here beside the table it reads.
BOOL CString::LoadString(UINT id) {
    std::string text;
    if (!FindString(AfxGetResourceHandle(), id, text) &&
        !FindString(platform::ModuleTable::Program(), id, text))
        return FALSE;
    m_s = std::move(text);
    return TRUE;
}
