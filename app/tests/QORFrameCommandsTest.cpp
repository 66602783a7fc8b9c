// The main frame's own commands: the edit commands that act on the focused
// edit control, and the help topics of commands and windows.
#include "app/testing/QORProgramFixture.h"
#include "platform/framework/AfxRes.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardText.h"
#include "platform/window/EditDefs.h"
#include "platform/window/MenuTable.h"

namespace qor_frame_commands_test {

using platform::Desktop;

// Checks the main frame from outside, on a program started anew by the fixture. Commands and help
// calls go in through the frame, and the results are read back from the edit control, the
// clipboard, the menus or the help values the application last recorded. The help test walks a
// table of views and ids, and the About box is worked by a script, because it runs modally.
class QORFrame : public QORProgram {
protected:
    // The base prepares the fixture before the start. A failed start is fatal here, so googletest
    // skips the test's body.
    void SetUp() override {
        QORProgram::SetUp();
        ASSERT_TRUE(Start());
    }
    // The result comes from what the application recorded, so a call that recorded nothing would
    // show the previous call's pair.
    std::pair<DWORD_PTR, UINT> Help(DWORD_PTR data) {
        Frame()->WinHelp(data, HELP_CONTEXT);
        return {app->m_dwLastHelpData, app->m_nLastHelpCommand};
    }
    std::string ClipboardText() { return platform::ClipboardText(Frame()->m_hWnd); }
};

TEST_F(QORFrame, EditCommandsFollowTheFocusedEditControl) {
    for (UINT id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO})
        EXPECT_FALSE(Frame()->IsCommandEnabled(id)) << id << " with no edit focused";

    HWND edit = ::CreateWindow("Edit", "Acme Tools", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20,
                               View()->m_hWnd, nullptr, nullptr, nullptr);
    ::SetFocus(edit);
    ::SendMessage(edit, EM_SETSEL, 0, 0);
    // The range 0 to 0 is only a caret, and copy and cut need selected text.
    EXPECT_FALSE(Frame()->IsCommandEnabled(ID_EDIT_COPY)) << "no selection";
    EXPECT_FALSE(Frame()->IsCommandEnabled(ID_EDIT_CUT)) << "no selection";
    EXPECT_FALSE(Frame()->IsCommandEnabled(ID_EDIT_UNDO)) << "nothing to undo";

