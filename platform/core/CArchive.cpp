/*
 * Moves numbers, strings and object graphs between a CFile and a single buffer. When storing,
 * WriteObject and WriteClass number each object and class at its first appearance and write later
 * mentions as that number; when loading, ReadObject and ReadClass rebuild the same numbering, so
 * both sides must add entries in the same order. Small loaded fields are taken straight from the
 * buffer, and m_nCur and m_nDone must advance together there or the offsets in errors drift. Close
 * the archive before the file beneath it, since buffered bytes are written no earlier than a
 * flush.
 */
#include "platform/core/CArchive.h"

#include <algorithm>
#include <cstring>

#include "platform/core/CFile.h"
#include "platform/core/CMemoryException.h"

namespace {

// The WORD that opens an object record: 0 is null, 1 to 0x7FFE an earlier object, 0x7FFF announces
// a 32-bit tag, 0x8001 to 0xFFFE an earlier class, and 0xFFFF a new class record.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// Objects that contain lists of arbitrary objects could otherwise nest as
// deep as a damaged file likes and exhaust the stack.
constexpr int kMaxObjectDepth = 256;
// Long strings and counted blocks are read in pieces of this size, so a
// damaged length costs no more memory than the stream actually holds.
constexpr UINT kChunk = 64 * 1024;
// Longest class name a class record may carry, terminator included.
constexpr WORD kMaxClassName = 64;
constexpr size_t kMinBuffer = 128;

} // namespace

// A buffer size below 128, zero and negatives included, is raised to 128. If GetPosition throws,
// the start offset stays 0 and reported offsets count from the start of the archive.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode),
      m_buffer(std::max<size_t>(kMinBuffer, nBufSize > 0 ? static_cast<size_t>(nBufSize) : 0)) {
    m_loadArray.push_back(LoadEntry{}); // tag 0: the null object
    if (m_pFile != nullptr) {
        try {
            m_nStartOffset = m_pFile->GetPosition();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

// Exceptions from Close are swallowed, because one leaving a destructor would end the program.
// Code that must know whether the last bytes were written has to call Close itself. With
// bNoFlushOnDelete, bytes still buffered are dropped.
CArchive::~CArchive() {
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    m_pFile = nullptr;
}

void CArchive::ThrowAt(int cause, const char* detail) const {
    ThrowAt(cause, detail, GetOffset());
}

// The exception is thrown as a heap pointer, so whoever catches it for good must call Delete on
// it.
void CArchive::ThrowAt(int cause, const char* detail, LONGLONG nOffset) const {
    auto* e = new CArchiveException(cause, m_pFile ? m_pFile->GetFilePath() : CString());
    e->m_strDetail = detail;
    e->m_nOffset = nOffset;
    throw e;
}

void CArchive::CheckLoading() const {
    if (!IsLoading())
        ThrowAt(CArchiveException::writeOnly, "archive is storing");
    if (m_pFile == nullptr)
        ThrowAt(CArchiveException::generic, "archive is closed");
}

void CArchive::CheckStoring() const {
    if (!IsStoring())
        ThrowAt(CArchiveException::readOnly, "archive is loading");
    if (m_pFile == nullptr)
        ThrowAt(CArchiveException::generic, "archive is closed");
}

UINT CArchive::GetObjectSchema() {
    UINT n = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return n;
}

// Discards whatever the buffer holds, so it may be called only once m_nCur has reached m_nEnd. A
// read of 0 bytes sets m_bEndOfFile, after which the buffer stays empty and the file is not asked
// again.
void CArchive::FillBuffer() {
    m_nCur = m_nEnd = 0;
    if (m_bEndOfFile)
        return;
    UINT n = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    if (n == 0)
        m_bEndOfFile = true;
    m_nEnd = n;
}

// Drains the buffer before touching the file. With a 4096-byte buffer holding 100 unread bytes, a
// request for 10000 copies those 100 and then reads 9900 directly into the caller's memory. A
// short file read does not end the loop; a read of 0 bytes does.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
    CheckLoading();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nCur == m_nEnd) {
            // Large reads bypass the buffer.
            if (nMax - done >= m_buffer.size() && !m_bEndOfFile) {
                UINT n = m_pFile->Read(out + done, nMax - done);
                if (n == 0)
                    m_bEndOfFile = true;
                done += n;
                m_nDone += n;
                if (n == 0)
                    break;
                continue;
            }
            FillBuffer();
            if (m_nEnd == 0)
                break;
        }
        size_t n = std::min<size_t>(nMax - done, m_nEnd - m_nCur);
        std::memcpy(out + done, m_buffer.data() + m_nCur, n);
        m_nCur += n;
        done += static_cast<UINT>(n);
        m_nDone += static_cast<LONGLONG>(n);
    }
    return done;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount, const char* what) {
    // A field already in the buffer is copied from it at once: a file of
    // thousands of small fields would otherwise spend most of its load in
    // the general read's checks and loop.
    if (IsLoading() && m_pFile != nullptr && m_nEnd - m_nCur >= nCount) {
        std::memcpy(lpBuf, m_buffer.data() + m_nCur, nCount);
        m_nCur += nCount;
        m_nDone += static_cast<LONGLONG>(nCount);
        return;
    }
    // Taken before the read, so the error names the start of the field that was cut short rather
    // than the end of the data.
    LONGLONG at = GetOffset();
    if (Read(lpBuf, nCount) != nCount)
        ThrowAt(CArchiveException::endOfFile, what, at);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    CheckStoring();
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    m_nDone += nMax;
    // A block at least as large as the buffer goes straight to the file. The bytes already held
    // must be flushed first, or they would land after it.
    if (nMax >= m_buffer.size()) {
        Flush();
        m_pFile->Write(in, nMax);
        return;
    }
    while (nMax > 0) {
        if (m_nCur == m_buffer.size())
            Flush();
        size_t n = std::min<size_t>(nMax, m_buffer.size() - m_nCur);
        std::memcpy(m_buffer.data() + m_nCur, in, n);
        m_nCur += n;
        in += n;
        nMax -= static_cast<UINT>(n);
    }
}

