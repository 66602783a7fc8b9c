// Where raw printer bytes go: a file the program named (printing to a
// file), a new file in the printer's spool folder, or the printer's CUPS
// queue (`lp -o raw`, once the job is complete).  Bytes pass through
// unchanged.
#pragma once

#include <cstdio>
#include <string>

#include "platform/gdi/PrinterSettings.h"

namespace platform {

class RawPrintSink {
public:
    // `file`, when not empty, is written (replacing what was there) instead
    // of the printer's own destination.
    RawPrintSink(const PrinterSettings& printer, const std::string& docName,
                 const std::string& file = std::string());
    ~RawPrintSink();
    RawPrintSink(const RawPrintSink&) = delete;
    RawPrintSink& operator=(const RawPrintSink&) = delete;

    bool Open();
    bool Write(const void* data, size_t size);
    // Finishes the job; false if any byte could not be delivered.
    bool Close();
    // Drops what was written (file sinks remove their file).
    void Abort();
    const std::string& Path() const { return m_path; }
    // The bytes went to a new file of the printer's spool folder (neither a
    // named file nor a queue).
    bool InSpoolFolder() const { return m_target.empty() && !m_queued && !m_path.empty(); }
    const std::string& Error() const { return m_error; }
    // "LPT1:", "COM2", "PRN", "FILE:" and the like name where a printer is
    // attached; any other output name is a file to print to.
    static bool IsPortName(const char* output);

private:
    PrinterSettings m_printer;
    std::string m_docName;
    std::string m_target;
    std::string m_path;
    std::string m_error;
    FILE* m_file = nullptr;
    bool m_queued = false; // bytes for m_printer.queue, submitted at Close
    bool m_failed = false;
};

// Removes what a failed or dropped printout left at `path`, when that is a
// file: a device or a pipe named as the output is never removed.
void RemovePartialPrintout(const std::string& path);

} // namespace platform
