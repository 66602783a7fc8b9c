/*
 * Runs the window that shows one copy of a form, scrolls it and lets the user edit its fields.
 * LoadLayout reads the layout into m_header; values and statuses are fetched from the content
 * module. Records are byte offsets into the layout, with 0 for none, and positions stay in layout
 * units until scrollX and scrollY are taken off. Keys, clicks and commands act on the current
 * record, whose edit is opened, closed and redrawn by WM_FIELD_ENTER, WM_FIELD_LEAVE and
 * WM_FIELD_REDISPLAY. A new layout must go through OpenLayout, get its client size and pass
 * ShowFirstField before SetScrollBars and WM_FIELD_ENTER.
 */
#include "forms/CFormWnd.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/IShellHost.h"
#include "forms/CFormDrawRes.h"
#include "forms/FieldDisplay.h"
#include "forms/FormDrawing.h"
#include "forms/IFormViewHost.h"
#include "forms/ReadFormLayout.h"
#include "forms/SupportingForms.h"
#include "platform/core/CResourceException.h"
#include "platform/core/GlobalAtom.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/Clipboard.h"
#include "platform/window/EditDefs.h"
#include "platform/window/MenuDefs.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinStyles.h"

using namespace layout;

namespace {

// The program's application object keeps the form window that is current;
// without one (a form shown outside the program) there is none to keep.
void BecomeActive(CFormWnd* wnd) {
    if (IShellHost* shell = IShellHost::Get())
        shell->SetActiveFormWnd(wnd);
}

// Clears the shell's pointer only while it still names this window; another form window may have
// become current since, and must stay so.
void StopBeingActive(CFormWnd* wnd) {
    IShellHost* shell = IShellHost::Get();
    if (shell && shell->GetActiveFormWnd() == wnd)
        shell->SetActiveFormWnd(nullptr);
}

// How far a page whose edge lies at `edge` (0: unknown, taken as the
// client's) reaches past a client `client` pixels long; 0 when it fits.
int PageOverhang(int client, int edge) {
    // With a client of 600, an edge at 1000 gives 400, an edge at 500 gives -100 and so 0, and an
    // unknown edge gives 600 - 600 = 0.
    return std::max(0, (edge ? edge : client) - client);
}

} // namespace

// Cut shares Copy's update handler because both need the same selection in the editor. The field
// commands 1239, 282, 283, 284 and 286 share one update handler, which tells them apart by their
// id, so a new one needs an entry here and a case there.
BEGIN_MESSAGE_MAP(CFormWnd, CWnd)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
ON_COMMAND(1234, OnGetSupportingForm)
ON_UPDATE_COMMAND_UI(1234, OnUpdateGetSupportingForm)
ON_UPDATE_COMMAND_UI(1239, OnUpdateFieldCommand)
ON_UPDATE_COMMAND_UI(282, OnUpdateFieldCommand)
ON_UPDATE_COMMAND_UI(283, OnUpdateFieldCommand)
ON_UPDATE_COMMAND_UI(284, OnUpdateFieldCommand)
ON_UPDATE_COMMAND_UI(286, OnUpdateFieldCommand)
ON_COMMAND(1239, OnOverrideField)
ON_COMMAND(282, OnClearOverride)
ON_COMMAND(283, OnMarkEstimated)
ON_COMMAND(284, OnWriteNote)
ON_COMMAND(286, OnAttachBookkeeper)
ON_COMMAND(1232, OnFormClose)
ON_MESSAGE(WM_FORM_SHOWCARET, OnShowCaretMessage)
ON_MESSAGE(WM_FORM_HIDECARET, OnHideCaretMessage)
ON_MESSAGE(WM_FORM_BOOKKEEPERDONE, OnBookkeeperDone)
ON_MESSAGE(WM_FORM_UPDATEBAR, OnUpdateBar)
ON_MESSAGE(WM_FORM_GETFORMCOPY, OnGetFormCopy)
ON_MESSAGE(WM_FORM_GETFIELDID, OnGetFieldId)
ON_MESSAGE(WM_FORM_GETFIELDVALUE, OnGetFieldValue)
ON_MESSAGE(WM_FORM_GETFIELDKIND, OnGetFieldKind)
ON_MESSAGE(WM_FIELD_ENTER, OnFieldEnter)
ON_MESSAGE(WM_FIELD_LEAVE, OnFieldLeave)
ON_MESSAGE(WM_FIELD_REDISPLAY, OnFieldRedisplay)
END_MESSAGE_MAP()

namespace {

// Drawing resources for a window made before the form font was installed:
// nothing is created, so every font and pen is empty.
CFormDrawRes& EmptyDrawRes() {
    // Built on first use and kept until the program ends, so windows and painters may hold
    // references to it.
    static CFormDrawRes res;
    return res;
}

// Keeps m_pDrawRes from being null, since the constructors bind the painter's reference by
// dereferencing it.
CFormDrawRes* ResOrEmpty(CFormDrawRes* res) {
    return res ? res : &EmptyDrawRes();
}

} // namespace

// Leaves m_header empty, so such a window has no layout until one is loaded, for example through
// ChangeForm. The painter is built from *m_pDrawRes, so m_pDrawRes has to be declared before
// m_painter in the class.
CFormWnd::CFormWnd()
    : m_pDrawRes(ResOrEmpty(CFormDrawRes::Get())), m_pModule(CFormModule::GetFormModule()),
      m_painter(*m_pDrawRes) {}

// Reads the layout before there is a window. A failure cannot be returned from here: it leaves
// m_header empty and its text in m_layoutError, which Create shows.
CFormWnd::CFormWnd(CFormModule* module, WORD form, BYTE copy, WORD fieldId, BYTE fieldType,
                   WORD fieldIndex, LPCTSTR entryName, CFormDrawRes* res)
    : m_pDrawRes(ResOrEmpty(res ? res : CFormDrawRes::Get())), m_pModule(module),
      m_painter(*m_pDrawRes) {
    // The member turns a null name into an empty one, while LoadLayout below still gets the
    // pointer as passed, null included.
    m_entryName = entryName ? entryName : "";
    LoadLayout(module, form, copy, fieldId, entryName);
    m_form = form;
    m_copy = copy;
    m_fieldId = fieldId;
    m_fieldType = fieldType;
    m_fieldIndex = fieldIndex;
}

// The layout is given back through m_pModule, so the module must still exist when the window
// object is deleted.
CFormWnd::~CFormWnd() {
    ReleaseLayout();
    StopBeingActive(this);
}

// The window is made with both bars; SetScrollBars later hides those the page does not need.
BOOL CFormWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CWnd::PreCreateWindow(cs);
}

// The object deletes itself once its window is gone, so it must be allocated with new, and nothing
// may touch it or its members after this point.
void CFormWnd::PostNcDestroy() {
    CWnd::PostNcDestroy();
    delete this;
}

// Reads into a fresh header and adopts it only when the returned handle is not 0, so a failed read
// leaves m_header null rather than half filled. Adopting or resetting deletes the header held
// before without calling ReleaseFormLayout, so a caller with a layout open calls ReleaseLayout
// first, as ChangeForm does.
DWORD CFormWnd::LoadLayout(CFormModule* module, WORD form, BYTE copy, WORD fieldId,
                           LPCTSTR entryName) {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    auto header = std::make_unique<FormHeader>();
    header->form = form;
    header->copy = copy;
    header->fieldId = fieldId;
    const DWORD handle = ReadFormLayout(header.get(), module, entryName, &m_layoutError);
    if (handle != 0)
        m_header = std::move(header);
    else
        m_header.reset();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return handle;
}

