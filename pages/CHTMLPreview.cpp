/*
 * Shows a plan page in a child page window and lets the user export, print or close it. OnCreate
 * builds the page window, the buttons and the background, and LoadPage fails until that window
 * exists. The path of the last page loaded stays in m_shown, by which the Export button picks its
 * plan; menu commands come through OnPlanCommand and name theirs. Printing a named plan uses a
 * second, zero-sized preview, while the Print button prints the page on view.
 */
#include "pages/CHTMLPreview.h"

#include "app/core/CQORDoc.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/TiledBackground.h"
#include "controls/util/PathHelpers.h"
#include "pages/CHTMLWnd.h"
#include "pages/DialogBackground.h"
#include "platform/core/PathResolver.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/MessageBoxDefs.h"

IMPLEMENT_DYNCREATE(CHTMLPreview, CHTMLPageView)

BEGIN_MESSAGE_MAP(CHTMLPreview, CHTMLPageView)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_BUTTON_HINT, OnButtonHint)
ON_COMMAND_RANGE(CHTMLPreview::ID_EXPORT_BUSINESS, CHTMLPreview::ID_EXPORT_BOTH, OnPlanCommand)
ON_COMMAND_RANGE(CHTMLPreview::ID_PRINT_BUSINESS, CHTMLPreview::ID_PRINT_BOTH, OnPlanCommand)
END_MESSAGE_MAP()

namespace {

const CRect kPageRect(20, 80, 590, 410);

} // namespace

CHTMLPreview::CHTMLPreview() : CHTMLPageView(IDD) {}

CHTMLPreview::~CHTMLPreview() {
    for (auto& b : m_plainButtons)
        if (b->m_hWnd)
            b->DestroyWindow();
    DestroyPageWindows();
}

int CHTMLPreview::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFormView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_page = std::make_unique<CHTMLWnd>();
    if (!m_page->Create(kPageRect, this, IDC_PAGE))
        return -1;
    CBMPLibrary& library = Library();
    static constexpr struct {
        UINT id;
        const char* bitmap;
        const char* caption;
        int x;
    } kButtons[] = {{IDC_EXPORT, "PLAN_EXPORT", "Export", 20},
                    {IDC_PRINT, "HTML_PRINT", "Print", 140},
                    {IDC_CLOSE, "HTML_CLOSE", "Close", 530}};
    for (const auto& spec : kButtons) {
        const BOOL group = spec.id == IDC_CLOSE;
        // The probe only tests that the picture can be loaded; the button itself gets the library
        // and the bitmap's name. If the probe or Create fails, control falls through to the plain
        // button, which has the same id and so reaches the same case in OnCommand.
        CBMPImage probe;
        if (library.LoadBitmap(spec.bitmap, probe)) {
            auto button = std::make_unique<CBMPButton>(library, Timer());
            if (button->Create(1, "", spec.x, 12, this, spec.id, spec.bitmap, group)) {
                m_buttons.push_back(std::move(button));
                continue;
            }
        }
        // Without the picture library (tools, tests) a plain button stands in.
        auto plain = std::make_unique<CButton>();
        const DWORD style =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (group ? WS_GROUP : 0);
        if (plain->Create(spec.caption, style, CRect(spec.x, 12, spec.x + 88, 38), this, spec.id))
            m_plainButtons.push_back(std::move(plain));
    }
    library.LoadBitmap("HTML_BCKG", m_background);
    ShareBackground(kPageRect);
    return 0;
}

void CHTMLPreview::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    if (m_page && m_page->m_hWnd)
        m_page->SetFocus();
}

BOOL CHTMLPreview::LoadPage(LPCTSTR path) {
    if (!m_page || !m_page->m_hWnd)
        return FALSE;
    CHTMLPage& page = m_page->GetPage();
    // The answers may have changed since the page was last read.
    page.Clear();
    if (!page.Load(path))
        return FALSE;
    // The path is recorded only after a successful load, since Export reads the plan's name out of
    // it. SetPage then lays the new text out and returns to the top before the window is painted.
    m_shown = path;
    m_page->SetPage();
    m_page->Invalidate();
    m_page->UpdateWindow();
    return TRUE;
}

CString CHTMLPreview::PlanPath(LPCTSTR plan) {
    CString dir;
    GetProgramDir(dir);
    return dir + plan + ".QRH";
}

