/*
 * Lets the user pick a form from a federal and a state list box, then open it, delete a copy of it
 * or read its help. OnInitialUpdate restores two check box choices and fills the lists from the
 * form module, with the form number as the item data of each line. Commands call GetSelectedForm
 * to turn the selection back into m_form; opening and help then go to the navigator as paths. The
 * focus handlers keep a selection visible in one list at a time, remember the other, and post
 * WM_FORMSLIST_RECORD so that the navigator learns the positions.
 */
#include "forms/CFormsListView.h"

#include "controls/TiledBackground.h"
#include "forms/CFormCopiesDlg.h"
#include "forms/FormCopies.h"

#include <cstring>

#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/FieldReference.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "controls/util/DialogScaling.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageBox.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNCREATE(CFormsListView, CFormView)

BEGIN_MESSAGE_MAP(CFormsListView, CFormView)
ON_BN_CLICKED(IDC_CLOSE, OnCloseButton)
ON_BN_CLICKED(IDC_ALL_STATES, OnViewFormsForAllStates)
ON_BN_CLICKED(IDC_INTERVIEW, OnOpenFederalFormUsingQuestionAndAnswer)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelp)
ON_BN_CLICKED(IDC_OPEN_FORM, OnOpenForm)
ON_LBN_DBLCLK(IDC_FEDERAL_LIST, OnOpenForm)
ON_LBN_DBLCLK(IDC_STATE_LIST, OnOpenForm)
ON_LBN_SELCHANGE(IDC_FEDERAL_LIST, OnSelChangeFederalList)
ON_LBN_SELCHANGE(IDC_STATE_LIST, OnSelChangeStateList)
ON_LBN_SETFOCUS(IDC_FEDERAL_LIST, OnSetFocusFederalList)
ON_LBN_SETFOCUS(IDC_STATE_LIST, OnSetFocusStateList)
ON_MESSAGE(WM_FORMSLIST_RECORD, OnRecordPositions)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kStateBandColour = RGB(134, 145, 169);
constexpr COLORREF kFederalBandColour = RGB(149, 167, 205);
// DrawPicture passes this colour as the transparent one, so pixels of exactly this magenta let the
// tiled background show through.
constexpr COLORREF kKey = RGB(255, 0, 255);

// The part of a form name after its four-character prefix, or null for a
// name too short to have one.
const char* NameTail(LPCTSTR name) {
    if (!name || std::strlen(name) < 5)
        return nullptr;
    return name + 4;
}

// Gives an empty string when the reference resolves to no form, which callers take to mean that
// the value is not known.
CString FieldText(LPCTSTR reference) {
    FieldReference ref;
    ParseFieldReference(ref, reference, 1, 0);
    CString text;
    if (ref.form)
        FormatFieldValue(text, ref);
    return text;
}

} // namespace

// The test looks behind the four-character prefix: "I0QOTXIN" has the tail "TXIN" and so counts as
// federal, as does a tail that starts with "US". A null tail, from a missing or short name, is not
// federal.
BOOL CFormsListView::IsFederalForm(LPCTSTR name) {
    const char* tail = NameTail(name);
    return tail && (std::strncmp(tail, "US", 2) == 0 || std::strncmp(tail, "TXIN", 4) == 0);
}

// Federal names are ruled out before the state is compared. Otherwise "I0QOTXIN" would match the
// state "TX" and appear in both lists. With allStates set, any remaining name of five or more
// characters passes; without it, a null or one-letter state matches nothing, so the list stays
// empty.
BOOL CFormsListView::IsStateForm(LPCTSTR name, LPCTSTR state, BOOL allStates) {
    // A number without a form has no name and is never listed.
    const char* tail = NameTail(name);
    if (!tail || IsFederalForm(name))
        return FALSE;
    if (allStates)
        return TRUE;
    return state && std::strlen(state) >= 2 && std::strncmp(tail, state, 2) == 0;
}