// Does nothing when no layout is held, so it can be called again. ReleaseFormLayout has to run
// before SetFormHeader(nullptr), which deletes the header it works on.
void CFormWnd::ReleaseLayout() {
    if (!m_header)
        return;
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ReleaseFormLayout(m_header.get(), m_pModule);
    SetFormHeader(nullptr);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// Takes ownership of `header` and deletes the one held before. Only the header object goes; what
// ReadFormLayout set up is given back by ReleaseLayout.
void CFormWnd::SetFormHeader(FormHeader* header) {
    m_header.reset(header);
}

// Prepares a freshly loaded layout for showing. ApplyPageRule comes first so that the page edges,
// the point pairs and the hot spots are all taken from the layout as it leaves it.
void CFormWnd::OpenLayout() {
    m_bands.clear();
    if (!m_header)
        return;
    FormLayout& l = m_header->layout;
    l.ApplyPageRule();
    m_header->mode = m_mode;
    m_header->pageLeft = 0;
    m_header->pageTop = l.PageTop();
    m_header->pageRight = l.PageRight();
    m_header->pageBottom = l.PageBottom();
    m_bands = l.GetPointPairs();
    // The white page band in layout units, from 0 to the page's bottom; OnEraseBkgnd shifts it by
    // scrollY.
    m_bandTop = 0;
    m_bandBottom = l.PageBottom();
    // Hot spots are kept in layout units, so they need rebuilding for a new layout but not after a
    // scroll.
    m_painter.BuildHotSpots(*m_header);
}

// Creates the window, then sets up its layout, first field, edit controls and scroll bars. Returns
// FALSE only when the window itself cannot be made; a layout that failed to load or an edit
// control that failed to open brings a message, and the window stays.
BOOL CFormWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, CCreateContext* context, CWnd* notify) {
    if (!CWnd::Create(className, windowName, style, rect, parent, id, context))
        return FALSE;
    // The set-up below runs once in the object's life.
    if (m_created)
        return TRUE;
    m_created = TRUE;
    m_mode = FormHeader::kModeForm;
    m_endText = "End of Form";
    OpenLayout();
    if (!m_header && !m_layoutError.IsEmpty())
        AfxMessageBox(m_layoutError, MB_ICONEXCLAMATION);
    CRect client;
    GetClientRect(&client);
    // The client size must be in the header before ShowFirstField, because BringCurrentIntoView
    // measures the field against it.
    if (m_header) {
        m_header->clientWidth = static_cast<short>(client.Width());
        m_header->clientHeight = static_cast<short>(client.Height());
    }
    ShowFirstField(FindFieldRecord(0, m_fieldId, m_fieldType, m_fieldIndex));
    const BOOL editor = m_editor.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL,
                                        CRect(0, 0, 1000, 100), this, kEditorId);
    // The spare control is made without WS_VISIBLE and so stays hidden, though it has the same
    // parent and id as the editor.
    const BOOL spare = m_spareEdit.Create(WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL,
                                          CRect(0, 0, 1000, 100), this, kEditorId);
    // Running on without an editor is allowed for: later code tests m_editor.m_hWnd before relying
    // on it.
    if (!editor || !spare)
        AfxMessageBox("System is running low on memory.\n\nPlease close unnecessary windows and "
                      "continue.");
    m_insert = FALSE;
    m_editor.SetInsertMode(FALSE);
    m_spareEdit.SetInsertMode(FALSE);
    m_editor.SetOwnerForm(this);
    if (m_editor.m_hWnd)
        m_editor.SetOwner(this);
    if (m_header)
        m_header->editor = m_editor.m_hWnd;
    // Until a field is edited the editor waits off the page.
    if (m_editor.m_hWnd)
        m_editor.MoveWindow(-10000, -10000, 5, 5, FALSE);
    // Sent only now because entering a field may need the editor, its owner form and the header's
    // editor handle, all set above.
    SendMessage(WM_FIELD_ENTER);
    SetScrollBars();
    m_pNotify = notify ? notify : this;
    BecomeActive(this);
    return TRUE;
}

// Finds a field by its id, or by its type and index; a zero id or a zero type switches that test
// off, and with both zero the result is 0. The search does not stop at a match, so the last one
// wins: an id match at record 40 and a type and index match at record 90 give 90.
WORD CFormWnd::FindFieldRecord(int flag, WORD fieldId, BYTE type, WORD index) {
    if (!m_header)
        return 0;
    FormLayout& l = m_header->layout;
    WORD found = 0;
    for (DWORD record : l.Records()) {
        const BYTE t = l.GetRecordType(record);
        // With flag 0 the walk also resets this byte in each field-shaped record, which is why it
        // has to run to the end even after a match.
        if (flag == 0 && IsFieldShaped(t))
            l.SetByte(record + OFF_RESERVED13, 0);
        if (!IsFieldType(t))
            continue;
        if ((fieldId != 0 && l.Word(record + OFF_FIELD_ID) == fieldId) ||
            (type != 0 && t == type && l.Word(record + OFF_FIELD_INDEX) == index))
            found = static_cast<WORD>(record);
    }
    return found;
}

// Asks the module afresh on each call, so a status changed by a command is seen at once. Without a
// layout, a module or a field record the answer is 0, which reads as no flag set.
BYTE CFormWnd::StatusOf(WORD record) const {
    if (!m_header || !m_pModule || record == 0)
        return 0;
    const FormLayout& l = m_header->layout;
    const BYTE type = l.GetRecordType(record);
    if (!IsFieldType(type))
        return 0;
    return m_pModule->GetFieldStatus(m_header->form, m_header->copy, type,
                                     l.Word(record + OFF_FIELD_INDEX));
}

// Follows the OFF_NEXT links from `start`, or from the layout's first field when it is 0, to a
// field that is not restricted. The result may still be restricted, when the chain ends or the
// step limit is reached; it is 0 only when there is no layout or no field to start from.
WORD CFormWnd::FirstFieldFrom(WORD start) {
    if (!m_header)
        return 0;
    const FormLayout& l = m_header->layout;
    WORD record = start ? start : l.FirstField();
    // A ring of restricted fields must not hold the window forever.
    for (int steps = 0; record != 0 && steps < kFirstFieldSteps; ++steps) {
        // A field can be barred by its layout or by its present status in the module; either is
        // enough to pass over it.
        const bool restricted = (l.Byte(record + OFF_ATTRIBUTES) & ATTR_RESTRICTED) ||
                                (StatusOf(record) & FIELD_RESTRICTED);
        if (!restricted)
            return record;
        const WORD next = l.Word(record + OFF_NEXT);
        if (next == 0)
            return record;
        record = next;
    }
    return record;
}

// Sets the current record, the copy of its head and its field id together, so that the three
// agree; change the current field through here. Record 0 stands for no field and clears all of
// them.
void CFormWnd::MakeCurrent(WORD record) {
    if (!m_header)
        return;
    m_header->currentRecord = record;
    const FormLayout& l = m_header->layout;
    // The head is copied only if it lies wholly inside the layout. A record too close to the end
    // gets a zeroed head instead of a read past the data.
    if (record != 0 && record + kFieldHead <= l.GetSize())
        std::copy(l.Data() + record, l.Data() + record + kFieldHead, m_header->current);
    else
        std::fill(std::begin(m_header->current), std::end(m_header->current), 0);
    m_header->fieldId = record ? l.Word(record + OFF_FIELD_ID) : 0;
}

// Makes `requested`, or the first unrestricted field after it, current and scrolls it into view.
// The client size must be set beforehand; the scroll bars are left for the caller to update.
void CFormWnd::ShowFirstField(WORD requested) {
    if (!m_header)
        return;
    const WORD record = FirstFieldFrom(requested);
    MakeCurrent(record);
    // Help is for the form shown from its first field on, not for the field
    // of whatever form was left last.
    if (m_pModule) {
        // An end stop is a record but not a field, so it asks for topic 0, as having no record
        // does.
        const BOOL field = record && m_header->layout.GetRecordType(record) != TYPE_END_STOP;
        m_pModule->GetFormHelpTopic(m_header->form,
                                    field ? m_header->layout.Word(record + OFF_FIELD_ID) : 0);
    }
    if (record == 0)
        return;
    const FormLayout& l = m_header->layout;
    m_header->fieldX = static_cast<short>(l.Short(record + OFF_LEFT) - m_header->scrollX);
    m_header->fieldY = static_cast<short>(l.Short(record + OFF_TOP) - m_header->scrollY);
    m_header->firstFieldShown = 1;
    BringCurrentIntoView();
}

WORD CFormWnd::CurrentRecord() const {
    return m_header ? m_header->currentRecord : 0;
}

