#include "platform/gdi/internal/RawPrintSink.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Cp1252.h"
#include "platform/gdi/CupsQueues.h"

namespace platform {

namespace {

// File names keep letters, digits, dashes and dots of the document name.
std::string SafeSinkName(const std::string& s) {
    std::string out;
    for (unsigned char c : s)
        out += (std::isalnum(c) || c == '-' || c == '.') ? static_cast<char>(c) : '_';
    if (out.empty())
        out = "document";
    return out.substr(0, 64);
}

} // namespace

void RemovePartialPrintout(const std::string& path) {
    // Only a file: a printer's device or a pipe named as the output stays.
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec))
        std::filesystem::remove(path, ec);
}

RawPrintSink::RawPrintSink(const PrinterSettings& printer, const std::string& docName,
                           const std::string& file)
    : m_printer(printer), m_docName(docName), m_target(file) {}

RawPrintSink::~RawPrintSink() {
    if (m_file)
        Close();
}

bool RawPrintSink::Open() {
    if (m_file)
        return true;
    if (!m_target.empty()) {
        // Printing to a file the user chose (and agreed to replace).
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(m_target).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, ec);
        m_file = std::fopen(m_target.c_str(), "wb");
        if (!m_file) {
            m_error = "cannot create " + m_target + ": " + std::strerror(errno);
            return false;
        }
        m_path = m_target;
        return true;
    }
    if (!m_printer.queue.empty()) {
        // The bytes wait in a file of our own until the job is complete, so
        // an aborted job never reaches the queue.
        m_path = CupsQueues::TemporaryFile(".prn");
        m_file = m_path.empty() ? nullptr : std::fopen(m_path.c_str(), "wb");
        if (!m_file) {
            m_error = "cannot make a temporary file for queue " + m_printer.queue;
            m_path.clear();
            return false;
        }
        m_queued = true;
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_printer.spoolFolder, ec);
    std::string base = m_printer.spoolFolder + "/" + SafeSinkName(m_docName);
    for (int n = 1; n < 100000 && !m_file; ++n) {
        std::string candidate = base + "-" + std::to_string(n) + ".prn";
        // "x": never overwrite an earlier job.
        m_file = std::fopen(candidate.c_str(), "wbx");
        if (m_file)
            m_path = candidate;
        else if (errno != EEXIST)
            break;
    }
    if (!m_file) {
        m_error =
            "cannot create a spool file in " + m_printer.spoolFolder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool RawPrintSink::Write(const void* data, size_t size) {
    if (!m_file && !Open())
        return false;
    if (size && std::fwrite(data, 1, size, m_file) != size) {
        m_failed = true;
        m_error = "write to the printer failed";
        return false;
    }
    return true;
}

bool RawPrintSink::Close() {
    if (!m_file)
        return !m_failed;
    int rc = std::fclose(m_file);
    m_file = nullptr;
    if (rc != 0) {
        m_failed = true;
        m_error = "closing the spool file failed";
    }
    if (m_queued) {
        std::string error;
        if (!m_failed && !CupsQueues::SubmitRaw(m_printer.queue, m_path, error)) {
            m_failed = true;
            m_error = error;
        }
        std::remove(m_path.c_str());
    } else if (m_failed) {
        // A printout that did not get through whole is none: part of one
        // left under its name would be printed as if it were.
        RemovePartialPrintout(m_path);
    }
    return !m_failed;
}

void RawPrintSink::Abort() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    RemovePartialPrintout(m_path);
}

bool RawPrintSink::IsPortName(const char* output) {
    std::string p = output ? output : "";
    while (!p.empty() && (p.back() == ':' || p.back() == ' '))
        p.pop_back();
    for (char& c : p)
        c = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(c)));
    if (p.empty() || p == "PRN" || p == "NUL" || p == "FILE" || p == "AUX")
        return true;
    return p.size() == 4 && (p.compare(0, 3, "LPT") == 0 || p.compare(0, 3, "COM") == 0) &&
           p[3] >= '0' && p[3] <= '9';
}

} // namespace platform