CString CFormsListView::TabAfterFormNumber(const CString& description) {
    CString out = description;
    // Index 12 is the thirteenth character, and the length test makes sure that text follows it. A
    // description with anything but a blank there is returned unchanged, so a longer form number
    // is not cut.
    if (out.GetLength() > 13 && out[12] == ' ')
        out.SetAt(12, '\t');
    return out;
}

CFormsListView::CFormsListView() : CFormView(IDD) {
    if (IShellHost* shell = IShellHost::Get())
        if (CQORDoc* doc = shell->GetCurrentDocument())
            m_pNavigator = doc->GetNavigator();
}

CFormsListView::~CFormsListView() = default;

CFormModule* CFormsListView::Holder() const {
    return CFormModule::GetFormModule();
}

// Tries the sources in a fixed order: the view's own pointer, the attached document, the shell's
// current document, then the values bound to the form module. A document that is found ends the
// search even if its data object is null, so callers must check the result.
CQORDataObject* CFormsListView::Values() const {
    if (m_pValues)
        return m_pValues;
    if (CQORDoc* doc = CQORDoc::From(m_pDocument))
        return doc->GetDataObject();
    if (IShellHost* shell = IShellHost::Get())
        if (CQORDoc* current = shell->GetCurrentDocument())
            return current->GetDataObject();
    CFormModule* holder = Holder();
    return holder ? holder->GetBoundValues() : nullptr;
}

CQORNavigator* CFormsListView::Navigator() const {
    if (m_pNavigator)
        return m_pNavigator;
    CQORDoc* doc = CQORDoc::From(m_pDocument);
    return doc ? doc->GetNavigator() : nullptr;
}

CString CFormsListView::StateOfBusiness() const {
    return FieldText("I0QOTXIN.1.ST1");
}

// The flags pass through local ints, so the members end up as exactly 0 or 1 in either direction.
// Handlers that read m_allStates or m_interview call UpdateData(TRUE) first to pick up the current
// check marks.
void CFormsListView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATE_LIST, m_stateList);
    DDX_Control(pDX, IDC_FEDERAL_LIST, m_federalList);
    int allStates = m_allStates ? 1 : 0;
    int interview = m_interview ? 1 : 0;
    DDX_Check(pDX, IDC_ALL_STATES, allStates);
    DDX_Check(pDX, IDC_INTERVIEW, interview);
    m_allStates = allStates ? 1 : 0;
    m_interview = interview ? 1 : 0;
}

// The image objects and band brushes are made before the shell is asked for anything. Without a
// library or timer the view can therefore still paint its bands, and DrawPicture finds images that
// are merely empty.
void CFormsListView::MakePictures() {
    m_formPicture = std::make_unique<CBMPImage>();
    m_shadowOne = std::make_unique<CBMPImage>();
    m_shadowTwo = std::make_unique<CBMPImage>();
    m_background = std::make_unique<CBMPImage>();
    m_stepOne = std::make_unique<CBMPImage>();
    m_stepTwo = std::make_unique<CBMPImage>();
    m_stateBand.CreateSolidBrush(kStateBandColour);
    m_federalBand.CreateSolidBrush(kFederalBandColour);
    IShellHost* shell = IShellHost::Get();
    CBMPLibrary* library = shell ? shell->GetSharedBitmaps() : nullptr;
    CAnimTimer* timer = shell ? shell->GetSharedAnimTimer() : nullptr;
    if (!library || !timer)
        return;
    // A picture the library lacks leaves its place empty: the list works
    // without it, and nothing above the view would catch a throw.
    library->LoadBitmap("FORMSLIST_FORM", *m_formPicture);
    library->LoadBitmap("FORMSLIST_SHADOW1", *m_shadowOne);
    library->LoadBitmap("FORMSLIST_SHADOW2", *m_shadowTwo);
    library->LoadBitmap("FORM_BCKG", *m_background);
    library->LoadBitmap("FORMSLIST_STEPONE", *m_stepOne);
    library->LoadBitmap("FORMSLIST_STEPTWO", *m_stepTwo);
    // The first member is a reference to the owning pointer in the view, so storing through the
    // table in the loop below fills m_openButton and the others directly.
    struct {
        std::unique_ptr<CBMPButton>& button;
        int id;
        const char* bitmap;
    } buttons[] = {{m_openButton, IDC_OPEN_FORM, "FORMSLIST_JUMPTO"},
                   {m_closeButton, IDC_CLOSE, "FORMSLIST_CLOSE"},
                   {m_helpButton, IDC_HELP_BUTTON, "FORMSLIST_HELP"},
                   {m_deleteButton, IDC_DELETE, "FORMSLIST_DELETE"}};
    for (auto& b : buttons) {
        CWnd* plain = GetDlgItem(b.id);
        if (!plain)
            continue;
        // The pictures carry the buttons\' words.
        auto button = std::make_unique<CBMPButton>(*library, *timer);
        // Ownership moves to the view only when subclassing succeeds. On failure the local object
        // is destroyed and the plain dialog button stays in use.
        if (button->SubclassBitmap(plain, 1, FALSE, b.bitmap, ""))
            b.button = std::move(button);
    }
}

