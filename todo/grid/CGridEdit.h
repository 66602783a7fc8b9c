// The in-cell editor: a single-line edit the cell area places over the
// current cell.  It may hold an input mask that decides what each typed
// character may be and types the mask's literals by itself.  Tab, Enter, Up
// and Down store and go on to the next cell; Escape drops the edit; losing
// the focus stores and closes it.
#pragma once

#include "platform/core/CString.h"
#include "platform/framework/CEdit.h"
#include "todo/grid/CGridMask.h"

class CGridCtrl;
struct GridState;

class CGridEdit : public CEdit {
public:
    static constexpr UINT kChildId = 237;

    CGridEdit(GridState* state, CGridCtrl* grid) : m_state(state), m_grid(grid) {}

    // Null or empty switches the mask off; 0.
    int SetMask(LPCTSTR mask);
    // 1 when there was nothing to store or the text was stored; 0 when the
    // grid's OnEditFinished refused it.
    int EndEdit();
    // 1 accepts the character; the selection goes first, and a literal
    // due at the caret is typed ahead.
    int CheckChar(UINT& ch);
    // Rewrites a text to fit the mask; 1 when no mask is set.
    int ConformText(CString& text);
    // Conforms the window text in place, keeping the selection.
    void Reformat();

    int IsActive() const { return m_active; }
    int IsMaskOn() const { return m_maskOn; }
    int StoreOnEnd() const { return m_storeOnEnd; }
    void SetStoreOnEnd(int on) { m_storeOnEnd = on; }
    // Closes the editor without storing its text.
    void Drop();

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;
    void OnSetFocus(CWnd* old) override;
    void OnKillFocus(CWnd* next) override;
    void OnSize(UINT type, int cx, int cy) override;
    int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message) override;

private:
    // Puts a character in with no test (the edit control's own insertion).
    void InsertRaw(UINT ch);
    // Ends the edit from a key and goes on by (dc, dr); an edit whose
    // store was refused stays open.
    void EndAndGoOn(int dc, int dr);

    int m_bypass = 0;
    int m_maskOn = 0;
    const char* m_maskChars = CGridMask::kMaskChars;
    CString m_rawMask;
    CGridMask m_mask;
    GridState* m_state;
    CGridCtrl* m_grid;
    int m_active = 0;
    int m_storeOnEnd = 0;
};
