/*
 * Runs the start page: three stage buttons, the puzzle pieces of the chosen stage and a bottom row
 * of tools over a tiled background. One static table describes the buttons, and creation, stage
 * changes, clicks and hints all work from it by control id. The shared state is m_dwStage, read
 * from the document at the first update, shown by ShowStage and written back by StoreStage. A
 * click on a piece becomes a path for the navigator; a click on a tool opens its menu. At most one
 * hint bubble is held, and the oval picture is left out while it shows.
 */
#include "app/CPuzzleView.h"

#include <algorithm>

#include "app/CQORApp.h"
#include "app/core/AppMessages.h"
#include "app/core/CQORDoc.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"
#include "controls/CPopupMenu.h"
#include "controls/CSlideBMPWnd.h"
#include "controls/FindPictureButton.h"
#include "controls/TiledBackground.h"
#include "pages/CHTMLPage.h"
#include "pages/CHTMLPopupWnd.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CMenu.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "todo/CRemindersDlg.h"

IMPLEMENT_DYNCREATE(CPuzzleView, CFormView)

BEGIN_MESSAGE_MAP(CPuzzleView, CFormView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_BUTTON_HINT, OnButtonHint)
ON_MESSAGE(WM_PUZZLE_OPEN_TOOL, OnOpenTool)
END_MESSAGE_MAP()

namespace {

// These two must match the menu numbers in the button table, because GreyToolMenu recognises by
// them which menu was loaded.
constexpr UINT kSearchMenu = 138;
constexpr UINT kToDoMenu = 162;
constexpr UINT kSearchSavedResults = 32797;

// Pictures of the page, in design co-ordinates.  The oval stands in the
// band between the two rows of pieces, which is free on every stage (the
// lowest piece of the upper rows ends at 142, the highest of the lower rows
// starts at 222), so that no piece covers it.
constexpr int kTitleX = 250;
constexpr int kTitleY = 8;
constexpr int kOvalX = 200;
constexpr int kOvalY = 146;
// The "START" slide of the first run.
constexpr int kSlideFromX = 62;
constexpr int kSlideFromY = -48;
constexpr int kSlideToX = 122;
constexpr int kSlideToY = 12;
// Both axes cover 60 units (62 to 122 and -48 to 12), so 16 steps average 3.75 units each along a
// diagonal that starts above the page's top edge.
constexpr int kSlideSteps = 16;

// Passed to DrawTransparent as the colour that is not painted, so the tiles show through the oval
// and the title there.
constexpr COLORREF kKey = RGB(255, 0, 255);
// The hint bubble's gap below the button it speaks of.
constexpr int kHintGap = 4;

} // namespace

