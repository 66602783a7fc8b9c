// What a spreadsheet window shows: every size, text, type, limit, colour and
// check of its cells comes from here.  The base answers as an empty grid
// would; a register overrides what it keeps.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CFont;
class CSCellEdit;
class CSpreadSheetWindow;

class CSpreadSheetData {
public:
    explicit CSpreadSheetData(LPCTSTR title = "");
    virtual ~CSpreadSheetData();
    CSpreadSheetData(const CSpreadSheetData&) = delete;
    CSpreadSheetData& operator=(const CSpreadSheetData&) = delete;

    virtual BOOL LoadData(LPCTSTR title);
    virtual BOOL SaveData(LPCTSTR title);
    virtual CString GetTitle() const;
    virtual int GetRowHeight();
    virtual int GetColWidth(int col);
    // Not 0: the window sizes itself to this many pixels across.
    virtual int GetTotalWidth();
    // The window empties `text` before it asks.
    virtual void GetCellText(int row, int col, CString& text);
    // Non-zero when the stored cell changed.
    virtual int SetCellText(int row, int col, LPCTSTR text);
    // The cell edit's mode: 0 text, 1 whole number, 2 date, 3 amount.
    virtual int GetCellType(int row, int col);
    virtual UINT GetCellFormat(int row, int col);
    virtual int GetTextLimit(int row, int col);
    virtual BOOL IsCellReadOnly(int row, int col);
    virtual BOOL ValidateCell(int row, int col, LPCTSTR text);
    virtual void GetHeaderText(int col, CString& text);
    virtual void GetFooterText(int col, CString& text);
    virtual UINT GetHeaderFormat(int col);
    virtual UINT GetFooterFormat(int col);
    // Null: the window's own font.
    virtual CFont* GetHeaderFont();
    virtual CFont* GetFooterFont();
    virtual CFont* GetCellFont(int row, int col);
    virtual COLORREF GetTextColor(int row, int col);

    BOOL GetModified() const { return m_modified; }
    void SetModified(BOOL modified = TRUE) { m_modified = modified; }
    CSpreadSheetWindow* GetWindow() const { return m_pWindow; }
    void SetWindow(CSpreadSheetWindow* window) { m_pWindow = window; }
    CSCellEdit* GetCellEdit() const;
    void RedrawHeader();
    void RedrawFooter();
    // Row and column -1: the whole table.
    void RedrawCell(int row, int col);

protected:
    CString m_title;
    BOOL m_modified = FALSE;
    CSpreadSheetWindow* m_pWindow = nullptr;
};
