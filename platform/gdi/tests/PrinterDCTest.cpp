// Printer DCs: capabilities from the printer settings, PDF pages, aborting,
// and raw bytes reaching the sink unchanged.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/PathResolver.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/gdi/Spooler.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileBytes.h"

namespace fs = std::filesystem;

namespace printer_dc_test {

std::string Slurp(const std::string& path) {
    return ctest::ReadAll(path);
}

// The command's exit status is dropped. Callers add 2>&1 so that a tool's complaint lands in the
// returned text, fails the search for the expected words and is printed with the failure.
std::string RunCommand(const std::string& cmd) {
    std::string out;
    ctest::RunShell(cmd, out);
    return out;
}

// Gives each test two printers whose PDFs and spool files go below one temporary folder. The
// printer list is set through static calls and outlives a test, so TearDown has to empty it as
// well as remove the folder.
class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. A leftover folder of
        // the same name is removed but not made again here, so a test that writes its own files
        // below it must create it first.
        dir = fs::path(::testing::TempDir()) / ("printing-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        platform::PrinterSettings p;
        p.name = "Office Laser";
        p.dpi = 300;
        p.pdfFolder = (dir / "pdf").string();
        p.spoolFolder = (dir / "spool").string();
        // Copied only after the folders are filled in, so both printers share them and differ in
        // name and queue alone.
        platform::PrinterSettings q = p;
        q.name = "Queue Printer";
        q.queue = "forms";
        // The order matters: Office Laser comes first, and the spooler test expects it to be the
        // default printer.
        platform::PrinterList::Configure({p, q});
    }
    void TearDown() override {
        platform::PrinterList::Configure({});
        fs::remove_all(dir);
    }
    std::vector<fs::path> Files(const char* sub) {
        std::vector<fs::path> out;
        // With an error code, a folder that does not exist gives an empty list instead of an
        // exception, which is what the checks for "no file was made" rely on. Directory order is
        // unspecified, so callers take element 0 only after checking that there is exactly one.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(dir / sub, ec))
            out.push_back(e.path());
        return out;
    }
    fs::path dir;
};

