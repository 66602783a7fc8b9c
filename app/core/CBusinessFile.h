// The business file (".qor"): what the document reads and writes.  A
// framework archive holding the version DWORD 0x00010000, then the data
// object (named values, to-do list, bookmarks, saved searches); the
// navigator adds nothing.  The content module's form state goes into the
// named values before writing and comes back from them after reading.
//
// The document's Serialize is Serialize below; opening and saving a whole
// file are Open and Save, which never leave a half-loaded store or a
// half-written file behind.
#pragma once

#include "app/core/CQORDataObject.h"
#include "app/core/CQORNavigator.h"

class CBusinessFile {
public:
    static constexpr DWORD kVersion = 0x00010000;

    // Storing fails with a memory error when the form state cannot be
    // copied into the values, loading when it cannot be restored (the
    // error's text says which); the version read is not checked.
    static void Serialize(CArchive& ar, CQORDataObject& data, CQORNavigator& navigator);

    // Writes the whole file or nothing: on failure the file on disk is as it
    // was, the store keeps everything, and `error` says why.
    static BOOL Save(LPCTSTR path, CQORDataObject& data, CQORNavigator& navigator, CString& error);
    // Reads the whole file; on failure the store is empty and `error` says
    // why (with the offset of the damage when it is known).
    static BOOL Open(LPCTSTR path, CQORDataObject& data, CQORNavigator& navigator, CString& error);
};
