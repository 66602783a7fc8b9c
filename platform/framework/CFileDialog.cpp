/*
 * Runs the file open and save dialog as a window over a FileDialogModel, which decides what
 * folders, filters and typed names mean. DoModal builds the model and an in-memory template, then
 * OnInitDialog and Refresh copy the model's state into the controls. OnCommand and OnOK pass
 * clicks and typed text back to the model and redraw what it changed. When the dialog ends with
 * IDOK, the chosen paths are copied into m_paths, which the path getters read, so they give empty
 * results before that or after Cancel.
 */
#include "platform/framework/CFileDialog.h"
#include "platform/stdcontrols/ControlCommon.h"

#include "platform/core/PathResolver.h"
#include "platform/core/UserFolders.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/internal/FrameworkDialogTemplate.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"
#include "platform/window/ListBoxDefs.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

constexpr auto Item = platform::DialogItemTemplate::Make;

// The length is asked for first, and the buffer gets one byte more for the null that LB_GETTEXT
// writes: "a.txt" has length 5, is read into 6 bytes and cut back to 5. A failed length call gives
// a negative number, which counts as 0.
std::string ListText(HWND list, int i) {
    int n = static_cast<int>(::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
    std::string s(static_cast<size_t>(n < 0 ? 0 : n) + 1, '\0');
    ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(n < 0 ? 0 : n));
    return s;
}

// Undoes the brackets that Refresh puts round folder names. The size test comes first so that
// front() and back() are not called on an empty string.
bool IsFolderEntry(const std::string& s) {
    return s.size() >= 2 && s.front() == '[' && s.back() == ']';
}

} // namespace

// Null strings become empty ones, because std::string cannot be built from a null pointer.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_defExt(lpszDefExt ? lpszDefExt : ""),
      m_fileName(lpszFileName ? lpszFileName : ""), m_filter(lpszFilter ? lpszFilter : "") {
    m_pParentWnd = pParentWnd;
    // F1 in the dialog asks for help on the framework's dialog of its kind.
    m_nIDHelp = bOpenFileDialog ? AFX_IDD_FILEOPEN : AFX_IDD_FILESAVE;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLEHOOK;
    // m_ofn only borrows these pointers from m_filter and m_defExt, so the two strings must not
    // change while m_ofn is in use. A caller may point m_ofn at other text before DoModal.
    m_ofn.lpstrFilter = m_filter.c_str();
    m_ofn.lpstrDefExt = m_defExt.empty() ? nullptr : m_defExt.c_str();
}

// A title set in m_ofn wins over the default. OnOK uses the same text to head its message boxes.
std::string CFileDialog::Title() const {
    if (m_ofn.lpstrTitle)
        return m_ofn.lpstrTitle;
    return m_bOpenFileDialog ? "Open" : "Save As";
}

