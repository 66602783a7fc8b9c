// One document on its way to a printer: graphic pages into a PDF file (for
// a CUPS queue, a temporary one handed to lp at End) and raw bytes into the
// printer's sink.  A document printed to a named file
// puts there whichever output it makes first (a laser document its raw
// bytes, a graphic one its PDF); should it make the other kind too, that
// goes where the printer sends it, so neither overwrites the other.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/gdi/PrinterSettings.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class RawPrintSink;

// The file a PDF is written to by its job, and whether a write failed.
struct PdfFileOut {
    FILE* file = nullptr;
    bool failed = false;
};

class PrintJob {
public:
    // outputPath: the file to print to; empty for the printer's own places.
    PrintJob(const PrinterSettings& printer, std::string docName, std::string outputPath);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool StartPage();
    bool EndPage();
    bool End();
    void Abort();
    // Raw bytes for the printer, unchanged.
    bool WriteRaw(const void* data, size_t size);

    bool InPage() const { return m_inPage; }
    // The current page, opening the PDF file on first use (null when it
    // cannot be written, see Error).
    cairo_surface_t* DrawingSurface();
    double PointsPerDot() const { return 72.0 / m_printer.dpi; }
    // The file the document went to: the named file, else its PDF.
    const std::string& OutputPath() const { return m_claim == Claim::Raw ? m_file : m_output; }
    int Pages() const { return m_pages; }
    // After a successful End: the file the document left in the printer's
    // own folder (its PDF or spool folder); "" when it went to a queue or a
    // named file.
    const std::string& Printout() const { return m_printout; }
    const std::string& Error() const { return m_error; }

private:
    PrinterSettings m_printer;
    std::string m_docName;
    std::string m_file;    // the file printed to, if any
    std::string m_output;  // the PDF (after End, the queue it went to)
    bool m_queued = false; // m_output is a temporary file for the queue
    enum class Claim { None, Pdf, Raw } m_claim = Claim::None;
    cairo_surface_t* m_pdf = nullptr;
    // The PDF's file: written by the job itself, so that a write the disk
    // refuses fails the document instead of leaving part of one.
    PdfFileOut m_pdfFile;
    std::unique_ptr<RawPrintSink> m_raw;
    bool OpenPdf();
    // Closes the PDF's file; false when any of it did not reach the disk.
    bool ClosePdfFile();
    bool m_inPage = false;
    bool m_failed = false;
    int m_pages = 0;
    std::string m_error;
    std::string m_printout;
};

} // namespace platform