void CFormsListView::OnInitialUpdate() {
    // A repeated call must do nothing: it would create the brushes, subclass the buttons and
    // refill the lists a second time.
    if (m_initialised)
        return;
    m_initialised = TRUE;
    CFormView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    ScaleDialogControls(this, 0, 0);
    MakePictures();

    CQORDataObject* values = Values();
    DWORD stored = 0;
    // Interview mode is on when no value is stored; a stored value is reduced to 0 or 1.
    m_interview = values && values->GetValue("MODUFL IVIEW", stored) ? (stored ? 1 : 0) : 1;
    if (values && values->GetValue("MODUFL ALLSTATES", stored))
        m_allStates = stored ? 1 : 0;
    else
        m_allStates = StateOfBusiness().IsEmpty() ? 1 : 0;

    // Sends the flags just read to the check boxes. The base class call above ran before they were
    // known.
    UpdateData(FALSE);
    // The stops match the text built by FormLine. A federal line has two tabs, after the form
    // number and before the copy count; a state line has just the one before the count, so its
    // stop equals the second federal one.
    int federalStops[] = {48, 188};
    int stateStop = 188;
    if (m_federalList.m_hWnd)
        m_federalList.SetTabStops(2, federalStops);
    if (m_stateList.m_hWnd)
        m_stateList.SetTabStops(1, &stateStop);
    FillFederalList();
    FillStateList();
    for (int id : {IDC_CLOSE, IDC_OPEN_FORM, IDC_HELP_BUTTON})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(SW_SHOW);

    const CString business = FieldText("I0QOTXIN.1.A6");
    if (!business.IsEmpty()) {
        CString title;
        title.Format("Forms List for %s", static_cast<LPCTSTR>(business));
        SetDlgItemText(IDC_TITLE, title);
    }
}

// Builds "description, tab, number of existing copies". The holder is used without a check, so
// callers must make sure that there is a form module first.
CString CFormsListView::FormLine(WORD form, BOOL federal) {
    CFormModule* holder = Holder();
    CString description;
    holder->GetFormDescription(form, description);
    if (federal)
        description = TabAfterFormNumber(description);
    CString line;
    line.Format("%s\t%i", static_cast<LPCTSTR>(description),
                static_cast<int>(holder->CountCopies(COPY_EXISTS, form, 4)));
    return line;
}