    ::SendMessage(edit, EM_SETSEL, 0, 4);
    // The end of the range is exclusive: 0 to 4 takes "Acme" and leaves the space, so the cut
    // below leaves " Tools".
    EXPECT_TRUE(Frame()->IsCommandEnabled(ID_EDIT_COPY));
    Command(ID_EDIT_CUT);
    EXPECT_EQ(ClipboardText(), "Acme");
    char text[32] = {};
    ::GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, " Tools");
    // The cut has just filled the clipboard and the edit control still has the focus; paste needs
    // both.
    EXPECT_TRUE(Frame()->IsCommandEnabled(ID_EDIT_PASTE));
    EXPECT_TRUE(Frame()->IsCommandEnabled(ID_EDIT_UNDO));
    Command(ID_EDIT_UNDO);
    ::GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "Acme Tools");

    // With the focus elsewhere, even a full clipboard pastes nothing.
    ::SetFocus(Frame()->m_hWnd);
    EXPECT_FALSE(Frame()->IsCommandEnabled(ID_EDIT_PASTE));
    // The cut text is still on the clipboard, since undo restored only the control; it is emptied
    // so that nothing is left behind.
    ASSERT_TRUE(::OpenClipboard(Frame()->m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
}

TEST_F(QORFrame, HelpTopicsFollowTheCommandAndTheViewOnScreen) {
    struct Case {
        const char* path; // the view on screen
        DWORD_PTR data;
        DWORD_PTR topic;
        UINT command;
    };
    // One id can have several topics: 187 gives 18 on the start page, 105 over a form and 104 over
    // an interview. An id without a topic, such as command 4711, turns into topic 0 with
    // HELP_CONTENTS.
    const Case cases[] = {
        {"/CPuzzleView", HID_BASE_COMMAND + 32783, 1018, HELP_CONTEXT},
        {"/CPuzzleView", HID_BASE_COMMAND + ID_FILE_MRU_FILE1 + 3, 1010, HELP_CONTEXT},
        {"/CPuzzleView", HID_BASE_COMMAND + ID_FILE_SAVE_AS, 1005, HELP_CONTEXT},
        {"/CPuzzleView", HID_BASE_COMMAND + 4711, 0, HELP_CONTENTS},
        {"/CPuzzleView", HID_BASE_RESOURCE + IDR_MAINFRAME, 4, HELP_CONTEXT},
        {"/CPuzzleView", HID_BASE_RESOURCE + 187, 18, HELP_CONTEXT},
        {"/CPuzzleView", HID_BASE_RESOURCE + 115, 14, HELP_CONTEXT},
        {"/CPuzzleView", HID_BASE_RESOURCE + 160, 87, HELP_CONTEXT},
        {"/FORM/3/1/0", HID_BASE_RESOURCE + IDR_MAINFRAME, 10, HELP_CONTEXT},
        {"/FORM/3/1/0", HID_BASE_RESOURCE + 187, 105, HELP_CONTEXT},
        {"/TODOLIST", HID_BASE_RESOURCE + 115, 62, HELP_CONTEXT},
        {"/TODOLIST", HID_BASE_RESOURCE + IDR_MAINFRAME, 57, HELP_CONTEXT},
        {"/CInterviewWin/I0QOUSBP.IVW/116/1", HID_BASE_RESOURCE + 187, 104, HELP_CONTEXT},
        {"/CInterviewWin/I0QOUSBP.IVW/116/1", HID_BASE_RESOURCE + IDR_MAINFRAME, 37, HELP_CONTEXT},
        {"/CInterviewWin/I0QOUSMP.IVW/117/1", HID_BASE_RESOURCE + IDR_MAINFRAME, 38, HELP_CONTEXT},
        {"/CInterviewWin/OTHER.IVW/116/1", HID_BASE_RESOURCE + IDR_MAINFRAME, 6, HELP_CONTEXT},
        {"/EXPHELP/F257/@", HID_BASE_RESOURCE + IDR_MAINFRAME, 5, HELP_CONTEXT},
        {"/EXPHELP/F257/@", HID_BASE_RESOURCE + 9999, 0, HELP_CONTENTS},
        {"/EXPHELP/F257/@", HID_BASE_RESOURCE + AFX_IDD_PRINT, 103, HELP_CONTEXT},
        {"/CPuzzleView", HID_BASE_RESOURCE + AFX_IDD_PRINT, 18, HELP_CONTEXT},
        {"/CPuzzleView", HID_BASE_RESOURCE + AFX_IDD_PRINTSETUP, 19, HELP_CONTEXT},
        {"/CPuzzleView", HID_BASE_RESOURCE + AFX_IDD_FILEOPEN, 16, HELP_CONTEXT},
        // With no dialog up the frame's own title is the last pop-up's.
        {"/CPuzzleView", HID_BASE_RESOURCE + AFX_IDD_FILESAVE, 91, HELP_CONTEXT},
    };
    // The interview's topic follows its title.
    const auto script = [](const char* title) {
        // The three scripts differ only in title, for which the table expects topics 37, 38 and 6.
        return std::string("<INTERVIEW TITLE=\"") + title +
               "\"><QUESTION NAME=Only><Q_HTML>Only</Q_HTML></QUESTION>";
    };
    // The files must be there before the loop navigates to them.
    WriteBytes(Dir() + "I0QOUSBP.IVW", script("Business Plan"));
    WriteBytes(Dir() + "I0QOUSMP.IVW", script("Marketing Plan for the shop"));
    WriteBytes(Dir() + "OTHER.IVW", script("Startup Interview"));
    for (const Case& c : cases) {
        // The view has to change before the help call, because the topic depends on it; going on
        // after a failure would test the wrong view.
        ASSERT_TRUE(Doc()->GetNavigator()->Navigate(nullptr, c.path)) << c.path;
        const auto [topic, command] = Help(c.data);
        EXPECT_EQ(topic, c.topic) << c.path << " " << std::hex << c.data;
        EXPECT_EQ(command, c.command) << c.path << " " << std::hex << c.data;
    }
    // Other help calls pass unchanged.
    EXPECT_EQ(Help(77), (std::pair<DWORD_PTR, UINT>{77, HELP_CONTEXT}));
}

// Alt with a letter, then the item's letter, runs the item only when no
// other item of that menu shares the letter (a shared one only moves the
// highlight), so every menu of the bar gives each item a letter of its own.
TEST_F(QORFrame, EachMenuOfTheBarGivesEveryItemItsOwnLetter) {
    const auto text = [](HMENU menu, int i) {
        char buffer[128] = {};
        ::GetMenuString(menu, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
        return std::string(buffer);
    };
    // Maps each letter to the first item that uses it. When a letter is taken, emplace inserts
    // nothing and returns the earlier entry, so the message can name both items.
    const auto check = [&](HMENU menu, const std::string& name) {
        std::map<char, std::string> owners;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            const std::string item = text(menu, i);
            const char letter = platform::MenuTable::Mnemonic(item);
            // Items without a letter would otherwise collide with each other under key 0.
            if (letter == 0)
                continue;
            const auto [where, fresh] = owners.emplace(letter, item);
            EXPECT_TRUE(fresh) << name << ": \"" << item << "\" and \"" << where->second
                               << "\" share " << letter;
        }
    };
    HMENU bar = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(bar, nullptr);
    check(bar, "the bar");
    // A bar item without a submenu gives a null handle, whose item count is -1, so its check loops
    // zero times.
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i)
        check(::GetSubMenu(bar, i), text(bar, i));
}

TEST_F(QORFrame, TheAboutBoxShowsItsNoticeAndCloses) {
    std::string caption;
    bool credits = false;
    CRect box;
    // The steps are queued first because the command below returns only after the box has closed.
    // The first step measures the box while it exists, the second closes it.
    platform::DialogDriver::Script({
        [&] {
            char text[64] = {};
            ::GetWindowText(platform::DialogDriver::Active(), text, sizeof text);
            caption = text;
            credits = platform::DialogDriver::Enabled(1003);
            ::GetWindowRect(platform::DialogDriver::Active(), &box);
        },
        [] { platform::DialogDriver::Click("OK"); },
    });
    Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
    EXPECT_EQ(caption, "About Quorvane");
    EXPECT_TRUE(credits);
    // Over the middle of the frame, not over its caption and menu bar.
    CRect frame;
    Frame()->GetWindowRect(&frame);
    // Integer halving can shift the centre by one: a box 101 wide in a frame from 0 to 200 starts
    // at 49, and its centre is 99, not 100.
    EXPECT_NEAR(box.CenterPoint().x, frame.CenterPoint().x, 1);
    EXPECT_NEAR(box.CenterPoint().y, frame.CenterPoint().y, 1);
    // No steps left means that the closing click was reached too.
    EXPECT_EQ(platform::DialogDriver::StepsLeft(), 0);
    EXPECT_EQ(::GetForegroundWindow(), Frame()->m_hWnd);
}

} // namespace qor_frame_commands_test
