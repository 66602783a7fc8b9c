// The C run-time's file and text helpers the program calls (_access, _stat,
// _findfirst, _splitpath, _chdir, _strupr), on paths in the program's
// (Windows) form.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>

#include "platform/core/WinTypes.h"

#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20

#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// Changes the process's current folder; 0 on success, -1 else.
int _chdir(const char* path);

// Upper-cases in place by Windows-1252 letter case and returns `text`.
char* _strupr(char* text);

// mode 0: exists, 2: writable, 4: readable, 6: both.  0 on success, -1 else.
int _access(const char* path, int mode);

// The system headers spell st_mtime and friends as macros over st_mtim, so
// this record keeps the same member names and s.st_mtime reads as usual.
struct _stat {
    unsigned int st_mode;
    long long st_size;
    struct timespec st_atim;
    struct timespec st_mtim;
    struct timespec st_ctim;
};
// 0 on success, -1 when the file does not exist.
int _stat(const char* path, struct _stat* buffer);

struct _finddata_t {
    unsigned attrib;
    time_t time_create;
    time_t time_access;
    time_t time_write;
    unsigned long size;
    char name[260];
};
// A search handle, or -1 when nothing matches.
intptr_t _findfirst(const char* filespec, struct _finddata_t* fileinfo);
// 0 for the next match, -1 at the end.
int _findnext(intptr_t handle, struct _finddata_t* fileinfo);
int _findclose(intptr_t handle);

// Splits "C:\DIR\NAME.EXT" into "C:", "\DIR\", "NAME", ".EXT"; any output may
// be NULL.  Outputs are cut to the _MAX_* sizes.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);
