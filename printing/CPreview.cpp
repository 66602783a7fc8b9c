// The engine's run state: the printer choice, the first-error status and
// its message, the abort procedure, documents and raw output, the form font
// and the end of a run with its batch file.
#include "printing/CPreview.h"
#include "platform/core/PathResolver.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/CFormModule.h"
#include "controls/util/FileCopy.h"
#include "controls/util/PathHelpers.h"
#include "platform/core/CFile.h"
#include "platform/core/FileApi.h"
#include "platform/core/GlobalMemory.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/PrintoutNotice.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/PrinterSelection.h"
#include "platform/gdi/Spooler.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinStyles.h"
#include "platform/window/WinUser.h"

namespace {

// The engine's process-wide state; the interface thread alone touches it.
struct EngineState {
    int status = 0;
    CString detail;
    CString printToFile;
    BOOL aborted = FALSE;
    HWND progress = nullptr;
    // The files the printer kept for the documents of this run, one for
    // each copy printed as a document of its own.
    std::vector<CString> printouts;
};

EngineState& State() {
    static EngineState state;
    return state;
}

constexpr DWORD kPrinterChoiceFlags = 0x0014000C;

const char* AppName() {
    const char* name = AfxGetAppName();
    return name && *name ? name : "Quorvane";
}

} // namespace

void CPreview::SetPrintStatus(int code) {
    EngineState& s = State();
    if (code == 0 || s.status == 0)
        s.status = code;
}

int CPreview::GetPrintStatus() {
    return State().status;
}

const char* CPreview::StatusMessage(int code) {
    switch (code) {
    case -5:
    case PRINT_STATUS_MEMORY:
        return "Unable to print due to low memory.";
    case -4:
    case 103:
        return "Unable to continue printing due to lack of disk space.";
    case PRINT_STATUS_CONTINUE:
        return "Unable to continue printing.";
    case PRINT_STATUS_WRITE:
        return "Unable to continue printing due to low memory or lack of disk space.";
    case PRINT_STATUS_RESOURCE:
        return "Unable to open print resource file.";
    case PRINT_STATUS_FONT:
        return "Unable to load TORVITAX.FON.";
    case PRINT_STATUS_DRIVER:
        return "Unable to load printer driver.";
    case PRINT_STATUS_START_DOC:
        return "Unable to start document.";
    case PRINT_STATUS_NO_FORMS:
        return "There are no forms to print.";
    case PRINT_STATUS_NO_PRINTER:
        return "No default printer is selected.";
    default:
        return nullptr;
    }
}

void CPreview::ReportPrintError() {
    const EngineState& s = State();
    const char* message = StatusMessage(s.status);
    if (!message)
        return;
    // The fixed text says what kind of step failed; a damaged file is only
    // found by its name and what is wrong with it.
    CString text = message;
    if (!s.detail.IsEmpty())
        text += "\n\n" + s.detail;
    AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OK);
}

void CPreview::SetFailureDetail(const CString& detail) {
    EngineState& s = State();
    if (s.detail.IsEmpty())
        s.detail = detail;
}

void CPreview::SetPrintFormFailure(const CString& path, const std::string& cause) {
    SetFailureDetail(PathResolver::ToDisplay(path) + ": " + cause.c_str() + ".");
}

BOOL CPreview::IsAborted() {
    return State().aborted;
}

void CPreview::SetAborted(BOOL aborted) {
    State().aborted = aborted;
}

HWND CPreview::GetProgressWindow() {
    return State().progress;
}

void CPreview::SetProgressWindow(HWND hwnd) {
    State().progress = hwnd;
}

const CString& CPreview::GetPrintToFilePath() {
    return State().printToFile;
}

CString CPreview::ProgramDir() {
    CString dir;
    if (CFormModule* holder = CFormModule::GetFormModule())
        dir = holder->GetProgramDir();
    if (dir.IsEmpty())
        GetProgramDir(dir);
    if (!dir.IsEmpty() && dir[dir.GetLength() - 1] != '\\' && dir[dir.GetLength() - 1] != '/')
        dir += "\\";
    return dir;
}

void CPreview::MakeProgramDirCurrent() {
    CString dir = ProgramDir();
    if (dir.GetLength() > 1)
        dir = dir.Left(dir.GetLength() - 1);
    ::SetCurrentDirectory(dir);
}