// The table is built once and never changed, so pointers into it stay valid. Pieces of different
// stages share places (1051, 1057 and 1063 all stand at 170, 70), which works because ShowStage
// shows one stage at a time. The ids matter too: HintPath computes the help section from them, so
// a renumbered button would lose its hint or show another's.
const std::vector<CPuzzleView::Button>& CPuzzleView::Buttons() {
    static const std::vector<Button> buttons = {
        {1048, "PRELIMINARY", 22, 70, kStage, 1, TRUE, nullptr, 0, 0},
        {1049, "STARTING", 22, 170, kStage, 2, FALSE, nullptr, 0, 0},
        {1050, "OPERATING", 22, 270, kStage, 3, FALSE, nullptr, 0, 0},
        {1051, "PUZ_ONE_PRE", 170, 70, kPiece, 1, TRUE, "/EXPHELP/F427/@0", 0, 0},
        {1052, "PUZ_TWO_PRE", 330, 62, kPiece, 1, FALSE, "/EXPHELP/F428/@0", 0, 0},
        {1053, "PUZ_THREE_PRE", 490, 62, kPiece, 1, FALSE, "/EXPHELP/F428A/@0", 0, 0},
        {1054, "PUZ_FOUR_PRE", 162, 230, kPiece, 1, FALSE, "/CInterviewWin/I0QOUSSV.IVW/%d/1", 115,
         0},
        {1056, "PUZ_SIX_PRE", 490, 230, kPiece, 1, FALSE, "/EXPHELP/CHARACT/@0", 0, 0},
        {1057, "PUZ_ONE", 170, 70, kPiece, 2, TRUE, "/CInterviewWin/I0QOUSBP.IVW/%d/1", 116, 0},
        {1058, "PUZ_TWO", 322, 70, kPiece, 2, FALSE, "/CInterviewWin/I0QOUSMP.IVW/%d/1", 117, 0},
        {1059, "PUZ_THREE", 490, 70, kPiece, 2, FALSE, "/FORM/I0QOUSC4.ALL", 0, 0},
        {1060, "PUZ_FOUR", 162, 234, kPiece, 2, FALSE, "/CInterviewWin/ABOUT.IVW/%d/1", 109, 0},
        {1061, "PUZ_SIX", 326, 222, kPiece, 2, FALSE, "/EXPHELP/STARTREG/@0", 0, 0},
        {1062, "PUZ_FIVE", 490, 230, kPiece, 2, FALSE, "/EXPHELP/CONTACT/@0", 0, 0},
        {1063, "PUZ_ONE_OPER", 170, 70, kPiece, 3, TRUE, "/EXPHELP/LEGAL/@0", 0, 0},
        {1064, "PUZ_TWO_OPER", 330, 90, kPiece, 3, FALSE, "/EXPHELP/TAXES/@0", 0, 0},
        {1065, "PUZ_THREE_OPER", 490, 70, kPiece, 3, FALSE, "/EXPHELP/ACCTG/@0", 0, 0},
        {1066, "PUZ_FOUR_OPER", 170, 230, kPiece, 3, FALSE, "/EXPHELP/EMPLOY/@0", 0, 0},
        {1067, "PUZ_FIVE_OPER", 330, 230, kPiece, 3, FALSE, "/EXPHELP/OTHER/@0", 0, 0},
        {1068, "PUZ_SIX_OPER", 490, 230, kPiece, 3, FALSE, "/EXPHELP/COMPANY/@0", 0, 0},
        {1003, "PUZZLE_SEARCH", 22, 352, kTool, 0, TRUE, nullptr, 0, 138},
        {1216, "PUZZLE_BOOKMARK", 122, 352, kTool, 0, FALSE, nullptr, 0, 163},
        {1069, "PUZ_TODO", 226, 352, kTool, 0, FALSE, nullptr, 0, 162},
        {1070, "PUZ_PAPERWORK", 328, 352, kTool, 0, FALSE, nullptr, 0, 133},
        {1071, "PUZ_CHECK", 430, 352, kTool, 0, FALSE, nullptr, 0, 134},
        {1072, "PUZ_ONLINE", 530, 352, kTool, 0, FALSE, nullptr, 0, 136},
    };
    return buttons;
}

const CPuzzleView::Button* CPuzzleView::FindButton(UINT id) {
    for (const Button& b : Buttons())
        if (b.id == id)
            return &b;
    return nullptr;
}

// A button with a form number has it put in place of %d: 1054 with form 115 gives
// "/CInterviewWin/I0QOUSSV.IVW/115/1". Other paths are copied without formatting, and a button
// without a path gives an empty string.
CString CPuzzleView::PiecePath(const Button& button) {
    CString path;
    if (!button.path)
        return path;
    if (button.form)
        path.Format(button.path, static_cast<int>(button.form));
    else
        path = button.path;
    return path;
}

