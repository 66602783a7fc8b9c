/*
 * Lets the user choose a word processor and a letter format, and starts that program with a letter
 * from the letters folder. OpenBusinessLetter loads the candidate programs and the saved choice,
 * shows the dialog only if that set-up is incomplete, then opens the letter. LoadSettings has to
 * run before IsComplete or the dialog, since it fills m_programs. Choice, program list and buttons
 * share one order: choice n stands for m_programs[n - 1] and button IDC_WORD + n - 1. OnOK writes
 * path, choice and format to the profile, where the next LoadSettings finds them.
 */
#include "app/core/CLetterSetupDlg.h"

#include "app/core/CBrowserLauncher.h"
#include "controls/util/PathHelpers.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Process.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/XdgApplications.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"
#include "platform/window/MessageBoxDefs.h"

namespace {

// The other program's path holds at most this many characters.
constexpr int kMaxOtherPath = 260;

// The program registered for the extension, kept only when its command
// names the expected program.
CString Candidate(LPCTSTR extension, const char* const* names) {
    CString program;
    if (!FindProgramForExtension(program, extension))
        return CString();
    // Without a list of names, whatever program is registered will do.
    if (!names)
        return program;
    for (; *names; ++names)
        if (program.Find(*names) >= 0)
            return program;
    return CString();
}

// The desktop's program for rich text, in the Windows form the rest of the
// program uses.
CString DesktopRichTextProgram() {
    // The first type with a default program decides; the second is asked only if the first has
    // none.
    for (const char* type : {"application/rtf", "text/rtf"}) {
        const std::string host = platform::DefaultProgramForMimeType(type);
        if (!host.empty())
            return CString(platform::ToWindowsForm(host).c_str());
    }
    return CString();
}

CWinApp* App() {
    return AfxGetApp();
}

// A letter's name is a file name in the letters folder, nothing more.
BOOL IsLetterName(LPCTSTR name) {
    if (!name || !*name)
        return FALSE;
    for (const char* p = name; *p; ++p) {
        // Unsigned, so that accented letters above 0x7F do not come out negative and count as
        // control characters. A quote would end the quoted argument built in OpenLetter, and
        // separators or a colon would lead out of the folder.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < ' ' || c == 0x7F || c == '"' || c == '\\' || c == '/' || c == ':')
            return FALSE;
    }
    return CString(name) != "." && CString(name) != "..";
}

} // namespace

BEGIN_MESSAGE_MAP(CLetterSetupDlg, CDialog)
ON_BN_CLICKED(IDC_WORD, OnListedProgram)
ON_BN_CLICKED(IDC_WORDPERFECT, OnListedProgram)
ON_BN_CLICKED(IDC_WORDPRO, OnListedProgram)
ON_BN_CLICKED(IDC_WORDPAD, OnListedProgram)
ON_BN_CLICKED(IDC_OTHER, OnOtherProgram)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

void CLetterSetupDlg::LoadSettings() {
    static const char* const kWord[] = {"WINWORD", nullptr};
    static const char* const kWordPerfect[] = {"WPWIN", nullptr};
    static const char* const kWordPro[] = {"WORDPRO", "AMIPRO", nullptr};
    m_programs[0] = Candidate("doc", kWord);
    m_programs[1] = Candidate("wpd", kWordPerfect);
    CString program;
    // "sam" is asked only when nothing at all is registered for "lwp"; a program registered there
    // under another name leaves this place empty.
    m_programs[2] = FindProgramForExtension(program, "lwp") ? Candidate("lwp", kWordPro)
                                                            : Candidate("sam", kWordPro);
    m_programs[3] = Candidate("wri", nullptr);
    if (m_programs[3].IsEmpty())
        m_programs[3] = DesktopRichTextProgram();
    CWinApp* app = App();
    m_programs[4] = app ? app->GetProfileString("Settings", "WordProcessorPath", "") : CString();
    // The default 0 is CHOICE_NONE, and for the format below FORMAT_NONE, so a first run counts as
    // incomplete and brings up the dialog.
    m_nSelected =
        app ? static_cast<int>(app->GetProfileInt("Settings", "WordProcessorSelected", 0)) : 0;
    m_nFormat =
        app ? static_cast<int>(app->GetProfileInt("Settings", "WordProcessorFormat", 0)) : 0;
}

BOOL CLetterSetupDlg::IsComplete() const {
    // The range check must come first: the saved number is used as an index below, and 0 or 6
    // would fall outside the five programs.
    if (m_nSelected < CHOICE_WORD || m_nSelected > CHOICE_OTHER || m_nFormat == FORMAT_NONE)
        return FALSE;
    // A program removed since it was chosen is no choice at all.
    return ProgramFileExists(m_programs[m_nSelected - 1]);
}

