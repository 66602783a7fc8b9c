// A grid that logs its hooks, answers the move questions as a test says and
// holds Shift or Ctrl as a test says, for checking moves without a screen.
#pragma once

#include <string>
#include <vector>

#include "platform/window/VirtualKeys.h"
#include "todo/grid/CGridCtrl.h"

class RecordingGrid : public CGridCtrl {
public:
    std::vector<std::string> log;
    int allowMove = 1;
    int allowView = 1;
    int shift = 0;
    int ctrl = 0;

    // A grid of `cols` columns 100 wide and `rows` rows 20 high whose cell
    // area is `areaWidth` by `areaHeight` (the bars take no room).
    void SetUp(int cols, int rows, int areaWidth = 300, int areaHeight = 100) {
        SetVScrollWidth(0);
        SetHScrollHeight(0);
        SetNumberCols(cols);
        SetNumberRows(rows);
        Layout(50 + areaWidth, 20 + areaHeight);
        log.clear();
    }
    std::string Log() const {
        std::string out;
        for (const auto& l : log)
            out += l + "\n";
        return out;
    }

    int OnCanMoveCell(int oc, int orow, int nc, int nr) override {
        Add("CanMoveCell", {oc, orow, nc, nr});
        return allowMove;
    }
    int OnCanMoveView(int ol, int ot, int nl, int nt) override {
        Add("CanMoveView", {ol, ot, nl, nt});
        return allowView;
    }
    void OnPastLastRow(int count, int past, int added) override {
        Add("PastLastRow", {count, past, added});
    }
    void OnBeforeFirstRow(int count, int row) override { Add("BeforeFirstRow", {count, row}); }
    void OnCurrentColChanged(int o, int n) override { Add("ColChanged", {o, n}); }
    void OnCurrentRowChanged(int o, int n) override { Add("RowChanged", {o, n}); }
    void OnCurrentCellChanged(int oc, int nc, int orow, int nr) override {
        Add("CellChanged", {oc, nc, orow, nr});
    }
    void OnLeftColChanged(int o, int n) override { Add("LeftColChanged", {o, n}); }
    void OnTopRowChanged(int o, int n) override { Add("TopRowChanged", {o, n}); }
    int OnGetRowScrollHint(int row, int percent, CGridScrollHint*) override {
        Add("RowHint", {row, percent});
        return 1;
    }
    int OnGetColScrollHint(int col, int percent, CGridScrollHint*) override {
        Add("ColHint", {col, percent});
        return 1;
    }
    void OnRowSized(int row, int& height) override { Add("RowSized", {row, height}); }
    void OnColSized(int col, int& width) override { Add("ColSized", {col, width}); }

protected:
    int KeyHeld(int vk) const override {
        return vk == VK_SHIFT ? shift : vk == VK_CONTROL ? ctrl : 0;
    }

private:
    void Add(const char* name, std::initializer_list<int> args) {
        std::string s = name;
        s += "(";
        bool first = true;
        for (int a : args) {
            if (!first)
                s += ",";
            s += std::to_string(a);
            first = false;
        }
        log.push_back(s + ")");
    }
};