// The type is taken out of the record's first word, which also holds the refresh mark UpdateForm
// sets, so that word must not be compared with a type directly.
BYTE CFormWnd::CurrentType() const {
    return m_header && m_header->currentRecord
               ? RecordType(m_header->layout.Word(m_header->currentRecord))
               : 0;
}

BYTE CFormWnd::CurrentStatus() const {
    return StatusOf(CurrentRecord());
}

BYTE CFormWnd::CurrentAttributes() const {
    return m_header && m_header->currentRecord
               ? m_header->layout.Byte(m_header->currentRecord + OFF_ATTRIBUTES)
               : 0;
}

// How far the page can scroll, 0 when it fits. scrollY runs from pageTop to pageTop plus this,
// whereas scrollX runs from 0 to HorizontalRange.
int CFormWnd::VerticalRange() const {
    return m_header ? PageOverhang(m_header->clientHeight, m_header->pageBottom) : 0;
}

int CFormWnd::HorizontalRange() const {
    return m_header ? PageOverhang(m_header->clientWidth, m_header->pageRight) : 0;
}

// Decides which bars are needed, shows or hides them, then fits the client size, offsets, ranges
// and positions to the result. Call it after anything that changes the page, the window size or
// the offsets.
void CFormWnd::SetScrollBars() {
    if (!m_hWnd)
        return;
    BOOL vertical = VerticalRange() > 0;
    BOOL horizontal = HorizontalRange() > 0;
    if (m_header) {
        // Whether a bar is needed is judged on the client area the window
        // would have without bars: a bar shown once takes room from the
        // client, and the page would then never fit again.
        CRect client;
        GetClientRect(&client);
        const DWORD style = GetStyle();
        const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
        const int barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
        // Adds back the room a visible bar takes: a client 583 wide beside a 17 pixel bar counts
        // as 600.
        const int width = client.Width() + ((style & WS_VSCROLL) ? barWidth : 0);
        const int height = client.Height() + ((style & WS_HSCROLL) ? barHeight : 0);
        const int pageWidth = m_header->pageRight ? m_header->pageRight : width;
        const int pageHeight = m_header->pageBottom ? m_header->pageBottom : height;
        horizontal = pageWidth > width;
        vertical = pageHeight > height;
        // One bar can make the other necessary. A page 590 high fits a height of 600, but a 17
        // pixel horizontal bar leaves 583, so the vertical bar is needed too.
        if (horizontal && !vertical)
            vertical = pageHeight > height - barHeight;
        if (vertical && !horizontal)
            horizontal = pageWidth > width - barWidth;
    }
    // A bar shows while its range is not empty: one that is not wanted gets
    // an empty range, or the next position set would show it again.
    ShowScrollBar(SB_VERT, vertical);
    // Showing or hiding a bar changes the client area, so Windows may send WM_SIZE and come back
    // here through OnSize. The nested call reaches the same verdict because the sizes are judged
    // without bars.
    ShowScrollBar(SB_HORZ, horizontal);
    if (m_header) {
        // The ranges below are taken from the client the bars leave.
        CRect client;
        GetClientRect(&client);
        m_header->clientWidth = static_cast<short>(client.Width());
        m_header->clientHeight = static_cast<short>(client.Height());
        // The new client may be larger and its range smaller, so the old offset is pulled back
        // onto the page. The inner max keeps the upper bound from falling below the lower one,
        // which std::clamp requires.
        m_header->scrollY = static_cast<short>(
            std::clamp<int>(m_header->scrollY, m_header->pageTop,
                            std::max<int>(m_header->pageTop, m_header->pageTop + VerticalRange())));
        m_header->scrollX =
            static_cast<short>(std::clamp(int(m_header->scrollX), 0, HorizontalRange()));
    }
    // A bar that is wanted gets a range of at least 1, even if the page just fits the client
    // measured now, since an empty range would hide it again.
    SetScrollRange(SB_VERT, 0, vertical ? std::max(VerticalRange(), 1) : 0, FALSE);
    SetScrollRange(SB_HORZ, 0, horizontal ? std::max(HorizontalRange(), 1) : 0, FALSE);
    if (m_header) {
        // The bar counts from the page's top: with pageTop 100 and scrollY 120 it stands at 20.
        // OnVScroll adds pageTop back.
        SetScrollPos(SB_VERT, m_header->scrollY - m_header->pageTop, TRUE);
        SetScrollPos(SB_HORZ, m_header->scrollX, TRUE);
    }
}

// Scrolls only when the current field's bottom edge lies outside the client's height, so a field
// already on show does not make the page jump. It changes offsets and field position; the bars are
// SetScrollBars' work.
void CFormWnd::BringCurrentIntoView() {
    if (!m_header || !m_header->currentRecord)
        return;
    const FormLayout& l = m_header->layout;
    const WORD record = m_header->currentRecord;
    const int bottom = l.Short(record + OFF_BOTTOM);
    const int client = m_header->clientHeight;
    if (client > 0 && (bottom < m_header->scrollY || bottom > m_header->scrollY + client)) {
        // Puts the field's bottom edge at mid-window where the page allows. With a client of 400,
        // a bottom at 900 and a range of 1000, y is 900 - 200 = 700.
        const int y = std::clamp(bottom - client / 2, 0, std::max(0, VerticalRange()));
        // Scrolls right just far enough to show the field's right edge and 10 pixels more: an edge
        // at 700 in a client of 600 gives 110, one at 300 gives 0.
        const int x = std::max(0, l.Short(record + OFF_RIGHT) + 10 - m_header->clientWidth);
        const int newX = std::min(x, HorizontalRange());
        if (m_hWnd && (y != m_header->scrollY || newX != m_header->scrollX))
            Invalidate(); // the whole page moves under the window
        m_header->scrollY = static_cast<short>(y);
        m_header->scrollX = static_cast<short>(newX);
    }
    // Done even when nothing scrolled, because the current record itself may have changed.
    m_header->fieldX = static_cast<short>(l.Short(record + OFF_LEFT) - m_header->scrollX);
    m_header->fieldY = static_cast<short>(l.Short(record + OFF_TOP) - m_header->scrollY);
}

