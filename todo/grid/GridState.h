// The grid's shared state: what its child windows, cell types and printing
// read and change through a pointer, next to a pointer to the grid itself.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"
#include "todo/grid/CGridCell.h"

class CGridDataSource;

struct GridState {
    static constexpr int kSources = 5;
    // From this many rows on the heights are uniform and not kept per row.
    static constexpr int kUniformRowsFrom = 64000;

    int numCols = 0;
    int currentCol = 0, prevCurrentCol = 0;
    int leftCol = 0, prevLeftCol = 0;
    int lastLeftCol = 0;
    std::vector<int> colWidths;
    int defColWidth = 100;

    int numRows = 0;
    int currentRow = 0, prevCurrentRow = 0;
    int topRow = 0, prevTopRow = 0;
    int lastTopRow = 0;
    std::vector<int> rowHeights;
    int defRowHeight = 20;
    int uniformRowHeight = 0;

    // 0: headings can not be dragged to size; 1: sizing repaints the
    // heading; 2: it repaints the cells live as well.
    int sizingMode = 2;

    CGridCell gridDefault;
    std::vector<CGridCell> colDefaults;
    CGridCell headingDefault;
    std::vector<CGridCell> colHeadings;
    CGridCell corner;
    CGridCell focusCell;

    int topHeadingHeight = 20;
    int sideHeadingWidth = 50;
    int vScrollWidth = 0;
    int hScrollHeight = 0;
    int areaHeight = 0, areaWidth = 0;
    int hBarShown = 0, vBarShown = 0;

    int rowSelection = 0;
    int multiSelect = 0;
    int currentCellMode = 1;
    // Where the move being processed came from: 1 keyboard, 2 click, 3 drag.
    int moveOrigin = 0;
    int bevelWidth = 1;
    HFONT defFont = nullptr;
    int paintOn = 1;
    int popupMenuOn = 0;
    int rowScrollHint = 0, colScrollHint = 0;
    int vScrollMode = 0, hScrollMode = 0;
    int editRow = 0, editCol = 0;
    int columnMapping = 1;
    int dragScrollMode = 0, dragScrollDelay = 0;
    int doubleBuffer = 0;
    int extraRowHeadings = 0;

    CGridDataSource* sources[kSources] = {};
    int defSource = 0;

    int visibleRun = 1;
    int findDialogOpen = 0;
    int inLayout = 0;

    int RowHeight(int row) const {
        if (uniformRowHeight || row < 0 || row >= static_cast<int>(rowHeights.size()))
            return defRowHeight;
        return rowHeights[static_cast<size_t>(row)];
    }
    int ColWidth(int col) const {
        if (col < 0 || col >= static_cast<int>(colWidths.size()))
            return 0;
        return colWidths[static_cast<size_t>(col)];
    }
    CGridDataSource* Source() const { return sources[defSource]; }
};
