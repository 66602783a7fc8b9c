/*
 * Searches for up to three words joined by operators, lists the hits and jumps to the chosen one.
 * The search runs on the window's own thread: the index calls back into a message pump, so
 * commands can arrive while a search is still on the stack, and a flag turns away those that do
 * not stop it. Hits and list rows share their indexes, so both are refilled together. Ending the
 * dialog through its own close path first writes words, hits and histories back to the document's
 * search list, from which the next opening can restore them.
 */
#include "pages/CSearchDlg.h"

#include <algorithm>

#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/TiledBackground.h"
#include "pages/CSearchIndex.h"
#include "pages/CSearchOpenDlg.h"
#include "pages/CSearchSaveDlg.h"
#include "pages/HitListItems.h"
#include "pages/PictureButtons.h"
#include "platform/framework/CWinApp.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/MessageBoxDefs.h"

BEGIN_MESSAGE_MAP(CSearchDlg, CDialog)
ON_WM_ERASEBKGND()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_MESSAGE(CSearchDlg::WM_AFTER_SELECT, OnAfterSelect)
ON_MESSAGE(WM_ANIMATION_TICK, OnAnimationTick)
END_MESSAGE_MAP()

namespace {

// The position here is also the index into m_history and into the query's words.
constexpr UINT kWordBoxes[3] = {CSearchDlg::IDC_WORD1, CSearchDlg::IDC_WORD2,
                                CSearchDlg::IDC_WORD3};
// The position doubles as the operator's number: 0 means none and leaves the word after it
// disabled, and the selected row is passed on unchanged to the query and the saved state.
constexpr const char* kOperators[] = {"", "And", "Or", "Not"};

struct FramePicture {
    UINT frame;
    const char* name;
};
// Shares its indexes with m_framePictures.
constexpr FramePicture kFramePictures[4] = {
    {CSearchDlg::IDC_TITLE_FRAME, "SEARCH_TITLE"},
    {CSearchDlg::IDC_FOR_FRAME, "SEARCH_FOR"},
    {CSearchDlg::IDC_DIVIDER_FRAME, "SEARCH_DIVIDER"},
    {CSearchDlg::IDC_RESULTS_FRAME, "SEARCH_RESULTS"},
};

} // namespace

// The search list and navigator belong to the document and stay null without one; the code that
// uses them checks for that.
CSearchDlg::CSearchDlg(CWnd* pParent) : CDialog(IDD, pParent) {
    if (CQORDoc* doc = IShellHost::CurrentDocument()) {
        m_list = doc->GetSearchList();
        m_navigator = doc->GetNavigator();
    }
    if (CFormModule* holder = CFormModule::GetFormModule()) {
        char state[10] = {};
        holder->GetPickValue(109, 1, 1, state, sizeof state);
        // Ends the text whatever the call wrote, so at most 9 characters reach m_state.
        state[sizeof state - 1] = '\0';
        m_state = state;
    }
}

CSearchDlg::~CSearchDlg() = default;

// Prefers the shell's shared index. The private one is created on first need and then kept, so a
// later search in the same dialog can find it already built.
CSearchIndex& CSearchDlg::Index() {
    IShellHost* shell = IShellHost::Get();
    if (CSearchIndex* shared = shell ? shell->GetSearchIndex() : nullptr)
        return *shared;
    if (!m_ownIndex)
        m_ownIndex = std::make_unique<CSearchIndex>();
    return *m_ownIndex;
}

// Moves a word to the front instead of listing it twice: pushing "c" onto a, b, c gives c, a, b.
// The loop runs backwards because RemoveAt shifts the later entries down. The comparison is
// case-sensitive, so "Tax" and "tax" are separate entries. The oldest words drop off beyond
// kHistory.
void CSearchDlg::PushHistory(CStringArray& history, const CString& word) {
    for (INT_PTR i = history.GetSize() - 1; i >= 0; --i)
        if (history[i] == word)
            history.RemoveAt(i);
    history.InsertAt(0, word);
    while (history.GetSize() > kHistory)
        history.RemoveAt(history.GetSize() - 1);
}

