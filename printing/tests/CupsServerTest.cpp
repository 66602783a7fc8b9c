// Printing through a real CUPS server: the test starts a private cupsd of
// its own (configuration, spool, state and socket under its scratch
// folder) with a queue whose device is a file of the test's, and prints the
// sample business to it through the engine.  A raw laser job must arrive
// byte for byte; a graphic job arrives as a PDF of its pages.  Where cupsd
// cannot start the test is skipped, saying why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/CRecordingDC.h"
#include "platform/testing/ChildProcess.h"
#include "printing/CPreview.h"
#include "printing/CPrintItemList.h"
#include "printing/PclInterpreter.h"
#include "printing/tests/PrintFixture.h"

namespace cups_server_test {

namespace fs = std::filesystem;

// The device end of a queue: a named pipe the job's backend writes into,
// read to its end.  Until the first writer comes, a pipe opened this way
// reports nothing, so the wait is for the job itself (or `seconds`).
std::string ReadDevice(const fs::path& fifo, int seconds) {
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return std::string();
    std::string out;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, seconds * 1000) <= 0)
            break;
        char buf[65536];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break; // the writer closed: the whole job is in
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

class Collect : public PclRecordSink {
public:
    std::vector<std::string> texts;
    int EmitText(const char* text, const BYTE*) override {
        texts.push_back(text ? text : "");
        return 1;
    }
};

class CupsServer : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        if (!fs::exists("/usr/sbin/cupsd"))
            GTEST_SKIP() << "cupsd is not installed (the Makefile installs cups)";
        if (printfixture::BinDir().empty() || CupsQueuesMissing())
            GTEST_SKIP() << "lp and lpadmin are not installed (cups-client, cups-bsd)";
        cups = root / "cups";
        for (const char* sub : {"etc", "spool/tmp", "log", "cache", "run", "bin/backend", "dev"})
            fs::create_directories(cups / sub);
        fs::permissions(cups / "dev", fs::perms::all);
        socket = (cups / "run" / "cups.sock").string();
        if (socket.size() >= sizeof(sockaddr_un{}.sun_path))
            GTEST_SKIP() << "the scratch folder's path is too long for cupsd's socket";
        std::ofstream(cups / "etc" / "cupsd.conf")
            << "Listen " << socket << "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
            << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
            << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(cups / "etc" / "cups-files.conf")
            << "FileDevice Yes\nServerRoot " << (cups / "etc").string() << "\nRequestRoot "
            << (cups / "spool").string() << "\nTempDir " << (cups / "spool" / "tmp").string()
            << "\nCacheDir " << (cups / "cache").string() << "\nStateDir "
            << (cups / "run").string() << "\nErrorLog " << (cups / "log" / "error_log").string()
            << "\nAccessLog " << (cups / "log" / "access_log").string() << "\nPageLog "
            << (cups / "log" / "page_log").string() << "\nServerBin " << (cups / "bin").string()
            << "\nDataDir /usr/share/cups\n";
        // The server's programs, with a backend of ours that hands the job
        // unchanged to the file its device names (cupsd runs no program for
        // a raw job to a file: device, so the bytes would never arrive).
        for (const auto& e : fs::directory_iterator("/usr/lib/cups"))
            if (e.path().filename() != "backend")
                fs::create_symlink(e.path(), cups / "bin" / e.path().filename());
        const fs::path backend = cups / "bin" / "backend" / "qorfile";
        std::ofstream(backend) << "#!/bin/sh\n"
                               << "[ $# -eq 0 ] && { echo 'file qorfile \"Unknown\" \"File\"'; "
                                  "exit 0; }\n"
                               << "out=${DEVICE_URI#qorfile:}\n"
                               << "if [ $# -ge 6 ]; then cat \"$6\" > \"$out\"; else cat > "
                                  "\"$out\"; fi\n";
        fs::permissions(backend, fs::perms::owner_all);

        const std::string conf = (cups / "etc" / "cupsd.conf").string();
        const std::string files = (cups / "etc" / "cups-files.conf").string();
        server = ::fork();
        if (server == 0) {
            ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (!WaitForServer())
            GTEST_SKIP() << "cupsd did not start: "
                         << printfixture::ReadAll(cups / "log" / "error_log");
        ::setenv("CUPS_SERVER", socket.c_str(), 1);
        started = true;
    }
    void TearDown() override {
        if (started)
            ::unsetenv("CUPS_SERVER");
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
        platform::PrinterList::Configure({});
        PrintFixture::TearDown();
    }

    static bool CupsQueuesMissing() {
        return !fs::exists("/usr/bin/lp") || !fs::exists("/usr/sbin/lpadmin");
    }
    bool WaitForServer() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(server, &status, WNOHANG) == server) {
                server = -1;
                return false;
            }
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
            const bool up =
                ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            if (up)
                return true;
            pollfd none{-1, 0, 0};
            ::poll(&none, 0, 50); // the server is starting: look again shortly
        }
        return false;
    }
    // A queue whose device is the named pipe `name` in the test's folder,
    // made the program's default printer.
    fs::path AddQueue(const char* queue, const char* name) {
        const fs::path fifo = cups / "dev" / name;
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
        std::string output;
        EXPECT_EQ(ctest::RunShell(std::string("CUPS_SERVER=") + socket + " /usr/sbin/lpadmin -p " +
                                      queue + " -v qorfile:" + fifo.string() + " -E -m raw 2>&1",
                                  output),
                  0)
            << output;
        WriteFile("QOR.INI", std::string("[Printers]\nDefault=") + queue + "\n[Printer:" + queue +
                                 "]\nQueue=" + queue + "\nPdfFolder=" + (root / "pdf").string() +
                                 "\nSpoolFolder=" + (root / "spool").string() + "\n");
        platform::PrinterList::Configure({});
        app->UpdatePrinterSelection(TRUE);
        return fifo;
    }

    fs::path cups;
    std::string socket;
    pid_t server = -1;
    bool started = false;
};

