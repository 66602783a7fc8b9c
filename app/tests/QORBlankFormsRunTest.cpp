// The real program, headless, prints the downloaded blank forms: as
// graphic forms into a PDF of all their pages, and as laser forms into a
// printer file with its batch file beside it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/testing/ProgramFolder.h"
#include "platform/core/PathResolver.h"
#include "platform/testing/GoldenFiles.h"
#include "printing/tests/PdfPages.h"

namespace qor_blank_forms_run_test {

namespace fs = std::filesystem;

// Holds one run's private folder, which serves as the program's world: windows/QOR.INI names the
// printer, pdf takes its PDFs, and TearDown removes the lot.
struct BlankFormsRun : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes running at the same time apart: process 4711 works
        // in qor_blankforms_4711.
        dir = fs::path(QOR_APP_BIN_DIR).parent_path() /
              ("qor_blankforms_" + std::to_string(::getpid()));
        // A PDF left by an earlier process with the same id would spoil the count of one below.
        // Removing a folder that does not exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir / "windows");
        fs::create_directories(dir / "pdf");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the program starts.
        std::ofstream(dir / "windows" / "QOR.INI")
            << "[Printers]\nDefault=Office Laser\n[Printer:Office Laser]\nPdfFolder="
            << (dir / "pdf").string() << "\nSpoolFolder=" << (dir / "spool").string() << "\n";
    }
    void TearDown() override { fs::remove_all(dir); }
};

// Opens Print Blank Forms, selects every downloaded form and prints; the
// Print Options dialog then stands where the clicks below expect it.
const char kChooseAll[] = "idle\ncommand 32809\nidle\nkey ALT+A\nkey ALT+P\nidle\n";

TEST_F(BlankFormsRun, GraphicFormsGiveOnePdfOfEveryPage) {
    std::string output;
    const std::string script = std::string(kChooseAll) + "click 240 306\nkey ENTER\nidle\nquit\n";
    EXPECT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir, script, "", output), 0) << output;
    std::vector<fs::path> pdfs;
    for (const auto& e : fs::directory_iterator(dir / "pdf"))
        pdfs.push_back(e.path());
    ASSERT_EQ(pdfs.size(), 1u) << output;
    EXPECT_EQ(printfixture::CountPdfPages(printfixture::ReadAll(pdfs[0])), 5);
}

TEST_F(BlankFormsRun, LaserFormsToAFileLeaveThePrinterFileAndItsBatchFile) {
    // The fixture makes just windows and pdf, so the folder for the printer file is made here.
    fs::create_directories(dir / "out");
    const fs::path prn = dir / "out" / "FORMS.PRN";
    const std::string name = static_cast<LPCTSTR>(PathResolver::ToWindows(prn.string()));
    std::string output;
    const std::string script = std::string(kChooseAll) +
                               "key ALT+L\nkey SPACE\nkey ALT+F\nkey ENTER\nidle\ntype " + name +
                               "\nkey ENTER\nidle\nquit\n";
    EXPECT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir, script, "", output), 0) << output;
    const std::string bytes = printfixture::ReadAll(prn);
    const std::string golden = printfixture::ReadAll(fs::path(QOR_SOURCE_DIR) / "printing" /
                                                     "tests" / "golden" / "blank-forms-all.prn");
    // When goldens are being updated, the new bytes replace the golden and the comparison is left
    // out; the checks further down still run on them.
    if (ctest::UpdatingGolden())
        std::ofstream(fs::path(QOR_SOURCE_DIR) / "printing" / "tests" / "golden" /
                          "blank-forms-all.prn",
                      std::ios::binary)
            << bytes;
    else
        EXPECT_TRUE(bytes == golden) << "the printer file differs from its golden";
    // The file must start with escape and E. The literal is split because in "\x1bE" the E would
    // be read as a third hex digit.
    EXPECT_EQ(bytes.compare(0, 2,
                            "\x1b"
                            "E"),
              0);
    const std::string batch = printfixture::ReadAll(dir / "out" / "TAXFORMS.BAT");
    // The batch file names the printer file without its folder and takes the target as its
    // argument.
    EXPECT_NE(batch.find("copy /b FORMS.PRN %1 > NUL\r\n"), std::string::npos) << batch;
    EXPECT_NE(output.find("Printer file is ready."), std::string::npos) << output;
}

} // namespace qor_blank_forms_run_test
