// Which word processor opens the business letters, and in which format:
// found among the programs installed, chosen by the user, kept in the
// program's profile.
#pragma once

#include "platform/framework/CDialog.h"

class CLetterSetupDlg : public CDialog {
public:
    static constexpr UINT IDD = 143;
    enum : int {
        IDC_WORD = 1162,
        IDC_WORDPERFECT = 1163,
        IDC_WORDPRO = 1164,
        IDC_WORDPAD = 1165,
        IDC_OTHER = 1166,
        IDC_PATH = 1167,
        IDC_BROWSE = 1047,
        IDC_RTF = 1169,
        IDC_TXT = 1170,
    };
    enum : int {
        CHOICE_NONE,
        CHOICE_WORD,
        CHOICE_WORDPERFECT,
        CHOICE_WORDPRO,
        CHOICE_WORDPAD,
        CHOICE_OTHER
    };
    enum : int { FORMAT_NONE, FORMAT_RTF, FORMAT_TXT };

    CLetterSetupDlg() : CDialog(IDD) {}

    // Finds the candidate programs and reads the saved choice.
    void LoadSettings();
    // Whether a letter can open without asking: a choice, a format and a
    // program for the choice that is still there.
    BOOL IsComplete() const;
    // Starts the chosen program with the letter; FALSE when it did not start
    // (a message said why) or there is no program to start.
    BOOL OpenLetter(LPCTSTR name);

    // Word, WordPerfect, Word Pro or Ami Pro, WordPad or Write, the other
    // program: each the program's path, or empty.
    CString m_programs[5];
    int m_nSelected = CHOICE_NONE;
    int m_nFormat = FORMAT_NONE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnListedProgram();
    void OnOtherProgram();

    DECLARE_MESSAGE_MAP()

private:
    void EnableOtherPath(BOOL enable);
};

// A business letter from a page: asks for the set-up first when it is
// incomplete.  FALSE when the set-up was cancelled or the name is unusable.
BOOL OpenBusinessLetter(LPCTSTR name);
