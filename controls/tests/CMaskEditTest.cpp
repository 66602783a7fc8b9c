#include <gtest/gtest.h>

#include <string>

#include "controls/CMaskEdit.h"
#include "platform/testing/ControlTestUtil.h"

namespace c_mask_edit_test {

std::string Apply(const char* mask, BOOL keep, const char* value) {
    CMaskEdit edit;
    edit.SetMask(mask, keep);
    return edit.ApplyMask(value).GetString();
}

TEST(MaskEdit, FiltersValuesThroughTheMask) {
    struct Case {
        const char* mask;
        BOOL keep;
        const char* value;
        const char* result;
    } cases[] = {
        {"999", FALSE, "12a3", "123"},
        {"999", FALSE, "abc", "abc"}, // nothing taken, first refused: kept as it is
        {"999", TRUE, "abc", ""},
        {"9/-9", FALSE, "12", "1-2"},
        {"9/-9", FALSE, "1-2", "1-2"}, // the typed dash is the literal
        {"U", FALSE, "A", "A"},
        {"U", FALSE, "a", "a"},
        {"U", TRUE, "a", ""}, // U tests the case, it does not convert
        {"L", TRUE, "a", "a"},
        {"00", TRUE, ".5x", ".5"},
        {"AN", TRUE, "a1", "a1"},
        {"999", TRUE, "123456", "123"}, // longer than the mask: cut
        {"99/%", TRUE, "12", "12"},     // the walk of the value ends first
        {"99/%", TRUE, "123", "12%"},   // a trailing literal is put in
        {"/(/)", TRUE, "abc", "()"},    // literals only: never past the mask
        {"/-/-/-", FALSE, "-", "-"},    // the value's end ends the walk
        {"/-/-", TRUE, "xyz", "--"},    // literals only: never past the mask
        {"9/", TRUE, "12", "1 "},       // a slash at the end: a literal blank
        {"", TRUE, "abc", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Apply(c.mask, c.keep, c.value), c.result)
            << c.mask << " " << c.keep << " " << c.value;
}

// The edit's own notifications come back to it through a framework
// parent, as in a dialog.
struct MaskEditWindow : ctest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(holder.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                                  CRect(0, 0, 250, 50), CWnd::FromHandle(parent), 40));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 200, 25), &holder, 41));
    }
    void TearDown() override {
        holder.DestroyWindow();
        ControlTest::TearDown();
    }
    std::string Shown() {
        CString text;
        edit.GetWindowText(text);
        return text.GetString();
    }
    CWnd holder;
    CMaskEdit edit;
};

TEST_F(MaskEditWindow, TypingIsReformattedAndLiteralsDropOutOfTheValue) {
    edit.SetMask("999/-9999", TRUE);
    EXPECT_EQ(edit.GetLimitText(), 8u);
    edit.SetFocus();
    for (char c : std::string("555x1234"))
        edit.SendMessage(WM_CHAR, static_cast<BYTE>(c), 1);
    EXPECT_EQ(Shown(), "555-1234");
    CString value;
    edit.GetText(value);
    EXPECT_EQ(std::string(value.GetString()), "5551234");
    EXPECT_TRUE(edit.GetModify());
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(end, 8);
}

TEST_F(MaskEditWindow, TheCaretFollowsALiteralPutInAtTheEnd) {
    edit.SetMask("UU/-99", TRUE);
    edit.SetFocus();
    for (char c : std::string("AB12"))
        edit.SendMessage(WM_CHAR, static_cast<BYTE>(c), 1);
    EXPECT_EQ(Shown(), "AB-12");
}

TEST_F(MaskEditWindow, SetTextFiltersAndAValueNothingTakenReadsBackWhole) {
    edit.SetMask("99/-99", FALSE);
    edit.SetText("1234");
    EXPECT_EQ(Shown(), "12-34");
    edit.SetText("ab");
    EXPECT_EQ(Shown(), "ab");
    CString value;
    edit.GetText(value);
    EXPECT_EQ(std::string(value.GetString()), "ab");
}

} // namespace c_mask_edit_test
