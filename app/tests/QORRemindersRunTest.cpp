// The program run headless on a business file with a due to-do item: the
// reminders come up after the open, and turning them off keeps them off.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/CQORDataObject.h"
#include "app/testing/ProgramFolder.h"
#include "controls/util/CDate.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/testing/ChildProcess.h"
#include "sample/business/SampleBusiness.h"

namespace qor_reminders_run_test {

namespace fs = std::filesystem;

// A scratch folder for one run, with "Due.qor": a business file whose one
// to-do item is due in two days.
fs::path MakeDueBusiness(const std::string& name) {
    const fs::path dir = NewRunFolder(name);
    const char* old = std::getenv("QOR_WINDIR");
    const std::string oldWinDir = old ? old : "";
    ::setenv("QOR_WINDIR", (dir / "windows").c_str(), 1);
    {
        CQORDataObject data;
        CToDoItemList* list = data.GetToDoList();
        list->AddItem("Pay the quarterly sales tax", "/EXPHELP/F203/@");
        char due[32] = {};
        CDate::Format(CDate(CDate().GetJulian() + 2), due, sizeof due, CDate::STYLE_SHORT_YYYY);
        list->GetItem(0)->SetDueDate(due);
        CFile file((dir / "Due.qor").c_str(),
                   CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        SampleBusiness::Write(ar, data);
        ar.Close();
        file.Close();
    }
    if (old)
        ::setenv("QOR_WINDIR", oldWinDir.c_str(), 1);
    else
        ::unsetenv("QOR_WINDIR");
    return dir;
}

TEST(QORRemindersRun, ADueItemShowsTheRemindersUntilTheyAreTurnedOff) {
    const fs::path dir = MakeDueBusiness("qor_remind");

    // The list box has the focus: the box is one tab on; Esc cancels.
    std::string output;
    const fs::path shown = dir / "shown.txt", after = dir / "after.txt", again = dir / "again.txt";
    EXPECT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir,
                                 "idle\ndump " + shown.string() +
                                     "\nkey TAB\nkey SPACE\nkey ESCAPE\nidle\ndump " +
                                     after.string() + "\nquit\n",
                                 (dir / "Due.qor").string(), output),
              0)
        << output;
    const std::string first = ReadText(shown);
    EXPECT_NE(first.find("\"Reminder\""), std::string::npos) << first;
    EXPECT_NE(first.find("Pay the quarterly sales tax"), std::string::npos) << first;
    EXPECT_EQ(ReadText(after).find("\"Reminder\""), std::string::npos) << ReadText(after);
    EXPECT_NE(ReadText(dir / "windows" / "qor.ini").find("Use Reminders=0"), std::string::npos)
        << ReadText(dir / "windows" / "qor.ini");

    output.clear();
    EXPECT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir, "idle\ndump " + again.string() + "\nquit\n",
                                 (dir / "Due.qor").string(), output),
              0)
        << output;
    EXPECT_EQ(ReadText(again).find("\"Reminder\""), std::string::npos) << ReadText(again);
    fs::remove_all(dir);
}

TEST(QORRemindersRun, AToDoStartWithRowsShowsTheListAndTheReminders) {
    // Only "/TODOLIST" alone leaves the reminders out; rows given are a
    // start like any other.
    const fs::path dir = MakeDueBusiness("qor_remind_todo");
    const fs::path shown = dir / "shown.txt";
    std::string output;
    EXPECT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir,
                                 "idle\nadvance 600\nidle\ndump " + shown.string() +
                                     "\nkey ESCAPE\nidle\nquit\n",
                                 "/TODOLIST/0/0 " + (dir / "Due.qor").string(), output),
              0)
        << output;
    const std::string text = ReadText(shown);
    EXPECT_NE(text.find("\"Reminder\""), std::string::npos) << text;
    // The list's grid, under the reminders.
    EXPECT_NE(text.find("CQX30 id=1001"), std::string::npos) << text;
    fs::remove_all(dir);
}

} // namespace qor_reminders_run_test
