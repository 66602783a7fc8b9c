// The bookkeeper from the main window on the sample business, with the
// stand-in content module doing the sums: Ctrl+K on line 4 of the business
// income form, three rows typed, OK; line 4 takes their total, rounded to the
// whole dollars the line holds, and line 5 follows.  Saved and opened again,
// the register comes back with the cursor on the first empty row, and Print
// puts its statement into a PDF.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/testing/QORProgramFixture.h"
#include "forms/CBookkeeperDlg.h"
#include "forms/CFormWnd.h"
#include "forms/CSpreadSheetWindow.h"
#include "interfaces/CModuleObject.h"
#include "platform/framework/AfxRes.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/VirtualKeys.h"

namespace qor_bookkeeper_run_test {

namespace fs = std::filesystem;
using platform::Desktop;
using platform::DialogDriver;

// The program as it starts for the user: the stand-in content module from
// the build's folder, with the sample resource files beside it.
class RealModuleApp : public TestQORApp {
public:
    RealModuleApp(CFormModule& holder, const std::string& dir)
        : TestQORApp(holder, dir), m_module(holder) {}

protected:
    BOOL LoadContentModule() override {
        log.push_back("module");
        return m_module.Load(PathResolver::ToWindows(QOR_APP_BIN_DIR) + "\\QORMOD.DLL");
    }

private:
    CFormModule& m_module;
};

CBookkeeperDlg* Bookkeeper() {
    return dynamic_cast<CBookkeeperDlg*>(CWnd::FromHandlePermanent(DialogDriver::Active()));
}

class QORBookkeeper : public QORProgram {
protected:
    static constexpr WORD kForm = 2;

    void SetUp() override {
        QORProgram::SetUp();
        Keep("QOR_MODULE_DIR", QOR_APP_BIN_DIR);
        fs::copy_file(fs::path(QOR_APP_BIN_DIR) / "Sample.qor", File("Sample.qor"));
        // The sample's past-due item would bring the reminders up over the
        // form; the default printer writes PDFs into a folder of the test.
        std::ofstream(Dir() + "windows/QOR.INI")
            << "[Reminders]\r\nUse Reminders=0\r\n[Printers]\r\nDefault=Office Laser\r\n"
            << "[Printer:Office Laser]\r\nPdfFolder=" << Dir() << "pdf\r\nSpoolFolder=" << Dir()
            << "spool\r\n";
    }
    void StartOnSample() {
        EndApp();
        app = std::make_unique<RealModuleApp>(holder, Dir());
        app->SetProgramDirectory(ProgramDir());
        app->realBitmaps = true;
        ASSERT_TRUE(Start({std::string(WinFile("Sample.qor"))}));
        Desktop::Advance(600);
        Desktop::PumpUntilIdle();
        ShowLineFour();
    }
    void ShowLineFour() {
        ASSERT_TRUE(Doc()->GetNavigator()->Navigate(nullptr, "/FORM/2/1"));
        Desktop::PumpUntilIdle();
        ASSERT_EQ(ViewClass(), "CEVFormView");
        form = app->GetActiveFormWnd();
        ASSERT_NE(form, nullptr);
        const WORD id = holder.FindFieldId(kForm, "L4");
        form->MoveToField(form->FindFieldRecord(1, id, 0, 0), FALSE, 0, 0);
        Desktop::PumpUntilIdle();
        ASSERT_EQ(form->SendMessage(WM_FORM_GETFIELDID), id);
    }
    WORD Number(const char* name) {
        return holder.MapFieldNumber(kForm, holder.FindFieldId(kForm, name));
    }
    LONG Value(const char* name) { return holder.GetNumberValue(kForm, 1, Number(name)); }
    // Ctrl+K as the user presses it, the register's steps run while it is open.
    void OpenRegister(std::vector<std::function<void()>> steps) {
        DialogDriver::Script(std::move(steps));
        Desktop::Key('K', Desktop::Ctrl);
        Desktop::PumpUntilIdle();
        EXPECT_EQ(DialogDriver::StepsLeft(), 0);
    }
    std::vector<fs::path> Pdfs() {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Dir() + "pdf", ec))
            out.push_back(e.path());
        return out;
    }

    CFormWnd* form = nullptr;
};