void CFormsListView::FillFederalList() {
    CFormModule* holder = Holder();
    if (!holder || !m_federalList.m_hWnd)
        return;
    m_federalList.ResetContent();
    const WORD count = holder->GetCode14();
    // Form numbers start at 1, which leaves 0 free to mean "no form" in m_form. The counter is an
    // int because a WORD could never pass a count of 65535 and the loop would not end.
    for (int form = 1; form <= count; ++form) {
        char name[16] = {};
        holder->GetFormName(static_cast<WORD>(form), name, sizeof name);
        if (!IsFederalForm(name))
            continue;
        const int index = m_federalList.AddString(FormLine(static_cast<WORD>(form), TRUE));
        // Lines and form numbers do not run in step, since names that fail the test are skipped.
        // The number is therefore kept with the line, at the index AddString returned, which also
        // holds if the list box sorts.
        m_federalList.SetItemData(index, static_cast<DWORD_PTR>(form));
    }
    m_federalList.SetCurSel(0);
    // Taking the focus makes the list box notify its parent at once, so OnSetFocusFederalList can
    // run before this call returns.
    m_federalList.SetFocus();
}

// Reads m_allStates, so that flag must be current before the call. Emptying the list also drops
// its selection, and none is set afterwards.
void CFormsListView::FillStateList() {
    CFormModule* holder = Holder();
    if (!holder || !m_stateList.m_hWnd)
        return;
    m_stateList.ResetContent();
    const CString state = StateOfBusiness();
    const WORD count = holder->GetCode14();
    for (int form = 1; form <= count; ++form) {
        char name[16] = {};
        holder->GetFormName(static_cast<WORD>(form), name, sizeof name);
        if (!IsStateForm(name, state, m_allStates))
            continue;
        const int index = m_stateList.AddString(FormLine(static_cast<WORD>(form), FALSE));
        m_stateList.SetItemData(index, static_cast<DWORD_PTR>(form));
    }
}

// Besides returning the list, this sets m_form, which the callers read straight afterwards. The
// federal list wins if both have a selection. With none in either, m_form becomes 0 and the result
// is null.
CListBox* CFormsListView::GetSelectedForm() {
    const int federal = m_federalList.m_hWnd ? m_federalList.GetCurSel() : LB_ERR;
    const int state = m_stateList.m_hWnd ? m_stateList.GetCurSel() : LB_ERR;
    if (federal == LB_ERR && state == LB_ERR) {
        m_form = 0;
        return nullptr;
    }
    CListBox* list = federal != LB_ERR ? &m_federalList : &m_stateList;
    m_form = static_cast<WORD>(list->GetItemData(federal != LB_ERR ? federal : state));
    return list;
}

BYTE CFormsListView::ChooseFormCopy(CopyMode mode, WORD form, BYTE& copy, BOOL allowNew) {
    return ::ChooseFormCopy(mode == kDeleteCopy ? CFormCopiesDlg::kDelete : CFormCopiesDlg::kOpen,
                            form, copy, allowNew);
}

void CFormsListView::Navigate(LPCTSTR path) {
    if (CQORNavigator* nav = Navigator())
        nav->Navigate(nullptr, path);
}

void CFormsListView::OnOpenForm() {
    CListBox* list = GetSelectedForm();
    if (!list || m_form == 0)
        return;
    BYTE copy = 0;
    if (!ChooseFormCopy(kOpenCopy, m_form, copy, TRUE)) {
        // The copies dialog may have made or deleted copies.
        RefreshFormEntry(*list);
        return;
    }
    m_copy = copy;
    // Fetches the interview check mark as it stands now, before it decides which kind of path is
    // built.
    UpdateData(TRUE);
    CString path;
    // Interviews exist here for the federal list alone; a state form opens as a plain form even
    // with the box checked. Form 12, copy 2, from the state list gives "/FORM/12/2".
    if (m_interview && list == &m_federalList) {
        CQORNavigator* nav = Navigator();
        INavigatorHost* host = nav ? nav->GetHost() : nullptr;
        if (!host || !host->HasMainWindow())
            return;
        // Form 109 has a fixed interview name and goes to copy 1 whatever copy was chosen. Other
        // forms use their own name, so the path for form 12, copy 2, ends in ".IVW/12/2".
        if (m_form == 109) {
            path.Format("/CInterviewWin/ABOUT.IVW/%d/1", 109);
        } else {
            char name[16] = {};
            Holder()->GetFormName(m_form, name, sizeof name);
            path.Format("/CInterviewWin/%s.IVW/%d/%d", name, static_cast<int>(m_form),
                        static_cast<int>(m_copy));
        }
    } else {
        path.Format("/FORM/%i/%i", static_cast<int>(m_form), static_cast<int>(m_copy));
    }
    Navigate(path);
}

