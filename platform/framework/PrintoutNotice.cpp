/*
 * Builds and shows the message that tells the user where a printout was saved. Report for one
 * document finds the path through Printout and hands it to Report for a list, which checks the
 * profile entry, shows the box and stores 0 there when the user answers No.
 */
#include "platform/framework/PrintoutNotice.h"

#include "platform/core/PathResolver.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Spooler.h"
#include "platform/window/MessageBoxDefs.h"

namespace platform {

CString PrintoutNotice::Message(LPCTSTR path) {
    return Message(std::vector<CString>{CString(path)});
}

CString PrintoutNotice::Message(const std::vector<CString>& paths) {
    CString text =
        paths.size() > 1 ? "The printouts were saved as\n" : "The printout was saved as\n";
    for (const CString& path : paths)
        text += "\n" + PathResolver::ToDisplay(path);
    return text + "\n\nShow this message after every printout?";
}

CString PrintoutNotice::Printout(HDC dc, HANDLE printer) {
    CString path;
    if (printer)
        path = GetPrinterPrintoutFile(printer);
    // The device context is asked only when the raw printer gave no path, so the printer's answer
    // wins.
    if (path.IsEmpty() && dc)
        if (CDC* cdc = CDC::FromHandle(dc))
            path = cdc->GetPrintoutFile();
    return path;
}

void PrintoutNotice::Report(HDC dc, HANDLE printer) {
    const CString path = Printout(dc, printer);
    if (!path.IsEmpty())
        Report(std::vector<CString>{path});
}

void PrintoutNotice::Report(const std::vector<CString>& paths) {
    CWinApp* app = AfxGetApp();
    // A missing entry counts as 1, so the message shows until a No has been stored.
    if (paths.empty() || !app || !app->GetProfileInt(kSection, kEntry, 1))
        return;
    if (AfxMessageBox(Message(paths), MB_YESNO | MB_ICONINFORMATION) == IDNO)
        app->WriteProfileInt(kSection, kEntry, 0);
}

} // namespace platform