void CArchive::Flush() {
    if (m_pFile == nullptr)
        return;
    if (IsStoring()) {
        if (m_nCur > 0) {
            // The buffer is marked empty before the write, so if the write throws, the Close in
            // the destructor does not send the same bytes again.
            size_t n = m_nCur;
            m_nCur = 0;
            m_pFile->Write(m_buffer.data(), static_cast<UINT>(n));
        }
        m_pFile->Flush();
    } else if (m_nCur != m_nEnd) {
        // Give back what was read ahead, so the file stands where the
        // archive's reader stopped.
        m_pFile->Seek(-static_cast<LONG>(m_nEnd - m_nCur), CFile::current);
        m_nCur = m_nEnd = 0;
        m_bEndOfFile = false;
    }
}

// Detaches from the CFile without closing it. If Flush throws, m_pFile stays set and the archive
// still counts as open.
void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort() {
    m_nCur = m_nEnd = 0;
    m_pFile = nullptr;
}

void CArchive::WriteString(LPCTSTR lpsz) {
    if (lpsz != nullptr)
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

// Stops after a LF, after nMax - 1 characters or at the end of the stream. The LF stays in the
// text and a CR before it is removed, so "ab" CR LF yields "ab" LF. Null means that no character
// was read.
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
    if (lpsz == nullptr || nMax == 0)
        return nullptr;
    UINT n = 0;
    bool any = false;
    char ch;
    while (n + 1 < nMax && Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n') {
            if (n > 0 && lpsz[n - 1] == '\r')
                --n;
            lpsz[n++] = '\n';
            break;
        }
        lpsz[n++] = ch;
    }
    lpsz[n] = '\0';
    return any ? lpsz : nullptr;
}