// Derives the section from the id. Stage button 1049 gives START; the pieces run in blocks of six
// per stage, so 1060 is 9 past 1051, 9 / 6 = 1 picks START and 9 % 6 + 1 = 4 makes it START4. The
// unused id 1055 keeps its slot, so 1056 is PRELIM6. Tool buttons get an empty path.
CString CPuzzleView::HintPath(UINT id) {
    static const char* const kStages[] = {"PRELIM", "START", "OPER"};
    CString path;
    if (id >= 1048 && id <= 1050)
        path.Format("/EXPHELP/PUZZLE/%s", kStages[id - 1048]);
    else if (id >= 1051 && id <= 1068)
        path.Format("/EXPHELP/PUZZLE/%s%u", kStages[(id - 1051) / 6], (id - 1051) % 6 + 1);
    return path;
}

void CPuzzleView::GreyToolMenu(UINT menuId, CMenu& popup, CQORDoc* doc) {
    if (menuId == kSearchMenu) {
        const BOOL saved = doc && doc->GetSearchList()->GetSavedCount() > 0;
        popup.EnableMenuItem(kSearchSavedResults, MF_BYCOMMAND | (saved ? MF_ENABLED : MF_GRAYED));
    } else if (menuId == kToDoMenu) {
        // The dialog object is never shown here; it only loads its settings to tell whether a
        // reminder is due.
        CRemindersDlg reminders;
        const BOOL due = reminders.LoadSettings();
        popup.EnableMenuItem(ID_GO_REMINDERS, MF_BYCOMMAND | (due ? MF_ENABLED : MF_GRAYED));
    }
}

// The factors are design size over actual size, so a larger frame gives a smaller factor. On a
// zero or negative size the caller's values stay as they were.
void CPuzzleView::ApplyDesignScale(int width, int height, double& scaleX, double& scaleY) {
    // A frame of no size says nothing about the scale (and would divide by
    // zero).
    if (width <= 0 || height <= 0)
        return;
    scaleX = kDesignWidth / width;
    scaleY = kDesignHeight / height;
}

CPuzzleView::CPuzzleView() : CFormView(IDD) {}

CPuzzleView::~CPuzzleView() = default;

// Null when there is no document or it is of another class, so callers test the result before use.
CQORDoc* CPuzzleView::Document() const {
    CDocument* doc = m_pDocument;
    return doc && doc->IsKindOf(RUNTIME_CLASS(CQORDoc)) ? static_cast<CQORDoc*>(doc) : nullptr;
}

// Null for a button that could not be created, since OnCreate keeps only those that were; hence
// the tests at each call.
CBMPButton* CPuzzleView::GetButton(UINT id) const {
    return FindPictureButton(m_buttons, id);
}

int CPuzzleView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFormView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CQORApp* app = QORGetApp();
    // The page still opens without an application object, but has neither pictures nor buttons.
    if (!app)
        return 0;
    CBMPLibrary& library = app->GetBitmapLibrary();
    m_oval = std::make_unique<CBMPImage>();
    m_background = std::make_unique<CBMPImage>();
    m_title = std::make_unique<CBMPImage>();
    // A picture missing from the library leaves only its place empty.
    library.LoadBitmap("PUZ_OVAL", *m_oval);
    library.LoadBitmap("PUZ_BCKG", *m_background);
    library.LoadBitmap("PUZZLE_TITLE", *m_title);
    for (const Button& b : Buttons()) {
        auto button = std::make_unique<CBMPButton>(library, app->GetAnimTimer());
        // The stage buttons are one radio group: the stage on show stays
        // pressed.
        const UINT style = b.kind == kStage ? 3 : 1;
        if (button->Create(style, "", b.x, b.y, this, b.id, b.bitmap, b.group))
            m_buttons.push_back(std::move(button));
    }
    return 0;
}

