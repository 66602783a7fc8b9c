/*
 * Drives the print and print setup dialogs with a made-up list of printers, so the results don't
 * depend on the machine. As DoModal holds the test until the dialog closes, the clicks and typing
 * are scripted first, and the choices are read from the dialog object afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/CPrintDialog.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/ListBoxDefs.h"

using platform::DialogDriver;
using platform::PrinterList;
using platform::PrinterSettings;

namespace c_print_dialog_test {

// The first printer configured is the one the dialogs start with. The list is shared state, so
// TearDown empties it for later tests.
struct PrintDialog : wtest::WindowTest {
    void SetUp() override {
        wtest::WindowTest::SetUp();
        PrinterSettings office, laser;
        office.name = "Office Printer";
        laser.name = "Laser 600";
        laser.dpi = 600;
        PrinterList::Configure({office, laser});
    }
    void TearDown() override {
        PrinterList::Configure({});
        wtest::WindowTest::TearDown();
    }
};

TEST_F(PrintDialog, ListsTheConfiguredPrintersAndTakesCopiesAndRange) {
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES);
    // These limits make 12 an invalid last page: the first OK leaves the dialog open, and the
    // range 3 to 5 is then accepted.
    dlg.m_pd.nMinPage = 1;
    dlg.m_pd.nMaxPage = 9;
    int listed = 0;
    std::string shown;
    DialogDriver::Script({
        [&] {
            // Read in the first step, before a printer is chosen, so the text shown is the
            // default.
            listed = static_cast<int>(
                SendMessage(DialogDriver::Control(IDC_PRINT_PRINTER), CB_GETCOUNT, 0, 0));
            shown = DialogDriver::Text(IDC_PRINT_PRINTER);
            // The start of the name is enough to pick "Laser 600".
            DialogDriver::Choose(IDC_PRINT_PRINTER, "Laser");
            DialogDriver::Type(IDC_PRINT_COPIES, "2");
        },
        [] { DialogDriver::Click("Pa&ges"); },
        [] { DialogDriver::Type(IDC_PRINT_FROM, "3"); },
        [] { DialogDriver::Type(IDC_PRINT_TO, "12"); },
        [] { DialogDriver::Click("OK"); }, // past the last page: refused
        [] { DialogDriver::Type(IDC_PRINT_TO, "5"); },
        [] { DialogDriver::Click("C&ollate"); },
        [] { DialogDriver::Click("OK"); },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(shown, "Office Printer");
    EXPECT_EQ(dlg.GetDeviceName(), "Laser 600");
    EXPECT_EQ(dlg.GetCopies(), 2);
    EXPECT_TRUE(dlg.PrintRange());
    EXPECT_TRUE(dlg.PrintCollate());
    EXPECT_EQ(dlg.GetFromPage(), 3);
    EXPECT_EQ(dlg.GetToPage(), 5);
}

TEST_F(PrintDialog, SetUpChoosesTheOrientation) {
    CPrintDialog dlg(TRUE);
    // Fills in the default printer without showing a dialog, so its name can be read before
    // DoModal.
    ASSERT_TRUE(dlg.GetDefaults());
    EXPECT_EQ(dlg.GetDeviceName(), "Office Printer");
    DialogDriver::Script(
        {[] { DialogDriver::Click("&Landscape"); }, [] { DialogDriver::Key(VK_RETURN); }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    LPDEVMODE dm = dlg.GetDevMode();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
    // GetDevMode locked this handle to give the pointer; dm must not be used after the unlock.
    GlobalUnlock(dlg.m_pd.hDevMode);
}

} // namespace c_print_dialog_test