// Shows another form in the same window and edit controls. The order matters: the old field is
// left while its layout and module are still in place, and the new one is entered only after the
// new layout is open, measured and scrolled.
void CFormWnd::ChangeForm(CFormModule* module, WORD form, BYTE copy, WORD fieldId, BYTE fieldType,
                          WORD fieldIndex) {
    m_fieldTypesFlag = 0;
    SendMessage(WM_FIELD_LEAVE);
    // Must come before m_pModule is replaced, as the old layout is released through the module it
    // was loaded with.
    ReleaseLayout();
    m_pModule = module;
    LoadLayout(module, form, copy, fieldId, nullptr);
    m_fieldTypesFlag = 0;
    m_form = form;
    m_copy = copy;
    m_fieldId = fieldId;
    m_fieldType = fieldType;
    m_fieldIndex = fieldIndex;
    OpenLayout();
    if (!m_header && !m_layoutError.IsEmpty())
        AfxMessageBox(m_layoutError, MB_ICONEXCLAMATION);
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    if (m_header) {
        // The header is a new object, so the handle that Create stored in the old one has to be
        // set again.
        m_header->editor = m_editor.m_hWnd;
        m_header->clientWidth = static_cast<short>(client.Width());
        m_header->clientHeight = static_cast<short>(client.Height());
    }
    ShowFirstField(FindFieldRecord(0, fieldId, fieldType, fieldIndex));
    // BringCurrentIntoView sets the horizontal offset only when the field is out of view
    // vertically; here it is set for the new form's first field in either case.
    if (m_header && m_header->currentRecord) {
        const int right = m_header->layout.Short(m_header->currentRecord + OFF_RIGHT);
        m_header->scrollX = static_cast<short>(
            std::min(std::max(0, right + 10 - m_header->clientWidth), HorizontalRange()));
    }
    SetScrollBars();
    SendMessage(WM_FIELD_ENTER);
    if (m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
    // The marks of the field left behind must not stay on show.
    RefreshIndicators();
    BecomeActive(this);
}

// Leaves the current field, which commits its value, and enters it again, so the user stays where
// they were. Returns 0 when the value was taken, and 1 when it was refused or the shell has no
// active view. With no shell at all the commit still goes ahead.
int CFormWnd::CommitField() {
    IShellHost* shell = IShellHost::Get();
    if (shell && !shell->GetActiveView())
        return 1;
    // The answer comes from OnFieldLeave, which gives 1 when m_valueRefused was set while the
    // field was being left.
    const LRESULT refused = SendMessage(WM_FIELD_LEAVE, CurrentType() == TYPE_PICK ? 9 : 0, 0);
    if (refused)
        return 1;
    SendMessage(WM_FIELD_ENTER);
    // Only a form that is not embedded in another is recorded with the document's navigator.
    if (!m_embedded && shell && m_header) {
        if (CQORDoc* doc = shell->GetCurrentDocument())
            if (CQORNavigator* nav = doc->GetNavigator())
                nav->RecordForm(m_header->form, m_header->copy, m_header->fieldId);
    }
    return 0;
}

// Text of 200 characters or more, or a null pointer, is ignored and the earlier end text stays.
void CFormWnd::SetEndText(LPCTSTR text) {
    if (text && std::strlen(text) < 200)
        m_endText = text;
}

// Looks up the form that supports the current field and asks the parent to change to it. Nothing
// happens when there is none or when the parent is not an IFormViewHost; the result is TRUE in
// every case and does not tell whether a form was found.
BOOL CFormWnd::GoToSupportingForm() {
    if (!m_header)
        return TRUE;
    WORD form = 0, field = 0;
    BYTE copy = 0;
    if (FindSupportingForm(m_pModule, m_header->form, m_header->copy, m_header->fieldId, form, copy,
                           field)) {
        if (auto* host = dynamic_cast<IFormViewHost*>(GetParent()))
            host->ChangeForm(m_pModule, form, copy, field);
    }
    return TRUE;
}

// m_paintPending, set by the first step of UpdateForm, picks the mode that first wipes the marked
// values. The painter takes the scroll offsets from the header, so these must be up to date before
// a paint.
void CFormWnd::DrawForm(CDC* dc, const RECT& update) {
    if (!m_header || m_header->layout.IsEmpty())
        return;
    m_painter.Paint(dc, *m_header, m_pModule, update,
                    m_paintPending ? CFormPainter::MODE_ERASE_MARKED : CFormPainter::MODE_NORMAL);
    m_fieldEvent = 0;
}

// The form is painted first and the current field is redrawn over it at once. The caret is asked
// for by a posted message, so it is placed only after this paint has ended.
void CFormWnd::OnPaint() {
    CPaintDC dc(this);
    HideCaret();
    DrawForm(&dc, dc.m_ps.rcPaint);
    SendMessage(WM_FIELD_REDISPLAY);
    PostMessage(WM_FORM_SHOWCARET);
}

// Paints grey around the page, white for the page band, and white under fields that lie outside
// the band. Returning TRUE tells Windows that the background is done.
BOOL CFormWnd::OnEraseBkgnd(CDC* pDC) {
    CRect clip;
    pDC->GetClipBox(&clip);
    HBRUSH grey = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
    HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    RECT band = {0, 0, 0, 0};
    // A band edge of -1 means there is no band; `band` then stays empty and the whole clip area is
    // painted grey.
    if (m_header && m_bandTop != -1 && m_bandBottom != -1) {
        // With scrollY 300, a band from 0 to 1000 covers -300 to 700 in the client, so there is no
        // grey strip above it and the one below starts at 700.
        const int top = m_bandTop - m_header->scrollY;
        const int bottom = m_bandBottom - m_header->scrollY;
        RECT above = {clip.left, clip.top, clip.right, std::min<int>(top, clip.bottom)};
        band = {0, top, 3000, bottom};
        RECT below = {clip.left, std::max<int>(bottom, clip.top), clip.right, clip.bottom};
        if (above.bottom > above.top)
            ::FillRect(pDC->GetSafeHdc(), &above, grey);
        ::FillRect(pDC->GetSafeHdc(), &band, white);
        if (below.bottom > below.top)
            ::FillRect(pDC->GetSafeHdc(), &below, grey);
    } else {
        ::FillRect(pDC->GetSafeHdc(), &clip, grey);
    }
    if (m_header) {
        const FormLayout& l = m_header->layout;
        for (DWORD record : l.Records()) {
            if (!IsFieldType(l.GetRecordType(record)))
                continue;
            RECT r = {l.Short(record + OFF_LEFT) - m_header->scrollX,
                      l.Short(record + OFF_TOP) - m_header->scrollY,
                      l.Short(record + OFF_RIGHT) - m_header->scrollX,
                      l.Short(record + OFF_BOTTOM) - m_header->scrollY};
            // A field inside the white band is white already.
            const bool inBand = r.left >= band.left && r.right <= band.right && r.top >= band.top &&
                                r.bottom <= band.bottom;
            // Only fields that reach the clip area vertically are filled.
            if (r.bottom >= clip.top && r.top <= clip.bottom && !inBand)
                ::FillRect(pDC->GetSafeHdc(), &r, white);
        }
    }
    return TRUE;
}

// Takes the new client size, pulls the offsets back onto the page and sets the bars again.
void CFormWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // WM_SIZE also arrives while the window is being created, before the editor exists; Create
    // does the measuring then.
    if (!m_editor.m_hWnd || !m_header)
        return;
    m_header->clientWidth = static_cast<short>(cx);
    m_header->clientHeight = static_cast<short>(cy);
    m_header->scrollY = static_cast<short>(
        std::clamp<int>(m_header->scrollY, m_header->pageTop,
                        std::max<int>(m_header->pageTop, m_header->pageTop + VerticalRange())));
    m_header->scrollX =
        static_cast<short>(std::clamp(int(m_header->scrollX), 0, HorizontalRange()));
    SetScrollBars();
}

// Scrolls to a position in layout units. Callers may pass targets beyond the page, as the bar
// handlers do, because both values are clamped here. If nothing moves it returns without
// repainting.
void CFormWnd::ScrollTo(int x, int y) {
    if (!m_header)
        return;
    const int oldX = m_header->scrollX;
    const int oldY = m_header->scrollY;
    x = std::clamp(x, 0, HorizontalRange());
    y = std::clamp(y, static_cast<int>(m_header->pageTop),
                   std::max<int>(m_header->pageTop, m_header->pageTop + VerticalRange()));
    if (x == oldX && y == oldY)
        return;
    // The offsets must change before UpdateWindow below, because painting the uncovered strip uses
    // them.
    m_header->scrollX = static_cast<short>(x);
    m_header->scrollY = static_cast<short>(y);
    // The picture moves against the offset: going from 0 to 100 shifts it by -100, that is, up.
    ScrollWindow(oldX - x, oldY - y);
    if (m_header->currentRecord) {
        const FormLayout& l = m_header->layout;
        m_header->fieldX = static_cast<short>(l.Short(m_header->currentRecord + OFF_LEFT) - x);
        m_header->fieldY = static_cast<short>(l.Short(m_header->currentRecord + OFF_TOP) - y);
    }
    SetScrollBars();
    // The editor is a child window at client co-ordinates, so it has to follow its field.
    PlaceEditor();
    UpdateWindow();
}

// Jumps to a position and has the whole window repainted later, where ScrollTo shifts the picture
// and paints at once. The editor is moved only while it has the focus.
void CFormWnd::SetScrollPosition(int x, int y) {
    if (!m_header)
        return;
    m_header->scrollX = static_cast<short>(std::clamp(x, 0, HorizontalRange()));
    m_header->scrollY = static_cast<short>(
        std::clamp(y, static_cast<int>(m_header->pageTop),
                   std::max<int>(m_header->pageTop, m_header->pageTop + VerticalRange())));
    Invalidate();
    if (m_header->currentRecord) {
        const FormLayout& l = m_header->layout;
        m_header->fieldX =
            static_cast<short>(l.Short(m_header->currentRecord + OFF_LEFT) - m_header->scrollX);
        m_header->fieldY =
            static_cast<short>(l.Short(m_header->currentRecord + OFF_TOP) - m_header->scrollY);
    }
    SetScrollBars();
    if (CWnd::GetFocus() == &m_editor)
        PlaceEditor();
}