// An empty line returns TRUE with an empty string; FALSE means the stream ended before any byte.
// The line end is not kept, and a CR that closes the last line without a LF is dropped as well.
BOOL CArchive::ReadString(CString& rString) {
    std::string line;
    bool any = false;
    char ch;
    while (Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n')
            break;
        line += ch;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(std::move(line));
    return any ? TRUE : FALSE;
}

// --- numbers and strings ---------------------------------------------------

CArchive& CArchive::operator<<(float f) {
    // The bit pattern is copied because a conversion would cut 1.5 down to 1. As bits, 1.5 is
    // 0x3FC00000 and is stored as 00 00 C0 3F.
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return PutLE(bits);
}

CArchive& CArchive::operator<<(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return PutLE(bits);
}

CArchive& CArchive::operator>>(int& l) {
    int32_t v;
    GetLE(v, "long");
    l = v;
    return *this;
}

CArchive& CArchive::operator>>(unsigned& dw) {
    uint32_t v;
    GetLE(v, "dword");
    dw = v;
    return *this;
}

CArchive& CArchive::operator>>(short& w) {
    WORD v;
    GetLE(v, "word");
    w = static_cast<short>(v);
    return *this;
}

CArchive& CArchive::operator>>(char& ch) {
    BYTE v;
    GetLE(v, "byte");
    ch = static_cast<char>(v);
    return *this;
}

CArchive& CArchive::operator>>(signed char& ch) {
    BYTE v;
    GetLE(v, "byte");
    ch = static_cast<signed char>(v);
    return *this;
}

CArchive& CArchive::operator>>(bool& b) {
    BYTE v;
    GetLE(v, "byte");
    b = v != 0;
    return *this;
}

CArchive& CArchive::operator>>(long& l) {
    // Four bytes are read even where long has eight; going through int32_t keeps the sign, so FF
    // FF FF FF gives -1.
    int32_t v;
    GetLE(v, "long");
    l = v;
    return *this;
}

CArchive& CArchive::operator>>(unsigned long& dw) {
    uint32_t v;
    GetLE(v, "dword");
    dw = v;
    return *this;
}

CArchive& CArchive::operator>>(float& f) {
    uint32_t bits;
    GetLE(bits, "float");
    std::memcpy(&f, &bits, sizeof f);
    return *this;
}

CArchive& CArchive::operator>>(double& d) {
    uint64_t bits;
    GetLE(bits, "double");
    std::memcpy(&d, &bits, sizeof d);
    return *this;
}

// Lengths up to 254 take one byte, up to 65533 FF and a WORD, and longer ones FF FF FF and a
// DWORD. A 300-byte string starts FF 2C 01. The length 0xFFFE must not appear in the WORD form,
// since the reader takes it as the mark of a wide-character string.
CArchive& CArchive::operator<<(const CString& s) {
    const std::string& bytes = s.str();
    size_t len = bytes.size();
    if (len < 255) {
        *this << static_cast<BYTE>(len);
    } else if (len < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(len);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(len);
    }
    Write(bytes.data(), static_cast<UINT>(len));
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    BYTE bLen;
    GetLE(bLen, "string length");
    DWORD len = bLen;
    if (bLen == 0xFF) {
        WORD wLen;
        GetLE(wLen, "string length");
        len = wLen;
        if (wLen == 0xFFFE)
            ThrowAt(CArchiveException::badSchema, "wide-character string");
        if (wLen == 0xFFFF)
            GetLE(len, "string length");
    }
    // A text already in the buffer is made from it directly, not filled
    // with zeros first and then copied over.
    if (m_pFile != nullptr && m_nEnd - m_nCur >= len) {
        // No loading check is needed here: on a storing archive, reading the length byte has
        // already thrown.
        s = CString(std::string(reinterpret_cast<const char*>(m_buffer.data() + m_nCur), len));
        m_nCur += len;
        m_nDone += static_cast<LONGLONG>(len);
        return *this;
    }
    // A string of 100000 bytes that is not buffered arrives as 65536 and then 34464 bytes, the
    // memory growing with each piece.
    std::string bytes;
    while (bytes.size() < len) {
        UINT piece = static_cast<UINT>(std::min<size_t>(kChunk, len - bytes.size()));
        size_t at = bytes.size();
        bytes.resize(at + piece);
        ReadExact(bytes.data() + at, piece, "string text");
    }
    s = CString(std::move(bytes));
    return *this;
}

// The count is not compared with the data that follows, so callers should add elements as they
// arrive rather than allocate by it.
DWORD CArchive::ReadCount() {
    WORD wCount;
    GetLE(wCount, "count");
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    GetLE(dwCount, "count");
    return dwCount;
}

// 65535 itself needs the long form, because FFFF as a WORD is the escape: it is written FF FF FF
// FF 00 00.
void CArchive::WriteCount(DWORD dwCount) {
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF) << dwCount;
    }
}

