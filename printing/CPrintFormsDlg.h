// Print Blank Forms: the print-form files downloaded into the program's
// folder, to pick from and print every page of, blank, to fill in by hand.
#pragma once

#include <string>

#include "platform/framework/CButton.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"
#include "printing/CPrintItemList.h"
#include "printing/PrintFormFile.h"

class CPrintFormsDlg : public CDialog {
public:
    static constexpr UINT IDD = 165;
    static constexpr int IDC_FORMS = 1005;
    static constexpr int IDC_DESCRIPTION = 1107;
    static constexpr int IDC_SELECT_ALL = 1000;
    static constexpr int IDC_CLEAR_ALL = 1001;
    static constexpr int IDC_DOWNLOAD = 203;
    static constexpr int IDC_FIND = 111;

    // One listed file: its header as read, and the name the file really
    // has (without ".XWD"), which is what prints.
    struct Entry {
        BYTE header[PrintFormHeader::kSize] = {};
        PrintFormHeader parsed;
        std::string fileName;
    };

    explicit CPrintFormsDlg(CWnd* pParent = nullptr);
    ~CPrintFormsDlg() override;

    // The whole command: the dialog, the Print Options and the run.
    static void Run();

    void FillDownloadedList(CListBox* list);
    const CPrintItemList& GetList() const { return m_list; }

    CPrintItemList m_list;
    CButton m_download;
    CListBox m_forms;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
    void OnSelChangeList();
    void OnSetFocusList();
    void OnKillFocusList() {}
    void OnSelectAll();
    void OnClearAll();
    void OnDownloadForms();
    void OnFindFormsIDownloaded();

private:
    Entry* EntryAt(int index) const;
    void ShowDescription();
    void FreeEntries();
};