// Works out where a line or page step leads; false means the code is none of these and `to` is
// unchanged. Steps back stop at 0 (from 30 with a page of 400, 30 - 30 = 0), while steps forward
// may pass the end and rely on ScrollTo's clamp.
bool CFormWnd::StepTarget(UINT code, int pos, int page, int& to) {
    // The line and page codes of both bars have the same values.
    switch (code) {
    case SB_LINEUP:
        to = pos - std::min(kLineStep, pos);
        return true;
    case SB_LINEDOWN:
        to = pos + kLineStep;
        return true;
    case SB_PAGEUP:
        to = pos - std::min(page, pos);
        return true;
    case SB_PAGEDOWN:
        to = pos + page;
        return true;
    default:
        return false;
    }
}

void CFormWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    if (!m_header)
        return;
    int to = 0;
    if (StepTarget(nSBCode, m_header->scrollY, m_header->clientHeight, to)) {
        ScrollTo(m_header->scrollX, to);
        return;
    }
    switch (nSBCode) {
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The bar's position counts from the page's top, so pageTop is added to get back to layout
        // units.
        ScrollTo(m_header->scrollX, m_header->pageTop + static_cast<int>(nPos));
        break;
    case SB_TOP:
        ScrollTo(m_header->scrollX, m_header->pageTop);
        break;
    case SB_BOTTOM:
        ScrollTo(m_header->scrollX, m_header->pageTop + VerticalRange());
        break;
    default:
        break;
    }
}

// Unlike the vertical bar, the horizontal one starts at 0, so the thumb position is the offset
// itself.
void CFormWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    if (!m_header)
        return;
    int to = 0;
    if (StepTarget(nSBCode, m_header->scrollX, m_header->clientWidth, to))
        ScrollTo(to, m_header->scrollY);
    else if (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK)
        ScrollTo(static_cast<int>(nPos), m_header->scrollY);
}

// Refreshes the form as the bits of `flags` ask, in the order below. Bit 1 marks all fields and
// paints with the marked values wiped; bit 2 paints normally and takes the marks off; bit 4 leaves
// and re-enters the current field; bit 8 enters it unless this window is the sender.
void CFormWnd::UpdateForm(int flags, WPARAM wParam, CWnd* sender) {
    // The painter remembers the font and colour it last set; forgetting them makes it set both
    // again.
    m_painter.ForgetCache();
    if (!m_header)
        return;
    FormLayout& l = m_header->layout;
    const BYTE type = CurrentType();
    if (flags & 1) {
        // A value committed from the editor is followed by the editor's end,
        // which has the window erased, and by the refresh after the change:
        // whatever the form or its editor would paint now, the old values or
        // a part still owed, would be wiped unseen, so the form is only
        // marked for that erase.
        const bool wipedUnseen = m_inCommit && IsEditing();
        if (wipedUnseen) {
            // Drops the paints still owed, so that the RedrawWindow below does not draw values
            // that are about to be wiped.
            ValidateRect(nullptr);
            if (m_editor.m_hWnd)
                m_editor.ValidateRect(nullptr);
        }
        // What the windows around the form still owe (all of the frame,
        // after a pick list or another dialog closed) is painted first:
        // painted after the form, a frame's background covers its values.
        if (CWnd* top = GetTopLevelParent())
            top->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        // The marks and m_paintPending have to be in place before UpdateWindow, which paints at
        // once by way of OnPaint and DrawForm.
        for (DWORD record : l.Records())
            if (IsFieldType(l.GetRecordType(record)))
                l.SetWord(record, static_cast<WORD>(l.Word(record) | kRefreshMark));
        InvalidateRect(nullptr, wipedUnseen ? TRUE : FALSE);
        m_paintPending = 1;
        if (!wipedUnseen)
            UpdateWindow();
        // Check and option fields are left here and entered again by the step for bit 2, so the
        // two steps belong together for them.
        if (type == TYPE_CHECK || type == TYPE_OPTION)
            SendMessage(WM_FIELD_LEAVE);
        if (!wParam)
            SendMessage(WM_FIELD_REDISPLAY, 2);
    }
    if (flags & 2) {
        // The pending flag is cleared before the paint, so DrawForm uses the normal mode; the
        // marks come off only once that paint is done.
        InvalidateRect(nullptr, FALSE);
        m_paintPending = 0;
        UpdateWindow();
        if (type == TYPE_CHECK || type == TYPE_OPTION)
            SendMessage(WM_FIELD_ENTER);
        for (DWORD record : l.Records())
            if (IsFieldType(l.GetRecordType(record)))
                l.SetWord(record, static_cast<WORD>(l.Word(record) & ~kRefreshMark));
    }
    if (flags & 4) {
        SendMessage(WM_FIELD_LEAVE);
        SendMessage(WM_FIELD_ENTER);
        PlaceEditor();
    }
    // The window that caused the refresh passes itself as sender and is not entered a second time.
    if ((flags & 8) && sender != this)
        SendMessage(WM_FIELD_ENTER);
}

// Phase 1 becomes the marking step of UpdateForm and any other phase the closing step; a null
// window is passed over.
void CFormWnd::RefreshAround(CFormWnd* wnd, int phase) {
    if (wnd)
        wnd->UpdateForm(phase == 1 ? 1 : 2, 0, nullptr);
}

// Places the caret in the current field: with flag 1 after the characters typed so far, otherwise
// at the field's right edge. It needs the caret that OnSetFocus creates and does nothing without
// it.
void CFormWnd::PlaceCaret(int flag) {
    if (!m_header || !m_header->currentRecord || !m_caretMade)
        return;
    const FormLayout& l = m_header->layout;
    const WORD record = m_header->currentRecord;
    const BYTE type = CurrentType();
    const int font = l.Byte(record + OFF_FONT);
    int x, y;
    if (flag == 1) {
        x = l.Short(record + OFF_LEFT) - m_header->scrollX +
            GetValueIndent(l.Byte(record + OFF_DISPLAY));
        // Adds up the widths of the characters before the caret. With the left edge at 100, no
        // scroll, an indent of 4 and widths of 7 and 7 before caretIndex 2, x is 118.
        for (int i = 0; i < m_header->caretIndex && i < FormHeader::kEntrySize; ++i)
            x += m_header->entryWidths[i];
        y = l.Short(record + OFF_BOTTOM) - m_header->scrollY - m_pDrawRes->Font(font).height;
    } else {
        if (type == TYPE_CHECK || type == TYPE_OPTION)
            return;
        x = l.Short(record + OFF_RIGHT) - ((l.Byte(record + OFF_DISPLAY) & 0x10) ? 10 : 6) -
            m_header->scrollX;
        y = l.Short(record + OFF_BOTTOM) - m_header->scrollY - m_pDrawRes->Font(font).height;
    }
    // Windows counts hides, so each HideCaret needs its own ShowCaret or the caret stays
    // invisible.
    HideCaret();
    SetCaretPos(CPoint(x, y));
    ShowCaret();
}

// The indicators belong to the parent; without an IFormViewHost as parent the call has no effect.
void CFormWnd::SetIndicator(int indicator, int state, LPCTSTR text) {
    if (auto* host = dynamic_cast<IFormViewHost*>(GetParent()))
        host->SetFormIndicator(indicator, state, text);
}

// Brings the parent's five indicators in line with the current field: its description, then note,
// override, estimate and bookkeeper. With no current field, or while the window is an icon, all
// five are cleared.
void CFormWnd::RefreshIndicators() {
    const BYTE status = CurrentStatus();
    if (!m_header || !m_header->currentRecord || (m_hWnd && IsIconic())) {
        for (int i = 1; i <= 5; ++i)
            SetIndicator(i, 0, i == 1 ? "" : nullptr);
        return;
    }
    SetIndicator(1, 0, DescribeCurrentField());
    SetIndicator(2, (status & FIELD_HAS_NOTE) ? 1 : 0, nullptr);
    SetIndicator(3, (status & FIELD_OVERRIDDEN) ? 1 : 0, nullptr);
    SetIndicator(4, (status & FIELD_ESTIMATED) ? 1 : 0, nullptr);
    SetIndicator(5, (status & FIELD_BOOKKEEPER) ? 1 : 0, nullptr);
}

