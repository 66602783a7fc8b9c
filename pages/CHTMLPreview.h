// The plan preview: the business plan, the marketing plan or both, built
// from the plan interviews' answers, in a page window over a tiled
// background, with buttons to export the plan (RTF or text), print it and
// close.  Plans also print without being shown (PrintPlanPage).
#pragma once

#include <memory>
#include <vector>

#include "pages/CHTMLPageView.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CButton.h"

class CHTMLPreview : public CHTMLPageView {
    DECLARE_DYNCREATE(CHTMLPreview)
public:
    static constexpr UINT IDD = 101;
    enum : UINT { IDC_EXPORT = 1156, IDC_PRINT = 1092, IDC_CLOSE = 1094, IDC_PAGE = 1077 };
    enum : UINT {
        ID_PRINT_BUSINESS = 32805,
        ID_PRINT_MARKETING = 32806,
        ID_PRINT_BOTH = 32807,
        ID_EXPORT_BUSINESS = 32800,
        ID_EXPORT_MARKETING = 32801,
        ID_EXPORT_BOTH = 32808,
    };
    static constexpr const char* kBusinessPlan = "I0QOUSBP";
    static constexpr const char* kMarketingPlan = "I0QOUSMP";
    static constexpr const char* kBothPlans = "I0QOUSCP";

    CHTMLPreview();
    ~CHTMLPreview() override;

    // Shows the page; FALSE when it does not load.
    BOOL LoadPage(LPCTSTR path);
    // Prints the plan page without showing it: a hidden preview of its own
    // runs the print command and goes when its print loop has ended.
    static void PrintPlanPage(LPCTSTR path);
    // The program's folder + the plan's name + ".QRH".
    static CString PlanPath(LPCTSTR plan);
    // The save dialog's title and the plan exported while `shown` is shown.
    static void ExportChoice(const CString& shown, CString& title, CString& plan);
    // Writes `plan` to `file`, as RTF when its extension says so, else as
    // text; a failure is shown in an exclamation box naming the file.
    static BOOL ExportPlan(LPCTSTR plan, LPCTSTR file);

    void OnInitialUpdate() override;
    const CString& GetShownPath() const { return m_shown; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    afx_msg LRESULT OnButtonHint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPlanCommand(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // The save dialog, then the export; `plan` empty: the plan shown.
    void Export(const CString& plan);

    std::vector<std::unique_ptr<CButton>> m_plainButtons;
    CString m_shown;
};
