// Printer DCs: creation from the printer settings, the document and page
// calls, the abort procedure and the printer escapes.
#include <cairo.h>

#include <cstring>

#include "platform/core/Cp1252.h"
#include "platform/core/PathResolver.h"
#include "platform/core/SystemPaths.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/gdi/internal/DCData.h"
#include "platform/gdi/internal/PrintJob.h"
#include "platform/gdi/internal/RawPrintSink.h"

using platform::DCData;
using platform::DCKind;

namespace {

// Gives up the DC's reference to the page's cairo surface and nulls the pointer, so a second call
// does nothing. EndPage, EndDoc and AbortDoc each call it before the job acts, so the DC keeps no
// pointer to a page that is over.
void DropPageSurface(DCData& d) {
    if (d.surface)
        cairo_surface_destroy(d.surface);
    d.surface = nullptr;
}

// Needs d.printer set, since it is dereferenced unchecked. The same margin is taken off both
// sides: a page 5000 dots wide with a margin of 100 leaves horzRes at 4800.
void ApplyPrinterCaps(DCData& d) {
    const platform::PrinterSettings& p = *d.printer;
    d.caps.technology = DT_RASPRINTER;
    d.caps.dpiX = d.caps.dpiY = p.dpi;
    d.caps.physWidth = p.PageWidthDots();
    d.caps.physHeight = p.PageHeightDots();
    d.caps.offsetX = d.caps.offsetY = p.MarginDots();
    d.caps.horzRes = d.caps.physWidth - 2 * d.caps.offsetX;
    d.caps.vertRes = d.caps.physHeight - 2 * d.caps.offsetY;
    d.caps.bitsPixel = 24;
    // Device (0,0) is the corner of the printable area.
    d.origin = POINT{d.caps.offsetX, d.caps.offsetY};
    // Points per device dot: at 600 dpi a dot is 72 / 600 = 0.12 points.
    d.scale = 72.0 / p.dpi;
}

} // namespace

BOOL CDC::CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR port, const DEVMODE* init) {
    if (m_hDC)
        return FALSE;
    // "DISPLAY" is the screen itself.
    if (driver && cp1252::CompareNoCase(driver, "DISPLAY") == 0)
        return CreateScreenIC();
    auto printer = platform::PrinterList::Find(device);
    if (!printer)
        return FALSE;
    // The settings go in before ApplyPrinterCaps reads the dpi, page size and margin, so the caps
    // reflect them.
    if (init)
        printer->ApplyDevMode(*init);
    auto* d = new DCData;
    d->kind = DCKind::Printer;
    d->printer = printer;
    // Only a name that is not a port counts as a file path. It becomes the default output for
    // documents that name none of their own.
    if (port && *port && !platform::RawPrintSink::IsPortName(port))
        d->outputFile = platform::ToHostPath(port);
    ApplyPrinterCaps(*d);
    Adopt(d);
    return TRUE;
}

// The zeroed DOCINFO leaves lpszOutput null, so the output falls back to the file chosen in
// CreateDC.
int CDC::StartDoc(LPCTSTR docName) {
    DOCINFO di{};
    di.cbSize = sizeof di;
    di.lpszDocName = docName;
    return StartDoc(&di);
}

// One document at a time: a DC that already has a job is refused until EndDoc or AbortDoc resets
// it.
int CDC::StartDoc(LPDOCINFO info) {
    DCData* d = Data();
    if (!d || d->kind != DCKind::Printer || d->job)
        return SP_ERROR;
    std::string name = info && info->lpszDocName ? info->lpszDocName : "Document";
    std::string output = info && info->lpszOutput && *info->lpszOutput &&
                                 !platform::RawPrintSink::IsPortName(info->lpszOutput)
                             ? platform::ToHostPath(info->lpszOutput)
                             : d->outputFile;
    if (Logging())
        Log("StartDoc " + name);
    // GetPrintoutFile answers with an empty string from here until this document ends
    // successfully.
    d->lastPrintout.clear();
    d->job = std::make_unique<platform::PrintJob>(*d->printer, name, output);
    // The counter is shared by all DCs and starts at 1, so callers can test for success with a
    // result above zero.
    static int nextJob = 1;
    return nextJob++;
}

int CDC::StartPage() {
    DCData* d = Data();
    if (!d || !d->job)
        return SP_ERROR;
    if (Logging())
        Log("StartPage");
    return d->job->StartPage() ? 1 : SP_ERROR;
}

int CDC::EndPage() {
    DCData* d = Data();
    if (!d || !d->job)
        return SP_ERROR;
    if (Logging())
        Log("EndPage");
    DropPageSurface(*d);
    if (!d->job->EndPage()) {
        // The job stays in place after a failed page; the caller still has to end or abort the
        // document.
        d->lastOutput = d->job->OutputPath();
        return SP_ERROR;
    }
    // The program's abort procedure decides whether printing goes on.
    if (d->abortProc && !d->abortProc(m_hDC, 0)) {
        // AbortDoc destroys the job, so d->job is null once this returns and a following EndDoc
        // gives SP_ERROR.
        AbortDoc();
        return SP_APPABORT;
    }
    return 1;
}

int CDC::EndDoc() {
    DCData* d = Data();
    if (!d || !d->job)
        return SP_ERROR;
    if (Logging())
        Log("EndDoc");
    DropPageSurface(*d);
    bool ok = d->job->End();
    // Both results are copied out before the reset destroys the job. After a failure the output
    // path is still kept, but the printout is empty.
    d->lastOutput = d->job->OutputPath();
    d->lastPrintout = ok ? d->job->Printout() : std::string();
    d->job.reset();
    return ok ? 1 : SP_ERROR;
}

