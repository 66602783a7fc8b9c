// A business file's values as the program stores them: a version word, then
// the store of named values.
#pragma once

#include <string>

#include "app/core/CQORDataObject.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"

// Reads the business file at `path` into `store`; its version word.
inline DWORD ReadStoredBusiness(const std::string& path, CQORDataObject& store) {
    CFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    DWORD version = 0;
    ar >> version;
    store.Serialize(ar);
    return version;
}
