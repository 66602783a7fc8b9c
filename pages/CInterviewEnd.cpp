/*
 * Runs the page that ends an interview, where the user closes it, returns to it, opens the to-do
 * list, or previews or prints the result. SetInterview has to come before OnInitialUpdate, which
 * runs its work once: it fetches the form's description for the captions and swaps the plain
 * buttons for picture ones. Closing, returning and the list go through the navigator. Preview and
 * print first tell plan files from forms by the file name; forms then pass through ResolveForm,
 * which settles the number and copy. Painting relies on the background being erased before the
 * buttons are drawn.
 */
#include "pages/CInterviewEnd.h"

#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/TiledBackground.h"
#include "controls/util/DialogScaling.h"
#include "pages/CHTMLPreview.h"
#include "platform/core/CResourceException.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/MessageBoxDefs.h"
#include "printing/CPreview.h"

IMPLEMENT_DYNCREATE(CInterviewEnd, CFormView)

BEGIN_MESSAGE_MAP(CInterviewEnd, CFormView)
ON_BN_CLICKED(CInterviewEnd::IDC_CLOSE, OnCloseButton)
ON_BN_CLICKED(CInterviewEnd::IDC_INTERVIEW, OnInterview)
ON_BN_CLICKED(CInterviewEnd::IDC_TODO, OnToDoList)
ON_BN_CLICKED(CInterviewEnd::IDC_PREVIEW, OnPreview)
ON_BN_CLICKED(CInterviewEnd::IDC_PRINT, OnPrint)
ON_COMMAND_RANGE(CInterviewEnd::ID_PRINT_BUSINESS, CInterviewEnd::ID_PRINT_BOTH, OnPrintPlan)
ON_MESSAGE(WM_BUTTON_HINT, OnButtonHint)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);

// Each id needs a control in the dialog and each name a picture in the library; LoadPictures
// throws when either is lacking.
const struct {
    UINT id;
    const char* bitmap;
} kButtons[] = {{CInterviewEnd::IDC_CLOSE, "INTPRT_CLOSE"},
                {CInterviewEnd::IDC_PRINT, "INTPRT_PRINT"},
                {CInterviewEnd::IDC_PREVIEW, "INTPRT_PREVIEW"},
                {CInterviewEnd::IDC_INTERVIEW, "INTPRT_RETURN"},
                {CInterviewEnd::IDC_TODO, "INTPRT_TODO"}};

} // namespace

CInterviewEnd::CInterviewEnd() : CFormView(IDD) {
    // Taken from the current document at construction, before a document is attached to the view;
    // Navigator() falls back on the view's own document when this finds none.
    if (IShellHost* shell = IShellHost::Get())
        if (CQORDoc* doc = shell->GetCurrentDocument())
            m_pNavigator = doc->GetNavigator();
}

CInterviewEnd::~CInterviewEnd() {
    // The windows go while their CBMPButton objects still exist, since m_buttons is freed only
    // after this body.
    for (auto& b : m_buttons)
        if (b->m_hWnd)
            b->DestroyWindow();
}

// Null strings are stored as empty. A form of 0 makes ResolveForm look the form up by file name,
// and a copy of 0 is read there as 1.
void CInterviewEnd::SetInterview(LPCTSTR title, LPCTSTR fileName, WORD form, BYTE copy) {
    m_title = title ? title : "";
    m_fileName = fileName ? fileName : "";
    m_form = form;
    m_copy = copy;
}

// Form 114 is cut to kDescriptionLength characters, while 115 keeps its whole text.
CString CInterviewEnd::ShownDescription(const CString& description, WORD form) {
    if (form == 109 || (form >= 115 && form <= 117))
        return description;
    return description.Left(kDescriptionLength);
}

BOOL CInterviewEnd::IsPlanFile(const CString& fileName) {
    CString upper = fileName;
    upper.MakeUpper();
    return upper.Find(CHTMLPreview::kBusinessPlan) >= 0 ||
           upper.Find(CHTMLPreview::kMarketingPlan) >= 0;
}

// Cuts at the first dot, so "A.B.HTM" gives "A"; a name without a dot comes back whole.
CString CInterviewEnd::BaseName(const CString& fileName) {
    const int dot = fileName.Find('.');
    return dot < 0 ? fileName : fileName.Left(dot);
}