BOOL CPreview::AbortProc(HDC, int) {
    EngineState& s = State();
    MSG msg;
    while (!s.aborted && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (s.progress && ::IsWindow(s.progress) && ::IsDialogMessage(s.progress, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return !s.aborted;
}

BOOL CPreview::SetPortrait(PRINTDLG* pd, BOOL portrait) {
    if (!pd || !pd->hDevMode)
        return FALSE;
    auto* dm = static_cast<DEVMODE*>(::GlobalLock(pd->hDevMode));
    if (!dm)
        return FALSE;
    BOOL changed = FALSE;
    const short wanted = portrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    if ((dm->dmFields & DM_ORIENTATION) && dm->dmOrientation != wanted) {
        dm->dmOrientation = wanted;
        changed = TRUE;
    }
    ::GlobalUnlock(pd->hDevMode);
    return changed;
}

HDC CPreview::GetPrinterDC(BOOL toFile, const char* outputPath, BOOL passThrough,
                           HANDLE* printerOut) {
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = kPrinterChoiceFlags;
    if (printerOut)
        *printerOut = nullptr;
    EngineState& s = State();
    s.printToFile.Empty();
    s.status = 0;
    s.detail.Empty();
    s.printouts.clear();

    CWinApp* app = AfxGetApp();
    if (!app || !app->GetPrinterDeviceDefaults(&pd)) {
        SetPrintStatus(PRINT_STATUS_NO_PRINTER);
        return nullptr;
    }
    if (!passThrough && SetPortrait(&pd, TRUE))
        AfxMessageBox("Tax forms should only print in Portrait mode.", MB_OK);

    std::string driver, device, port;
    if (pd.hDevNames)
        platform::PrinterSelection::ReadDevNames(pd.hDevNames, driver, device, port);
    const bool haveNames = pd.hDevNames && !device.empty();
    auto* dm = pd.hDevMode ? static_cast<DEVMODE*>(::GlobalLock(pd.hDevMode)) : nullptr;
    CDC dc;
    BOOL made = FALSE;
    if (toFile) {
        // Without device names there is no printer to print to the file
        // with: that is the missing-printer failure, not a silent one.
        if (!haveNames || !outputPath || !*outputPath) {
            if (dm)
                ::GlobalUnlock(pd.hDevMode);
            SetPrintStatus(PRINT_STATUS_NO_PRINTER);
            return nullptr;
        }
        made = dc.CreateDC(driver.c_str(), device.c_str(), outputPath, dm);
        if (dm)
            ::GlobalUnlock(pd.hDevMode);
        if (!made) {
            EndPrinting(nullptr, nullptr);
            SetPrintStatus(PRINT_STATUS_DRIVER);
            return nullptr;
        }
        s.printToFile = outputPath;
        return dc.Detach();
    }
    made = dc.CreateDC(haveNames ? driver.c_str() : nullptr, haveNames ? device.c_str() : nullptr,
                       haveNames ? port.c_str() : nullptr, dm);
    if (dm)
        ::GlobalUnlock(pd.hDevMode);
    // A run never gets a raw printer without its device context.
    if (!made) {
        SetPrintStatus(PRINT_STATUS_DRIVER);
        return nullptr;
    }
    if (haveNames && passThrough && printerOut) {
        std::vector<char> name(device.begin(), device.end());
        name.push_back(0);
        HANDLE printer = nullptr;
        if (::OpenPrinter(name.data(), &printer, nullptr) && printer) {
            *printerOut = printer;
            s.status = 0;
        }
    }
    return dc.Detach();
}

void CPreview::EndPrinting(HDC dc, HANDLE printer) {
    EngineState& s = State();
    if (!s.printToFile.IsEmpty() && s.status == 0)
        WriteBatchFile(s.printToFile);
    // A printout to a file the user named is told of above; one the printer
    // kept in its own folder is told of here.
    if (s.printToFile.IsEmpty() && s.status == 0) {
        if (s.printouts.empty())
            platform::PrintoutNotice::Report(dc, printer);
        else
            platform::PrintoutNotice::Report(s.printouts);
    }
    s.printouts.clear();
    MakeProgramDirCurrent();
    if (printer)
        ::ClosePrinter(printer);
    s.printToFile.Empty();
    s.status = 0;
    s.detail.Empty();
    if (dc)
        ::DeleteDC(dc);
}

void CPreview::WriteBatchFile(const char* outputPath) {
    const std::string output = outputPath ? outputPath : "";
    // The batch file goes beside the output, whichever separator its path
    // uses; a bare name puts it in the current folder.
    const size_t slash = output.find_last_of("\\/");
    const std::string batch =
        (slash == std::string::npos ? std::string() : output.substr(0, slash + 1)) + "TAXFORMS.BAT";

    CFile file;
    if (file.Open(batch.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        char shortPath[MAX_PATH] = {};
        std::string name;
        const DWORD n = ::GetShortPathName(output.c_str(), shortPath, sizeof shortPath);
        if (n > 0 && n < sizeof shortPath)
            name = shortPath;
        else
            name = output;
        const size_t back = name.find_last_of("\\/");
        if (back != std::string::npos)
            name = name.substr(back + 1);
        else if (const size_t colon = name.find_last_of(':'); colon != std::string::npos)
            name = name.substr(colon + 1);
        // A name with a blank (there is no short name to stand for it here)
        // is quoted where a command takes it, so the commands still find it.
        const std::string quoted = name.find(' ') == std::string::npos ? name : '"' + name + '"';
        const std::string text =
            "@echo off\r\nif exist " + quoted + " goto PRINT\r\n@echo " + name +
            " does not exist in this directory.\r\n@echo.\r\n@echo Change to the directory that "
            "contains the file.\r\ngoto EXIT\r\n:PRINT\r\nif \"%1\" == \"\" goto "
            "DEFAULT\r\n@echo Printing " +
            name + " to %1\r\ncopy /b " + quoted +
            " %1 > NUL\r\n@echo Printing complete.\r\ngoto EXIT\r\n:DEFAULT\r\n@echo Printing " +
            name + " to PRN\r\ncopy /b " + quoted +
            " PRN > NUL\r\n@echo Printing complete.\r\n@echo.\r\n@echo Usage: TAXFORMS "
            "[port]\r\n@echo e.g. TAXFORMS LPT1\r\n:EXIT\r\n@echo.\r\n";
        // A batch file that cannot be written is left out; the output is there.
        WriteAndClose(file, text);
    }
    AfxMessageBox(PathResolver::ToDisplay(output.c_str()) + "\n\nPrinter file is ready.",
                  MB_ICONINFORMATION | MB_OK);
}

BOOL CPreview::StartPrintDoc(HDC dc, BOOL raw, HANDLE printer) {
    if (printer) {
        DOC_INFO_1 info{};
        std::string name = AppName();
        char dataType[] = "RAW";
        info.pDocName = name.data();
        info.pOutputFile = nullptr;
        info.pDatatype = dataType;
        return ::StartDocPrinter(printer, 1, reinterpret_cast<LPBYTE>(&info)) != 0;
    }
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = AppName();
    info.lpszOutput = nullptr;
    info.lpszDatatype = raw ? "RAW" : nullptr;
    return ::StartDoc(dc, &info) > 0;
}

BOOL CPreview::EndPrintPage(HDC dc, HANDLE printer) {
    if (printer)
        return ::EndPagePrinter(printer);
    return ::EndPage(dc) >= 1;
}

BOOL CPreview::EndPrintDoc(HDC dc, HANDLE printer) {
    const BOOL ended = printer ? ::EndDocPrinter(printer) : ::EndDoc(dc) >= 1;
    // Each copy may leave a file of its own: the notice at the end of the
    // run names them all, not just the last.
    if (ended) {
        const CString printout = platform::PrintoutNotice::Printout(dc, printer);
        std::vector<CString>& printouts = State().printouts;
        if (!printout.IsEmpty() && (printouts.empty() || printouts.back() != printout))
            printouts.push_back(printout);
    }
    return ended;
}

BOOL CPreview::SendRaw(HDC dc, int escape, int count, const void* buffer, void* out,
                       HANDLE printer) {
    if (!buffer || count < 0 || count > 0xFFFF)
        return FALSE;
    if (printer) {
        DWORD written = 0;
        const BYTE* bytes = static_cast<const BYTE*>(buffer) + 2;
        // A short write leaves the page truncated: that is a failure.
        return ::WritePrinter(printer, const_cast<BYTE*>(bytes), static_cast<DWORD>(count),
                              &written) &&
               written == static_cast<DWORD>(count);
    }
    return ::Escape(dc, escape, count + 2, static_cast<const char*>(buffer), out) >= 1;
}

BOOL CPreview::SendBytes(HDC dc, const void* data, size_t size, HANDLE printer) {
    const BYTE* bytes = static_cast<const BYTE*>(data);
    std::vector<BYTE> block;
    do {
        const size_t part = std::min<size_t>(size, 0xFFFF);
        block.assign(2 + part, 0);
        const WORD count = static_cast<WORD>(part);
        std::memcpy(block.data(), &count, 2);
        if (part)
            std::memcpy(block.data() + 2, bytes, part);
        if (!SendRaw(dc, kPassThrough, count, block.data(), nullptr, printer))
            return FALSE;
        bytes += part;
        size -= part;
    } while (size > 0);
    return TRUE;
}

BOOL CPreview::LoadFormFont() {
    if (::AddFontResource(kFontFile) <= 0)
        return FALSE;
    ::SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    return TRUE;
}

void CPreview::UnloadFormFont() {
    if (::RemoveFontResource(kFontFile))
        ::SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}
