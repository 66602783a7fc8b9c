// A busy owner's long day on the sample business, in the real frame on the
// stand-in module and the program folder's content: each use is repeated
// many times, and the platform's handle tables (windows, timers, hooks,
// menus, drawing objects, global blocks) must hold as much after the last
// round as after the first.  A table that grows names the use that forgot
// to give something back.
#include <filesystem>
#include <functional>
#include <string>

#include "app/testing/QORProgramFixture.h"
#include "platform/framework/AfxRes.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/HandleCounts.h"
#include "platform/window/VirtualKeys.h"

namespace long_day_test {

namespace fs = std::filesystem;
using platform::Desktop;
using platform::DialogDriver;
using platform::HandleCounts;

class LongDayApp : public TestQORApp {
public:
    LongDayApp(CFormModule& holder, const std::string& dir)
        : TestQORApp(holder, dir), m_h(holder) {}

protected:
    BOOL LoadContentModule() override {
        return m_h.Load(PathResolver::ToWindows(QOR_APP_BIN_DIR) + "\\QORMOD.DLL");
    }
    void UnloadContentModule() override { m_h.Unload(); }

private:
    CFormModule& m_h;
};

class LongDay : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        TurnRemindersOff();
        fs::copy_file(fs::path(QOR_APP_BIN_DIR) / "Sample.qor", File("Day.qor"));
        EndApp();
        app = std::make_unique<LongDayApp>(holder, Dir());
        app->SetProgramDirectory(PathResolver::ToWindows(std::string(QOR_APP_BIN_DIR) + "/"));
        UseSamplePictures(QOR_APP_BIN_DIR);
        ASSERT_TRUE(Start({std::string(WinFile("Day.qor"))}));
        Frame()->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        Desktop::PumpUntilIdle();
    }
    bool Go(const char* path) {
        const BOOL shown = Doc()->GetNavigator()->Navigate(nullptr, path);
        Desktop::PumpUntilIdle();
        return shown != FALSE;
    }
    // Runs `use` once to settle what a first use keeps for good, takes the
    // counts, runs it `times` more, and expects the same counts back.
    void Repeat(int times, const std::function<void()>& use) {
        use();
        const HandleCounts before = HandleCounts::Now();
        for (int i = 0; i < times; ++i) {
            use();
            if (::testing::Test::HasFatalFailure())
                return;
        }
        const HandleCounts after = HandleCounts::Now();
        EXPECT_EQ(after, before);
        std::printf("before: %s\nafter:  %s\n", ToText(before).c_str(), ToText(after).c_str());
    }
    static std::string ToText(const HandleCounts& c) {
        std::ostringstream out;
        out << c;
        return out.str();
    }
};

TEST_F(LongDay, EachFormOpensAndClosesAgainAndAgain) {
    Repeat(20, [&] {
        for (int form : {1, 2, 5, 109, 115, 116, 117}) {
            const std::string path = "/FORM/" + std::to_string(form) + "/1";
            Go(path.c_str());
            Go("/FORMSLIST");
        }
    });
}

TEST_F(LongDay, FormPreviewOpensAndClosesAgainAndAgain) {
    ASSERT_TRUE(Go("/FORM/2/1"));
    Repeat(10, [&] {
        View()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        Desktop::PumpUntilIdle();
        ASSERT_EQ(ViewClass(), "CFormPreviewView");
        Command(AFX_ID_PREVIEW_CLOSE);
        ASSERT_EQ(ViewClass(), "CEVFormView");
    });
}

// The menu bar stays while a form's preview shows: going elsewhere by it
// takes the preview down with the form and the print view hidden behind it.
TEST_F(LongDay, FormPreviewLeftByTheMenu) {
    ASSERT_TRUE(Go("/FORM/2/1"));
    Repeat(10, [&] {
        View()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        Desktop::PumpUntilIdle();
        ASSERT_EQ(ViewClass(), "CFormPreviewView");
        Command(ID_GO_FORMS_LIST);
        ASSERT_EQ(ViewClass(), "CFormsListView");
        ASSERT_TRUE(Go("/FORM/2/1"));
    });
}

TEST_F(LongDay, PagesAndPreviewsAgainAndAgain) {
    Repeat(20, [&] {
        Go("/EXPHELP/F203/@");
        Go("/EXPHELP/TAGTOUR/@");
        Go("/PREVIEW/LONGPAGE/@");
        Go("/CPuzzleView");
    });
}

TEST_F(LongDay, TheToDoListScrollsAgainAndAgain) {
    ASSERT_TRUE(Go("/TODOLIST"));
    Repeat(5, [&] {
        for (int i = 0; i < 40; ++i)
            Desktop::Key(VK_DOWN);
        for (int i = 0; i < 40; ++i)
            Desktop::Key(VK_UP);
        Desktop::Wheel(300, 250, -5);
        Desktop::Wheel(300, 250, 5);
        Desktop::PumpUntilIdle();
    });
}

TEST_F(LongDay, DialogsOpenAndCloseAgainAndAgain) {
    for (UINT id :
         {UINT(ID_APP_ABOUT), UINT(ID_GO_BOOKMARKS), UINT(ID_GO_SEARCH), UINT(ID_GO_REMINDERS),
          UINT(ID_SETUP_BROWSER), UINT(ID_SETUP_LETTERS), UINT(ID_PRINT_DOWNLOADED_FORMS)}) {
        SCOPED_TRACE(id);
        Repeat(10, [&] {
            DialogDriver::Script({[] { DialogDriver::Key(VK_ESCAPE); }});
            Command(id);
            DialogDriver::Script({});
        });
    }
}

TEST_F(LongDay, SearchesAgainAndAgain) {
    Repeat(10, [&] {
        DialogDriver::Script({[] {
                                  ::SetWindowText(DialogDriver::Control(1137), "cash");
                                  DialogDriver::Click(1047);
                              },
                              [] { DialogDriver::Key(VK_ESCAPE); }});
        Command(ID_GO_SEARCH);
        DialogDriver::Script({});
    });
}

TEST_F(LongDay, BusinessFilesOpenOneAfterAnother) {
    for (int i = 0; i < 6; ++i)
        fs::copy_file(fs::path(QOR_APP_BIN_DIR) / "Sample.qor",
                      File("B" + std::to_string(i) + ".qor"));
    int n = 0;
    Repeat(12, [&] {
        ASSERT_NE(app->OpenDocumentFile(WinFile("B" + std::to_string(n++ % 6) + ".qor")), nullptr);
        Desktop::PumpUntilIdle();
    });
}

TEST_F(LongDay, TheDaysGoByIdle) {
    Repeat(5, [&] {
        // Ten minutes of every timer, then the rest of the day at once.
        Desktop::Advance(10 * 60 * 1000);
        platform::Clock::Advance((24 * 60 - 10) * 60 * 1000);
        Desktop::PumpUntilIdle();
    });
}

} // namespace long_day_test
