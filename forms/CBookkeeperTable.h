// A bookkeeper register: up to 400 dated, described amounts attached to a
// number field, kept in the business file under "MOD_BD form copy type
// field" and shown by a spreadsheet window.  Its total becomes the field's
// value.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/BookkeeperRow.h"
#include "forms/CSpreadSheetData.h"
#include "platform/gdi/CFont.h"

class CDC;
class CFormModule;
class CQORDataObject;
class CWnd;

class CBookkeeperTable : public CSpreadSheetData {
public:
    static constexpr int kMaxRows = 400;
    static constexpr int kRowSize = static_cast<int>(sizeof(BookkeeperRow));
    static constexpr double kLimit = 9999999.49;
    enum Column { kNumberCol = 0, kDateCol = 1, kDescriptionCol = 2, kAmountCol = 3, kColumns = 4 };

    // What the register hands the field: flags 1 when saved, 3 when a total
    // is kept; the total rounded to a whole number and in cents.
    struct Result {
        DWORD flags = 0;
        LONG value = 0;
        LONGLONG cents = 0;
    };

    CBookkeeperTable();
    ~CBookkeeperTable() override;

    void Setup(Result* result, LPCTSTR key, CFormModule* holder, WORD form, BYTE copy,
               BYTE fieldType, WORD field);
    // The start page's horizontal display scale; column widths are divided
    // by it.
    void SetScale(double scale) { m_scale = scale > 0 ? scale : 1.0; }

    BOOL LoadData(LPCTSTR title) override;
    BOOL SaveData(LPCTSTR title) override;
    int GetRowHeight() override;
    int GetColWidth(int col) override;
    int GetTotalWidth() override;
    void GetCellText(int row, int col, CString& text) override;
    int SetCellText(int row, int col, LPCTSTR text) override;
    int GetCellType(int row, int col) override;
    UINT GetCellFormat(int row, int col) override;
    int GetTextLimit(int row, int col) override;
    BOOL IsCellReadOnly(int row, int col) override;
    BOOL ValidateCell(int row, int col, LPCTSTR text) override;
    void GetHeaderText(int col, CString& text) override;
    void GetFooterText(int col, CString& text) override;
    UINT GetFooterFormat(int col) override;

    // Takes a stored value's bytes: whole rows only, at most 400, each
    // description cut to what fits.  FALSE without the row buffer.
    BOOL LoadRows(const void* bytes, size_t size);
    // The bytes SaveData stores (empty for a register without rows).
    std::string StoredBytes();
    void ClearAll();
    // Prints the register as a statement on the default printer.
    BOOL Print();
    // Draws the statement on a document already started: page heads, the
    // non-empty rows numbered in order, the total.  `keepGoing` is asked
    // before each row; FALSE when it said stop or a page could not start.
    BOOL DrawStatement(CDC* dc, const std::function<BOOL()>& keepGoing);
    int CountRows() const;
    void RecalcTotal();
    double GetTotal() const { return m_total; }
    LONGLONG GetTotalCents() const;
    // The total rounded to a whole number, half away from zero: what the
    // field is given.
    LONG GetWholeTotal() const;
    int GetFirstEmptyRow() const { return m_firstEmptyRow; }
    const BookkeeperRow* GetRow(int row) const;
    BookkeeperRow* GetRows() { return m_rows.get(); }
    const CString& GetKey() const { return m_key; }
    CFormModule* GetHolder() const { return m_pHolder; }
    WORD GetForm() const { return m_form; }
    BYTE GetCopy() const { return m_copy; }
    BYTE GetFieldType() const { return m_fieldType; }
    WORD GetField() const { return m_field; }

    // Currency text with thousands commas ("1,234,567.50").
    static CString FormatAmount(double amount);
    // The digits and "." of a text, with a leading "-"; commas, blanks and
    // "$" are dropped.  Nothing (or a lone "-") reads as 0.
    static double ParseAmount(LPCTSTR text);
    // Half a cent rounds away from zero.
    static LONG AmountToCents(double amount);

private:
    // Where refusal messages are shown over.
    CWnd* MessageOwner() const;
    CQORDataObject* Values() const;

    CFont m_headerFont;
    CFont m_cellFont;
    int m_firstEmptyRow = 0;
    std::unique_ptr<BookkeeperRow[]> m_rows;
    double m_total = 0.0;
    Result* m_pResult = nullptr;
    CString m_key;
    CFormModule* m_pHolder = nullptr;
    WORD m_form = 0;
    BYTE m_copy = 0;
    WORD m_field = 0;
    BYTE m_fieldType = 0;
    double m_scale = 1.0;
};
