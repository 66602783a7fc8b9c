// The job list of a print or preview run: the entries in print order, built
// from a form copy's print task or by the Print Blank Forms dialog.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"
#include "printing/PrintDataError.h"
#include "printing/PrintItem.h"
#include "printing/PrintTaskEntry.h"

class CFormModule;
struct PrintTaskRecord;

class CPrintItemList {
public:
    explicit CPrintItemList(CFormModule* holder) : m_holder(holder) {}
    CPrintItemList(const CPrintItemList&) = delete;
    CPrintItemList& operator=(const CPrintItemList&) = delete;
    ~CPrintItemList() { Clear(); }

    // Adds the entries of the task of (form, copy); a null holder means the
    // default one.  0 (and an empty list) when the print resource file, the
    // task or a statement walk fails; LastError then says why.
    int LoadTask(WORD printSet, WORD form, BYTE copy, WORD selection, CFormModule* holder);
    // Inserts a copy of `item` at its sorted place; 0 when it cannot.
    int AddItem(const PrintItem* item);
    // Zero-fills `out`, then copies entry n (1-based) when there is one.
    void GetItem(WORD n, PrintItem* out) const;
    void Clear();

    WORD GetCount() const { return static_cast<WORD>(m_items.size()); }
    WORD GetLoadFlags() const { return m_loadFlags; }
    void SetLoadFlags(WORD flags) { m_loadFlags = flags; }
    CFormModule* GetHolder() const { return m_holder; }
    const PrintDataError& LastError() const { return m_error; }

private:
    bool AddCopyEntries(const std::vector<PrintTaskRecord>& records, WORD printSet, WORD form,
                        BYTE copy, WORD selection, CFormModule* holder, bool& added);
    bool AddStatements(const char* prefix, WORD type, WORD printSet, WORD form, BYTE copy,
                       CFormModule* holder);
    bool AddStatementRanges(const char* prefix, WORD type,
                            const std::vector<PrintTaskRange>& ranges, WORD printSet, WORD form,
                            BYTE copy, CFormModule* holder);

    std::vector<PrintItem> m_items;
    WORD m_loadFlags = 0;
    CFormModule* m_holder;
    CFormModule* m_openedOn = nullptr;
    PrintDataError m_error;
};
