// Feeds arbitrary bytes as a downloaded print-form file: its header is read,
// each page it claims is expanded (with and without the length word), and a
// drawn page is interpreted into runs.  Damage must fail cleanly.
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "fuzz/InputFile.h"
#include "platform/testing/ScratchRoot.h"
#include "printing/CFormPrintMap.h"
#include "printing/PclInterpreter.h"
#include "printing/PrintFormFile.h"

namespace {

struct Setup {
    std::filesystem::path dir;
    Setup() {
        dir = ScratchRoot() / ("qor_fuzz_xwd_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~Setup() { std::filesystem::remove_all(dir); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string path = (setup.dir / "FUZZ.XWD").string();
    WriteInputFile(path, data, size);
    PrintFormHeader header;
    PrintDataError error;
    header.Parse(data, size, error);
    for (WORD page = 0; page <= 16; ++page) {
        std::vector<BYTE> out;
        PrintFormFile::Prepare(out, path.c_str(), page, page % 2 == 0, nullptr, error);
    }
    // A drawn page: the first page's PCL interpreted into a record's runs.
    std::vector<BYTE> page;
    if (PrintFormFile::Prepare(page, path.c_str(), 1, false, nullptr, error)) {
        CFormPrintMap map(nullptr);
        PclInterpret(&map, page.data(), page.size());
    }
    return 0;
}
