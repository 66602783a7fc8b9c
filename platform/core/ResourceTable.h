// How a module carries its resources.  Every module of the system (the
// program, the print module, the bitmap library) has one table of entries;
// types and names are strings, and numeric ones are written "#<number>"
// ("#2" is a bitmap, "#6" a string, "#128" the resource numbered 128).
// String-table entries are one string each: type "#6", name "#<id>", data the
// Windows-1252 bytes without a terminator.  Bitmap entries hold a
// device-independent bitmap without its file header, as a BMP file would
// after its first 14 bytes.
//
// A shared library exports its table through the C symbol named by
// QOR_RESOURCE_TABLE_SYMBOL; the program registers its own table at start-up
// (see the resource functions of the platform layer).
#pragma once

#include "platform/core/WinTypes.h"

struct QOR_RESOURCE {
    const char* type;
    const char* name;
    const BYTE* data;
    DWORD size;
};

struct QOR_RESOURCE_TABLE {
    DWORD count;
    const QOR_RESOURCE* entries;
};

#define QOR_RESOURCE_TABLE_SYMBOL "QorResourceTable"
typedef const QOR_RESOURCE_TABLE* (*QOR_RESOURCE_TABLE_PROC)();
