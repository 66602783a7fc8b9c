// The bookkeeper dialog driven as a user would: typing into the register,
// OK, the close box and its question, Clear All, Esc and Tab out of the
// grid; and the form window opening it for a sample number field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "forms/CBookkeeperDlg.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "forms/CSpreadSheetWindow.h"
#include "forms/tests/SampleModuleFixture.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Resource.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/ScratchRoot.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"

using platform::DialogDriver;
using platform::MessageBoxScript;

// Declared outside the test namespace, so that it names the global function that supplies the
// dialog templates and other resources.
const QOR_RESOURCE_TABLE* QorProgramResources();

namespace bookkeeper_dlg_test {

// The numbers are the 2, 1, 2 and 4 that SetUp passes to SetField, padded to three digits. The
// form tests below find the register of line L4 under the same key.
constexpr const char* kKey = "MOD_BD 002 001 002 004";

// Goes through the active window on each call, so it follows whichever dialog is up. The result is
// null when that is not the bookkeeper, which one test uses to tell whether the dialog is still
// open.
CSpreadSheetWindow* Grid() {
    auto* dlg = dynamic_cast<CBookkeeperDlg*>(CWnd::FromHandlePermanent(DialogDriver::Active()));
    return dlg ? dlg->GetGrid() : nullptr;
}

void Type(const std::string& text) {
    platform::Desktop::Type(text);
}

void Key(UINT vk, int modifiers = platform::Desktop::None) {
    platform::Desktop::Key(vk, modifiers);
}

// With QOR_FORMS_SHOTS set, the screen as the user sees it is kept.
void Shot(const char* name) {
    if (const char* dir = std::getenv("QOR_FORMS_SHOTS"))
        platform::Desktop::SaveScreenshot(std::string(dir) + "/" + name + ".png");
}

// Runs the dialog without a form window, against a module bound to an empty data object. The
// members are destroyed in reverse order: the dialog goes before the module it points to, and the
// module before its data.
class BookkeeperDialog : public wtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        platform::Desktop::Reset(800, 600);
        platform::RegisterProgramResources(QorProgramResources());
        MessageBoxScript::Reset();
        holder.BindDocument(&values);
        dlg.SetKey(kKey);
        dlg.SetField(2, 1, 2, 4);
        dlg.SetHolder(&holder);
    }
    void TearDown() override {
        platform::RegisterProgramResources(nullptr);
        WindowTest::TearDown();
    }
    // The size in bytes of the stored register: 40 for each row, and 0 when nothing was kept.
    WORD Stored() const { return values.GetValueSize(kKey); }

    CQORDataObject values;
    CFormModule holder;
    CBookkeeperDlg dlg;
};

