/*
 * Turns typed keys and button clicks into commands for m_keypad, whose results come back through
 * the Display methods at the end and land in the owner's edit. Characters and keys are mapped to a
 * button id and go through WorkKey, so typing and clicking meet in OnCommand. Create has to
 * succeed before ShowPopup does anything, and the first show also lays out the keys. The keyboard
 * and the keypad's own Close both hide the popup through HidePopup.
 */
#include "controls/C3DPopdownCalc.h"

#include <cstring>

#include "controls/CCalcEdit.h"
#include "controls/CDropControl.h"
#include "controls/CPadButton.h"
#include "controls/CalcText.h"
#include "controls/PopdownFilter.h"
#include "controls/TwoToneFrame.h"
#include "platform/core/MulDiv.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNAMIC(C3DPopdownCalc, C3DPopdownChild)

BEGIN_MESSAGE_MAP(C3DPopdownCalc, C3DPopdownChild)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_SYSKEYDOWN()
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// Four-character cells: a colour and shape letter and a label; bottom row
// first.
const char* const kKeyTable[] = {"G   |",
                                 "R0  |r.  |b+  |",
                                 "r1  |r2  |r3  |b-  |",
                                 "r4  |r5  |r6  |bx  |",
                                 "r7  |r8  |r9  |b/  |",
                                 "bC  |bCE |b<- |b%  "};
// Button ids in the order of the cells in kKeyTable, so the two must change together: cell 0 is
// 120 (Enter), cell 1 is 101 (0) and cell 19 is 116 (%). Ids 115, 117, 118, 119 and 125 have no
// cell, so LayoutKeys does not move them.
const int kCellIds[] = {120, 101, 121, 111, 102, 103, 104, 112, 105, 106,
                        107, 113, 108, 109, 110, 114, 123, 124, 122, 116};

// Joins the rows into one string of five characters a cell, so that cell n starts at 5 * n. A cell
// of another width would shift the reading of those after it.
std::string KeyTable() {
    std::string table;
    for (const char* part : kKeyTable)
        table += part;
    return table;
}

} // namespace

// The display stays null until Create is given an edit to write to.
C3DPopdownCalc::C3DPopdownCalc() : m_keypad(*this, nullptr) {}

// The filter goes first, so that it is not left in place for a popup that no longer exists.
C3DPopdownCalc::~C3DPopdownCalc() {
    PopdownFilter::Remove(this);
    DestroyButtons(m_apKeys);
}

