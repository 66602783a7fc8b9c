/*
 * Tests picking a value out of lists of NUL-separated texts kept in a resource file. Each fixture
 * test writes a small file of such lists, opens it and passes it to DoPick with a list number and
 * a buffer, which carries the old value in and the chosen one out. DoPick blocks while its dialog
 * is up, so the steps that work the dialog are handed to DialogDriver before the call. Message
 * boxes are recorded, which lets a test prove that none appeared.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/core/CResourceFile.h"
#include "controls/CPickList.h"
#include "controls/tests/ControlsTestUtil.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/TempDir.h"
#include "platform/window/MessageBoxScript.h"
#include "tools/OvlWriter.h"

using platform::DialogDriver;
using platform::MessageBoxScript;

namespace c_pick_list_test {

// Puts a NUL behind each text, the last one included, so {"a", "b"} becomes the four bytes a, NUL,
// b, NUL.
std::string Texts(std::initializer_list<const char*> texts) {
    std::string out;
    for (const char* t : texts)
        out += std::string(t) + '\0';
    return out;
}

// The combo's number here has to agree with CPickList::kComboId, by which the steps find it.
const char* kDialog159 = R"(DIALOG 0, 0, 200, 62
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Pick List"
FONT 8, "MS Sans Serif"
BEGIN
    COMBOBOX        1005, 10, 10, 180, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    DEFPUSHBUTTON   "OK", IDOK, 44, 40, 50, 14, WS_GROUP
    PUSHBUTTON      "Cancel", IDCANCEL, 106, 40, 50, 14
END
)";

struct PickList : ctltest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        // The script is reached through static calls and outlives a test, so boxes from an earlier
        // test must not be counted in this one.
        MessageBoxScript::Reset();
        ovl::OvlWriter writer;
        writer.Add("PICK3", Texts({"Accounting Method", "Cash: income when received",
                                   "Accrual: income when earned", "Other"}));
        // A title without items, for the case of an empty list.
        writer.Add("PICK7", Texts({"Only a title"}));
        // The temporary string lives until the end of this statement, so its pointer is still good
        // while Texts copies from it.
        writer.Add("PICK8", Texts({"Long", std::string(300, 'x').c_str(), "short"}));
        path = dir.path() + "/QOR.OVL";
        writer.WriteFile(path);
        // A fatal failure in SetUp keeps the test body from running on a file that did not open.
        ASSERT_TRUE(file.Open(path.c_str()));
    }
    void TearDown() override {
        // Steps may hold references to a test's locals, so none may stay behind once the test is
        // over.
        DialogDriver::Script({});
        MessageBoxScript::Reset();
        ControlTest::TearDown();
    }
    // Kept out of SetUp because one test needs the dialog to be absent. Tests that expect a dialog
    // call this before DoPick.
    void WithDialog() {
        pictures.AddRaw("#5", "#159", kDialog159);
        pictures.Register();
    }

    // Members are destroyed in reverse order, so the file object goes before the directory its
    // file lies in.
    TempDir dir;
    std::string path;
    CResourceFile file;
};

TEST(PickEntryParse, TitleItemsAndValues) {
    PickEntry entry;
    ASSERT_TRUE(entry.Parse(Texts({"Title", "CA: California", "plain"}) + std::string(3, '\0')));
    EXPECT_EQ(entry.GetTitle(), "Title");
    ASSERT_EQ(entry.GetCount(), 2); // trailing NULs are no items
    // Colon and blank divide an item: "CA: California" gives the value "CA" and the description
    // "California".
    EXPECT_EQ(PickEntry::ValueOf(entry.GetItem(0)), "CA");
    EXPECT_EQ(PickEntry::DescriptionOf(entry.GetItem(0)), "California");
    EXPECT_EQ(PickEntry::ValueOf(entry.GetItem(1)), "plain");
    EXPECT_EQ(PickEntry::DescriptionOf(entry.GetItem(1)), "");
    // The search ignores case, and positions start at the first item, not at the title.
    EXPECT_EQ(entry.Find("ca"), 0);
    EXPECT_EQ(entry.Find("California"), -1); // only the value counts
    EXPECT_EQ(entry.Find("PLAIN"), 1);
    EXPECT_EQ(entry.Find(nullptr), -1);

    // A last text without its NUL still counts; nothing at all is no list.
    ASSERT_TRUE(entry.Parse(std::string("T\0a:b", 5)));
    // The length 5 in the call above carries the bytes past the inner NUL; without it the string
    // would end after "T".
    EXPECT_EQ(entry.GetCount(), 1);
    EXPECT_EQ(PickEntry::ValueOf(entry.GetItem(0)), "a:b"); // no blank after the colon
    // The entry still holds one item from the last parse, so the count of 0 below shows that a
    // failed parse also drops old content.
    EXPECT_FALSE(entry.Parse(""));
    EXPECT_FALSE(entry.Parse(std::string(4, '\0')));
    EXPECT_EQ(entry.GetCount(), 0);
}

TEST_F(PickList, AKnownValueIsWrittenInTheListsSpellingWithoutADialog) {
    char buffer[32] = "cash";
    // With FALSE a value found in the list is settled at once. No dialog is registered here, so an
    // attempt to open one would show up as a message box.
    EXPECT_TRUE(DoPick(&file, 3, buffer, sizeof buffer, FALSE));
    EXPECT_STREQ(buffer, "Cash");
    std::strcpy(buffer, "OTHER");
    EXPECT_TRUE(DoPick(&file, 3, buffer, sizeof buffer, FALSE));
    EXPECT_STREQ(buffer, "Other");
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(PickList, MissingOrEmptyListsGiveFalse) {
    char buffer[16] = "x";
    // List 1 is not in the file and list 7 has no items. Even with TRUE, which asks for the
    // dialog, the call ends before a dialog is tried, so no box appears.
    EXPECT_FALSE(DoPick(&file, 1, buffer, sizeof buffer, TRUE));
    EXPECT_FALSE(DoPick(&file, 7, buffer, sizeof buffer, TRUE));
    EXPECT_FALSE(DoPick(nullptr, 3, buffer, sizeof buffer, TRUE));
    EXPECT_STREQ(buffer, "x");
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(PickList, WithoutItsDialogTheUserIsTold) {
    char buffer[16] = "nothing";
    // The answer is set first because the box comes up inside DoPick.
    MessageBoxScript::Answer(IDOK);
    // "nothing" matches no item, so the dialog is needed although the flag is FALSE.
    EXPECT_FALSE(DoPick(&file, 3, buffer, sizeof buffer, FALSE));
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Can't open picklist dialog box");
    EXPECT_STREQ(buffer, "nothing");
}

TEST_F(PickList, TheDialogAnswersTheChosenItem) {
    WithDialog();
    char buffer[16] = "accrual";
    HWND combo = nullptr;
    // CB_GETCURSEL answers -1 for no selection, so a start of -2 cannot be mistaken for an answer
    // from the combo.
    int preselected = -2;
    std::string caption;
    DialogDriver::Script({[&] {
                              combo = DialogDriver::Control(CPickList::kComboId);
                              preselected =
                                  static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
                              char text[64] = {};
                              GetWindowText(DialogDriver::Active(), text, sizeof text);
                              caption = text;
                          },
                          [&] { DialogDriver::Choose(CPickList::kComboId, "Other"); },
                          [&] { DialogDriver::Click(IDOK); }});
    EXPECT_TRUE(DoPick(&file, 3, buffer, sizeof buffer, TRUE));
    EXPECT_EQ(preselected, 1); // the pick flag preselects the known value
    EXPECT_EQ(caption, "Accounting Method");
    EXPECT_STREQ(buffer, "Other");

    // An unknown value asks; Cancel keeps the text.
    std::strcpy(buffer, "Barter");
    DialogDriver::Script({[&] {
                              preselected = static_cast<int>(SendMessage(
                                  DialogDriver::Control(CPickList::kComboId), CB_GETCURSEL, 0, 0));
                          },
                          [&] { DialogDriver::Click(IDCANCEL); }});
    EXPECT_FALSE(DoPick(&file, 3, buffer, sizeof buffer, FALSE));
    // -1 means no selection, since "Barter" is not among the items.
    EXPECT_EQ(preselected, -1);
    EXPECT_STREQ(buffer, "Barter");
}

TEST_F(PickList, TheChosenValueIsCutToTheCallersBuffer) {
    WithDialog();
    char buffer[40] = "";
    char guard[8] = "guard";
    // The first letters are enough to pick out the item of 300 letters.
    DialogDriver::Script({[&] { DialogDriver::Choose(CPickList::kComboId, "xxx"); },
                          [&] { DialogDriver::Click(IDOK); }});
    EXPECT_TRUE(DoPick(&file, 8, buffer, sizeof buffer, FALSE));
    // Of the 300 letters 39 fit into the 40 bytes, as the last byte is needed for the closing NUL.
    EXPECT_EQ(std::string(buffer), std::string(39, 'x'));
    EXPECT_STREQ(guard, "guard");
}

TEST(SamplePickList, CashIsWrittenInTheListsSpelling) {
    // The sample main resource file beside the program.
    const char* bin = std::getenv("QOR_BIN_DIR");
    // Checked fatally because building a std::string from a null pointer is undefined.
    ASSERT_NE(bin, nullptr);
    CResourceFile sample;
    ASSERT_TRUE(sample.Open((std::string(bin) + "/QOR.OVL").c_str()));
    // This test runs without the fixture and so has to clear the recorded boxes itself.
    MessageBoxScript::Reset();
    char buffer[16] = "cash";
    EXPECT_TRUE(DoPick(&sample, 3, buffer, sizeof buffer, FALSE));
    EXPECT_STREQ(buffer, "Cash");
    EXPECT_FALSE(DoPick(&sample, 7, buffer, sizeof buffer, FALSE));
    EXPECT_FALSE(DoPick(&sample, 1, buffer, sizeof buffer, FALSE));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

} // namespace c_pick_list_test