void CFormsListView::OnCloseButton() {
    if (CQORNavigator* nav = Navigator())
        nav->CloseLevels(1);
}

void CFormsListView::OnViewFormsForAllStates() {
    // Must come before the value is stored and the list refilled, as both use m_allStates and it
    // still holds the state from before the click.
    UpdateData(TRUE);
    if (CQORDataObject* values = Values())
        values->SetValue("MODUFL ALLSTATES", &m_allStates, sizeof m_allStates);
    FillStateList();
    if (!m_allStates) {
        EnableButton(IDC_OPEN_FORM, FALSE);
        EnableButton(IDC_HELP_BUTTON, FALSE);
    }
}

void CFormsListView::OnOpenFederalFormUsingQuestionAndAnswer() {
    UpdateData(TRUE);
    if (CQORDataObject* values = Values())
        values->SetValue("MODUFL IVIEW", &m_interview, sizeof m_interview);
}

void CFormsListView::OnDelete() {
    CWnd* deleteButton = GetDlgItem(IDC_DELETE);
    if (deleteButton && !deleteButton->IsWindowEnabled()) {
        ::MessageBeep(1);
        return;
    }
    CFormModule* holder = Holder();
    CListBox* list = GetSelectedForm();
    if (!holder || !list || m_form == 0)
        return;
    BYTE copy = 0;
    if (!ChooseFormCopy(kDeleteCopy, m_form, copy, TRUE))
        return;
    CString title;
    // The title is fetched while the copy still exists, because the message after the deletion
    // needs it too.
    holder->GetFormCopyTitle(m_form, copy, title, 98);
    const char* app = AfxGetAppName() ? AfxGetAppName() : "";
    // The second button is the default, so pressing Enter by reflex answers No.
    const int answer = ::MessageBox(m_hWnd, title + "\n\nDo you want to delete this form?", app,
                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer == IDYES) {
        // The view's own document is marked as changed if there is one, otherwise the shell's
        // current document.
        if (CDocument* doc = m_pDocument)
            doc->SetModifiedFlag(TRUE);
        else if (IShellHost* shell = IShellHost::Get())
            if (CQORDoc* current = shell->GetCurrentDocument())
                current->SetModifiedFlag(TRUE);
        CWaitCursor wait;
        holder->DeleteFormCopy(m_form, copy);
        // Asked directly after DeleteFormCopy, which may have left the copy in place because other
        // forms feed data into it.
        if (holder->IsCopyKept()) {
            CString kept;
            kept.Format("%s was not deleted because forms exist that are transferring data to "
                        "this form.",
                        static_cast<LPCTSTR>(title));
            ::MessageBox(m_hWnd, kept, app, MB_ICONINFORMATION);
        }
        if (holder->CountCopies(COPY_EXISTS, m_form, 4) == 0) {
            EnableButton(IDC_DELETE, FALSE);
            // Moves the focus off the Delete button, which has just been disabled and could
            // otherwise hold the keyboard without reacting to it.
            list->SetFocus();
        }
    }
    RefreshFormEntry(*list);
}

void CFormsListView::OnHelp() {
    CFormModule* holder = Holder();
    if (!holder || !GetSelectedForm() || m_form == 0)
        return;
    // Has to run before the path is built: its result is not used here, and the topic is read back
    // from the holder on the next line.
    holder->GetFormHelpTopic(m_form, 0);
    const CString path = CFormModule::FormHelpPath(holder->GetCurrentHelpTopic());
    if (!path.IsEmpty())
        Navigate(path);
}

