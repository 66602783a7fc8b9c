/*
 * Answers the window system's questions about colours, brushes and sizes from fixed values, so the
 * program looks the same on every host. Only the screen size can change: SetScreenSize stores it,
 * and the metrics derived from it follow at the next call. Brushes are made from the colour table
 * on first request and then shared.
 */
#include "platform/gdi/SystemMetrics.h"

#include <atomic>

#include "platform/gdi/CBrush.h"

namespace {

// The COLOR_ index is the position in this table, so the order must match the constants; an entry
// inserted in the middle would shift the colours after it.
const COLORREF kColors[] = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(0, 128, 128),   // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(192, 192, 192), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    RGB(223, 223, 223), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
};
constexpr int kColorCount = sizeof(kColors) / sizeof(kColors[0]);

// Stands until SetScreenSize is called. Being atomic, each value can be set on one thread and read
// on another.
std::atomic<int> g_screenWidth{800};
std::atomic<int> g_screenHeight{600};

} // namespace

void platform::SystemMetrics::SetScreenSize(int width, int height) {
    g_screenWidth = width;
    g_screenHeight = height;
}

// An index outside the table gives 0, which is also the value of black, so callers cannot tell the
// two apart.
DWORD GetSysColor(int index) {
    return index >= 0 && index < kColorCount ? kColors[index] : 0;
}

HBRUSH GetSysColorBrush(int index) {
    // One brush per colour for the whole run, never deleted, like the
    // window system's own.
    static HBRUSH brushes[kColorCount] = {};
    if (index < 0 || index >= kColorCount)
        return nullptr;
    // The CBrush objects own the handles and are never destroyed, so a returned brush stays valid.
    // Callers share it and must not delete it, since later calls hand out the same handle.
    static CBrush* owners = new CBrush[kColorCount];
    if (!brushes[index]) {
        owners[index].CreateSolidBrush(kColors[index]);
        brushes[index] = owners[index];
    }
    return brushes[index];
}

// Sizes are in pixels. Those of bars, frames and icons are constants and do not scale with the
// screen.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return g_screenWidth;
    case SM_CYSCREEN:
        return g_screenHeight;
    case SM_CXFULLSCREEN:
        return g_screenWidth;
    case SM_CYFULLSCREEN:
        // A height of 600 gives 582.
        return g_screenHeight - 18;
    case SM_CXMAXIMIZED:
        // The surplus of 8 is twice the 4 returned for SM_CXFRAME, so an 800 pixel screen gives
        // 808.
        return g_screenWidth + 8;
    case SM_CYMAXIMIZED:
        return g_screenHeight + 8;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CYMENU:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYSMCAPTION:
        return 15;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMINTRACK:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    // An index not listed gives 0, which a caller cannot distinguish from a true size of zero.
    default:
        return 0;
    }
}
