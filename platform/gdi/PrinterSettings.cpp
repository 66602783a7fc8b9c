/*
 * Works out which printers the program can print to and converts their paper measures into device
 * dots. One record shared by the whole process, guarded by its mutex, holds the list given to
 * Configure and a cached answer from CUPS. Printers returns the configured list when it has
 * entries; otherwise it merges the INI sections, the built-in PDF printer and the cached queues
 * afresh on each call, and Find searches that result. The front element is the default printer, so
 * the places where entries are inserted carry meaning.
 */
#include "platform/gdi/PrinterSettings.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/core/Cp1252.h"
#include "platform/core/Profile.h"
#include "platform/core/SystemPaths.h"
#include "platform/gdi/CupsQueues.h"

namespace platform {

namespace {

struct Config {
    std::mutex lock;
    std::vector<PrinterSettings> printers;
    bool configured = false;
    // The CUPS queues, asked for once until the list is configured again.
    std::vector<std::string> queues;
    bool queuesRead = false;
};

// Created on first use and never deleted, so the mutex and lists remain usable by code that still
// runs while static objects are destroyed at exit.
Config& TheConfig() {
    static Config* c = new Config;
    return *c;
}

} // namespace

int PrinterSettings::PageWidthDots() const {
    int w = orientation == DMORIENT_LANDSCAPE ? paperLength : paperWidth;
    // An inch is 254 tenths of a millimetre, and adding 127, half of that, rounds to the nearest
    // dot. A4 length at 300 dpi is 2970 * 300 = 891000, which gives 3508 where plain division
    // would give 3507. The product is taken in 64 bits so that it cannot overflow an int.
    return static_cast<int>((static_cast<long long>(w) * dpi + 127) / 254);
}

int PrinterSettings::PageHeightDots() const {
    int h = orientation == DMORIENT_LANDSCAPE ? paperWidth : paperLength;
    return static_cast<int>((static_cast<long long>(h) * dpi + 127) / 254);
}

// Merges a DEVMODE into the settings: a field counts only when its dmFields bit is set and its
// value is one accepted here, and otherwise the present setting stays. Width and length are kept
// in portrait terms; the page size methods swap them for landscape, so nothing is swapped here.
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
    // Explicit measures come after the named paper so that they override it. Letter with a
    // dmPaperWidth of 2000 ends as 2000 by 2794, with paperSize still DMPAPER_LETTER.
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
    // Forgets the cached queues so that the next list built without configured printers asks CUPS
    // again. An empty list still sets configured, but Printers also requires entries before it
    // uses the list.
    c.queuesRead = false;
}