// --- objects and classes ---------------------------------------------------

DWORD CArchive::NextMapIndex() {
    // The cap keeps every index clear of the top bit, which marks a class in a 32-bit tag.
    if (m_nStoreCount >= kMaxMapCount)
        ThrowAt(CArchiveException::badIndex, "too many objects");
    return m_nStoreCount++;
}

// Gives an object an index without writing or reading a record. Storing and loading code must call
// it at the same point, or later references resolve to the wrong entries.
void CArchive::MapObject(const CObject* pOb) {
    if (IsStoring()) {
        if (pOb != nullptr && m_storeMap.find(pOb) == m_storeMap.end())
            m_storeMap[pOb] = NextMapIndex();
    } else {
        LoadEntry entry;
        entry.pObject = const_cast<CObject*>(pOb);
        m_loadArray.push_back(entry);
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    CheckStoring();
    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end()) {
        DWORD nClassIndex = it->second;
        // Class 5 is written as 0x8005. Index 0x7FFF cannot use the short form, because with the
        // class bit it would become 0xFFFF, the tag of a new class.
        if (nClassIndex < kBigObjectTag) {
            *this << static_cast<WORD>(kClassTag | nClassIndex);
        } else {
            *this << kBigObjectTag << (kBigClassTag | nClassIndex);
        }
        return;
    }
    // A class without a stored form would write a record that no load can
    // turn back into an object: refuse it now rather than lose the file.
    if (!pClassRef->IsSerializable())
        ThrowAt(CArchiveException::badClass, pClassRef->m_lpszClassName);
    *this << kNewClassTag;
    pClassRef->Store(*this);
    // Numbered after its record and before the object that needed it, the order in which loading
    // fills its table.
    m_storeMap[pClassRef] = NextMapIndex();
}

