/*
 * Finds a program through two registered file extensions, chooses between the candidates by
 * product version, and starts it through the shell. Both launch functions go through
 * RunPlanProgram, which looks the program up afresh on each call, and they show the information
 * page when it returns FALSE. Nothing is cached between calls.
 */
#include "app/core/PlanProgram.h"

#include "app/core/CQORDoc.h"
#include "app/core/IShellHost.h"
#include "controls/util/PathHelpers.h"
#include "platform/core/Process.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"

namespace {

// Puts the major number in the high word so that versions compare as plain numbers: 3.0 is
// 0x00030000 and 3.1 is 0x00030001.
constexpr DWORD Version(WORD major, WORD minor) {
    return (static_cast<DWORD>(major) << 16) | minor;
}

void ShowInformationPage() {
    IShellHost* shell = IShellHost::Get();
    CQORDoc* doc = shell ? shell->GetCurrentDocument() : nullptr;
    if (!doc)
        return;
    CQORNavigator* nav = doc->GetNavigator();
    // A host already set is kept; the shell's is only a fallback, and without either no page is
    // opened.
    if (!nav->GetHost())
        nav->SetHost(shell->GetNavigatorHost());
    if (nav->GetHost())
        nav->Navigate(nullptr, "/EXPHELP/ADV_KSN", FALSE, FALSE);
}

// A document name is a file name in the companion program's folder, and it
// goes between double quotes on the command line.
BOOL IsDocumentName(LPCTSTR name) {
    if (!name || !*name)
        return FALSE;
    for (const char* p = name; *p; ++p) {
        // Without the cast, a signed char from 0x80 up would be negative and fail the
        // control-character test below.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < ' ' || c == 0x7F || c == '"' || c == '\\' || c == '/')
            return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL FindPlanProgram(CString& out) {
    out.Empty();
    CString ksn, rdv;
    DWORD ksnVersion = 0, rdvVersion = 0;
    if (FindProgramForExtension(ksn, "ksn")) {
        ksnVersion = GetFileProductVersion(ksn);
        if (ksnVersion < Version(3, 0)) {
            ksn.Empty();
            ksnVersion = 0;
        }
    }
    if (FindProgramForExtension(rdv, "rdv")) {
        rdvVersion = GetFileProductVersion(rdv);
        // The older file type needs a release after 3.0.
        if (rdvVersion < Version(3, 1)) {
            rdv.Empty();
            rdvVersion = 0;
        }
    }
    // A missing or rejected candidate counts as 0 and cannot win. On a tie, such as 3.1 against
    // 3.1, the rdv program is taken.
    if (ksnVersion > rdvVersion)
        out = ksn;
    else if (rdvVersion != 0)
        out = rdv;
    return !out.IsEmpty();
}

BOOL ShellOpenProgram(LPCTSTR program, LPCTSTR parameters, LPCTSTR directory) {
    CWnd* main = AfxGetMainWnd();
    HINSTANCE result = ShellExecute(main ? main->m_hWnd : nullptr, parameters ? "open" : nullptr,
                                    program, parameters, directory, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

BOOL RunPlanProgram(LPCTSTR parameters) {
    CString program;
    if (!FindPlanProgram(program))
        return FALSE;
    CString directory = program;
    StripLastPathElement(directory);
    return ShellOpenProgram(program, parameters, directory);
}

void LaunchPlanProgram(LPCTSTR name) {
    if (IsDocumentName(name)) {
        const CString parameters = CString("/lv /lc \"") + name + ".CSI\"";
        if (RunPlanProgram(parameters))
            return;
    }
    ShowInformationPage();
}

void StartPlanProgram() {
    if (!RunPlanProgram(nullptr))
        ShowInformationPage();
}