// Makes the current field visible and ready for keys when the window gets the focus.
// WM_FIELD_ENTER has no effect if an edit is already open; the caret and the indicators are also
// asked for by posted messages, handled after the focus change.
void CFormWnd::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    if (!m_header)
        return;
    // The focus handed back by the editor comes from the field being left,
    // and one taken by a click comes for the field under the pointer: the
    // page the user scrolled to stays where it is for either.
    const BOOL fromEditor = pOldWnd && pOldWnd->m_hWnd == m_editor.m_hWnd;
    if (!fromEditor && !m_focusByClick)
        BringCurrentIntoView();
    SetScrollBars();
    RefreshIndicators();
    if (!m_caretMade) {
        // Windows has one caret per message queue, so it is made on gaining the focus and
        // destroyed in OnKillFocus. Font 0 has no height when the drawing resources are empty; 12
        // is used then.
        CreateSolidCaret(2, m_pDrawRes->Font(0).height ? m_pDrawRes->Font(0).height : 12);
        m_caretMade = TRUE;
    }
    PostMessage(WM_FORM_SHOWCARET);
    SendMessage(WM_FIELD_ENTER);
    ShowCaret();
    PostMessage(WM_FORM_UPDATEBAR);
    // A field typed through the editor takes the keys there: left with the
    // window, the characters of a field already being edited go nowhere.
    // The focus that the editor itself hands back while a field is left
    // stays here.
    if (!fromEditor && EditorTakesKeys())
        m_editor.SetFocus();
}

// TRUE when keys belong in the editor: the field is of a typed kind, its edit is open, and the
// editor window exists and is visible. Other fields get their keys through the form window's
// OnChar.
BOOL CFormWnd::EditorTakesKeys() const {
    const BYTE type = CurrentType();
    const BOOL typed = (type >= TYPE_TEXT_FIELD && type <= TYPE_ID_NUMBER) ||
                       (type >= TYPE_PHONE && type <= TYPE_PERCENT);
    return typed && IsEditing() && m_editor.m_hWnd && (m_editor.GetStyle() & WS_VISIBLE);
}

void CFormWnd::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    if (m_caretMade) {
        ::DestroyCaret();
        m_caretMade = FALSE;
    }
}

void CFormWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    RouteFieldEvent(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
}

// Takes the focus first if neither the form nor its editor has it, then passes the click on as a
// field event.
void CFormWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    CWnd* focus = CWnd::GetFocus();
    if (focus != this && focus != &m_editor) {
        // SetFocus runs OnSetFocus before it returns, so the flag is needed only around the call.
        // Without it the page could scroll there, and `point` would then lie over another field.
        m_focusByClick = TRUE;
        SetFocus();
        m_focusByClick = FALSE;
    }
    RouteFieldEvent(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

// Gives the form first use of a key: TRUE means it was dealt with here, FALSE leaves it to the
// caller. OnKeyDown handles the movement keys, Insert and F8 in the same way, so change the two
// together.
BOOL CFormWnd::FilterKeyDown(UINT nChar) {
    if (nChar == VK_ESCAPE)
        return TRUE;
    if (!m_header)
        return FALSE;
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        RouteFieldEvent(WM_KEYDOWN, nChar, 0);
        return TRUE;
    case VK_INSERT:
        // m_insert is the form's copy of the editor's mode and must change along with it.
        m_insert = !m_insert;
        m_editor.SetInsertMode(m_insert);
        return TRUE;
    case VK_F8:
        if (CurrentType() != TYPE_PICK)
            return FALSE;
        SendMessage(WM_CHAR, 119, 0);
        return TRUE;
    case VK_END: {
        // End goes to the end of the value, not past the blanks that pad it
        // to the field's width: those would scroll the value out of sight.
        if (::GetKeyState(VK_SHIFT) < 0 || !IsEditing() || !m_editor.m_hWnd)
            return FALSE;
        const CString& shown = m_editor.GetDisplayText();
        // For a shown value of "123" followed by five blanks, `end` goes from 8 to 3. An all-blank
        // value ends at 0.
        int end = shown.GetLength();
        while (end > 0 && shown[end - 1] == ' ')
            --end;
        m_editor.SetSel(0, 0);
        m_editor.SetSel(end, end);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Lets the form act on a character before the editor gets it; TRUE means the editor is not to have
// it.
BOOL CFormWnd::FilterChar(UINT nChar, UINT, UINT) {
    BringCurrentIntoView();
    if (nChar == 27)
        return TRUE;
    // Tab, line feed and return go to the form as field events. With Ctrl held they are left to
    // the editor, since OnChar drops characters typed with Ctrl.
    if ((nChar == 9 || nChar == 10 || nChar == 13) && ::GetKeyState(VK_CONTROL) >= 0) {
        SendMessage(WM_CHAR, nChar, 0);
        return TRUE;
    }
    // The picture must be changed before the character is entered, because it decides what the
    // editor accepts.
    if (m_header && IsEditing() && CurrentType() == TYPE_ID_NUMBER)
        SwitchIdPicture(nChar);
    if (m_pModule && m_header) {
        // A character that gets this far marks the form copy and the document as changed at once,
        // not only when the value is committed.
        m_pModule->FormOp(FORMOP_CHANGED, m_header->form, m_header->copy, 1);
        if (IShellHost* shell = IShellHost::Get())
            if (CQORDoc* doc = shell->GetCurrentDocument())
                doc->SetModifiedFlag(TRUE);
    }
    return FALSE;
}

// An entry is pending if the editor was modified or valueEdited is set, as a change of picture
// does. m_header is read without a test, so IsEditing must not be true without a layout.
BOOL CFormWnd::HasPendingEntry() const {
    return IsEditing() && m_editor.m_hWnd && (m_editor.GetModify() || m_header->valueEdited);
}

// Chooses between the two id pictures by the first character typed: a digit brings the digit
// picture, anything else the free one. Control characters and codes above 255 change nothing.
void CFormWnd::SwitchIdPicture(UINT nChar) {
    if (!m_editor.m_hWnd || nChar < 32 || nChar > 255)
        return;
    int start = 0, end = 0;
    m_editor.GetSel(start, end);
    // Only a character going in at the very start may change the picture; further on, the earlier
    // characters have settled it.
    if (start != 0)
        return;
    // The digit picture has a literal after its third digit; the free one
    // has none.
    const BOOL digit = std::isdigit(static_cast<unsigned char>(nChar)) != 0;
    const BOOL hasDigitPicture = m_editor.IsLiteralAt(3);
    // Nothing to do when the picture already suits: typing 5 into the digit picture keeps it,
    // typing A replaces it with the free one.
    if (digit == hasDigitPicture)
        return;
    m_header->valueEdited = 1;
    m_editor.SetPicture(digit ? CPicEdit::kIdDigitPicture : CPicEdit::kIdFreePicture);
}

// Handles keys that reach the form window itself, as when the current field is not typed through
// the editor. Escape is swallowed, and keys not handled here go to the base class.
void CFormWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_ESCAPE)
        return;
    if (m_header) {
        switch (nChar) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN:
            RouteFieldEvent(WM_KEYDOWN, nChar, 0);
            return;
        case VK_INSERT:
            m_insert = !m_insert;
            m_editor.SetInsertMode(m_insert);
            return;
        case VK_F8:
            if (CurrentType() == TYPE_PICK) {
                SendMessage(WM_CHAR, 119, 0);
                return;
            }
            break;
        default:
            break;
        }
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Passes a character to the current field, with the caret hidden while the field may be redrawn.
// Escape and characters typed with Ctrl are dropped.
void CFormWnd::OnChar(UINT nChar, UINT, UINT) {
    if (::GetKeyState(VK_CONTROL) < 0 || nChar == 27)
        return;
    HideCaret();
    RouteFieldEvent(WM_CHAR, nChar, 0);
    ShowCaret();
}

void CFormWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
    PlaceEditor();
    CWnd::OnShowWindow(bShow, nStatus);
}

UINT CFormWnd::OnGetDlgCode() {
    // Adds to the base class's answer instead of replacing it; the answer tells a dialog which
    // keys to leave to this window.
    return CWnd::OnGetDlgCode() | 0x87;
}

// Keeps the menu on the screen by choosing the side it opens to. On a screen 1024 wide, x 100
// aligns it left, 500 centres it and 900, beyond 1024 - 160 = 864, aligns it right.
UINT CFormWnd::MenuAlignment(int screenX, int screenWidth) {
    UINT flags = TPM_CENTERALIGN | TPM_RIGHTBUTTON;
    if (screenX < 155)
        flags = TPM_LEFTALIGN | TPM_RIGHTBUTTON;
    else if (screenX > screenWidth - 160)
        flags = TPM_RIGHTALIGN | TPM_RIGHTBUTTON;
    return flags;
}

// Opens the field menu for the current field; the click does not select the field under the
// pointer. The check marks are set here from the field's status.
void CFormWnd::OnRButtonDown(UINT, CPoint point) {
    // `menu` owns the pop-up, so it must live until TrackPopup has returned.
    CMenu menu;
    // The Forms pop-up follows File and Edit.
    CMenu* popup = LoadPopup(menu, kFormsMenu, 2);
    if (!popup)
        return;
    const BYTE status = CurrentStatus();
    popup->CheckMenuItem(283,
                         MF_BYCOMMAND | ((status & FIELD_ESTIMATED) ? MF_CHECKED : MF_UNCHECKED));
    popup->CheckMenuItem(284,
                         MF_BYCOMMAND | ((status & FIELD_HAS_NOTE) ? MF_CHECKED : MF_UNCHECKED));
    popup->CheckMenuItem(286,
                         MF_BYCOMMAND | ((status & FIELD_BOOKKEEPER) ? MF_CHECKED : MF_UNCHECKED));
    // The alignment and the menu's place both need screen co-ordinates, so the conversion comes
    // before both.
    ClientToScreen(&point);
    TrackPopup(popup, point, MenuAlignment(point.x, ::GetSystemMetrics(SM_CXSCREEN)));
}

// Throws when the menu resource cannot be loaded. The pop-up returned belongs to `menu` and can be
// null, which the caller tests.
CMenu* CFormWnd::LoadPopup(CMenu& menu, UINT id, int index) {
    if (!menu.LoadMenu(id))
        AfxThrowResourceException();
    return menu.GetSubMenu(index);
}

// The window passed as owner receives the chosen command: the main window, or this one when there
// is none.
void CFormWnd::TrackPopup(CMenu* popup, CPoint screen, UINT flags) {
    CWnd* main = AfxGetMainWnd();
    popup->TrackPopupMenu(flags, screen.x, screen.y, main ? main : this);
}

// Black on white for these two kinds of control; the brush is a stock object, so nobody has to
// delete it.
HBRUSH CFormWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor == 0 || nCtlColor == 1) {
        pDC->SetBkColor(RGB(255, 255, 255));
        pDC->SetTextColor(RGB(0, 0, 0));
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

// Shows the mark cursor and a hint while the pointer is over a note or bookkeeper mark. Each hot
// spot counts only while its field's status has one of the two flags, as spots are built for
// fields without marks too.
BOOL CFormWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_header && m_pModule) {
        POINT p;
        ::GetCursorPos(&p);
        ScreenToClient(&p);
        for (const auto& spot : m_painter.HotSpots()) {
            const BYTE status = StatusOf(spot.record);
            if (!(status & (FIELD_HAS_NOTE | FIELD_BOOKKEEPER)))
                continue;
            // Hot spots are in layout units and the pointer is in client co-ordinates by now, so
            // the scroll offsets come off first.
            const RECT r = {spot.rect.left - m_header->scrollX, spot.rect.top - m_header->scrollY,
                            spot.rect.right - m_header->scrollX,
                            spot.rect.bottom - m_header->scrollY};
            if (::PtInRect(&r, p)) {
                ::SetCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kMarkCursor)));
                SetIndicator(1, 0, "Display note or bookkeeper attached to the field.");
                return TRUE;
            }
            // Puts the current field's own description back in place of a hint left from a mark
            // the pointer was on.
            RefreshIndicators();
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// The shell must let go of the window before it is destroyed. The destructor repeats this for an
// object whose window was never created.
void CFormWnd::OnDestroy() {
    StopBeingActive(this);
    CWnd::OnDestroy();
}

