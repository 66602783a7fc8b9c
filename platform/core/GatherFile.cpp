/*
 * Builds a list of pieces in the order the bytes were handed over, some in chunks owned here and
 * some in the caller's memory. The length is also the position, so reading and real seeking throw.
 */
#include "platform/core/GatherFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/CFileException.h"

void GatherFile::Write(const void* lpBuf, UINT nCount) {
    const char* in = static_cast<const char*>(lpBuf);
    m_length += nCount;
    while (nCount > 0) {
        // Chunks are never resized, so pieces pointing into them stay valid as more are added.
        if (m_chunkUsed == kChunk) {
            m_chunks.push_back(std::make_unique<char[]>(kChunk));
            m_chunkUsed = 0;
        }
        char* at = m_chunks.back().get() + m_chunkUsed;
        // With 65500 bytes used, a write of 100 puts 36 in this chunk and 64 in the next.
        const size_t n = std::min<size_t>(nCount, kChunk - m_chunkUsed);
        std::memcpy(at, in, n);
        m_chunkUsed += n;
        in += n;
        nCount -= static_cast<UINT>(n);
        // Copies that follow each other in a chunk make one piece.
        if (!m_pieces.empty() &&
            static_cast<char*>(m_pieces.back().iov_base) + m_pieces.back().iov_len == at)
            m_pieces.back().iov_len += n;
        else
            m_pieces.push_back({at, n});
    }
}

void GatherFile::Keep(const void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return;
    m_length += nCount;
    m_pieces.push_back({const_cast<void*>(lpBuf), nCount});
}

UINT GatherFile::Read(void*, UINT) {
    AfxThrowFileException(CFileException::accessDenied, EBADF, m_strFileName);
}

LONG GatherFile::Seek(LONG lOff, UINT nFrom) {
    // A zero offset from the current place or the end moves nothing and just asks for the length.
    if ((nFrom == current || nFrom == end) && lOff == 0)
        return static_cast<LONG>(m_length);
    AfxThrowFileException(CFileException::badSeek, ESPIPE, m_strFileName);
}

void GatherFile::SetLength(DWORD dwNewLen) {
    if (dwNewLen != m_length)
        AfxThrowFileException(CFileException::badSeek, ESPIPE, m_strFileName);
}