TEST_F(CupsServer, ARawLaserJobArrivesUnchangedAndAGraphicJobAsItsPdf) {
    // The same laser page printed to a file first: what the queue must get.
    CPrintItemList list(&holder);
    ASSERT_EQ(list.LoadTask(1, kIncome, 1, PRINT_SELECT_LASER | PRINT_SELECT_GRAPHIC, nullptr), 1);
    const std::string expectedFile = (root / "expected.prn").string();
    HDC fileDc = CPreview::GetPrinterDC(TRUE, PathResolver::ToWindows(expectedFile), TRUE, nullptr);
    ASSERT_NE(fileDc, nullptr);
    ASSERT_TRUE(CPreview::PrintLoop(fileDc, &list, 1, nullptr, nullptr));
    CPreview::SetPrintStatus(PRINT_STATUS_WRITE); // no batch file
    CPreview::EndPrinting(fileDc, nullptr);
    const std::string expected = printfixture::ReadAll(expectedFile);
    ASSERT_FALSE(expected.empty());

    const fs::path laser = AddQueue("QORLASER", "laser");
    HANDLE printer = nullptr;
    HDC dc = CPreview::GetPrinterDC(FALSE, nullptr, TRUE, &printer);
    ASSERT_NE(dc, nullptr);
    ASSERT_NE(printer, nullptr);
    ASSERT_TRUE(CPreview::PrintLoop(dc, &list, 1, nullptr, printer));
    CPreview::EndPrinting(dc, printer);
    const std::string arrived = ReadDevice(laser, 30);
    EXPECT_TRUE(arrived == expected) << arrived.size() << " bytes arrived of " << expected.size();
    Collect sink;
    PclInterpreter interpreter(&sink);
    EXPECT_TRUE(interpreter.Run(reinterpret_cast<const BYTE*>(arrived.data()), arrived.size()));
    bool named = false;
    for (const std::string& text : sink.texts)
        named = named || text.find("HARBOR LIGHT BAKERY") != std::string::npos;
    EXPECT_TRUE(named);

    // A graphic run: one PDF with a page for each page the run ended.
    const fs::path graphic = AddQueue("QORPDF", "graphic");
    CPrintItemList text(&holder);
    ASSERT_EQ(text.LoadTask(1, kIncome, 1, PRINT_SELECT_TEXT, nullptr), 1);
    HDC pdfDc = CPreview::GetPrinterDC(FALSE, nullptr, FALSE, nullptr);
    ASSERT_NE(pdfDc, nullptr);
    std::vector<std::string> log;
    CRecordingDC::Record(*CDC::FromHandle(pdfDc), &log);
    ASSERT_TRUE(CPreview::PrintLoop(pdfDc, &text, 1, nullptr, nullptr));
    CRecordingDC::Record(*CDC::FromHandle(pdfDc), nullptr);
    CPreview::EndPrinting(pdfDc, nullptr);
    const std::string pdf = ReadDevice(graphic, 30);
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0) << pdf.substr(0, 40);
    int pages = 0;
    for (const std::string& line : log)
        pages += line == "EndPage";
    EXPECT_GT(pages, 1);
    EXPECT_EQ(printfixture::CountPdfPages(pdf), pages);
}

} // namespace cups_server_test
