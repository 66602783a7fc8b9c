// The bookkeeper register of one number field, shown in a spreadsheet
// window.  OK saves it and hands the total back; the close box asks before
// a changed register is dropped.
#pragma once

#include "forms/CBookkeeperTable.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CDialog.h"

class CFormModule;
class CSpreadSheetWindow;

class CBookkeeperDlg : public CDialog {
public:
    static constexpr UINT IDD = 203;
    static constexpr int IDC_CLEAR_ALL = 1001;
    static constexpr int IDC_PRINT = 1020;
    static constexpr int IDC_GRID_PLACE = 1142;
    static constexpr int IDC_GRID = 101;

    explicit CBookkeeperDlg(CWnd* pParent = nullptr);
    ~CBookkeeperDlg() override;

    void SetKey(LPCTSTR key) { m_key = key; }
    void SetField(WORD form, BYTE copy, BYTE fieldType, WORD field) {
        m_form = form;
        m_copy = copy;
        m_fieldType = fieldType;
        m_field = field;
    }
    void SetHolder(CFormModule* holder) { m_pHolder = holder; }
    // The decimal places of the field the total goes to; OK refuses a total
    // the field cannot hold.  -1 (the default) checks nothing.
    void SetFieldPlaces(int places) { m_places = places; }
    void SetScale(double scale) { m_scale = scale; }

    const CBookkeeperTable::Result& GetResult() const { return m_result; }
    CBookkeeperTable& GetTable() { return m_table; }
    CSpreadSheetWindow* GetGrid() const { return m_pGrid; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnClose() override;
    afx_msg void OnClearAll();
    afx_msg void OnPrint();
    afx_msg void OnCutRow();
    afx_msg void OnCopyRow();
    afx_msg void OnPasteRow();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Takes the active cell's text into the register; FALSE (the cell keeps
    // the focus) when it is refused.
    BOOL CommitActiveCell();
    void PlainButton(int id);
    // FALSE, after saying what the field can hold, when the total does not
    // fit the field.
    BOOL TotalFitsField();

    CSpreadSheetWindow* m_pGrid = nullptr;
    CBookkeeperTable m_table;
    CBookkeeperTable::Result m_result;
    CString m_key;
    WORD m_form = 0;
    BYTE m_copy = 0;
    WORD m_field = 0;
    BYTE m_fieldType = 0;
    CFormModule* m_pHolder = nullptr;
    double m_scale = 1.0;
    int m_places = -1;
};
