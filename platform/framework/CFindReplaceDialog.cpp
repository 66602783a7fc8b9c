/*
 * Runs the modeless find and replace dialog and reports its buttons to an owner window. Create
 * copies the caller's texts and flags into the object and builds a template to suit, and
 * OnInitDialog shows them in the controls. On a button, OnCommand calls Tell, which reads the
 * controls back into m_fr and its buffers and sends the owner the address of m_fr. The owner turns
 * that address into the dialog with GetNotifier and asks it what to do.
 */
#include "platform/framework/CFindReplaceDialog.h"
#include "platform/framework/internal/FrameworkDialogTemplate.h"

#include <cstring>

#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CDialog)

namespace {

constexpr auto FindItem = platform::DialogItemTemplate::Make;

// The buffer is emptied first, so a control that does not exist, such as the replace box in a
// find-only dialog, reads as an empty string. GetWindowText cuts longer text to fit and ends it
// with a null.
void CopyText(HWND dialog, int id, char* out, size_t size) {
    out[0] = 0;
    if (HWND c = ::GetDlgItem(dialog, id))
        ::GetWindowText(c, out, static_cast<int>(size));
}

} // namespace

CFindReplaceDialog::CFindReplaceDialog() {
    // The record points into this object's own buffers, so an owner reading it sees the text of
    // the latest Tell. The pointers hold while the object stays where it is.
    m_fr.lpstrFindWhat = m_findWhat;
    m_fr.lpstrReplaceWith = m_replaceWith;
    m_fr.wFindWhatLen = sizeof m_findWhat;
    m_fr.wReplaceWithLen = sizeof m_replaceWith;
}

// Works from the address alone, so lParam must be one that Tell sent; a FINDREPLACE from elsewhere
// would give a pointer to no dialog.
CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam) {
    auto* fr = reinterpret_cast<FINDREPLACE*>(lParam);
    if (!fr)
        return nullptr;
        // The notice carries only the address of the dialog's FINDREPLACE member;
        // the dialog is found back from it, which the compilers we build with
        // support for classes with virtual functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    const size_t offset = offsetof(CFindReplaceDialog, m_fr);
#pragma GCC diagnostic pop
    return reinterpret_cast<CFindReplaceDialog*>(reinterpret_cast<char*>(fr) - offset);
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith,
                                DWORD dwFlags, CWnd* pParentWnd) {
    m_findOnly = bFindDialogOnly != 0;
    m_fr.Flags = dwFlags;
    // At most 127 characters are copied. The last byte keeps the zero the buffer was initialized
    // with, so a longer text is cut but still terminated.
    std::strncpy(m_findWhat, lpszFindWhat ? lpszFindWhat : "", sizeof m_findWhat - 1);
    std::strncpy(m_replaceWith, lpszReplaceWith ? lpszReplaceWith : "", sizeof m_replaceWith - 1);
    // Tell sends its notices to this window; with no parent given, that is the window active at
    // this moment.
    m_fr.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
    platform::DialogTemplate t = FrameworkDialogTemplate::Make(m_findOnly ? "Find" : "Replace");
    // Over the window it searches, where the user is looking, and on the
    // screen.
    t.style |= WS_VISIBLE;
    // The replace row pushes the check boxes down by 18 units: the whole-word box sits at 26 in a
    // find dialog and at 44 in a replace dialog.
    short y2 = m_findOnly ? 0 : 18;
    t.cx = 236;
    t.cy = static_cast<short>(m_findOnly ? 62 : 94);
    t.items.push_back(FindItem("Static", "Fi&nd what:", -1, SS_LEFT, 6, 8, 48, 8));
    t.items.push_back(FindItem("Edit", "", IDC_FIND_WHAT,
                               WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 56, 6, 114, 12));
    if (!m_findOnly) {
        t.items.push_back(FindItem("Static", "Re&place with:", -1, SS_LEFT, 6, 26, 48, 8));
        t.items.push_back(FindItem("Edit", "", IDC_REPLACE_WITH,
                                   WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 56, 24, 114,
                                   12));
    }
    // Despite their names, these hold WS_VISIBLE when the box is to be shown and 0 when it is to
    // be hidden.
    DWORD hideWhole = (dwFlags & FR_HIDEWHOLEWORD) ? 0 : WS_VISIBLE;
    DWORD hideCase = (dwFlags & FR_HIDEMATCHCASE) ? 0 : WS_VISIBLE;
    auto check = [&](const char* text, int id, short y, DWORD visible) {
        platform::DialogItemTemplate i =
            FindItem("Button", text, id, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 6, y, 100, 12);
        // A hidden box is still created. OnInitDialog checks it from the caller's flags and Tell
        // reads it back, so a hidden option keeps its value.
        if (!visible)
            i.style &= ~static_cast<DWORD>(WS_VISIBLE);
        t.items.push_back(i);
    };
    check("Match &whole word only", IDC_FIND_WHOLEWORD, static_cast<short>(26 + y2), hideWhole);
    check("Match &case", IDC_FIND_MATCHCASE, static_cast<short>(42 + y2), hideCase);
    // The direction buttons exist in the find dialog alone. Without them Tell leaves FR_DOWN as
    // Create received it.
    if (m_findOnly && !(dwFlags & FR_HIDEUPDOWN)) {
        t.items.push_back(
            FindItem("Button", "Direction", -1, BS_GROUPBOX | WS_GROUP, 110, 22, 60, 32));
        // WS_GROUP here starts the radio group. Down goes without it to belong to the same group,
        // and Find Next has it to end the group.
        t.items.push_back(FindItem("Button", "&Up", IDC_FIND_UP,
                                   BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 114, 34, 24, 12));
        t.items.push_back(
            FindItem("Button", "&Down", IDC_FIND_DOWN, BS_AUTORADIOBUTTON, 138, 34, 30, 12));
    }
    t.items.push_back(FindItem("Button", "&Find Next", IDOK,
                               BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 176, 5, 54, 14));
    if (!m_findOnly) {
        t.items.push_back(FindItem("Button", "&Replace", IDC_FIND_REPLACE,
                                   BS_PUSHBUTTON | WS_TABSTOP, 176, 22, 54, 14));
        t.items.push_back(FindItem("Button", "Replace &All", IDC_FIND_REPLACEALL,
                                   BS_PUSHBUTTON | WS_TABSTOP, 176, 39, 54, 14));
    }
    t.items.push_back(FindItem("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 176,
                               static_cast<short>(m_findOnly ? 22 : 56), 54, 14));
    return CreateIndirect(t, pParentWnd ? pParentWnd : CWnd::FromHandle(m_fr.hwndOwner));
}