BOOL CSearchDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CBMPLibrary& library = PictureButtons::Library(m_noBitmaps);
    PictureButtons::Subclass(this,
                             {{IDC_BEGIN, "SEARCH_BEGIN"},
                              {IDC_JUMPTO, "SEARCH_JUMPTO"},
                              {IDC_CANCEL, "SEARCH_CANCEL"},
                              {IDC_SAVE, "SEARCH_SAVE"},
                              {IDC_OPEN, "SEARCH_OPEN"},
                              {IDC_STOP, "SEARCH_STOP"},
                              {IDC_CLOSE_X, "CLOSE_X"}},
                             library, PictureButtons::Timer(m_noTimer), m_buttons);
    library.LoadBitmap("PUZ_BCKG", m_background);
    library.LoadBitmap("CHECKMARK", m_check);
    library.LoadBitmap("BOOKMRK_ARROW", m_arrow);
    for (int i = 0; i < 4; ++i) {
        // The static's own words stand in only where the picture is missing.
        if (library.LoadBitmap(kFramePictures[i].name, m_framePictures[i]) &&
            !m_framePictures[i].IsEmpty())
            if (CWnd* frame = GetDlgItem(static_cast<int>(kFramePictures[i].frame)))
                frame->ShowWindow(SW_HIDE);
    }
    // The animation turns while a search runs: one frame a tick.
    if (library.LoadBitmap("ANIMATE_SEARCH", m_animation) && !m_animation.IsEmpty()) {
        m_pTimer = &PictureButtons::Timer(m_noTimer);
        const WORD ticks[kFrames] = {1, 1, 1, 1, 1, 1};
        // The result is kept because SetAnimation and OnDestroy touch the timer only for a
        // registered animation.
        m_bAnimationRegistered = m_pTimer->Register(m_hWnd, kAnimationId, kFrames, ticks);
    }
    // Attached before any hit is added, since the measure and draw handlers need m_results to have
    // its window.
    m_results.SubclassDlgItem(IDC_RESULTS, this);
    for (UINT id : kWordBoxes)
        SendDlgItemMessage(id, CB_LIMITTEXT, kMaxWord, 0);
    for (UINT id : {IDC_OP2, IDC_OP3})
        for (const char* op : kOperators)
            SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(op));
    // These are working copies; KeepState writes them back when the dialog closes.
    if (m_list)
        for (int i = 0; i < 3; ++i)
            m_history[i].Copy(m_list->GetHistory(i));
    FillHistories();
    int index = -1;
    // The list remembers the name of the set in use. If that set still exists, its words,
    // operators and hits return, and m_bFromSaved lets KeepState store later changes under the
    // same name.
    if (m_list && !m_list->GetName().IsEmpty() && m_list->FindByName(m_list->GetName(), index)) {
        SearchState state;
        CString name;
        m_list->Restore(index, state, name, m_hits);
        m_setName = name;
        m_bFromSaved = TRUE;
        ShowState(state);
    } else {
        // The empty operator first: no second or third word yet.
        SendDlgItemMessage(IDC_OP2, CB_SETCURSEL, 0, 0);
        SendDlgItemMessage(IDC_OP3, CB_SETCURSEL, 0, 0);
        ShowHits(0, 0);
    }
    if (CWnd* stop = GetDlgItem(IDC_STOP)) {
        stop->ShowWindow(SW_HIDE);
        stop->EnableWindow(FALSE);
    }
    // Comes after the words, operators and hits are in place, because the enabled states are
    // worked out from them.
    UpdateControls();
    CenterWindow();
    return TRUE;
}

