// Dynamic libraries, over dlopen.
//
// A Windows library name maps to a shared object: "QORMOD.DLL",
// "qorbmp.dll" or "\any\folder\QORPRT.DLL" load "libqormod.so",
// "libqorbmp.so", "libqorprt.so" from the program's own folder (the folder
// of the running executable), or from $QOR_MODULE_DIR when that is set.
// When no such file exists the name is tried as a path as given.
//
// GetModuleFileName gives host paths in Windows form without a drive
// ("/work/build/bin/QOR" -> "\work\build\bin\QOR"), see SystemPaths.h.
#pragma once

#include "platform/core/WinTypes.h"

// void (*)() converts to any function pointer type without a cast warning.
typedef void (*FARPROC)();

// Reference counted: the same library loaded twice needs two FreeLibrary.
HMODULE LoadLibrary(LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// NULL or the program's own file name gives the program; a library gives its
// handle when loaded (no reference taken), else NULL.
HMODULE GetModuleHandle(LPCSTR name);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Copies the module's path (NULL = the running executable).  Returns the
// length without terminator; when the buffer is short the path is cut,
// terminated, `size` is returned and the last error is
// ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);