// The model is built afresh on each call, from m_ofn rather than from the constructor's arguments,
// so changes the caller made to m_ofn in between take effect.
INT_PTR CFileDialog::DoModal() {
    m_model = std::make_unique<platform::FileDialogModel>(
        m_bOpenFileDialog != 0, m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : "", m_fileName, m_ofn.Flags,
        m_ofn.lpstrFilter ? m_ofn.lpstrFilter : "");
    // An explicit starting folder wins. Without one, a bare name such as "a.txt" starts in the
    // documents folder, while a name holding a slash or colon gets no folder set here.
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
        m_model->SetFolder(m_ofn.lpstrInitialDir);
    else if (m_fileName.find_first_of("\\/:") == std::string::npos)
        // Not the current folder, which is the program's (and may be one
        // the user cannot write to): the user's documents.
        m_model->SetFolder(PathResolver::ToWindows(platform::DocumentsDirectory()).str());
    m_model->SetFilterIndex(static_cast<int>(m_ofn.nFilterIndex));
    bool multi = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    platform::DialogTemplate t = FrameworkDialogTemplate::Make(Title());
    t.cx = 260;
    t.cy = 166;
    // Positions are in dialog units. The order of the items is also the tab order, and a label's
    // mnemonic goes to the control after it, so each label must stay directly before its box.
    t.items = {
        Item("Static", "File &name:", -1, SS_LEFT, 7, 7, 60, 8),
        Item("Edit", "", IDC_FILEDLG_NAME, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 17, 190, 12),
        Item("Static", "", IDC_FILEDLG_FOLDER, SS_LEFT | SS_NOPREFIX, 7, 33, 246, 8),
        Item("ListBox", "", IDC_FILEDLG_LIST,
             WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | (multi ? LBS_EXTENDEDSEL : 0), 7,
             43, 246, 80),
        Item("Static", "List files of &type:", -1, SS_LEFT, 7, 127, 100, 8),
        Item("ComboBox", "", IDC_FILEDLG_TYPES, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 7, 137,
             190, 60),
        Item("Button", m_bOpenFileDialog ? "&Open" : "&Save", IDOK,
             WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 203, 127, 50, 14),
        Item("Button", "Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 203, 145, 50, 14),
    };
    SetTemplate(t);
    // Cleared before the dialog runs, so that Cancel on a second use does not leave the first
    // choice behind.
    m_paths.clear();
    INT_PTR r = CDialog::DoModal();
    // The model outlives the window, so its answers can still be read here. Cancel leaves the
    // caller's filter index as it was.
    if (r == IDOK) {
        m_paths = m_model->Paths();
        m_ofn.nFilterIndex = static_cast<DWORD>(m_model->FilterIndex());
        if (m_model->ExtensionDifferent())
            m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    }
    return r;
}

BOOL CFileDialog::OnInitDialog() {
    // The model counts filters from 1 and the combo box from 0, so filter 1 is selected as entry
    // 0.
    HWND types = ::GetDlgItem(m_hWnd, IDC_FILEDLG_TYPES);
    for (const auto& f : m_model->Filters())
        ::SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
    ::SendMessage(types, CB_SETCURSEL, static_cast<WPARAM>(m_model->FilterIndex() - 1), 0);
    SetDlgItemText(IDC_FILEDLG_NAME, m_model->FileNameText().c_str());
    Refresh();
    // TRUE leaves the first focus to the dialog manager, which gives it to the first tab stop,
    // here the name box.
    return TRUE;
}

void CFileDialog::Refresh() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_FILEDLG_LIST);
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    std::string folder = m_model->Folder();
    // The length tells a root from a folder: "C:\" has 3 characters and gets no "[..]", "C:\Data"
    // has 7 and gets one.
    if (folder.size() > 3) // not at a root
        ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[..]"));
    for (const auto& e : m_model->List()) {
        // The list keeps no record of which entries are folders; OnCommand learns it from these
        // brackets.
        std::string shown = e.folder ? "[" + e.name + "]" : e.name;
        ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
    SetDlgItemText(IDC_FILEDLG_FOLDER, PathResolver::ToDisplay(folder.c_str()));
}

