// Telling the desktop which program opens the business file: the entry and
// package texts, and the user's own registration, written only where no
// entry starts a program that still exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/DesktopFileType.h"
#include "platform/core/ProcessLauncher.h"
#include "platform/core/XdgApplications.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/XdgTree.h"

namespace desktop_file_type_test {

using platform::DesktopRegistration;

// Stands in for the program starter: it notes each argument list and reports a start that worked,
// but runs nothing. Tests then read the list to see which tools were asked for, and in what order.
struct ToolRecorder : platform::ProcessLauncher {
    platform::LaunchResult Launch(const platform::LaunchRequest& r) override {
        launches.push_back(r.arguments);
        platform::LaunchResult result;
        result.started = true;
        // The arguments are stored first, so the first launch gets process id 101, the second 102.
        result.processId = 100 + static_cast<int>(launches.size());
        return result;
    }
    bool Wait(int, DWORD, DWORD&) override { return false; }
    void Release(int) override {}
    std::vector<std::vector<std::string>> launches;
};

// Puts the recorder in as the process-wide launcher for the length of a test. SetUp keeps the
// launcher it replaced and TearDown puts it back while the recorder still exists; without that,
// later tests would launch through a destroyed object.
class DesktopFileTypes : public ::testing::Test {
protected:
    void SetUp() override { previous = platform::SetProcessLauncher(&tools); }
    void TearDown() override { platform::SetProcessLauncher(previous); }

    // Each call gives a fresh value, so a test can change one field of its own copy without
    // touching what other calls compare with.
    static platform::DesktopFileType Qor() {
        return {"quorvane",     "Quorvane", "application/x-quorvane",
                "QOR Document", ".qor",     "quorvane"};
    }
    std::string Read(const std::string& relative) const {
        return ctest::ReadAll(tree.Path() + "/" + relative);
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(tree.Path() + "/" + relative);
    }

