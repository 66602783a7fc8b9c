// The business file's store of named values: each name holds one block of
// 0 to 65535 bytes.  Names are looked up exactly; walks over a family of
// names (form copies, notes, bookkeeper rows) compare them in upper case.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/CObject.h"
#include "platform/CString.h"

class CQORDataObject : public CObject {
    DECLARE_SERIAL(CQORDataObject)
public:
    CQORDataObject() = default;
    CQORDataObject(const CQORDataObject&) = delete;
    CQORDataObject& operator=(const CQORDataObject&) = delete;
    ~CQORDataObject() override = default;

    // The values in the business file: their count, then each name, its
    // WORD length and its bytes.  A damaged file throws and leaves the store
    // empty.
    void Serialize(CArchive& ar) override;

    // Copies the value's bytes into `buffer` (size it with GetValueSize).
    BOOL GetValue(LPCTSTR name, void* buffer) const;
    // Replaces any old value of the name.  FALSE when memory runs out; the
    // old value is gone then too.
    BOOL SetValue(LPCTSTR name, const void* bytes, WORD length);
    BOOL RemoveValue(LPCTSTR name);
    WORD GetValueSize(LPCTSTR name) const;
    BOOL HasValue(LPCTSTR name) const;
    CString GetValueText(LPCTSTR name) const;

    // The smallest stored name not below (FindNameAfter: above) `name`, both
    // compared in upper case; the upper-case form comes back, or an empty
    // text.  `storedName`, when given, receives the name exactly as stored,
    // which is the key to remove or read it by.
    CString FindNameAtOrAfter(LPCTSTR name, CString* storedName = nullptr) const;
    CString FindNameAfter(LPCTSTR name, CString* storedName = nullptr) const;

    void RemoveAll();
    int GetValueCount() const { return static_cast<int>(m_values.size()); }

    // Every value in the store's order, for writing the business file.
    template <typename F> void ForEachValue(F&& visit) const {
        for (const auto& [key, block] : m_values)
            visit(key.second, block);
    }

private:
    // Ordered by the upper-case form first, so walks in upper case are
    // ordered lookups; the exact name keeps names that differ only in case
    // apart.
    using Key = std::pair<std::string, std::string>;
    static Key MakeKey(LPCTSTR name);
    std::map<Key, std::vector<BYTE>>::const_iterator FindFrom(LPCTSTR name,
                                                              bool strictlyAfter) const;

    std::map<Key, std::vector<BYTE>> m_values;
};
