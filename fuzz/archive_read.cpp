// Reads objects, strings, counts and the stored collections from arbitrary
// bytes.  Every outcome must be a value or a CArchiveException: no crash,
// no read past the data, no allocation sized by a damaged count.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "platform/core/CArchive.h"
#include "platform/core/CByteArray.h"
#include "platform/core/CDWordArray.h"
#include "platform/core/CMemFile.h"
#include "platform/core/CObArray.h"
#include "platform/core/CObList.h"
#include "platform/core/CStringArray.h"
#include "platform/core/CStringList.h"
#include "platform/core/CWordArray.h"

namespace {

// A stored class whose member is an object list, so objects can nest through
// the lists as deeply as the input asks.  It owns nothing: a damaged stream
// may make objects refer to each other in any pattern, so the harness frees
// every object the archive created instead (see LoadingArchive).
class CFuzzHolder : public CObject {
    DECLARE_SERIAL(CFuzzHolder)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_name;
        else
            ar >> m_name;
        m_list.Serialize(ar);
    }
    CString m_name;
    CObList m_list;
};

IMPLEMENT_SERIAL(CFuzzHolder, CObject, 0)

// Frees every object the load created, each once, whatever refers to what.
class LoadingArchive : public CArchive {
public:
    explicit LoadingArchive(CFile* pFile) : CArchive(pFile, CArchive::load) {}
    void DeleteLoadedObjects() {
        std::set<CObject*> all;
        for (size_t i = 0; i < m_loadArray.size(); ++i) {
            if (m_loadArray[i].pObject)
                all.insert(m_loadArray[i].pObject);
        }
        for (CObject* p : all)
            delete p;
        m_loadArray.clear();
    }
};

void Read(CArchive& ar, int mode) {
    switch (mode) {
    case 0:
        for (int i = 0; i < 64; ++i) {
            CObject* p = nullptr;
            ar >> p;
        }
        break;
    case 1: {
        CObList list;
        list.Serialize(ar);
        break;
    }
    case 2: {
        CStringArray a;
        a.Serialize(ar);
        CStringList l;
        l.Serialize(ar);
        break;
    }
    case 3: {
        CWordArray w;
        w.Serialize(ar);
        CDWordArray d;
        d.Serialize(ar);
        CByteArray b;
        b.Serialize(ar);
        break;
    }
    case 4:
        for (int i = 0; i < 64; ++i) {
            CString s;
            ar >> s;
            (void)ar.ReadCount();
        }
        break;
    default: {
        CObArray a;
        a.Serialize(ar);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks what to read; the rest is the archive.
    const int mode = data[0] % 6;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    CMemFile mf(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    LoadingArchive ar(&mf);
    try {
        Read(ar, mode);
    } catch (CException* e) {
        e->Delete();
    }
    ar.DeleteLoadedObjects();
    return 0;
}
