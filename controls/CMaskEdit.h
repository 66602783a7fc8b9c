// A light mask edit: every change of the text is filtered through a mask of
// one character a position (9 digit, 0 digit or '.', A letter, N letter or
// digit, L lower-case, U upper-case letter, any other a printable character,
// '/' followed by a literal that is put in by itself).
#pragma once

#include "platform/core/CString.h"
#include "platform/framework/CEdit.h"

class CMaskEdit : public CEdit {
    DECLARE_DYNCREATE(CMaskEdit)
public:
    CMaskEdit() = default;

    // `keep` on: a first character the mask refuses is dropped like any
    // other; off: a value whose first character is refused is kept as it is.
    void SetMask(LPCTSTR mask, BOOL keep);
    void SetText(LPCTSTR value);
    // Without the literal positions, once the mask has taken something.
    void GetText(CString& out) const;
    CString ApplyMask(LPCTSTR value);

    int GetMaskLength() const { return m_kinds.GetLength(); }
    BOOL HasTaken() const { return m_bTaken; }
    // Whether a mask kind takes the character.
    static BOOL Takes(char kind, char c);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void Reformat();

private:
    BOOL m_bTaken = FALSE;
    BOOL m_bKeep = FALSE;
    CString m_kinds;
    CString m_literals;
    BOOL m_bReformatting = FALSE;
};
