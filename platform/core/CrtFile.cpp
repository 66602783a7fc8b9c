/*
 * Carries out C run-time file calls on the host system. Paths for _access and _stat go through
 * PathResolver::ToNative before the POSIX call, while _chdir and the searches hand theirs to
 * SetCurrentDirectory and DirSearch. A search lives in a heap object whose address is the handle,
 * from _findfirst through any number of _findnext calls to _findclose. _splitpath and _makepath
 * work on text alone and never touch the disk.
 */
#include "platform/core/CrtFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/Cp1252.h"
#include "platform/core/DirSearch.h"
#include "platform/core/FileApi.h"
#include "platform/core/PathResolver.h"

int _chdir(const char* path) {
    return path != nullptr && SetCurrentDirectory(path) ? 0 : -1;
}

char* _strupr(char* text) {
    if (text != nullptr)
        for (char* p = text; *p; ++p)
            *p = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(*p)));
    return text;
}

int _access(const char* path, int mode) {
    if (path == nullptr)
        return -1;
    std::string native = PathResolver::ToNative(path);
    // F_OK is 0, so mode 0 asks only for existence; mode 6 adds both W_OK and R_OK.
    int how = F_OK;
    if (mode & 2)
        how |= W_OK;
    if (mode & 4)
        how |= R_OK;
    return !native.empty() && ::access(native.c_str(), how) == 0 ? 0 : -1;
}

int _stat(const char* path, struct _stat* buffer) {
    if (path == nullptr || buffer == nullptr)
        return -1;
    std::string native = PathResolver::ToNative(path);
    struct stat st;
    // On failure the caller's buffer is left as it was.
    if (native.empty() || ::stat(native.c_str(), &st) != 0)
        return -1;
    buffer->st_mode = st.st_mode;
    buffer->st_size = st.st_size;
    buffer->st_atim = st.st_atim;
    buffer->st_mtim = st.st_mtim;
    buffer->st_ctim = st.st_ctim;
    return 0;
}

namespace {

struct CrtFind {
    DirSearch search;
    // Index of the match the next _findnext call hands out.
    size_t next = 0;
};

void Fill(const DirSearch::Match& m, struct _finddata_t* info) {
    std::memset(info, 0, sizeof *info);
    info->attrib = (m.isDirectory ? _A_SUBDIR : 0) | (m.isReadOnly ? _A_RDONLY : 0) |
                   (m.isHidden ? _A_HIDDEN : 0);
    // Every match that is not a folder carries the archive bit, so a plain file's attributes are
    // 0x20, not _A_NORMAL.
    if (!m.isDirectory)
        info->attrib |= _A_ARCH;
    info->time_create = m.ctime;
    info->time_access = m.atime;
    info->time_write = m.mtime;
    info->size = static_cast<unsigned long>(m.size);
    std::snprintf(info->name, sizeof info->name, "%s", m.name.GetString());
}

// Skips a null output; a longer text is cut to max - 1 characters and still ends in a NUL.
void Put(char* out, size_t max, const std::string& s) {
    if (out)
        std::snprintf(out, max, "%s", s.c_str());
}

} // namespace

intptr_t _findfirst(const char* filespec, struct _finddata_t* fileinfo) {
    auto* f = new CrtFind;
    if (!f->search.Start(filespec)) {
        delete f;
        return -1;
    }
    // Relies on Start succeeding only when there is at least one match.
    Fill(f->search.Matches()[0], fileinfo);
    f->next = 1;
    return reinterpret_cast<intptr_t>(f);
}

int _findnext(intptr_t handle, struct _finddata_t* fileinfo) {
    if (handle == -1 || handle == 0)
        return -1;
    auto* f = reinterpret_cast<CrtFind*>(handle);
    // At the end the index stays put, so further calls keep returning -1 and leave fileinfo
    // untouched.
    if (f->next >= f->search.Matches().size())
        return -1;
    Fill(f->search.Matches()[f->next++], fileinfo);
    return 0;
}

int _findclose(intptr_t handle) {
    if (handle == -1 || handle == 0)
        return -1;
    // The handle is dead after this; using or closing it again would touch freed memory.
    delete reinterpret_cast<CrtFind*>(handle);
    return 0;
}

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    std::string p = path ? path : "";
    std::string d;
    if (p.size() >= 2 && p[1] == ':') {
        d = p.substr(0, 2);
        p.erase(0, 2);
    }
    size_t slash = p.find_last_of("\\/");
    std::string directory = slash == std::string::npos ? "" : p.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    // Looked for only after the folder is cut off, so the dot in "\A.B\FILE" makes no extension.
    // The last dot counts: "A.TAR.GZ" gives "A.TAR" and ".GZ".
    size_t dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    if (dot != std::string::npos)
        name.erase(dot);
    Put(drive, _MAX_DRIVE, d);
    Put(dir, _MAX_DIR, directory);
    Put(fname, _MAX_FNAME, name);
    Put(ext, _MAX_EXT, extension);
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
    if (path == nullptr)
        return;
    std::string p;
    if (drive && *drive) {
        // Only the first character is used, so "C" and "C:" give the same result.
        p += drive[0];
        p += ':';
    }
    if (dir && *dir) {
        p += dir;
        if (p.back() != '\\' && p.back() != '/')
            p += '\\';
    }
    if (fname)
        p += fname;
    if (ext && *ext) {
        if (*ext != '.')
            p += '.';
        p += ext;
    }
    // The result is built apart and copied last, so path may be the same buffer as one of the
    // inputs. It needs room for up to _MAX_PATH bytes.
    Put(path, _MAX_PATH, p);
}
