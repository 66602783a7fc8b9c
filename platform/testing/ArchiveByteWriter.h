// Archive bytes written by hand in the stored format, and Serialize run over
// them, for the tests of stored classes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/CException.h"
#include "platform/testing/ArchiveTestUtil.h"

namespace testbytes {

struct ByteWriter {
    std::string s;
    ByteWriter& byte(uint8_t v) {
        s += static_cast<char>(v);
        return *this;
    }
    ByteWriter& word(uint16_t v) { return byte(v & 0xFF).byte(v >> 8); }
    ByteWriter& dword(uint32_t v) { return word(v & 0xFFFF).word(v >> 16); }
    // A framework string of fewer than 255 characters.
    ByteWriter& str(const std::string& text) {
        byte(static_cast<uint8_t>(text.size()));
        s += text;
        return *this;
    }
    // The first object of a class: the new-class tag and the class record.
    ByteWriter& newClass(const std::string& name) {
        word(0xFFFF).word(0);
        word(static_cast<uint16_t>(name.size()));
        s += name;
        return *this;
    }
    // A later object of the class entered at map index `index`.
    ByteWriter& classRef(uint16_t index) { return word(0x8000 | index); }
    ByteWriter& raw(const std::string& bytes) {
        s += bytes;
        return *this;
    }
};

template <typename T> std::string Store(T& object) {
    return StoreToBytes([&](CArchive& ar) { object.Serialize(ar); });
}

template <typename T> void Load(T& object, const std::string& bytes) {
    LoadFromBytes(bytes, [&](CArchive& ar) { object.Serialize(ar); });
}

// Loads and gives the archive error's cause; -1 when nothing was thrown and
// -2 for any other framework exception.
template <typename T> int LoadError(T& object, const std::string& bytes) {
    try {
        Load(object, bytes);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

} // namespace testbytes
