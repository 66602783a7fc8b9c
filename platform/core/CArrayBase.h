// Shared body of the framework's typed arrays: a std::vector with the
// framework's index-based interface.  Indexes out of range throw
// std::out_of_range instead of corrupting memory.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/CArchiveException.h"
#include "platform/core/CObject.h"

template <typename T, typename ARG = T> class CArrayBase : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }
    void SetSize(int nNewSize, int nGrowBy = -1) {
        (void)nGrowBy;
        m_data.resize(nNewSize > 0 ? static_cast<size_t>(nNewSize) : 0, T());
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    T GetAt(int nIndex) const { return m_data.at(Index(nIndex)); }
    void SetAt(int nIndex, ARG newElement) { m_data.at(Index(nIndex)) = newElement; }
    T& ElementAt(int nIndex) { return m_data.at(Index(nIndex)); }
    T operator[](int nIndex) const { return GetAt(nIndex); }
    T& operator[](int nIndex) { return ElementAt(nIndex); }
    const T* GetData() const { return m_data.data(); }
    T* GetData() { return m_data.data(); }

    void SetAtGrow(int nIndex, ARG newElement) {
        size_t i = Index(nIndex);
        if (i >= m_data.size())
            m_data.resize(i + 1, T());
        m_data[i] = newElement;
    }
    int Add(ARG newElement) {
        m_data.push_back(newElement);
        return GetSize() - 1;
    }
    int Append(const CArrayBase& src) {
        int nOldSize = GetSize();
        if (&src == this) {
            std::vector<T> copy = m_data;
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return nOldSize;
    }
    void Copy(const CArrayBase& src) {
        if (&src != this)
            m_data = src.m_data;
    }
    // Inserting past the end grows the array with empty elements first.
    void InsertAt(int nIndex, ARG newElement, int nCount = 1) {
        size_t i = Index(nIndex);
        if (i > m_data.size())
            m_data.resize(i, T());
        if (nCount > 0)
            m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(i),
                          static_cast<size_t>(nCount), T(newElement));
    }
    void InsertAt(int nStartIndex, const CArrayBase* pNewArray) {
        size_t i = Index(nStartIndex);
        if (i > m_data.size())
            m_data.resize(i, T());
        std::vector<T> copy = pNewArray->m_data;
        m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(i), copy.begin(), copy.end());
    }
    void RemoveAt(int nIndex, int nCount = 1) {
        size_t i = Index(nIndex);
        size_t n = nCount > 0 ? static_cast<size_t>(nCount) : 0;
        if (i > m_data.size() || n > m_data.size() - i)
            throw std::out_of_range("CArray::RemoveAt");
        m_data.erase(m_data.begin() + static_cast<std::ptrdiff_t>(i),
                     m_data.begin() + static_cast<std::ptrdiff_t>(i + n));
    }

protected:
    // Both stored forms write the count, then each element.
    template <typename Archive> void StoreItems(Archive& ar) const {
        ar.WriteCount(static_cast<DWORD>(m_data.size()));
        for (const T& v : m_data)
            ar << v;
    }

    // The stored form of arrays of strings and objects: the count, then each
    // element.  Loading replaces the contents, growing as elements arrive
    // (the count alone is not trusted); what arrived before a failure stays
    // for the owner to free.
    template <typename Archive> void SerializeItems(Archive& ar) {
        if (ar.IsStoring())
            return StoreItems(ar);
        m_data.clear();
        for (DWORD n = ar.ReadCount(); n > 0; --n) {
            T v{};
            ar >> v;
            m_data.push_back(std::move(v));
        }
    }

    // The stored form of arrays of plain numbers: the count, then the values
    // little-endian.  Loading takes the values in pieces as they arrive, so a
    // damaged count cannot reserve memory the stream does not hold.
    template <typename Archive> void SerializeRaw(Archive& ar) {
        if (ar.IsStoring())
            return StoreItems(ar);
        m_data.clear();
        DWORD nCount = ar.ReadCount();
        constexpr DWORD kPiece = 4096;
        BYTE raw[kPiece * sizeof(T)];
        while (nCount > 0) {
            DWORD n = std::min(nCount, kPiece);
            UINT bytes = static_cast<UINT>(n * sizeof(T));
            LONGLONG at = ar.GetOffset();
            if (ar.Read(raw, bytes) != bytes)
                ar.ThrowAt(CArchiveException::endOfFile, "array values", at);
            for (DWORD i = 0; i < n; ++i) {
                uint64_t u = 0;
                for (size_t b = 0; b < sizeof(T); ++b)
                    u |= static_cast<uint64_t>(raw[i * sizeof(T) + b]) << (8 * b);
                m_data.push_back(static_cast<T>(u));
            }
            nCount -= n;
        }
    }

    static size_t Index(int nIndex) {
        if (nIndex < 0)
            throw std::out_of_range("CArray index");
        return static_cast<size_t>(nIndex);
    }

    std::vector<T> m_data;
};
