/*
 * Plays user sessions against the demo frame and reports in words what came out wrong. Each
 * session moves through ClickCell, Key and Type, which pump the messages until idle, so the grid
 * has settled before Text reads a cell back. Most checks go through Expect, whose empty answer on
 * a match lets a session add up its complaints and carry on. The sessions change the cells of the
 * one frame they share, so a later one sees what an earlier one typed or pasted.
 */
#include "todo/grid/demo/GridDemoScripts.h"

#include <algorithm>
#include <filesystem>

#include "platform/framework/CFindReplaceDialog.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardText.h"
#include "platform/window/Desktop.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/WinUser.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/demo/GridDemoFrame.h"

using platform::Desktop;

namespace {

std::string Expect(const std::string& what, const std::string& got, const std::string& want) {
    // A match adds nothing to the caller's report; a mismatch reads like: count: "0", not "-1".
    if (got == want)
        return "";
    return what + ": \"" + got + "\", not \"" + want + "\"";
}

} // namespace

void CGridDemoScripts::ClickCell(int col, int row, int modifiers, int dx) {
    CGridDemoGrid& grid = m_frame.grid;
    // The cell in view first; and time enough since the last click that
    // this one is not taken for a double click.
    ShowCell(col, row);
    Desktop::Advance(1000);
    RECT r;
    // The rectangle is read only after ShowCell, because a scroll moves the cell.
    grid.GetCellRect(col, row, r);
    POINT p = Desktop::ScreenPoint(grid.GetArea()->GetSafeHwnd(), r.left + dx, r.top + 8);
    if (modifiers & Desktop::Shift)
        Desktop::KeyDown(VK_SHIFT);
    if (modifiers & Desktop::Ctrl)
        Desktop::KeyDown(VK_CONTROL);
    Desktop::Click(p.x, p.y);
    if (modifiers & Desktop::Shift)
        Desktop::KeyUp(VK_SHIFT);
    if (modifiers & Desktop::Ctrl)
        Desktop::KeyUp(VK_CONTROL);
    Desktop::PumpUntilIdle();
}

void CGridDemoScripts::ShowCell(int col, int row) {
    CGridDemoGrid& grid = m_frame.grid;
    const GridState& s = grid.State();
    RECT r;
    grid.GetCellRect(col, row, r);
    // A cell off the left or the right edge becomes the left column, but no further than
    // lastLeftCol. Rows below work the same way with lastTopRow.
    if (col < s.leftCol || r.right > s.areaWidth)
        grid.SetLeftCol(std::min(col, s.lastLeftCol));
    if (row < s.topRow || r.bottom > s.areaHeight)
        grid.SetTopRow(std::min(row, s.lastTopRow));
    Desktop::PumpUntilIdle();
}

void CGridDemoScripts::Key(unsigned vk, int modifiers) {
    Desktop::Key(vk, modifiers);
    Desktop::PumpUntilIdle();
}

void CGridDemoScripts::Type(const std::string& text) {
    Desktop::Type(text);
    Desktop::PumpUntilIdle();
}

std::string CGridDemoScripts::Text(int col, int row) {
    CGridCell cell;
    m_frame.grid.GetCellWithDefaults(col, row, cell);
    return static_cast<const char*>(cell.GetText());
}

std::string CGridDemoScripts::Editing() {
    CGridDemoGrid& g = m_frame.grid;
    const int row = 2;
    ClickCell(CGridDemoGrid::kPhoneCol, row);
    // Ten bare digits go in; the mask supplies the brackets, the space and the dash.
    Type("5551234567");
    Key(VK_RETURN);
    std::string why = Expect("phone", Text(CGridDemoGrid::kPhoneCol, row), "(555) 123-4567");
    if (g.GetCurrentCol() != CGridDemoGrid::kCodeCol)
        why += " Enter did not go on to the code column.";
    // The code field holds two characters, so the 3 is dropped. Tab then moves on to the reference
    // column, where the next keys land without a click.
    Type("123");
    Key(VK_TAB);
    why += Expect("code", Text(CGridDemoGrid::kCodeCol, row), "12");
    Type("78");
    Key(VK_RETURN);
    why += Expect("reference", Text(CGridDemoGrid::kRefCol, row), "A78");

    ClickCell(1, 5);
    Type("zzz");
    // Escape drops the typed text, so row 5, counted from 0, still reads "Item 6".
    Key(VK_ESCAPE);
    why += Expect("escaped task", Text(1, 5), "Item 6");

    ClickCell(CGridDemoGrid::kNoteCol, 3);
    Type("x");
    why += Expect("read-only note", Text(CGridDemoGrid::kNoteCol, 3), "read only");
    if (g.GetArea()->Editor().GetSafeHwnd())
        why += " The read-only cell opened the editor.";

    // The size list: its button, then the last choice.
    RECT r;
    g.GetCellRect(CGridDemoGrid::kSizeCol, 4, r);
    ClickCell(CGridDemoGrid::kSizeCol, 4);
    // ClickCell adds dx to the left edge, so the width less 5 lands 5 pixels inside the right
    // edge, on the list's button. Only the width of r is used, so it holds even if the first click
    // scrolled the grid.
    ClickCell(CGridDemoGrid::kSizeCol, 4, 0, r.right - r.left - 5);
    Key(VK_END);
    Key(VK_RETURN);
    why += Expect("size", Text(CGridDemoGrid::kSizeCol, 4), "Large");

    // The spin's lower half counts down.
    g.GetCellRect(CGridDemoGrid::kCountCol, 4, r);
    ClickCell(CGridDemoGrid::kCountCol, 4);
    RECT again;
    // Read again, since the click before may have scrolled the cell. ClickCell cannot be used for
    // the press itself: it clicks 8 pixels below the top, not near the bottom.
    g.GetCellRect(CGridDemoGrid::kCountCol, 4, again);
    POINT p = Desktop::ScreenPoint(g.GetArea()->GetSafeHwnd(), again.right - 5, again.bottom - 4);
    Desktop::Advance(1000);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    why += Expect("count", Text(CGridDemoGrid::kCountCol, 4), "-1");
    if (g.SpinPresses() != 1)
        why += " The spin reported " + std::to_string(g.SpinPresses()) + " presses.";
    return why;
}

