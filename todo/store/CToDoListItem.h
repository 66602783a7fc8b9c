// One entry of a business's to-do list: its text (the key by which the
// generator knows it again), the path it leads to, due and done dates as
// day numbers (0 = none), a note, and whether it is a row of the list, and
// whether the user added it.
#pragma once

#include <memory>

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CToDoListItem : public CObject {
    DECLARE_SERIAL(CToDoListItem)
public:
    CToDoListItem() = default;
    CToDoListItem(const CToDoListItem&) = delete;
    CToDoListItem& operator=(const CToDoListItem&) = delete;
    ~CToDoListItem() override = default;

    const CString& GetText() const { return m_strText; }
    void SetText(LPCTSTR text) { m_strText = text; }
    const CString& GetLink() const { return m_strLink; }
    void SetLink(LPCTSTR link) { m_strLink = link; }
    const CString& GetNote() const;
    void SetNote(LPCTSTR note);
    BOOL HasNote() const { return m_pRare != nullptr && !m_pRare->note.IsEmpty(); }

    DWORD GetDueDate() const { return m_dwDueDate; }
    DWORD GetDoneDate() const { return m_dwDoneDate; }
    // The short numeric date of the user's settings; empty for no date.
    CString GetDueDateText() const { return DateText(m_dwDueDate); }
    CString GetDoneDateText() const { return DateText(m_dwDoneDate); }
    // A text that is not a date clears the date.  The done flag follows
    // the done date.
    void SetDueDate(LPCTSTR text);
    void SetDoneDate(LPCTSTR text);
    // The same by day number (0 = none).
    void SetDueDay(DWORD day) { m_dwDueDate = day; }
    void SetDoneDay(DWORD day) {
        m_dwDoneDate = day;
        m_nDone = day != 0 ? 1 : 0;
    }

    BOOL IsShown() const { return m_nShown != 0; }
    void SetShown(BOOL shown) { m_nShown = shown ? 1 : 0; }
    BOOL IsUserAdded() const { return m_nUserAdded != 0; }
    void SetUserAdded(BOOL userAdded) { m_nUserAdded = userAdded ? 1 : 0; }
    BOOL IsDone() const { return m_nDone != 0; }

    // Text, link, due and done dates, a reserved text, five 16-bit words
    // (reserved, done, shown, user-added, reserved) and the note.
    void Serialize(CArchive& ar) override;

private:
    static CString DateText(DWORD day);

    // The texts few items have, apart: a list of thousands of items is read
    // and freed as a business file opens, and an item this small is one of
    // the allocator's quickest sizes.
    struct Rare {
        CString reserved;
        CString note;
    };
    Rare& MakeRare();

    CString m_strText;
    CString m_strLink;
    DWORD m_dwDueDate = 0;
    DWORD m_dwDoneDate = 0;
    WORD m_nReserved1 = 0;
    WORD m_nDone = 0;
    WORD m_nShown = 1;
    WORD m_nUserAdded = 0;
    WORD m_wReserved2 = 0;
    std::unique_ptr<Rare> m_pRare; // null while both are empty
};
