// A grid in a frame on the virtual screen, with hooks a test can steer:
// keys to swallow, an edit-finished answer, a replacement for a chosen
// list text, and an action run when the current row changes.
#pragma once

#include "platform/testing/WindowTestUtil.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/CWnd.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardText.h"
#include "platform/window/MessageBoxScript.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/tests/GridOnScreen.h"

class HookGrid : public CGridCtrl {
public:
    std::vector<std::string> notes;
    UINT swallow = 0;
    int finishAnswer = 1;
    CString replaceChoice;
    int choicesOffered = -1;
    std::function<void()> onRowChanged;

    void OnCellKeyDown(UINT& key, int) override {
        if (swallow && key == swallow)
            key = 0;
    }
    int OnEditFinished(int, int, CGridEdit*) override { return finishAnswer; }
    void OnCellTypeNotify(int id, int col, int row, long msg, long param) override {
        notes.push_back(std::to_string(id) + ":" + std::to_string(col) + "," + std::to_string(row) +
                        ":" + std::to_string(msg));
        if (msg == 100)
            choicesOffered =
                static_cast<int>(reinterpret_cast<std::vector<CString>*>(param)->size());
        if (msg == 101 && !replaceChoice.IsEmpty())
            *reinterpret_cast<CString*>(param) = replaceChoice;
    }
    void OnCurrentRowChanged(int, int) override {
        if (onRowChanged)
            onRowChanged();
    }
};

// 4 columns 100 wide and 100 rows 20 high; the cell area is 300 by 200 at
// (50, 20) in the grid, which sits at the screen's origin.
struct GridInputTest : wtest::WindowTest {
    CWnd frame;
    HookGrid grid;

    void SetUp() override {
        wtest::WindowTest::SetUp();
        platform::MessageBoxScript::Reset();
        ASSERT_TRUE(PlaceGridOnScreen(frame, grid));
        grid.SetMultiSelect(1);
        for (int r = 0; r < 100; ++r)
            for (int c = 0; c < 4; ++c)
                grid.QuickSetText(c, r, Name(c, r).c_str());
        grid.GetArea()->SetFocus();
        platform::Desktop::PumpUntilIdle();
    }
    void TearDown() override {
        if (grid.GetSafeHwnd())
            grid.DestroyWindow();
        frame.DestroyWindow();
        // The clipboard outlives the test; what it holds would count as lost.
        ::OpenClipboard(nullptr);
        ::EmptyClipboard();
        ::CloseClipboard();
        wtest::WindowTest::TearDown();
    }
    static std::string Name(int c, int r) {
        return std::string(1, static_cast<char>('a' + c)) + std::to_string(r);
    }
    CGridArea& Area() { return *grid.GetArea(); }
    CGridEdit& Editor() { return Area().Editor(); }
    std::string Text(int c, int r) {
        CGridCell cell;
        grid.GetCell(c, r, cell);
        return static_cast<const char*>(cell.GetText());
    }
    std::string EditorText() {
        CString t;
        Editor().GetWindowText(t);
        return static_cast<const char*>(t);
    }
    // A point inside a visible cell, in the area's client coordinates.
    static CPoint In(int col, int row) { return CPoint(col * 100 + 30, row * 20 + 10); }
    POINT Screen(CPoint p) {
        return platform::Desktop::ScreenPoint(Area().GetSafeHwnd(), p.x, p.y);
    }
    void Click(int col, int row, int mods = 0) {
        POINT s = Screen(In(col, row));
        if (mods & platform::Desktop::Shift)
            platform::Desktop::KeyDown(VK_SHIFT);
        if (mods & platform::Desktop::Ctrl)
            platform::Desktop::KeyDown(VK_CONTROL);
        platform::Desktop::Click(s.x, s.y);
        if (mods & platform::Desktop::Shift)
            platform::Desktop::KeyUp(VK_SHIFT);
        if (mods & platform::Desktop::Ctrl)
            platform::Desktop::KeyUp(VK_CONTROL);
        platform::Desktop::PumpUntilIdle();
    }
    void Key(UINT vk, int mods = 0) {
        platform::Desktop::Key(vk, mods);
        platform::Desktop::PumpUntilIdle();
    }
    void Type(const std::string& text) {
        platform::Desktop::Type(text);
        platform::Desktop::PumpUntilIdle();
    }
    static void PutClipboard(const std::string& text) { platform::PutClipboardText(nullptr, text); }
    static std::string ClipboardText() { return platform::ClipboardText(nullptr); }
};
