// Resources of a module, looked up in its QOR_RESOURCE_TABLE (see
// ResourceTable.h for the layout).
//
// The program registers its own table once at start-up with
// platform::RegisterProgramResources; a shared library's table is found at
// LoadLibrary through its exported QOR_RESOURCE_TABLE_SYMBOL.  Tables are
// usually generated from a folder of files with the CMake function
// qor_embed_resources (cmake/QorResources.cmake).
//
// Names and types are either numbers (MAKEINTRESOURCE) or strings; a
// number n matches the table's "#n", strings match case-insensitively.
// A NULL module means the program.
#pragma once

#include "platform/core/ResourceTable.h"
#include "platform/core/WinTypes.h"

#define MAKEINTRESOURCE(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)

namespace platform {

void RegisterProgramResources(const QOR_RESOURCE_TABLE* table);
// The table entry for a name and type, or NULL.  The lookup LoadBitmap,
// LoadMenu, LoadAccelerators and dialog creation stand on.
const QOR_RESOURCE* FindResourceEntry(HMODULE module, LPCSTR name, LPCSTR type);
// Copies the resource's bytes (SizeofResource of them) to `to`; false when
// it has none.  A library's are read from its file: the system maps a
// library's pages in large runs around every byte read, so a picture read
// once, to be decoded, would keep the pages around it resident for the
// program's life.
bool CopyResource(HMODULE module, HRSRC resource, void* to);
// The same for the resource's first `count` bytes (at most its size).
bool CopyResource(HMODULE module, HRSRC resource, void* to, size_t count);

} // namespace platform

// An HRSRC and the HGLOBAL from LoadResource both point at the table entry;
// the data stays valid while the module is loaded.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL resource);
// Copies string `id` (at most size-1 characters and a terminator); returns
// the number copied, 0 when there is no such string.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);

HINSTANCE AfxGetInstanceHandle();
// Where the framework looks for resources first (the program by default).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
