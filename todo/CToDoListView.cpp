/*
 * Runs the to-do page: a form with the grid, its picture buttons and an arrow marking the current
 * row. Create loads the pictures, then OnInitialUpdate fills the list and connects it to the grid
 * through m_source. Commands arrive in OnCmdMsg, RunCommand picks the handler, and the handler
 * works on the grid's current row, then refreshes title and buttons as needed. The grid reports
 * back with WM_TODO_MARKER, from which OnMarker places the arrow that OnDraw paints. The view also
 * serves the grid as print host, supplying the progress window, abort procedure and document name.
 */
#include "todo/CToDoListView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/core/AppMessages.h"
#include "app/core/CQORDataObject.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPLibrary.h"
#include "controls/FindPictureButton.h"
#include "controls/TiledBackground.h"
#include "controls/util/DialogScaling.h"
#include "forms/CNoteDlg.h"
#include "platform/core/CResourceException.h"
#include "platform/core/GlobalMemory.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/MessageBoxDefs.h"
#include "printing/CPreview.h"
#include "printing/CPrintProgressDlg.h"
#include "todo/CToDoOptions.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridTopHeading.h"
#include "todo/store/CToDoItemList.h"

IMPLEMENT_DYNCREATE(CToDoListView, CFormView)

BEGIN_MESSAGE_MAP(CToDoListView, CFormView)
ON_MESSAGE(WM_TODO_MARKER, OnMarker)
ON_MESSAGE(WM_TODO_DONE_CHANGED, OnRefreshButtons)
ON_MESSAGE(WM_FORM_COMMITFIELD, OnCommitField)
END_MESSAGE_MAP()

namespace {

// Gives a separate block with the same bytes, which the caller must free, or null for a null or
// empty block or when no memory is left.
HGLOBAL CopyBlock(HGLOBAL block) {
    const size_t size = block ? ::GlobalSize(block) : 0;
    if (size == 0)
        return nullptr;
    HGLOBAL copy = ::GlobalAlloc(GHND, size);
    void* to = ::GlobalLock(copy);
    const void* from = ::GlobalLock(block);
    if (to && from)
        std::memcpy(to, from, size);
    ::GlobalUnlock(block);
    ::GlobalUnlock(copy);
    return copy;
}

CToDoItemList* ShellList() {
    CQORDoc* doc = IShellHost::CurrentDocument();
    return doc ? doc->GetDataObject()->GetToDoList() : nullptr;
}

CBMPLibrary* SharedLibrary() {
    IShellHost* shell = IShellHost::Get();
    return shell ? shell->GetSharedBitmaps() : nullptr;
}

struct ButtonSpec {
    UINT id;
    const char* bitmap;
};
// In the order the buttons are attached.
constexpr ButtonSpec kButtons[] = {
    {CToDoListView::IDC_ADD, "TODO_ADD"},
    {CToDoListView::IDC_PRINT, "TODO_PRINT"},
    {CToDoListView::IDC_DELETE, "TODO_DEL"},
    {CToDoListView::IDC_FOLLOW, "TODO_NOW"},
    {CToDoListView::IDC_COMPLETE, "TODO_DON"},
    {CToDoListView::IDC_CLOSE, "TODO_CLOSE"},
    {CToDoListView::IDC_OPTIONS, "TODO_OPTIONS"},
    {CToDoListView::IDC_NOTES, "TODO_NOTE"},
    {CToDoListView::IDC_UNCOMPLETE, "TODO_NOTCOMP"},
};

// The key colour passed to DrawTransparent for both the list's backing picture and the arrow.
constexpr COLORREF kListKey = RGB(255, 0, 255);

} // namespace

// Generator and grid source are given the same list, that of the shell's current document, which
// is null when none is open. The grid keeps a pointer to m_printDialog, so OnPrint only has to
// fill that member in.
CToDoListView::CToDoListView()
    : CFormView(IDD), m_generator(ShellList()), m_source(ShellList()), m_printDialog(FALSE) {
    CGridCtrl::RegisterWndClass();
    m_grid.SetPrintHost(this);
    m_grid.SetPrintDialog(&m_printDialog);
}

