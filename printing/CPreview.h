// The print engine and the preview dialog.  The engine's operations are
// static: choosing the printer, running the print loop over a job list, the
// page renderers, the first-error print status and its message, the abort
// procedure and the end of a run.  The dialog part shows one form in a
// framed form view (created by its run-time class name, as the form view
// lives in a layer above this one).
#pragma once

#include <string>

#include "platform/core/CString.h"
#include "platform/framework/CDialog.h"
#include "platform/gdi/PrintDlgDefs.h"
#include "printing/PrintItem.h"

class CDC;
class CFormModule;
class CFormPrintMap;
class CPrintItemList;
class CPrintProgressDlg;
class CPrintRecord;

// Print status codes (0 = no error).
enum : int {
    PRINT_STATUS_CANCELLED = -3,
    PRINT_STATUS_CONTINUE = -1,
    PRINT_STATUS_WRITE = 101,
    PRINT_STATUS_MEMORY = 102,
    PRINT_STATUS_RESOURCE = 104,
    PRINT_STATUS_FONT = 105,
    PRINT_STATUS_DRIVER = 106,
    PRINT_STATUS_START_DOC = 107,
    PRINT_STATUS_NO_FORMS = 108,
    PRINT_STATUS_NO_PRINTER = 109,
};

class CPreview : public CDialog {
    DECLARE_DYNCREATE(CPreview)
public:
    static constexpr UINT IDD = 158;
    static constexpr UINT kViewId = 1000;
    static constexpr UINT kProgressTemplate = 320;
    static constexpr int kPassThrough = 19;
    // The run-time class of the form view the dialog hosts.
    static constexpr char kFormViewClass[] = "CEVFormView";
    static constexpr char kFontFile[] = "TORVITAX.FON";

    CPreview();
    ~CPreview() override;

    // --- the dialog ---
    void SetForm(WORD form, BYTE copy, WORD extra);
    CWnd* GetFormView() const { return m_pView; }
    INT_PTR DoModal() override;

    // --- printing one form with its supporting forms ---
    // Callers pass task 1 and noDialog 0; the form view passes hidePreview
    // inside a preview dialog and previewOnly for its Print Preview.
    static BOOL PrintForms(CFormModule* module, WORD form, BYTE copy, WORD task, BOOL noDialog,
                           BOOL hidePreview, BOOL previewOnly);
    // Runs every copy of the list; progress may be null (the loop then
    // shows one of its own); printer is the raw printer handle or null.
    static BOOL PrintLoop(HDC dc, CPrintItemList* list, WORD copies, CPrintProgressDlg* progress,
                          HANDLE printer);

    // --- the run's printer, status and end ---
    static HDC GetPrinterDC(BOOL toFile, const char* outputPath, BOOL passThrough,
                            HANDLE* printerOut);
    static void EndPrinting(HDC dc, HANDLE printer);
    // Keeps the first non-zero code until the status is reset (code 0).
    static void SetPrintStatus(int code);
    static int GetPrintStatus();
    // The current status's message in an exclamation box; codes without
    // a message show nothing.  The status stays.  A failure detail, when one
    // was given, follows the message.
    static void ReportPrintError();
    // What the user is told besides the status's fixed text: which file
    // failed and why.  The first detail of a run is kept; the run's end
    // (and the next run's printer) clears it.
    static void SetFailureDetail(const CString& detail);
    // A print-form file that could not be printed, as the detail says it.
    static void SetPrintFormFailure(const CString& path, const std::string& cause);
    static const char* StatusMessage(int code);
    static BOOL AbortProc(HDC dc, int code);
    static BOOL SetPortrait(PRINTDLG* pd, BOOL portrait);
    static void WriteBatchFile(const char* outputPath);
    static const CString& GetPrintToFilePath();
    // The program's folder (the content module holder's, else the
    // executable's), ending in a separator; MakeProgramDirCurrent enters it.
    static CString ProgramDir();
    static void MakeProgramDirCurrent();

    // The abort flag and the open progress dialog's window.
    static BOOL IsAborted();
    static void SetAborted(BOOL aborted);
    static HWND GetProgressWindow();
    static void SetProgressWindow(HWND hwnd);

    // --- documents and raw output ---
    static BOOL StartPrintDoc(HDC dc, BOOL raw, HANDLE printer);
    static BOOL EndPrintPage(HDC dc, HANDLE printer);
    static BOOL EndPrintDoc(HDC dc, HANDLE printer);
    // buffer is a pass-through block: a 16-bit count, then the bytes.
    static BOOL SendRaw(HDC dc, int escape, int count, const void* buffer, void* out,
                        HANDLE printer);
    // Any number of bytes, in pass-through blocks of at most 65,535.
    static BOOL SendBytes(HDC dc, const void* data, size_t size, HANDLE printer);
    static BOOL LoadFormFont();
    static void UnloadFormFont();

    // --- renderers ---
    static BOOL RenderGraphicPage(HDC dc, CFormPrintMap* record, CDC* target);
    static BOOL PrintGraphicPage(HDC dc, CFormPrintMap* record, CDC* cdc);
    static BOOL DrawGraphicPage(CFormPrintMap* record, CDC* cdc);
    // The logical window of a graphic page: 2400 by 3150 units, widened or
    // lengthened to the device's proportions (its size in millimetres).
    static SIZE GraphicWindowExtent(int horzSize, int vertSize);
    // The fewest page units a rule takes so that it is 3 device dots thick.
    static int MinimumRuleUnits(int dotsPerInch);
    static BOOL SendLaserProlog(HDC dc, HANDLE printer);
    static BOOL SendPrintResource(HDC dc, const char* name, CPrintRecord* record, HANDLE printer);
    static BOOL PrintLaserFormPage(HDC dc, const char* formName, CFormPrintMap* record,
                                   HANDLE printer);
    static BOOL PrintTextPageRaw(HDC dc, CPrintRecord* record, HANDLE printer);
    static BOOL EndLaserPage(HDC dc, HANDLE printer);

    // --- progress ---
    static void ShowPrintProgress(CPrintProgressDlg* dlg, CPrintRecord* record,
                                  const PrintItem* item);
    static CString ProgressText(CFormModule* holder, CPrintRecord* record, const PrintItem* item);

protected:
    BOOL OnInitDialog() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnUpdateAttachBookkeeper(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pView = nullptr;
    WORD m_form = 0;
    BYTE m_copy = 0;
    WORD m_extra = 0;
};
