// CUPS queues with the stand-in lp, lpr and lpstat of platform/testing:
// which printers are listed, and the argument vectors and bytes each kind
// of job hands over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gdi/CDC.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/gdi/Spooler.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileBytes.h"

namespace fs = std::filesystem;

namespace cups_queues_test {

std::string Slurp(const fs::path& path) {
    return ctest::ReadAll(path);
}

class CupsQueues : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("cups-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "log");
        fs::create_directories(dir / "win");
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        const char* win = std::getenv("QOR_WINDIR");
        oldWinDir = win ? win : "";
        ::setenv("PATH", (dir / "bin").c_str(), 1);
        ::setenv("FAKE_CUPS_DIR", (dir / "log").c_str(), 1);
        ::setenv("QOR_WINDIR", (dir / "win").c_str(), 1);
        platform::PrinterSettings p = platform::PrinterList::DefaultPrinter();
        p.name = "Office";
        p.queue = "office";
        p.pdfFolder = (dir / "pdf").string();
        p.spoolFolder = (dir / "spool").string();
        platform::PrinterList::Configure({p});
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        oldWinDir.empty() ? ::unsetenv("QOR_WINDIR") : ::setenv("QOR_WINDIR", oldWinDir.c_str(), 1);
        ::unsetenv("FAKE_CUPS_DIR");
        ::unsetenv("FAKE_CUPS_EXIT");
        platform::PrinterList::Configure({});
        fs::remove_all(dir);
    }
    // Puts the named stand-ins on the test's PATH.
    void Install(std::initializer_list<const char*> programs) {
        for (const char* p : programs)
            fs::create_symlink(fs::path(QOR_SOURCE_DIR) / "platform/testing/fakecups" / p,
                               dir / "bin" / p);
    }
    std::string Log(const std::string& name) { return Slurp(dir / "log" / name); }
    bool Logged(const std::string& name) { return fs::exists(dir / "log" / name); }
    // The file named last in a recorded argument list.
    static std::string LastArgument(const std::string& args) {
        size_t end = args.size() - 1, start = args.rfind('\n', end - 1);
        return args.substr(start + 1, end - start - 1);
    }
    // Draws a two-page document on the queue's printer; true when EndDoc
    // reports success.
    bool PrintTwoPages(const char* title, bool abort = false) {
        CDC dc;
        if (!dc.CreateDC(nullptr, "Office", nullptr, nullptr))
            return false;
        DOCINFO di{sizeof(DOCINFO), title, nullptr, nullptr, 0};
        EXPECT_GT(dc.StartDoc(&di), 0);
        for (int page = 0; page < 2; ++page) {
            EXPECT_GT(dc.StartPage(), 0);
            dc.Rectangle(100, 100, 500, 500);
            if (abort) {
                EXPECT_GT(dc.AbortDoc(), 0);
                return false;
            }
            EXPECT_GT(dc.EndPage(), 0);
        }
        return dc.EndDoc() > 0;
    }
    fs::path dir;
    std::string oldPath, oldWinDir;
};

TEST_F(CupsQueues, TheListAddsTheQueuesLpstatNamesAfterThePdfPrinter) {
    Install({"lp", "lpstat"});
    std::ofstream(dir / "log" / "queues") << "office\nLabels\n";
    platform::PrinterList::Configure({});
    auto printers = platform::PrinterList::Printers();
    ASSERT_EQ(printers.size(), 3u);
    EXPECT_EQ(printers[0].name, "QOR PDF Printer");
    EXPECT_TRUE(printers[0].queue.empty());
    EXPECT_EQ(printers[1].name, "office");
    EXPECT_EQ(printers[1].queue, "office");
    EXPECT_EQ(printers[2].name, "Labels");
    EXPECT_EQ(printers[2].queue, "Labels");
    EXPECT_EQ(Log("lpstat-1.args"), "-e\n");
    // Asked once until the list is configured again.
    platform::PrinterList::Printers();
    EXPECT_FALSE(Logged("lpstat-2.args"));

    // The INI file's own printers and default come first; a queue it
    // already names is not listed twice.
    std::ofstream(dir / "win" / "QOR.INI") << "[Printers]\nDefault=Front\n"
                                              "[Printer:Front]\nResolution=600\n"
                                              "[Printer:Office]\nQueue=office\n";
    platform::PrinterList::Configure({});
    printers = platform::PrinterList::Printers();
    std::vector<std::string> names;
    for (const auto& p : printers)
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Office", "QOR PDF Printer", "Labels"}));
    char def[64] = {};
    DWORD size = sizeof def;
    ASSERT_TRUE(GetDefaultPrinter(def, &size));
    EXPECT_STREQ(def, "Front");
}

TEST_F(CupsQueues, WithoutCupsOnlyThePdfPrinterIsListed) {
    platform::PrinterList::Configure({});
    auto printers = platform::PrinterList::Printers();
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0].name, "QOR PDF Printer");
    // An lpstat that finds no server lists nothing either.
    Install({"lpstat"});
    platform::PrinterList::Configure({});
    EXPECT_EQ(platform::PrinterList::Printers().size(), 1u);
    EXPECT_TRUE(Logged("lpstat-1.args"));
}