void CSearchDlg::FillHistories() {
    for (int i = 0; i < 3; ++i) {
        // CB_RESETCONTENT also clears the edit field, so the typed word is taken first and put
        // back at the end.
        const CString text = WordText(kWordBoxes[i]);
        SendDlgItemMessage(kWordBoxes[i], CB_RESETCONTENT, 0, 0);
        for (INT_PTR h = 0; h < m_history[i].GetSize(); ++h)
            SendDlgItemMessage(kWordBoxes[i], CB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(m_history[i][h].GetString()));
        SetDlgItemText(kWordBoxes[i], text);
    }
}

CString CSearchDlg::WordText(UINT id) const {
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    return text;
}

// Reads the state from the controls, so it must run while they still exist. The controls report -1
// for no selection; the clamp to 0 keeps that from becoming 4294967295 in a DWORD.
SearchState CSearchDlg::CurrentState() const {
    SearchState state;
    state.word1 = WordText(IDC_WORD1);
    state.word2 = WordText(IDC_WORD2);
    state.word3 = WordText(IDC_WORD3);
    state.operator2 = static_cast<DWORD>(std::max<LRESULT>(
        0, const_cast<CSearchDlg*>(this)->SendDlgItemMessage(IDC_OP2, CB_GETCURSEL, 0, 0)));
    state.operator3 = static_cast<DWORD>(std::max<LRESULT>(
        0, const_cast<CSearchDlg*>(this)->SendDlgItemMessage(IDC_OP3, CB_GETCURSEL, 0, 0)));
    state.selection = static_cast<DWORD>(std::max(0, m_results.GetCurSel()));
    state.top = static_cast<DWORD>(std::max(0, m_results.GetTopIndex()));
    return state;
}

// The hits must already be in m_hits, because ShowHits builds the rows from them. Operator numbers
// above 3 fall back to 0, the empty one. Setting a combo box selection by message sends no change
// notice, so callers follow this with UpdateControls.
void CSearchDlg::ShowState(const SearchState& state) {
    SetDlgItemText(IDC_WORD1, state.word1);
    SetDlgItemText(IDC_WORD2, state.word2);
    SetDlgItemText(IDC_WORD3, state.word3);
    SendDlgItemMessage(IDC_OP2, CB_SETCURSEL, state.operator2 <= 3 ? state.operator2 : 0, 0);
    SendDlgItemMessage(IDC_OP3, CB_SETCURSEL, state.operator3 <= 3 ? state.operator3 : 0, 0);
    ShowHits(static_cast<int>(state.selection), static_cast<int>(state.top));
}

// Rebuilds the rows so that row i is hit i, which JumpTo and OnDrawItem rely on. A selection or
// top row out of range falls back to 0: with 5 hits, a saved selection of 7 selects the first.
void CSearchDlg::ShowHits(int selection, int top) {
    m_results.ResetContent();
    const int count = static_cast<int>(m_hits.GetCount());
    for (int i = 0; i < count; ++i) {
        CString title;
        m_hits.GetTitle(i, title);
        m_results.AddString(title);
    }
    if (count > 0) {
        // The selection goes first because setting it can scroll the list, which would undo the
        // top row.
        m_results.SetCurSel(selection >= 0 && selection < count ? selection : 0);
        m_results.SetTopIndex(top >= 0 && top < count ? top : 0);
    }
    CString text;
    text.Format("%i Found", count);
    SetDlgItemText(IDC_COUNT, text);
}

