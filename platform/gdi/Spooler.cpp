/*
 * Implements the raw spooler calls on top of a table of opened printers, each with its own copy of
 * the settings and at most one running document. A program opens a printer, starts a document,
 * writes bytes and ends or aborts it, and may then start another on the same handle before
 * closing. The bytes go to a RawPrintSink, which chooses between a named file, a queue and the
 * spool folder. Calls made out of this order fail without changing the document state.
 */
#include "platform/gdi/Spooler.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/core/PathResolver.h"
#include "platform/core/SystemPaths.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/gdi/internal/RawPrintSink.h"

namespace {

// The job exists only while a document is running, and the other calls test it to learn whether
// one has been started.
struct OpenedPrinter {
    platform::PrinterSettings settings;
    std::unique_ptr<platform::RawPrintSink> job;
    std::string printout; // host path, see GetPrinterPrintoutFile
};

struct Printers {
    std::mutex lock;
    std::unordered_map<HANDLE, std::unique_ptr<OpenedPrinter>> open;
};

Printers& P() {
    static Printers* p = new Printers;
    return *p;
}

// The table owns the entries through pointers, so the result stays valid when other printers are
// opened or closed, until ClosePrinter removes this one.
OpenedPrinter* Find(HANDLE h) {
    std::lock_guard<std::mutex> g(P().lock);
    auto it = P().open.find(h);
    return it == P().open.end() ? nullptr : it->second.get();
}

} // namespace

BOOL OpenPrinter(LPSTR name, HANDLE* printer, LPVOID) {
    if (!printer)
        return FALSE;
    *printer = nullptr;
    auto settings = platform::PrinterList::Find(name);
    if (!settings)
        return FALSE;
    auto op = std::make_unique<OpenedPrinter>();
    op->settings = *settings;
    // The object's own address serves as the handle, which keeps it unique among open printers. It
    // is taken before ownership moves into the table.
    HANDLE h = op.get();
    std::lock_guard<std::mutex> g(P().lock);
    P().open[h] = std::move(op);
    *printer = h;
    return TRUE;
}

DWORD StartDocPrinter(HANDLE printer, DWORD level, LPBYTE docInfo) {
    OpenedPrinter* p = Find(printer);
    if (!p || level != 1 || p->job)
        return 0;
    const auto* info = reinterpret_cast<const DOC_INFO_1*>(docInfo);
    std::string name = info && info->pDocName ? info->pDocName : "Document";
    // A document with an output file goes there instead of the printer.
    std::string file;
    // A port name such as "LPT1:" is no file, so the document then goes to the printer's queue or
    // spool folder.
    if (info && info->pOutputFile && !platform::RawPrintSink::IsPortName(info->pOutputFile))
        file = platform::ToHostPath(info->pOutputFile);
    // Drops the previous document's path, so GetPrinterPrintoutFile cannot report it for the new
    // one.
    p->printout.clear();
    p->job = std::make_unique<platform::RawPrintSink>(p->settings, name, file);
    // Opening at once makes a target that cannot be created fail here and not at the first write.
    // Dropping the job leaves the handle free for another try.
    if (!p->job->Open()) {
        p->job.reset();
        return 0;
    }
    static DWORD nextJob = 1;
    return nextJob++;
}

BOOL StartPagePrinter(HANDLE printer) {
    OpenedPrinter* p = Find(printer);
    return p && p->job ? TRUE : FALSE;
}

// Pages leave no trace in raw output, so both page calls only confirm that a document is running.
BOOL EndPagePrinter(HANDLE printer) {
    return StartPagePrinter(printer);
}

BOOL WritePrinter(HANDLE printer, LPVOID data, DWORD size, LPDWORD written) {
    if (written)
        *written = 0;
    OpenedPrinter* p = Find(printer);
    if (!p || !p->job || (!data && size))
        return FALSE;
    if (!p->job->Write(data, size))
        return FALSE;
    if (written)
        *written = size;
    return TRUE;
}

BOOL EndDocPrinter(HANDLE printer) {
    OpenedPrinter* p = Find(printer);
    if (!p || !p->job)
        return FALSE;
    bool ok = p->job->Close();
    // The path must be read before the job is destroyed on the next line.
    p->printout = ok && p->job->InSpoolFolder() ? p->job->Path() : std::string();
    p->job.reset();
    return ok ? TRUE : FALSE;
}

CString GetPrinterPrintoutFile(HANDLE printer) {
    OpenedPrinter* p = Find(printer);
    if (!p || p->printout.empty())
        return CString();
    return PathResolver::ToWindows(p->printout);
}

BOOL AbortPrinter(HANDLE printer) {
    OpenedPrinter* p = Find(printer);
    if (!p || !p->job)
        return FALSE;
    p->job->Abort();
    p->job.reset();
    p->printout.clear();
    return TRUE;
}

BOOL ClosePrinter(HANDLE printer) {
    std::unique_ptr<OpenedPrinter> closing;
    {
        std::lock_guard<std::mutex> g(P().lock);
        auto it = P().open.find(printer);
        if (it == P().open.end())
            return FALSE;
        // The entry leaves the table under the lock, but its document is closed after the lock is
        // released, so a slow delivery does not hold up calls for other printers.
        closing = std::move(it->second);
        P().open.erase(it);
    }
    // An unfinished document is delivered as far as it went.
    if (closing->job)
        closing->job->Close();
    return TRUE;
}

BOOL GetDefaultPrinter(LPSTR buffer, LPDWORD size) {
    if (!size)
        return FALSE;
    std::string name = platform::PrinterList::Printers().front().name;
    DWORD need = static_cast<DWORD>(name.size() + 1);
    // The size includes the terminating null: "QOR PDF Printer" needs 16. When the buffer is
    // absent or too small, the needed size is reported and nothing is copied, so a caller can ask
    // first and then allocate.
    if (!buffer || *size < need) {
        *size = need;
        return FALSE;
    }
    std::memcpy(buffer, name.c_str(), need);
    *size = need;
    return TRUE;
}