// Makes and measures the key font before the window, because the popup's width and height are
// multiples of its character size. A repeated call replaces the earlier font. If the font can't be
// made, the character sizes keep their values and m_pExtraFont stays null.
BOOL C3DPopdownCalc::Create(CWnd* pParent, CCalcEdit* pEdit, CWnd* pButton) {
    delete m_pExtraFont;
    m_pExtraFont = nullptr;
    {
        CClientDC dc(pEdit);
        auto* font = new CFont;
        // A negative height asks for character height without the internal leading: 10 points at
        // 96 dots an inch give MulDiv(10, 96, 72) = 13, so -13.
        if (font->CreateFont(-MulDiv(10, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, 800, FALSE,
                             FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "System")) {
            m_pExtraFont = font;
            CFont* old = dc.SelectObject(font);
            TEXTMETRIC tm{};
            dc.GetTextMetrics(&tm);
            dc.SelectObject(old);
            m_nCharWidth = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
            m_nCharHeight = tm.tmHeight > 0 ? tm.tmHeight : 16;
            SetCellSize(m_nCharHeight);
        } else {
            delete font;
        }
    }
    if (!CreatePopup(pParent))
        return FALSE;
    m_pOwnerEdit = pEdit;
    SetOwnerEdit(pEdit, pButton);
    m_keypad.SetDisplay(pEdit ? static_cast<CalcKeypad::Display*>(this) : nullptr);
    return CreatePadButtons(m_apKeys, kFirstKey, false);
}

// Ids run from 101 to 125; others give null, as does a key that has not been created.
CBtnCtrl* C3DPopdownCalc::GetKey(int id) const {
    const int i = id - kFirstKey;
    return i >= 0 && i < kKeyCount ? m_apKeys[i] : nullptr;
}

int C3DPopdownCalc::GetPopupWidth() {
    return 23 * m_nCharWidth;
}

int C3DPopdownCalc::GetPopupHeight() {
    return 12 * m_nCharHeight;
}

void C3DPopdownCalc::PositionPopup(CWnd*) {
    CRect owner;
    if (!GetOwnerRect(owner))
        return;
    const int w = GetPopupWidth() - 40, h = GetPopupHeight() - 18;
    int left = owner.left + 1;
    // Near the right limit the popup shifts left. With an owner from 700 to 800, a popup width of
    // 184 and a limit of 800, 884 is past the limit, so left becomes 701 - 84 = 617. The test
    // takes the full width, though w is 40 less.
    if (owner.left + GetPopupWidth() >= GetRightLimit())
        left -= owner.left + GetPopupWidth() - owner.right;
    SetWindowPos(nullptr, left, TopUnder(owner, h), w + 1, h + 1, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Places the buttons from the bottom row up, left to right. y starts at 5 * h - 1 and falls by h -
// 1 a row, so the sixth row lands at 4 whatever the height. A column takes c - 2 and x0 centres
// the four: a client 144 wide gives c = 36 and columns at 4, 38, 72 and 106.
void C3DPopdownCalc::LayoutKeys() {
    CRect client;
    GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    const int c = W / 4, h = H / 6 - 3;
    const int x0 = (W - (4 * c - 8)) / 2;
    int x = x0, y = 5 * h - 1;
    const std::string table = KeyTable();
    for (size_t cell = 0; cell < sizeof kCellIds / sizeof kCellIds[0]; ++cell) {
        const size_t at = 5 * cell;
        const char letter = table[at];
        std::string label = table.substr(at + 1, 3);
        label = label.substr(0, label.find_first_of(" |"));
        // G spans four columns and R two: with c = 36 their widths are 34 + 102 = 136 and 34 + 34
        // = 68.
        const int extra = letter == 'G' ? 3 * c - 6 : letter == 'R' ? c - 2 : 0;
        auto* key = static_cast<CPadButton*>(GetKey(kCellIds[cell]));
        if (key) {
            key->MoveWindow(x, y, c - 2 + extra, h - 2);
            key->SetFont(m_pExtraFont, FALSE);
            key->SetCaption(letter == 'G' ? "=  Enter" : label.c_str());
            key->SetFlatCaption();
            const COLORREF text = letter == 'b'   ? RGB(0, 0, 127)
                                  : letter == 'g' ? RGB(0, 127, 0)
                                                  : RGB(127, 0, 0);
            if (letter != 'G')
                key->SetKeyColors(GetSysColor(COLOR_BTNFACE), text, RGB(255, 255, 255));
        }
        // Goes on while another single key still fits after this one, else wraps to the row above.
        // At width 144 and c = 36, x = 72 gives 140 and moves on to 106, where 174 wraps. A
        // missing button still uses up its place.
        if (x + 2 * c - 4 + extra < W) {
            x += c - 2 + extra;
        } else {
            x = x0;
            y -= h - 1;
        }
    }
}

// The keys are laid out once, and after PositionPopup, since LayoutKeys divides up the client area
// that it sets. The focus comes last, so that typing reaches OnChar and OnKeyDown.
void C3DPopdownCalc::ShowPopup() {
    if (!m_hWnd)
        return;
    InstallFilter();
    m_pActiveWnd = CWnd::FromHandle(PopdownFilter::GetReplaced());
    m_keypad.Open();
    PositionPopup(nullptr);
    if (!m_bKeysLaidOut) {
        LayoutKeys();
        m_bKeysLaidOut = TRUE;
    }
    C3DPopdownChild::ShowPopup();
    SetFocus();
}

// The filter is removed even if the popup is hidden or has no window; the keypad is told of the
// close only when it was open.
void C3DPopdownCalc::HidePopup() {
    PopdownFilter::Remove(this);
    m_pActiveWnd = nullptr;
    if (!m_hWnd)
        return;
    // A keypad that is not open leaves the field alone.
    if (!IsWindowVisible())
        return;
    m_keypad.Closing();
    CloseToEdit();
}

// Only the id is looked at, not the notification code in the high word.
BOOL C3DPopdownCalc::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id >= kFirstKey && id < kFirstKey + kKeyCount)
        return m_keypad.Command(id);
    return C3DPopdownChild::OnCommand(wParam, lParam);
}

// SendMessage returns after OnCommand has run, so a caller can test at once whether the command
// hid the popup. The high word of wParam is 0, which is BN_CLICKED, as for a real click. An id
// without a button does nothing.
void C3DPopdownCalc::WorkKey(int id) {
    CBtnCtrl* key = GetKey(id);
    if (!key || !key->m_hWnd)
        return;
    key->SetFocus();
    key->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(WM_COMMAND, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(key->m_hWnd));
}

// An id of 0 means that no key matched and the character goes to the base class. Digits rely on
// ten consecutive ids: '7' is kDigit0 + 7. Letters count in lower case only, except X.
void C3DPopdownCalc::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    int id = 0;
    if (nChar >= '0' && nChar <= '9') {
        id = CalcKeypad::kDigit0 + static_cast<int>(nChar - '0');
    } else {
        switch (nChar) {
        case '%':
            id = CalcKeypad::kPercent;
            break;
        case '*':
        case 'X':
        case 'x':
            id = CalcKeypad::kMultiply;
            break;
        case '+':
            id = CalcKeypad::kAdd;
            break;
        case '-':
            id = CalcKeypad::kSubtract;
            break;
        case '.':
            id = CalcKeypad::kPoint;
            break;
        case '/':
            id = CalcKeypad::kDivide;
            break;
        case '=':
        case 's':
            id = CalcKeypad::kEquals;
            break;
        case 'c':
            id = CalcKeypad::kClear;
            break;
        case 'e':
            id = CalcKeypad::kClearEntry;
            break;
        case 'm':
            id = CalcKeypad::kMemoryStore;
            break;
        case 'r':
            id = CalcKeypad::kMemoryRecall;
            break;
        case 'l':
            id = CalcKeypad::kMemoryClear;
            break;
        default:
            break;
        }
    }
    if (!id) {
        C3DPopdownChild::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    WorkKey(id);
    // The command may already have closed the popup through Close, hence the visibility test.
    if ((id == CalcKeypad::kEquals || id == CalcKeypad::kPercent) && IsWindowVisible())
        HidePopup();
}

void C3DPopdownCalc::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_BACK:
        WorkKey(CalcKeypad::kBack);
        break;
    case VK_RETURN:
        WorkKey(CalcKeypad::kEquals);
        if (IsWindowVisible())
            HidePopup();
        break;
    case VK_ESCAPE:
        HidePopup();
        FocusOwnerEdit();
        break;
    case VK_SPACE:
        HidePopup();
        break;
    default:
        C3DPopdownChild::OnKeyDown(nChar, nRepCnt, nFlags);
        break;
    }
}

