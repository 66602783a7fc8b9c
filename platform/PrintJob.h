// One document on its way to a printer: graphic pages into a PDF file and
// raw bytes into the printer's sink.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/PrinterSettings.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class RawPrintSink;

class PrintJob {
public:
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
    const std::string& OutputPath() const { return m_output; }
    int Pages() const { return m_pages; }
    const std::string& Error() const { return m_error; }

private:
    PrinterSettings m_printer;
    std::string m_docName;
    std::string m_output;
    cairo_surface_t* m_pdf = nullptr;
    std::unique_ptr<RawPrintSink> m_raw;
    bool OpenPdf();
    bool m_inPage = false;
    bool m_failed = false;
    int m_pages = 0;
    std::string m_error;
};

} // namespace platform
