/*
 * Drives the to-do list page inside the running program: opening the sample file, pressing
 * buttons, typing into cells, saving, exporting reminders and printing to PDF. The fixture copies
 * the sample files into the test's folder, OpenSample loads the document and switches to the list,
 * and the tests then reach the grid and its source through the view. Input goes through window
 * messages, so the queue is pumped until idle before results are read. Message boxes and dialogs
 * are scripted, and their script must be set before the action that opens them. Sorting moves
 * rows, so items are found again by text after a change.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/CQORDataObject.h"
#include "app/core/CQORNavigator.h"
#include "app/testing/QORProgramFixture.h"
#include "controls/CBMPButton.h"
#include "controls/util/CDate.h"
#include "forms/CNoteDlg.h"
#include "platform/core/Profile.h"
#include "platform/framework/AfxRes.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"
#include "printing/CPreview.h"
#include "todo/CRemindersDlg.h"
#include "todo/CToDoListView.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridEdit.h"
#include "todo/grid/CGridPrint.h"
#include "todo/grid/CGridTopHeading.h"
#include "todo/store/CToDoItemList.h"

using platform::Desktop;
using platform::DialogDriver;

namespace to_do_list_view_test {

// The command ShowList sends to bring up the list. The number is written out here, so it must stay
// equal to the one the program handles.
constexpr UINT kToDoCommand = 32798;

// The program with its pictures and sample resource files on the sample
// business, reminders off so that no dialog comes up at the open.
class ToDoView : public QORProgram {
protected:
    // Copies the sample files so that saving in a test changes only the test's own copy.
    // Overwriting is allowed because copy_file would otherwise fail on a file already in the
    // folder.
    void SetUp() override {
        QORProgram::SetUp();
        UseSamplePictures(QOR_APP_BIN_DIR);
        for (const char* name : {"QOREHELP.OVL", "QORIVIEW.OVL"})
            std::filesystem::copy_file(std::string(QOR_APP_BIN_DIR) + "/" + name, Dir() + name,
                                       std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(std::string(QOR_APP_BIN_DIR) + "/Sample.qor", File("Sample.qor"),
                                   std::filesystem::copy_options::overwrite_existing);
        TurnRemindersOff();
        m_today = CDate::ToJulian(12, 12, 2026);
    }
    // A failed ASSERT leaves only this helper and not the test that called it. The pump after
    // opening lets the document's own page settle before the list replaces it.
    void OpenSample() {
        ASSERT_TRUE(Start());
        ASSERT_NE(app->OpenDocumentFile(WinFile("Sample.qor")), nullptr);
        Desktop::PumpUntilIdle();
        ShowList();
        ASSERT_EQ(ViewClass(), "CToDoListView");
    }
    // The stand-in module has no Startup Interview: the list asks whether to
    // take it first, and the test says no.
    void ShowList() {
        // Queued before the command, because the question comes up while the command is still
        // running.
        platform::MessageBoxScript::Answer(IDNO);
        Command(kToDoCommand);
    }
    // Null while another page is in front, and Grid() uses the result unchecked. Tests that move
    // between pages therefore check ViewClass before they go on.
    CToDoListView* ToDo() const { return dynamic_cast<CToDoListView*>(View()); }
    CToDoGrid& Grid() const { return ToDo()->Grid(); }
    CToDoItemList* List() const { return Doc()->GetDataObject()->GetToDoList(); }
    // Posts the click a button would send to its parent and pumps until it is handled. The
    // button's enabled state is not consulted, so a test that cares about it has to ask Enabled.
    void Press(UINT id) {
        CWnd* button = ToDo()->GetDlgItem(static_cast<int>(id));
        ASSERT_NE(button, nullptr) << id;
        ToDo()->PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(button->m_hWnd));
        Desktop::PumpUntilIdle();
    }
    // A control that does not exist counts as disabled, so a wrong id fails a check for an enabled
    // button.
    bool Enabled(UINT id) const {
        CWnd* w = ToDo()->GetDlgItem(static_cast<int>(id));
        return w && w->IsWindowEnabled();
    }
    bool Shown(UINT id) const {
        CWnd* w = ToDo()->GetDlgItem(static_cast<int>(id));
        return w && w->IsWindowVisible();
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (int r = 0; r < Grid().GetNumberRows(); ++r)
            out.push_back(Grid().Source()->GetText(r).str());
        return out;
    }
    // Makes `row` the current one and lets the view catch up.
    void GoToRow(int row) {
        Grid().GotoCell(0, row);
        Desktop::PumpUntilIdle();
    }
    // Compares the whole text and looks only at rows on show: -1 stands for a hidden item as well
    // as for a missing one.
    int RowOf(const std::string& text) const {
        for (int r = 0; r < Grid().GetNumberRows(); ++r)
            if (Grid().Source()->GetText(r).str() == text)
                return r;
        return -1;
    }
    // Types into the focused window as the keyboard would.
    static void Type(const std::string& text) {
        Desktop::Type(text);
        Desktop::PumpUntilIdle();
    }
    static void Key(UINT vk, bool shift = false) {
        Desktop::Key(vk, shift ? Desktop::Shift : Desktop::None);
        Desktop::PumpUntilIdle();
    }
    std::string Date(DWORD day) const {
        char text[81] = {};
        CDate::Format(CDate(day), text, sizeof text, CDate::STYLE_SHORT_YYYY);
        return text;
    }
    // The default "(none)" keeps a missing key apart from one that is present but empty.
    std::string Ini(const char* key) {
        char text[300] = {};
        GetPrivateProfileString("Reminders", key, "(none)", text, sizeof text, "qor.ini");
        return text;
    }

    DWORD m_today = 0;
};

// Texts from the sample file whose state the tests rely on. The first is open, has a note and was
// due on 1 December 2026, eleven days before the tests' today. The second is generated, done and
// linked to the forms list; the third is generated and hidden.
const char* const kUserItem = "Call the accountant about the quarterly tax estimate";
const char* const kDoneItem = "Look through the forms list and pick the forms you need.";
const char* const kHiddenItem = "Keep this list up to date as your plans change.";

TEST_F(ToDoView, ShowsTheSampleListAndOpensTwiceWithoutDuplicates) {
    OpenSample();
    const int items = Grid().Source()->GetItemCount();
    const std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_NE(RowOf(kUserItem), -1);
    EXPECT_NE(RowOf(kDoneItem), -1);
    EXPECT_EQ(RowOf(kHiddenItem), -1) << "the hidden generated item stays hidden";
    // Rows count from 0, so this asks for the last one. The heading check just below relies on the
    // same fact: one done item on show, hence the number of rows less one.
    EXPECT_GE(RowOf(kDoneItem), static_cast<int>(rows.size()) - 1) << "done items go last";
    CGridCell heading;
    Grid().GetCell(0, -1, heading);
    EXPECT_EQ(heading.GetText().str(), "To Do Items(" + std::to_string(rows.size() - 1) + ")");
    // The note's bullet and the plain one.
    CGridCell cell;
    Grid().GetCell(0, RowOf(kUserItem), cell);
    EXPECT_EQ(cell.GetBitmap(), Grid().NoteBitmap());
    Grid().GetCell(0, RowOf(kDoneItem), cell);
    EXPECT_EQ(cell.GetBitmap(), Grid().BulletBitmap());
    EXPECT_NE(Grid().NoteBitmap(), Grid().BulletBitmap());
    // Past due: red.
    Grid().GetCell(0, RowOf(kUserItem), cell);
    EXPECT_EQ(cell.GetTextColor(), RGB(255, 0, 0));

    Press(CToDoListView::IDC_CLOSE);
    EXPECT_NE(ViewClass(), "CToDoListView");
    ShowList();
    ASSERT_EQ(ViewClass(), "CToDoListView");
    // Opening the list a second time must not add the generated items again. The item count
    // includes the hidden ones, so a hidden duplicate would be noticed too.
    EXPECT_EQ(Grid().Source()->GetItemCount(), items);
    EXPECT_EQ(Rows(), rows);
}

TEST_F(ToDoView, AddTypeTabDateCompleteUnCompleteDelete) {
    OpenSample();
    const int rows = Grid().GetNumberRows();
    Press(CToDoListView::IDC_ADD);
    ASSERT_EQ(Grid().GetNumberRows(), rows + 1);
    EXPECT_TRUE(Doc()->IsModified());
    // The new row is wherever it sorted to, so its number is asked for and not assumed. The view
    // has to have made it current and opened the editor on its text.
    const int row = Grid().GetCurrentRow();
    EXPECT_EQ(Grid().GetCurrentCol(), 0);
    EXPECT_TRUE(Grid().Source()->IsUserAdded(row));
    ASSERT_NE(Grid().GetArea()->Editor().GetSafeHwnd(), nullptr) << "the new text is edited";
    Type("Order business cards");
    // Tab stores the text and moves on to the due date, where typing starts a new edit; the second
    // Tab stores the date in turn.
    Key(VK_TAB);
    EXPECT_EQ(Grid().GetCurrentCol(), 1);
    Type("12/15/2026");
    Key(VK_TAB);
    // Looked up again because the item may have moved once it had a text. The date typed, 15
    // December, is three days after the tests' today.
    const int added = RowOf("Order business cards");
    ASSERT_NE(added, -1);
    EXPECT_EQ(Grid().Source()->GetDueDate(added), m_today + 3);
    EXPECT_TRUE(Enabled(CToDoListView::IDC_DELETE));
    // An item the user adds has no link, so there is nothing to follow, while its deletion is
    // allowed. Generated items show the opposite pair.
    EXPECT_FALSE(Enabled(CToDoListView::IDC_FOLLOW));

    GoToRow(added);
    Press(CToDoListView::IDC_COMPLETE);
    const int done = RowOf("Order business cards");
    EXPECT_EQ(Grid().Source()->GetDoneDate(done), m_today);
    EXPECT_EQ(Grid().GetCurrentRow(), done);
    // The two buttons take turns: an open row shows Complete and a done one Uncomplete, never
    // both. The state follows the current row, which here has moved with the completed item.
    EXPECT_FALSE(Shown(CToDoListView::IDC_COMPLETE));
    EXPECT_TRUE(Shown(CToDoListView::IDC_UNCOMPLETE));

    Press(CToDoListView::IDC_UNCOMPLETE);
    const int open = RowOf("Order business cards");
    EXPECT_EQ(Grid().Source()->GetDoneDate(open), 0u);
    EXPECT_TRUE(Shown(CToDoListView::IDC_COMPLETE));
    EXPECT_FALSE(Shown(CToDoListView::IDC_UNCOMPLETE));

    GoToRow(open);
    Press(CToDoListView::IDC_DELETE);
    EXPECT_EQ(RowOf("Order business cards"), -1);
    EXPECT_EQ(Grid().GetNumberRows(), rows);
}

TEST_F(ToDoView, DeleteOnAGeneratedItemOnlyBeeps) {
    OpenSample();
    const int row = RowOf(kDoneItem);
    GoToRow(row);
    EXPECT_FALSE(Enabled(CToDoListView::IDC_DELETE));
    EXPECT_TRUE(Enabled(CToDoListView::IDC_FOLLOW));
    // Clears what was recorded while the file was opened, so that the single beep below is known
    // to come from the delete.
    platform::MessageBoxScript::Reset();
    const int rows = Grid().GetNumberRows();
    // Called directly to reach the handler despite the disabled button: the handler itself has to
    // refuse a generated item. The beep is the standard one, which MessageBeep takes as -1.
    ToDo()->OnDelete();
    EXPECT_EQ(platform::MessageBoxScript::Beeps(), (std::vector<UINT>{static_cast<UINT>(-1)}));
    EXPECT_EQ(Grid().GetNumberRows(), rows);
}

TEST_F(ToDoView, DoubleClickFollowsTheLinkAndBackRestoresTheRows) {
    OpenSample();
    const int row = RowOf(kDoneItem);
    GoToRow(row);
    RECT rect = {};
    Grid().OnCellDblClick(0, row, rect, POINT{0, 0}, 0);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(ViewClass(), "CFormsListView");
    // Both start at 99 so that a value never written cannot pass for row 0.
    DWORD top = 99, current = 99;
    // Leaving the list stores its top and current rows in the document's data, and coming back
    // reads them from there. That is how the position survives although another page replaced the
    // view.
    ASSERT_TRUE(Doc()->GetDataObject()->GetValue("TODO TOP_ROW", top));
    ASSERT_TRUE(Doc()->GetDataObject()->GetValue("TODO CUR_ROW", current));
    EXPECT_EQ(current, static_cast<DWORD>(row));
    EXPECT_EQ(top, 0u);
    // Going back brings up a new list page, and the grid checks below read that page's rows, not
    // those from before the double click.
    ASSERT_TRUE(Doc()->GetNavigator()->GoBack(View()));
    Desktop::PumpUntilIdle();
    ASSERT_EQ(ViewClass(), "CToDoListView");
    EXPECT_EQ(Grid().GetCurrentRow(), row);
    EXPECT_EQ(Grid().GetTopRow(), 0);
}

// The sample's first task is written before any link: following it stays on
// the list and says why, by the button and by a double click alike.
TEST_F(ToDoView, FollowingATaskWithoutAPageSaysSo) {
    OpenSample();
    const int row = RowOf("Read through the whole list before you start.");
    ASSERT_GE(row, 0);
    GoToRow(row);
    ASSERT_TRUE(Enabled(CToDoListView::IDC_FOLLOW));
    RECT rect = {};
    // Both ways have to end in the same message. The record is cleared on each pass, so a count of
    // 1 means one box for each action and not one for both.
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button);
        platform::MessageBoxScript::Reset();
        if (button)
            Press(CToDoListView::IDC_FOLLOW);
        else
            Grid().OnCellDblClick(0, row, rect, POINT{0, 0}, 0);
        Desktop::PumpUntilIdle();
        EXPECT_EQ(ViewClass(), "CToDoListView");
        ASSERT_EQ(platform::MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(platform::MessageBoxScript::Shown()[0].text,
                  "This to-do item has no page to open.");
    }
}

TEST_F(ToDoView, AnEmptyListDisablesItsButtonsAndHidesTheMarker) {
    ASSERT_TRUE(Start());
    ShowList();
    ASSERT_EQ(ViewClass(), "CToDoListView");
    // Without answers the generator still makes the list: delete it by hand.
    while (Grid().GetNumberRows() > 0) {
        // Deleting a generated item only beeps and the row would stay, so this loop would never
        // end. Marking row 0 as the user's makes each pass remove one row.
        Grid().Source()->GetItem(0)->SetUserAdded(TRUE);
        GoToRow(0);
        // The item's kind was changed behind the view's back, so the view is brought up to date
        // before it is asked to delete.
        ToDo()->RefreshButtons();
        ToDo()->OnDelete();
    }
    for (UINT id : {CToDoListView::IDC_COMPLETE, CToDoListView::IDC_NOTES,
                    CToDoListView::IDC_DELETE, CToDoListView::IDC_FOLLOW})
        EXPECT_FALSE(Enabled(id)) << id;
    // With no current row the pair falls back to Complete, shown but disabled.
    EXPECT_TRUE(Shown(CToDoListView::IDC_COMPLETE));
    EXPECT_FALSE(Shown(CToDoListView::IDC_UNCOMPLETE));
    EXPECT_TRUE(ToDo()->GetMarker().IsRectEmpty());
    CRecordingDC dc;
    ToDo()->OnDraw(&dc);
    // The marker is a 16 by 16 picture and the recorded drawing would name that size, so its
    // absence shows that nothing was drawn for the empty rectangle.
    EXPECT_EQ(dc.Text().find("16x16"), std::string::npos);
}

TEST_F(ToDoView, TheMarkerIsDrawnLeftOfTheCurrentRow) {
    OpenSample();
    GoToRow(1);
    const CRect marker = ToDo()->GetMarker();
    ASSERT_FALSE(marker.IsRectEmpty());
    CRect grid;
    Grid().GetWindowRect(&grid);
    // The marker is kept in the view's client coordinates, so the grid's screen rectangle is
    // converted before the two are compared.
    ToDo()->ScreenToClient(&grid);
    // With the grid's left edge at 40, the marker's right edge is 38 and, being 16 wide, its left
    // edge is 22.
    EXPECT_EQ(marker.right, grid.left + 1 - 3) << "3 pixels left of the row";
    EXPECT_EQ(marker.Width(), 16);
    CRecordingDC dc;
    ToDo()->OnDraw(&dc);
    const std::string at = std::to_string(marker.left) + "," + std::to_string(marker.top);
    EXPECT_NE(dc.Text().find(at), std::string::npos) << dc.Text();
}

TEST_F(ToDoView, TheMarkerLeavesWhileTheOptionsWizardLiesOverTheList) {
    OpenSample();
    const CRect marker = ToDo()->GetMarker();
    ASSERT_FALSE(marker.IsRectEmpty());
    CPoint middle = marker.CenterPoint();
    ToDo()->ClientToScreen(&middle);
    const COLORREF arrow = Desktop::Pixel(middle.x, middle.y);
    ASSERT_NE(arrow, Desktop::Pixel(middle.x, marker.bottom + 40)) << "the arrow shows";

    // The starting values are the failing ones: if the step below never ran, both checks after the
    // wizard would fail.
    bool hidden = false;
    COLORREF shown = arrow;
    // The step runs while the wizard is open, and Press does not return until the wizard closes.
    // Whatever has to be seen beside the wizard must be captured here, and the step has to end by
    // cancelling it.
    DialogDriver::Script({[&] {
        hidden = ToDo()->GetMarker().IsRectEmpty();
        shown = Desktop::Pixel(middle.x, middle.y);
        DialogDriver::Click(1030); // CANCEL
    }});
    Press(CToDoListView::IDC_OPTIONS);
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);
    EXPECT_TRUE(hidden);
    EXPECT_NE(shown, arrow) << "the arrow beside the wizard";
    // Cancelled, the list is as it was and its marker is back.
    EXPECT_EQ(ToDo()->GetMarker(), marker);
    // The rectangle is restored at once, but the pixels only after the view has painted again, so
    // the queue is emptied before the screen is read.
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(middle.x, middle.y), arrow);
}

TEST_F(ToDoView, TabLeavesTheGridForPrintAndShiftTabForClose) {
    OpenSample();
    const int last = Grid().GetNumberRows() - 1;
    // Column 2 of the last row is the grid's final cell, so Tab has no next cell and moves on to
    // the Print button. In the first cell Shift+Tab likewise has none before it and goes to Close.
    Grid().GotoCell(2, last);
    Grid().GetArea()->SetFocus();
    Desktop::PumpUntilIdle();
    // Keys go to whichever window has the focus, so without this check a failure below could mean
    // that the grid never saw the key.
    ASSERT_EQ(::GetFocus(), Grid().GetArea()->m_hWnd);
    Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), ToDo()->GetDlgItem(CToDoListView::IDC_PRINT)->m_hWnd)
        << ::GetDlgCtrlID(::GetFocus()) << " " << Grid().GetCurrentCol() << ","
        << Grid().GetCurrentRow();
    Grid().GotoCell(0, 0);
    Grid().GetArea()->SetFocus();
    Desktop::PumpUntilIdle();
    Key(VK_TAB, true);
    EXPECT_EQ(::GetFocus(), ToDo()->GetDlgItem(CToDoListView::IDC_CLOSE)->m_hWnd);
}

TEST_F(ToDoView, CloseWritesTheReminderExport) {
    OpenSample();
    Press(CToDoListView::IDC_CLOSE);
    // Of the sample's items only one is open and due within the reminder days, so the total is 1
    // and its entry has the number 0. The date is written as a decimal Julian day.
    EXPECT_EQ(Ini("Reminder Total"), "1");
    EXPECT_EQ(Ini("ToDo String0"), kUserItem);
    EXPECT_EQ(Ini("ToDo Date0"), std::to_string(CDate::ToJulian(12, 1, 2026)));
    DWORD current = 99;
    EXPECT_TRUE(Doc()->GetDataObject()->GetValue("TODO CUR_ROW", current));
}

TEST_F(ToDoView, ALongNoteSurvivesTheNoteDialog) {
    OpenSample();
    // Longer than the dialog takes: NoteForDialog cuts the 900 characters down to kMaxNote, as the
    // check below confirms.
    const std::string note(900, 'n');
    const int row = RowOf(kUserItem);
    Grid().GotoCell(0, row);
    Grid().SetCurrentNote(note.c_str());
    EXPECT_EQ(CToDoListView::NoteForDialog(note.c_str()).GetLength(),
              static_cast<int>(CToDoListView::kMaxNote));
    std::string shown;
    // The dialog is modal, so its text is read inside the step and checked after OnNotes has
    // returned.
    DialogDriver::Script({[&] {
        shown = DialogDriver::Text(CNoteDlg::IDC_NOTE_EDIT);
        DialogDriver::Click(CNoteDlg::IDC_NOTE_CANCEL);
    }});
    ToDo()->OnNotes();
    EXPECT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), CToDoListView::kMaxNote) << "the dialog shows what fits";
    // The stored note must still have all 900 characters after Cancel; writing back the shortened
    // text would lose the end of it.
    EXPECT_EQ(Grid().Source()->GetNote(RowOf(kUserItem)).str(), note) << "and keeps the rest";
    // A change in the dialog is taken as it is.
    EXPECT_EQ(CToDoListView::NoteAfterDialog(note.c_str(),
                                             CToDoListView::NoteForDialog(note.c_str()), "short")
                  .str(),
              "short");
}

TEST_F(ToDoView, ItemsDatesAndDoneMarksSurviveSaveAndOpen) {
    OpenSample();
    Press(CToDoListView::IDC_ADD);
    Type("Order business cards");
    Key(VK_TAB);
    Type("12/20/2026");
    Key(VK_TAB);
    Key(VK_ESCAPE);
    const int other = RowOf(kUserItem);
    ASSERT_NE(other, -1);
    GoToRow(other);
    Press(CToDoListView::IDC_COMPLETE);
    Press(CToDoListView::IDC_CLOSE);
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(Doc()->IsModified());

    // Opening the file again replaces the document, so everything checked from here on was read
    // from the saved file and not left in memory.
    ASSERT_NE(app->OpenDocumentFile(WinFile("Sample.qor")), nullptr);
    Desktop::PumpUntilIdle();
    ShowList();
    ASSERT_EQ(ViewClass(), "CToDoListView");
    const int added = RowOf("Order business cards");
    ASSERT_NE(added, -1);
    EXPECT_EQ(Grid().Source()->GetDueDate(added), m_today + 8);
    EXPECT_TRUE(Grid().Source()->IsUserAdded(added));
    const int done = RowOf(kUserItem);
    ASSERT_NE(done, -1);
    EXPECT_EQ(Grid().Source()->GetDoneDate(done), m_today);
    EXPECT_TRUE(Grid().Source()->HasNote(done));
    EXPECT_NE(Grid().Source()->GetDoneDate(RowOf(kDoneItem)), 0u);

    // The export lists open items only. The accountant item is done by now, and the new one, due
    // on the 20th, lies within the ten days up to the 22nd and takes its place as entry 0.
    EXPECT_EQ(Ini("Reminder Total"), "1");
    EXPECT_EQ(Ini("ToDo String0"), "Order business cards");
    EXPECT_EQ(Ini("ToDo Date0"), std::to_string(m_today + 8));
    // SetUp turned the reminders off, so they are switched on again in the file before the dialog
    // loads its settings.
    WritePrivateProfileString("Reminders", "Use Reminders", "1", "qor.ini");
    // What the reminders dialog lists.
    CRemindersDlg reminders;
    ASSERT_TRUE(reminders.LoadSettings());
    const std::vector<ReminderEntry> due = reminders.GetSettings().ReadDueEntries();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].text.str(), "Order business cards");
}

// A date changed in the editor that a double click opens, not by typing
// over the cell, is a change too: without it the program ends without
// asking to save, and the date is lost.
TEST_F(ToDoView, ADateEditedAfterADoubleClickMarksTheFileChanged) {
    OpenSample();
    // Cleared so that the flag can only come from what the test does next. Opening the editor must
    // leave it clear, and only storing a different value may set it.
    Doc()->SetModifiedFlag(FALSE);
    const int row = RowOf(kUserItem);
    Grid().GotoCell(1, row);
    Grid().GetArea()->SetFocus();
    Desktop::PumpUntilIdle();
    RECT rect = {};
    Grid().OnCellDblClick(1, row, rect, POINT{0, 0}, 0);
    Desktop::PumpUntilIdle();
    ASSERT_NE(Grid().GetArea()->Editor().GetSafeHwnd(), nullptr);
    EXPECT_FALSE(Doc()->IsModified()) << "opening the editor changes nothing";
    // The editor holds 12/1/2026. From the end, two backspaces take away the 26 and typing 27
    // makes it 12/1/2027, as a user correcting the year would.
    Key(VK_END);
    Key(VK_BACK);
    Key(VK_BACK);
    Type("27");
    Key(VK_RETURN);
    EXPECT_EQ(Grid().Source()->GetDueDate(RowOf(kUserItem)), CDate::ToJulian(12, 1, 2027));
    EXPECT_TRUE(Doc()->IsModified());

    // The same value again, or a note's bullet redrawn, changes nothing.
    Doc()->SetModifiedFlag(FALSE);
    // Writing back what is already there passes through the same setters, so they have to compare
    // before they mark the document as changed.
    Grid().QuickSetText(1, RowOf(kUserItem), Date(CDate::ToJulian(12, 1, 2027)).c_str());
    Grid().SetCurrentNote(Grid().GetCurrentNote());
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(ToDoView, AHeadingClickStoresTheTypedDateBeforeItSorts) {
    OpenSample();
    Doc()->SetModifiedFlag(FALSE);
    const int row = RowOf(kUserItem);
    ASSERT_NE(row, -1);
    RECT cell = {};
    Grid().GetCellRect(1, row, cell);
    // The cell's rectangle is relative to the grid's cell area, so its middle is turned into a
    // screen point. A real click is used to have focus and current cell set as they are for a
    // user.
    const POINT due = Desktop::ScreenPoint(Grid().GetArea()->m_hWnd, (cell.left + cell.right) / 2,
                                           (cell.top + cell.bottom) / 2);
    Desktop::Click(due.x, due.y);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(Grid().GetCurrentCol(), 1);
    // Typing on a selected cell opens the editor by itself, and the date is in that editor only
    // until something stores it.
    Type("12/25/2026");
    ASSERT_NE(Grid().GetArea()->Editor().GetSafeHwnd(), nullptr) << "the date is being typed";

    // The "To Do Items" heading, without Enter first.
    const POINT heading =
        Desktop::ScreenPoint(Grid().GetTopHeading()->m_hWnd, 20, Grid().GetTopHeadingHeight() / 2);
    // The click has to store the date first and sort afterwards. In the other order the editor's
    // row number could belong to another item by the time the date is written.
    Desktop::Click(heading.x, heading.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(CToDoItemList::GetPrimarySort(), CToDoItemList::SORT_TEXT);
    const int sorted = RowOf(kUserItem);
    ASSERT_NE(sorted, -1);
    EXPECT_EQ(Grid().Source()->GetDueDate(sorted), CDate::ToJulian(12, 25, 2026));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Grid().GetCurrentRow(), sorted) << "the edited item stays current";
}

// What is being typed into a cell, not yet ended with Enter, is part of the
// list: a save writes it, and closing asks to save it.
TEST_F(ToDoView, TextStillInTheEditorIsSavedAndAskedAbout) {
    OpenSample();
    Press(CToDoListView::IDC_ADD);
    ASSERT_NE(Grid().GetArea()->Editor().GetSafeHwnd(), nullptr);
    Type("Buy stamps");
    // The save is given with the editor still open. The list has to store "Buy stamps" in the item
    // before the document is written, and must do so without leaving the page.
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(ViewClass(), "CToDoListView") << "saving keeps the list on screen";
    ASSERT_NE(app->OpenDocumentFile(WinFile("Sample.qor")), nullptr);
    Desktop::PumpUntilIdle();
    ShowList();
    ASSERT_EQ(ViewClass(), "CToDoListView");
    EXPECT_NE(RowOf("Buy stamps"), -1);

    // A date changed in the editor a double click opened has marked nothing
    // yet: asked to close, the list stores it, so the save prompt comes.
    Doc()->SetModifiedFlag(FALSE);
    const int row = RowOf(kUserItem);
    Grid().GotoCell(1, row);
    RECT rect = {};
    Grid().OnCellDblClick(1, row, rect, POINT{0, 0}, 0);
    Desktop::PumpUntilIdle();
    ASSERT_NE(Grid().GetArea()->Editor().GetSafeHwnd(), nullptr);
    Key(VK_END);
    Key(VK_BACK);
    Key(VK_BACK);
    Type("28");
    // The typed year is in the editor alone at this point, so the document does not know of it
    // yet. This is what makes the next two checks meaningful.
    ASSERT_FALSE(Doc()->IsModified());
    // Asking whether the view may close is what stores the editor's text, and storing it sets the
    // changed flag. The program needs that flag before it decides whether to offer a save.
    EXPECT_TRUE(Frame()->CanCloseActiveView());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Grid().Source()->GetDueDate(RowOf(kUserItem)), CDate::ToJulian(12, 1, 2028));
}

// The heading counts the open items however an item's done date changes:
// typed into its cell as well as through the Complete button.
TEST_F(ToDoView, ADoneDateTypedIntoItsCellUpdatesTheOpenCount) {
    OpenSample();
    auto heading = [&] {
        CGridCell cell;
        Grid().GetCell(0, -1, cell);
        return cell.GetText().str();
    };
    // Taken from the list and compared with the heading at once, so the later checks start from a
    // number both agree on.
    const int open = List()->GetOpenCount();
    ASSERT_EQ(heading(), "To Do Items(" + std::to_string(open) + ")");
    const int row = RowOf(kUserItem);
    ASSERT_NE(row, -1);
    RECT cell = {};
    Grid().GetCellRect(2, row, cell);
    const POINT done = Desktop::ScreenPoint(Grid().GetArea()->m_hWnd, (cell.left + cell.right) / 2,
                                            (cell.top + cell.bottom) / 2);
    // Column 2 is the done date. Typing there goes through the cell editor and not through the
    // Complete button, so the heading has to be recounted on that path as well.
    Desktop::Click(done.x, done.y);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(Grid().GetCurrentCol(), 2);
    Type(Date(m_today));
    Key(VK_RETURN);
    ASSERT_EQ(Grid().Source()->GetDoneDate(RowOf(kUserItem)), m_today);
    EXPECT_EQ(heading(), "To Do Items(" + std::to_string(open - 1) + ")");

    // Emptied again (as a paste of nothing would), the item counts again.
    Grid().QuickSetText(2, RowOf(kUserItem), "");
    Desktop::PumpUntilIdle();
    EXPECT_EQ(heading(), "To Do Items(" + std::to_string(open) + ")");
}

// A page of a PDF as grey pixels, one byte each.
struct GrayPage {
    // A page that could not be read keeps a width and height of 0, which the callers test before
    // they touch any pixel.
    int width = 0, height = 0;
    std::string pixels;
    // Rows follow one another without padding: on a page 510 wide, x = 3, y = 2 is byte 1023.
    // There is no range check, so callers stay within width and height. The cast keeps light greys
    // from turning negative where char is signed.
    unsigned char At(int x, int y) const {
        return static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]);
    }
};

// Has pdftoppm write one page to its output as a binary grey map, by giving the same number as
// first and last page. That format is a short text header with width, height and highest value,
// followed by the raw bytes.
GrayPage Render(const std::filesystem::path& pdf, int page, int dpi) {
    const std::string p = std::to_string(page);
    std::string pgm = ctest::ShellOutput("pdftoppm -r " + std::to_string(dpi) + " -gray -f " + p +
                                         " -l " + p + " '" + pdf.string() + "'");
    GrayPage out;
    int max = 0, used = 0;
    // The %n stores how many characters the header took and is not counted in the result, so a
    // complete header gives 3.
    if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &out.width, &out.height, &max, &used) != 3)
        return out;
    // Exactly one whitespace character parts the header from the pixels, hence the 1. Skipping
    // more could swallow pixels whose value happens to be that of a blank.
    out.pixels = pgm.substr(static_cast<size_t>(used) + 1);
    // Output that was cut short is turned into an empty page, so that At never reads past the end.
    if (out.pixels.size() < static_cast<size_t>(out.width) * out.height)
        out = GrayPage{};
    return out;
}

// The view printing on a PDF printer whose pages hold few rows, so the list
// takes several.
class ToDoPrint : public ToDoView {
protected:
    void SetUp() override {
        ToDoView::SetUp();
        // The printouts get a folder of their own, so whatever PDF is found there was printed by
        // the test. The printer is set up before any test starts the program.
        m_pdfDir = std::filesystem::path(Dir()) / "pdf";
        std::filesystem::create_directories(m_pdfDir);
        m_printer.pdfFolder = m_pdfDir.string();
        platform::PrinterList::Configure({m_printer});
        platform::MessageBoxScript::Reset();
    }
    void TearDown() override {
        // The printer list is shared by the whole process, so it is emptied for the tests that
        // follow.
        platform::PrinterList::Configure({});
        ToDoView::TearDown();
    }
    // The folder is listed in no particular order, so a test that looks at a file first makes sure
    // there is just one.
    std::vector<std::filesystem::path> Pdfs() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(m_pdfDir))
            if (e.path().extension() == ".pdf")
                out.push_back(e.path());
        return out;
    }
    std::filesystem::path m_pdfDir;
    platform::PrinterSettings m_printer;
};

TEST_F(ToDoPrint, PrintRepeatsTheHeadingsOnEveryPage) {
    OpenSample();
    // Margins that leave room for a few rows a page.
    Grid().SetPrintOption(4, 120);
    Grid().SetPrintOption(6, 120);
    // Cleared again because opening the sample asked a question of its own; only the message after
    // printing may be counted.
    platform::MessageBoxScript::Reset();
    Press(CToDoListView::IDC_PRINT);
    const auto pdfs = Pdfs();
    ASSERT_EQ(pdfs.size(), 1u);
    // Named after the document, and the user is told where it went.
    EXPECT_EQ(pdfs[0].filename().string(),
              "To Do List - " + std::string(Doc()->GetTitle()) + ".pdf");
    ASSERT_EQ(platform::MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageBoxScript::Shown()[0].text,
              "The printout was saved as\n\n" + pdfs[0].string() +
                  "\n\nShow this message after every printout?");
    CGridPrint& print = Grid().GetPrint();
    const int pages = print.PagesDown();
    // The comparison further down needs a first page and a different last one, so a list that fits
    // one page would prove nothing.
    ASSERT_GE(pages, 2);
    EXPECT_EQ(print.PagesAcross(), 1) << "the three columns fit across";
    const std::string info = ctest::ShellOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // The 6 skips the word "Pages:" itself, and atoi passes over the blanks before the number.
    EXPECT_EQ(std::atoi(info.c_str() + at + 6), pages);
    // Every row printed once: the pages cover the list end to end.
    EXPECT_EQ(print.GetPage(1)->firstRow, 0);
    EXPECT_EQ(print.GetPage(pages)->lastRow, Grid().GetNumberRows() - 1);
    // Pages are numbered from 1 and rows from 0. Page 2 has to begin with the row after the last
    // one of page 1, so no row is lost or printed twice at the break.
    EXPECT_EQ(print.GetPage(2)->firstRow, print.GetPage(1)->lastRow + 1);

    // Cells print as pictures of their screen drawing, so the headings are
    // found in the pages' pixels: the band at the top of the block is the
    // same on the first and the last page, and it is not blank.
    constexpr int kDpi = 60; // a fifth of the printer's
    // Printer dots for each rendered pixel: at 300 dots an inch, 300 / 60 is 5. Positions in dots
    // are divided by this before they are used on the rendered pages.
    const int step = m_printer.dpi / kDpi;
    const GrayPage first = Render(pdfs[0], 1, kDpi);
    const GrayPage last = Render(pdfs[0], pages, kDpi);
    ASSERT_GT(first.width, 0);
    ASSERT_EQ(first.width, last.width);
    ASSERT_EQ(first.height, last.height);
    // Device pixels start at the printable area, inside the paper's border.
    const int border = m_printer.marginHundredthsInch * m_printer.dpi / 100;
    RECT block = print.Block();
    ::OffsetRect(&block, border, border);
    // The heading's height is in screen pixels at 96 to the inch and is scaled to printer dots: 20
    // pixels would be 62 dots at 300 dots an inch.
    const int headingBottom =
        block.top + static_cast<int>(Grid().GetTopHeadingHeight() * m_printer.dpi / 96.0);
    int differ = 0, dark = 0, pixels = 0;
    // One pixel is left out along each side, so rounding from dots to pixels cannot bring in the
    // paper or the first row beneath the headings.
    for (int y = block.top / step + 1; y < headingBottom / step - 1; ++y)
        for (int x = block.left / step + 1; x < block.right / step - 1; ++x) {
            ++pixels;
            // A pixel counts as different only from a gap of more than 48 grey levels, and one
            // pixel in fifty may differ. Small changes in smoothing thus pass, while a missing
            // heading does not.
            differ += std::abs(first.At(x, y) - last.At(x, y)) > 48;
            // The heading's face and its text, against the white paper.
            dark += first.At(x, y) < 230;
        }
    ASSERT_GT(pixels, 0);
    EXPECT_LE(differ, pixels / 50) << "the headings differ between pages";
    // Two blank bands would also be alike. More than half of the band therefore has to be darker
    // than the paper.
    EXPECT_GT(dark, pixels / 2) << "no headings printed";
    // The rows below them do differ: the comparison can tell pages apart.
    EXPECT_NE(first.pixels, last.pixels);
    // The job's progress is gone and the program answers again.
    EXPECT_EQ(CPreview::GetProgressWindow(), nullptr);
    // The main window must take input again after the job; left disabled, the program would no
    // longer answer the user.
    EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
}

TEST_F(ToDoPrint, AnEmptyListPrintsNothingAndSaysWhy) {
    ASSERT_TRUE(Start());
    ShowList();
    ASSERT_EQ(ViewClass(), "CToDoListView");
    // Each pass has to remove a row or the loop would not end, which is why row 0 is first marked
    // as the user's: a generated item would only beep.
    while (Grid().GetNumberRows() > 0) {
        Grid().Source()->GetItem(0)->SetUserAdded(TRUE);
        Grid().GotoCell(0, 0);
        ToDo()->RefreshButtons();
        ToDo()->OnDelete();
    }
    platform::MessageBoxScript::Reset();
    Press(CToDoListView::IDC_PRINT);
    EXPECT_TRUE(Pdfs().empty());
    // One message and no file: the empty list is noticed before a job starts, so neither a
    // progress window nor a disabled main window may be left behind.
    ASSERT_EQ(platform::MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageBoxScript::Shown()[0].text, "There are no to-do items to print.");
    EXPECT_EQ(CPreview::GetProgressWindow(), nullptr);
    EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
}

// A view on a machine whose program has no printer settings.
class NoPrinterView : public CToDoListView {
protected:
    // FALSE is how this call reports that there are no printer settings, so OnPrint takes that
    // path whatever printers are configured.
    BOOL GetPrinterDefaults(PRINTDLG*) override { return FALSE; }
};

TEST_F(ToDoPrint, WithoutAPrinterPrintSaysSoAndPrintsNothing) {
    OpenSample();
    // Set to a different failure on purpose, so that the status checked at the end can only come
    // from this attempt.
    CPreview::SetPrintStatus(PRINT_STATUS_DRIVER); // left over from an earlier run
    platform::MessageBoxScript::Reset();
    // This view never gets a window or a list. The printer therefore has to be checked before
    // anything that needs either of them.
    NoPrinterView view;
    view.OnPrint();
    ASSERT_EQ(platform::MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageBoxScript::Shown()[0].text, "No default printer is selected.");
    EXPECT_EQ(CPreview::GetPrintStatus(), PRINT_STATUS_NO_PRINTER);
    EXPECT_TRUE(Pdfs().empty());
}

} // namespace to_do_list_view_test