BOOL CLetterSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Over the program, as its other dialogs come, not at the corner of
    // its window where it would hide the caption.
    CenterWindow();
    // Same order as the first four entries of m_programs, which decide whether each button is
    // enabled.
    static const int kButtons[] = {IDC_WORD, IDC_WORDPERFECT, IDC_WORDPRO, IDC_WORDPAD};
    for (int i = 0; i < 4; ++i)
        if (CWnd* button = GetDlgItem(kButtons[i]))
            button->EnableWindow(!m_programs[i].IsEmpty());
    // A listed program that is no longer found is not preselected, as its button is disabled. The
    // other program is marked even with an empty path, so that the user can fill it in. The button
    // follows from the choice: 5 gives 1162 + 5 - 1 = 1166, IDC_OTHER.
    if (m_nSelected == CHOICE_OTHER || (m_nSelected >= CHOICE_WORD && m_nSelected < CHOICE_OTHER &&
                                        !m_programs[m_nSelected - 1].IsEmpty()))
        CheckDlgButton(IDC_WORD + m_nSelected - 1, BST_CHECKED);
    SetDlgItemText(IDC_PATH, PathResolver::ToDisplay(m_programs[4]));
    if (CWnd* path = GetDlgItem(IDC_PATH))
        path->SendMessage(EM_LIMITTEXT, kMaxOtherPath, 0);
    EnableOtherPath(m_nSelected == CHOICE_OTHER);
    // With no format saved yet, RTF is the preset.
    CheckDlgButton(m_nFormat == FORMAT_TXT ? IDC_TXT : IDC_RTF, BST_CHECKED);
    return TRUE;
}

void CLetterSetupDlg::EnableOtherPath(BOOL enable) {
    for (int id : {static_cast<int>(IDC_PATH), static_cast<int>(IDC_BROWSE)})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
}

void CLetterSetupDlg::OnListedProgram() {
    EnableOtherPath(FALSE);
}

void CLetterSetupDlg::OnOtherProgram() {
    EnableOtherPath(TRUE);
}

void CLetterSetupDlg::OnBrowse() {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Programs|*.exe|All Files (*.*)|*.*||", this);
    dlg.m_ofn.lpstrTitle = "Select Word Processor";
    if (dlg.DoModal() != IDOK)
        return;
    m_programs[4] = dlg.GetPathName();
    // The field has to be updated too, because OnOK takes the path from there and overwrites
    // m_programs[4].
    SetDlgItemText(IDC_PATH, PathResolver::ToDisplay(m_programs[4]));
}

void CLetterSetupDlg::OnOK() {
    CString path;
    GetDlgItemText(IDC_PATH, path);
    // Shown as the desktop shows paths, kept in the program's own form.
    path = PathResolver::FromDisplay(path);
    m_programs[4] = path;
    m_nSelected = CHOICE_NONE;
    // Relies on the five button numbers being consecutive, in the order of the CHOICE values.
    for (int i = 0; i < 5; ++i)
        if (IsDlgButtonChecked(IDC_WORD + i) == BST_CHECKED)
            m_nSelected = CHOICE_WORD + i;
    // The other program without a path is no choice. The dialog still closes with IDOK and saves
    // this, and OpenLetter then returns FALSE.
    if (m_nSelected == CHOICE_OTHER && path.IsEmpty())
        m_nSelected = CHOICE_NONE;
    m_nFormat = IsDlgButtonChecked(IDC_TXT) == BST_CHECKED ? FORMAT_TXT : FORMAT_RTF;
    if (CWinApp* app = App()) {
        app->WriteProfileString("Settings", "WordProcessorPath", m_programs[4]);
        app->WriteProfileInt("Settings", "WordProcessorSelected", m_nSelected);
        app->WriteProfileInt("Settings", "WordProcessorFormat", m_nFormat);
    }
    EndDialog(IDOK);
}

BOOL CLetterSetupDlg::OpenLetter(LPCTSTR name) {
    if (m_nSelected < CHOICE_WORD || m_nSelected > CHOICE_OTHER || !IsLetterName(name))
        return FALSE;
    const CString program = m_programs[m_nSelected - 1];
    if (program.IsEmpty())
        return FALSE;
    CString letter;
    GetProgramDir(letter);
    letter += "LETTERS\\";
    letter += name;
    // The format picks the file: "THANKS" with FORMAT_RTF opens THANKS.RTF in LETTERS, any other
    // format THANKS.TXT.
    letter += m_nFormat == FORMAT_RTF ? ".RTF" : ".TXT";
    ShortenPath(letter);
    // Quoted, so a path with blanks stays one argument.
    const CString parameters = "\"" + letter + "\"";
    CWnd* main = AfxGetMainWnd();
    HINSTANCE result = ShellExecute(main ? main->m_hWnd : nullptr, "open", program, parameters,
                                    nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32; smaller ones are error codes, not
    // handles.
    if (reinterpret_cast<INT_PTR>(result) > 32)
        return TRUE;
    AfxMessageBox("Unable to run program:\n" + program, MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL OpenBusinessLetter(LPCTSTR name) {
    // Checked before the set-up is loaded, so an unusable name does not bring up the dialog first.
    if (!IsLetterName(name))
        return FALSE;
    CLetterSetupDlg dlg;
    dlg.LoadSettings();
    if (!dlg.IsComplete() && dlg.DoModal() != IDOK)
        return FALSE;
    // The result is dropped on purpose of the return value's meaning: TRUE says that the set-up
    // was not cancelled, even if the program did not start.
    dlg.OpenLetter(name);
    return TRUE;
}