TEST_F(CupsQueues, AGraphicDocumentGoesToLpAsOnePdfAtEndDoc) {
    Install({"lp", "lpr"});
    // Shell characters in the title reach lp as they are.
    const char* title = "Owner's $(return) `2026` & \"copy\"";
    ASSERT_TRUE(PrintTwoPages(title));
    std::string args = Log("lp-1.args");
    std::string file = LastArgument(args);
    EXPECT_EQ(args, std::string("-d\noffice\n-t\n") + title + "\n" + file + "\n");
    std::string pdf = Log("lp-1.data");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // pdfinfo runs with the usual PATH; the test's PATH has only the fakes.
    std::string info;
    ctest::RunShell("PATH=/usr/bin:/bin pdfinfo '" + (dir / "log" / "lp-1.data").string() + "'",
                    info);
    size_t at = info.find("Pages:");
    int pages = 0;
    if (at != std::string::npos)
        std::istringstream(info.substr(at + 6)) >> pages;
    EXPECT_EQ(pages, 2) << info;
    // The temporary PDF is gone, and nothing was left in the PDF folder.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(dir / "pdf") && !fs::is_empty(dir / "pdf"));
    EXPECT_FALSE(Logged("lpr-1.args"));
}

TEST_F(CupsQueues, WithoutLpAGraphicDocumentGoesToLpr) {
    Install({"lpr"});
    ASSERT_TRUE(PrintTwoPages("Return"));
    std::string args = Log("lpr-1.args");
    EXPECT_EQ(args, "-P\noffice\n-T\nReturn\n" + LastArgument(args) + "\n");
    EXPECT_EQ(Log("lpr-1.data").substr(0, 5), "%PDF-");
}

TEST_F(CupsQueues, AbortedAndFailedDocumentsSubmitNothingOrReportIt) {
    Install({"lp"});
    EXPECT_FALSE(PrintTwoPages("Aborted", true));
    EXPECT_FALSE(Logged("lp-1.args"));

    HANDLE h = nullptr;
    char name[] = "Office";
    char docName[] = "Raw";
    DOC_INFO_1 doc{docName, nullptr, nullptr};
    ASSERT_TRUE(OpenPrinter(name, &h, nullptr));
    ASSERT_NE(StartDocPrinter(h, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    DWORD written = 0;
    EXPECT_TRUE(WritePrinter(h, docName, 3, &written));
    EXPECT_TRUE(AbortPrinter(h));
    EXPECT_TRUE(ClosePrinter(h));
    EXPECT_FALSE(Logged("lp-1.args"));

    // lp refusing the job is a failed EndDoc, not a printed one.
    ::setenv("FAKE_CUPS_EXIT", "1", 1);
    EXPECT_FALSE(PrintTwoPages("Refused"));
    EXPECT_TRUE(Logged("lp-1.args"));
    ASSERT_TRUE(OpenPrinter(name, &h, nullptr));
    ASSERT_NE(StartDocPrinter(h, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    EXPECT_TRUE(WritePrinter(h, docName, 3, &written));
    EXPECT_FALSE(EndDocPrinter(h));
    EXPECT_TRUE(ClosePrinter(h));
    EXPECT_TRUE(Logged("lp-2.args"));

    // No lp at all: the document fails too.
    fs::remove(dir / "bin" / "lp");
    ::unsetenv("FAKE_CUPS_EXIT");
    EXPECT_FALSE(PrintTwoPages("Nowhere"));
}

TEST_F(CupsQueues, RawBytesArePipedIntoLpUnchanged) {
    Install({"lp"});
    HANDLE h = nullptr;
    char name[] = "Office";
    ASSERT_TRUE(OpenPrinter(name, &h, nullptr));
    char docName[] = "Forms";
    DOC_INFO_1 doc{docName, nullptr, nullptr};
    ASSERT_NE(StartDocPrinter(h, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    std::string bytes("\x1B"
                      "E\x1B*p0X\x00\x01\x02\r\n\f",
                      13);
    DWORD written = 0;
    EXPECT_TRUE(WritePrinter(h, bytes.data(), 5, &written));
    EXPECT_TRUE(WritePrinter(h, bytes.data() + 5, static_cast<DWORD>(bytes.size() - 5), &written));
    EXPECT_FALSE(Logged("lp-1.args")); // nothing goes before the job is complete
    EXPECT_TRUE(EndDocPrinter(h));
    // A queue keeps no file of ours to tell the user of.
    EXPECT_TRUE(GetPrinterPrintoutFile(h).IsEmpty());
    EXPECT_TRUE(ClosePrinter(h));
    EXPECT_EQ(Log("lp-1.args"), "-d\noffice\n-o\nraw\n");
    EXPECT_EQ(Log("lp-1.data"), bytes);
}

} // namespace cups_queues_test
