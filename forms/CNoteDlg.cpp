/*
 * Shows one note in an edit box with bitmap buttons, and loads, saves and prints it. Setup reads
 * the stored value under m_key into m_text, fills the edit from it and clears the edit's modified
 * flag; that flag later decides whether OK saves and whether closing asks. Saving and printing
 * both start from WrappedText, so the lines stored and printed are broken as on screen. The key,
 * caption, field reference and value store have to be set before the dialog initialises, since
 * loading happens there. A note that is not document-backed takes the same path but never touches
 * the store.
 */
#include "forms/CNoteDlg.h"

#include <algorithm>
#include <cstring>

#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "controls/SeeThroughBrush.h"
#include "controls/util/DialogScaling.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageBox.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/Clipboard.h"
#include "printing/CPreview.h"
#include "printing/CPrintProgressDlg.h"

BEGIN_MESSAGE_MAP(CNoteDlg, CDialog)
ON_BN_CLICKED(IDC_NOTE_OK, OnOKButton)
ON_BN_CLICKED(IDC_NOTE_PRINT, OnPrint)
ON_BN_CLICKED(IDC_NOTE_CANCEL, OnCancelButton)
ON_EN_SETFOCUS(IDC_NOTE_EDIT, OnEditSetFocus)
ON_EN_CHANGE(IDC_NOTE_EDIT, OnEditChange)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
END_MESSAGE_MAP()

namespace {

CBMPLibrary* SharedBitmaps() {
    IShellHost* shell = IShellHost::Get();
    return shell ? shell->GetSharedBitmaps() : nullptr;
}

} // namespace

// The four pictures load in a chain that stops at the first failure, and only a full set turns the
// note colours on. With m_hasColours unset, OnCtlColor leaves every control to the base class. The
// image objects exist in either case, so the paint code tests IsEmpty and not the pointers.
CNoteDlg::CNoteDlg(CWnd* pParent, BYTE documentBacked)
    : CDialog(IDD, pParent), m_documentBacked(documentBacked) {
    m_background = std::make_unique<CBMPImage>();
    m_title = std::make_unique<CBMPImage>();
    m_topLine = std::make_unique<CBMPImage>();
    m_bottomLine = std::make_unique<CBMPImage>();
    CBMPLibrary* library = SharedBitmaps();
    if (library && library->LoadBitmap("NOTE_BCKG", *m_background) &&
        library->LoadBitmap("NOTE_TITLE", *m_title) &&
        library->LoadBitmap("NOTE_TOPLINE", *m_topLine) &&
        library->LoadBitmap("NOTE_BOTLINE", *m_bottomLine)) {
        // The program draws with the yellow note colour unless a display
        // setting asks for the quieter one; none does yet.  The edit draws
        // its text over its brush, so the brush carries the text's
        // background: a white one would hide the yellow.
        const BOOL quietColours = FALSE;
        m_editColour = quietColours ? kNoteColour256 : kNoteColour;
        m_editBrush.CreateSolidBrush(m_editColour);
        m_hasColours = TRUE;
    }
}

CNoteDlg::~CNoteDlg() = default;

// A key longer than m_key is cut to fit and stays terminated; null gives an empty key.
void CNoteDlg::SetKey(LPCTSTR key) {
    std::snprintf(m_key, sizeof m_key, "%s", key ? key : "");
}

// Keeps its own copy, so the caller's reference need not outlive the call; null drops an earlier
// one.
void CNoteDlg::SetFieldRef(const notes::FieldRef* ref) {
    if (ref)
        m_fieldRef = std::make_unique<notes::FieldRef>(*ref);
    else
        m_fieldRef.reset();
}

// A store set on the dialog wins, then the current document's, then the one bound to the form
// module. The form module is asked only when there is no shell or no open document. The result can
// be null, and callers test for it.
CQORDataObject* CNoteDlg::Values() const {
    if (m_pValues)
        return m_pValues;
    if (IShellHost* shell = IShellHost::Get())
        if (CQORDoc* doc = shell->GetCurrentDocument())
            return doc->GetDataObject();
    CFormModule* holder = CFormModule::GetFormModule();
    return holder ? holder->GetBoundValues() : nullptr;
}

void CNoteDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTE_EDIT, m_edit);
}

BOOL CNoteDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_edit; the code below relies on that
    // window.
    CDialog::OnInitDialog();
    if (CWnd* reference = GetDlgItem(IDC_SIZE_REFERENCE)) {
        CRect r;
        reference->GetClientRect(&r);
        // A reference of no size gives no scale; the controls stay put.
        if (r.Width() > 0 && r.Height() > 0)
            ScaleDialogControls(this, kDesignWidth / r.Width(), kDesignHeight / r.Height());
    }
    IShellHost* shell = IShellHost::Get();
    CBMPLibrary* library = SharedBitmaps();
    CAnimTimer* timer = shell ? shell->GetSharedAnimTimer() : nullptr;
    if (library && timer) {
        struct {
            std::unique_ptr<CBMPButton>& button;
            int id;
            const char* bitmap;
            UINT style; // the print picture is the to-do list's, of five frames
        } buttons[] = {{m_okButton, IDC_NOTE_OK, "OK", 1},
                       {m_cancelButton, IDC_NOTE_CANCEL, "CANCEL", 1},
                       {m_printButton, IDC_NOTE_PRINT, "TODO_PRINT", 2}};
        for (auto& b : buttons) {
            CWnd* plain = GetDlgItem(b.id);
            if (!plain)
                continue;
            // The pictures carry the buttons\' words.
            auto button = std::make_unique<CBMPButton>(*library, *timer);
            // Ownership moves to the member only when subclassing worked. Otherwise the bitmap
            // button is destroyed at the end of the pass and the plain control stays in use.
            if (button->SubclassBitmap(plain, b.style, FALSE, b.bitmap, ""))
                b.button = std::move(button);
        }
    }
    if (m_documentBacked) {
        if (CQORDataObject* values = Values()) {
            // A size of 0 means nothing is stored under the key, and m_text is left as it was.
            const WORD size = values->GetValueSize(m_key);
            if (size != 0) {
                std::vector<BYTE> stored(size);
                values->GetValue(m_key, stored.data());
                notes::LoadStoredNote(stored.data(), stored.size(), m_text, sizeof m_text);
            }
        }
    }
    if (m_edit.m_hWnd) {
        m_edit.SetFont(CFont::FromHandle(static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT))));
        m_edit.LimitText(notes::kEditLimit);
        m_edit.SetWindowText(m_text);
        // Filling the edit must not count as a change by the user, or OK would save and closing
        // would ask about an untouched note.
        m_edit.SetModify(FALSE);
    }
    if (!m_caption.IsEmpty())
        SetWindowText(m_caption);
    PlaceDialog();
    UpdateEditScrollBar();
    return TRUE;
}

void CNoteDlg::PlaceDialog() {
    // The controls were scaled to the design page; the page is the size of
    // the background picture (the design size without it), framed by the
    // dialog's caption and border.
    int width = static_cast<int>(kDesignWidth);
    int height = static_cast<int>(kDesignHeight);
    if (!m_background->IsEmpty()) {
        width = m_background->GetWidth();
        height = m_background->GetHeight();
    }
    CRect frame, client;
    GetWindowRect(&frame);
    GetClientRect(&client);
    // Window size minus client size is what caption and border take. With a frame 406 wide around
    // a client area of 400, 6 is added to the picture's width.
    width += frame.Width() - client.Width();
    height += frame.Height() - client.Height();
    CWnd* main = AfxGetMainWnd();
    CRect over;
    if (main && main->m_hWnd)
        main->GetWindowRect(&over);
    else
        CWnd::GetDesktopWindow()->GetWindowRect(&over);
    // Centres on the main window, or on the desktop without one. A main window at left 100 and 800
    // wide puts a 400 wide dialog at 100 + (800 - 400) / 2 = 300.
    MoveWindow(over.left + (over.Width() - width) / 2, over.top + (over.Height() - height) / 2,
               width, height, FALSE);
}

