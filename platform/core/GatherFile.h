// A file being written that gathers its content instead of copying it into
// one block: what is written is copied into small chunks it owns, and bytes
// handed to Keep are only pointed at, so a large document goes to the disk
// in one gathered write straight from where its values lie.  What Keep was
// given must stay where it is, unchanged, until the pieces are written out.
//
//   GatherFile file;
//   CArchive ar(&file, CArchive::store, 256);
//   ... ar << ...; ar.WriteLasting(block, size); ... ar.Close();
//   platform::WriteFileReplacing(path, file.Pieces(), file.PieceCount());
#pragma once

#include <sys/uio.h>

#include <memory>
#include <vector>

#include "platform/core/CFile.h"

class GatherFile : public CFile {
public:
    GatherFile() = default;

    // Copies the bytes.
    void Write(const void* lpBuf, UINT nCount) override;
    // Points at the bytes without copying them.
    void Keep(const void* lpBuf, UINT nCount);

    const struct iovec* Pieces() const { return m_pieces.data(); }
    size_t PieceCount() const { return m_pieces.size(); }

    // Written only from the start to the end: it cannot go back.
    UINT Read(void* lpBuf, UINT nCount) override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    void SetLength(DWORD dwNewLen) override;
    DWORD GetLength() const override { return static_cast<DWORD>(m_length); }
    DWORD GetPosition() const override { return static_cast<DWORD>(m_length); }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

private:
    static constexpr size_t kChunk = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> m_chunks;
    size_t m_chunkUsed = kChunk; // of the last chunk; full when there is none
    std::vector<struct iovec> m_pieces;
    size_t m_length = 0;
};
