// The framework's print and print set-up dialog: the configured printers
// (PrinterList), and for printing the copies, collation and page range,
// for set-up the orientation.  OK leaves the choice in m_pd as DEVNAMES and
// DEVMODE blocks that the dialog owns until the caller takes them.
#pragma once

#include "platform/framework/CDialog.h"
#include "platform/gdi/PrintDlgDefs.h"

#define IDC_PRINT_PRINTER 1139
#define IDC_PRINT_COPIES 1154
#define IDC_PRINT_COLLATE 1041
#define IDC_PRINT_ALL 1056
#define IDC_PRINT_PAGES 1058
#define IDC_PRINT_FROM 1152
#define IDC_PRINT_TO 1153
#define IDC_PRINT_PORTRAIT 1056
#define IDC_PRINT_LANDSCAPE 1057

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    INT_PTR DoModal() override;
    // The default printer's blocks, without showing anything.
    BOOL GetDefaults();
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintAll() const { return !(m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)); }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }
    LPDEVMODE GetDevMode() const;

    PRINTDLG m_pd{};

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void SetBlocks(const char* device, short orientation, short copies);
    BOOL m_bPrintSetupOnly;
};