// Each function in the script is one step of the user's, and the steps run in order while DoModal
// is running. The first ends with an OK that is refused, so the second finds the same dialog still
// open.
TEST_F(BookkeeperDialog, TypedRowsAreSavedByOkAndARefusedAmountKeepsItOpen) {
    int activeAfterRefusal = -1;
    std::string footer;
    DialogDriver::Script({
        [] {
            Type("1/5/2026");
            Key(VK_TAB);
            Type("Flour");
            Key(VK_TAB);
            Type("99999999");
            DialogDriver::Click(IDOK);
        },
        [&] {
            // The refusal must leave the cursor in the amount column, 3, where the typing that
            // follows replaces the bad amount.
            activeAfterRefusal = Grid()->GetActiveCol();
            Type("1000");
            // Enter after an amount goes on to the date of the next row, so a single Tab then
            // reaches the description and the second row stays undated.
            Key(VK_RETURN);
            Key(VK_TAB);
            Type("Oven part");
            Key(VK_TAB);
            Type("234.50");
            Key(VK_RETURN);
        },
        [&] {
            CString text;
            // Read before OK, while the grid still exists. The footer of column 3 is the sum
            // 1,000.00 + 234.50.
            Grid()->GetDataSource()->GetFooterText(3, text);
            footer = text.GetString();
            Shot("bookkeeper-register");
            DialogDriver::Click(IDOK);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(activeAfterRefusal, 3);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].caption, "Bookkeeper Total");
    EXPECT_EQ(footer, "1,234.50");
    // Two rows of 40 bytes; the refused amount has left no row of its own.
    EXPECT_EQ(Stored(), 80);
    EXPECT_EQ(dlg.GetResult().flags, 3u);
    // The value is in whole dollars with the half rounded up, 1,234.50 to 1,235, while cents keeps
    // the exact total.
    EXPECT_EQ(dlg.GetResult().value, 1235);
    EXPECT_EQ(dlg.GetResult().cents, 123450);
}

// A total that the field cannot hold is refused by OK, which says what the
// field holds and keeps the register open to be mended.
TEST_F(BookkeeperDialog, OkRefusesATotalTheFieldCannotHold) {
    dlg.SetFieldPlaces(2); // at most 99,999
    bool openAfterRefusal = false;
    DialogDriver::Script({
        [] {
            // Two Tabs pass over the date and the description, so the row consists of an amount
            // alone.
            Key(VK_TAB);
            Key(VK_TAB);
            Type("412,500.00");
            DialogDriver::Click(IDOK);
        },
        [&] {
            // A null grid here would mean that OK had closed the dialog in spite of the total.
            openAfterRefusal = Grid() != nullptr;
            Type("99,999.00"); // the amount's text is selected again
            DialogDriver::Click(IDOK);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].caption, "Bookkeeper Total");
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("-99,999 to 99,999."), std::string::npos)
        << MessageBoxScript::Shown()[0].text;
    // The second amount is exactly the largest the field takes, so this also shows that the limit
    // itself is allowed.
    EXPECT_EQ(dlg.GetResult().value, 99999);
}

// Runs the same edit once for each answer: Cancel leaves the dialog open, No closes it and stores
// nothing, Yes closes it and stores the one row of 40 bytes.
TEST_F(BookkeeperDialog, TheCloseBoxAsksBeforeAChangedRegisterGoes) {
    struct Case {
        int answer;
        bool stays;
        WORD stored;
    };
    const Case cases[] = {{IDCANCEL, true, 0}, {IDNO, false, 0}, {IDYES, false, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        platform::Desktop::Reset(800, 600);
        MessageBoxScript::Reset();
        // The cases share one data object, so the key is emptied first; otherwise a stored
        // register could pass from one case to the next.
        values.RemoveValue(kKey);
        CBookkeeperDlg one;
        one.SetKey(kKey);
        one.SetHolder(&holder);
        bool open = false;
        DialogDriver::Script({
            [&] {
                Key(VK_TAB);
                Key(VK_TAB);
                Type("12.00");
                Key(VK_TAB);
            },
            [&] {
                // The answer has to be in place before the message goes out, because SendMessage
                // returns only after the close and its question have been handled.
                MessageBoxScript::Answer(c.answer);
                ::SendMessage(DialogDriver::Active(), WM_CLOSE, 0, 0);
                // Tells whether the modal loop is to go on, and so whether the close was called
                // off.
                open = one.ContinueModal();
                // After a cancelled close something must still end the dialog, or DoModal would
                // not return. The single message expected below also shows that the Cancel button
                // asks nothing.
                if (open)
                    DialogDriver::Click(IDCANCEL);
            },
        });
        one.DoModal();
        EXPECT_EQ(open, c.stays);
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Do you want to save your changes?");
        EXPECT_EQ(MessageBoxScript::Shown()[0].caption, "Bookkeeper");
        EXPECT_EQ(MessageBoxScript::Shown()[0].type,
                  static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
        EXPECT_EQ(Stored(), c.stored);
    }
}

// Clear All alone writes nothing to the store and raises no question at the close box: the row
// saved beforehand is still there afterwards, and the result carries no flags.
TEST_F(BookkeeperDialog, ClearAllThenTheCloseBoxKeepsTheStoredRegister) {
    // Everything but the amount stays zero, and the row must still count as one when the dialog
    // loads it.
    BookkeeperRow row{};
    row.amount = 500;
    values.SetValue(kKey, &row, sizeof row);
    int rowsShown = -1;
    DialogDriver::Script({
        [&] {
            // Counted before the click, to prove that the stored row was loaded and there was
            // something to clear.
            rowsShown = static_cast<CBookkeeperTable*>(Grid()->GetDataSource())->CountRows();
            DialogDriver::Click(CBookkeeperDlg::IDC_CLEAR_ALL);
        },
        [] { ::PostMessage(DialogDriver::Active(), WM_CLOSE, 0, 0); },
    });
    dlg.DoModal();
    EXPECT_EQ(rowsShown, 1);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(Stored(), 40);
    EXPECT_EQ(dlg.GetResult().flags, 0u);
}

// The owner is a logging window, so a WM_CLOSE that strays to it from the cell's Esc would show up
// in the log.
TEST_F(BookkeeperDialog, EscInACellClosesTheDialogAndNotItsOwner) {
    wtest::RegisterLogClass("Owner");
    HWND owner = CreateWindowEx(0, "Owner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500,
                                400, nullptr, nullptr, nullptr, nullptr);
    ::SetActiveWindow(owner);
    CBookkeeperDlg child(CWnd::FromHandle(owner));
    child.SetKey(kKey);
    child.SetHolder(&holder);
    // Drops what the creation and activation of the owner logged, leaving only messages from the
    // dialog's run.
    wtest::Log().clear();
    DialogDriver::Script({[] { Key(VK_ESCAPE); }});
    child.DoModal();
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_TRUE(::IsWindow(owner));
    const auto& log = wtest::Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("owner:WM_CLOSE")), 0);
    DestroyWindow(owner);
}

// Walks the focus out at both ends of the grid and back in. Each result is read at the start of
// the following step, after the key has been handled.
TEST_F(BookkeeperDialog, TabLeavesTheGridAtItsEndsForTheDialogsOtherControls) {
    int afterTab = 0, afterShiftTab = 0, afterPrint = 0;
    DialogDriver::Script({
        [&] {
            // Rows count from 0 and the entry columns from 1, so (399, 3) is the last cell and (0,
            // 1) the first.
            Grid()->SetActiveCell(399, 3, FALSE);
            Key(VK_TAB);
        },
        [&] {
            afterTab = ::GetDlgCtrlID(::GetFocus());
            Grid()->SetActiveCell(0, 1, FALSE);
            Key(VK_TAB, platform::Desktop::Shift);
        },
        [&] {
            afterShiftTab = ::GetDlgCtrlID(::GetFocus());
            // Tab from Print comes back into the grid; that first move is
            // the arrival, not a move.
            Key(VK_TAB);
        },
        [&] {
            afterPrint = Grid()->GetActiveCol();
            DialogDriver::Click(IDCANCEL);
        },
    });
    dlg.DoModal();
    EXPECT_EQ(afterTab, IDOK);
    EXPECT_EQ(afterShiftTab, CBookkeeperDlg::IDC_PRINT);
    EXPECT_EQ(afterPrint, 1);
}

// Takes one row's text to another through the row menu, using the mouse to open it and keys to
// choose from it. The menu is open between two steps, which is why the click and the choice are
// separate ones.
TEST_F(BookkeeperDialog, ARightClickOnARowNumberOffersTheRowCommands) {
    // Aims at the middle of a 20-pixel row, 10 pixels in from the left, where the row numbers are:
    // row 3 is clicked at y = 3 * 20 + 10 = 70.
    auto rightClickRow = [](int row) {
        const POINT p =
            platform::Desktop::ScreenPoint(Grid()->GetTable().m_hWnd, 10, row * 20 + 10);
        platform::Desktop::RightClick(p.x, p.y);
    };
    std::string pasted;
    bool modified = false;
    DialogDriver::Script({
        [] {
            Key(VK_TAB);
            Type("Flour");
            Key(VK_TAB);
            Type("12.50");
            // Moves off the amount cell, so that its text is entered before the menu is used on
            // the row.
            Key(VK_DOWN);
        },
        [&] { rightClickRow(0); },
        [] {
            // Two Downs and Enter choose the command that takes row 0; on row 3 three Downs reach
            // the one that puts it down. A change in the order of the menu's commands breaks these
            // counts.
            Key(VK_DOWN);
            Key(VK_DOWN);
            Key(VK_RETURN);
        },
        [&] { rightClickRow(3); },
        [] {
            Key(VK_DOWN);
            Key(VK_DOWN);
            Key(VK_DOWN);
            Key(VK_RETURN);
        },
        [&] {
            CString text;
            Grid()->GetDataSource()->GetCellText(3, 2, text);
            pasted = text.GetString();
            modified = Grid()->GetDataSource()->GetModified();
            DialogDriver::Click(IDCANCEL);
        },
    });
    dlg.DoModal();
    EXPECT_EQ(pasted, "Flour");
    EXPECT_TRUE(modified);
    // Cancel keeps nothing.
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(dlg.GetResult().flags, 0u);
}

// Prints to a printer that writes PDF files into a scratch folder, then checks the file, the
// message and, where the tool is installed, the printed text.
TEST_F(BookkeeperDialog, PrintPutsTheStatementOnTheDefaultPrinter) {
    namespace fs = std::filesystem;
    // The process number keeps test processes running at the same time out of each other's
    // folders.
    const fs::path dir = ScratchRoot() / ("bookkeeper_print_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    CWinApp app("QOR");
    platform::PrinterSettings printer;
    printer.name = "Office Laser";
    printer.dpi = 300;
    printer.orientation = DMORIENT_PORTRAIT;
    printer.pdfFolder = (dir / "pdf").string();
    printer.spoolFolder = (dir / "spool").string();
    platform::PrinterList::Configure({printer});
    DialogDriver::Script({
        [] {
            Key(VK_TAB);
            Type("Flour");
            Key(VK_TAB);
            Type("1234.50");
            DialogDriver::Click(CBookkeeperDlg::IDC_PRINT);
        },
        [] { DialogDriver::Click(IDCANCEL); },
    });
    dlg.DoModal();
    // The printer list is shared by the whole process, so it is emptied before the checks, any of
    // which may leave the test early.
    platform::PrinterList::Configure({});
    std::vector<fs::path> pdfs;
    std::error_code ec;
    // With the error code a missing folder gives an empty walk instead of an exception, and the
    // count below reports it.
    for (const auto& e : fs::directory_iterator(dir / "pdf", ec))
        pdfs.push_back(e.path());
    // Has to stop the test on failure, because the checks below use pdfs[0].
    ASSERT_EQ(pdfs.size(), 1u);
    // No error, and the user is told where the printout went.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "The printout was saved as\n\n" +
                                                     pdfs[0].string() +
                                                     "\n\nShow this message after every printout?");
    if (!ctest::HaveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    const std::string text = ctest::PdfText(pdfs[0].string());
    EXPECT_NE(text.find("Bookkeeper:"), std::string::npos) << text;
    EXPECT_NE(text.find("Flour"), std::string::npos) << text;
    EXPECT_NE(text.find("Total"), std::string::npos) << text;
    // Typed as 1234.50 and printed with the thousands separated.
    EXPECT_NE(text.find("1,234.50"), std::string::npos) << text;
    fs::remove_all(dir);
}

// Puts a real form window on the sample form, so that the dialog is opened by the form's own
// command and its total comes back into a field.
class BookkeeperOnAForm : public SampleFormFixture {
protected:
    BookkeeperOnAForm() : SampleFormFixture("FormParent") {}
    void SetUp() override {
        // A fatal failure inside the base SetUp returns only from that function; the macro stops
        // this one too, before it uses the module and the parent window.
        ASSERT_NO_FATAL_FAILURE(SampleFormFixture::SetUp());
        platform::RegisterProgramResources(QorProgramResources());
        MessageBoxScript::Reset();
        wnd = new CFormWnd(&holder, kForm, 1, 0, 0, 0, nullptr, &res);
        ASSERT_TRUE(wnd->Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, 640, 400), CWnd::FromHandle(parent), 101, nullptr,
                                nullptr));
        wnd->SetFocus();
        // Lets the messages posted by the creation and the focus change be handled before a test
        // starts to type.
        platform::Desktop::PumpUntilIdle();
    }
    // Two steps: the name gives the field's id, and the id gives the number under which values and
    // status are kept.
    WORD Number(const char* name) {
        return holder.MapFieldNumber(kForm, holder.FindFieldId(kForm, name));
    }
    LONG Value(const char* name) { return holder.GetNumberValue(kForm, 1, Number(name)); }
    void GoTo(const char* name) {
        const WORD id = holder.FindFieldId(kForm, name);
        const WORD record = wnd->FindFieldRecord(1, id, 0, 0);
        wnd->MoveToField(record, FALSE, 0, 0);
        platform::Desktop::PumpUntilIdle();
        // Confirms that the window really stands on the field. A failure returns from GoTo alone,
        // and the calling test carries on.
        ASSERT_EQ(wnd->SendMessage(WM_FORM_GETFIELDID), id);
    }

    static constexpr WORD kForm = 2;
};