// Shows the vertical bar only when the text is taller than the edit's formatting rectangle. The
// line count includes wrapped lines: 12 lines of height 13 need 156, so a rectangle of 150 gets
// the bar and one of 156 does not. Without a device context the height stays 0 and the bar is
// hidden.
void CNoteDlg::UpdateEditScrollBar() {
    if (!m_edit.m_hWnd)
        return;
    CRect format;
    m_edit.SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    TEXTMETRIC tm = {};
    CDC* dc = m_edit.GetDC();
    if (dc) {
        CFont* font = m_edit.GetFont();
        CGdiObject* old = font ? dc->SelectObject(font) : nullptr;
        dc->GetTextMetrics(&tm);
        if (old)
            dc->SelectObject(old);
        m_edit.ReleaseDC(dc);
    }
    const int needed = m_edit.GetLineCount() * static_cast<int>(tm.tmHeight);
    m_edit.ShowScrollBar(SB_VERT, needed > format.Height());
}

void CNoteDlg::OnEditSetFocus() {}

void CNoteDlg::OnEditChange() {
    UpdateEditScrollBar();
}

std::string CNoteDlg::WrappedText() {
    if (!m_edit.m_hWnd)
        return std::string();
    // With formatting on, the edit returns its text with soft break marks where it wraps. The
    // length has to be read after this call, since the marks add to it, and formatting is switched
    // off again so that later reads get the plain text.
    m_edit.FmtLines(TRUE);
    // The whole text: a long wrapped note grows by its break marks and must
    // keep its tail.
    const int length = m_edit.GetWindowTextLength();
    std::vector<char> raw(static_cast<size_t>(length) + 1, '\0');
    m_edit.GetWindowText(raw.data(), length + 1);
    m_edit.FmtLines(FALSE);
    return raw.data();
}

void CNoteDlg::TakeAndSave() {
    std::string text;
    if (m_edit.m_hWnd)
        text = notes::HardenBreaks(WrappedText().c_str());
    // m_text is refreshed by the routine that loads a stored note, with the terminator counted in
    // the size. Save gets the full string, so the size of m_text does not limit what is stored.
    notes::LoadStoredNote(reinterpret_cast<const BYTE*>(text.c_str()), text.size() + 1, m_text,
                          sizeof m_text);
    Save(text);
}

void CNoteDlg::Save(const std::string& text) {
    if (!m_documentBacked)
        return;
    CQORDataObject* values = Values();
    if (!values)
        return;
    // An emptied note removes its value instead of storing a lone terminator.
    if (text.empty()) {
        values->RemoveValue(m_key);
        return;
    }
    // A value holds at most 65535 bytes; the edit never comes near it.
    const size_t size = std::min<size_t>(text.size() + 1, 0xFFFF);
    std::vector<char> bytes(text.begin(), text.end());
    // "abc" gives size 4, and the resize adds the terminator. A text of 70000 characters gives
    // 65535, the resize cuts it, and the next line turns the last byte kept into the terminator.
    bytes.resize(size, '\0');
    bytes[size - 1] = '\0';
    values->SetValue(m_key, bytes.data(), static_cast<WORD>(size));
}

void CNoteDlg::OnOK() {
    OnOKButton();
}

// The dialog's result is 1 only when a changed note was taken over; OK on an unchanged note
// returns 0, just as cancelling does.
void CNoteDlg::OnOKButton() {
    if (!m_edit.m_hWnd || !m_edit.GetModify()) {
        EndDialog(0);
        return;
    }
    TakeAndSave();
    // EndDialog only marks the modal loop to finish, so the lines after it still run.
    EndDialog(1);
    if (IShellHost* shell = IShellHost::Get())
        if (CQORDoc* doc = shell->GetCurrentDocument())
            doc->SetModifiedFlag(TRUE);
}