// Alt is passed on after the close, so that it keeps its usual effect, while Alt+Down is used up
// here.
void C3DPopdownCalc::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_MENU) {
        HidePopup();
        C3DPopdownChild::OnSysKeyDown(nChar, nRepCnt, nFlags);
    } else if (nChar == VK_DOWN) {
        HidePopup();
    } else {
        C3DPopdownChild::OnSysKeyDown(nChar, nRepCnt, nFlags);
    }
}

BOOL C3DPopdownCalc::PreTranslateMessage(MSG* pMsg) {
    // Keys without a place (memory, none) are never reached by Tab; a key
    // that has the focus passes typing on to the keypad, which works the key
    // that the character names.
    return HandleChildKeys(pMsg, true, true) || C3DPopdownChild::PreTranslateMessage(pMsg);
}

void C3DPopdownCalc::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CFont* old = GetNormalFont() ? dc.SelectObject(GetNormalFont()) : nullptr;
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.SetBkMode(TRANSPARENT);
    const int mode = m_pOwnerEdit ? m_pOwnerEdit->GetMode() : 2;
    const char* caption = mode == CalcText::kCurrency  ? "Currency mode"
                          : mode == CalcText::kPercent ? "Percent mode"
                                                       : "numeric mode";
    CRect text = client;
    // Lifts the caption 7 pixels, into the box drawn from h - 25 to h - 5.
    text.bottom -= 7;
    dc.DrawText(caption, -1, &text, DT_CENTER | DT_SINGLELINE | DT_BOTTOM);
    if (old)
        dc.SelectObject(old);
    const int w = client.Width(), h = client.Height();
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    for (int i = 0; i < 2; ++i)
        DrawTwoToneFrame(&dc, CRect(i, i, w - 1 - i, h - 1 - i), white, black);
    // The sunken box round the mode's caption.
    DrawTwoToneFrame(&dc, CRect(5, h - 25, w - 5, h - 5), black, white);
}

