// A compact grid: a header line of column titles, a table with one active
// cell edited in place, and a footer line.  It keeps no data: a
// CSpreadSheetData answers for every cell.  Moving always commits the active
// cell through the source first, the table scrolls to keep the active cell
// in view, and the scroll bars show the active row and column.
#pragma once

#include "forms/CSCellEdit.h"
#include "forms/CSFooterWnd.h"
#include "forms/CSHeaderWnd.h"
#include "forms/CSTableWnd.h"
#include "platform/core/CMapWordToPtr.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CFont.h"

class CSpreadSheetData;

class CSpreadSheetWindow : public CWnd {
    DECLARE_DYNCREATE(CSpreadSheetWindow)
public:
    static constexpr UINT kHeaderId = 301;
    static constexpr UINT kFooterId = 302;
    static constexpr UINT kTableId = 304;
    // Row commands a holder may send (the table's pop-up sends them).
    static constexpr UINT kCutRow = 102;
    static constexpr UINT kCopyRow = 103;
    static constexpr UINT kPasteRow = 104;

    CSpreadSheetWindow();
    CSpreadSheetWindow(int rows, int cols, DWORD style = WS_HSCROLL | WS_VSCROLL,
                       BOOL selfDelete = FALSE);
    ~CSpreadSheetWindow() override;

    // A child window of `parent` in `rect`; `style` adds to the grid's own
    // scroll-bar style.
    BOOL CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    BOOL SetDataSource(CSpreadSheetData* source);
    CSpreadSheetData* GetDataSource() const { return m_pData; }
    // For a source that goes before the window does.
    void ForgetDataSource() { m_pData = nullptr; }
    void SetRowCount(int n);
    void SetColCount(int n);
    int GetRowCount() const { return m_rows; }
    int GetColCount() const { return m_cols; }
    void SetTopRow(int row);
    void SetLeftCol(int col);
    int GetTopRow() const { return m_topRow; }
    int GetLeftCol() const { return m_leftCol; }
    int GetVisibleRows() const { return m_visibleRows; }
    int GetVisibleCols() const { return m_visibleCols; }
    int GetActiveRow() const { return m_activeRow; }
    int GetActiveCol() const { return m_activeCol; }
    // FALSE when the active cell's text was refused (nothing moved).
    BOOL SetActiveCell(int row, int col, BOOL commit);
    void SetHeaderHeight(int height);
    void SetFooterHeight(int height);
    int GetHeaderHeight() const { return m_headerHeight; }
    int GetFooterHeight() const { return m_footerHeight; }
    void SetArrowKeysLeaveCell(BOOL leave) { m_edit.SetArrowKeysStay(!leave); }
    // The dialog that Tab leaves the grid to.
    void SetOwnerFlag(CWnd* owner) { m_pOwner = owner; }
    void SetEdgeWrap(BOOL wrap) { m_edgeWrap = wrap; }
    // Asks the source whether the edit's text may be taken for the active
    // cell (TRUE without a source).
    BOOL CommitEdit();
    void RedrawHeader();
    void RedrawFooter();
    void RedrawCell(int row, int col);

    // Row -1: the active row.
    void CopyRow(int row);
    void CutRow(int row);
    void PasteRow(int row);
    BOOL HasKeptRow() const { return !m_keptTexts.IsEmpty(); }

    // Moves toward a target, stepping over read-only cells.
    void MoveActive(int row, int col, int rowStep, int colStep, BOOL wrap);
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();
    void PageUp();
    void PageDown();
    void PageLeft();
    void PageRight();

    // The panes' drawing and mouse, in the pane's client coordinates.
    void PaintHeader(CDC* dc, const CRect& client);
    void PaintFooter(CDC* dc, const CRect& client);
    void PaintTable(CDC* dc, const CRect& client);
    void ClickAt(CPoint point);
    // The row pop-up (cut, copy, paste) for a right click on a read-only
    // first column.
    void RowMenuAt(CPoint point);
    // The cell under a point of the table pane; FALSE beyond the last
    // column or row.
    BOOL CellAt(CPoint point, int& row, int& col);

    CSCellEdit& GetCellEdit() { return m_edit; }
    CSTableWnd& GetTable() { return m_table; }
    CSHeaderWnd& GetHeader() { return m_header; }
    CSFooterWnd& GetFooter() { return m_footer; }
    CFont& GetGridFont() { return m_font; }
    BOOL IsJustFocused() const { return m_justFocused; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void PostNcDestroy() override;

private:
    // The header and footer bands: one line of column texts over the
    // button face, from the data source's getters for that band.
    void PaintBand(CDC* dc, const CRect& client, CFont* font, int topInset,
                   void (CSpreadSheetData::*getText)(int, CString&),
                   UINT (CSpreadSheetData::*getFormat)(int));
    void RecalcLayout();
    void RecalcVisibleCols();
    int RowHeight();
    int ColWidth(int col);
    BOOL ReadOnly(int row, int col);
    BOOL CellExists(int row, int col) const {
        return row >= 0 && row < m_rows && col >= 0 && col < m_cols;
    }
    void Bounds(int row, int col, int& firstCol, int& lastCol, int& firstRow, int& lastRow);
    // The cell's rectangle in the table pane's client coordinates.
    CRect CellRect(int row, int col);
    void PlaceEdit();
    void PlainOkButton(BOOL resetState);
    void HandOverToOwner(BOOL forward);
    // Stores the edit's text in the active cell after the source took it;
    // FALSE (edit focused, text selected) when refused.
    BOOL StoreEdit();
    void RefuseEdit();
    void EmptyKeptTexts();
    void AfterRowChange(int row, BOOL cut, const CString& lastText);
    int RowOf(int row) const { return row < 0 ? m_activeRow : row; }

    int m_rows = 1;
    int m_cols = 1;
    int m_topRow = 0;
    int m_leftCol = 0;
    int m_activeRow = 0;
    int m_activeCol = 0;
    int m_visibleRows = 0;
    int m_visibleCols = 0;
    int m_headerHeight = 48;
    int m_footerHeight = 18;
    DWORD m_style = WS_HSCROLL | WS_VSCROLL;
    BOOL m_selfDelete = FALSE;
    BOOL m_edgeWrap = TRUE;
    DWORD m_reserved = 0;
    CWnd* m_pOwner = nullptr;
    CFont m_font;
    CSHeaderWnd m_header;
    CSFooterWnd m_footer;
    CSTableWnd m_table;
    CSCellEdit m_edit;
    CSpreadSheetData* m_pData = nullptr;
    BOOL m_justFocused = FALSE;
    CMapWordToPtr m_keptTexts;
};
