// What CFile::GetStatus reports about a file.
#pragma once

#include <ctime>

#include "platform/core/WinTypes.h"

struct CFileStatus {
    time_t m_ctime = 0; // status change time
    time_t m_mtime = 0; // last modification
    time_t m_atime = 0; // last access
    LONG m_size = 0;
    BYTE m_attribute = 0; // CFile::Attribute bits
    BYTE m_padding = 0;
    TCHAR m_szFullName[_MAX_PATH] = {};
};
