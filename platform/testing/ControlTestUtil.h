// Shared fixture of the control tests: a fresh desktop, and a parent
// window that writes each notification it gets into a log as "id:CODE".
#pragma once

#include <string>
#include <vector>

#include "platform/testing/WindowTestUtil.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/EditDefs.h"

namespace ctest {

// One log serves every file that includes this, since a static in an inline function is a single
// object. It outlives a test, and the reference lets a test clear it midway.
inline std::vector<std::string>& Notices() {
    static std::vector<std::string> log;
    return log;
}

// Owner-drawn list items as the parent was asked to draw them:
// "item:ENTIRE|SELECT|FOCUS:state".
inline std::vector<std::string>& ListDraws() {
    static std::vector<std::string> log;
    return log;
}

// Only the number is looked at, not the control that sent it: a code equal to an edit code takes
// its name, and the rest come out in decimal.
inline std::string CodeName(int code) {
    switch (code) {
    case EN_SETFOCUS:
        return "EN_SETFOCUS";
    case EN_KILLFOCUS:
        return "EN_KILLFOCUS";
    case EN_CHANGE:
        return "EN_CHANGE";
    case EN_UPDATE:
        return "EN_UPDATE";
    case EN_MAXTEXT:
        return "EN_MAXTEXT";
    case EN_VSCROLL:
        return "EN_VSCROLL";
    case EN_HSCROLL:
        return "EN_HSCROLL";
    default:
        return std::to_string(code);
    }
}

// A nonzero lParam is the handle of the notifying control; menus and accelerators send zero, which
// keeps the two WM_COMMAND formats apart. The high word separates those: choosing item 101 logs
// "command 101/0", its accelerator "command 101/1".
inline LRESULT ParentProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND && lp)
        Notices().push_back(std::to_string(LOWORD(wp)) + ":" + CodeName(HIWORD(wp)));
    if ((m == WM_HSCROLL || m == WM_VSCROLL) && lp)
        Notices().push_back(std::string(m == WM_HSCROLL ? "HSCROLL(" : "VSCROLL(") +
                            std::to_string(LOWORD(wp)) + "," + std::to_string(HIWORD(wp)) + ")");
    // The low word is the popup's position in its parent menu, so the second title on a bar logs
    // 1.
    if (m == WM_INITMENUPOPUP)
        Notices().push_back("WM_INITMENUPOPUP(" + std::to_string(LOWORD(lp)) + ")");
    if (m == WM_COMMAND && !lp)
        Notices().push_back("command " + std::to_string(LOWORD(wp)) + "/" +
                            std::to_string(HIWORD(wp)));
    // Draw requests land in Notices, and those from list boxes in ListDraws too. TRUE reports the
    // item as drawn though nothing is painted.
    if (m == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        if (dis->CtlType == ODT_LISTBOX)
            ListDraws().push_back(std::to_string(dis->itemID) + ":" +
                                  (dis->itemAction == ODA_DRAWENTIRE ? "ENTIRE"
                                   : dis->itemAction == ODA_SELECT   ? "SELECT"
                                   : dis->itemAction == ODA_FOCUS    ? "FOCUS"
                                                                     : "?") +
                                  ":" + std::to_string(dis->itemState));
        Notices().push_back(std::to_string(wp) + ":WM_DRAWITEM(" + std::to_string(dis->itemState) +
                            ")");
        return TRUE;
    }
    return DefWindowProc(h, m, wp, lp);
}

struct ControlTest : wtest::WindowTest {
    void SetUp() override {
        wtest::WindowTest::SetUp();
        // Cleared before the parent exists, so whatever its creation logs stays in the log.
        Notices().clear();
        ListDraws().clear();
        wtest::RegisterLogClass("NoticeParent", 0, nullptr, ParentProc);
        parent = CreateWindowEx(0, "NoticeParent", "parent", WS_POPUP | WS_VISIBLE, 10, 10, 300,
                                200, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // what a test put on the clipboard goes with it
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        wtest::WindowTest::TearDown();
    }
    HWND Child(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy,
               int id) {
        // For a child window the menu parameter carries the control id, which comes back in the
        // low word of WM_COMMAND's wParam.
        return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    }
    static std::string Text(HWND h) {
        // Holds 511 characters and the terminator; longer text comes back cut.
        char buf[512];
        int n = GetWindowText(h, buf, sizeof buf);
        return std::string(buf, static_cast<size_t>(n));
    }
    HWND parent = nullptr;
};

} // namespace ctest
