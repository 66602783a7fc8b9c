// Reads a business file's contents (after its version) from arbitrary bytes:
// named values, to-do list, bookmarks and saved searches.  Every outcome is
// either a store that writes itself back and reads back the same, or a
// framework exception that leaves the store empty: no crash, no object owned
// twice, no read past the data.  The same bytes read as a whole file, as the
// document reads one (form state restored, nothing after the saved
// searches), are taken only when the contents are, and never with a byte
// more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/core/CBusinessFile.h"
#include "app/core/CQORDataObject.h"
#include "app/core/CQORNavigator.h"
#include "fuzz/FuzzHolder.h"
#include "fuzz/RunWindowsDir.h"
#include "platform/core/CArchive.h"
#include "platform/core/CMemFile.h"

namespace {

// Writing the to-do list exports reminders to the program's INI file.
const RunWindowsDir g_windowsDir("qor_fuzz_business");

std::string Store(CQORDataObject& data) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        data.Serialize(ar);
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// What a refused read must leave: no value, to-do item, bookmark or saved
// search.
bool IsEmpty(CQORDataObject& data) {
    return data.GetValueCount() == 0 && data.GetToDoList()->IsEmpty() &&
           data.GetBookMarkList()->IsEmpty() && data.GetSearchList()->IsEmpty();
}

bool Load(CQORDataObject& data, std::string bytes) {
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        DWORD version = 0;
        ar >> version;
        data.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

// A whole business file read into the holder's store: refused, it leaves the
// store empty.
bool LoadWhole(FuzzHolder& setup, std::string bytes) {
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CQORNavigator navigator;
    try {
        CBusinessFile::Serialize(ar, setup.values, navigator);
    } catch (CException* e) {
        e->Delete();
        if (!IsEmpty(setup.values))
            std::abort();
        return false;
    }
    return true;
}

struct WholeFile : FuzzHolder {
    WholeFile() : FuzzHolder("qor_fuzz_business_") {
        Bind();
        // The document restores the form state through the process's holder.
        CFormModule::SetFormModule(&holder);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static WholeFile setup;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const bool whole = LoadWhole(setup, input);
    if (whole && LoadWhole(setup, input + '\0'))
        std::abort(); // a byte after the end was taken for more business
    CQORDataObject store;
    if (!Load(store, input)) {
        if (whole)
            std::abort(); // the file taken whole though its contents are not
        if (!IsEmpty(store))
            std::abort();
        return 0;
    }
    const std::string once = std::string(4, '\0') + Store(store);
    CQORDataObject again;
    if (!Load(again, once) || std::string(4, '\0') + Store(again) != once)
        std::abort();
    return 0;
}