CToDoListView::~CToDoListView() {
    // The grid is a member and outlives this body, so it must let go of the view as its print host
    // first.
    m_grid.SetPrintHost(nullptr);
}

// Prefers the document the view is attached to and falls back on the shell's current one; the
// result can still be null.
CQORDoc* CToDoListView::Document() const {
    if (auto* doc = dynamic_cast<CQORDoc*>(GetDocument()))
        return doc;
    return IShellHost::CurrentDocument();
}

void CToDoListView::MarkModified() {
    if (CQORDoc* doc = Document())
        doc->SetModifiedFlag(TRUE);
}

CBMPButton* CToDoListView::GetButton(UINT id) const {
    return FindPictureButton(m_buttons, id);
}

int CToDoListView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return CFormView::OnCreate(lpCreateStruct);
}

BOOL CToDoListView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                           const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext) {
    if (!CFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    try {
        LoadPictures();
    } catch (CException* e) {
        // A caught framework exception must be released with Delete. The window already exists at
        // this point, so it is destroyed again before the failure is reported.
        e->Delete();
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void CToDoListView::LoadPictures() {
    // A missing or closed library is no error: the view comes up with plain controls and no
    // pictures. The shell needs no check of its own below, because a library can only have come
    // from an existing shell.
    CBMPLibrary* library = SharedLibrary();
    IShellHost* shell = IShellHost::Get();
    // The pictures come from the program's library; a library that is open
    // but lacks one is a damaged installation, and the view does not come.
    if (library && library->IsOpen()) {
        if (!library->LoadBitmap("TODO_BCK", m_back) || !library->LoadBitmap("TODO_ARW", m_arrow) ||
            !library->LoadBitmap("PUZ_BCKG", m_puzzle))
            AfxThrowResourceException();
        for (const ButtonSpec& spec : kButtons) {
            auto button = std::make_unique<CBMPButton>(*library, *shell->GetSharedAnimTimer());
            if (!button->SubclassBitmap(GetDlgItem(static_cast<int>(spec.id)), 2, FALSE,
                                        spec.bitmap))
                AfxThrowResourceException();
            // The button joins the list only once its control is subclassed; if that throws, the
            // unique_ptr frees it.
            m_buttons.push_back(std::move(button));
        }
    }
}

// ------------------------------------------------------------------ set-up

void CToDoListView::OnInitialUpdate() {
    // The set-up must run only once: a second pass would scale the controls again and add the data
    // source twice.
    if (m_bSetUp)
        return;
    CFormView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    ScaleDialogControls(this, 0, 0);
    m_bSetUp = TRUE;
    // The placeholder is wrapped so OnDraw can ask for its rectangle; DestroyWindow detaches it
    // again.
    if (CWnd* place = GetDlgItem(IDC_BACK_PLACE))
        m_backPlace.Attach(place->m_hWnd);
    CQORDoc* doc = Document();
    m_pNavigator = doc ? doc->GetNavigator() : nullptr;
    // The items are generated before the grid gets its source, so the grid starts with the full
    // list.
    if (m_source.GetList())
        m_generator.LoadItems("TODOITEM.GEN");

    // Drawing is held back while the grid is put together; the matching SetRedraw(TRUE) must be
    // followed by Invalidate, as nothing was painted in between.
    SetRedraw(FALSE);
    m_grid.AddDataSource(&m_source);
    m_grid.SetDefDataSource(1);
    m_grid.AttachToDlgItem(IDC_GRID, this);
    RefreshButtons();
    m_grid.SetVScrollWidth(0);
    m_grid.SetHScrollHeight(0);
    // Called by hand so that the marker and the buttons match the starting row without waiting for
    // the user to move.
    m_grid.OnCurrentRowChanged(0, m_grid.GetCurrentRow());
    m_grid.SetFocusButtons(GetDlgItem(IDC_PRINT), GetDlgItem(IDC_CLOSE));
    SetRedraw(TRUE);
    Invalidate();
    if (m_pNavigator)
        m_pNavigator->BuildToDoUrl(m_grid.GetTopRow(), m_grid.GetCurrentRow());
}

void CToDoListView::ScrollToItem(int topRow, int currentRow) {
    m_grid.RestoreRowPosition(topRow, currentRow);
}

BOOL CToDoListView::DestroyWindow() {
    if (CGridArea* area = m_grid.GetArea()) {
        // An in-cell editor holding the focus gives it to the grid while all windows still exist,
        // rather than losing it in the middle of their destruction.
        HWND editor = area->Editor().GetSafeHwnd();
        if (editor && ::GetFocus() == editor)
            m_grid.SetFocus();
    }
    if (m_backPlace.m_hWnd)
        m_backPlace.Detach();
    return CFormView::DestroyWindow();
}

// ----------------------------------------------------------------- buttons

void CToDoListView::Enable(UINT id, BOOL enable) {
    if (CWnd* w = GetDlgItem(static_cast<int>(id)))
        w->EnableWindow(enable);
}

void CToDoListView::Show(UINT id, BOOL show) {
    if (CWnd* w = GetDlgItem(static_cast<int>(id)))
        w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Bases all states on the current row. Delete is for the user's own items and Follow for generated
// ones, so at most one of the two is enabled. Complete and Uncomplete take turns being visible.
// With no rows, `done` is FALSE: Complete shows, but disabled, along with Delete, Follow and
// Notes.
void CToDoListView::RefreshButtons() {
    if (!m_hWnd)
        return;
    const BOOL rows = HasRows();
    const int row = m_grid.GetCurrentRow();
    const BOOL user = rows && m_source.IsUserAdded(row);
    const BOOL done = rows && m_source.IsDone(row);
    Enable(IDC_DELETE, rows && user);
    Enable(IDC_FOLLOW, rows && !user);
    Show(IDC_COMPLETE, !done);
    Show(IDC_UNCOMPLETE, done);
    Enable(IDC_COMPLETE, rows);
    Enable(IDC_NOTES, rows);
}

LRESULT CToDoListView::OnCommitField(WPARAM, LPARAM) {
    // Does nothing when no edit is open, so the message may come at any time.
    m_grid.StoreEdit();
    return 0;
}

LRESULT CToDoListView::OnRefreshButtons(WPARAM, LPARAM) {
    RefreshButtons();
    return 0;
}

// Only hides. To bring the marker back, callers use the grid's OnCurrentRowChanged, which leads to
// a new WM_TODO_MARKER.
void CToDoListView::ShowMarker(BOOL show) {
    if (show)
        return;
    if (m_hWnd)
        InvalidateRect(&m_marker, TRUE);
    m_marker.SetRectEmpty();
}

LRESULT CToDoListView::OnMarker(WPARAM, LPARAM lParam) {
    // The old place is invalidated before m_marker changes, or the former arrow would stay on the
    // screen.
    if (m_hWnd)
        InvalidateRect(&m_marker, TRUE);
    // The rectangle belongs to the sender and is copied at once; this works only because the
    // message is sent, not posted.
    const RECT* given = reinterpret_cast<const RECT*>(lParam);
    CRect rect = given ? CRect(*given) : CRect();
    if (rect.IsRectEmpty()) {
        m_marker.SetRectEmpty();
    } else {
        ScreenToClient(&rect);
        const int w = m_arrow.IsEmpty() ? 16 : m_arrow.GetWidth();
        const int h = m_arrow.IsEmpty() ? 16 : m_arrow.GetHeight();
        m_marker = CRect(rect.left - w - 3, rect.top, rect.left - 3, rect.top + h);
        if (m_hWnd)
            InvalidateRect(&m_marker, TRUE);
    }
    RefreshButtons();
    return 0;
}

// ---------------------------------------------------------------- commands

BOOL CToDoListView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The buttons' clicks and the same ids from the frame (menus, scripts).
    if (nCode == CN_COMMAND && RunCommand(nID, pHandlerInfo == nullptr))
        return TRUE;
    return CFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Returns whether the id is one of this view's commands and runs it only when `run` is set. The
// framework passes handler info when it merely asks if a command has a handler, for instance to
// enable a menu item, and such a question must not set the command off.
BOOL CToDoListView::RunCommand(UINT id, BOOL run) {
    void (CToDoListView::*handler)() = nullptr;
    switch (id) {
    case IDC_ADD:
        handler = &CToDoListView::OnAdd;
        break;
    case IDC_PRINT:
    case ID_FILE_PRINT_COMMAND:
        handler = &CToDoListView::OnPrint;
        break;
    case IDC_DELETE:
        handler = &CToDoListView::OnDelete;
        break;
    case IDC_FOLLOW:
        handler = &CToDoListView::OnFollowLink;
        break;
    case IDC_COMPLETE:
        handler = &CToDoListView::OnComplete;
        break;
    case IDC_CLOSE:
        handler = &CToDoListView::OnClose;
        break;
    case IDC_OPTIONS:
        handler = &CToDoListView::OnOptions;
        break;
    case IDC_NOTES:
        handler = &CToDoListView::OnNotes;
        break;
    case IDC_UNCOMPLETE:
        handler = &CToDoListView::OnUnComplete;
        break;
    default:
        return FALSE;
    }
    if (run)
        (this->*handler)();
    return TRUE;
}

void CToDoListView::OnAdd() {
    if (m_grid.AppendRow() != 0)
        return;
    m_grid.UpdateTitle();
    // The new item may not sort to the top (undated items go last when
    // dates descend): edit it where it went.
    int row = m_source.GetRowOf(m_source.GetLastAdded());
    if (row < 0)
        row = 0;
    m_grid.MoveToCell(0, row, 0);
    // With the first item the current row may be 0 before and after the move, which is no change
    // to report, so the hook is called directly.
    if (m_grid.GetNumberRows() == 1)
        m_grid.OnCurrentRowChanged(0, m_grid.GetCurrentRow());
    Enable(IDC_NOTES, TRUE);
    Enable(IDC_DELETE, TRUE);
    RefreshButtons();
    MarkModified();
}

void CToDoListView::OnDelete() {
    CWnd* button = GetDlgItem(IDC_DELETE);
    // The command can also come from a menu, so the button's state decides here too:
    // RefreshButtons enables it only for items the user added.
    if (!button || !button->IsWindowEnabled() || !HasRows()) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // Takes the focus off the button, which RefreshButtons may disable below.
    m_grid.SetFocus();
    if (m_grid.DeleteRow(m_grid.GetCurrentRow()) != 0)
        return;
    m_grid.UpdateTitle();
    RefreshButtons();
    // The row number can stay the same while another item moves into it, so the marker is
    // refreshed by hand; with the last row gone it is removed.
    if (!HasRows())
        ShowMarker(FALSE);
    else
        m_grid.OnCurrentRowChanged(0, m_grid.GetCurrentRow());
    SetFocus();
    MarkModified();
}

void CToDoListView::OnComplete() {
    if (!HasRows())
        return;
    m_grid.CompleteCurrentRow();
    m_grid.UpdateTitle();
    // Posted, so the buttons are refreshed after this handler has returned.
    PostMessage(WM_TODO_DONE_CHANGED, 0, 0);
    MarkModified();
}

void CToDoListView::OnUnComplete() {
    if (!HasRows())
        return;
    m_grid.UnCompleteCurrentRow();
    m_grid.UpdateTitle();
    PostMessage(WM_TODO_DONE_CHANGED, 0, 0);
    MarkModified();
}

void CToDoListView::OnFollowLink() {
    if (HasRows())
        m_grid.FollowCurrentLink();
}

// Cuts a note to what the dialog can take; NoteAfterDialog makes sure that the cut alone does not
// shorten the stored note.
CString CToDoListView::NoteForDialog(const CString& stored) {
    if (stored.GetLength() <= static_cast<int>(kMaxNote))
        return stored;
    return stored.Left(static_cast<int>(kMaxNote));
}

// If the user changed nothing, the stored note is kept in full. Were the limit 10, a note of 12
// characters would be shown as 10; the same 10 coming back yields the stored 12, while any other
// text replaces the note.
CString CToDoListView::NoteAfterDialog(const CString& stored, const CString& shown,
                                       const CString& returned) {
    return returned == shown ? stored : returned;
}

void CToDoListView::OnNotes() {
    if (!HasRows())
        return;
    const CString stored = m_grid.GetCurrentNote();
    const CString shown = NoteForDialog(stored);
    const CString returned = RunNoteDialog(shown, m_grid.GetCurrentText());
    const CString note = NoteAfterDialog(stored, shown, returned);
    // Only a real change is stored, so just opening the dialog does not mark the document as
    // modified.
    if (note != stored) {
        m_grid.SetCurrentNote(note);
        MarkModified();
    }
    m_grid.UpdateCurrentCell();
}

CString CToDoListView::RunNoteDialog(const CString& text, const CString& key) {
    CNoteDlg dialog(this, 0);
    // Bounded by the dialog's buffer size, terminator included, so a longer text is cut rather
    // than written past the end.
    std::snprintf(dialog.GetText(), notes::kTextSize, "%s", static_cast<LPCTSTR>(text));
    dialog.SetKey(key);
    // Whatever the dialog ends with, its text is the note.
    dialog.DoModal();
    return CString(dialog.GetText());
}

BOOL CToDoListView::RunOptions() {
    CToDoOptions options(this);
    options.SetWizardMode();
    return options.DoModal() == IDOK;
}

void CToDoListView::OnOptions() {
    // The wizard lies over the list in its place, without a frame: the
    // row marker beside the grid would show at its left edge as if it were
    // the wizard's.  It comes back when the wizard has gone, whatever the
    // wizard ended with.
    ShowMarker(FALSE);
    if (RunOptions()) {
        // The options take effect first, since sorting, heading marks and title all depend on
        // them.
        m_grid.ApplyOptions();
        m_grid.HeadingsAndSort();
        m_grid.SetHeadingMarks();
        m_grid.UpdateTitle();
    }
    if (!HasRows())
        ShowMarker(FALSE);
    else
        m_grid.OnCurrentRowChanged(0, m_grid.GetCurrentRow());
    RefreshButtons();
}

void CToDoListView::OnPrint() {
    CPreview::SetPrintStatus(0);
    PRINTDLG pd = {};
    pd.lStructSize = sizeof pd;
    // Without a default printer there is nothing to print with; the status is set before
    // ReportPrintError so that it has a reason to report.
    if (!GetPrinterDefaults(&pd) || !pd.hDevNames) {
        CPreview::SetPrintStatus(PRINT_STATUS_NO_PRINTER);
        CPreview::ReportPrintError();
        return;
    }
    // The program keeps its settings; the job gets copies of them.
    PRINTDLG& mine = m_printDialog.m_pd;
    // Frees the copies left by the previous print before new ones take their place. They are this
    // view's own blocks, never the program's.
    for (HGLOBAL* block : {&mine.hDevNames, &mine.hDevMode})
        if (*block) {
            ::GlobalFree(*block);
            *block = nullptr;
        }
    mine.hDevNames = CopyBlock(pd.hDevNames);
    mine.hDevMode = CopyBlock(pd.hDevMode);
    mine.nCopies = 1;
    // A list with no rows would make a job of no pages: say why nothing
    // comes out instead.
    if (!HasRows()) {
        AfxMessageBox("There are no to-do items to print.", MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    // Prints columns 0 to 2 and rows 0 to the last, both ends included: a list of 5 items gives
    // rows 0 to 4.
    m_grid.Print(CGridPrint::kRepeatColHeadings, 0, 0, 2, m_grid.GetNumberRows() - 1);
}

BOOL CToDoListView::GetPrinterDefaults(PRINTDLG* pd) {
    CWinApp* app = AfxGetApp();
    return app && app->GetPrinterDeviceDefaults(pd);
}

ABORTPROC CToDoListView::AbortProc() {
    return &CPreview::AbortProc;
}

CWnd* CToDoListView::OpenProgress(CWnd* owner, LPCTSTR text) {
    // A cancel of an earlier run must not end this one before it starts.
    CPreview::SetAborted(FALSE);
    // The view owns the dialog and the caller only borrows the pointer. A dialog that cannot be
    // created is dropped at once and null returned.
    m_progress = std::make_unique<CPrintProgressDlg>(owner);
    if (!m_progress->Create(CPrintProgressDlg::IDD, owner)) {
        m_progress.reset();
        return nullptr;
    }
    m_progress->SetDlgItemText(CPrintProgressDlg::IDC_TEXT, text);
    return m_progress.get();
}

CString CToDoListView::DocumentName() {
    CQORDoc* doc = Document();
    const CString title = doc ? doc->GetTitle() : CString();
    // A document titled "Plan" gives "To Do List - Plan"; without a document or title the plain
    // name is used.
    return title.IsEmpty() ? CString("To Do List") : "To Do List - " + title;
}

void CToDoListView::CloseProgress(CWnd* progress) {
    // Frees only the dialog that OpenProgress made last; null or another window is ignored.
    if (progress && progress == m_progress.get())
        m_progress.reset();
}

void CToDoListView::OnClose() {
    CQORDoc* doc = Document();
    if (doc) {
        doc->GetDataObject()->GetToDoList()->WriteReminders();
        // SetValue takes an address and a length of 4 bytes, hence the DWORD copies of the two row
        // numbers.
        const DWORD top = static_cast<DWORD>(m_grid.GetTopRow());
        const DWORD current = static_cast<DWORD>(m_grid.GetCurrentRow());
        doc->GetDataObject()->SetValue("TODO TOP_ROW", &top, 4);
        doc->GetDataObject()->SetValue("TODO CUR_ROW", &current, 4);
    }
    // Comes last, when the reminders and the row positions have been stored.
    if (m_pNavigator)
        m_pNavigator->CloseLevels(1);
}

// ---------------------------------------------------------------- painting

BOOL CToDoListView::OnEraseBkgnd(CDC* pDC) {
    // Opens the way for OnDrawItem, which skips the buttons until the background has been painted
    // once.
    m_bErased = TRUE;
    return TileBackground(this, pDC, m_puzzle) ? TRUE : CFormView::OnEraseBkgnd(pDC);
}

void CToDoListView::OnDraw(CDC* pDC) {
    if (m_backPlace.m_hWnd && !m_back.IsEmpty()) {
        CRect place;
        m_backPlace.GetWindowRect(&place);
        ScreenToClient(&place);
        m_back.DrawTransparent(pDC, place.left, place.top, place.Width(), place.Height(), 0, 0,
                               kListKey, 0, TRUE);
    }
    if (!HasRows() || m_marker.IsRectEmpty() || !m_grid.m_hWnd)
        return;
    CRect grid;
    m_grid.GetWindowRect(&grid);
    ScreenToClient(&grid);
    const int headingBottom = grid.top + m_grid.GetTopHeadingHeight();
    // The arrow is drawn whole or not at all. With the heading ending at 40 and the grid at 200,
    // markers at 30..46 and 190..206 are both skipped.
    if (m_marker.top < headingBottom || m_marker.bottom > grid.bottom)
        return;
    if (!m_arrow.IsEmpty())
        m_arrow.DrawTransparent(pDC, m_marker.left, m_marker.top, m_arrow.GetWidth(),
                                m_arrow.GetHeight(), 0, 0, kListKey);
}

HBRUSH CToDoListView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // These controls get a hollow brush and transparent text, so the tiled background shows
    // through. The brush is a stock object and must not be deleted.
    if (nCtlColor == CTLCOLOR_MSGBOX || nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_BTN) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CToDoListView::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // Picture buttons copy what lies under them: not before it was drawn.
    if (!m_bErased)
        return;
    CFormView::OnDrawItem(nIDCtl, lpDrawItemStruct);
}
