/*
 * Fits typed or assigned text to a character mask. SetMask splits the mask into two strings of
 * equal length, kinds and literals, and ApplyMask walks a value along them. SetText filters an
 * assigned value and Reformat a typed one, with m_bReformatting keeping their own writes from
 * being filtered again. m_bTaken tells GetText whether the mask has accepted a character.
 */
#include "controls/CMaskEdit.h"

#include <cctype>
#include <string>

IMPLEMENT_DYNCREATE(CMaskEdit, CEdit)

void CMaskEdit::SetMask(LPCTSTR mask, BOOL keep) {
    m_bTaken = FALSE;
    m_bKeep = keep;
    std::string kinds, literals;
    for (const char* p = mask ? mask : ""; *p; ++p) {
        // A slash makes the next character a literal: "99/-99" gives the kinds "99/99" with "-" at
        // index 2 of the literals.
        if (*p == '/' && p[1]) {
            kinds += '/';
            literals += *++p;
        } else {
            kinds += *p;
            literals += ' ';
        }
    }
    m_kinds = kinds.c_str();
    m_literals = literals.c_str();
    if (m_hWnd)
        LimitText(m_kinds.GetLength());
}

BOOL CMaskEdit::Takes(char kind, char c) {
    const auto u = static_cast<unsigned char>(c);
    switch (kind) {
    case '9':
        return std::isdigit(u) != 0;
    case '0':
        return std::isdigit(u) || c == '.';
    case 'A':
        return std::isalpha(u) != 0;
    case 'N':
        return std::isalnum(u) != 0;
    case 'L':
        return std::islower(u) != 0;
    case 'U':
        return std::isupper(u) != 0;
    default:
        return u >= 0x20 && u != 0x7F;
    }
}

CString CMaskEdit::ApplyMask(LPCTSTR value) {
    const std::string in = value ? value : "";
    std::string out;
    const auto maskLength = static_cast<size_t>(m_kinds.GetLength());
    size_t i = 0;
    // The walk ends at the mask's end as well as the value's: a mask of
    // literals, or one ending in them, never reads past itself.
    while (i < in.size() && out.size() < maskLength) {
        const char kind = m_kinds[static_cast<int>(out.size())];
        if (kind == '/') {
            const char literal = m_literals[static_cast<int>(out.size())];
            // A literal is put in without using up a character unless the value already has it
            // there. With "99/-99" both "1234" and "12-34" become "12-34", while "12" stays "12"
            // until a third character comes.
            out += literal;
            if (in[i] == literal)
                ++i;
            continue;
        }
        if (Takes(kind, in[i])) {
            out += in[i];
            m_bTaken = TRUE;
        } else if (!m_bKeep && !m_bTaken && i == 0) {
            return CString(in.c_str());
        }
        ++i;
    }
    if (out.empty())
        m_bTaken = FALSE;
    return CString(out.c_str());
}

void CMaskEdit::SetText(LPCTSTR value) {
    m_bTaken = FALSE;
    const CString text = ApplyMask(value);
    // The filter has run: the EN_UPDATE of this text must not filter again.
    const BOOL was = m_bReformatting;
    m_bReformatting = TRUE;
    SetWindowText(text);
    m_bReformatting = was;
}

void CMaskEdit::GetText(CString& out) const {
    CString text;
    GetWindowText(text);
    if (!m_bTaken) {
        out = text;
        return;
    }
    std::string kept;
    // Literal positions are left out, so "12-34" reads as "1234"; characters beyond the mask's end
    // are kept.
    for (int i = 0; i < text.GetLength(); ++i)
        if (i >= m_kinds.GetLength() || m_kinds[i] != '/')
            kept += text[i];
    out = kept.c_str();
}

BOOL CMaskEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE)
        Reformat();
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

void CMaskEdit::Reformat() {
    // SetWindowText below can raise EN_UPDATE again, and the flag stops that second pass.
    if (m_kinds.IsEmpty() || m_bReformatting || !m_hWnd)
        return;
    m_bReformatting = TRUE;
    CString text;
    GetWindowText(text);
    int start = 0, end = 0;
    GetSel(start, end);
    const CString filtered = ApplyMask(text);
    const int oldLength = text.GetLength(), newLength = filtered.GetLength();
    // A caret at the end stays at the end when a literal came in before it.
    if (newLength > oldLength) {
        // Typing 3 after "12" gives "123" with the caret at 3; the text becomes "12-3" and the
        // caret moves to 4.
        if (start == oldLength)
            start = newLength;
        if (end == oldLength)
            end = newLength;
    }
    if (start > newLength)
        start = newLength;
    if (end > newLength)
        end = newLength;
    if (filtered != text)
        SetWindowText(filtered);
    SetSel(start, end);
    // Set last, because rewriting the text can clear the edit's modified flag.
    SetModify(TRUE);
    m_bReformatting = FALSE;
}
