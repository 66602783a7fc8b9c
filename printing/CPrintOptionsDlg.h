// How a form prints: laser or graphic forms, the copies, the printer (with
// its set-up), printing to a file and, where the caller allows it, preview.
// The kind last confirmed is kept in the profile.
#pragma once

#include "platform/core/CString.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CDialog.h"

class CFormModule;

class CPrintOptionsDlg : public CDialog {
public:
    static constexpr UINT IDD = 187;
    static constexpr int IDC_GRAPHIC = 102;
    static constexpr int IDC_LASER = 103;
    static constexpr int IDC_PRINT_TO_FILE = 110;
    static constexpr int IDC_SETUP = 111;
    static constexpr int IDC_PRINTER = 115;
    static constexpr int IDC_PRINT_AS = 116;
    static constexpr int IDC_COPIES = 1056;
    static constexpr int IDC_PREVIEW = 1217;

    CPrintOptionsDlg(CFormModule* module, CWnd* parent = nullptr, UINT templateId = IDD,
                     BOOL allowPreview = TRUE);
    ~CPrintOptionsDlg() override = default;

    CButton m_printToFileBox;
    CButton m_previewBox;
    CFormModule* m_pModule;
    CString m_title;
    CString m_outputPath;
    WORD m_allowed = 0;
    WORD m_kind = 1;
    WORD m_copies = 1;
    BOOL m_bPrintToFile = FALSE;
    BOOL m_bHidePreview = FALSE;
    BOOL m_bPreview = FALSE;

    // The copies typed: leading blanks and zeros dropped, decimal; outside
    // 1 to 99 (or nothing) is one copy.
    static WORD ParseCopies(const char* text);
    // "NAME on PORT" of the application's printer, "NAME" when it names no
    // port, or "".
    static CString PrinterLine();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSetup();
    void OnPreview();
    void OnPrintToFile() {}
};