// Cancelling drops changes without asking; only OnClose puts the question.
void CNoteDlg::OnCancel() {
    EndDialog(0);
}

void CNoteDlg::OnCancelButton() {
    OnCancel();
}

void CNoteDlg::OnClose() {
    if (!m_edit.m_hWnd || !m_edit.GetModify()) {
        EndDialog(0);
        return;
    }
    const int answer = ::MessageBox(m_hWnd, "Do you want to save your changes?", m_caption,
                                    MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        OnOKButton();
    } else if (answer == IDNO) {
        EndDialog(0);
    } else {
        // Cancel in the message box, or a box that failed to open, keeps the dialog and its text.
        m_edit.SetFocus();
    }
}

void CNoteDlg::OnUpdateEditCopy(CCmdUI* pCmdUI) {
    int start = 0, end = 0;
    if (m_edit.m_hWnd)
        m_edit.GetSel(start, end);
    // Without an edit window both ends stay 0, which disables the command.
    pCmdUI->Enable(end > start);
}

void CNoteDlg::OnUpdateEditCut(CCmdUI* pCmdUI) {
    OnUpdateEditCopy(pCmdUI);
}

void CNoteDlg::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_TEXT) ||
                   ::IsClipboardFormatAvailable(CF_OEMTEXT));
}

// The placeholder control gives position and size, converted from screen to client coordinates.
// Magenta pixels of the picture are left undrawn.
void CNoteDlg::DrawPictureAt(CDC* dc, CBMPImage* image, int placeId) {
    CWnd* place = GetDlgItem(placeId);
    if (!place || image->IsEmpty())
        return;
    CRect r;
    place->GetWindowRect(&r);
    ScreenToClient(&r);
    image->DrawTransparent(dc, r.left, r.top, r.Width(), r.Height(), 0, 0, RGB(255, 0, 255));
}

void CNoteDlg::OnPaint() {
    CPaintDC dc(this);
    // The background goes first, because the other pictures are laid over it.
    if (!m_background->IsEmpty())
        m_background->DrawTransparent(&dc, 0, 0, m_background->GetWidth(),
                                      m_background->GetHeight(), 0, 0, RGB(255, 0, 255));
    DrawPictureAt(&dc, m_title.get(), IDC_TITLE_PLACE);
    DrawPictureAt(&dc, m_topLine.get(), IDC_TOPLINE_PLACE);
    DrawPictureAt(&dc, m_bottomLine.get(), IDC_BOTLINE_PLACE);
}

HBRUSH CNoteDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (!m_hasColours)
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    switch (nCtlColor) {
    case CTLCOLOR_EDIT:
    case CTLCOLOR_MSGBOX:
        // The edit paints behind its characters with this colour, so it has to match the brush.
        // The brush stays owned by the dialog and must live as long as the edit.
        pDC->SetBkColor(m_editColour);
        pDC->SetTextColor(RGB(0, 0, 0));
        return static_cast<HBRUSH>(m_editBrush.GetSafeHandle());
    default:
        if (HBRUSH brush = SeeThroughBrush(pDC, nCtlColor))
            return brush;
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
}

// The progress window is modeless, so the flag keeps a second print request from starting while
// one is running.
void CNoteDlg::OnPrint() {
    if (m_printing)
        return;
    m_printing = TRUE;
    PrintNote();
    m_printing = FALSE;
}