TEST_F(QORBookkeeper, ARegisterTypedOnLineFourIsItsTotalAndComesBackAfterSaving) {
    StartOnSample();
    // The sample register is cleared first, so that the three typed rows are
    // the whole register.
    // Its columns grow with the start page's scale; the grid, sized to them,
    // still lies whole inside the dialog, scroll bar and all.
    CRect dialog, grid;
    OpenRegister({[&] {
        CBookkeeperDlg* register_ = Bookkeeper();
        register_->GetClientRect(&dialog);
        register_->ClientToScreen(&dialog);
        register_->GetGrid()->GetWindowRect(&grid);
        DialogDriver::Click(CBookkeeperDlg::IDC_CLEAR_ALL);
        Desktop::Type("1/5/2026");
        Desktop::Key(VK_TAB);
        Desktop::Type("Flour");
        Desktop::Key(VK_TAB);
        Desktop::Type("1,000.00");
        Desktop::Key(VK_RETURN);
        Desktop::Type("1/6/2026");
        Desktop::Key(VK_TAB);
        Desktop::Type("Oven part");
        Desktop::Key(VK_TAB);
        Desktop::Type("200.25");
        Desktop::Key(VK_RETURN);
        Desktop::Type("1/7/2026");
        Desktop::Key(VK_TAB);
        Desktop::Type("Eggs");
        Desktop::Key(VK_TAB);
        Desktop::Type("34.25");
        DialogDriver::Click(IDOK);
    }});
    EXPECT_TRUE(Boxes().empty());
    CRect inside = grid;
    inside &= dialog;
    EXPECT_TRUE(inside == grid) << "grid right " << grid.right << ", dialog's client right "
                                << dialog.right << " at scale " << app->GetDisplayScaleX();
    // The total waits in the field's editor; leaving the field commits it.
    Desktop::Key(VK_TAB);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Value("L4"), 1235);
    EXPECT_EQ(Value("L5"), Value("L3") - 1235);
    EXPECT_EQ(holder.GetFieldStatus(kForm, 1, FIELD_NUMBER, Number("L4")) & FIELD_BOOKKEEPER,
              FIELD_BOOKKEEPER);
    EXPECT_EQ(Doc()->GetDataObject()->GetValueSize("MOD_BD 002 001 002 004"), 3 * 40);

    NextFileName() = std::string(WinFile("Sample.qor"));
    Desktop::Key('S', Desktop::Ctrl);
    Desktop::PumpUntilIdle();
    ASSERT_TRUE(Boxes().empty());

    // Opened again from another business, so that everything comes from the file.
    Command(ID_FILE_NEW);
    ASSERT_NE(app->OpenDocumentFile(WinFile("Sample.qor")), nullptr);
    Desktop::PumpUntilIdle();
    ShowLineFour();
    EXPECT_EQ(Value("L4"), 1235);
    EXPECT_EQ(holder.GetFieldStatus(kForm, 1, FIELD_NUMBER, Number("L4")) & FIELD_BOOKKEEPER,
              FIELD_BOOKKEEPER);
    int row = -1, col = -1;
    std::string footer, description;
    OpenRegister({
        [&] {
            CSpreadSheetWindow* grid = Bookkeeper()->GetGrid();
            row = grid->GetActiveRow();
            col = grid->GetActiveCol();
            CString text;
            grid->GetDataSource()->GetFooterText(CBookkeeperTable::kAmountCol, text);
            footer = text.GetString();
            grid->GetDataSource()->GetCellText(1, CBookkeeperTable::kDescriptionCol, text);
            description = text.GetString();
            DialogDriver::Click(CBookkeeperDlg::IDC_PRINT);
        },
        [] { DialogDriver::Click(IDCANCEL); },
    });
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, CBookkeeperTable::kDateCol);
    EXPECT_EQ(footer, "1,234.50");
    EXPECT_EQ(description, "Oven part");
    const std::vector<fs::path> pdfs = Pdfs();
    ASSERT_EQ(pdfs.size(), 1u);
    // Only the word of where the printout went, the path as the desktop
    // shows it.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The printout was saved as\n\n" + pdfs[0].string() +
                                                "\n\nShow this message after every printout?"});
    if (!ctest::HaveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    const std::string text = ctest::PdfText(pdfs[0].string());
    EXPECT_NE(text.find("Bookkeeper: "), std::string::npos) << text;
    EXPECT_NE(text.find("Oven part"), std::string::npos) << text;
    EXPECT_NE(text.find("1,234.50"), std::string::npos) << text;
}

} // namespace qor_bookkeeper_run_test