int CDC::AbortDoc() {
    DCData* d = Data();
    if (!d || !d->job)
        return SP_ERROR;
    if (Logging())
        Log("AbortDoc");
    DropPageSurface(*d);
    d->job->Abort();
    // Unlike EndDoc, an aborted document leaves neither path behind.
    d->lastOutput.clear();
    d->lastPrintout.clear();
    d->job.reset();
    return 1;
}

int CDC::SetAbortProc(ABORTPROC proc) {
    DCData* d = Data();
    if (!d || d->kind != DCKind::Printer)
        return SP_ERROR;
    d->abortProc = proc;
    return 1;
}

// Answers with the running job's path, or after EndDoc with the path saved from it.
CString CDC::GetOutputFileName() const {
    DCData* d = Data();
    if (!d)
        return CString();
    return CString(d->job ? d->job->OutputPath() : d->lastOutput);
}

CString CDC::GetPrintoutFile() const {
    DCData* d = Data();
    if (!d || d->lastPrintout.empty())
        return CString();
    return PathResolver::ToWindows(d->lastPrintout);
}

int CDC::Escape(int escape, int count, LPCSTR in, LPVOID out) {
    DCData* d = Data();
    if (!d || d->kind != DCKind::Printer)
        return 0;
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!in || count < static_cast<int>(sizeof(int)))
            return 0;
        int asked;
        // Copied rather than cast, because a char pointer need not be aligned for an int.
        std::memcpy(&asked, in, sizeof asked);
        switch (asked) {
        case QUERYESCSUPPORT:
        case PASSTHROUGH:
        case NEWFRAME:
        case ABORTDOC:
        case SETABORTPROC:
        case STARTDOC:
        case ENDDOC:
        case GETPHYSPAGESIZE:
        case GETPRINTINGOFFSET:
            return 1;
        default:
            return 0;
        }
    }
    case PASSTHROUGH: {
        // A byte count (16 bits) followed by the bytes, sent unchanged.
        if (!d->job || !in || count < 2)
            return SP_ERROR;
        WORD n;
        std::memcpy(&n, in, sizeof n);
        // The count must fit in what follows its own two bytes: with count 10, n may be at most 8.
        if (n > count - 2)
            return SP_ERROR;
        if (Logging())
            Log("Escape PASSTHROUGH " + std::to_string(n));
        return d->job->WriteRaw(in + 2, n) ? n : SP_ERROR;
    }
    case NEWFRAME: {
        // SP_ERROR and SP_APPABORT are both negative, so no new page starts after a failure or an
        // abort; the code is passed on.
        int r = EndPage();
        return r > 0 ? StartPage() : r;
    }
    case ABORTDOC:
        return AbortDoc();
    case SETABORTPROC:
        return SetAbortProc(reinterpret_cast<ABORTPROC>(const_cast<char*>(in)));
    case STARTDOC: {
        // The name ends at the first null or after count characters, so it needs no terminator. A
        // null pointer or a count of zero gives an empty name, not "Document", as the pointer
        // handed on is not null.
        std::string name = in ? std::string(in, count > 0 ? strnlen(in, count) : 0) : "";
        int r = StartDoc(name.c_str());
        // The escape also opens the first page, which the StartDoc method leaves to its caller.
        return r > 0 && StartPage() > 0 ? r : SP_ERROR;
    }
    case ENDDOC: {
        // Closes a page left open by STARTDOC or NEWFRAME. If the abort procedure stops printing
        // here, the job is gone and EndDoc returns SP_ERROR.
        if (d->job && d->job->InPage())
            EndPage();
        return EndDoc();
    }
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: {
        if (!out)
            return 0;
        // Both answers are in device dots and fill one POINT, which `out` must have room for.
        POINT p = escape == GETPHYSPAGESIZE ? POINT{d->caps.physWidth, d->caps.physHeight}
                                            : POINT{d->caps.offsetX, d->caps.offsetY};
        std::memcpy(out, &p, sizeof p);
        return 1;
    }
    default:
        return 0;
    }
}

// Expands to a declaration and a return, so it must be the whole body of a function with a
// parameter named hdc. `bad` is the answer when the handle has no CDC.
#define QOR_HDC_CALL(expr, bad)                                                                    \
    CDC* dc = CDC::FromHandle(hdc);                                                                \
    return dc ? (expr) : (bad)

int StartDoc(HDC hdc, const DOCINFO* info) {
    // The cast only fits the method's signature; StartDoc reads the structure and does not write
    // to it.
    QOR_HDC_CALL(dc->StartDoc(const_cast<LPDOCINFO>(info)), SP_ERROR);
}
int StartPage(HDC hdc) {
    QOR_HDC_CALL(dc->StartPage(), SP_ERROR);
}
int EndPage(HDC hdc) {
    QOR_HDC_CALL(dc->EndPage(), SP_ERROR);
}
int EndDoc(HDC hdc) {
    QOR_HDC_CALL(dc->EndDoc(), SP_ERROR);
}
int AbortDoc(HDC hdc) {
    QOR_HDC_CALL(dc->AbortDoc(), SP_ERROR);
}
int SetAbortProc(HDC hdc, ABORTPROC proc) {
    QOR_HDC_CALL(dc->SetAbortProc(proc), SP_ERROR);
}
int Escape(HDC hdc, int escape, int count, LPCSTR in, LPVOID out) {
    // An unknown handle gives 0, the same answer as an unsupported escape.
    QOR_HDC_CALL(dc->Escape(escape, count, in, out), 0);
}
#undef QOR_HDC_CALL