std::string CGridDemoScripts::CopyAndPaste() {
    CGridDemoGrid& g = m_frame.grid;
    ClickCell(1, 3);
    ClickCell(2, 4, Desktop::Shift);
    Key('C', Desktop::Ctrl);
    // Tabs part the columns and a newline parts the rows, with none after the last row.
    std::string want = Text(1, 3) + "\t" + Text(2, 3) + "\n" + Text(1, 4) + "\t" + Text(2, 4);
    std::string why = Expect("clipboard", platform::ClipboardText(nullptr), want);
    ClickCell(1, 12);
    Key('V', Desktop::Ctrl);
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c < 3; ++c)
            why += Expect("pasted cell", Text(c, 12 + r), Text(c, 3 + r));
    // Two columns by two rows pasted at column 1, row 12 end at column 2, row 13, so the far
    // corner is the one to ask about.
    if (!g.GetMultiSelect().IsSelected(2, 13))
        why += " The pasted block is not selected.";
    return why;
}

std::string CGridDemoScripts::FindAndReplace() {
    CGridDemoGrid& g = m_frame.grid;
    ClickCell(1, 2);
    Key('F', Desktop::Ctrl);
    CFindReplaceDialog* d = g.GetFindDialog();
    if (!d || !d->GetSafeHwnd())
        return "Ctrl+F opened no find dialog.";
    d->SetDlgItemText(IDC_FIND_WHAT, "item 9");
    d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    Desktop::PumpUntilIdle();
    std::string why;
    // The lower case "item 9" has to find "Item 9", which stands in row 8 counted from 0; the
    // message adds one to match the cell texts.
    if (g.GetCurrentRow() != 8)
        why += "Find went to row " + std::to_string(g.GetCurrentRow() + 1) + ", not 9.";
    d->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    Desktop::PumpUntilIdle();

    ClickCell(1, 2);
    Key('H', Desktop::Ctrl);
    // Ask for the dialog again: the find dialog was cancelled above, so the old pointer must not
    // be relied on.
    d = g.GetFindDialog();
    if (!d || !d->GetSafeHwnd())
        return why + " Ctrl+H opened no replace dialog.";
    d->SetDlgItemText(IDC_FIND_WHAT, "Item 20");
    d->SetDlgItemText(IDC_REPLACE_WITH, "Checked 20");
    d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FIND_REPLACEALL, BN_CLICKED), 0);
    Desktop::PumpUntilIdle();
    why += Expect("replaced", Text(1, 19), "Checked 20");
    return why;
}

std::string CGridDemoScripts::PrintToPdf(const std::string& folder, std::string& pdf) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error code these calls do not throw. If the folder cannot be read, the loop below
    // makes no rounds and an empty path is reported as no PDF.
    fs::create_directories(folder, ec);
    platform::PrinterSettings printer;
    printer.pdfFolder = folder;
    platform::PrinterList::Configure({printer});
    CGridDemoGrid& g = m_frame.grid;
    int result = g.Print(CGridPrint::kRepeatColHeadings, 0, 0, 5, 99);
    // The printer list is emptied before the result is looked at, so a failed print does not leave
    // this printer set up for later work.
    platform::PrinterList::Configure({});
    if (result != 0)
        return "Printing answered " + std::to_string(result) + ".";
    for (auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    if (pdf.empty())
        return "No PDF was written.";
    if (!m_frame.IsWindowEnabled())
        return "The demo was left disabled.";
    return "";
}
