// The edit that sits over a spreadsheet's active cell.  Its keys move the
// active cell (Enter when pressed, the others when released) and, in
// whole-number and amount cells, only digits and the keys that edit or move
// get through.
#pragma once

#include "platform/framework/CEdit.h"

class CSpreadSheetWindow;

class CSCellEdit : public CEdit {
    DECLARE_DYNAMIC(CSCellEdit)
public:
    static constexpr UINT kId = 307;
    enum Mode { kText = 0, kWhole = 1, kDate = 2, kAmount = 3 };

    CSCellEdit() = default;
    void SetSheet(CSpreadSheetWindow* sheet) { m_pSheet = sheet; }
    int GetMode() const { return m_mode; }
    // Modes outside 0 to 3 are ignored.
    void SetMode(int mode);
    void SetArrowKeysStay(BOOL stay) { m_arrowKeysStay = stay; }
    BOOL GetArrowKeysStay() const { return m_arrowKeysStay; }

    // Whether a typed character may reach the text in the current mode.
    BOOL CharPasses(UINT ch) const;
    // The same for a key code; `extended` tells Delete from the keypad's ".".
    BOOL KeyPasses(UINT vk, BOOL extended) const;

protected:
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;

private:
    // The text as it would be with the selection taken out.
    CString TextWithoutSelection() const;
    BOOL Navigate(UINT vk);

    CSpreadSheetWindow* m_pSheet = nullptr;
    int m_mode = kText;
    BOOL m_arrowKeysStay = FALSE;
};
