// A single-line edit that restricts typing to a picture: a template of
// literal characters and editable positions, each position taking only the
// characters its picture letter allows (and converting some of them).  The
// caret keeps to editable positions; typing overwrites or inserts; one level
// of undo; copy, cut and paste go through the clipboard.  Every form field is
// edited through it.
#pragma once

#include <vector>

#include "platform/core/CPoint.h"
#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CEdit.h"

class CPicEdit : public CEdit {
public:
    static constexpr char kPictureLetters[] = "9ANLUXDP";
    static constexpr char kEscape = '/';
    static constexpr char kIdDigitPicture[] = "999/ /-/ 99/ /-/ 9999";
    static constexpr char kIdFreePicture[] = "XXXXXXXXXXX";

    CPicEdit() = default;

    // Attaching to a dialog's or form view's item, or to a window.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    BOOL SubclassWindow(HWND hWnd);

    int SetPicture(LPCTSTR picture);
    // 1 "(999) 999-9999" ... 7 "99999-999999"; 0 for other numbers.
    int SetPictureType(int type);
    void SetPromptChar(char prompt);
    char GetPromptChar() const { return m_prompt; }
    void Clear();
    // Places `text` from `start`, overwriting or inserting; characters that
    // the positions refuse are dropped (or, when `keepPrompts` is off, a
    // prompt character skips its position).
    int InsertChars(LPCTSTR text, int start, BOOL insert, BOOL keepPrompts);
    int InsertChars(const CString& text, int start, BOOL insert, BOOL keepPrompts);
    // The characters of the editable positions, prompts as blanks.
    void GetText(LPTSTR buffer, int size, BOOL trim) const;
    void GetText(CString& out, BOOL trim) const;
    BOOL CopyText(LPTSTR buffer, int size) const;
    int GetTextWidth();
    void SetIdMode(BOOL on) { m_idMode = on; }
    BOOL GetIdMode() const { return m_idMode; }
    void SetAutoTab(BOOL on) { m_autoTab = on; }
    void SetSelectOnFocus(BOOL on) { m_selectOnFocus = on; }
    void SetInsertAllowed(BOOL on) { m_insertAllowed = on; }
    void SetInsertMode(BOOL on) { m_insertMode = on; }
    BOOL GetInsertMode() const { return m_insertMode; }
    void SetPicReadOnly(BOOL on) { m_readOnly = on; }
    const CString& GetDisplayText() const { return m_text; }
    const CString& GetUndoText() const { return m_undo; }

    static BOOL IsLiteral(char pictureChar) { return static_cast<BYTE>(pictureChar) < 128; }
    // Whether a position of the current picture is a literal.
    BOOL IsLiteralAt(int pos) const;
    int NextEditPos(int pos) const;
    int PrevEditPos(int pos) const;

    virtual void OnSetFocus(CWnd* pOldWnd) override;
    virtual void OnKillFocus(CWnd* pNewWnd) override;
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    virtual void OnLButtonDown(UINT nFlags, CPoint point) override;
    virtual void OnMouseMove(UINT nFlags, CPoint point) override;
    virtual void OnLButtonUp(UINT nFlags, CPoint point) override;
    virtual BOOL OnCopy();
    virtual BOOL OnPaste();
    virtual BOOL OnCut();
    virtual BOOL OnUndo();
    virtual BOOL OnCanUndo();
    virtual void OnEmptyUndoBuffer();
    virtual void OnClear();
    virtual void OnPaint() override;

    // Checks and converts one character for a position; FALSE refuses it.
    virtual BOOL PutChars(int pos, char& ch) const;
    virtual void BuildTemplate();
    virtual void FilterText(LPCTSTR picture);
    virtual void ShowText();
    virtual int MoveCaret(int pos, int direction, int length);
    virtual int SnapToEditPos(int pos);
    virtual int ClearRange(int start, int end);
    virtual int InsertCharAt(int pos, char ch, BOOL show);
    virtual void DeleteCharsAt(int end, int start, BOOL saveUndo);
    virtual void GotoNextCtrl();
    virtual void GotoPrevCtrl();
    virtual int TextWidthTo(int n);
    virtual BOOL WouldOverflow(char ch);

protected:
    afx_msg LRESULT OnCopyMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnPasteMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnCutMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnClearMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnUndoMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnCanUndoMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnEmptyUndoMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    void Beep() const;
    int Length() const { return m_text.GetLength(); }
    bool Filled(int pos) const;
    void PutAt(int pos, char ch);
    // Deletes the selection (saving the undo text) and puts the caret after.
    void DeleteSelection(int start, int end, BOOL saveUndo);

    CString m_source;
    CString m_picture; // editable positions as their letter + 128
    std::vector<bool> m_editable;
    CString m_text;
    char m_prompt = ' ';
    BOOL m_subclassed = FALSE;
    BOOL m_keyHandled = FALSE;
    BOOL m_focus = FALSE;
    BOOL m_autoTab = FALSE;
    BOOL m_selectOnFocus = TRUE;
    BOOL m_insertAllowed = FALSE;
    BOOL m_insertMode = FALSE;
    BOOL m_readOnly = FALSE;
    CString m_undo;
    UINT m_lastKey = 0;
    int m_paintOffset = -1;
    BOOL m_mouseSnap = FALSE;
    CPoint m_snapPoint;
    BOOL m_idMode = FALSE;
};
