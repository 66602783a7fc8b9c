#include "platform/framework/PrintoutNotice.h"

#include "platform/core/PathResolver.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Spooler.h"
#include "platform/window/MessageBoxDefs.h"

namespace platform {

CString PrintoutNotice::Message(LPCTSTR path) {
    return "The printout was saved as\n\n" + PathResolver::ToDisplay(path) +
           "\n\nShow this message after every printout?";
}

void PrintoutNotice::Report(HDC dc, HANDLE printer) {
    CWinApp* app = AfxGetApp();
    if (!app || !app->GetProfileInt(kSection, kEntry, 1))
        return;
    CString path;
    if (printer)
        path = GetPrinterPrintoutFile(printer);
    if (path.IsEmpty() && dc)
        if (CDC* cdc = CDC::FromHandle(dc))
            path = cdc->GetPrintoutFile();
    if (path.IsEmpty())
        return;
    if (AfxMessageBox(Message(path), MB_YESNO | MB_ICONINFORMATION) == IDNO)
        app->WriteProfileInt(kSection, kEntry, 0);
}

} // namespace platform