// Opens the inputs as a chain: the first word enables the second operator box, an operator enables
// its word, and the second word enables the third operator box. It does nothing during a search,
// so the controls SetSearchingLook disabled stay that way.
void CSearchDlg::UpdateControls() {
    if (m_bSearching)
        return;
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    const BOOL word1 = !WordText(IDC_WORD1).IsEmpty();
    const LRESULT op2 = SendDlgItemMessage(IDC_OP2, CB_GETCURSEL, 0, 0);
    const BOOL word2Enabled = op2 > 0;
    const LRESULT op3 = SendDlgItemMessage(IDC_OP3, CB_GETCURSEL, 0, 0);
    enable(IDC_WORD1, TRUE);
    // A chosen operator keeps its own box enabled even when the first word is emptied; otherwise
    // it could not be taken back.
    enable(IDC_OP2, word1 || word2Enabled);
    enable(IDC_WORD2, word2Enabled);
    const BOOL word2 = word2Enabled && !WordText(IDC_WORD2).IsEmpty();
    enable(IDC_OP3, word2 || op3 > 0);
    enable(IDC_WORD3, op3 > 0);
    enable(IDC_BEGIN, TRUE);
    enable(IDC_JUMPTO, m_results.GetCurSel() >= 0);
    enable(IDC_SAVE, m_hits.GetCount() > 0);
    enable(IDC_OPEN, m_list && m_list->GetSavedCount() > 0);
    enable(IDC_CANCEL, TRUE);
    enable(IDC_CLOSE_X, TRUE);
    enable(IDC_RESULTS, TRUE);
}

const CBMPImage& CSearchDlg::GetFramePicture(UINT id) const {
    for (int i = 0; i < 4; ++i)
        if (kFramePictures[i].frame == id)
            return m_framePictures[i];
    // Static, so the returned reference stays valid for an id that has no picture.
    static const CBMPImage kNone;
    return kNone;
}

// Uses the statics only for their position, which they keep even when OnInitDialog has hidden
// them.
void CSearchDlg::DrawFramePictures(CDC* pDC) {
    for (int i = 0; i < 4; ++i) {
        CBMPImage& picture = m_framePictures[i];
        CWnd* frame = GetDlgItem(static_cast<int>(kFramePictures[i].frame));
        if (picture.IsEmpty() || !frame)
            continue;
        CRect place;
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
        const int w = picture.GetWidth(), h = picture.GetHeight();
        // The divider is a rule: it runs the frame's width, the others stand
        // at their own size.
        const int across = kFramePictures[i].frame == IDC_DIVIDER_FRAME ? place.Width() : w;
        // Pictures at their own size take one pass. A 100 pixel divider in a 250 pixel frame is
        // drawn at 0, 100 and 200, the last piece cut to 50.
        for (int x = 0; x < across; x += w)
            picture.DrawTransparent(pDC, place.left + x, place.top, std::min(w, across - x), h, 0,
                                    0, RGB(255, 0, 255));
    }
}

RECT CSearchDlg::AnimationRect() {
    // Beside Begin and Stop, in dialog units.
    RECT r{258, 46, 258, 46};
    MapDialogRect(&r);
    // The frames are stacked in one picture: 240 pixels high with 6 frames gives 40 for each.
    const int height = m_animation.GetHeight() / kFrames;
    return RECT{r.left, r.top, r.left + m_animation.GetWidth(), r.top + height};
}

void CSearchDlg::SetAnimation(BOOL running) {
    if (!m_bAnimationRegistered || !m_pTimer)
        return;
    if (running)
        m_pTimer->Start(m_hWnd, kAnimationId);
    else
        m_pTimer->Stop(m_hWnd, kAnimationId);
}

LRESULT CSearchDlg::OnAnimationTick(WPARAM wParam, LPARAM) {
    if (wParam != kAnimationId || !m_bSearching || m_animation.IsEmpty())
        return 0;
    // Frames count from 1 to kFrames and then start again at 1.
    m_nFrame = m_nFrame >= kFrames ? 1 : m_nFrame + 1;
    // The background goes under the frame again: its corners are clear.
    const RECT r = AnimationRect();
    // The frame is painted in OnEraseBkgnd, so the erase flag is needed. UpdateWindow paints at
    // once instead of waiting for the queue to run empty.
    InvalidateRect(&r, TRUE);
    UpdateWindow();
    return 0;
}

void CSearchDlg::OnDestroy() {
    // Must happen while m_hWnd is still valid, as the timer knows the animation by window and id.
    if (m_bAnimationRegistered && m_pTimer)
        m_pTimer->Unregister(m_hWnd, kAnimationId);
    m_bAnimationRegistered = FALSE;
    CDialog::OnDestroy();
}