const char* CInterviewEnd::PlanOfCommand(UINT id) {
    switch (id) {
    case ID_PRINT_BUSINESS:
        return CHTMLPreview::kBusinessPlan;
    case ID_PRINT_MARKETING:
        return CHTMLPreview::kMarketingPlan;
    default:
        return CHTMLPreview::kBothPlans;
    }
}

CQORNavigator* CInterviewEnd::Navigator() const {
    if (m_pNavigator)
        return m_pNavigator;
    CQORDoc* doc = CQORDoc::From(m_pDocument);
    return doc ? doc->GetNavigator() : nullptr;
}

void CInterviewEnd::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TITLE, m_title);
    DDX_Text(pDX, IDC_CLOSE_TEXT, m_closeText);
    DDX_Text(pDX, IDC_PREVIEW_TEXT, m_previewText);
    DDX_Text(pDX, IDC_PRINT_TEXT, m_printText);
}

void CInterviewEnd::LoadPictures() {
    CBMPLibrary& library = IShellHost::SharedBitmapsOr(m_noBitmaps);
    CAnimTimer& timer = IShellHost::SharedAnimTimerOr(m_noTimer);
    // Without the program's picture library (a tool, a test) the page keeps
    // its plain buttons; a library that lacks one of the pictures is a
    // damaged installation.
    if (!library.IsOpen())
        return;
    if (!library.LoadBitmap("PUZ_BCKG", m_background) || !library.LoadBitmap("INTPRT_BOX", m_box) ||
        !library.LoadBitmap("INTPRT_BANNER", m_banner) ||
        !library.LoadBitmap("INTPRT_INSTRUCT", m_instruct))
        AfxThrowResourceException();
    // Subclassing keeps each control's id, so the click entries of the message map still apply.
    for (const auto& spec : kButtons) {
        CWnd* plain = GetDlgItem(static_cast<int>(spec.id));
        if (!plain)
            AfxThrowResourceException();
        // The pictures carry the buttons\' words.
        auto button = std::make_unique<CBMPButton>(library, timer);
        if (!button->SubclassBitmap(plain, 1, FALSE, spec.bitmap, ""))
            AfxThrowResourceException();
        // The object must live as long as the window it has subclassed, so the view keeps it.
        m_buttons.push_back(std::move(button));
    }
}

void CInterviewEnd::OnInitialUpdate() {
    // A second pass would scale the controls again and subclass the buttons twice.
    if (m_initialised)
        return;
    m_initialised = TRUE;
    CFormView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    ScaleDialogControls(this, 0, 0);

    CString description;
    // With no form number or no module the description stays empty, and so do the three captions.
    if (CFormModule* holder = CFormModule::GetFormModule(); holder && m_form)
        holder->GetFormDescription(m_form, description);
    description = ShownDescription(description, m_form);
    m_closeText = description;
    m_previewText = description;
    m_printText = description;
    // FALSE copies the members into the controls, by the pairs listed in DoDataExchange.
    UpdateData(FALSE);
    LoadPictures();
}

void CInterviewEnd::OnCloseButton() {
    // The end page and the interview go together.
    if (CQORNavigator* nav = Navigator())
        nav->CloseLevels(2);
}

// One level closes just this page and leaves the interview open, where OnCloseButton takes both.
void CInterviewEnd::OnInterview() {
    if (CQORNavigator* nav = Navigator())
        nav->CloseLevels(1);
}

void CInterviewEnd::OnToDoList() {
    if (CQORNavigator* nav = Navigator())
        nav->Navigate(nullptr, "/TODOLIST");
}

// A number given to SetInterview wins; the file name is tried only when that is 0. On FALSE the
// user has already been told, so callers simply return.
BOOL CInterviewEnd::ResolveForm(WORD& form, BYTE& copy) {
    form = m_form;
    copy = m_copy ? m_copy : 1;
    if (form == 0)
        if (CFormModule* holder = CFormModule::GetFormModule())
            form = holder->FindForm(BaseName(m_fileName));
    // A form the module does not know has nothing to show.
    if (form == 0)
        ReportNoForms();
    return form != 0;
}

