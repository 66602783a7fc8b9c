// The framework's edit control object: EM_ messages as members.
#pragma once

#include "platform/framework/CWnd.h"
#include "platform/window/EditDefs.h"

// Holds no state of its own: text, selection and limits live in the control's window, so m_hWnd
// must be a live edit control before these members are used.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The global SendMessage returns after the control has handled the message, so pointers to the
    // caller's locals are valid for the call.
    LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessage(m_hWnd, m, w, l);
    }
    // Start in the low word, end in the high word. Positions above 65535 do not fit; the overload
    // with two references returns them in full.
    DWORD GetSel() const { return static_cast<DWORD>(Send(EM_GETSEL)); }
    void GetSel(int& nStartChar, int& nEndChar) const {
        DWORD a = 0, b = 0;
        Send(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        nStartChar = static_cast<int>(a);
        nEndChar = static_cast<int>(b);
    }
    // The end is the position after the last selected character. 0 and -1 select the whole text; a
    // start of -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
        Send(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
        // EM_SETSEL does not bring the caret into view by itself.
        if (!bNoScroll)
            Send(EM_SCROLLCARET);
    }
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE) {
        // The casts to short keep -1 intact: 0xFFFF0000 becomes 0 and -1, which selects
        // everything.
        SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)),
               bNoScroll);
    }
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) {
        Send(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
    }
    // Zero does not forbid typing: it sets the control's largest limit.
    void LimitText(int nChars = 0) { Send(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
    void SetLimitText(UINT nMax) { Send(EM_LIMITTEXT, nMax); }
    UINT GetLimitText() const { return static_cast<UINT>(Send(EM_GETLIMITTEXT)); }
    void SetMargins(UINT nLeft, UINT nRight) {
        // Both flags are needed, since a margin whose flag is absent is left unchanged.
        Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
             MAKELONG(static_cast<WORD>(nLeft), static_cast<WORD>(nRight)));
    }
    DWORD GetMargins() const { return static_cast<DWORD>(Send(EM_GETMARGINS)); }
    int GetLineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT)); }
    // Gives the position of a line's first character, or -1 when there is no such line; -1 as
    // argument means the line with the caret.
    int LineIndex(int nLine = -1) const {
        return static_cast<int>(Send(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
    }
    // EM_LINELENGTH takes a character position, not a line number. To measure line n, pass
    // LineIndex(n).
    int LineLength(int nLine = -1) const {
        return static_cast<int>(Send(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
    }
    int LineFromChar(int nIndex = -1) const {
        return static_cast<int>(Send(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
    }
    // The buffer's first word must hold its size, as for EM_GETLINE.
    int GetLine(int nIndex, LPTSTR lpszBuffer) const {
        return static_cast<int>(
            Send(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
    }
    // Puts the size where EM_GETLINE expects it, so the buffer must hold at least a WORD. The
    // control adds no terminating null; use the returned count to end the text.
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
        *reinterpret_cast<WORD*>(lpszBuffer) = static_cast<WORD>(nMaxLength);
        return GetLine(nIndex, lpszBuffer);
    }
    BOOL CanUndo() const { return static_cast<BOOL>(Send(EM_CANUNDO)); }
    BOOL Undo() { return static_cast<BOOL>(Send(EM_UNDO)); }
    void EmptyUndoBuffer() { Send(EM_EMPTYUNDOBUFFER); }
    BOOL FmtLines(BOOL bAddEOL) {
        return static_cast<BOOL>(Send(EM_FMTLINES, static_cast<WPARAM>(bAddEOL)));
    }
    BOOL GetModify() const { return static_cast<BOOL>(Send(EM_GETMODIFY)); }
    void SetModify(BOOL bModified = TRUE) { Send(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
    // The cast to unsigned char prevents sign extension: 0xB7 stays 0xB7 instead of becoming a
    // huge WPARAM. Zero shows the text as typed.
    void SetPasswordChar(TCHAR ch) { Send(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch)); }
    TCHAR GetPasswordChar() const { return static_cast<TCHAR>(Send(EM_GETPASSWORDCHAR)); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) {
        return static_cast<BOOL>(Send(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
    }
    int GetFirstVisibleLine() const { return static_cast<int>(Send(EM_GETFIRSTVISIBLELINE)); }
    void LineScroll(int nLines, int nChars = 0) {
        // The message takes characters in wParam and lines in lParam, the reverse of the parameter
        // order here.
        Send(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines);
    }
    void GetRect(LPRECT lpRect) const { Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
    void SetRect(LPCRECT lpRect) { Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
    // Like SetRect, but without redrawing the control.
    void SetRectNP(LPCRECT lpRect) { Send(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(lpRect)); }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
        return static_cast<BOOL>(Send(EM_SETTABSTOPS, static_cast<WPARAM>(nTabStops),
                                      reinterpret_cast<LPARAM>(rgTabStops)));
    }
    CPoint PosFromChar(UINT nChar) const {
        LRESULT r = Send(EM_POSFROMCHAR, nChar);
        // Signed words, because a character scrolled out of view can lie at negative coordinates:
        // 0xFFFB means -5.
        return CPoint(static_cast<short>(LOWORD(static_cast<uintptr_t>(r))),
                      static_cast<short>(HIWORD(static_cast<uintptr_t>(r))));
    }
    // For an edit control the low word of the result is the character position and the high word
    // the line, so take LOWORD before using it as an index.
    int CharFromPos(CPoint pt) const {
        return static_cast<int>(
            Send(EM_CHARFROMPOS, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
    }
    void Cut() { Send(WM_CUT); }
    void Copy() { Send(WM_COPY); }
    void Paste() { Send(WM_PASTE); }
    void Clear() { Send(WM_CLEAR); }
};
