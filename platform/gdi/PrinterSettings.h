// The printers the program can print to, as its settings describe them.
// Graphic pages go to PDF files in `pdfFolder`; raw bytes (pass-through
// escapes and the spooler's raw writes) go unchanged to a file in
// `spoolFolder`, or to `lp -o raw` for `queue` when one is named.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/PrinterDefs.h"

namespace platform {

struct PrinterSettings {
    std::string name = "QOR PDF Printer";
    int dpi = 300; // 300 or 600
    int paperSize = DMPAPER_LETTER;
    int paperWidth = 2159; // tenths of a millimetre, portrait
    int paperLength = 2794;
    int orientation = DMORIENT_PORTRAIT;
    int marginHundredthsInch = 25; // unprintable border on every side
    std::string pdfFolder;
    std::string spoolFolder;
    std::string queue;

    // Page and printable area in device units, orientation applied.
    int PageWidthDots() const;
    int PageHeightDots() const;
    int MarginDots() const { return marginHundredthsInch * dpi / 100; }
    void ApplyDevMode(const DEVMODE& dm);
};

// In the program's INI file each printer has a section "Printer:<name>"
// with the keys "Resolution" (300 or 600), "Paper" ("Letter", "Legal",
// "A4"), "Orientation" ("Portrait", "Landscape"), "Margin" (hundredths of
// an inch), "PdfFolder", "SpoolFolder" and "Queue"; "Default" in section
// "Printers" names the default one.  Missing keys keep the default
// printer's values.
class PrinterList {
public:
    // The default printer: PDF files in a folder under the user's documents.
    static PrinterSettings DefaultPrinter();
    // Replaces the configured printers; the first one is the default.  An
    // empty list goes back to reading the program's INI file, and the CUPS
    // queues are asked for again.
    static void Configure(const std::vector<PrinterSettings>& printers);
    // The printers described in an INI file, default first (none when the
    // file describes none).
    static std::vector<PrinterSettings> FromProfile(const char* iniFile);
    // The configured printers; else the INI file's, then "QOR PDF Printer"
    // when the INI file does not describe it, then a printer for each CUPS
    // queue the INI file does not name.
    static std::vector<PrinterSettings> Printers();
    // Null or empty: the default printer; unknown names give null.
    static std::shared_ptr<PrinterSettings> Find(const char* name);
};

} // namespace platform
