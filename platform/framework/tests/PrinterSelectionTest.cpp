/*
 * Checks how a printer selection is filled, kept and replaced as the list of printers changes, and
 * how a names block and a page range are read. The fixture configures two printers before a test
 * and an empty list after it, because the list is static state shared by the tests. Settings come
 * back from GetDefaults as global handles, which the tests lock to look inside.
 */
#include <cstring>
#include <gtest/gtest.h>

#include "platform/framework/CPrintInfo.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PrinterSelection.h"
#include "platform/gdi/PrinterSettings.h"

namespace printer_selection_test {

using platform::PrinterList;
using platform::PrinterSelection;
using platform::PrinterSettings;

struct Printers : ::testing::Test {
    void SetUp() override {
        PrinterSettings a;
        a.name = "Office Laser";
        a.orientation = DMORIENT_LANDSCAPE;
        PrinterSettings b;
        b.name = "Back Room";
        // Order matters: the first entry acts as the default, so "Office Laser" is what a
        // selection without a choice of its own reports.
        PrinterList::Configure({a, b});
    }
    void TearDown() override { PrinterList::Configure({}); }
    static std::string Device(HGLOBAL names) {
        std::string driver, device, port;
        PrinterSelection::ReadDevNames(names, driver, device, port);
        return device;
    }
};

TEST_F(Printers, FirstUseTakesTheDefaultPrinterAndChangesStay) {
    PrinterSelection sel;
    PRINTDLG pd{};
    ASSERT_TRUE(sel.GetDefaults(&pd));
    EXPECT_EQ(Device(pd.hDevNames), "Office Laser");
    auto* dm = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
    // A caller forcing portrait writes into the process's selection.
    dm->dmOrientation = DMORIENT_PORTRAIT;
    GlobalUnlock(pd.hDevMode);

    PRINTDLG again{};
    ASSERT_TRUE(sel.GetDefaults(&again));
    // The same handle comes back, not an equal copy, which is why the portrait written through the
    // first lock shows through the second.
    EXPECT_EQ(again.hDevMode, pd.hDevMode);
    auto* dm2 = static_cast<DEVMODE*>(GlobalLock(again.hDevMode));
    EXPECT_EQ(dm2->dmOrientation, DMORIENT_PORTRAIT);
    GlobalUnlock(again.hDevMode);

    CDC dc;
    ASSERT_TRUE(sel.CreatePrinterDC(dc));
    // Portrait letter: taller than wide.
    EXPECT_GT(dc.GetDeviceCaps(VERTRES), dc.GetDeviceCaps(HORZRES));
}

TEST_F(Printers, SelectingAnotherPrinterAndLosingIt) {
    PrinterSelection sel;
    sel.Select(PrinterSelection::MakeDevNames("winspool", "Back Room", "", FALSE),
               PrinterSelection::MakeDevMode("Back Room"));
    PRINTDLG pd{};
    ASSERT_TRUE(sel.GetDefaults(&pd));
    EXPECT_EQ(Device(pd.hDevNames), "Back Room");

    // The chosen printer goes away: the default one takes its place.
    PrinterSettings only;
    only.name = "Office Laser";
    PrinterList::Configure({only});
    ASSERT_TRUE(sel.GetDefaults(&pd));
    EXPECT_EQ(Device(pd.hDevNames), "Office Laser");
}

TEST(DevNames, DamagedBlockReadsAsEmpty) {
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DEVNAMES) + 4);
    auto* dn = static_cast<DEVNAMES*>(GlobalLock(h));
    // DEVNAMES is four 16-bit fields, 8 bytes, so 12 bytes were asked for. Offset 2 falls among
    // the fields, 0x7FFF far behind the block, and 8 is the first byte of text. The two bad
    // offsets must read as empty without spoiling the good one.
    dn->wDriverOffset = 2;      // inside the header
    dn->wDeviceOffset = 0x7FFF; // past the end
    dn->wOutputOffset = sizeof(DEVNAMES);
    std::memcpy(reinterpret_cast<char*>(dn) + sizeof(DEVNAMES), "LPT", 3);
    reinterpret_cast<char*>(dn)[sizeof(DEVNAMES) + 3] = 0;
    GlobalUnlock(h);
    std::string driver, device, port;
    PrinterSelection::ReadDevNames(h, driver, device, port);
    EXPECT_EQ(driver, "");
    EXPECT_EQ(device, "");
    EXPECT_EQ(port, "LPT");
    GlobalFree(h);
}

TEST(PrintInfo, PageRangeFollowsTheDialogsChoice) {
    CPrintInfo info;
    info.SetMaxPage(5);
    EXPECT_EQ(info.GetFromPage(), 1u);
    EXPECT_EQ(info.GetToPage(), 5u);
    EXPECT_EQ(info.GetPageCount(), 5u);
    info.m_pd.Flags |= PD_PAGENUMS;
    info.m_pd.nFromPage = 2;
    info.m_pd.nToPage = 9; // beyond the document
    EXPECT_EQ(info.GetFromPage(), 2u);
    EXPECT_EQ(info.GetToPage(), 5u);
    // The end is still held to 5, so the range 7 to 5 is empty. The count has to be 0, not the 5 -
    // 7 + 1 = -1 that would wrap round in an unsigned number.
    info.m_pd.nFromPage = 7;
    EXPECT_EQ(info.GetPageCount(), 0u);
}

} // namespace printer_selection_test
