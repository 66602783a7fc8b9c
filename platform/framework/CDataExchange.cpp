/*
 * Moves values between a dialog's controls and its members, and checks them on the way back.
 * m_bSaveAndValidate sets the direction: true reads the controls into the members, false fills the
 * controls. Each DDX_ function that touches a control first records it in the CDataExchange, so a
 * DDV_ check must directly follow the DDX_ call for the same control. A refusal shows its prompt
 * and throws, which ends the pass before later fields are handled.
 */
#include "platform/framework/CDataExchange.h"
#include "platform/stdcontrols/ControlCommon.h"

#include <string>

#include "platform/core/CUserException.h"
#include "platform/framework/MessageBox.h"
#include "platform/stdcontrols/DdxValue.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/EditDefs.h"
#include "platform/window/ListBoxDefs.h"

using platform::DdxValue;

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND h = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    // Recorded before any value moves, so that a refusal can be traced to this control.
    m_hWndLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND h = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears the flag. UpdateData passes it on when it moves
    // the focus, so that the text gets selected.
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail() {
    // CDialog::UpdateData catches this exception and deletes it.
    AfxThrowUserException();
}

namespace {

// Does not return: Fail throws once the user has closed the message box.
void Refuse(CDataExchange* pDX, const std::string& prompt) {
    AfxMessageBox(prompt.c_str(), MB_ICONEXCLAMATION);
    pDX->Fail();
}

template <class T> void Number(CDataExchange* pDX, int nIDC, T& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        std::string prompt;
        // Parsed into a local first, so text that is not a valid number leaves the member at its
        // old value.
        T v{};
        if (!DdxValue::Parse(platform::ControlCommon::WindowText(h), v, prompt))
            Refuse(pDX, prompt);
        value = v;
    } else {
        ::SetWindowText(h, DdxValue::Format(value).c_str());
    }
}

bool IsEditLike(HWND h) {
    // The control itself is asked whether it holds selectable text, so its window class does not
    // matter.
    return (::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
}

void ListString(CDataExchange* pDX, int nIDC, CString& value, bool combo, bool exact) {
    HWND h = pDX->PrepareCtrl(nIDC);
    // The SELECTSTRING messages match a prefix and select the entry in one step. The exact
    // searches only return an index, so the selection is made separately below.
    UINT find = combo ? (exact ? CB_FINDSTRINGEXACT : CB_SELECTSTRING)
                      : (exact ? LB_FINDSTRINGEXACT : LB_SELECTSTRING);
    if (pDX->m_bSaveAndValidate) {
        if (combo) {
            // A combo box gives its window text, which may be typed text that is not in its list.
            value = CString(platform::ControlCommon::WindowText(h));
            return;
        }
        int sel = static_cast<int>(::SendMessage(h, LB_GETCURSEL, 0, 0));
        // No selection gives an empty string, not the member's former value.
        if (sel < 0) {
            value.Empty();
            return;
        }
        int len = static_cast<int>(::SendMessage(h, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0));
        // LB_GETTEXT also writes a terminating zero, which LB_GETTEXTLEN does not count: "Red"
        // needs 4 bytes and is cut back to 3 afterwards.
        std::string s(static_cast<size_t>(len) + 1, '\0');
        ::SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(s.data()));
        s.resize(static_cast<size_t>(len));
        value = CString(s);
        return;
    }
    // Starting after index -1 searches the list from its first entry.
    LRESULT found = ::SendMessage(h, find, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value)));
    if (exact && found >= 0)
        ::SendMessage(h, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(found), 0);
    // A value missing from the combo's list is still offered to it as window text.
    if (combo && found < 0)
        ::SetWindowText(h, value);
}

// A list's selection by index, read or set through the control's own
// get and set messages.
void SelectionIndex(CDataExchange* pDX, int nIDC, int& index, UINT get, UINT set) {
    // An index of -1 means no selection in both directions: the get message returns it, and
    // setting it clears the selection.
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(h, get, 0, 0));
    else
        ::SendMessage(h, set, static_cast<WPARAM>(index), 0);
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = CString(platform::ControlCommon::WindowText(h));
    else
        ::SetWindowText(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    Number(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    Number(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    Number(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value) {
    Number(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    Number(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
    Number(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    Number(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    Number(pDX, nIDC, value);
}

// The value is the button's check state, so a three-state box can also give 2 (indeterminate).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    // Stays -1 if the loop finds no checked button.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND w = h; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        // The next control with WS_GROUP begins another group. The first one is exempt, since it
        // normally carries that style itself.
        if (w != h && (::GetWindowLong(w, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls inside the group are passed over without being counted: a radio button, a
        // label and a radio button get the indexes 0 and 1.
        if (!(::SendMessage(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(w, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessage(w, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    SelectionIndex(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    SelectionIndex(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    ListString(pDX, nIDC, value, false, false);
}
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    ListString(pDX, nIDC, value, false, true);
}
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    ListString(pDX, nIDC, value, true, false);
}
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    ListString(pDX, nIDC, value, true, true);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // The exchange runs on every UpdateData, but a window object can be attached only once; later
    // passes leave it alone.
    if (rControl.GetSafeHwnd())
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    rControl.SubclassWindow(h);
}

// On saving, the length is checked. On loading, the limit is set in the edit control recorded by
// the preceding DDX_ call, so that typing stops there.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bSaveAndValidate) {
        std::string prompt;
        if (!DdxValue::CheckMaxChars(value.str(), nChars, prompt))
            Refuse(pDX, prompt);
    } else if (pDX->m_hWndLastControl && IsEditLike(pDX->m_hWndLastControl)) {
        ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}

namespace {

// Widens the value and both limits to Wide, so that a few CheckRange types serve all the numeric
// ones. The value was already stored by its DDX_ call, so a refused one remains in the member.
template <class T, class Wide> void Range(CDataExchange* pDX, T value, T minVal, T maxVal) {
    if (!pDX->m_bSaveAndValidate)
        return;
    std::string prompt;
    if (!DdxValue::CheckRange(static_cast<Wide>(value), static_cast<Wide>(minVal),
                              static_cast<Wide>(maxVal), prompt))
        Refuse(pDX, prompt);
}

} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    Range<int, long>(pDX, value, minVal, maxVal);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    Range<UINT, unsigned long>(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    Range<long, long>(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    Range<DWORD, unsigned long>(pDX, value, minVal, maxVal);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
    Range<short, long>(pDX, value, minVal, maxVal);
}
// Widening to unsigned long has the byte treated as a number and not as a character.
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    Range<BYTE, unsigned long>(pDX, value, minVal, maxVal);
}
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal) {
    Range<float, double>(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    Range<double, double>(pDX, value, minVal, maxVal);
}