std::vector<PrinterSettings> PrinterList::FromProfile(const char* iniFile) {
    std::vector<PrinterSettings> out;
    std::vector<char> names(16384);
    DWORD n =
        GetPrivateProfileSectionNames(names.data(), static_cast<DWORD>(names.size()), iniFile);
    char def[256] = {};
    GetPrivateProfileString("Printers", "Default", "", def, sizeof def, iniFile);
    const char kPrefix[] = "Printer:";
    // The section names lie one after another, each with its own terminating null, and an empty
    // name ends the list.
    for (const char* p = names.data(); p < names.data() + n && *p; p += std::strlen(p) + 1) {
        // The sizeof counts the terminating null, so the prefix is 8 characters long. The section
        // "Printers" differs from it in the eighth character and is therefore passed over, as is a
        // bare "Printer:" with no name behind it.
        if (cp1252::CompareNoCase(std::string(p).substr(0, sizeof kPrefix - 1).c_str(), kPrefix) !=
                0 ||
            !p[sizeof kPrefix - 1])
            continue;
        PrinterSettings ps = DefaultPrinter();
        ps.name = p + sizeof kPrefix - 1;
        auto text = [&](const char* key) {
            char buf[1024] = {};
            GetPrivateProfileString(p, key, "", buf, sizeof buf, iniFile);
            return std::string(buf);
        };
        int dpi = static_cast<int>(GetPrivateProfileInt(p, "Resolution", ps.dpi, iniFile));
        if (dpi == 300 || dpi == 600)
            ps.dpi = dpi;
        DEVMODE dm{};
        std::string paper = text("Paper");
        dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
        // Missing or unrecognised text falls back to Letter here and to Portrait below, so both
        // fields can be flagged as set without a check.
        dm.dmPaperSize =
            static_cast<short>(cp1252::CompareNoCase(paper.c_str(), "Legal") == 0 ? DMPAPER_LEGAL
                               : cp1252::CompareNoCase(paper.c_str(), "A4") == 0  ? DMPAPER_A4
                                                                                  : DMPAPER_LETTER);
        dm.dmOrientation =
            static_cast<short>(cp1252::CompareNoCase(text("Orientation").c_str(), "Landscape") == 0
                                   ? DMORIENT_LANDSCAPE
                                   : DMORIENT_PORTRAIT);
        ps.ApplyDevMode(dm);
        int margin =
            static_cast<int>(GetPrivateProfileInt(p, "Margin", ps.marginHundredthsInch, iniFile));
        if (margin >= 0 && margin <= 200)
            ps.marginHundredthsInch = margin;
        if (!text("PdfFolder").empty())
            ps.pdfFolder = ToHostPath(text("PdfFolder"));
        if (!text("SpoolFolder").empty())
            ps.spoolFolder = ToHostPath(text("SpoolFolder"));
        ps.queue = text("Queue");
        // The printer named by Default goes to the front, the others keep the file's order. When
        // none matches, the file's first printer stays in front.
        if (cp1252::CompareNoCase(ps.name.c_str(), def) == 0)
            out.insert(out.begin(), ps);
        else
            out.push_back(ps);
    }
    return out;
}

std::vector<PrinterSettings> PrinterList::Printers() {
    std::vector<std::string> queues;
    {
        Config& c = TheConfig();
        std::lock_guard<std::mutex> g(c.lock);
        if (c.configured && !c.printers.empty())
            return c.printers;
        // The queues are read with the lock held, so threads arriving together wait for one answer
        // instead of each asking. The INI file is read after the lock is released.
        if (!c.queuesRead) {
            c.queues = CupsQueues::List();
            c.queuesRead = true;
        }
        queues = c.queues;
    }
    std::vector<PrinterSettings> all = FromProfile("QOR.INI");
    // Looks through the list as it stands at the time of the call, including entries added further
    // down, so queue names that differ only in case yield one printer.
    auto named = [&](const std::string& name) {
        for (const PrinterSettings& p : all)
            if (cp1252::CompareNoCase(p.name.c_str(), name.c_str()) == 0)
                return true;
        return false;
    };
    // The PDF printer is always there; it is the default unless the INI
    // file chooses another.
    char def[256] = {};
    GetPrivateProfileString("Printers", "Default", "", def, sizeof def, "QOR.INI");
    // Default counts as a choice only when it names a printer the INI file describes; otherwise a
    // PDF printer added here goes to the front.
    bool iniChoice = *def && named(def);
    PrinterSettings pdf = DefaultPrinter();
    if (!named(pdf.name))
        all.insert(iniChoice ? all.end() : all.begin(), pdf);
    for (const std::string& queue : queues) {
        if (named(queue))
            continue;
        PrinterSettings p = DefaultPrinter();
        p.name = queue;
        p.queue = queue;
        all.push_back(p);
    }
    return all;
}

std::shared_ptr<PrinterSettings> PrinterList::Find(const char* name) {
    std::vector<PrinterSettings> all = Printers();
    // The list has at least one element, either from a non-empty configured list or because the
    // PDF printer is added when absent, so front is valid.
    if (!name || !*name)
        return std::make_shared<PrinterSettings>(all.front());
    for (const PrinterSettings& p : all)
        if (cp1252::CompareNoCase(p.name.c_str(), name) == 0)
            return std::make_shared<PrinterSettings>(p);
    return nullptr;
}

} // namespace platform