BOOL CFormWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    return CWnd::OnCommand(wParam, lParam);
}

void CFormWnd::OnEditCopy() {
    m_editor.SendMessage(WM_COPY);
}

void CFormWnd::OnEditCut() {
    m_editor.SendMessage(WM_CUT);
}

// Pastes through the editor. For a calculated field that is not yet overridden, the override has
// to be started first.
void CFormWnd::OnEditPaste() {
    if (CWnd::GetFocus() != &m_editor && PasteStartsOverride()) {
        // A calculated field takes a pasted value only as an override: the
        // same question as typing into it comes first.
        if (CWnd* focus = CWnd::GetFocus())
            focus->SendMessage(WM_CHAR, '1', 39);
        // The editor has the focus only if the override was begun; otherwise the paste is dropped.
        if (CWnd::GetFocus() != &m_editor)
            return;
    }
    m_editor.SendMessage(WM_PASTE);
}

// True for a calculated number or date that is neither overridden nor restricted. Once overridden,
// the field takes a paste like any other.
BOOL CFormWnd::PasteStartsOverride() {
    const BYTE type = CurrentType();
    if (!m_header || (type != TYPE_NUMBER && type != TYPE_DATE))
        return FALSE;
    return (CurrentAttributes() & ATTR_CALCULATED) &&
           !(CurrentStatus() & (FIELD_OVERRIDDEN | FIELD_RESTRICTED));
}

// Enables Copy and Cut only for a selection in the editor that is not empty. Without an editor
// window both ends stay 0, which disables them.
void CFormWnd::OnUpdateEditCopy(CCmdUI* pCmdUI) {
    int start = 0, end = 0;
    if (m_editor.m_hWnd)
        m_editor.GetSel(start, end);
    pCmdUI->Enable(CWnd::GetFocus() == &m_editor && start != end);
}

void CFormWnd::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(ClipboardHasText() && (CWnd::GetFocus() == &m_editor || PasteStartsOverride()));
}

void CFormWnd::OnGetSupportingForm() {
    OnFieldCommand(1234);
}

void CFormWnd::OnUpdateGetSupportingForm(CCmdUI* pCmdUI) {
    // Enabled only where the command acts.
    const BYTE attributes = CurrentAttributes();
    pCmdUI->Enable(m_header && (attributes & ATTR_TRANSFERRED) && m_mode == 101 &&
                   !(CurrentStatus() & FIELD_RESTRICTED));
}

// Sets the state of a field command from the current field. Override (1239) and clear override
// (282) exclude each other, as one needs FIELD_OVERRIDDEN unset and the other needs it set. A note
// (284) is open to all field types, protected ones included, while a bookkeeper (286) is for
// number fields only.
void CFormWnd::OnUpdateFieldCommand(CCmdUI* pCmdUI) {
    const BYTE type = CurrentType();
    const BYTE attributes = CurrentAttributes();
    const BYTE status = IsFieldType(type) ? CurrentStatus() : 0;
    const BOOL numberOrDate = type == TYPE_NUMBER || type == TYPE_DATE;
    const BOOL protectedOrRestricted = (attributes & ATTR_PROTECTED) || (status & FIELD_RESTRICTED);
    switch (pCmdUI->m_nID) {
    case 1239:
        pCmdUI->Enable(m_header && numberOrDate && (attributes & ATTR_CALCULATED) &&
                       !protectedOrRestricted && !(status & FIELD_OVERRIDDEN));
        break;
    case 282:
        pCmdUI->Enable(m_header && numberOrDate && (attributes & ATTR_CALCULATED) &&
                       (status & FIELD_OVERRIDDEN));
        break;
    case 283:
        pCmdUI->Enable(m_header && IsFieldType(type) && !protectedOrRestricted);
        pCmdUI->SetCheck((status & FIELD_ESTIMATED) ? 1 : 0);
        break;
    case 284:
        pCmdUI->Enable(m_header && IsFieldType(type));
        pCmdUI->SetCheck((status & FIELD_HAS_NOTE) ? 1 : 0);
        break;
    case 286:
        pCmdUI->Enable(m_header && type == TYPE_NUMBER && !protectedOrRestricted);
        pCmdUI->SetCheck((status & FIELD_BOOKKEEPER) ? 1 : 0);
        break;
    default:
        pCmdUI->Enable(FALSE);
        break;
    }
}

