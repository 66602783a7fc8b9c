// Storing into and loading from a memory archive, and building byte streams
// by hand, for the archive and collection tests.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/core/CArchive.h"
#include "platform/core/CMemFile.h"

inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

inline std::string StoreToBytes(const std::function<void(CArchive&)>& fn) {
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        fn(ar);
        ar.Close();
    }
    std::string out(mf.GetLength(), '\0');
    mf.SeekToBegin();
    mf.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// Runs fn on a loading archive over the bytes; returns the bytes left unread.
inline size_t LoadFromBytes(std::string bytes, const std::function<void(CArchive&)>& fn) {
    CMemFile mf(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&mf, CArchive::load);
    fn(ar);
    ar.Flush();
    return bytes.size() - mf.GetPosition();
}
