// Binary archive over a CFile, in the framework's stored format: little-endian
// numbers, counted strings, and objects tagged with their class so they can
// be re-created by name when loading.
//
// Loading never trusts the stream: it never reads past the end, never sizes
// memory from a count before the data has arrived, and reports damage as a
// CArchiveException whose m_nOffset is the stream offset of the failing read.
#pragma once

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/CArchiveException.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CFile;
class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };
    // The buffer a whole document file is read and written through: a few
    // large reads and writes rather than one per page of a file of
    // megabytes, and small enough to stay in the processor's cache.
    static constexpr int kDocumentBuffer = 256 * 1024;

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_nCur == m_nEnd; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded, once; -1 afterwards.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Raw bytes; Read returns fewer at the end of the stream.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    // Drops buffered data and detaches from the file, without throwing.
    void Abort();

    // Text lines: WriteString writes the characters as they are; ReadString
    // reads up to a LF and drops the line end (CR LF or LF).
    void WriteString(LPCTSTR lpsz);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    // Object references.
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);
    void MapObject(const CObject* pOb);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr,
                             UINT* pSchema = nullptr, DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);

    // Element counts: WORD, or 0xFFFF then DWORD.
    DWORD ReadCount();
    void WriteCount(DWORD dwCount);

    // Bytes produced or consumed since the archive started, plus where the
    // file was at that time: the offset reported with errors.
    LONGLONG GetOffset() const { return m_nStartOffset + m_nDone; }

    CArchive& operator<<(BYTE by) { return PutLE(by); }
    CArchive& operator<<(WORD w) { return PutLE(w); }
    CArchive& operator<<(int l) { return PutLE(static_cast<int32_t>(l)); }
    CArchive& operator<<(unsigned dw) { return PutLE(static_cast<uint32_t>(dw)); }
    CArchive& operator<<(short w) { return PutLE(static_cast<WORD>(w)); }
    CArchive& operator<<(char ch) { return PutLE(static_cast<BYTE>(ch)); }
    CArchive& operator<<(signed char ch) { return PutLE(static_cast<BYTE>(ch)); }
    CArchive& operator<<(bool b) { return PutLE(static_cast<BYTE>(b ? 1 : 0)); }
    // long is 32 bits in the stored format.
    CArchive& operator<<(long l) { return PutLE(static_cast<int32_t>(l)); }
    CArchive& operator<<(unsigned long dw) { return PutLE(static_cast<uint32_t>(dw)); }
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(LPCTSTR s) { return *this << CString(s); }
    // Pointers other than objects and text have no stored form; without this
    // they would quietly turn into bool.
    CArchive& operator<<(const void*) = delete;

    CArchive& operator>>(BYTE& by) { return GetLE(by, "byte"); }
    CArchive& operator>>(WORD& w) { return GetLE(w, "word"); }
    CArchive& operator>>(int& l);
    CArchive& operator>>(unsigned& dw);
    CArchive& operator>>(short& w);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(signed char& ch);
    CArchive& operator>>(bool& b);
    CArchive& operator>>(long& l);
    CArchive& operator>>(unsigned long& dw);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(CString& s);

    CDocument* m_pDocument = nullptr;

    // Throws a CArchiveException carrying the current offset and a detail.
    [[noreturn]] void ThrowAt(int cause, const char* detail) const;
    [[noreturn]] void ThrowAt(int cause, const char* detail, LONGLONG nOffset) const;

protected:
    template <typename T> CArchive& PutLE(T v) {
        BYTE b[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            b[i] = static_cast<BYTE>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
        Write(b, sizeof(T));
        return *this;
    }
    template <typename T> CArchive& GetLE(T& v, const char* what) {
        // A number already in the buffer is taken from it here: a file of
        // thousands of small fields would otherwise make a call for each.
        if constexpr (std::endian::native == std::endian::little) {
            if (IsLoading() && m_pFile != nullptr && m_nEnd - m_nCur >= sizeof(T)) {
                std::memcpy(&v, m_buffer.data() + m_nCur, sizeof(T));
                m_nCur += sizeof(T);
                m_nDone += static_cast<LONGLONG>(sizeof(T));
                return *this;
            }
        }
        BYTE b[sizeof(T)];
        ReadExact(b, sizeof(T), what);
        uint64_t u = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<uint64_t>(b[i]) << (8 * i);
        v = static_cast<T>(u);
        return *this;
    }
    // Reads exactly nCount bytes or throws endOfFile naming `what`.
    void ReadExact(void* lpBuf, UINT nCount, const char* what);

    // Every class and object met while loading, by index (0 is null).
    struct LoadEntry {
        CRuntimeClass* pClass = nullptr; // set for class entries
        CObject* pObject = nullptr;      // set for object entries
        UINT nSchema = 0;                // stored schema of a class entry
        bool bIsClass = false;
    };
    // The entries in pieces of a little under a kilobyte, never moved: the
    // heap gives those from its quick lists, while every larger request
    // (as a growing array makes) first sweeps up all the small pieces freed
    // so far, such as the items of a list emptied just before it is read.
    class LoadTable {
    public:
        size_t size() const { return m_nSize; }
        LoadEntry& operator[](size_t i) { return m_pieces[i / kPiece][i % kPiece]; }
        void clear() {
            m_pieces.clear();
            m_nSize = 0;
        }
        void push_back(const LoadEntry& entry) {
            if (m_nSize % kPiece == 0)
                m_pieces.push_back(std::make_unique<LoadEntry[]>(kPiece));
            m_pieces.back()[m_nSize % kPiece] = entry;
            ++m_nSize;
        }

    private:
        static constexpr size_t kPiece = 960 / sizeof(LoadEntry);
        std::vector<std::unique_ptr<LoadEntry[]>> m_pieces;
        size_t m_nSize = 0;
    };
    LoadTable m_loadArray;

private:
    void FillBuffer();
    void CheckLoading() const;
    void CheckStoring() const;
    DWORD NextMapIndex();

    CFile* m_pFile;
    UINT m_nMode;
    // Left unset when made: a document's buffer is large and every byte of
    // it is written before it is read.
    struct Buffer {
        explicit Buffer(size_t n) : bytes(new BYTE[n]), count(n) {}
        BYTE* data() { return bytes.get(); }
        const BYTE* data() const { return bytes.get(); }
        size_t size() const { return count; }
        std::unique_ptr<BYTE[]> bytes;
        size_t count;
    };
    Buffer m_buffer;
    size_t m_nCur = 0; // loading: next unread byte; storing: bytes held
    size_t m_nEnd = 0; // loading: bytes in the buffer
    bool m_bEndOfFile = false;
    LONGLONG m_nStartOffset = 0;
    LONGLONG m_nDone = 0;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    int m_nDepth = 0;

    std::unordered_map<const void*, DWORD> m_storeMap; // object or class -> index
    DWORD m_nStoreCount = 1;                           // index 0 is the null object
};