// At 300 dpi a page of 8.5 x 11 inches is 2550 x 3300 dots. The 75 dot margin on both sides leaves
// 2400 x 3150 to print on, and 2400 / 300 * 25.4 = 203.2 gives the width of 203 mm. The lower-case
// name also checks that printers are found regardless of case.
TEST_F(Printing, CapabilitiesComeFromThePrinterSettings) {
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "office laser", nullptr, nullptr));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2550);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 3300);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 75);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2400);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 3150);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 203);

    DEVMODE dm{};
    // dmFields says which members of the structure count; both changes must be flagged here.
    // Landscape swaps the sides and 600 dpi doubles the dots: 11 * 600 = 6600 across and 8.5 * 600
    // = 5100 down.
    dm.dmFields = DM_ORIENTATION | DM_PRINTQUALITY;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    dm.dmPrintQuality = 600;
    CDC landscape;
    ASSERT_TRUE(landscape.CreateDC(nullptr, "Office Laser", nullptr, &dm));
    EXPECT_EQ(landscape.GetDeviceCaps(PHYSICALWIDTH), 6600);
    EXPECT_EQ(landscape.GetDeviceCaps(PHYSICALHEIGHT), 5100);
    EXPECT_EQ(landscape.GetDeviceCaps(LOGPIXELSY), 600);

    CDC none;
    EXPECT_FALSE(none.CreateDC(nullptr, "No Such Printer", nullptr, nullptr));
    // With no driver, device or port named, the default printer is used.
    CDC byDefault;
    EXPECT_TRUE(byDefault.CreateDC(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(byDefault.GetDeviceCaps(LOGPIXELSX), 300);
}

TEST_F(Printing, TwoPagesBecomeOnePdfWithTheirText) {
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "Office Laser", nullptr, nullptr));
    CFont font;
    // The size is in tenths of a point, so 120 is 12 points; passing the printer DC makes the font
    // come out at the printer's resolution, 50 dots at 300 dpi.
    font.CreatePointFont(120, "Arial", &dc);
    dc.SelectObject(&font);
    DOCINFO di{sizeof(DOCINFO), "Quarterly Return", nullptr, nullptr, 0};
    ASSERT_GT(dc.StartDoc(&di), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.TextOut(100, 100, "First page of the return");
    dc.Rectangle(50, 50, 2350, 3100);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // In this mode a unit is 0.01 inch and y grows upwards, so the text below needs a negative y
    // to land on the page: -100 is one inch down from the top.
    dc.SetMapMode(MM_LOENGLISH);
    dc.TextOut(100, -100, "Second page \x96 totals");
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    // Taken after EndDoc and before the DC is used again, since the second document below gets a
    // file of its own.
    std::string pdf = dc.GetOutputFileName().GetString();
    ASSERT_EQ(Files("pdf").size(), 1u);
    EXPECT_EQ(fs::path(pdf).filename(), "Quarterly Return.pdf");
    // The printer kept it in its folder: the program can tell the user so.
    EXPECT_EQ(std::string(dc.GetPrintoutFile()), std::string(PathResolver::ToWindows(pdf)));
    std::string info = RunCommand("pdfinfo '" + pdf + "' 2>&1");
    // std::regex is avoided: GCC 12 warns inside it at -O1 with sanitizers.
    const size_t pagesAt = info.find("Pages:");
    // Stays 0 when pdfinfo is not there or prints no page count, so the check fails and shows what
    // it did print.
    int pages = 0;
    if (pagesAt != std::string::npos)
        std::istringstream(info.substr(pagesAt + 6)) >> pages;
    EXPECT_EQ(pages, 2) << info;
    // PDF sizes are in points, 72 to the inch: 2550 / 300 * 72 = 612 and 3300 / 300 * 72 = 792.
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    std::string page1 = RunCommand("pdftotext -f 1 -l 1 '" + pdf + "' - 2>&1");
    std::string page2 = RunCommand("pdftotext -f 2 -l 2 '" + pdf + "' - 2>&1");
    EXPECT_NE(page1.find("First page of the return"), std::string::npos) << page1;
    EXPECT_EQ(page1.find("Second"), std::string::npos);
    // Byte 0x96 is an en dash in code page 1252, and E2 80 93 is the same dash in the UTF-8 that
    // pdftotext writes.
    EXPECT_NE(page2.find("Second page \xE2\x80\x93 totals"), std::string::npos) << page2;

    // A second document with the same name does not overwrite the first.
    ASSERT_GT(dc.StartDoc(&di), 0);
    dc.StartPage();
    dc.EndPage();
    dc.EndDoc();
    EXPECT_EQ(Files("pdf").size(), 2u);
}

TEST_F(Printing, AccentedDocumentNamesPrintUnderTheirOwnName) {
    // Document names are in the program's code page; the file and the PDF's
    // title are in UTF-8.
    const struct {
        // Given to StartDoc as code page bytes; 0xF6, 0xE9 and 0x80 are o umlaut, e acute and the
        // euro sign.
        const char* doc;
        // Accented letters stay in the file name, while the euro sign and the ampersand each
        // become an underscore.
        const char* file;
        // Searched for anywhere in pdfinfo's output, so part of the title is enough. Unlike the
        // file name, the title keeps the euro sign and the ampersand.
        const char* title;
    } cases[] = {
        {"To Do List - S\xF6hne.qor", "To Do List - S\u00F6hne.qor.pdf", "S\u00F6hne.qor"},
        {"Caf\xE9 \x80 & Co", "Caf\u00E9 _ _ Co.pdf", "Caf\u00E9 \u20AC & Co"},
    };
    for (const auto& c : cases) {
        CDC dc;
        ASSERT_TRUE(dc.CreateDC(nullptr, "Office Laser", nullptr, nullptr));
        ASSERT_GT(dc.StartDoc(c.doc), 0);
        ASSERT_GT(dc.StartPage(), 0);
        dc.TextOut(100, 100, c.doc);
        ASSERT_GT(dc.EndPage(), 0);
        ASSERT_GT(dc.EndDoc(), 0) << c.doc;
        const std::string pdf = dc.GetOutputFileName().GetString();
        EXPECT_EQ(fs::path(pdf).filename().string(), c.file);
        EXPECT_TRUE(fs::exists(pdf)) << pdf;
        std::string info = RunCommand("pdfinfo '" + pdf + "' 2>&1");
        EXPECT_NE(info.find(c.title), std::string::npos) << info;
    }
}