// Expects a started page and leaves the last one open for the caller to end. FALSE means a page
// change failed; a stop through the callback returns TRUE.
BOOL CNoteDlg::PrintPages(CDC* dc, const CString& heading, const CString& label,
                          const std::vector<std::string>& lines,
                          const std::function<BOOL()>& aborted) {
    TEXTMETRIC tm = {};
    dc->GetTextMetrics(&tm);
    const int lineHeight = static_cast<int>(tm.tmHeight + tm.tmExternalLeading);
    // In this mode TextOut writes at the current position and ignores its own coordinates, which
    // is why each line is preceded by MoveTo.
    dc->SetTextAlign(TA_UPDATECP);
    int y = 0;
    auto line = [&](int x, const CString& text) {
        dc->MoveTo(x, y);
        dc->TextOut(x, y, text);
        y += lineHeight;
    };
    const CString prefix = "Note: ";
    line(0, prefix + heading);
    // The label is indented by the width of the prefix, so it lines up under the heading's text.
    if (!label.IsEmpty())
        line(dc->GetTextExtent(prefix).cx, label);
    line(0, CString('-', 80));
    size_t printed = 0;
    for (const std::string& text : lines) {
        line(0, CString(text.c_str()));
        ++printed;
        if (aborted && aborted())
            return TRUE;
        // A page ends after every 50th line; the next begins only when a
        // line is left for it, so no page is left blank at the end.
        if (printed % notes::kLinesPerPage == 0 && printed < lines.size()) {
            if (dc->EndPage() <= 0 || dc->StartPage() <= 0)
                return FALSE;
            y = 0;
        }
    }
    return TRUE;
}

void CNoteDlg::PrintNote() {
    CWaitCursor wait;
    CPrintProgressDlg progress(this);
    progress.Create(CPrintProgressDlg::IDD, this);
    // The text is taken before a printer is requested, so the whole job prints this one snapshot.
    const std::string text = WrappedText();
    auto endProgress = [&] {
        if (progress.m_hWnd)
            progress.DestroyWindow();
    };
    HDC hdc = CPreview::GetPrinterDC(FALSE, nullptr, FALSE, nullptr);
    if (!hdc) {
        endProgress();
        CPreview::ReportPrintError();
        return;
    }
    CWnd* main = AfxGetMainWnd();
    CWnd* popup = main && main->m_hWnd ? main->GetLastActivePopup() : nullptr;
    if (popup)
        popup->EnableWindow(FALSE);
    if (progress.m_hWnd)
        progress.SetDlgItemText(CPrintProgressDlg::IDC_TEXT, "\nPrinting Note");
    CDC* dc = CDC::FromHandle(hdc);
    // GDI needs the abort procedure in place before StartDoc.
    dc->SetAbortProc(CPreview::AbortProc);
    dc->SelectStockObject(DEVICE_DEFAULT_FONT);

    // The caption serves as heading unless a field reference and a form module supply the form
    // copy's title and line text.
    CString heading = m_caption;
    CString label;
    if (m_fieldRef) {
        if (CFormModule* holder = CFormModule::GetFormModule()) {
            holder->GetFormCopyTitle(m_fieldRef->form, m_fieldRef->copy, heading, 98);
            holder->GetFormLineText(m_fieldRef->form, m_fieldRef->Type(), m_fieldRef->Index(),
                                    label);
        }
    }
    const char* appName = AfxGetAppName();
    BOOL ok = dc->StartDoc(appName && *appName ? appName : "Quorvane") > 0;
    ok = ok && dc->StartPage() > 0;
    if (ok) {
        // The abort procedure returns zero to stop, so its answer is inverted for PrintPages. Each
        // later step runs only if those before it succeeded, and a failure discards the document.
        ok = PrintPages(dc, heading, label, notes::SplitNoteLines(text.c_str()),
                        [hdc] { return !CPreview::AbortProc(hdc, 0); });
        ok = ok && dc->EndPage() > 0;
        ok = ok && dc->EndDoc() > 0;
        if (!ok)
            dc->AbortDoc();
    }
    // A job the user stopped gets no failure message.
    if (!ok && !CPreview::IsAborted())
        AfxMessageBox("Unable to complete printing.");
    // The popup is enabled before the progress window goes, so that Windows has an enabled window
    // to activate. The device context is given up last, after its final use.
    if (popup)
        popup->EnableWindow(TRUE);
    endProgress();
    CPreview::EndPrinting(hdc, nullptr);
    if (m_edit.m_hWnd)
        m_edit.SetFocus();
}
