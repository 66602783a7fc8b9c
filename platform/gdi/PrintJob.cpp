#include "platform/gdi/internal/PrintJob.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/Cp1252.h"
#include "platform/gdi/CupsQueues.h"
#include "platform/gdi/internal/RawPrintSink.h"

namespace platform {

namespace {

// The document's name (Windows-1252) as a file name on the desktop (UTF-8):
// its letters, accented ones too, digits and a little punctuation.
std::string SafeName(const std::string& s) {
    std::string out;
    for (unsigned char c : s)
        out +=
            (cp1252::IsAlnum(c) || c == '-' || c == '.' || c == ' ') ? static_cast<char>(c) : '_';
    if (out.empty())
        out = "document";
    return cp1252::ToUtf8(out.substr(0, 64));
}

// A name in the printer's folder that no earlier printout has taken.
std::string FreshPdfPath(const PrinterSettings& p, const std::string& doc) {
    std::error_code ec;
    std::filesystem::create_directories(p.pdfFolder, ec);
    std::string base = p.pdfFolder + "/" + SafeName(doc);
    std::string path = base + ".pdf";
    for (int n = 2; std::filesystem::exists(path, ec) && n < 100000; ++n)
        path = base + " (" + std::to_string(n) + ").pdf";
    return path;
}

// cairo's own file output takes no notice of a write the disk refuses at
// the end: the job writes the PDF itself and checks every byte.
cairo_status_t WritePdf(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<PdfFileOut*>(closure);
    if (!out->file || std::fwrite(data, 1, length, out->file) != length) {
        out->failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

PrintJob::PrintJob(const PrinterSettings& printer, std::string docName, std::string outputPath)
    : m_printer(printer), m_docName(std::move(docName)), m_file(std::move(outputPath)) {}

PrintJob::~PrintJob() {
    Abort();
}

bool PrintJob::OpenPdf() {
    if (m_pdf)
        return true;
    if (m_failed)
        return false;
    double w = m_printer.PageWidthDots() * PointsPerDot(),
           h = m_printer.PageHeightDots() * PointsPerDot();
    if (!m_file.empty() && m_claim == Claim::None) {
        m_claim = Claim::Pdf;
        m_output = m_file;
    } else if (!m_printer.queue.empty()) {
        // Submitted to the queue at End, never before: an aborted document
        // prints nothing.
        m_output = CupsQueues::TemporaryFile(".pdf");
        m_queued = true;
        if (m_output.empty()) {
            m_error = "cannot make a temporary file for queue " + m_printer.queue;
            m_failed = true;
            return false;
        }
    } else {
        m_output = FreshPdfPath(m_printer, m_docName);
    }
    m_pdfFile.failed = false;
    m_pdfFile.file = std::fopen(m_output.c_str(), "wb");
    m_pdf =
        m_pdfFile.file ? cairo_pdf_surface_create_for_stream(WritePdf, &m_pdfFile, w, h) : nullptr;
    if (!m_pdf || cairo_surface_status(m_pdf) != CAIRO_STATUS_SUCCESS) {
        m_error = "cannot write " + m_output;
        if (m_pdf)
            cairo_surface_destroy(m_pdf);
        // Only a file made here goes again; one that would not open stays.
        if (m_pdfFile.file) {
            ClosePdfFile();
            if (!m_queued)
                RemovePartialPrintout(m_output);
        }
        if (m_queued) {
            std::error_code ec;
            std::filesystem::remove(m_output, ec);
            m_queued = false;
        }
        m_pdf = nullptr;
        m_failed = true;
        return false;
    }
    // cairo takes UTF-8 only: a title in the program's code page with an
    // accented letter would put the whole document in error.
    cairo_pdf_surface_set_metadata(m_pdf, CAIRO_PDF_METADATA_TITLE,
                                   cp1252::ToUtf8(m_docName).c_str());
    cairo_pdf_surface_set_metadata(m_pdf, CAIRO_PDF_METADATA_CREATOR, "QOR");
    // Pages finished before anything was drawn are blank pages.
    for (int i = 0; i < m_pages; ++i)
        cairo_surface_show_page(m_pdf);
    return true;
}

bool PrintJob::ClosePdfFile() {
    if (!m_pdfFile.file)
        return false;
    const bool closed = std::fclose(m_pdfFile.file) == 0;
    m_pdfFile.file = nullptr;
    return closed && !m_pdfFile.failed;
}

bool PrintJob::StartPage() {
    if (m_inPage)
        return false;
    m_inPage = true;
    return true;
}

cairo_surface_t* PrintJob::DrawingSurface() {
    if (!m_inPage || !OpenPdf())
        return nullptr;
    return m_pdf;
}

bool PrintJob::EndPage() {
    if (!m_inPage)
        return false;
    m_inPage = false;
    ++m_pages;
    if (!m_pdf)
        return !m_failed;
    cairo_surface_show_page(m_pdf);
    return cairo_surface_status(m_pdf) == CAIRO_STATUS_SUCCESS;
}

bool PrintJob::End() {
    bool ok = true;
    if (m_inPage)
        ok = EndPage() && ok;
    // A graphic document that drew nothing still prints its blank pages.
    if (!m_pdf && !m_raw && m_pages > 0)
        ok = OpenPdf() && ok;
    if (m_pdf) {
        const bool ownFolder = !m_queued && m_claim != Claim::Pdf;
        cairo_surface_finish(m_pdf);
        ok = cairo_surface_status(m_pdf) == CAIRO_STATUS_SUCCESS && ok;
        cairo_surface_destroy(m_pdf);
        m_pdf = nullptr;
        ok = ClosePdfFile() && ok;
        if (ok && ownFolder)
            m_printout = m_output;
        if (!ok) {
            m_error = "writing " + m_output + " failed";
            if (!m_queued)
                RemovePartialPrintout(m_output);
        }
        if (m_queued) {
            std::string error;
            if (ok && !CupsQueues::SubmitDocument(m_printer.queue, cp1252::ToUtf8(m_docName),
                                                  m_output, error)) {
                m_error = error;
                ok = false;
            }
            std::error_code ec;
            std::filesystem::remove(m_output, ec);
            m_output = m_printer.queue;
            m_queued = false;
        }
    }
    if (m_raw) {
        if (!m_raw->Close()) {
            m_error = m_raw->Error();
            ok = false;
        } else if (m_raw->InSpoolFolder() && m_printout.empty()) {
            m_printout = m_raw->Path();
        }
        m_raw.reset();
    }
    if (!ok)
        m_printout.clear();
    return ok;
}

void PrintJob::Abort() {
    if (m_pdf) {
        cairo_surface_finish(m_pdf);
        cairo_surface_destroy(m_pdf);
        m_pdf = nullptr;
        ClosePdfFile();
        RemovePartialPrintout(m_output);
        m_queued = false;
    }
    m_inPage = false;
    if (m_raw) {
        m_raw->Abort();
        m_raw.reset();
    }
}

bool PrintJob::WriteRaw(const void* data, size_t size) {
    if (!m_raw) {
        bool toFile = !m_file.empty() && m_claim == Claim::None;
        if (toFile)
            m_claim = Claim::Raw;
        m_raw =
            std::make_unique<RawPrintSink>(m_printer, m_docName, toFile ? m_file : std::string());
    }
    if (!m_raw->Write(data, size)) {
        m_error = m_raw->Error();
        return false;
    }
    return true;
}

} // namespace platform
