// The page that ends an interview: the form the interview filled in, with
// buttons to preview or print it (or the plan, for the plan interviews), to
// go back to the interview, to the to-do list, or to close both pages.
#pragma once

#include <memory>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/core/CString.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CFormView.h"

class CBMPButton;
class CQORNavigator;

class CInterviewEnd : public CFormView {
    DECLARE_DYNCREATE(CInterviewEnd)
public:
    static constexpr UINT IDD = 483;
    enum : UINT {
        IDC_CLOSE = 1225,
        IDC_PRINT = 1226,
        IDC_PREVIEW = 1003,
        IDC_INTERVIEW = 1120,
        IDC_TODO = 1224,
        IDC_TITLE = 1087,
        IDC_CLOSE_TEXT = 1230,
        IDC_PREVIEW_TEXT = 1228,
        IDC_PRINT_TEXT = 1229,
        IDC_BOX = 1171,
        IDC_BANNER = 1172,
        IDC_INSTRUCT = 1173,
    };
    enum : UINT { ID_PRINT_BUSINESS = 32805, ID_PRINT_MARKETING = 32806, ID_PRINT_BOTH = 32807 };
    // Descriptions longer than this are cut, except for the forms that
    // carry their whole name (the Startup Interview and the plans).
    static constexpr int kDescriptionLength = 12;

    CInterviewEnd();
    ~CInterviewEnd() override;

    // What the path "/INTERVIEWEND/title/file/form/copy" carries; the title
    // already decoded.
    void SetInterview(LPCTSTR title, LPCTSTR fileName, WORD form, BYTE copy);
    // The navigator the buttons go through; by default the document's.
    void SetNavigator(CQORNavigator* navigator) { m_pNavigator = navigator; }

    const CString& GetTitle() const { return m_title; }
    const CString& GetFileName() const { return m_fileName; }
    WORD GetForm() const { return m_form; }
    BYTE GetCopy() const { return m_copy; }
    const CString& GetDescription() const { return m_closeText; }

    // The description as the page shows it.
    static CString ShownDescription(const CString& description, WORD form);
    // Whether the interview is one of the two plan interviews.
    static BOOL IsPlanFile(const CString& fileName);
    // The file name up to its first '.'.
    static CString BaseName(const CString& fileName);
    // The plan a plan command prints: each names its own.
    static const char* PlanOfCommand(UINT id);

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnCloseButton();
    afx_msg void OnInterview();
    afx_msg void OnToDoList();
    afx_msg void OnPreview();
    afx_msg void OnPrint();
    afx_msg void OnPrintPlan(UINT id);

protected:
    // The form and copy Preview and Print work on: the page's form, else
    // the module's form of the file's name; copy 0 counts as 1.
    // False, after saying there is nothing to print, for a form the module
    // does not know.
    BOOL ResolveForm(WORD& form, BYTE& copy);
    // What the buttons end in; tests look at them in place of the dialogs
    // and the printer.
    virtual void RunFormPreview(WORD form, BYTE copy);
    virtual void PrintForm(WORD form, BYTE copy);
    virtual void PrintPlan(const CString& path);
    virtual void ReportNoForms();

    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    afx_msg LRESULT OnButtonHint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CQORNavigator* Navigator() const;
    void LoadPictures();
    void DrawPicture(CDC* dc, CBMPImage& image, UINT placeId);

    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
    CBMPImage m_background;
    CBMPImage m_box;
    CBMPImage m_banner;
    CBMPImage m_instruct;
    CQORNavigator* m_pNavigator = nullptr;
    CString m_fileName;
    WORD m_form = 0;
    BYTE m_copy = 1;
    CString m_title;
    CString m_closeText;
    CString m_previewText;
    CString m_printText;
    BOOL m_initialised = FALSE;
    BOOL m_backgroundPainted = FALSE;
};
