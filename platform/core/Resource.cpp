/*
 * Finds a resource by scanning its module's table in order and hands out a pointer to the matching
 * entry. The handles that FindResource and LoadResource return are that same entry pointer under
 * different types, so nothing is allocated on the way to LockResource and SizeofResource. String
 * loading runs the same scan with type RT_STRING. The only state kept here is the handle from
 * AfxSetResourceHandle, which CString::LoadString searches before falling back to the program.
 */
#include "platform/core/Resource.h"

#include <algorithm>
#include <atomic>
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
    // Numbers must be caught before the pointer is read as text: MAKEINTRESOURCE(6) is merely
    // address 6, and becomes "#6".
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

} // namespace

namespace platform {

void RegisterProgramResources(const QOR_RESOURCE_TABLE* table) {
    ModuleTable::SetProgramResources(table);
}

const QOR_RESOURCE* FindResourceEntry(HMODULE module, LPCSTR name, LPCSTR type) {
    // MAKEINTRESOURCE(0) is a null pointer, so number 0 is refused here as well.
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
    // Tells a type the table lacks entirely from a type that is there without this name.
    SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

bool CopyResource(HMODULE module, HRSRC resource, void* to) {
    if (!resource)
        return false;
    return CopyResource(module, resource, to,
                        reinterpret_cast<const QOR_RESOURCE*>(resource)->size);
}

bool CopyResource(HMODULE module, HRSRC resource, void* to, size_t count) {
    if (!resource || !to)
        return false;
    const QOR_RESOURCE* e = reinterpret_cast<const QOR_RESOURCE*>(resource);
    return ModuleTable::CopyResource(module, e->data, std::min<size_t>(count, e->size), to);
}

} // namespace platform

namespace {

// A stored string ends at its first NUL, whatever the entry size says.
bool FindString(HINSTANCE module, UINT id, std::string& text) {
    // MAKEINTRESOURCE keeps only the low 16 bits, so without this test id 0x10001 would find
    // string 1.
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

// Loading allocated nothing, so there is nothing to release; FALSE is this call's success value.
BOOL FreeResource(HGLOBAL) {
    return FALSE;
}

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    std::string text;
    if (!FindString(module, id, text))
        text.clear();
    // One byte is held back for the terminator: with size 5, "Welcome" is cut to "Welc" and 4 is
    // returned.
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
    // A null handle stands for the program, so setting null restores the default.
    return h ? h : platform::ModuleTable::Program();
}

void AfxSetResourceHandle(HINSTANCE module) {
    g_resourceHandle.store(module);
}

// Part of CString, kept here beside the table it reads.
BOOL CString::LoadString(UINT id) {
    // Filled apart from m_s, so the string keeps its old text when both lookups fail.
    std::string text;
    if (!FindString(AfxGetResourceHandle(), id, text) &&
        !FindString(platform::ModuleTable::Program(), id, text))
        return FALSE;
    m_s = std::move(text);
    return TRUE;
}