BOOL C3DPopdownCalc::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return C3DPopdownChild::OnSetCursor(pWnd, nHitTest, message);
}

void C3DPopdownCalc::OnKillFocus(CWnd* pNewWnd) {
    // Focus passing to one of the keys is the keypad still in use: showing
    // the running result then would overwrite the number being entered.
    const bool toKey = pNewWnd && pNewWnd->m_hWnd && ::IsChild(m_hWnd, pNewWnd->m_hWnd);
    if (!toKey)
        m_keypad.Show(m_keypad.GetAccum());
    C3DPopdownChild::OnKillFocus(pNewWnd);
}

void C3DPopdownCalc::Warn(LPCTSTR text) {
    AfxMessageBox(text, MB_ICONHAND | MB_SYSTEMMODAL | MB_TASKMODAL);
}

void C3DPopdownCalc::Close() {
    if (m_hWnd && IsWindowVisible())
        HidePopup();
}

// This and the next three ask the edit on each call, so a change there counts at once. Without an
// edit they give mode 2, two decimals and the default range.
int C3DPopdownCalc::GetMode() const {
    return m_pOwnerEdit ? m_pOwnerEdit->GetMode() : 2;
}
int C3DPopdownCalc::GetDecimals() const {
    return m_pOwnerEdit ? m_pOwnerEdit->GetDecimals() : 2;
}
double C3DPopdownCalc::GetMin() const {
    return m_pOwnerEdit ? m_pOwnerEdit->GetMin() : -CCalcEdit::kDefaultMax;
}
double C3DPopdownCalc::GetMax() const {
    return m_pOwnerEdit ? m_pOwnerEdit->GetMax() : CCalcEdit::kDefaultMax;
}
// The flag is set after the write, because setting an edit control's text can clear it. SetText
// below does not touch the flag.
void C3DPopdownCalc::SetValue(double value) {
    if (!m_pOwnerEdit || !m_pOwnerEdit->m_hWnd)
        return;
    m_pOwnerEdit->SetValue(value);
    m_pOwnerEdit->SetModify(TRUE);
}
CString C3DPopdownCalc::GetText() const {
    CString text;
    if (m_pOwnerEdit && m_pOwnerEdit->m_hWnd)
        m_pOwnerEdit->GetWindowText(text);
    return text;
}
void C3DPopdownCalc::SetText(LPCTSTR text) {
    if (m_pOwnerEdit && m_pOwnerEdit->m_hWnd)
        m_pOwnerEdit->SetText(text);
}
