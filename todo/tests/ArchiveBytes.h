// Building archive bytes by hand, and running Serialize over a byte string.
#pragma once

#include <cstdint>
#include <string>

#include "platform/CArchive.h"
#include "platform/CMemFile.h"

namespace testbytes {

struct Bytes {
    std::string s;
    Bytes& byte(uint8_t v) {
        s += static_cast<char>(v);
        return *this;
    }
    Bytes& word(uint16_t v) { return byte(v & 0xFF).byte(v >> 8); }
    Bytes& dword(uint32_t v) { return word(v & 0xFFFF).word(v >> 16); }
    // A framework string of fewer than 255 characters.
    Bytes& str(const std::string& text) {
        byte(static_cast<uint8_t>(text.size()));
        s += text;
        return *this;
    }
    // The first object of a class: the new-class tag and the class record.
    Bytes& newClass(const std::string& name) {
        word(0xFFFF).word(0);
        word(static_cast<uint16_t>(name.size()));
        s += name;
        return *this;
    }
    // A later object of the class entered at `index`.
    Bytes& classRef(uint16_t index) { return word(0x8000 | index); }
};

template <typename T> std::string Store(T& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

template <typename T> void Load(T& object, const std::string& bytes) {
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                  static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

// Loads and reports the archive error's cause, or -1 when none was thrown.
template <typename T> int LoadError(T& object, const std::string& bytes) {
    try {
        Load(object, bytes);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

} // namespace testbytes
