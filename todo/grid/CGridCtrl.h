// The grid control: a table of cells with column headings, row headings, a
// corner button, scroll bars and a scroll hint.  It owns the geometry, the
// current cell, the visible origin, the default cells, up to five data
// sources, the selection and the cell types.  A program derives from it and
// overrides the hooks.
//
// Results: 0 done; 1 an argument out of range or nothing to do; 2 refused by
// a hook or the data source; 3 an unknown action code.  Row -1 addresses the
// column headings, column -1 the row headings.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/CMenu.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CPen.h"
#include "todo/grid/CGridButtonType.h"
#include "todo/grid/CGridCell.h"
#include "todo/grid/CGridCellType.h"
#include "todo/grid/CGridCheckBoxType.h"
#include "todo/grid/CGridDropListType.h"
#include "todo/grid/CGridFontFitType.h"
#include "todo/grid/CGridMemDataSource.h"
#include "todo/grid/CGridMultiSelect.h"
#include "todo/grid/CGridPercentType.h"
#include "todo/grid/CGridPrint.h"
#include "todo/grid/CGridType8.h"
#include "todo/grid/GridState.h"

class CDC;
class CFindReplaceDialog;
class CGridArea;
class CGridEdit;
class CGridDrawHints;
class CGridTopHeading;
class CGridSideHeading;
class CGridCornerBtn;
class CGridVScroll;
class CGridHScroll;
class CGridScrollHint;

class CGridCtrl : public CWnd {
public:
    // Ids of the library's own cell types.
    enum {
        kBaseType = 0,
        kCheckBoxType = 1,
        kDropListType = 2,
        kFontFitType = 4,
        kPercentType = 5,
        kButtonType = 6,
        kArrowType = 8
    };
    // Section codes for the hooks that name where something happened.
    enum {
        kSectionCells = 1,
        kSectionColHeadings = 2,
        kSectionRowHeadings = 3,
        kSectionCorner = 4
    };

    CGridCtrl();
    ~CGridCtrl() override;

    // --- window set-up ---
    // Registers the grid's window class "CQX30" once; 1 when it exists.
    static BOOL RegisterWndClass();
    BOOL CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL AttachToDlgItem(UINT id, CWnd* parent);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Lays the children out again for the window's present size.
    void Relayout();
    // Draws one cell as every child does: defaults merged, border, font and
    // the cell's type.
    void PaintCell(CDC* dc, const RECT& rect, int col, int row, CGridCell& scratch, int highlighted,
                   int current);
    // Lays the children out for a client area of this size; the window's
    // own size handler calls it, and tests without a window may too.
    void Layout(int width, int height);

    // --- geometry ---
    int SetNumberRows(int rows, int redraw = 1);
    int GetNumberRows() const { return m_gs.numRows; }
    int SetNumberCols(int cols, int redraw = 1);
    int GetNumberCols() const { return m_gs.numCols; }
    int SetColWidth(int col, int width);
    int GetColWidth(int col, int& width) const;
    int SetDefColWidth(int width);
    int SetDefRowHeight(int height);
    int SetUniformRowHeight(int on);
    int SetRowHeight(int row, int height);
    int GetRowHeight(int row, int& height) const;
    int SetTopHeadingHeight(int height);
    int GetTopHeadingHeight() const { return m_gs.topHeadingHeight; }
    int SetSideHeadingWidth(int width);
    int GetSideHeadingWidth() const { return m_gs.sideHeadingWidth; }
    int SetVScrollWidth(int width);
    int GetVScrollWidth() const { return m_gs.vScrollWidth; }
    int SetHScrollHeight(int height);
    int GetHScrollHeight() const { return m_gs.hScrollHeight; }
    int BestFit(int firstCol, int lastCol, int rows);
    int FitToWindow(int firstCol, int lastCol);

