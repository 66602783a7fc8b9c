// The framework's file open and save dialog, our own dialog over the file
// system (FileDialogModel): a file name box, the folder's sub-folders and
// the files the chosen filter takes, and the filter list.  OK takes the
// name as the model says — a folder or wildcard changes the listing, a
// refused name is explained in a message box, an existing file on save is
// replaced only after the user says Yes.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Position.h"
#include "platform/framework/CDialog.h"
#include "platform/stdcontrols/FileDialogModel.h"

// The dialog's controls, numbered as the system's common dialogs number them.
#define IDC_FILEDLG_NAME 1152
#define IDC_FILEDLG_LIST 1120
#define IDC_FILEDLG_TYPES 1136
#define IDC_FILEDLG_FOLDER 1088

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    LPCTSTR lpstrFilter = nullptr;
    DWORD nFilterIndex = 1;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    LPCTSTR lpstrDefExt = nullptr;
};

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                         LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    OPENFILENAME m_ofn;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Refresh();
    std::string Title() const;

    BOOL m_bOpenFileDialog;
    std::string m_defExt, m_fileName, m_filter, m_title, m_initialDir;
    std::unique_ptr<platform::FileDialogModel> m_model;
    std::vector<std::string> m_paths;
};