// An abort procedure answers FALSE to cancel the job. This one does so at every call; the test
// below sees the effect at its first EndPage.
BOOL StopAfterFirstPage(HDC, int) {
    return FALSE;
}

TEST_F(Printing, AbortingLeavesNoFile) {
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "Office Laser", nullptr, nullptr));
    ASSERT_GT(dc.StartDoc("Cancelled"), 0);
    dc.StartPage();
    dc.TextOut(0, 0, "x");
    EXPECT_GT(dc.AbortDoc(), 0);
    EXPECT_TRUE(Files("pdf").empty());
    EXPECT_EQ(dc.EndPage(), SP_ERROR); // no document any more

    // The same DC is used again, which also checks that an aborted document does not block the
    // next one. The procedure has to be in place before the page ends, because EndPage is where
    // the cancelling is reported.
    ASSERT_GT(dc.SetAbortProc(StopAfterFirstPage), 0);
    ASSERT_GT(dc.StartDoc("Stopped"), 0);
    dc.StartPage();
    dc.TextOut(0, 0, "x");
    EXPECT_EQ(dc.EndPage(), SP_APPABORT);
    EXPECT_TRUE(Files("pdf").empty());
}

TEST_F(Printing, PassThroughBytesReachTheSpoolFileUnchanged) {
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "Office Laser", nullptr, nullptr));
    // QUERYESCSUPPORT takes the number of the escape in question as its input data, hence the
    // pointer to an int.
    int query = PASSTHROUGH;
    EXPECT_EQ(dc.Escape(QUERYESCSUPPORT, sizeof query, reinterpret_cast<LPCSTR>(&query), nullptr),
              1);
    query = 4242;
    EXPECT_EQ(dc.Escape(QUERYESCSUPPORT, sizeof query, reinterpret_cast<LPCSTR>(&query), nullptr),
              0);

    // The literal is split after \x1B because a hex escape would swallow the E as another digit.
    // The length is given because the zero byte inside would otherwise end the string.
    std::string payload("\x1B"
                        "E\x1B&l0O\x00\xFF\r\n\x0C",
                        12);
    // PASSTHROUGH data starts with a 16-bit byte count, low byte first: 12 bytes of payload give
    // 0C 00 and a buffer of 14 bytes.
    std::string buffer(2, '\0');
    buffer[0] = static_cast<char>(payload.size() & 0xFF);
    buffer[1] = static_cast<char>(payload.size() >> 8);
    buffer += payload;
    EXPECT_EQ(dc.Escape(PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr),
              SP_ERROR)
        << "no document yet";
    ASSERT_GT(dc.StartDoc("Laser Form"), 0);
    dc.StartPage();
    // The result counts the payload only, 12, without the two count bytes.
    EXPECT_EQ(dc.Escape(PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr),
              static_cast<int>(payload.size()));
    EXPECT_EQ(dc.Escape(PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr),
              static_cast<int>(payload.size()));
    // A count larger than the buffer is refused, not read past.
    std::string lying = buffer;
    // The count now claims 255 bytes while only 12 follow it.
    lying[0] = static_cast<char>(0xFF);
    EXPECT_EQ(dc.Escape(PASSTHROUGH, static_cast<int>(lying.size()), lying.data(), nullptr),
              SP_ERROR);
    dc.EndPage();
    ASSERT_GT(dc.EndDoc(), 0);
    auto spooled = Files("spool");
    ASSERT_EQ(spooled.size(), 1u);
    // Two payloads back to back show three things: the count bytes are stripped, later calls
    // append, and the refused call left nothing behind.
    EXPECT_EQ(Slurp(spooled[0].string()), payload + payload);
    EXPECT_TRUE(Files("pdf").empty()) << "raw-only documents make no PDF";
}