    // --- cells ---
    int GetCell(int col, int row, CGridCell& cell);
    int GetCellWithDefaults(int col, int row, CGridCell& cell);
    // The text GetCellWithDefaults gives the cell (empty out of range),
    // read from the data source alone where it and the display hook allow.
    void GetCellTextWithDefaults(int col, int row, CString& text);
    // Appends the texts GetCellTextWithDefaults gives the cells of a block
    // inside the grid, tabs between the cells of a row and line feeds
    // between rows; 1, appending nothing, when the block is not inside.
    int AppendBlockText(int left, int top, int right, int bottom, std::string& out);
    virtual int SetCell(int col, int row, const CGridCell& cell);
    int SetCellMapped(int col, int row, const CGridCell& cell);
    int DeleteCell(int col, int row);
    int GetSourceCol(int col) const;
    int SetGridDefault(const CGridCell& cell);
    int GetGridDefault(CGridCell& cell) const;
    int SetColDefault(int col, const CGridCell& cell);
    int GetColDefault(int col, CGridCell& cell) const;
    int SetHeadingDefault(const CGridCell& cell);
    int GetHeadingDefault(CGridCell& cell) const;
    int JoinCells(int startCol, int startRow, int endCol, int endRow);
    int UnjoinCells(int col, int row);
    int QuickSetText(int col, int row, LPCTSTR text);
    int QuickSetMask(int col, int row, LPCTSTR mask);
    int QuickSetLabel(int col, int row, LPCTSTR label);
    int QuickSetTextColor(int col, int row, COLORREF c);
    int QuickSetHTextColor(int col, int row, COLORREF c);
    int QuickSetBackColor(int col, int row, COLORREF c);
    int QuickSetHBackColor(int col, int row, COLORREF c);
    int QuickSetAlignment(int col, int row, int alignment);
    int QuickSetBorder(int col, int row, int border);
    int QuickSetFont(int col, int row, const CGdiObject* font);
    int QuickSetBitmap(int col, int row, const CGdiObject* bitmap);
    int QuickSetCellType(int col, int row, int id);
    int QuickSetCellTypeEx(int col, int row, int param);
    virtual int InsertRow(int row);
    virtual int AppendRow();
    virtual int DeleteRow(int row);
    int InsertCol(int col);
    int AppendCol();
    int DeleteCol(int col);
    int SortByCol(int col);
    int SortBy(const int* cols, int count);
    int GetCellFromPoint(int x, int y, int& col, int& row, RECT* rect = nullptr);
    int GetCellRect(int col, int row, RECT& rect);

    // --- data sources ---
    int AddDataSource(CGridDataSource* source);
    CGridDataSource* GetDataSource(int index);
    int SetDefDataSource(int index);
    int RemoveDataSource(int index);
    int SetGridUsingDataSource(int index);

    // --- cell types ---
    int AddCellType(CGridCellType* type);
    int RemoveCellType(int id);
    CGridCellType* GetCellType(int id);
    int SetCellTypeParam(int id, long a, long b);
    int SetCellTypeEditable(int id, int on);

    // --- options ---
    int SetCurrentCellMode(int mode);
    int SetRowSelection(int on);
    int SetMultiSelect(int on);
    int SetBevelWidth(int width);
    int SetPaintMode(int on);
    int SetVScrollMode(int mode);
    int SetHScrollMode(int mode);
    int SetDefFont(CFont* font);
    int SetColumnMapping(int on);
    int EnablePopupMenu(int on);
    int EnableRowScrollHint(int on);
    int EnableColScrollHint(int on);
    int SetDragScrollMode(int mode);
    int SetDragScrollDelay(int delay);
    int SetDoubleBuffer(int on);
    int SetExtraRowHeadings(int count);

    // --- borders ---
    // No pen draws the lines in black.
    int DrawBorder(CDC* dc, const RECT& rect, RECT& inner, int border, CPen* pen = nullptr);
    int GetBorderInset(RECT& inner, int border) const;

    // --- redraw ---
    int RedrawAll();
    int RedrawCell(int col, int row);
    int RedrawRow(int row);
    int RedrawCol(int col);
    int RedrawRange(int col1, int row1, int col2, int row2);

    // --- selection ---
    int ClearSelection();
    int SelectCell(int col, int row);
    int SelectRange(int col1, int row1, int col2, int row2);
    int EnumFirstSelected(int& col, int& row);
    int EnumNextSelected(int& col, int& row);
    CGridMultiSelect& GetMultiSelect() { return m_multiSelect; }