    XdgTree tree;
    ToolRecorder tools;
    platform::ProcessLauncher* previous = nullptr;
};

TEST_F(DesktopFileTypes, TheEntryStartsTheProgramOnTheFileItIsGiven) {
    // Blanks, a dollar, a quote and a percent sign in the program's path
    // all come back as they were from the entry the desktop reads.
    const std::string program = tree.Program("my \"apps\" $HOME 100%");
    // A round trip: DesktopEntryExec takes the command out of the text and ExecProgram undoes its
    // quoting, so the escaping is checked without spelling it out here.
    const std::string text = platform::DesktopEntryText(Qor(), program);
    EXPECT_EQ(platform::ExecProgram(platform::DesktopEntryExec(text)), program) << text;
    // The file placeholder must stand outside the quoted program, as the last word of its line.
    EXPECT_NE(text.find(" %f\n"), std::string::npos) << text;
    // The task bar ties the program's windows, whose class is the
    // application's name, to the entry.
    EXPECT_NE(text.find("\nStartupWMClass=Quorvane\n"), std::string::npos) << text;
    // The leading line break pins the key to the start of a line, and the semicolon ends the list
    // of types.
    EXPECT_NE(text.find("\nMimeType=application/x-quorvane;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=quorvane\n"), std::string::npos) << text;

    const std::string package = platform::MimePackageText(Qor());
    EXPECT_NE(package.find("<mime-type type=\"application/x-quorvane\">"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.qor\"/>"), std::string::npos);
    // The type name goes into XML, so its ampersand and angle brackets must come out as entities
    // or the package would not parse.
    platform::DesktopFileType odd = Qor();
    odd.typeName = "Books & <Ledgers>";
    EXPECT_NE(platform::MimePackageText(odd).find("<comment>Books &amp; &lt;Ledgers&gt;</comment>"),
              std::string::npos);
}

TEST_F(DesktopFileTypes, AProgramNoInstallationSetUpRegistersForTheUser) {
    const std::string program = tree.Program("QOR");
    tree.Program("update-mime-database");
    tree.Program("update-desktop-database");
    EXPECT_EQ(platform::RegisterDesktopFileType(Qor(), program), DesktopRegistration::Written);
    EXPECT_EQ(Read("data/applications/quorvane.desktop"),
              platform::DesktopEntryText(Qor(), program));
    EXPECT_EQ(Read("data/mime/packages/quorvane.xml"), platform::MimePackageText(Qor()));
    // The desktop's caches of the user's folders are renewed.
    EXPECT_EQ(tools.launches,
              (std::vector<std::vector<std::string>>{
                  {"update-mime-database", tree.Path() + "/data/mime"},
                  {"update-desktop-database", tree.Path() + "/data/applications"}}));

    // Known now: a second start writes nothing.
    tools.launches.clear();
    // Taking the package away makes any writing visible: the entry alone makes the type known, so
    // the file must stay gone.
    std::filesystem::remove(tree.Path() + "/data/mime/packages/quorvane.xml");
    EXPECT_EQ(platform::RegisterDesktopFileType(Qor(), program), DesktopRegistration::Known);
    EXPECT_FALSE(Exists("data/mime/packages/quorvane.xml"));
    EXPECT_TRUE(tools.launches.empty());
}

TEST_F(DesktopFileTypes, AnInstalledEntryWinsUnlessItsProgramIsGone) {
    struct Case {
        const char* what;
        const char* where; // the entry already there
        const char* exec;  // its Exec value; "@" stands for a program that exists
        DesktopRegistration expected;
    };
    // The outcome turns on whether the entry's program exists, not on the entry being there. A
    // bare name and a quoted full path both count as found; a path to nothing leads to a new entry
    // in the user's folder, even when the stale one is the shared one.
    const Case cases[] = {
        {"installed for all users", "share", "quorvane %f", DesktopRegistration::Known},
        {"the user's own, still there", "data", "\"@\" %f", DesktopRegistration::Known},
        {"installed, program removed", "share", "/opt/gone/quorvane %f",
         DesktopRegistration::Written},
        {"the user's own, program moved", "data", "\"/old/build/QOR\" %f",
         DesktopRegistration::Written},
    };
    const std::string program = tree.Program("QOR");
    // Gives the bare name in the first case a program to find.
    tree.Program("quorvane");
    for (const Case& c : cases) {
        // Both folders are emptied, or an entry left by the case before would decide this one.
        std::filesystem::remove_all(tree.Path() + "/data/applications");
        std::filesystem::remove_all(tree.Path() + "/share/applications");
        std::string exec = c.exec;
        if (const size_t at = exec.find('@'); at != std::string::npos)
            exec.replace(at, 1, program);
        tree.Write(std::string(c.where) + "/applications/quorvane.desktop",
                   "[Desktop Entry]\nType=Application\nName=Quorvane\nExec=" + exec + "\n");
        EXPECT_EQ(platform::RegisterDesktopFileType(Qor(), program), c.expected) << c.what;
        const std::string entry = Read("data/applications/quorvane.desktop");
        // No program is expected in the user's folder only for the first case, where the shared
        // entry suffices and nothing is written. In the other three the user's entry was there
        // already or has just been written, so it names one.
        EXPECT_EQ(platform::ExecProgram(platform::DesktopEntryExec(entry)).empty(),
                  c.expected == DesktopRegistration::Known && std::string(c.where) == "share")
            << c.what;
    }
}

TEST_F(DesktopFileTypes, AUserFolderThatTakesNoFileIsAFailure) {
    const std::string program = tree.Program("QOR");
    std::filesystem::remove_all(tree.Path() + "/data");
    // A plain file now has the folder's name, so no folder can be made below it and the
    // registration has to report the failure.
    tree.Write("data", "a file where the folder belongs");
    EXPECT_EQ(platform::RegisterDesktopFileType(Qor(), program), DesktopRegistration::Failed);
}

} // namespace desktop_file_type_test
