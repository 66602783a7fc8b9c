// The row of tabs along the top of a property sheet, one per page with the
// page's caption.  The selected tab stands forward, joined to the page
// below it.  A click on a tab tells the parent with WM_COMMAND (the strip's
// id and kTabClicked); the parent reads which tab with Clicked and decides
// whether the selection moves (it calls Select).
#pragma once

#include <string>
#include <vector>

#include "platform/window/WinUser.h"

namespace platform {

class PropertySheetTabs {
public:
    static constexpr const char* kClassName = "QorSheetTabs";
    static constexpr WORD kTabClicked = 1;

    static void Register();
    static void SetTabs(HWND strip, std::vector<std::string> captions);
    static std::vector<std::string> Tabs(HWND strip);
    static void Select(HWND strip, int index);
    static int Selected(HWND strip);
    // The tab under the last click, -1 when it fell beside the tabs.
    static int Clicked(HWND strip);
    // A tab's place in the strip's client area; empty past the last tab.
    static RECT TabRect(HWND strip, int index);

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace platform