// Also reached from a double-click on a file. The base class is not called, so the dialog stays
// open unless a case below ends it.
void CFileDialog::OnOK() {
    HWND edit = ::GetDlgItem(m_hWnd, IDC_FILEDLG_NAME);
    m_model->SetFileNameText(platform::ControlCommon::WindowText(edit));
    platform::FileDialogModel::Result r = m_model->Ok();
    using Outcome = platform::FileDialogModel::Outcome;
    switch (r.outcome) {
    case Outcome::Nothing:
        return;
    // The text was a move or a wildcard, not a choice. The model may have changed the name text,
    // so the box is written again along with the list.
    case Outcome::ChangedFolder:
    case Outcome::ChangedFilter:
        ::SetWindowText(edit, m_model->FileNameText().c_str());
        Refresh();
        return;
    // WM_NEXTDLGCTL with a handle moves the focus through the dialog manager, which keeps the
    // default button right; a plain SetFocus would not.
    case Outcome::Refused:
        ::MessageBox(m_hWnd, r.message.c_str(), Title().c_str(), MB_OK | MB_ICONEXCLAMATION);
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
        return;
    case Outcome::AskOverwrite:
        if (::MessageBox(m_hWnd, r.message.c_str(), Title().c_str(),
                         MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
        // The model must hear the consent before the dialog ends, since DoModal asks it for the
        // paths straight afterwards.
        m_model->Overwrite();
        EndDialog(IDOK);
        return;
    case Outcome::Accepted:
        EndDialog(IDOK);
        return;
    }
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    int id = LOWORD(wParam), code = HIWORD(wParam);
    HWND list = ::GetDlgItem(m_hWnd, IDC_FILEDLG_LIST);
    // With multiple selection one notice can stand for many changes, so the whole list is read
    // again instead of tracking single entries.
    if (id == IDC_FILEDLG_LIST && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        std::vector<std::string> files;
        std::string folder;
        int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETSEL gives a positive number for a selected entry, 0 for others and a negative
            // one on error.
            if (::SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0)
                continue;
            std::string s = ListText(list, i);
            if (IsFolderEntry(s))
                folder = s.substr(1, s.size() - 2);
            else
                files.push_back(s);
        }
        // A double-click on a folder opens it, even when files are selected too. A single click on
        // a folder alone leaves the name box as it is.
        if (code == LBN_DBLCLK && !folder.empty()) {
            if (folder == "..")
                m_model->Up();
            else
                m_model->SetFolder(folder);
            Refresh();
            return TRUE;
        }
        if (!files.empty()) {
            m_model->ChooseFiles(files);
            // The name box must be filled before OnOK runs, because OnOK takes the name from the
            // box and not from the model.
            SetDlgItemText(IDC_FILEDLG_NAME, m_model->FileNameText().c_str());
            if (code == LBN_DBLCLK)
                OnOK();
        }
        return TRUE;
    }
    if (id == IDC_FILEDLG_TYPES && code == CBN_SELCHANGE) {
        HWND types = ::GetDlgItem(m_hWnd, IDC_FILEDLG_TYPES);
        // Back from the combo box's count from 0 to the model's count from 1, so the first entry
        // becomes filter 1.
        m_model->SetFilterIndex(static_cast<int>(::SendMessage(types, CB_GETCURSEL, 0, 0)) + 1);
        Refresh();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

CString CFileDialog::GetPathName() const {
    return m_paths.empty() ? CString() : CString(m_paths[0]);
}

// Cuts after the last separator of either kind: "C:\Data\a.tar.gz" gives "a.tar.gz", from which
// GetFileExt takes "gz" and GetFileTitle "a.tar". A name without a dot has an empty extension and
// is its own title.
CString CFileDialog::GetFileName() const {
    std::string p = GetPathName().str();
    size_t slash = p.find_last_of("\\/");
    return CString(slash == std::string::npos ? p : p.substr(slash + 1));
}

CString CFileDialog::GetFileExt() const {
    std::string n = GetFileName().str();
    size_t dot = n.rfind('.');
    return CString(dot == std::string::npos ? std::string() : n.substr(dot + 1));
}

CString CFileDialog::GetFileTitle() const {
    std::string n = GetFileName().str();
    size_t dot = n.rfind('.');
    return CString(dot == std::string::npos ? n : n.substr(0, dot));
}

// Positions count from 1, so that a null position ends the walk.
POSITION CFileDialog::GetStartPosition() const {
    return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

// With two paths, position 1 returns the first and moves to 2, and position 2 returns the second
// and sets null. A null position or one past the end gives an empty string and null, so a loop
// still stops.
CString CFileDialog::GetNextPathName(POSITION& pos) const {
    size_t i = reinterpret_cast<uintptr_t>(pos);
    if (i == 0 || i > m_paths.size()) {
        pos = nullptr;
        return CString();
    }
    CString path(m_paths[i - 1]);
    pos = i < m_paths.size() ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(i + 1)) : nullptr;
    return path;
}
