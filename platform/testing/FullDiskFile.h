// A file on a disk that fills up after `room` bytes: the write that does not
// fit fails as a full disk does, after everything before it was written.
// `File` is the file class under test (CFile or one built on it).
#pragma once

#include "platform/core/CFile.h"

namespace ctest {

template <class File> class FullDiskFile : public File {
public:
    explicit FullDiskFile(UINT room) : m_room(room) {}
    void Write(const void* buffer, UINT count) override {
        if (count > m_room)
            AfxThrowFileException(CFileException::diskFull, 28, this->GetFilePath());
        m_room -= count;
        File::Write(buffer, count);
    }

private:
    UINT m_room;
};

} // namespace ctest