// A printer DC made with a file as its port prints to that file: a laser
// document's raw bytes, or a graphic document's pages.  Whichever comes
// second in a mixed document goes to the printer's own place.  Port names
// are not files.
TEST_F(Printing, PrintingToAFileFillsThatFile) {
    std::string payload("\x1B"
                        "E\x00\xFF\r\n\x0C",
                        7);
    std::string buffer(2, '\0');
    // Seven bytes fit the low byte of the count; the high byte stays zero.
    buffer[0] = static_cast<char>(payload.size());
    buffer += payload;
    fs::create_directories(dir / "out");
    std::string prn = (dir / "out" / "FORMS.PRN").string();
    {
        // Longer than the payload on purpose: a printout written over it without truncating would
        // leave its tail in the file.
        std::ofstream old(prn, std::ios::binary);
        old << "an earlier printout, longer than this one";
    }
    // The first round replaces the older file, the second the printout of the first. Appending
    // would give 14 bytes instead of 7.
    for (int copy = 0; copy < 2; ++copy) {
        CDC dc;
        ASSERT_TRUE(dc.CreateDC(nullptr, "Office Laser", prn.c_str(), nullptr));
        ASSERT_GT(dc.StartDoc("Laser Form"), 0);
        dc.StartPage();
        EXPECT_EQ(dc.Escape(PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr),
                  static_cast<int>(payload.size()));
        dc.EndPage();
        ASSERT_GT(dc.EndDoc(), 0);
        EXPECT_EQ(Slurp(prn), payload) << "the file is replaced, not added to";
        EXPECT_EQ(std::string(dc.GetOutputFileName()), prn);
        // A file the program named is no printout of the printer's own.
        EXPECT_TRUE(dc.GetPrintoutFile().IsEmpty());
    }
    EXPECT_TRUE(Files("spool").empty());

    // Graphic pages to a file; raw bytes coming after them go to the spool.
    std::string pages = (dir / "out" / "GRAPHIC.PRN").string();
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateDC(nullptr, "Office Laser", pages.c_str(), nullptr));
        ASSERT_GT(dc.StartDoc("Graphic Form"), 0);
        dc.StartPage();
        dc.TextOut(100, 100, "Schedule C");
        dc.Escape(PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr);
        dc.EndPage();
        ASSERT_GT(dc.EndDoc(), 0);
    }
    EXPECT_EQ(Slurp(pages).compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(RunCommand("pdftotext '" + pages + "' -").find("Schedule C"), std::string::npos);
    EXPECT_TRUE(Files("pdf").empty());
    // One file only: both copies above went to the named file, so this one holds the raw bytes of
    // the graphic document.
    auto spooled = Files("spool");
    ASSERT_EQ(spooled.size(), 1u);
    EXPECT_EQ(Slurp(spooled[0].string()), payload);

    // "LPT1:" is where a printer hangs, not a file; StartDoc's own output
    // wins over the port.
    std::string named = (dir / "out" / "NAMED.PRN").string();
    for (const char* port : {"LPT1:", "FILE:", prn.c_str()}) {
        SCOPED_TRACE(port);
        CDC dc;
        ASSERT_TRUE(dc.CreateDC(nullptr, "Office Laser", port, nullptr));
        DOCINFO di{sizeof(DOCINFO), "Laser Form", nullptr, "RAW", 0};
        // Comparing pointers works because the list holds this very pointer and prn is not changed
        // in between.
        if (port == prn.c_str())
            di.lpszOutput = named.c_str();
        ASSERT_GT(dc.StartDoc(&di), 0);
        dc.Escape(PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr);
        ASSERT_GT(dc.EndDoc(), 0);
    }
    // One from the graphic document, one each from LPT1: and FILE:. The third round wrote to the
    // file named in StartDoc.
    EXPECT_EQ(Files("spool").size(), 3u);
    EXPECT_EQ(Slurp(named), payload);
    EXPECT_FALSE(fs::exists("LPT1:")) << "no file named after the port";
}

