// The real program, headless, on the sample business: the Startup
// Interview resumed where it was left, answered by typing, Tab and Enter,
// the navigator used to jump back, Done pressed and the business saved;
// the saved file holds every answer and the progress of each question.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/testing/ProgramFolder.h"
#include "platform/testing/FileBytes.h"

namespace interview_run_test {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    return ctest::ReadAll(path);
}

TEST(InterviewRun, TheStartupInterviewIsResumedAnsweredAndSaved) {
    const fs::path dir = NewRunFolder("qor_interview_run");
    const std::string d = dir.string() + "/";
    std::string output;
    const std::string script =
        "idle\nadvance 600\nidle\n"
        "click 435 414\nidle\n" // the reminders
        "command 32812\nidle\n" // Go To > Startup Interview
        // Past the title and two choices to Resume Where I Left Off.
        "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\nidle\n"
        "dump " +
        d +
        "owner.txt\n"
        // Owner: names and number; Enter on to the check box, then Next.
        "type Ada\nkey Tab\ntype Lovelace\nkey Tab\ntype 111223333\nkey Enter\nkey Enter\nidle\n"
        // The second owner.
        "type Bob\nkey Tab\ntype Lovelace\nkey Tab\ntype 444556666\nkey Enter\nidle\n"
        // The kind of business: Next.
        "click 610 463\nidle\n"
        // The entity: through the radio buttons, choosing the fourth.
        "key Enter\nkey Enter\nkey Enter\nkey Space\nkey Enter\nkey Enter\nkey Enter\nidle\n"
        // Employees and receipts.
        "type 7\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nidle\n"
        // Operations.
        "key Enter\nkey Enter\nidle\n"
        // Contact.
        "type 2125551234\nkey Tab\ntype 3/1/2027\nkey Tab\ntype 35\nkey Enter\nidle\n"
        "dump " +
        d +
        "goals.txt\n"
        // The navigator, two topics back to Operations.
        "key Shift+Tab\nkey Enter\nidle\nkey Up\nkey Up\nkey Enter\nidle\n"
        "dump " +
        d +
        "jumped.txt\n"
        "key Enter\nkey Enter\nidle\nkey Enter\nkey Enter\nkey Enter\nidle\n"
        "type Bake for the whole street\nkey Enter\nidle\n"
        "dump " +
        d +
        "end.txt\n"
        "command 57603\nidle\n" // Save
        "quit\n";
    ASSERT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir, script, "Sample.qor", output), 0) << output;
    EXPECT_NE(ReadBytes(dir / "owner.txt").find("\"Maria\""), std::string::npos)
        << ReadBytes(dir / "owner.txt");
    EXPECT_NE(ReadBytes(dir / "goals.txt").find("Open a second shop"), std::string::npos)
        << ReadBytes(dir / "goals.txt");
    EXPECT_NE(ReadBytes(dir / "jumped.txt").find("We keep inventories"), std::string::npos)
        << ReadBytes(dir / "jumped.txt");
    // Done left the interview for the end page: no input, no Next.
    const std::string end = ReadBytes(dir / "end.txt");
    EXPECT_EQ(end.find("id=2000 "), std::string::npos) << end;
    EXPECT_EQ(end.find("id=1073 "), std::string::npos) << end;

    const std::string saved = ReadBytes(dir / "program" / "Sample.qor");
    for (const char* answer : {"Ada", "Lovelace", "Bob", "111223333", "444556666", "2125551234",
                               "Bake for the whole street"})
        EXPECT_NE(saved.find(answer), std::string::npos) << answer;
    // Every question from the owner on now has its progress word.
    for (int q = 5; q <= 11; ++q) {
        char key[40];
        std::snprintf(key, sizeof key, "IVD_OPEN ABOUT.IVW 109 001 %03d", q);
        EXPECT_NE(saved.find(key), std::string::npos) << key;
    }
    fs::remove_all(dir);
}

// Each kind of answer has its control in the program itself, not only in the
// tests that name the control classes: the business plan's question with a
// money amount, a date and a check box shows all three.
TEST(InterviewRun, TheBusinessPlansMoneyQuestionShowsEveryInput) {
    const fs::path dir = NewRunFolder("qor_plan_run");
    const std::string d = dir.string() + "/";
    std::string output;
    const std::string script = "idle\nadvance 600\nidle\n"
                               "click 435 414\nidle\n" // the reminders
                               "command 32784\nidle\n" // Go To > Business Plan
                               "click 350 302\nidle\n" // Start At Beginning
                               "click 611 463\nidle\n" // Next: the business
                               "click 611 463\nidle\n" // Next: the money
                               "dump " +
                               d +
                               "capital.txt\n"
                               "quit\n";
    ASSERT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir, script, "Sample.qor", output), 0) << output;
    const std::string capital = ReadBytes(dir / "capital.txt");
    EXPECT_NE(capital.find("$85,000.00"), std::string::npos) << capital;
    EXPECT_NE(capital.find("id=2001 "), std::string::npos) << capital;
    EXPECT_NE(capital.find("\"We are seeking a loan\""), std::string::npos) << capital;
    fs::remove_all(dir);
}

} // namespace interview_run_test
