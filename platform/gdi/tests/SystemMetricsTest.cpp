// System colours and metrics are the classic desktop's defaults whatever the
// machine, so every dialog and form lays out the same everywhere.
#include <gtest/gtest.h>

#include "platform/gdi/CBrush.h"
#include "platform/gdi/SystemMetrics.h"

namespace system_metrics_test {

// Every row is checked twice: as a plain colour and through its brush. The brush must be the same
// handle on a second call, so callers can use it without creating or deleting one.
TEST(SystemMetrics, ColoursAreTheClassicDefaults) {
    struct Case {
        int index;
        COLORREF color;
    } cases[] = {
        {COLOR_BACKGROUND, RGB(0, 128, 128)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_INACTIVECAPTION, RGB(128, 128, 128)},
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_APPWORKSPACE, RGB(128, 128, 128)},
        {COLOR_MENU, RGB(192, 192, 192)},
        {COLOR_INFOBK, RGB(255, 255, 225)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetSysColor(c.index), c.color);
        // One brush per colour for the whole run, in that colour.
        HBRUSH b = GetSysColorBrush(c.index);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(GetSysColorBrush(c.index), b);
        // Zeroed first, so a field that GetLogBrush failed to fill would not hold leftovers from
        // the previous row.
        LOGBRUSH lb{};
        ASSERT_NE(CBrush::FromHandle(b)->GetLogBrush(&lb), 0);
        EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(lb.lbColor, c.color);
    }
    // An index on either side of the known range gives a null brush, not a default one.
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(200), nullptr);
}

// The fixed sizes come from a table, but the screen size is whatever SetScreenSize was last given.
TEST(SystemMetrics, SizesAreTheClassicDefaultsAndTheScreenFollowsTheVirtualScreen) {
    struct Case {
        int index;
        int value;
    } cases[] = {
        {SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16}, {SM_CXBORDER, 1},    {SM_CYBORDER, 1},
        {SM_CXDLGFRAME, 3}, {SM_CXFRAME, 4},    {SM_CXEDGE, 2},      {SM_CXICON, 32},
        {SM_CYICON, 32},    {SM_CXSMICON, 16},  {SM_CYMENU, 19},     {SM_CYCAPTION, 19},
        {SM_CXSIZE, 18},    {SM_CXCURSOR, 32},  {SM_CXDOUBLECLK, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;

    platform::SystemMetrics::SetScreenSize(1024, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    // A second size shows that the metrics are read afresh and not kept from the first call. The
    // setting is static, so 800 by 600 stays in force after this test ends.
    platform::SystemMetrics::SetScreenSize(800, 600);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
}

} // namespace system_metrics_test