void CPuzzleView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    CQORDoc* doc = Document();
    // A stored stage outside 1 to 3 (a damaged file) shows the first.
    m_dwStage = doc ? doc->GetDataObject()->GetStartPageStage() : 1;
    ShowStage();
    CQORApp* app = QORGetApp();
    if (CWnd* frame = GetDlgItem(IDC_PAGE_FRAME); frame && app) {
        CRect client;
        frame->GetClientRect(&client);
        // The result is kept in the application object, so it outlives this view.
        ApplyDesignScale(client.Width(), client.Height(), app->m_dStartScaleX, app->m_dStartScaleY);
    }
    // The slide runs once, and only if stage 1 is on show. The setting is written even when the
    // slide window could not be created, so a failure is not tried again at the next start.
    if (m_dwStage == 1 && app && app->GetProfileInt("Settings", "IntroDisplayed", 0) == 0) {
        m_pSlide = std::make_unique<CSlideBMPWnd>(app->GetBitmapLibrary(), app->GetAnimTimer());
        if (!m_pSlide->Create(kSlideFromX, kSlideFromY, kSlideToX, kSlideToY, kSlideSteps, this,
                              "START"))
            m_pSlide.reset();
        app->WriteProfileInt("Settings", "IntroDisplayed", 1);
    }
    // Return To Main follows the document's update rule (off while this
    // page shows); the bar only needs drawing again.
    if (CWnd* main = AfxGetMainWnd())
        main->DrawMenuBar();
}

// Document changes redraw nothing: the page shows only the stage from it, read in OnInitialUpdate,
// and the saved searches are counted afresh when their menu opens.
void CPuzzleView::OnUpdate(CView*, LPARAM, CObject*) {}

// The hint and the stage come first, while the window and the document link are still there. The
// child windows are then destroyed explicitly, each only if it still has a handle; their objects
// go with the view.
void CPuzzleView::OnDestroy() {
    CloseHint();
    StoreStage();
    if (m_pSlide && m_pSlide->m_hWnd)
        m_pSlide->DestroyWindow();
    for (auto& b : m_buttons)
        if (b->m_hWnd)
            b->DestroyWindow();
    if (CWnd* main = AfxGetMainWnd())
        main->DrawMenuBar();
    CFormView::OnDestroy();
}

// Writes the raw bytes of m_dwStage, so changing that member's type would change what is stored.
void CPuzzleView::StoreStage() {
    // Kept at every change, not only when the page goes, so that a file
    // saved while the page shows holds the stage on show.
    if (CQORDoc* doc = Document())
        doc->GetDataObject()->SetValue("PUZ_MODE", &m_dwStage, sizeof m_dwStage);
}

// Brings the buttons in line with m_dwStage but does not store it; callers do that when the stage
// changed.
void CPuzzleView::ShowStage() {
    for (const Button& b : Buttons())
        if (b.kind == kStage)
            if (CBMPButton* button = GetButton(b.id))
                button->SetCheck(b.stage == m_dwStage);
    // Drawing is held back while up to a dozen pieces change places, to avoid showing the stages
    // mixed.
    SetRedraw(FALSE);
    for (const Button& b : Buttons())
        if (b.kind == kPiece)
            if (CBMPButton* button = GetButton(b.id))
                button->ShowWindow(b.stage == m_dwStage ? SW_SHOW : SW_HIDE);
    SetRedraw(TRUE);
    // Turning redraw on again does not repaint by itself, so everything is invalidated here, with
    // erasing so that the tiles cover the places of hidden pieces.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// BN_CLICKED is 0, the same high word a menu command carries, so a non-zero lParam (the control's
// handle) is what marks a real button click. Everything else goes to the base class.
BOOL CPuzzleView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const Button* b = FindButton(LOWORD(wParam));
    if (!b || !lParam || HIWORD(wParam) != BN_CLICKED)
        return CFormView::OnCommand(wParam, lParam);
    CloseHint();
    switch (b->kind) {
    case kStage:
        if (b->stage != m_dwStage) {
            m_dwStage = b->stage;
            ShowStage();
            StoreStage();
        }
        break;
    case kPiece:
        // Navigating can replace this very view, so nothing after it touches a member; b points
        // into the static table and is not affected.
        if (CQORDoc* doc = Document())
            doc->GetNavigator()->Navigate(nullptr, PiecePath(*b));
        break;
    case kTool:
        OpenToolMenu(*b);
        break;
    }
    return TRUE;
}

