/*
 * Converts paper sizes to dots, applies DEVMODE choices and keeps one process-wide printer list.
 * Configure replaces that list under a lock, while Printers and Find hand out copies, so a
 * caller's changes do not reach it. Until a non-empty list is configured, a single default printer
 * stands in.
 */
#include "platform/PrinterSettings.h"

#include <cstdlib>
#include <mutex>

#include "platform/Cp1252.h"

namespace platform {

namespace {

struct Config {
    std::mutex lock;
    std::vector<PrinterSettings> printers;
    bool configured = false;
};

Config& TheConfig() {
    // Never freed, so the lock and the list stay usable while static objects are destroyed at
    // exit.
    static Config* c = new Config;
    return *c;
}

} // namespace

int PrinterSettings::PageWidthDots() const {
    int w = orientation == DMORIENT_LANDSCAPE ? paperLength : paperWidth;
    // Sizes are in tenths of a millimetre, 254 to the inch, and adding 127 rounds to the nearest
    // dot. A4 is 2100 wide: at 600 dpi, 1260127 / 254 gives 4961, where plain truncation would
    // give 4960.
    return static_cast<int>((static_cast<long long>(w) * dpi + 127) / 254);
}

int PrinterSettings::PageHeightDots() const {
    int h = orientation == DMORIENT_LANDSCAPE ? paperWidth : paperLength;
    return static_cast<int>((static_cast<long long>(h) * dpi + 127) / 254);
}

void PrinterSettings::ApplyDevMode(const DEVMODE& dm) {
    if ((dm.dmFields & DM_ORIENTATION) &&
        (dm.dmOrientation == DMORIENT_PORTRAIT || dm.dmOrientation == DMORIENT_LANDSCAPE))
        orientation = dm.dmOrientation;
    if (dm.dmFields & DM_PAPERSIZE) {
        switch (dm.dmPaperSize) {
        case DMPAPER_LETTER:
            paperSize = dm.dmPaperSize, paperWidth = 2159, paperLength = 2794;
            break;
        case DMPAPER_LEGAL:
            paperSize = dm.dmPaperSize, paperWidth = 2159, paperLength = 3556;
            break;
        case DMPAPER_A4:
            paperSize = dm.dmPaperSize, paperWidth = 2100, paperLength = 2970;
            break;
        default:
            break;
        }
    }
    // Explicit dimensions come after the named size so that they override it; paperSize keeps its
    // code.
    if ((dm.dmFields & DM_PAPERWIDTH) && dm.dmPaperWidth > 0)
        paperWidth = dm.dmPaperWidth;
    if ((dm.dmFields & DM_PAPERLENGTH) && dm.dmPaperLength > 0)
        paperLength = dm.dmPaperLength;
    if ((dm.dmFields & DM_PRINTQUALITY) && (dm.dmPrintQuality == 300 || dm.dmPrintQuality == 600))
        dpi = dm.dmPrintQuality;
}

PrinterSettings PrinterList::DefaultPrinter() {
    PrinterSettings p;
    const char* home = std::getenv("HOME");
    std::string docs = std::string(home && *home ? home : ".") + "/Documents/QOR";
    p.pdfFolder = docs + "/Printouts";
    p.spoolFolder = docs + "/Spool";
    return p;
}

void PrinterList::Configure(const std::vector<PrinterSettings>& printers) {
    Config& c = TheConfig();
    std::lock_guard<std::mutex> g(c.lock);
    c.printers = printers;
    c.configured = true;
}

std::vector<PrinterSettings> PrinterList::Printers() {
    Config& c = TheConfig();
    std::lock_guard<std::mutex> g(c.lock);
    if (!c.configured || c.printers.empty())
        return {DefaultPrinter()};
    return c.printers;
}

// A null or empty name selects the first printer, which exists because Printers does not return an
// empty list. An unknown name gives null.
std::shared_ptr<PrinterSettings> PrinterList::Find(const char* name) {
    std::vector<PrinterSettings> all = Printers();
    if (!name || !*name)
        return std::make_shared<PrinterSettings>(all.front());
    for (const PrinterSettings& p : all)
        if (cp1252::CompareNoCase(p.name.c_str(), name) == 0)
            return std::make_shared<PrinterSettings>(p);
    return nullptr;
}

} // namespace platform
