/*
 * Tests how one copy of a form is picked, first by PickSingleCopy, which answers without asking
 * where it can, then by ChooseFormCopy, which runs the dialog. A dialog test adds its forms, binds
 * them, marks the existing copies and queues its steps before it calls ChooseFormCopy, because
 * that call does not return until a step has closed the dialog. The steps store what they see in
 * locals captured by reference, and the checks follow once the call is back. The fixture's copies
 * object supplies locks and transfers and logs removals, while MessageBoxScript supplies the
 * answers to message boxes and keeps what was shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/CFormCopiesDlg.h"
#include "forms/FormCopies.h"
#include "forms/tests/FormViewFixture.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/DialogDefs.h"

using formview::FormViewFixture;
using platform::DialogDriver;
using platform::MessageBoxScript;

namespace form_copies_test {

// Adds helpers that work on the list of the open dialog, so they belong inside script steps and
// not before or after ChooseFormCopy.
class FormCopies : public FormViewFixture {
protected:
    // Reads the rows straight from the list box, top to bottom, with the tab between copy and
    // label kept. A failed count is -1 and gives an empty result.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        HWND list = DialogDriver::Control(CFormCopiesDlg::IDC_COPIES);
        const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT is given no buffer size, so this array has to hold the longest row and
            // its terminator.
            char text[128] = {};
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    // Zero-based row, or LB_ERR (-1) when no row is selected.
    int Selected() {
        return static_cast<int>(
            ::SendMessage(DialogDriver::Control(CFormCopiesDlg::IDC_COPIES), LB_GETCURSEL, 0, 0));
    }
    // LB_SETCURSEL does not notify the parent, so the selection change is sent by hand, as a
    // user's click would do. Without it the dialog would not react to the new row, for instance by
    // enabling or disabling its buttons.
    void Select(int index) {
        HWND list = DialogDriver::Control(CFormCopiesDlg::IDC_COPIES);
        ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessage(::GetParent(list), WM_COMMAND,
                      MAKEWPARAM(CFormCopiesDlg::IDC_COPIES, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list));
    }
};

// An answer of 1 means the copy is settled and stored in the last argument; 0 means the user has
// to be asked.
TEST_F(FormCopies, PickSingleCopyAnswersWithoutADialogWhenItCan) {
    struct Case {
        const char* what;
        BYTE slots;
        std::vector<int> existing;
        int mode;
        int answer;
        BYTE copy;
    };
    // The mode decides the case of one copy among several slots: opening asks, since a new copy
    // could be wanted as well, while deleting has just one candidate. That candidate is reported
    // by its own number, so a sole copy 2 gives 2. With no copy at all, opening settles on copy 1.
    const Case cases[] = {
        {"no copy opens copy 1", 3, {}, CFormCopiesDlg::kOpen, 1, 1},
        {"a form without copy slots", 0, {}, CFormCopiesDlg::kOpen, 1, 1},
        {"one copy in one slot", 1, {1}, CFormCopiesDlg::kOpen, 1, 1},
        {"one copy of more slots asks when opening", 3, {1}, CFormCopiesDlg::kOpen, 0, 0},
        {"one copy of more slots is the one to delete", 3, {1}, CFormCopiesDlg::kDelete, 1, 1},
        {"the only copy is copy 2", 3, {2}, CFormCopiesDlg::kDelete, 1, 2},
        {"two copies always ask", 3, {1, 3}, CFormCopiesDlg::kDelete, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so each clears the forms and copies of the row before and
        // unloads the holder before it binds the new set.
        copies.forms.clear();
        copies.copies.clear();
        AddForm("I0QOUS01", 1);
        // The form under test stands between two others, so a search that starts too early or runs
        // too far would show in the answer.
        const WORD form = AddForm("I0QOUS02", c.slots);
        AddForm("I0QOUS03", 2);
        holder.Unload();
        Bind();
        Exists(3, {1}); // the walk must not take the next form's copy
        for (int e : c.existing)
            Exists(form, {e});
        BYTE copy = 0;
        EXPECT_EQ(PickSingleCopy(c.mode, form, copy), c.answer);
        // The copy number has a meaning only when the question was settled.
        if (c.answer) {
            EXPECT_EQ(copy, c.copy);
        }
    }
}

// Copies 2 and 4 of five slots make row and copy number differ: row 1 has to come back as copy 4,
// not as 1 or 2.
TEST_F(FormCopies, TheListShowsEveryExistingCopyAndOpenChoosesTheSelectedOne) {
    // Descriptions follow the order in which the forms are added, so the second one is the caption
    // expected below.
    Describe({"Plain Form", "Equipment List"});
    AddForm("I0QOUS01", 1);
    const WORD form = AddForm("I0QOUSEQ", 5);
    Bind();
    Exists(form, {2, 4});
    std::vector<std::string> lines;
    std::string caption;
    bool newEnabled = false, deleteEnabled = false;
    // The first step records the untouched dialog and then moves the selection; the second accepts
    // it.
    DialogDriver::Script({[&] {
                              lines = Lines();
                              char text[64] = {};
                              ::GetWindowText(DialogDriver::Active(), text, sizeof text);
                              caption = text;
                              newEnabled = DialogDriver::Enabled(CFormCopiesDlg::IDC_NEW);
                              deleteEnabled = DialogDriver::Enabled(CFormCopiesDlg::IDC_DELETE);
                              Select(1);
                          },
                          [] { DialogDriver::Click(IDOK); }});
    BYTE copy = 0;
    EXPECT_EQ(ChooseFormCopy(CFormCopiesDlg::kOpen, form, copy, TRUE), 4);
    EXPECT_EQ(copy, 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"Copy2\tLabel", "Copy4\tLabel"}));
    EXPECT_EQ(caption, "Equipment List");
    EXPECT_TRUE(newEnabled);
    EXPECT_TRUE(deleteEnabled);
    // No step may be left over, or the dialog would have ended before the script did.
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);
}

// The static that marks the picture's place leaves the picture in sight.
TEST_F(FormCopies, ThePictureShowsAtItsPlace) {
    Describe({"Plain Form", "Equipment List"});
    AddForm("I0QOUS01", 1);
    const WORD form = AddForm("I0QOUSEQ", 5);
    Bind();
    Exists(form, {2, 4});
    int ink = 0;
    DialogDriver::Script({[&] {
        HWND spot = DialogDriver::Control(CFormCopiesDlg::IDC_PICTURE);
        // The rectangle is in screen coordinates, which is what the desktop pixel lookup below
        // takes.
        RECT r{};
        ::GetWindowRect(spot, &r);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ink += platform::Desktop::Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
        DialogDriver::Click(IDCANCEL);
    }});
    BYTE copy = 0;
    ChooseFormCopy(CFormCopiesDlg::kOpen, form, copy, TRUE);
    // A lower bound is enough: the test asks whether black lines are visible, not how the picture
    // is drawn in detail.
    EXPECT_GT(ink, 20); // the picture's black lines
}

// New needs three things at once: open mode, the caller's permission and a free slot. Each of the
// last three rows takes one of them away.
TEST_F(FormCopies, CloseChoosesNothingAndNewIsOffOnlyWhereItMayNotBeUsed) {
    struct Case {
        const char* what;
        int mode;
        BOOL newAllowed;
        std::vector<int> existing;
        bool newEnabled;
        bool openEnabled;
    };
    const Case cases[] = {
        {"a free slot", CFormCopiesDlg::kOpen, TRUE, {1, 2}, true, true},
        {"the caller forbids New", CFormCopiesDlg::kOpen, FALSE, {1, 2}, false, true},
        {"every slot used", CFormCopiesDlg::kOpen, TRUE, {1, 2, 3}, false, true},
        {"delete mode", CFormCopiesDlg::kDelete, TRUE, {1, 2}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        copies.forms.clear();
        copies.copies.clear();
        const WORD form = AddForm("I0QOUS01", 3);
        holder.Unload();
        Bind();
        for (int e : c.existing)
            Exists(form, {e});
        bool newEnabled = false, openEnabled = false;
        UINT defId = 0;
        DialogDriver::Script({[&] {
                                  newEnabled = DialogDriver::Enabled(CFormCopiesDlg::IDC_NEW);
                                  openEnabled = DialogDriver::Enabled(IDOK);
                                  // DM_GETDEFID returns the button id in the low word and a flag
                                  // in the high word, so the flag has to be cut off before
                                  // comparing.
                                  defId = LOWORD(
                                      ::SendMessage(DialogDriver::Active(), DM_GETDEFID, 0, 0));
                              },
                              [] { DialogDriver::Click(IDCANCEL); }});
        // No form here has a copy 9, so finding it unchanged proves that cancelling leaves the
        // caller's variable alone.
        BYTE copy = 9;
        EXPECT_EQ(ChooseFormCopy(c.mode, form, copy, c.newAllowed), 0);
        EXPECT_EQ(copy, 9);
        EXPECT_EQ(newEnabled, c.newEnabled);
        EXPECT_EQ(openEnabled, c.openEnabled);
        // The Enter key follows the mode: Delete is the default button in delete mode and Open
        // otherwise.
        EXPECT_EQ(defId, c.mode == CFormCopiesDlg::kDelete ? CFormCopiesDlg::IDC_DELETE
                                                           : static_cast<UINT>(IDOK));
    }
}

// "Last" means the last slot still free, not the highest number: with copies 1 and 3 of three
// slots, New takes 2 and warns. A form with person classes gets its slot without the warning.
TEST_F(FormCopies, NewTakesTheLowestFreeSlotAndWarnsAtTheLastOne) {
    struct Case {
        const char* what;
        BYTE class1, class2;
        std::vector<int> existing;
        BYTE chosen;
        bool warned;
    };
    const Case cases[] = {
        {"free slots remain", 0, 0, {1}, 2, false},
        {"the last free slot", 0, 0, {1, 3}, 2, true},
        {"the last slot of a form with person classes", 2, 1, {1, 3}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        copies.forms.clear();
        copies.copies.clear();
        // Shown boxes add up across rows, so they are cleared before the count of this row is
        // checked.
        MessageBoxScript::Reset();
        Describe({"Payroll Summary"});
        const WORD form = AddForm("I0QOUS01", 3, c.class1, c.class2);
        holder.Unload();
        Bind();
        for (int e : c.existing)
            Exists(form, {e});
        // A single step suffices because New closes the dialog with the chosen slot as its result.
        DialogDriver::Script({[] { DialogDriver::Click(CFormCopiesDlg::IDC_NEW); }});
        BYTE copy = 0;
        EXPECT_EQ(ChooseFormCopy(CFormCopiesDlg::kOpen, form, copy, TRUE), c.chosen);
        if (c.warned) {
            // An assertion that stops the test, because the next check indexes the first box.
            ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
            EXPECT_EQ(MessageBoxScript::Shown()[0].text,
                      "You have reached the last copy of Payroll Summary.");
        } else {
            EXPECT_TRUE(MessageBoxScript::Shown().empty());
        }
    }
}

// Goes through a refused and a confirmed deletion in one dialog run, with each step reading the
// outcome of the click before it.
TEST_F(FormCopies, DeleteAsksDeletesAndKeepsTheSelectionInTheList) {
    Describe({"Asset List"});
    const WORD form = AddForm("I0QOUS01", 4);
    Bind();
    Exists(form, {1, 2, 3});
    std::vector<std::string> afterNo, afterYes;
    int selected = -1;
    DialogDriver::Script({[&] {
                              Select(2);
                              // The answer has to be queued before the click, since the question
                              // opens while the click is being handled.
                              MessageBoxScript::Answer(IDNO);
                              DialogDriver::Click(CFormCopiesDlg::IDC_DELETE);
                          },
                          [&] {
                              afterNo = Lines();
                              MessageBoxScript::Answer(IDYES);
                              // No new selection is made here: after the refusal the third row is
                              // still selected, so the same copy is asked about and removed.
                              DialogDriver::Click(CFormCopiesDlg::IDC_DELETE);
                          },
                          [&] {
                              afterYes = Lines();
                              selected = Selected();
                              DialogDriver::Click(IDCANCEL);
                          }});
    BYTE copy = 0;
    // Closing still returns 0. The deletion took effect at once and is not undone by it.
    EXPECT_EQ(ChooseFormCopy(CFormCopiesDlg::kOpen, form, copy, TRUE), 0);
    EXPECT_EQ(afterNo.size(), 3u);
    EXPECT_EQ(afterYes, (std::vector<std::string>{"Copy1\tLabel", "Copy2\tLabel"}));
    // Row 2 no longer exists once copy 3 is gone, so the selection falls back to row 1.
    EXPECT_EQ(selected, 1); // the new last line
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Asset List, Copy 3\n\nDo you want to delete "
                                                 "this form?");
    // The second button, No, is the default, so pressing Enter at once keeps the copy.
    EXPECT_EQ(MessageBoxScript::Shown()[0].type,
              static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    // A log entry gives the form number, then the copy number.
    EXPECT_TRUE(copies.Logged("RemoveCopy 1 3"));
    EXPECT_FALSE(copies.Logged("RemoveCopy 1 2"));
}

// Runs the dialog twice on the same form: first with a transfer that keeps the copy alive, then
// without it.
TEST_F(FormCopies, AKeptCopyIsReportedAndTheOnlyLineGoneMovesTheFocusOn) {
    Describe({"Summary"});
    const WORD form = AddForm("I0QOUS01", 2);
    // Another form transfers into copy 1: it gets data again on the commit.
    const WORD feeder = AddForm("I0QOUS02", 1);
    Bind();
    Exists(form, {1});
    Exists(feeder, {1});
    // Names the form and copy that receive data again, so the removal is confirmed by the user yet
    // the copy remains.
    copies.feeds = {form, 1};
    std::vector<std::string> kept;
    DialogDriver::Script({[&] {
                              MessageBoxScript::Answer(IDYES);
                              DialogDriver::Click(CFormCopiesDlg::IDC_DELETE);
                          },
                          [&] {
                              kept = Lines();
                              DialogDriver::Click(IDCANCEL);
                          }});
    BYTE copy = 0;
    // One copy of two slots: opening asks.
    EXPECT_EQ(ChooseFormCopy(CFormCopiesDlg::kOpen, form, copy, TRUE), 0);
    // The first box is the question and the second the report that the copy stayed.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    // The expected report reuses the question's first line, the part before the line break that
    // names form and copy, so both boxes have to name the same copy in the same words.
    EXPECT_EQ(
        MessageBoxScript::Shown()[1].text,
        MessageBoxScript::Shown()[0].text.substr(0, MessageBoxScript::Shown()[0].text.find('\n')) +
            " was not deleted because forms exist that are transferring data to this "
            "form.");
    EXPECT_EQ(MessageBoxScript::Shown()[1].type, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(kept.size(), 1u);

    // Without the transfer the only copy goes and leaves nothing to open.
    MessageBoxScript::Reset();
    // Form numbers start at 1, so this pair matches no form and ends the transfer.
    copies.feeds = {0, 0};
    // Both presets are the opposite of what is expected, so the checks fail if the second step
    // never runs.
    std::vector<std::string> left = {"?"};
    bool openEnabled = true;
    DialogDriver::Script({[&] {
                              MessageBoxScript::Answer(IDYES);
                              DialogDriver::Click(CFormCopiesDlg::IDC_DELETE);
                          },
                          [&] {
                              left = Lines();
                              openEnabled = DialogDriver::Enabled(IDOK);
                              DialogDriver::Click(IDCANCEL);
                          }});
    EXPECT_EQ(ChooseFormCopy(CFormCopiesDlg::kOpen, form, copy, TRUE), 0);
    EXPECT_TRUE(left.empty());
    EXPECT_FALSE(openEnabled);
}

TEST_F(FormCopies, DeleteModePicksTheCopyAndALockedCopyCannotBeDeleted) {
    const WORD form = AddForm("I0QOUS01", 3);
    copies.locked = {{form, 1}};
    Bind();
    Exists(form, {1, 2});
    // Preset against the expected results as well, so neither check can pass unless the step has
    // read the button.
    bool onLocked = true, onOrdinary = false;
    DialogDriver::Script({[&] {
        // Read before any selection is made: the dialog opens on the first row, which is the
        // locked copy 1.
        onLocked = DialogDriver::Enabled(CFormCopiesDlg::IDC_DELETE);
        Select(1);
        onOrdinary = DialogDriver::Enabled(CFormCopiesDlg::IDC_DELETE);
        // In delete mode this click ends the dialog and returns the selected copy, with no
        // question to answer.
        DialogDriver::Click(CFormCopiesDlg::IDC_DELETE);
    }});
    BYTE copy = 0;
    EXPECT_EQ(ChooseFormCopy(CFormCopiesDlg::kDelete, form, copy, TRUE), 2);
    EXPECT_FALSE(onLocked);
    EXPECT_TRUE(onOrdinary);
    // Delete mode leaves the deleting to the caller.
    EXPECT_FALSE(copies.Logged("RemoveCopy 1 2"));
}

} // namespace form_copies_test