void CPuzzleView::OpenToolMenu(const Button& tool) {
    CBMPButton* button = GetButton(tool.id);
    CQORApp* app = QORGetApp();
    // With a popup already open the request is dropped, so clicking and hovering cannot stack two
    // menus.
    if (!button || !app || CPopupMenu::GetOpen())
        return;
    CMenu loaded;
    if (!loaded.LoadMenu(tool.menu))
        return;
    CMenu* popup = loaded.GetSubMenu(0);
    if (!popup)
        return;
    GreyToolMenu(tool.menu, *popup, Document());
    CRect rect;
    button->GetWindowRect(&rect);
    // Below the button, or above it when the menu would leave the screen,
    // and moved left as far as it would run off the screen's right edge.
    // The menu measures itself in its title font as below.
    const int count = static_cast<int>(popup->GetMenuItemCount());
    TEXTMETRIC tm{};
    int widest = 0;
    {
        CClientDC dc(this);
        // The negative height asks for a character height of 14 without internal leading, which is
        // why the line height is taken from tmHeight and not assumed to be 14.
        HFONT font = ::CreateFont(-14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
        HGDIOBJ old = ::SelectObject(dc.m_hDC, font);
        ::GetTextMetrics(dc.m_hDC, &tm);
        for (int i = 0; i < count; ++i) {
            CString text;
            popup->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            SIZE size{};
            ::GetTextExtentPoint32(dc.m_hDC, text, text.GetLength(), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
        ::SelectObject(dc.m_hDC, old);
        ::DeleteObject(font);
    }
    // One line more than there are items, plus 26 for the surround. With a line height of 16 and 5
    // items that is 16 * 6 + 26 = 122; on a 480 high screen a button from 360 to 400 has its menu
    // placed at 360 - 122 = 238. If there is no room above either, it stays below.
    const int height = tm.tmHeight * (count + 1) + 26;
    const int width = widest + 26;
    int y = rect.bottom;
    if (y + height > ::GetSystemMetrics(SM_CYSCREEN) && rect.top - height >= 0)
        y = rect.top - height;
    // A menu 176 wide for a button at 530 on a 640 wide screen starts at 640 - 176 = 464. The
    // outer max keeps a menu wider than the screen at its left edge.
    const int x = std::max(0, std::min<int>(rect.left, ::GetSystemMetrics(SM_CXSCREEN) - width));
    CPoint at(x, y);
    // The limits were checked in screen co-ordinates; the position is converted to this view's,
    // the window passed to Track.
    ScreenToClient(&at);
    CPopupMenu menu(app->GetBitmapLibrary());
    // The chosen command goes to the main window, which hands it on.
    menu.Track(tool.menu, at.x, at.y, this, button, popup->GetSafeHmenu());
}

LRESULT CPuzzleView::OnOpenTool(WPARAM wParam, LPARAM) {
    const Button* b = FindButton(static_cast<UINT>(wParam));
    if (b && b->kind == kTool && m_hWnd)
        OpenToolMenu(*b);
    return 0;
}

// A zero lParam ends a button's hint, any other value starts it. Tools have no bubble and open
// their menu instead.
LRESULT CPuzzleView::OnButtonHint(WPARAM wParam, LPARAM lParam) {
    const UINT id = static_cast<UINT>(wParam);
    const Button* b = FindButton(id);
    if (!b)
        return 0;
    if (!lParam) {
        // Skips the 16 characters of "/EXPHELP/PUZZLE/" to get the section. Only the bubble's own
        // button closes it: if PRELIM2 is already showing, a late end message from PRELIM1 leaves
        // it alone.
        if (m_hintSection == HintPath(id).Mid(16))
            CloseHint();
        return 0;
    }
    if (b->kind == kTool) {
        // Posted, so the button's message is finished before the menu opens.
        PostMessage(WM_PUZZLE_OPEN_TOOL, id, 0);
        return 0;
    }
    ShowHint(id);
    return 0;
}

void CPuzzleView::ShowHint(UINT id) {
    const CString path = HintPath(id);
    // The third part of the path is the section, the same text OnButtonHint cuts off by length;
    // the two must agree or the bubble would not close.
    const CString section = CQORNavigator::SplitUrl(path, 3);
    CloseHint();
    CBMPButton* button = GetButton(id);
    if (!button)
        return;
    // The bubble hangs below the button, centred on it; it keeps itself
    // inside the main window.
    CRect rect;
    button->GetWindowRect(&rect);
    const int x = rect.CenterPoint().x - (CHTMLPopupWnd::kTipWidth + 10) / 2;
    auto hint = std::make_unique<CHTMLPopupWnd>();
    // The window is shown before the section is checked, because the page is asked for it through
    // the shown bubble. Until both succeed the local pointer owns it, and m_hint stays empty.
    if (!hint->ShowAt(path, x, rect.bottom + kHintGap, this))
        return;
    // A page without the section shows no bubble.
    if (hint->GetPage().GetPopupRect(nullptr, 0, 0, section).IsRectEmpty()) {
        hint->DestroyWindow();
        return;
    }
    m_hint = std::move(hint);
    m_hintSection = section;
    // The bubble says what the oval asks for; an oval left standing would
    // show round the bubble's edges wherever the two overlap in part.
    InvalidateRect(GetOvalRect(), TRUE);
}

// Can be called at any time, with or without a bubble. The section is cleared even when there is
// none, and the handle is tested because the bubble's window may already be gone while its object
// remains.
void CPuzzleView::CloseHint() {
    m_hintSection.Empty();
    if (!m_hint)
        return;
    if (m_hint->m_hWnd)
        m_hint->DestroyWindow();
    m_hint->Cleanup();
    // Released before the oval's area is invalidated, so that OnDraw finds no bubble and draws the
    // oval again.
    m_hint.reset();
    if (m_hWnd)
        InvalidateRect(GetOvalRect(), TRUE);
}

// Empty while the picture is missing, so the invalidations made with it then repaint nothing.
CRect CPuzzleView::GetOvalRect() const {
    if (!m_oval || m_oval->IsEmpty())
        return CRect();
    return CRect(kOvalX, kOvalY, kOvalX + m_oval->GetWidth(), kOvalY + m_oval->GetHeight());
}

CHTMLPopupWnd* CPuzzleView::GetHintWnd() const {
    return m_hint && m_hint->m_hWnd ? m_hint.get() : nullptr;
}

// If there is no background picture, or tiling fails, the base class erases instead, so the page
// is not left unpainted.
BOOL CPuzzleView::OnEraseBkgnd(CDC* pDC) {
    if (!m_background || !TileBackground(this, pDC, *m_background))
        return CFormView::OnEraseBkgnd(pDC);
    return TRUE;
}

void CPuzzleView::OnDraw(CDC* pDC) {
    if (!GetHintWnd() && m_oval && !m_oval->IsEmpty())
        m_oval->DrawTransparent(pDC, kOvalX, kOvalY, m_oval->GetWidth(), m_oval->GetHeight(), 0, 0,
                                kKey);
    if (m_title && !m_title->IsEmpty())
        m_title->DrawTransparent(pDC, kTitleX, kTitleY, m_title->GetWidth(), m_title->GetHeight(),
                                 0, 0, kKey);
}

// A hollow brush keeps controls from filling their background, so the tiles stay visible behind
// them. As a stock object it needs no deleting, however often it is returned.
HBRUSH CPuzzleView::OnCtlColor(CDC*, CWnd*, UINT) {
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