void CSearchDlg::SetSearchingLook(BOOL searching) {
    // Set before anything else, because UpdateControls below returns early while the flag is still
    // on.
    m_bSearching = searching;
    SetAnimation(searching);
    if (CWnd* begin = GetDlgItem(IDC_BEGIN))
        begin->ShowWindow(searching ? SW_HIDE : SW_SHOW);
    if (CWnd* stop = GetDlgItem(IDC_STOP)) {
        stop->ShowWindow(searching ? SW_SHOW : SW_HIDE);
        stop->EnableWindow(searching);
    }
    if (searching) {
        // Stop is left out of this list: it is the one button that must work during a search.
        for (UINT id : {IDC_WORD1, IDC_WORD2, IDC_WORD3, IDC_OP2, IDC_OP3, IDC_RESULTS, IDC_BEGIN,
                        IDC_JUMPTO, IDC_CANCEL, IDC_SAVE, IDC_OPEN, IDC_CLOSE_X})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(FALSE);
    } else {
        UpdateControls();
    }
}

// Keeps the program responsive while the index works and tells it whether to go on. Messages for
// all windows of the thread are handled here, so a click on Stop or Esc reaches OnCommand or
// OnCancel, which set m_bCancel. The flag is read again at the end because one of those messages
// may just have set it.
bool CSearchDlg::Pump() {
    if (m_bCancel)
        return false;
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program is ending: the main loop gets its quit again.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_bCancel = TRUE;
            return false;
        }
        if (!::IsDialogMessage(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    if (CWinApp* app = AfxGetApp()) {
        LONG count = 0;
        while (app->OnIdle(count++)) {
        }
    }
    return !m_bCancel;
}

// Checks the words, runs the search and shows what it found. All three words are checked before
// anything is cleared, so an invalid one leaves the previous hits in place and gets the focus.
void CSearchDlg::Begin() {
    SearchQuery query;
    for (int i = 0; i < 3; ++i) {
        query.words[i] = WordText(kWordBoxes[i]);
        if (SearchRules::IsInvalidWord(query.words[i])) {
            AfxMessageBox(kInvalidWord, MB_OK | MB_ICONEXCLAMATION);
            if (CWnd* box = GetDlgItem(kWordBoxes[i]))
                box->SetFocus();
            return;
        }
    }
    query.op2 =
        static_cast<int>(std::max<LRESULT>(0, SendDlgItemMessage(IDC_OP2, CB_GETCURSEL, 0, 0)));
    query.op3 =
        static_cast<int>(std::max<LRESULT>(0, SendDlgItemMessage(IDC_OP3, CB_GETCURSEL, 0, 0)));
    query.stateFilter = m_state;

    // Disabling the boxes takes the keyboard away from the one that had it;
    // it goes back there unless the hits take it.
    const UINT focusedBox = FocusedWordBox();
    // A stop left over from the last search would make the first Pump end this one.
    m_bCancel = FALSE;
    m_hits.RemoveAll();
    m_results.ResetContent();
    SetSearchingLook(TRUE);
    std::vector<SearchHit> hits;
    CSearchIndex& index = Index();
    CFormModule* holder = CFormModule::GetFormModule();
    // The index is built only when it is not current for this module. Stopping the build skips the
    // search, which leaves the hits empty.
    bool ready = index.IsCurrent(holder) || index.Build(holder, [this] { return Pump(); });
    if (ready)
        index.Search(query, hits, [this] { return Pump(); });
    for (const SearchHit& hit : hits)
        m_hits.AddTail(new CBookMarkItem(hit.location, hit.title, 0));
    SetSearchingLook(FALSE);
    // The controls were just updated while the list was still empty, so Jump To is off; the
    // UpdateControls further down turns it on once a hit is selected.
    ShowHits(0, 0);
    // These hits no longer belong to a saved set, so KeepState must not write them over it.
    m_bFromSaved = FALSE;
    PushHistory(m_history[0], query.words[0]);
    for (int i = 1; i < 3; ++i)
        if (!query.words[i].IsEmpty())
            PushHistory(m_history[i], query.words[i]);
    FillHistories();
    UpdateControls();
    // Messages handled during the search may have destroyed the window. The message box below
    // handles messages too, so the check is repeated after it.
    if (!m_hWnd)
        return;
    if (m_hits.GetCount() > 0) {
        m_results.SetFocus(); // Enter now jumps to the selected hit
        return;
    }
    AfxMessageBox(kNothingFound, MB_OK | MB_ICONINFORMATION);
    if (!m_hWnd)
        return;
    CWnd* box = GetDlgItem(static_cast<int>(focusedBox));
    // The remembered box may be disabled by now, for instance the second word's box when its
    // operator is empty.
    if (!box || !box->IsWindowEnabled())
        box = GetDlgItem(IDC_WORD1);
    if (box)
        GotoDlgCtrl(box); // its text selected, ready for other words
}

UINT CSearchDlg::FocusedWordBox() const {
    HWND focus = ::GetFocus();
    for (UINT id : kWordBoxes) {
        CWnd* box = GetDlgItem(static_cast<int>(id));
        // The focus usually sits in the combo box's inner edit field, a child window, so comparing
        // the box's own handle is not enough.
        if (box && focus && (box->m_hWnd == focus || ::IsChild(box->m_hWnd, focus)))
            return id;
    }
    return IDC_WORD1;
}

void CSearchDlg::JumpTo() {
    const int sel = m_results.GetCurSel();
    CString location;
    if (sel < 0 || !m_hits.GetLocation(sel, location))
        return;
    // Marked before Close so that the visited tick is saved along with the hits.
    m_hits.SetKind(sel, 1);
    // EndDialog only marks the modal loop to end, so this object is still alive for the navigation
    // that follows.
    Close(IDOK);
    if (m_navigator)
        m_navigator->Navigate(nullptr, location);
}

void CSearchDlg::Save() {
    if (!m_list || m_hits.GetCount() == 0)
        return;
    CSearchSaveDlg dialog(m_list, this);
    if (dialog.DoModal() != IDOK)
        return;
    // From here on the hits belong to the named set, so closing the dialog updates that set.
    m_list->SaveResult(CurrentState(), dialog.GetName(), m_hits);
    m_list->SetName(dialog.GetName());
    m_setName = dialog.GetName();
    m_bFromSaved = TRUE;
    UpdateControls();
}

void CSearchDlg::Open() {
    if (!m_list)
        return;
    CSearchOpenDlg dialog(m_list, this);
    if (dialog.DoModal() != IDOK) {
        // The Open button depends on the number of saved sets, which is read again even when
        // nothing was chosen.
        UpdateControls();
        return;
    }
    SearchState state;
    CString name;
    if (!m_list->Restore(dialog.GetChosenIndex(), state, name, m_hits))
        return;
    m_list->SetName(name);
    m_setName = name;
    m_bFromSaved = TRUE;
    ShowState(state);
    UpdateControls();
}

void CSearchDlg::KeepState() {
    if (!m_list)
        return;
    const SearchState state = CurrentState();
    // The old set is removed and stored again under its name, so the name does not appear twice.
    // The removal stands last in the condition and so runs only for hits that came from a named
    // set. If that set is gone, the state is kept as the last search instead.
    if (m_bFromSaved && !m_setName.IsEmpty() && m_list->RemoveByName(m_setName)) {
        m_list->SaveResult(state, m_setName, m_hits);
        m_list->SetName(m_setName);
    } else {
        m_list->SaveLastSearch(state, m_hits);
    }
    for (int i = 0; i < 3; ++i)
        m_list->GetHistory(i).Copy(m_history[i]);
}

void CSearchDlg::Close(int result) {
    // The state is read from the controls, so it must be saved before the dialog ends.
    KeepState();
    EndDialog(result);
}

void CSearchDlg::OnCancel() {
    // Esc and the close box stop a running search; the dialog stays.
    if (m_bSearching) {
        m_bCancel = TRUE;
        return;
    }
    Close(IDCANCEL);
}

void CSearchDlg::OnOK() {
    // Begin is still on the stack here, and Enter would start a second search inside it.
    if (m_bSearching)
        return;
    // Enter starts the search from a word box and jumps from the list.
    CWnd* focus = GetFocus();
    if (focus && focus->m_hWnd == m_results.m_hWnd)
        JumpTo();
    else
        Begin();
}

BOOL CSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // These commands arrive through Pump in the middle of Begin. All are swallowed, so none can
    // change the hits or close the dialog under the running search.
    if (m_bSearching) {
        if (id == IDC_STOP || id == IDCANCEL) {
            m_bCancel = TRUE;
            return TRUE;
        }
        return TRUE;
    }
    switch (id) {
    case IDC_BEGIN:
        if (code == BN_CLICKED)
            Begin();
        return TRUE;
    case IDC_JUMPTO:
        if (code == BN_CLICKED)
            JumpTo();
        return TRUE;
    case IDC_SAVE:
        if (code == BN_CLICKED)
            Save();
        return TRUE;
    case IDC_OPEN:
        if (code == BN_CLICKED)
            Open();
        return TRUE;
    case IDC_CANCEL:
    case IDC_CLOSE_X:
        if (code == BN_CLICKED)
            Close(IDCANCEL);
        return TRUE;
    case IDC_RESULTS:
        if (code == LBN_DBLCLK)
            JumpTo();
        else if (code == LBN_SELCHANGE)
            UpdateControls();
        return TRUE;
    case IDC_WORD1:
    case IDC_WORD2:
    case IDC_WORD3:
    case IDC_OP2:
    case IDC_OP3:
        if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE || code == CBN_EDITUPDATE) {
            // A selection is in the box's text only after the message.
            PostMessage(WM_AFTER_SELECT, 0, 0);
            // The direct call already sees typed text and a newly chosen operator; the posted one
            // covers a word picked from the list.
            UpdateControls();
        }
        return TRUE;
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CSearchDlg::OnAfterSelect(WPARAM, LPARAM) {
    UpdateControls();
    return 0;
}

BOOL CSearchDlg::OnEraseBkgnd(CDC* pDC) {
    const BOOL tiled = TileBackground(this, pDC, m_background);
    if (!tiled)
        CDialog::OnEraseBkgnd(pDC);
    DrawFramePictures(pDC);
    if (!m_animation.IsEmpty()) {
        const RECT r = AnimationRect();
        const int height = r.bottom - r.top;
        // The source row follows the frame number: frame 3 at 40 pixels high starts at 80.
        m_animation.DrawTransparent(pDC, r.left, r.top, r.right - r.left, height, 0,
                                    (m_nFrame - 1) * height, RGB(255, 0, 255));
    }
    return TRUE;
}

void CSearchDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT mis) {
    if (nIDCtl != static_cast<int>(IDC_RESULTS) || !m_results.m_hWnd) {
        CDialog::OnMeasureItem(nIDCtl, mis);
        return;
    }
    mis->itemHeight = HitListItems::MeasureTitle(m_results, static_cast<int>(mis->itemID));
}

void CSearchDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis) {
    if (nIDCtl != static_cast<int>(IDC_RESULTS) || !m_results.m_hWnd) {
        CDialog::OnDrawItem(nIDCtl, dis);
        return;
    }
    // JumpTo sets kind 1, so a hit already visited shows the check mark and the others the arrow.
    const BOOL visited = m_hits.GetKind(static_cast<int>(dis->itemID)) == 1;
    HitListItems::DrawTitle(m_results, dis, visited ? &m_check : &m_arrow);
}