BOOL CFindReplaceDialog::OnInitDialog() {
    SetDlgItemText(IDC_FIND_WHAT, m_findWhat);
    SetDlgItemText(IDC_REPLACE_WITH, m_replaceWith);
    CheckDlgButton(IDC_FIND_WHOLEWORD, (m_fr.Flags & FR_WHOLEWORD) ? 1 : 0);
    CheckDlgButton(IDC_FIND_MATCHCASE, (m_fr.Flags & FR_MATCHCASE) ? 1 : 0);
    // Null when the dialog has no direction buttons; then there is nothing to check.
    if (HWND down = ::GetDlgItem(m_hWnd, (m_fr.Flags & FR_DOWN) ? IDC_FIND_DOWN : IDC_FIND_UP))
        ::SendMessage(down, BM_SETCHECK, BST_CHECKED, 0);
    // Nothing to find, nothing to press: the button starts in line with the text, and the
    // EN_CHANGE branch of OnCommand keeps it so.
    if (HWND next = ::GetDlgItem(m_hWnd, IDOK))
        ::EnableWindow(next, m_findWhat[0] != 0);
    return TRUE;
}

// Takes the state of the controls at the moment of the button, so the owner sees what the user
// sees.
void CFindReplaceDialog::Tell(DWORD action) {
    CopyText(m_hWnd, IDC_FIND_WHAT, m_findWhat, sizeof m_findWhat);
    CopyText(m_hWnd, IDC_REPLACE_WITH, m_replaceWith, sizeof m_replaceWith);
    // The last action must go, or the owner would see two at once. With flags 0x0D (down, match
    // case, find next), pressing Replace with both boxes clear leaves 0x01, and adding FR_REPLACE
    // gives 0x11.
    DWORD flags = m_fr.Flags & ~static_cast<DWORD>(FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL |
                                                   FR_DIALOGTERM | FR_WHOLEWORD | FR_MATCHCASE);
    if (IsDlgButtonChecked(IDC_FIND_WHOLEWORD))
        flags |= FR_WHOLEWORD;
    if (IsDlgButtonChecked(IDC_FIND_MATCHCASE))
        flags |= FR_MATCHCASE;
    if (::GetDlgItem(m_hWnd, IDC_FIND_DOWN)) {
        if (IsDlgButtonChecked(IDC_FIND_DOWN))
            flags |= FR_DOWN;
        else
            flags &= ~static_cast<DWORD>(FR_DOWN);
    }
    m_fr.Flags = flags | action;
    // Registering the same name gives the same number throughout the session, so the owner can
    // register it for itself. One call is enough, hence the static.
    static UINT message = ::RegisterWindowMessage(FINDMSGSTRING);
    // SendMessage returns after the owner has dealt with the notice. The owner may destroy the
    // dialog meanwhile, so no member may be touched after this call.
    if (m_fr.hwndOwner)
        ::SendMessage(m_fr.hwndOwner, message, 0, reinterpret_cast<LPARAM>(&m_fr));
}

BOOL CFindReplaceDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    int id = LOWORD(wParam), code = HIWORD(wParam);
    // For a control's notice lParam is the control's own handle, here the find box.
    if (id == IDC_FIND_WHAT && code == EN_CHANGE) {
        if (HWND next = ::GetDlgItem(m_hWnd, IDOK))
            ::EnableWindow(next, ::GetWindowTextLength(reinterpret_cast<HWND>(lParam)) > 0);
        return TRUE;
    }
    switch (id) {
    case IDOK:
        Tell(FR_FINDNEXT);
        return TRUE;
    case IDC_FIND_REPLACE:
        Tell(FR_REPLACE);
        return TRUE;
    case IDC_FIND_REPLACEALL:
        Tell(FR_REPLACEALL);
        return TRUE;
    case IDCANCEL: {
        // Kept in a local because Tell may end with this object deleted. IsWindow must be asked
        // before m_hWnd is read: when the window is gone, the test stops there and leaves the
        // object alone.
        HWND self = m_hWnd;
        Tell(FR_DIALOGTERM);
        // the owner may already have destroyed the window
        if (::IsWindow(self) && m_hWnd)
            DestroyWindow();
        return TRUE;
    }
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// The object must come from new, and nothing may use it after its window has gone.
void CFindReplaceDialog::PostNcDestroy() {
    delete this;
}