TEST_F(BookkeeperOnAForm, TheRegistersTotalGoesIntoTheWholeDollarFieldRounded) {
    GoTo("L4");
    // Set before the command is sent, because SendMessage does not return until the modal dialog
    // has closed.
    DialogDriver::Script({
        [] {
            Type("1/5/2026");
            Key(VK_TAB);
            Type("Flour");
            Key(VK_TAB);
            Type("1,000.00");
            Key(VK_RETURN);
            Key(VK_TAB);
            Key(VK_TAB);
            // The second row has no date and no description, and OK is clicked with this amount
            // still in the cell's editor. It must count all the same: without it the total would
            // be 1,000.
            Type("234.50");
            DialogDriver::Click(IDOK);
        },
    });
    wnd->SendMessage(WM_COMMAND, 286);
    // The register is stored by OK itself, before the field takes the total.
    EXPECT_EQ(store.GetValueSize(kKey), 80);
    // The total waits in the field's editor until the field is left; line 4
    // holds whole dollars, so 1,234.50 comes in as 1,235.
    ASSERT_TRUE(wnd->IsEditing());
    EXPECT_EQ(wnd->CommitField(), 0);
    EXPECT_EQ(Value("L4"), 1235);
    // Leaving the field also recalculates the line that depends on it.
    EXPECT_EQ(Value("L5"), Value("L3") - 1235);
    // The mask picks out the bookkeeper mark, so other status bits may be set without failing the
    // test.
    EXPECT_EQ(holder.GetFieldStatus(kForm, 1, FIELD_NUMBER, Number("L4")) & FIELD_BOOKKEEPER,
              FIELD_BOOKKEEPER);
    EXPECT_EQ(store.GetValueSize(kKey), 80);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(BookkeeperOnAForm, ADialogThatCannotRunIsReported) {
    GoTo("L4");
    // Removed only after the form window is up and on its field, so the dialog is the one thing
    // that fails to open. No script is needed, as no dialog ever runs.
    platform::RegisterProgramResources(nullptr);
    wnd->SendMessage(WM_COMMAND, 286);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Unable to open bookkeeper");
    EXPECT_EQ(MessageBoxScript::Shown()[0].type, static_cast<UINT>(MB_OK));
}

} // namespace bookkeeper_dlg_test
