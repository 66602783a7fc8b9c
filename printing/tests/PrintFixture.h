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
#include <cstring>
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
#include "platform/framework/CWnd.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/testing/TempWindowsDir.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/WinStyles.h"
#include "printing/CPreview.h"
#include "printing/CPrintItemList.h"
#include "printing/tests/PdfPages.h"
#include "printing/tests/SampleBinding.h"

const QOR_RESOURCE_TABLE* PrintingTestResources();

class PrintFixture : public TempWindowsDir, public SampleBinding {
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
        previousDir = fs::current_path();
        fs::current_path(program);
        ASSERT_NO_FATAL_FAILURE(BindSample(program.string()));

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
        UnbindSample();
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

    std::unique_ptr<CWinApp> app;
    std::filesystem::path root;
    std::filesystem::path program;
    std::filesystem::path previousDir;
};

// Every page of the print-form file `name` as a job of `type`.
inline void AddFilePages(CPrintItemList& list, WORD type, const char* name, WORD pages,
                         CFormModule* holder) {
    for (WORD page = 1; page <= pages; ++page) {
        PrintItem item{};
        item.type = type;
        item.print = 1;
        std::strcpy(item.laserName, name);
        item.form = page;
        item.flags = PRINT_FLAG_FILE_PAGE;
        item.holder = holder;
        list.AddItem(&item);
    }
}

// With a main window of the application's, which the dialogs take as their
// owner.
template <class MainWnd = CWnd> class PrintWindowFixture : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400),
                      nullptr, 0);
        app->m_pMainWnd = &main;
    }
    void TearDown() override {
        app->m_pMainWnd = nullptr;
        if (main.m_hWnd)
            main.DestroyWindow();
        PrintFixture::TearDown();
    }

    MainWnd main;
};