// Files of this process may grow to `bytes` while it lives; a write past
// that fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Exceeding the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error instead, so this has to come before the limit is lowered.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the old values keeps the hard limit as it was; a lowered hard limit could
        // not be raised again without privileges.
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // Put back after the limit, so the signal's old handling never meets the small limit.
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy would restore the limit and the signal a second time, perhaps while another limit is
    // in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_signal)(int) = SIG_DFL;
};

// A printout to a file that cannot be written whole fails and leaves no
// part of itself under that name; a device named as the output is written
// to, never removed.
TEST_F(Printing, AFailedPrintoutToAFileLeavesNoPartOfIt) {
    // 4000 is 0x0FA0, so the count bytes are A0 0F, and the data is four times the limit set
    // below.
    const std::string payload(4000, 'p');
    std::string buffer(2, '\0');
    buffer[0] = static_cast<char>(payload.size() & 0xFF);
    buffer[1] = static_cast<char>(payload.size() >> 8);
    buffer += payload;
    fs::create_directories(dir / "out");
    const std::string raw = (dir / "out" / "FORMS.PRN").string();
    const std::string pages = (dir / "out" / "FORMS.PDF").string();
    {
        // The limit holds for every file the process writes, so it is confined to this block and
        // lifted before the checks that follow.
        FileSizeLimit limit(1000);
        CDC rawDC;
        ASSERT_TRUE(rawDC.CreateDC(nullptr, "Office Laser", raw.c_str(), nullptr));
        ASSERT_GT(rawDC.StartDoc("Laser Form"), 0);
        // The result is not checked, because the failure is looked for at EndDoc, where the
        // printout as a whole must be reported as failed.
        rawDC.Escape(PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr);
        EXPECT_EQ(rawDC.EndDoc(), SP_ERROR);

        CDC pdfDC;
        ASSERT_TRUE(pdfDC.CreateDC(nullptr, "Office Laser", pages.c_str(), nullptr));
        ASSERT_GT(pdfDC.StartDoc("Graphic Form"), 0);
        pdfDC.StartPage();
        for (int line = 0; line < 40; ++line)
            pdfDC.TextOut(100, 100 + 60 * line, "Schedule C, a line that fills the page");
        pdfDC.EndPage();
        EXPECT_EQ(pdfDC.EndDoc(), SP_ERROR);
    }
    EXPECT_FALSE(fs::exists(raw));
    EXPECT_FALSE(fs::exists(pages));

    // On Linux each write to this device fails as on a full disk. The test is skipped where there
    // is no such device.
    if (fs::exists("/dev/full")) {
        CDC device;
        ASSERT_TRUE(device.CreateDC(nullptr, "Office Laser", "/dev/full", nullptr));
        ASSERT_GT(device.StartDoc("Laser Form"), 0);
        device.Escape(PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr);
        EXPECT_EQ(device.EndDoc(), SP_ERROR);
        // Removing a failed output by its name would delete the device itself when the tests run
        // with enough rights.
        EXPECT_TRUE(fs::exists("/dev/full"));
    }
}