    // --- editing (the in-cell editor) ---
    // Goes to a cell and opens the editor there with a first character.
    virtual int MoveToCell(int col, int row, int firstChar);
    // Opens the editor on the current cell; a character above 0 is typed.
    int MoveCurrentBy(int firstChar);
    virtual int UpdateCurrentCell();
    // Continues editing (dc, dr) away from the edited cell, wrapping
    // columns into the next or previous row.
    virtual int EditNextCell(int dc, int dr);

    // --- clipboard and find ---
    int CopySelected();
    int CutSelected();
    // 1 when the clipboard holds no text.
    int Paste();
    // 1 when a find or replace dialog is already open.
    int FindDialog();
    int ReplaceDialog();
    // The registered "commdlg_FindReplace" message the dialog sends.
    static UINT FindReplaceMessage();
    LRESULT OnFindReplace(WPARAM wParam, LPARAM lParam);
    CFindReplaceDialog* GetFindDialog() const {
        return m_findDialog ? m_findDialog : m_newFindDialog;
    }

    // --- printing (through the grid's print object) ---
    // The abort procedure and progress window of print jobs; the owner's.
    void SetPrintHost(CGridPrintHost* host) { m_print.SetHost(host); }
    CGridPrint& GetPrint() { return m_print; }
    int PrintSetup();
    int SetPrintDialog(CPrintDialog* dialog);
    int SetPrintOption(int option, long value);
    // Flag 1 repeats the column headings on every page, 2 the row headings.
    int Print(int flags, int firstCol, int firstRow, int lastCol, int lastRow);
    int PrintPreview(int flags, int firstCol, int firstRow, int lastCol, int lastRow);
    int PrintPageCount(int flags, int firstCol, int firstRow, int lastCol, int lastRow);

    // --- pop-up menu ---
    CMenu* GetPopupMenu() { return &m_popupMenu; }
    // Opens the pop-up menu at `point` in the client of `child`, which gets
    // its commands.
    void TrackPopupMenuAt(CWnd* child, POINT point);
    int EmptyMenu();
    int AddMenuItem(UINT id, LPCTSTR text);
    int RemoveMenuItem(UINT id);

    // --- current cell and view ---
    int GotoCell(int col, int row);
    int GotoRow(int row);
    int GotoCol(int col);
    int MoveCurrentRow(int action);
    int MoveCurrentCol(int action);
    int MoveCurrentRowBy(int n) { return GotoRow(m_gs.currentRow + n); }
    int MoveCurrentColBy(int n) { return GotoCol(m_gs.currentCol + n); }
    int SetTopRow(int row);
    int MoveTopRow(int action);
    int MoveTopRowBy(int n) { return SetTopRow(m_gs.topRow + n); }
    int SetLeftCol(int col);
    int MoveLeftCol(int action);
    int MoveLeftColBy(int n);
    int GetCurrentCol() const { return m_gs.currentCol; }
    int GetCurrentRow() const { return m_gs.currentRow; }
    int GetLeftCol() const { return m_gs.leftCol; }
    int GetTopRow() const { return m_gs.topRow; }
    int ClearCurrentCell();
    // The change notifications, selection update and focus notices that
    // follow every move.
    void ProcessMoves();

    const GridState& State() const { return m_gs; }
    GridState& State() { return m_gs; }
    // Where the next moves come from (1 keys, 2 click, 3 drag, 0 program).
    void SetMoveOrigin(int origin) { m_gs.moveOrigin = origin; }

