// The business file's contents: the store of named values, the to-do list,
// the bookmarks and the saved search results.  Each name holds one block of
// 0 to 65535 bytes.  A name read from a file is kept as its stored bytes,
// so one holding a NUL comes back unchanged when the file is saved again.  Names are looked up
// exactly; walks over a family of names (form copies, notes, bookkeeper rows) compare them in upper
// case.
#pragma once

#include <functional>
#include <map>
#include <memory_resource>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "pages/store/CBookMarkList.h"
#include "pages/store/CSearchList.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "todo/store/CToDoItemList.h"

class CQORDataObject : public CObject {
    DECLARE_SERIAL(CQORDataObject)
public:
    CQORDataObject() = default;
    CQORDataObject(const CQORDataObject&) = delete;
    CQORDataObject& operator=(const CQORDataObject&) = delete;
    ~CQORDataObject() override = default;

    // The values (their count, then each name, its WORD length and its
    // bytes), then the to-do list, the bookmarks and the saved searches.  A
    // damaged file throws and leaves everything empty; a failed store
    // throws and changes nothing.
    void Serialize(CArchive& ar) override;

    // Copies the value's bytes into `buffer` (size it with GetValueSize).
    BOOL GetValue(LPCTSTR name, void* buffer) const;
    // Into a target of fixed size: a stored value of any other length is
    // taken as absent and the target is left as it was.
    BOOL GetValue(LPCTSTR name, void* buffer, size_t size) const;
    template <typename T> BOOL GetValue(LPCTSTR name, T& target) const {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>,
                      "a fixed-size value is read into plain data");
        return GetValue(name, &target, sizeof(T));
    }
    // Replaces any old value of the name.  FALSE when memory runs out; the
    // old value is gone then too.
    BOOL SetValue(LPCTSTR name, const void* bytes, WORD length);
    BOOL RemoveValue(LPCTSTR name);
    WORD GetValueSize(LPCTSTR name) const;
    BOOL HasValue(LPCTSTR name) const;
    // The stored bytes as text, up to the first NUL within them.
    CString GetValueText(LPCTSTR name) const;

    // The start page's stage, 1 to 3: "PUZ_MODE" when it holds one, else 1.
    DWORD GetStartPageStage() const;

    // The smallest stored name not below (FindNameAfter: above) `name`, both
    // compared in upper case; the upper-case form comes back, or an empty
    // text.  `storedName`, when given, receives the name exactly as stored,
    // which is the key to remove or read it by.
    CString FindNameAtOrAfter(LPCTSTR name, CString* storedName = nullptr) const;
    CString FindNameAfter(LPCTSTR name, CString* storedName = nullptr) const;

    // Empties the values and the three lists.
    void RemoveAll();
    int GetValueCount() const { return static_cast<int>(m_values.size()); }

    CToDoItemList* GetToDoList() { return &m_toDoList; }
    CBookMarkList* GetBookMarkList() { return &m_bookmarks; }
    CSearchList* GetSearchList() { return &m_searches; }
    // Called when a bookmark or a saved search's hit is added: the document
    // marks itself modified.
    void SetModifiedHook(const std::function<void()>& hook);

    // Every value in the store's order, for writing the business file.
    template <typename F> void ForEachValue(F&& visit) const {
        for (const auto& [key, block] : m_values)
            visit(key.second, static_cast<const BYTE*>(block.data()), block.size());
    }

private:
    // Ordered by the upper-case form first, so walks in upper case are
    // ordered lookups; the exact name keeps names that differ only in case
    // apart.
    using Key = std::pair<std::string, std::string>;
    using Block = std::pmr::vector<BYTE>;
    using Values = std::pmr::map<Key, Block>;
    static Key MakeKey(const CString& name);
    Values::const_iterator FindFrom(LPCTSTR name, bool strictlyAfter) const;

    CToDoItemList m_toDoList;
    CBookMarkList m_bookmarks;
    CSearchList m_searches;
    // The values and their nodes come from pools of their own, emptied
    // with the store: a file just read lies in memory in the order it is
    // walked to be written, instead of wherever the heap had room.
    std::pmr::unsynchronized_pool_resource m_pool;
    Values m_values{&m_pool};
};