void CArchive::WriteObject(const CObject* pOb) {
    CheckStoring();
    if (pOb == nullptr) {
        *this << kNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        DWORD nObIndex = it->second;
        if (nObIndex < kBigObjectTag) {
            *this << static_cast<WORD>(nObIndex);
        } else {
            *this << kBigObjectTag << nObIndex;
        }
        return;
    }
    CRuntimeClass* pClassRef = pOb->GetRuntimeClass();
    WriteClass(pClassRef);
    // The index is assigned before Serialize runs, so an object that leads back to itself is
    // written as a reference instead of recursing without end. In a fresh archive the first
    // object's class gets 1 and the object 2, so a second mention of it is just the WORD 2.
    m_storeMap[pOb] = NextMapIndex();
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class, or null when the tag refers to an object, whose index then goes to pObTag. A
// caller that passes no pObTag accepts only classes.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema,
                                   DWORD* pObTag) {
    CheckLoading();
    WORD wTag;
    GetLE(wTag, "object tag");
    DWORD obTag;
    if (wTag == kBigObjectTag) {
        GetLE(obTag, "object tag");
    } else {
        // Widens a short tag to the 32-bit layout by moving the class bit to the top: 0x8005
        // becomes 0x80000005, and 0x0002 stays 2.
        obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
    }
    if (!(obTag & kBigClassTag)) {
        // An object reference, not a class.
        if (pObTag == nullptr)
            ThrowAt(CArchiveException::badClass, "object reference where a class was expected");
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    // Tests wTag and not obTag, because 0xFFFF widens to 0x80007FFF, which is also the 32-bit tag
    // of class 0x7FFF.
    if (wTag == kNewClassTag) {
        // The class record: WORD schema, WORD name length, the name.  Read
        // here rather than through CRuntimeClass::Load so that a cut-off
        // record reads as the end of the data, not as an unknown class.
        WORD wSchema;
        WORD nLen;
        GetLE(wSchema, "class schema");
        LONGLONG at = GetOffset();
        GetLE(nLen, "class name length");
        if (nLen >= kMaxClassName)
            ThrowAt(CArchiveException::badClass, "class name too long", at);
        char szClassName[kMaxClassName];
        ReadExact(szClassName, nLen, "class name");
        szClassName[nLen] = '\0';
        nSchema = wSchema;
        pClassRef = CRuntimeClass::FromName(szClassName);
        if (pClassRef == nullptr)
            ThrowAt(CArchiveException::badClass, "unknown class name", at);
        // A class marked VERSIONABLE_SCHEMA accepts any stored schema, and its Serialize can tell
        // versions apart through GetObjectSchema. Other classes need an exact match.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema &&
            !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            ThrowAt(CArchiveException::badSchema, pClassRef->m_lpszClassName);
        if (m_loadArray.size() >= kMaxMapCount)
            ThrowAt(CArchiveException::badIndex, "too many objects");
        LoadEntry entry;
        entry.pClass = pClassRef;
        entry.nSchema = nSchema;
        entry.bIsClass = true;
        m_loadArray.push_back(entry);
    } else {
        DWORD nClassIndex = obTag & ~kBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() ||
            !m_loadArray[nClassIndex].bIsClass)
            ThrowAt(CArchiveException::badIndex, "class reference");
        pClassRef = m_loadArray[nClassIndex].pClass;
        nSchema = m_loadArray[nClassIndex].nSchema;
    }
    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        ThrowAt(CArchiveException::badClass, pClassRef->m_lpszClassName);
    // ReadObject passes its own variable here, so the schema of the enclosing object is not
    // overwritten before it has been saved.
    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef, &m_nObjectSchema);
}

// The first mention of an object creates it and later ones return the same pointer, so callers
// that receive it more than once must agree on who deletes it.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    CheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClassRef == nullptr) {
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].bIsClass)
            ThrowAt(CArchiveException::badIndex, "object reference");
        // Index 0 gives null. The object found may still be in the middle of its own Serialize
        // when references form a cycle, so its members may not be filled yet.
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            ThrowAt(CArchiveException::badClass, pOb->GetRuntimeClass()->m_lpszClassName);
        return pOb;
    }
    if (pClassRef->m_pfnCreateObject == nullptr)
        ThrowAt(CArchiveException::badClass, pClassRef->m_lpszClassName);
    if (m_nDepth >= kMaxObjectDepth)
        ThrowAt(CArchiveException::generic, "objects nested too deeply");
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        AfxThrowMemoryException();
    size_t slot = m_loadArray.size();
    // Entered before Serialize, as in WriteObject, so that references back to this object resolve
    // and nested objects take the indexes after it.
    MapObject(pOb);
    // Saved because a nested object replaces the schema; the enclosing object can then still ask
    // for its own afterwards.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    ++m_nDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // Nobody else holds the half-read object yet: its reader never got it.
        --m_nDepth;
        // The table entry outlives the object, so it is cleared to keep a later reference from
        // returning the deleted pointer.
        m_loadArray[slot].pObject = nullptr;
        delete pOb;
        throw;
    }
    --m_nDepth;
    m_nObjectSchema = nSchemaSave;
    return pOb;
}