// A list box cannot change the text of a line in place, so the line is deleted and inserted again
// with a fresh copy count. InsertString does not sort, so the position is kept, but item data and
// selection are lost with the old line and must be set again. SetCurSel from code sends no
// selection notice, so no handler runs.
void CFormsListView::RefreshFormEntry(CListBox& list) {
    const int index = list.GetCurSel();
    if (index == LB_ERR || m_form == 0 || !Holder())
        return;
    list.DeleteString(static_cast<UINT>(index));
    const int at = list.InsertString(index, FormLine(m_form, &list == &m_federalList));
    list.SetItemData(at, m_form);
    list.SetCurSel(at);
}

void CFormsListView::EnableButton(int id, BOOL enable) {
    if (CWnd* button = GetDlgItem(id))
        button->EnableWindow(enable);
}

// Delete is enabled if at least one copy exists and does not meet the kept test. If copy 1 exists
// but is kept, slot 2 is empty and copy 3 exists and is not kept, the loop stops at 3 with
// deletable set. With no line selected in either list the button stays as it was. Calling this
// also refreshes m_form through GetSelectedForm.
void CFormsListView::UpdateDeleteButton() {
    if (!GetSelectedForm())
        return;
    if (m_form == 0) {
        EnableButton(IDC_DELETE, FALSE);
        EnableButton(IDC_HELP_BUTTON, FALSE);
        return;
    }
    CFormModule* holder = Holder();
    BOOL deletable = FALSE;
    const int slots = holder ? holder->QueryForm(COPIES_ALL, m_form) : 0;
    // Copy numbers are passed as a BYTE, so the loop ends at 255; 256 would wrap round to copy 0.
    for (int c = 1; c <= slots && c <= 255 && !deletable; ++c) {
        const BYTE copy = static_cast<BYTE>(c);
        if (holder->QueryFormCopy(COPY_EXISTS, m_form, copy) &&
            !holder->QueryFormCopy(kCopyKeptTest, m_form, copy))
            deletable = TRUE;
    }
    EnableButton(IDC_DELETE, deletable);
}

void CFormsListView::MoveFocusBetweenLists(CListBox& gaining, int gainingSelection,
                                           CListBox& losing, int& losingSelection) {
    const int selection = losing.GetCurSel();
    // If the losing list shows no selection, the value remembered earlier is kept rather than
    // overwritten with LB_ERR.
    if (selection != LB_ERR) {
        losingSelection = selection;
        losing.SetCurSel(-1);
    }
    // A negative key state means that the key is down. Only arrival by Tab brings back the
    // remembered line; with the mouse, the click itself selects a line.
    if (::GetKeyState(VK_TAB) < 0)
        gaining.SetCurSel(gainingSelection);
    UpdateDeleteButton();
    // Posted rather than called, so that the recording happens after the focus change and the
    // click behind it have been handled. At this point a clicked line may not be selected yet.
    PostMessage(WM_FORMSLIST_RECORD);
}

void CFormsListView::OnSetFocusFederalList() {
    MoveFocusBetweenLists(m_federalList, m_federalSelection, m_stateList, m_stateSelection);
    EnableButton(IDC_OPEN_FORM, TRUE);
    EnableButton(IDC_HELP_BUTTON, TRUE);
}

void CFormsListView::OnSetFocusStateList() {
    MoveFocusBetweenLists(m_stateList, m_stateSelection, m_federalList, m_federalSelection);
    // Unlike the federal list, this one may well be empty, for instance when no form matches the
    // state, and then there is nothing to open or explain.
    const BOOL any = m_stateList.GetCount() > 0;
    EnableButton(IDC_OPEN_FORM, any);
    EnableButton(IDC_HELP_BUTTON, any);
}