    // --- hooks ---
    virtual void OnSetup() {}
    virtual int OnCanMoveCell(int /*oldCol*/, int /*oldRow*/, int /*newCol*/, int /*newRow*/) {
        return 1;
    }
    virtual int OnCanMoveView(int /*oldLeft*/, int /*oldTop*/, int /*newLeft*/, int /*newTop*/) {
        return 1;
    }
    virtual void OnPastLastRow(int /*rowCount*/, int /*askedPast*/, int /*added*/) {}
    virtual void OnBeforeFirstRow(int /*rowCount*/, int /*row*/) {}
    virtual int OnCanSizeCol(int /*col*/) { return 1; }
    virtual void OnColSizing(int /*col*/, int& /*width*/) {}
    virtual void OnColSized(int /*col*/, int& /*width*/) {}
    virtual int OnCanSizeRow(int /*row*/) { return 1; }
    virtual void OnRowSizing(int /*row*/, int& /*height*/) {}
    virtual void OnRowSized(int /*row*/, int& /*height*/) {}
    virtual int OnCanSizeTopHeading() { return 1; }
    virtual int OnCanSizeSideHeading() { return 1; }
    virtual int OnHeadingSizing1(int& /*value*/) { return 1; }
    virtual int OnHeadingSizing2(int& /*value*/) { return 1; }
    virtual void OnCurrentColChanged(int /*oldCol*/, int /*newCol*/) {}
    virtual void OnCurrentRowChanged(int /*oldRow*/, int /*newRow*/) {}
    virtual void OnCurrentCellChanged(int /*oldCol*/, int /*newCol*/, int /*oldRow*/,
                                      int /*newRow*/) {}
    virtual void OnLeftColChanged(int /*oldCol*/, int /*newCol*/) {}
    virtual void OnTopRowChanged(int /*oldRow*/, int /*newRow*/) {}
    virtual void OnCellLClick(int /*col*/, int /*row*/, int /*down*/, const RECT& /*rect*/,
                              POINT /*point*/, int /*processed*/) {}
    virtual void OnCellRClick(int /*col*/, int /*row*/, int /*down*/, const RECT& /*rect*/,
                              POINT /*point*/, int /*processed*/) {}
    virtual void OnCellDblClick(int /*col*/, int /*row*/, const RECT& /*rect*/, POINT /*point*/,
                                int /*processed*/) {}
    virtual void OnColHeadingLClick(int /*col*/, int /*down*/) {}
    virtual void OnColHeadingRClick(int /*col*/, int /*down*/) {}
    virtual void OnColHeadingDblClick(int /*col*/) {}
    virtual void OnRowHeadingLClick(int /*row*/, int /*down*/) {}
    virtual void OnRowHeadingRClick(int /*row*/, int /*down*/) {}
    virtual void OnRowHeadingDblClick(int /*row*/) {}
    virtual void OnCornerLClick(int /*down*/) {}
    virtual void OnCornerRClick(int /*down*/) {}
    virtual void OnCornerDblClick() {}
    virtual void OnCellKeyDown(UINT& /*key*/, int /*processed*/) {}
    virtual void OnCellChar(UINT& /*key*/, int /*processed*/) {}
    virtual void OnGetCellForDisplay(int /*col*/, int /*row*/, CGridCell& /*cell*/) {}
    // Whether OnGetCellForDisplay may change the text of the cell: where it
    // can not, a copy reads the text without making the whole cell.  A grid
    // whose hook sets texts answers 1 for those cells.
    virtual int OnDisplayChangesText(int /*col*/, int /*row*/) { return 0; }
    virtual void OnBeforeSetCell(int /*col*/, int /*row*/, CGridCell& /*cell*/) {}
    virtual void OnSpareNotify(long /*a*/, long /*b*/, long /*c*/) {}
    virtual void OnCellTypeNotify(int /*id*/, int /*col*/, int /*row*/, long /*msg*/,
                                  long /*param*/) {}
    virtual int OnSpareQuery(long /*a*/, long /*b*/, long /*c*/) { return 1; }
    virtual void OnPopupMenuCommand(int /*col*/, int /*row*/, int /*section*/, UINT /*command*/) {}
    virtual int OnCanOpenPopupMenu(int /*col*/, int /*row*/, int /*section*/) { return 1; }
    virtual int OnGetRowScrollHint(int /*row*/, int /*percent*/, CGridScrollHint* /*hint*/) {
        return 1;
    }
    virtual int OnGetColScrollHint(int /*col*/, int /*percent*/, CGridScrollHint* /*hint*/) {
        return 1;
    }
    virtual void OnPrepareSectionDC(CDC* /*dc*/, int /*section*/) {}
    virtual int OnPrepareEditor(int /*col*/, int /*row*/, RECT* /*rect*/, CGridCell* /*cell*/,
                                DWORD* /*style*/, long /*spare*/) {
        return 0;
    }
    virtual int OnCanStartEdit(int /*col*/, int /*row*/, CGridEdit* /*editor*/) { return 1; }
    virtual int OnVerifyEditChar(int /*col*/, int /*row*/, CGridEdit* /*editor*/, UINT& /*ch*/) {
        return 1;
    }
    virtual int OnEditFinished(int /*col*/, int /*row*/, CGridEdit* /*editor*/) { return 1; }
    virtual int OnCanEditNextCell(int /*col*/, int /*row*/, int& /*nextCol*/, int& /*nextRow*/) {
        return 1;
    }
    // Byte-wise comparison of the texts: negative, 0 or positive.
    virtual int OnCompareCells(const CGridCell& a, const CGridCell& b);