TEST_F(Printing, SpoolerWritesGoToTheSinkUnchanged) {
    HANDLE h = nullptr;
    // A writable array, since the printer name parameter is not const.
    char name[] = "Office Laser";
    ASSERT_TRUE(OpenPrinter(name, &h, nullptr));
    char docName[] = "Raw Job";
    DOC_INFO_1 doc{docName, nullptr, nullptr};
    ASSERT_NE(StartDocPrinter(h, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    EXPECT_TRUE(StartPagePrinter(h));
    std::string bytes;
    // All 256 byte values, so that newline translation, stopping at a zero byte or a code page
    // conversion would show.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    DWORD written = 0;
    EXPECT_TRUE(WritePrinter(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written));
    EXPECT_EQ(written, 256u);
    EXPECT_TRUE(EndPagePrinter(h));
    EXPECT_TRUE(EndDocPrinter(h));
    // Asked while the handle is open, since it is refused once closed.
    const CString printout = GetPrinterPrintoutFile(h);
    EXPECT_TRUE(ClosePrinter(h));
    EXPECT_FALSE(ClosePrinter(h));
    EXPECT_FALSE(WritePrinter(h, bytes.data(), 1, &written));
    auto spooled = Files("spool");
    ASSERT_EQ(spooled.size(), 1u);
    EXPECT_EQ(Slurp(spooled[0].string()), bytes);
    // The spool file is the printout the program tells the user of.
    EXPECT_EQ(std::string(printout), std::string(PathResolver::ToWindows(spooled[0].string())));
    char unknown[] = "Nowhere";
    EXPECT_FALSE(OpenPrinter(unknown, &h, nullptr));
    char buf[64];
    // Holds the buffer's capacity on the way in.
    DWORD size = sizeof buf;
    ASSERT_TRUE(GetDefaultPrinter(buf, &size));
    EXPECT_STREQ(buf, "Office Laser");

    // A document with an output file writes that file, not the spool.
    std::string file = (dir / "JOB.PRN").string();
    ASSERT_TRUE(OpenPrinter(name, &h, nullptr));
    DOC_INFO_1 toFile{docName, file.data(), nullptr};
    ASSERT_NE(StartDocPrinter(h, 1, reinterpret_cast<LPBYTE>(&toFile)), 0u);
    // No page is started in this job; the bytes are expected to arrive all the same.
    EXPECT_TRUE(WritePrinter(h, bytes.data(), 10, &written));
    EXPECT_TRUE(EndDocPrinter(h));
    EXPECT_TRUE(ClosePrinter(h));
    EXPECT_EQ(Slurp(file), bytes.substr(0, 10));
    EXPECT_EQ(Files("spool").size(), 1u);
}

TEST_F(Printing, PrintersComeFromTheProgramsIniFile) {
    std::string ini = (dir / "printers.ini").string();
    // SetUp removed the folder, so it must exist before the file can be written.
    fs::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(ini) << "[Printers]\nDefault=Back Office\n"
                          "[Printer:Front Desk]\nResolution=300\nPdfFolder="
                       << (dir / "front").string()
                       << "\n"
                          "[Printer:Back Office]\nResolution=600\nPaper=A4\nOrientation=Landscape\n"
                          "Margin=50\nQueue=back\n"
                          "[Other]\nResolution=1200\n";
    auto printers = platform::PrinterList::FromProfile(ini.c_str());
    // The section Other has a resolution but no "Printer:" prefix and is not counted. The default
    // printer comes first although the file lists it second.
    ASSERT_EQ(printers.size(), 2u);
    EXPECT_EQ(printers[0].name, "Back Office");
    EXPECT_EQ(printers[0].dpi, 600);
    EXPECT_EQ(printers[0].queue, "back");
    // Landscape puts the 297 mm side across: 297 / 25.4 * 600 = 7015.7, rounded to 7016.
    EXPECT_EQ(printers[0].PageWidthDots(), 7016); // A4 across
    // Margin is in hundredths of an inch: 50 is half an inch, 300 dots at 600 dpi.
    EXPECT_EQ(printers[0].MarginDots(), 300);
    EXPECT_EQ(printers[1].name, "Front Desk");
    EXPECT_EQ(printers[1].dpi, 300);
    EXPECT_EQ(printers[1].pdfFolder, (dir / "front").string());
    EXPECT_TRUE(platform::PrinterList::FromProfile((dir / "none.ini").string().c_str()).empty());
}

TEST_F(Printing, BitmapsReachThePdfPage) {
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "Office Laser", nullptr, nullptr));
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    EXPECT_EQ(mem.GetDeviceCaps(LOGPIXELSX), 300); // measures like the printer
    CBitmap bm;
    bm.CreateBitmap(8, 8, 1, 32, nullptr);
    CBitmap* old = mem.SelectObject(&bm);
    mem.FillSolidRect(0, 0, 8, 8, RGB(255, 0, 0));
    ASSERT_GT(dc.StartDoc("Picture"), 0);
    dc.StartPage();
    EXPECT_TRUE(dc.StretchBlt(0, 0, 300, 300, &mem, 0, 0, 8, 8, SRCCOPY));
    EXPECT_TRUE(dc.BitBlt(400, 0, 8, 8, &mem, 0, 0, SRCAND));
    dc.EndPage();
    ASSERT_GT(dc.EndDoc(), 0);
    // The bitmap is declared after the memory DC and so destroyed before it; it must be deselected
    // first, as a GDI object may not be deleted while selected.
    mem.SelectObject(old);
    std::string pdf = dc.GetOutputFileName().GetString();
    std::string images = RunCommand("pdfimages -list '" + pdf + "' 2>&1");
    EXPECT_NE(images.find("image"), std::string::npos) << images;
}