void CFormsListView::OnSelChangeFederalList() {
    const int selection = m_federalList.GetCurSel();
    // A click on the remembered line ends here as no change. The Delete button is still brought up
    // to date in that case by the message posted when the list gained the focus.
    if (selection == m_federalSelection)
        return;
    m_federalSelection = selection;
    UpdateDeleteButton();
    RecordListPositions();
}

void CFormsListView::OnSelChangeStateList() {
    const int selection = m_stateList.GetCurSel();
    if (selection == m_stateSelection)
        return;
    m_stateSelection = selection;
    UpdateDeleteButton();
    RecordListPositions();
}

// Handles the message posted by MoveFocusBetweenLists. The Delete button is worked out again
// because the selection may have been made after the focus handler looked at it.
LRESULT CFormsListView::OnRecordPositions(WPARAM, LPARAM) {
    RecordListPositions();
    UpdateDeleteButton();
    return 1;
}

void CFormsListView::RecordListPositions() {
    CQORNavigator* nav = Navigator();
    if (!nav || !m_federalList.m_hWnd || !m_stateList.m_hWnd)
        return;
    const int values[5] = {m_federalList.GetTopIndex(), m_federalSelection,
                           m_stateList.GetTopIndex(), m_stateSelection,
                           ::GetFocus() == m_federalList.m_hWnd ? 1 : 0};
    nav->BuildFormsListUrl(values);
}

void CFormsListView::RestoreListPositions(int federalTop, int federalSelection, int stateTop,
                                          int stateSelection, BOOL focusFederal) {
    if (!m_federalList.m_hWnd || !m_stateList.m_hWnd)
        return;
    // Only the list with the focus shows its selection; the other keeps it
    // remembered for when it gets the focus by Tab, so that Open never acts
    // on a line the user does not see chosen.
    if (focusFederal) {
        // The focus is set first because it can run the focus handler, which saves the other
        // list's selection and may select a line here. The assignments that follow then replace
        // whatever the handler left.
        m_federalList.SetFocus();
        m_stateSelection = stateSelection;
        m_stateList.SetCurSel(-1);
        m_federalSelection = federalSelection;
        m_federalList.SetTopIndex(federalTop);
        // Comes after SetTopIndex because selecting a line scrolls it into view if needed, so the
        // chosen line is visible even when the recorded top line would hide it.
        m_federalList.SetCurSel(federalSelection);
        m_stateList.SetTopIndex(stateTop);
    } else {
        m_stateList.SetFocus();
        m_federalSelection = federalSelection;
        m_federalList.SetCurSel(-1);
        m_federalList.SetTopIndex(federalTop);
        m_stateSelection = stateSelection;
        m_stateList.SetTopIndex(stateTop);
        m_stateList.SetCurSel(stateSelection);
    }
    UpdateDeleteButton();
}

BOOL CFormsListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The dialog manager turns Enter into IDOK when there is no default button, so Enter opens the
    // selected form.
    if (LOWORD(wParam) == IDOK) {
        OnOpenForm();
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

int CFormsListView::OnVKeyToItem(UINT nKey, CListBox* pListBox, UINT nIndex) {
    if (nKey == VK_SPACE || nKey == VK_RETURN) {
        OnOpenForm();
        // The value -2 tells the list box that the key has been dealt with and that it should do
        // nothing more with it.
        return -2;
    }
    return CFormView::OnVKeyToItem(nKey, pListBox, nIndex);
}

int CFormsListView::OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex) {
    // Only a list that keeps no texts asks about characters; for the lists
    // here the key itself already opened the form.
    const DWORD style = pListBox && pListBox->m_hWnd ? pListBox->GetStyle() : 0;
    const BOOL keepsTexts =
        (style & LBS_HASSTRINGS) || !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
    if (nChar == ' ' && !keepsTexts) {
        OnOpenForm();
        return -2;
    }
    return CFormView::OnCharToItem(nChar, pListBox, nIndex);
}

