// The framework's modeless find and replace dialog.  Each button tells the
// owner through the registered message "commdlg_FindReplace", its lParam
// the dialog's FINDREPLACE record: Find Next (FR_FINDNEXT), Replace
// (FR_REPLACE), Replace All (FR_REPLACEALL), with FR_DOWN, FR_MATCHCASE and
// FR_WHOLEWORD as the controls say; closing sends FR_DIALOGTERM.  The
// object is made with new and deletes itself when its window goes.
#pragma once

#include "platform/framework/CDialog.h"

#define FR_DOWN 0x00000001
#define FR_WHOLEWORD 0x00000002
#define FR_MATCHCASE 0x00000004
#define FR_FINDNEXT 0x00000008
#define FR_REPLACE 0x00000010
#define FR_REPLACEALL 0x00000020
#define FR_DIALOGTERM 0x00000040
#define FR_HIDEUPDOWN 0x00004000
#define FR_HIDEMATCHCASE 0x00008000
#define FR_HIDEWHOLEWORD 0x00010000
#define FINDMSGSTRING "commdlg_FindReplace"

// The dialog's controls, numbered as the system's find dialog numbers them.
#define IDC_FIND_WHAT 1152
#define IDC_REPLACE_WITH 1153
#define IDC_FIND_WHOLEWORD 1040
#define IDC_FIND_MATCHCASE 1041
#define IDC_FIND_UP 1056
#define IDC_FIND_DOWN 1057
#define IDC_FIND_REPLACE 1024
#define IDC_FIND_REPLACEALL 1025

struct FINDREPLACE {
    DWORD lStructSize = sizeof(FINDREPLACE);
    HWND hwndOwner = nullptr;
    DWORD Flags = 0;
    LPSTR lpstrFindWhat = nullptr;
    LPSTR lpstrReplaceWith = nullptr;
    WORD wFindWhatLen = 0;
    WORD wReplaceWithLen = 0;
};

class CFindReplaceDialog : public CDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();
    BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr,
                DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr);
    static CFindReplaceDialog* GetNotifier(LPARAM lParam);

    CString GetFindString() const { return CString(m_findWhat); }
    CString GetReplaceString() const { return CString(m_replaceWith); }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    FINDREPLACE m_fr;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    void Tell(DWORD action);

    char m_findWhat[128] = "";
    char m_replaceWith[128] = "";
    bool m_findOnly = true;
};
