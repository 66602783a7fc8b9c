// The to-do list's grid: the item text, "Date Due" and "Date Done" of every
// shown item of the document's list.  It keeps the to-do rules: a generated
// item's text cannot be edited and a double click follows its link;
// completed items are struck out or taken off the rows; items due within
// the reminder horizon are red; the rows stay sorted.  It tells its view
// where the current row is (WM_TODO_MARKER) and the navigator which rows
// show.
#pragma once

#include <memory>

#include "controls/CBMPImage.h"
#include "platform/gdi/CFont.h"
#include "todo/CToDoGridSource.h"
#include "todo/CToDoListType.h"
#include "todo/CToDoTextType.h"
#include "todo/grid/CGridCtrl.h"

class CBMPLibrary;
class CQORDoc;
class CQORNavigator;

// To the view, sent: the current row's marker rectangle (screen
// coordinates, a RECT* in lParam; empty when the row does not show).
#define WM_TODO_MARKER (WM_USER + 0x210)
// To the grid, posted: the done date of row lParam changed.  To the view:
// refresh the buttons.
#define WM_TODO_DONE_CHANGED (WM_USER + 0x211)
// To the grid: call OnCurrentRowChanged(wParam, lParam).
#define WM_TODO_ROW_CHANGED (WM_USER + 0x213)
// To the grid, posted: row lParam was edited.
#define WM_TODO_ROW_EDITED (WM_USER + 0x218)

class CToDoGrid : public CGridCtrl {
public:
    static constexpr int kMinRowHeight = 20;
    static constexpr COLORREF kDueColor = RGB(255, 0, 0);
    static constexpr int kTextRange = 200;
    static constexpr int kDateRange = 25;
    static constexpr int kRaisedBorder = 0x2000;
    static constexpr int kSunkenBorder = 0x1000;

    CToDoGrid();
    ~CToDoGrid() override;

    // Where Tab leaves the last cell and Shift+Tab the first.
    void SetFocusButtons(CWnd* print, CWnd* close) {
        m_pPrintButton = print;
        m_pCloseButton = close;
    }
    CWnd* GetPrintButton() const { return m_pPrintButton; }
    CWnd* GetCloseButton() const { return m_pCloseButton; }
    // Gives the focus to the Print (TRUE) or Close button, the editor closed.
    void LeaveTo(BOOL print);

    CToDoGridSource* Source() const { return m_pSource; }
    CToDoTextType& TextType() { return m_textType; }
    CToDoListType& DateType() { return m_dateType; }
    const CFont& StrikeFont() const { return m_strikeFont; }
    HBITMAP BulletBitmap() const { return m_bullet.GetBitmap(); }
    HBITMAP NoteBitmap() const { return m_bulletNote.GetBitmap(); }
    HBITMAP AscBitmap() const { return m_asc.GetBitmap(); }
    HBITMAP DescBitmap() const { return m_desc.GetBitmap(); }
    // The loaded picture of a bitmap the cells carry, or null.
    CBMPImage* ImageOf(HBITMAP bitmap);
    int IsEditing() const { return m_nEditing; }

    // The column widths of a usable width: 60 %, 20 % and 20 %.
    static void ColumnWidths(int usable, int widths[3]);
    // Set-up for a usable width (OnSetup takes it from the window).
    void SetupFor(int usableWidth);

    // Re-applies the looks of one row, every row from `from`, the title.
    void SetupRow(int row);
    void SetupRows(int from = 0);
    void UpdateTitle();
    // The row height of a text in column 0.
    int MeasureRowHeight(int row);

    // The view's commands on the current row.
    void CompleteCurrentRow();
    void UnCompleteCurrentRow();
    CString GetCurrentNote() const;
    void SetCurrentNote(LPCTSTR note);
    CString GetCurrentText() const;
    void FollowCurrentLink();
    void FollowLink(int row);
    // Sets the heading looks and sorts by the primary key, keeping the
    // current item; the marks alone; after the options wizard.
    // `key` -1: the program's primary key.
    void HeadingsAndSort(int key = -1);
    void SetHeadingMarks(int primary = -1);
    void ApplyOptions();
    void RestoreRowPosition(int topRow, int currentRow);
    // Stores what the in-cell editor holds into its cell and closes it, as
    // Enter would; nothing when no edit is open.
    void StoreEdit();

    // The grid's handling of a changed done date and of an edited row.
    int OnDoneDateChanged(int row);
    void OnRowEdited(int row);

    // --- the grid's working operations ---
    int MoveToCell(int col, int row, int firstChar) override;
    int UpdateCurrentCell() override;
    int EditNextCell(int dc, int dr) override;
    int AppendRow() override;
    int DeleteRow(int row) override;
    int SetCell(int col, int row, const CGridCell& cell) override;

    // --- hooks ---
    void OnSetup() override;
    void OnCurrentRowChanged(int oldRow, int newRow) override;
    void OnTopRowChanged(int oldRow, int newRow) override;
    void OnCellDblClick(int col, int row, const RECT& rect, POINT point, int processed) override;
    void OnCellChar(UINT& key, int processed) override;
    void OnColHeadingLClick(int col, int down) override;
    int OnCanStartEdit(int col, int row, CGridEdit* editor) override;
    int OnEditFinished(int col, int row, CGridEdit* editor) override;
    int OnCanEditNextCell(int col, int row, int& nextCol, int& nextRow) override;

    // The marker rectangle of a row in screen coordinates: cell (0, row)
    // below the top heading; empty past the grid's bottom when `clip`.
    CRect MarkerRect(int row, BOOL clip) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

private:
    CQORDoc* Document() const;
    void LoadBitmaps();
    void MarkModified();
    void SendMarker(const CRect& rect);
    void TellNavigator();
    void PostToSelf(UINT message, LPARAM lParam);

    CWnd* m_pPrintButton = nullptr;
    CWnd* m_pCloseButton = nullptr;
    CToDoGridSource* m_pSource = nullptr;
    CToDoListType m_dateType;
    CToDoTextType m_textType;
    CBMPImage m_background;
    CBMPImage m_bullet;
    CBMPImage m_bulletNote;
    CBMPImage m_asc;
    CBMPImage m_desc;
    CFont m_strikeFont;
    int m_nEditing = 0;
    CQORNavigator* m_pNavigator = nullptr;
};
