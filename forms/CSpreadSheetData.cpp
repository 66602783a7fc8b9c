/*
 * Supplies the default answers of a grid: fixed sizes, plain formats, empty texts and edits that
 * are not stored. The window pulls what it shows through these methods, and repaint requests go
 * back through the window pointer. That pointer is null while no window is attached, and the
 * redraw calls then do nothing.
 */
#include "forms/CSpreadSheetData.h"

#include "controls/util/CDate.h"
#include "forms/CSpreadSheetWindow.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"

CSpreadSheetData::CSpreadSheetData(LPCTSTR title) : m_title(title ? title : "") {}

CSpreadSheetData::~CSpreadSheetData() {
    // A window that has moved on to another source keeps that one.
    if (m_pWindow && m_pWindow->GetDataSource() == this)
        m_pWindow->ForgetDataSource();
}

BOOL CSpreadSheetData::LoadData(LPCTSTR) {
    return FALSE;
}

// SetDataSource will not replace a modified source whose save fails, so a class that takes edits
// needs its own version of this.
BOOL CSpreadSheetData::SaveData(LPCTSTR) {
    return FALSE;
}

CString CSpreadSheetData::GetTitle() const {
    return m_title;
}

int CSpreadSheetData::GetRowHeight() {
    return 20;
}

int CSpreadSheetData::GetColWidth(int) {
    return 96;
}

int CSpreadSheetData::GetTotalWidth() {
    return 0;
}

void CSpreadSheetData::GetCellText(int, int, CString&) {}

int CSpreadSheetData::SetCellText(int, int, LPCTSTR) {
    return 0;
}

int CSpreadSheetData::GetCellType(int, int) {
    return 0;
}

UINT CSpreadSheetData::GetCellFormat(int, int) {
    return 0;
}

int CSpreadSheetData::GetTextLimit(int, int) {
    return 200;
}

BOOL CSpreadSheetData::IsCellReadOnly(int, int) {
    return FALSE;
}

BOOL CSpreadSheetData::ValidateCell(int row, int col, LPCTSTR text) {
    // Cells of types other than date pass unchecked, and an empty text clears a date.
    if (GetCellType(row, col) != 2 || !text || !*text)
        return TRUE;
    CString stored;
    GetCellText(row, col, stored);
    // The stored text passes even if it does not read as a date, so the cursor can leave an
    // untouched cell.
    if (stored == text)
        return TRUE;
    DWORD julian = 0;
    return CDate::FromText(text, julian, 0) && julian != 0;
}

void CSpreadSheetData::GetHeaderText(int, CString&) {}

void CSpreadSheetData::GetFooterText(int, CString&) {}

UINT CSpreadSheetData::GetHeaderFormat(int) {
    return DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
}

UINT CSpreadSheetData::GetFooterFormat(int) {
    return DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
}

CFont* CSpreadSheetData::GetHeaderFont() {
    return nullptr;
}

CFont* CSpreadSheetData::GetFooterFont() {
    return nullptr;
}

CFont* CSpreadSheetData::GetCellFont(int, int) {
    return nullptr;
}

COLORREF CSpreadSheetData::GetTextColor(int, int) {
    return GetSysColor(COLOR_WINDOWTEXT);
}

CSCellEdit* CSpreadSheetData::GetCellEdit() const {
    return m_pWindow ? &m_pWindow->GetCellEdit() : nullptr;
}

void CSpreadSheetData::RedrawHeader() {
    if (m_pWindow)
        m_pWindow->RedrawHeader();
}

void CSpreadSheetData::RedrawFooter() {
    if (m_pWindow)
        m_pWindow->RedrawFooter();
}

void CSpreadSheetData::RedrawCell(int row, int col) {
    if (m_pWindow)
        m_pWindow->RedrawCell(row, col);
}