// Plans open as a page through the navigator, while forms get a modal preview that returns once it
// is closed.
void CInterviewEnd::OnPreview() {
    if (IsPlanFile(m_fileName)) {
        if (CQORNavigator* nav = Navigator())
            nav->Navigate(nullptr, "/PREVIEW/" + BaseName(m_fileName), FALSE, TRUE);
        return;
    }
    WORD form = 0;
    BYTE copy = 1;
    if (!ResolveForm(form, copy))
        return;
    RunFormPreview(form, copy);
}

void CInterviewEnd::OnPrint() {
    if (IsPlanFile(m_fileName)) {
        CString upper = m_fileName;
        upper.MakeUpper();
        // The business plan is tested first, so a name holding both plan names prints that one.
        PrintPlan(CHTMLPreview::PlanPath(upper.Find(CHTMLPreview::kBusinessPlan) >= 0
                                             ? CHTMLPreview::kBusinessPlan
                                             : CHTMLPreview::kMarketingPlan));
        return;
    }
    WORD form = 0;
    BYTE copy = 1;
    if (!ResolveForm(form, copy))
        return;
    CFormModule* holder = CFormModule::GetFormModule();
    // Either query answering yes is enough; if both refuse, nothing is printed and no message
    // appears.
    if (holder && (holder->FormQuery(16, form) || holder->FormQuery(32, form)))
        PrintForm(form, copy);
}

// The plan comes from the command id alone, whatever file the interview had; an id other than
// business or marketing stands for both plans.
void CInterviewEnd::OnPrintPlan(UINT id) {
    PrintPlan(CHTMLPreview::PlanPath(PlanOfCommand(id)));
}

void CInterviewEnd::RunFormPreview(WORD form, BYTE copy) {
    CPreview preview;
    preview.SetForm(form, copy, 0);
    preview.DoModal();
}

void CInterviewEnd::PrintForm(WORD form, BYTE copy) {
    CPreview::PrintForms(CFormModule::GetFormModule(), form, copy, 1, 0, 0, 0);
}

void CInterviewEnd::PrintPlan(const CString& path) {
    CHTMLPreview::PrintPlanPage(path);
}

void CInterviewEnd::ReportNoForms() {
    AfxMessageBox(CPreview::StatusMessage(PRINT_STATUS_NO_FORMS), MB_ICONEXCLAMATION | MB_OK);
}

BOOL CInterviewEnd::OnEraseBkgnd(CDC* pDC) {
    if (!TileBackground(this, pDC, m_background)) {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    }
    // Lets OnDrawItem start drawing buttons. The TRUE returned below tells Windows that no further
    // erasing is needed.
    m_backgroundPainted = TRUE;
    return TRUE;
}

// A dialog control marks where the picture goes: only its top left corner counts, as the picture
// keeps its own size. A control at screen (300, 200) in a view whose client area starts at (100,
// 150) puts it at (200, 50). Pictures that were not loaded are skipped.
void CInterviewEnd::DrawPicture(CDC* dc, CBMPImage& image, UINT placeId) {
    CWnd* place = GetDlgItem(static_cast<int>(placeId));
    if (image.IsEmpty() || !place)
        return;
    CRect r;
    place->GetWindowRect(&r);
    ScreenToClient(&r);
    image.DrawTransparent(dc, r.left, r.top, image.GetWidth(), image.GetHeight(), 0, 0, kKey);
}

void CInterviewEnd::OnPaint() {
    // Needed even when there is no picture to draw: it validates the window, and without that
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    // The box goes first, so the other two lie on top wherever they overlap it.
    DrawPicture(&dc, m_box, IDC_BOX);
    DrawPicture(&dc, m_banner, IDC_BANNER);
    DrawPicture(&dc, m_instruct, IDC_INSTRUCT);
}

HBRUSH CInterviewEnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC)
        return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    // The statics show the tiled background through.
    pDC->SetBkMode(TRANSPARENT);
    // A hollow brush fills nothing, and as a stock object it needs no deleting.
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

void CInterviewEnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // Picture buttons drawn before the background would be drawn over.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType == ODT_BUTTON && !m_backgroundPainted)
        return;
    CFormView::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

// Takes the buttons' hint message and shows nothing for it.
LRESULT CInterviewEnd::OnButtonHint(WPARAM, LPARAM) {
    return 0;
}