// Looks for the plan's name anywhere in the text, so a full path and a bare name both work: a path
// ending in I0QOUSCP.QRH gives both plans. Text that names neither the business plan nor both
// plans, an empty one included, gives the marketing plan.
void CHTMLPreview::ExportChoice(const CString& shown, CString& title, CString& plan) {
    if (shown.Find(kBusinessPlan) >= 0) {
        title = "Export Business Plan";
        plan = kBusinessPlan;
    } else if (shown.Find(kBothPlans) >= 0) {
        title = "Export Business and Marketing Plans";
        plan = kBothPlans;
    } else {
        title = "Export Marketing Plan";
        plan = kMarketingPlan;
    }
}

BOOL CHTMLPreview::ExportPlan(LPCTSTR plan, LPCTSTR file) {
    const CString path = PlanPath(plan);
    CHTMLPage page;
    if (!page.Load(path)) {
        AfxMessageBox("Unable to load the plan page " + path + ".", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The text after the last dot decides the format, in upper or lower case: plan.v2.rtf gives
    // RTF, while notes.txt and a name without a dot are written as text.
    CString ext(file);
    const int dot = ext.ReverseFind('.');
    ext = dot >= 0 ? ext.Mid(dot + 1) : CString();
    ext.MakeUpper();
    CString error;
    const BOOL written =
        ext == "RTF" ? page.ExportRTF(file, &error) : page.ExportText(file, &error);
    if (!written) {
        CString text = CString("Unable to write the file ") + PathResolver::ToDisplay(file) + ".";
        if (!error.IsEmpty())
            text += "\n\n" + error;
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

void CHTMLPreview::Export(const CString& plan) {
    CString title, chosen;
    ExportChoice(plan.IsEmpty() ? m_shown : plan, title, chosen);
    CFileDialog dialog(FALSE, "RTF", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Rich Text Format (*.rtf)|*.rtf|Text Format (*.txt)|*.txt||");
    // The dialog holds only a pointer to the title, so the string must live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    ExportPlan(chosen, dialog.GetPathName());
}

void CHTMLPreview::PrintPlanPage(LPCTSTR path) {
    CWnd* main = AfxGetMainWnd();
    auto* frame = dynamic_cast<CFrameWnd*>(main);
    if (!frame)
        return;
    CCreateContext context;
    context.m_pCurrentDoc = frame->GetActiveDocument();
    if (!context.m_pCurrentDoc)
        return;
    auto* view = new CHTMLPreview;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), frame, 0xFFFF,
                      &context)) {
        return; // a view that failed to be made deletes itself
    }
    view->SetScrollSizes(MM_TEXT, CSize(0, 0));
    // SendMessage returns only when the print command has been handled, so the view outlives its
    // own printing; a posted command would find it destroyed.
    if (view->LoadPage(path))
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    // Its print loop has ended: the hidden view goes (and deletes itself).
    view->DestroyWindow();
}

// Both command ranges of the message map end here. The export range, 32800 to 32808, takes in the
// print ids 32805 to 32807 as well as ids that name no plan, so the switch goes by the id alone
// and the default case does nothing.
void CHTMLPreview::OnPlanCommand(UINT id) {
    switch (id) {
    case ID_EXPORT_BUSINESS:
        Export(kBusinessPlan);
        break;
    case ID_EXPORT_MARKETING:
        Export(kMarketingPlan);
        break;
    case ID_EXPORT_BOTH:
        Export(kBothPlans);
        break;
    case ID_PRINT_BUSINESS:
        PrintPlanPage(PlanPath(kBusinessPlan));
        break;
    case ID_PRINT_MARKETING:
        PrintPlanPage(PlanPath(kMarketingPlan));
        break;
    case ID_PRINT_BOTH:
        PrintPlanPage(PlanPath(kBothPlans));
        break;
    default:
        break;
    }
}

BOOL CHTMLPreview::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // A control's notification carries its window handle in lParam, a menu or accelerator command
    // zero. The print command sent below has a zero lParam, so it passes this block and reaches
    // the base class.
    if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case IDC_CLOSE:
            if (CQORDoc* doc = IShellHost::CurrentDocument())
                doc->GetNavigator()->CloseLevels(1);
            return TRUE;
        case IDC_PRINT:
            SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
            return TRUE;
        case IDC_EXPORT:
            Export("");
            return TRUE;
        default:
            break;
        }
    }
    return CFormView::OnCommand(wParam, lParam);
}

LRESULT CHTMLPreview::OnButtonHint(WPARAM, LPARAM) {
    return 0;
}

BOOL CHTMLPreview::OnEraseBkgnd(CDC* pDC) {
    // The page window's area is dealt with before tiling, since that window paints its own
    // background. The base class erases when TileBackground returns false.
    KeepEraseOffChild(this, pDC, m_page.get());
    return TileBackground(this, pDC, m_background) ? TRUE : CFormView::OnEraseBkgnd(pDC);
}