// Carries out a field command and then settles where the keys go. With editorKeepsFocus set and an
// edit open afterwards, the focus is left where the command put it.
void CFormWnd::RunFieldCommand(UINT id, BOOL editorKeepsFocus) {
    OnFieldCommand(id);
    if (editorKeepsFocus && IsEditing())
        return;
    // A field still being edited after the command (a note written or
    // cancelled, an estimate marked) takes the keys again: the form window
    // would drop what the user types next.
    if (EditorTakesKeys()) {
        m_editor.SetFocus();
        return;
    }
    // No edit is open in the editor, so the form window takes the focus, and OnSetFocus enters the
    // field again.
    SetFocus();
}

void CFormWnd::OnOverrideField() {
    RunFieldCommand(1239, TRUE);
}

void CFormWnd::OnClearOverride() {
    RunFieldCommand(282, FALSE);
}

void CFormWnd::OnMarkEstimated() {
    RunFieldCommand(283, FALSE);
}

void CFormWnd::OnWriteNote() {
    RunFieldCommand(284, FALSE);
}

void CFormWnd::OnAttachBookkeeper() {
    RunFieldCommand(286, TRUE);
}

void CFormWnd::OnFormClose() {
    AfxMessageBox("Form Close");
}

// Answers the message posted by OnPaint and OnSetFocus. Only an alignment of 1 has the caret
// placed here, at the field's right edge.
LRESULT CFormWnd::OnShowCaretMessage(WPARAM, LPARAM) {
    if (m_header && m_header->alignment == 1)
        PlaceCaret(0);
    return 0;
}

LRESULT CFormWnd::OnHideCaretMessage(WPARAM, LPARAM) {
    HideCaret();
    return 0;
}

// Hands the message with both its parameters to the current field as a field event.
LRESULT CFormWnd::OnBookkeeperDone(WPARAM wParam, LPARAM lParam) {
    RouteFieldEvent(WM_FORM_BOOKKEEPERDONE, wParam, lParam);
    return 0;
}

LRESULT CFormWnd::OnUpdateBar(WPARAM, LPARAM) {
    RefreshIndicators();
    return 0;
}

// Form in the low word, copy in the high word: form 12, copy 2 gives 0x0002000C. Without a layout
// the form and copy last asked for are returned.
LRESULT CFormWnd::OnGetFormCopy(WPARAM, LPARAM) {
    return m_header ? MAKELONG(m_header->form, m_header->copy) : MAKELONG(m_form, m_copy);
}

LRESULT CFormWnd::OnGetFieldId(WPARAM, LPARAM) {
    return m_header ? m_header->fieldId : 0;
}

// Builds the value as text followed by an underscore and the field's type number, so that a reader
// can tell how to take it. A number 1500 in a field of type 5 would give "1500_5"; with no field
// current the result is "_0".
CString CFormWnd::CurrentValueText() const {
    const BYTE type = CurrentType();
    CString text;
    if (m_pModule && m_header && IsFieldType(type)) {
        const WORD index = m_header->layout.Word(m_header->currentRecord + OFF_FIELD_INDEX);
        const WORD form = m_header->form;
        const BYTE copy = m_header->copy;
        // Starts zeroed, so the text is empty if the module writes nothing into it.
        char value[CFormModule::kValueTextSize] = {};
        switch (type) {
        case TYPE_TEXT_FIELD:
            m_pModule->GetTextValue(form, copy, index, value, sizeof value);
            text = value;
            break;
        case TYPE_NUMBER:
            text.Format("%ld", static_cast<long>(m_pModule->GetNumberValue(form, copy, index)));
            break;
        case TYPE_CHECK:
            text = m_pModule->GetCheckValue(form, copy, index) ? "1" : "0";
            break;
        case TYPE_OPTION:
            text = m_pModule->GetCheck2Value(form, copy, index) ? "1" : "0";
            break;
        case TYPE_PICK:
            m_pModule->GetPickValue(form, copy, index, value, sizeof value);
            text = value;
            break;
        case TYPE_PERCENT:
            text =
                FormatFieldNumber(static_cast<LONG>(m_pModule->GetPercentValue(form, copy, index)),
                                  m_header->layout.Word(m_header->currentRecord + OFF_RANGE), 20);
            break;
        default:
            break;
        }
    }
    CString suffix;
    suffix.Format("_%u", static_cast<unsigned>(IsFieldType(type) ? type : 0));
    // Atom names hold at most 255 characters.
    return text.Left(255 - suffix.GetLength()) + suffix;
}

// The text is returned as a global atom, which stays in the system's table until it is deleted;
// whoever reads it has to call GlobalDeleteAtom.
LRESULT CFormWnd::OnGetFieldValue(WPARAM, LPARAM) {
    return ::GlobalAddAtom(CurrentValueText());
}

// Packs the current field's kind into one number: exactly one of 2, 4, 8 or 16 for its basic kind,
// plus a bit for each status flag. A calculated field that is overridden and has a note gives 16 +
// 128 + 64 = 208. No field, or an end stop, gives 0.
LRESULT CFormWnd::CurrentFieldKind() const {
    const BYTE type = CurrentType();
    if (type == 0 || type == TYPE_END_STOP)
        return 0;
    const BYTE attributes = CurrentAttributes();
    const BYTE status = CurrentStatus();
    LRESULT kind;
    // The order of the tests decides: a protected field counts as 2 even if it is also calculated.
    if (attributes & ATTR_PROTECTED)
        kind = 2;
    else if ((attributes & ATTR_CALCULATED) && (attributes & ATTR_TRANSFERRED))
        kind = 4;
    else if (attributes & ATTR_CALCULATED)
        kind = 16;
    else
        kind = 8;
    if (status & FIELD_OVERRIDDEN)
        kind |= 128;
    if (status & FIELD_HAS_NOTE)
        kind |= 64;
    if (status & FIELD_BOOKKEEPER)
        kind |= 32;
    if (status & FIELD_ESTIMATED)
        kind |= 0x100;
    return kind;
}

LRESULT CFormWnd::OnGetFieldKind(WPARAM, LPARAM) {
    return CurrentFieldKind();
}

// Opens an edit on the current field. It does nothing while one is already open, which is why
// other methods can send WM_FIELD_ENTER without checking first; MayBeginEdit can still turn it
// down.
LRESULT CFormWnd::OnFieldEnter(WPARAM wParam, LPARAM) {
    if (!m_header || !m_header->currentRecord || IsEditing())
        return 0;
    if (!MayBeginEdit(static_cast<int>(wParam)))
        return 0;
    EnterCurrent(static_cast<int>(wParam));
    return 0;
}

// Closes the current field and returns 1 if its value was refused. The flag is cleared first, so
// that a refusal from an earlier attempt is not reported again.
LRESULT CFormWnd::OnFieldLeave(WPARAM wParam, LPARAM lParam) {
    m_valueRefused = FALSE;
    if (!m_header || !m_header->currentRecord)
        return 0;
    DispatchFieldType(WM_FIELD_LEAVE, wParam, lParam);
    return m_valueRefused ? 1 : 0;
}

// Redraws the current field through the handler for its type; unlike entering, this does not
// depend on whether an edit is open.
LRESULT CFormWnd::OnFieldRedisplay(WPARAM wParam, LPARAM lParam) {
    if (!m_header || !m_header->currentRecord)
        return 0;
    DispatchFieldType(WM_FIELD_REDISPLAY, wParam, lParam);
    return 0;
}
