// The sample business ready to print: a program folder of its own (the
// built program's files linked in, the sample print-form files copied so
// tests may rename or delete them), the stand-in content module and the
// real print module bound, an application object, a headless desktop with
// the program's dialogs, and one printer whose PDF and spool folders lie
// in the test's scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/Clock.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Resource.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/testing/TempWindowsDir.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"
#include "printing/CPreview.h"
#include "printing/GetPrintValue.h"
#include "sample/module/CStandInModule.h"

const QOR_RESOURCE_TABLE* PrintingTestResources();

namespace printfixture {

namespace fs = std::filesystem;

inline std::string BinDir() {
    const char* dir = std::getenv("QOR_BIN_DIR");
    return std::string(dir ? dir : QOR_PRINTING_BIN_DIR);
}

inline standin::CStandInModule*& Module() {
    static standin::CStandInModule* module = nullptr;
    return module;
}

inline void GetModule(CModuleObject** object) {
    *object = Module();
}

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline int CountPdfPages(const std::string& pdf) {
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

} // namespace printfixture

class PrintFixture : public TempWindowsDir {
protected:
    static constexpr WORD kIncome = 2;

    void SetUp() override {
        namespace fs = std::filesystem;
        TempWindowsDir::SetUp();
        root = fs::path(m_dir);
        program = root / "program";
        fs::create_directories(program);
        for (const auto& e : fs::directory_iterator(printfixture::BinDir())) {
            const std::string name = e.path().filename().string();
            if (e.path().extension() == ".XWD")
                fs::copy_file(e.path(), program / name);
            else
                fs::create_symlink(e.path(), program / name);
        }
        ::setenv("QOR_MODULE_DIR", printfixture::BinDir().c_str(), 1);
        previousDir = fs::current_path();
        fs::current_path(program);

        printfixture::Module() = &module;
        previous = CFormModule::SetFormModule(&holder);
        ASSERT_TRUE(holder.Load(printfixture::GetModule, (program.string() + "/").c_str()));
        holder.BindDocument(&store);
        CFile file((printfixture::BinDir() + "/Sample.qor").c_str(),
                   CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        DWORD version = 0;
        ar >> version;
        store.Serialize(ar);
        ASSERT_TRUE(holder.LoadState());
        CFormModule::SetPrintCallback(GetPrintValue);
        ASSERT_TRUE(CFormModule::LoadPrintModule(PathResolver::ToWindows(printfixture::BinDir()) +
                                                 "\\QORPRT.DLL"));

        platform::RegisterProgramResources(PrintingTestResources());
        platform::Desktop::Reset(800, 600);
        SYSTEMTIME t{2026, 12, 6, 12, 9, 0, 0, 0};
        platform::Clock::Freeze(t);
        platform::MessageBoxScript::Reset();
        ConfigurePrinter(300);
        app = std::make_unique<CWinApp>("QOR");
    }
    void TearDown() override {
        app.reset();
        platform::PrinterList::Configure({});
        platform::Desktop::Reset();
        platform::Clock::Unfreeze();
        platform::RegisterProgramResources(nullptr);
        CFormModule::UnloadPrintModule();
        CFormModule::SetPrintCallback(nullptr);
        holder.Unload();
        CFormModule::SetFormModule(previous);
        printfixture::Module() = nullptr;
        std::error_code ec;
        std::filesystem::current_path(previousDir, ec);
        CPreview::SetPrintStatus(0);
        CPreview::SetAborted(FALSE);
        TempWindowsDir::TearDown();
    }

    void ConfigurePrinter(int dpi, int orientation = DMORIENT_PORTRAIT) {
        platform::PrinterSettings p;
        p.name = "Office Laser";
        p.dpi = dpi;
        p.orientation = orientation;
        p.pdfFolder = (root / "pdf").string();
        p.spoolFolder = (root / "spool").string();
        platform::PrinterList::Configure({p});
    }
    std::vector<std::filesystem::path> Files(const char* sub) const {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(root / sub, ec))
            out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& box : platform::MessageBoxScript::Shown())
            out.push_back(box.text);
        return out;
    }

    standin::CStandInModule module;
    CFormModule holder;
    CQORDataObject store;
    CFormModule* previous = nullptr;
    std::unique_ptr<CWinApp> app;
    std::filesystem::path root;
    std::filesystem::path program;
    std::filesystem::path previousDir;
};