void CFormsListView::OnDestroy() {
    CView::OnDestroy();
}

// Paints the strip behind a list's label, from the top of the label down to the top of the list
// and one pixel narrower than the list. A list from x 10 to 210 with its top at 60, under a label
// at 40, gives the band (10, 40, 209, 60). Window rectangles come in screen coordinates and must
// be converted first.
void CFormsListView::FillBand(CDC* dc, int labelId, int listId, CBrush& brush) {
    CWnd* label = GetDlgItem(labelId);
    CWnd* list = GetDlgItem(listId);
    if (!label || !list)
        return;
    CRect labelRect, listRect;
    label->GetWindowRect(&labelRect);
    list->GetWindowRect(&listRect);
    ScreenToClient(&labelRect);
    ScreenToClient(&listRect);
    const CRect band(listRect.left, labelRect.top, listRect.right - 1, listRect.top);
    dc->FillRect(&band, &brush);
}

BOOL CFormsListView::OnEraseBkgnd(CDC* pDC) {
    // Falls back to the button face colour when there is no background picture or it cannot be
    // tiled.
    if (!m_background || !TileBackground(this, pDC, *m_background)) {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    }
    FillBand(pDC, IDC_FEDERAL_LABEL, IDC_FEDERAL_LIST, m_federalBand);
    FillBand(pDC, IDC_STATE_LABEL, IDC_STATE_LIST, m_stateBand);
    // From here on OnDrawItem lets the picture buttons draw themselves.
    m_backgroundPainted = TRUE;
    return TRUE;
}

// The control with the given id merely marks the top left corner; the size comes from the image. A
// missing control or an empty image is skipped.
void CFormsListView::DrawPicture(CDC* dc, CBMPImage* image, int placeId) {
    CWnd* place = GetDlgItem(placeId);
    if (!image || image->IsEmpty() || !place)
        return;
    CRect r;
    place->GetWindowRect(&r);
    ScreenToClient(&r);
    image->DrawTransparent(dc, r.left, r.top, image->GetWidth(), image->GetHeight(), 0, 0, kKey);
}

void CFormsListView::OnPaint() {
    // Must be created even if no picture is drawn, since it marks the area as painted; otherwise
    // Windows would keep sending paint messages.
    CPaintDC dc(this);
    DrawPicture(&dc, m_stepOne.get(), IDC_STEP_ONE);
    DrawPicture(&dc, m_stepTwo.get(), IDC_STEP_TWO);
    DrawPicture(&dc, m_formPicture.get(), IDC_FORM_PICTURE);
    DrawPicture(&dc, m_shadowOne.get(), IDC_SHADOW_ONE);
    DrawPicture(&dc, m_shadowTwo.get(), IDC_SHADOW_TWO);
}

HBRUSH CFormsListView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // Lists and other controls keep the colours of the base class. Check boxes report as static
    // controls, which is why two of them appear among the cases below.
    if (nCtlColor != CTLCOLOR_BTN && nCtlColor != CTLCOLOR_STATIC)
        return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    if (nCtlColor == CTLCOLOR_STATIC && pWnd) {
        switch (pWnd->GetDlgCtrlID()) {
        case IDC_FEDERAL_LABEL:
        case IDC_STATE_LABEL:
        case IDC_FEDERAL_COPIES:
        case IDC_STATE_COPIES:
        case IDC_TITLE:
        case IDC_INTERVIEW:
        case IDC_ALL_STATES:
            pDC->SetTextColor(RGB(0, 0, 0));
            break;
        default:
            break;
        }
    }
    // The hollow brush leaves the tiled background and the bands visible behind the text. It is a
    // stock object, so nobody has to delete it.
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

void CFormsListView::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // Picture buttons drawn before the background would be drawn over.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType == ODT_BUTTON && !m_backgroundPainted)
        return;
    CFormView::OnDrawItem(nIDCtl, lpDrawItemStruct);
}