    // The children, null until the window exists.
    CGridArea* GetArea() const { return m_area; }
    CGridTopHeading* GetTopHeading() const { return m_topHeading; }
    CGridSideHeading* GetSideHeading() const { return m_sideHeading; }
    CGridCornerBtn* GetCorner() const { return m_corner; }
    CGridVScroll* GetVScroll() const { return m_vScroll; }
    CGridHScroll* GetHScroll() const { return m_hScroll; }
    CGridScrollHint* GetScrollHint() const { return m_hint; }
    CPen& WhitePen() { return m_whitePen; }
    CPen& ShadowPen() { return m_shadowPen; }

    // Asks the active data source for rows past the end; the rows it added.
    int RequestMoreRows(int wanted);
    // Updates every child after a change of state.
    void UpdateChildren();
    // The cell area's redraw hints; null while there is no cell area.
    CGridDrawHints* RedrawHints();

protected:
    // Whether a key is held while a move is processed; tests replace it.
    virtual int KeyHeld(int vk) const;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* old) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnSysColorChange() override;

private:
    // Picks the source and column of a raw read or store; null for none.
    CGridDataSource* MappedSource(int& col, bool always);
    CGridDataSource* SourceAt(int index) const;
    int QuickSet(int col, int row, void (*change)(CGridCell&, const void*), const void* value);
    // The heights of rows [from, to) or the widths of columns [from, to).
    int RowSpan(int from, int to) const;
    int ColSpan(int from, int to) const;
    void RecomputeLastTopRow();
    void RecomputeLastLeftCol();
    // Checks a row asked for against `limit` rows; 0 when it may be used.
    // A row at or past the end asks the source for more; 0 when `row` is
    // then inside the grid.
    int CheckRowPastEnd(int row);
    // The start and end of the join holding (col, row); 1 when not joined.
    int FindJoin(int col, int row, int& startCol, int& startRow, int& endCol, int& endRow);
    int FinishMove(int col, int row);
    int PageUpRow(int from) const;
    int PageDownRow(int from) const;
    int PageLeftCol(int from) const;
    int PageRightCol(int from) const;
    void UpdateSelectionAfterMove();
    void ResizeRowHeights();
    void CreateChildren();
    void DestroyChildren();
    void PlaceChildren(int width, int height);
    void AddRedrawHint(int left, int top, int right, int bottom);
    void FontChanged();
    int DoubleBufferChanged();

    GridState m_gs;
    CGridMemDataSource m_memSource;
    CPen m_whitePen;
    CPen m_shadowPen;
    CGridMultiSelect m_multiSelect;
    CGridCellType m_baseType;
    CGridCheckBoxType m_checkBoxType;
    CGridType8 m_arrowType;
    CGridDropListType m_dropListType;
    CGridButtonType m_buttonType;
    CGridFontFitType m_fontFitType;
    CGridPercentType m_percentType;
    std::vector<CGridCellType*> m_cellTypes;
    CMenu m_popupMenu;
    CGridPrint m_print;
    CGridCell m_scratch;
    // Find and replace: the active dialog, the one just made, and whether
    // the next search starts at the first row.
    CFindReplaceDialog* m_findDialog = nullptr;
    CFindReplaceDialog* m_newFindDialog = nullptr;
    int m_firstSearch = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;

    CGridArea* m_area = nullptr;
    CGridTopHeading* m_topHeading = nullptr;
    CGridSideHeading* m_sideHeading = nullptr;
    CGridCornerBtn* m_corner = nullptr;
    CGridVScroll* m_vScroll = nullptr;
    CGridHScroll* m_hScroll = nullptr;
    CGridScrollHint* m_hint = nullptr;
};