// A memory DC made like a printer works as one made like the screen: a
// bitmap made like the printer takes drawing and reads it back.
TEST_F(Printing, MemoryDCLikeAPrinterDrawsIntoItsBitmap) {
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "Office Laser", nullptr, nullptr));
    ASSERT_GT(dc.StartDoc("Cells"), 0);
    dc.StartPage();
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    CBitmap bm;
    ASSERT_TRUE(bm.CreateCompatibleBitmap(&dc, 40, 20));
    CBitmap* old = mem.SelectObject(&bm);
    mem.FillSolidRect(0, 0, 40, 20, RGB(255, 255, 255));
    // Covers x 10 to 19 and y 5 to 9, so (12, 7) reads red and (0, 0) stays white.
    mem.FillSolidRect(10, 5, 10, 5, RGB(255, 0, 0));
    EXPECT_EQ(mem.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mem.GetPixel(12, 7), RGB(255, 0, 0));
    // The last pixel of a 40 x 20 bitmap, where a size or stride that is off by one would show.
    mem.SetPixel(39, 19, RGB(0, 0, 255));
    EXPECT_EQ(mem.GetPixel(39, 19), RGB(0, 0, 255));
    EXPECT_TRUE(dc.StretchBlt(0, 0, 400, 200, &mem, 0, 0, 40, 20, SRCCOPY));
    mem.SelectObject(old);
    dc.EndPage();
    ASSERT_GT(dc.EndDoc(), 0);
}

TEST(DisplayDC, DisplayDriverGivesAScreenContext) {
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_FALSE(dc.IsPrinting());
    // The screen is as large as the virtual screen.
    platform::SystemMetrics::SetScreenSize(1024, 768);
    // A new DC, made after the size was changed.
    CDC big;
    ASSERT_TRUE(big.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    EXPECT_EQ(big.GetDeviceCaps(HORZRES), 1024);
    EXPECT_EQ(big.GetDeviceCaps(VERTRES), 768);
    // 1024 / 96 * 25.4 = 270.9, rounded to 271.
    EXPECT_EQ(big.GetDeviceCaps(HORZSIZE), 271); // millimetres at 96 dpi
    // The screen size is set through a static call and outlives this test, so it is not left at
    // 1024 x 768 for tests that run later.
    platform::SystemMetrics::SetScreenSize(800, 600);
}

} // namespace printer_dc_test
