// A list of bookmarks, kept in ascending order of title ignoring case, with
// no two titles equal ignoring case.  It owns its items.  The document's
// bookmarks, the hits of a search and the hits of every saved result set
// are such lists.
#pragma once

#include <functional>

#include "pages/store/CBookMarkItem.h"
#include "platform/core/CObList.h"

class CBookMarkList : public CObList {
    DECLARE_SERIAL(CBookMarkList)
public:
    CBookMarkList() : CObList(10) {}
    ~CBookMarkList() override { RemoveAll(); }

    // Called after every item that Add enters: the owner marks its document
    // modified.
    void SetModifiedHook(std::function<void()> hook) { m_modified = std::move(hook); }
    const std::function<void()>& GetModifiedHook() const { return m_modified; }

    // Inserts in title order; FALSE when the title is there already.
    virtual BOOL Add(LPCTSTR location, LPCTSTR title, DWORD kind);
    // By 0-based index; FALSE and an empty text for a bad index.
    BOOL GetTitle(int index, CString& title) const;
    BOOL GetLocation(int index, CString& location) const;
    BOOL SetKind(int index, DWORD kind);
    // 0 for a bad index.
    DWORD GetKind(int index) const;
    BOOL RemoveAt(int index);
    BOOL RemoveTitle(LPCTSTR title);
    BOOL HasTitle(LPCTSTR title) const;
    // Replaces the items with copies of the other list's, through Add.
    void CopyFrom(const CBookMarkList& other);
    // Deletes every item.
    void RemoveAll();

    CBookMarkItem* GetItem(int index) const;

    // The item count, then each item as an object of its class.  Loading
    // appends in the file's order.
    void Serialize(CArchive& ar) override;

private:
    POSITION FindTitle(LPCTSTR title) const;
    // Deletes and removes the item at pos; FALSE for no position.
    BOOL DeleteAt(POSITION pos);

    std::function<void()> m_modified;
};
