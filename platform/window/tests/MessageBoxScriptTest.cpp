#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/window/MessageBoxScript.h"

using platform::MessageBoxScript;

namespace message_box_script_test {

// Resets on both sides of a test: an answer left queued would otherwise be taken by the first Show
// of whatever test runs next.
struct Script : ::testing::Test {
    void SetUp() override { MessageBoxScript::Reset(); }
    void TearDown() override { MessageBoxScript::Reset(); }
};

TEST(MessageBoxButtons, TypeGivesButtonsDefaultAndEscape) {
    struct Case {
        UINT type;
        std::vector<int> buttons;
        int defaultButton;
        // Zero where the box has neither a Cancel button nor a lone OK, so Escape gives no answer.
        int escape;
    };
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, 0},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0},
        {MB_YESNO | MB_DEFBUTTON4, {IDYES, IDNO}, IDYES, 0}, // no fourth button: the first
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
        {MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL | MB_HELP, {IDOK}, IDOK, IDOK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxScript::Buttons(c.type), c.buttons) << std::hex << c.type;
        EXPECT_EQ(MessageBoxScript::DefaultButton(c.type), c.defaultButton) << std::hex << c.type;
        EXPECT_EQ(MessageBoxScript::EscapeAnswer(c.type), c.escape) << std::hex << c.type;
    }
    EXPECT_STREQ(MessageBoxScript::ButtonText(IDNO), "&No");
    EXPECT_STREQ(MessageBoxScript::ButtonText(IDCANCEL), "Cancel");
}

TEST_F(Script, AnswersInOrderThenTheDefaultButton) {
    MessageBoxScript::Answer(IDNO);
    MessageBoxScript::Answer(IDCANCEL);
    EXPECT_EQ(MessageBoxScript::Show("Save changes?", "QOR", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBoxScript::PendingAnswers(), 1);
    EXPECT_EQ(MessageBoxScript::Show("Really?", "QOR", MB_OKCANCEL), IDCANCEL);
    // The queue is empty from here on, so the type decides: a lone OK here, and No below because
    // MB_DEFBUTTON2 picks the second of Yes and No.
    EXPECT_EQ(MessageBoxScript::Show("Done.", "QOR", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(MessageBoxScript::Show("Delete?", "QOR", MB_YESNO | MB_DEFBUTTON2), IDNO);

    const auto& shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Save changes?");
    EXPECT_EQ(shown[0].caption, "QOR");
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(shown[0].result, IDNO);
    EXPECT_EQ(shown[2].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(shown[3].result, IDNO);
}

TEST_F(Script, AnAnswerTheBoxDoesNotOfferIsTheTestsFault) {
    MessageBoxScript::Answer(IDYES);
    EXPECT_THROW(MessageBoxScript::Show("Only OK", "QOR", MB_OK), std::logic_error);
    // The refused answer is used up even though Show threw, so it cannot reach a later box.
    EXPECT_EQ(MessageBoxScript::PendingAnswers(), 0);
}

TEST_F(Script, BeepsAreRecordedAndResetForgetsEverything) {
    MessageBoxScript::Beep(MB_ICONEXCLAMATION);
    MessageBoxScript::Beep(0xFFFFFFFF);
    EXPECT_EQ(MessageBoxScript::Beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION, 0xFFFFFFFF}));
    MessageBoxScript::Answer(IDOK);
    MessageBoxScript::Show("x", "y", MB_OK);
    // Left unanswered on purpose, so that Reset has a pending answer to drop.
    MessageBoxScript::Answer(IDOK);
    MessageBoxScript::Reset();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_TRUE(MessageBoxScript::Beeps().empty());
    EXPECT_EQ(MessageBoxScript::PendingAnswers(), 0);
}

} // namespace message_box_script_test
