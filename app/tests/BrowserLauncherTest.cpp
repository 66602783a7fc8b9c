// Opening internet addresses: the chain of browsers tried in turn, what it
// remembers, the dialog that asks for the browser, the online commands and
// the navigator's "INTERNET" paths.  Every start is recorded, none runs.
#include "app/core/CBrowserLauncher.h"
#include "app/core/CSelectBrowserDlg.h"
#include "app/testing/LaunchingProgram.h"
#include "platform/core/Registry.h"
#include "platform/framework/CFileDialog.h"
#include "platform/testing/DialogDriver.h"

namespace browser_launcher_test {

using platform::DialogDriver;

// Only a test that calls InstallOpener has an xdg-open to find. The others rely on the registry, a
// stored path or the dialog, so which step of the chain answered can be told from the recorded
// start.
class Browser : public LaunchingProgram {
protected:
    Browser() : LaunchingProgram(ERROR_FILE_NOT_FOUND) {}
    void BeforeStart() override {
        // The folder is made even for tests that put nothing in it, so PATH names a real but empty
        // place.
        std::filesystem::create_directories(Dir() + "bin");
        // Only the test's own programs are found on the search path.
        Keep("PATH", Dir() + "bin");
    }
    void InstallOpener() { Program("bin/xdg-open"); }
    // Writes a key's unnamed default value. ASSERT_EQ returns from this helper alone, so after a
    // failed write the test is marked failed but its body goes on.
    void SetDefault(HKEY root, const char* key, const std::string& value) {
        ASSERT_EQ(RegSetValue(root, key, REG_SZ, value.c_str(), 0), ERROR_SUCCESS);
    }
    // Entry 0 is the program's own name, so the address is at 1 or later. A start that was never
    // recorded makes at() throw instead of reading past the end.
    std::vector<std::string> Arguments(size_t start) const {
        return recorder.starts.at(start).arguments;
    }
};

const char kAddress[] = "https://example.org/a?b=c";

TEST_F(Browser, AStoredBrowserStartsWithTheAddressAlone) {
    // The space in the folder name shows that a stored path is taken whole and not split into
    // program and arguments.
    const std::string program = Program("Web Browsers/Browse.exe");
    app->WriteProfileString("BROWSER", "BrowserPath", program.c_str());
    // Neither the registry nor the shell may be asked.
    SetDefault(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", Program("Other.exe") + " %1");
    InstallOpener();
    EXPECT_TRUE(OpenInternetPage(kAddress));
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].program, Dir() + "Web Browsers/Browse.exe");
    // Two entries are the program name and the address, so no switch was added.
    ASSERT_EQ(Arguments(0).size(), 2u);
    EXPECT_EQ(Arguments(0)[1], kAddress);
    EXPECT_EQ(recorder.starts[0].show, SW_RESTORE);
    // Program gives the path in the form the profile keeps, while the recorder holds the desktop's
    // path; hence the two spellings compared in this test.
    EXPECT_EQ(Profile("BROWSER", "LastBrowserRun"), program);
}

TEST_F(Browser, AStaleStoredBrowserIsPassedOverAndKept) {
    // Nothing is created under this name, so the stored path is well formed but leads nowhere.
    const std::string gone = std::string(PathResolver::ToWindows(Dir() + "gone.exe"));
    app->WriteProfileString("BROWSER", "BrowserPath", gone.c_str());
    InstallOpener();
    EXPECT_TRUE(OpenInternetPage(kAddress));
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].program, Dir() + "bin/xdg-open");
    EXPECT_EQ(Arguments(0), (std::vector<std::string>{"xdg-open", kAddress}));
    // A browser the program did not pick by path is remembered under this fixed word instead of a
    // path.
    EXPECT_EQ(Profile("BROWSER", "LastBrowserRun"), "DefaultBrowser");
    EXPECT_EQ(Profile("BROWSER", "BrowserPath"), gone);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Browser, TheInternetObjectStandsInOnlyWhenBothKeysAgree) {
    const std::string wizard = Program("ICWCONN1.EXE");
    // With this value alone the pair is incomplete, so the wizard must not be started yet.
    SetDefault(HKEY_CLASSES_ROOT,
               "CLSID\\{FBF23B42-E3F0-101B-8488-00AA003E56F8}\\Shell\\Open\\Command", wizard);
    InstallOpener();
    // Only the first value matches: the shell's handler is next.
    EXPECT_TRUE(OpenInternetPage(kAddress));
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].program, Dir() + "bin/xdg-open");

    // The program named here is never created. The value only completes the pair, and what starts
    // is the wizard from the CLSID key.
    SetDefault(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\http\\Shell\\Open\\Command",
               "c:\\ie\\iexplore.exe -nohome");
    EXPECT_TRUE(OpenInternetPage(kAddress));
    ASSERT_EQ(recorder.starts.size(), 2u);
    EXPECT_EQ(recorder.starts[1].program, Dir() + "ICWCONN1.EXE");
    // The wizard starts without the page.
    EXPECT_EQ(Arguments(1).size(), 1u);
}

TEST_F(Browser, TheShellsHttpCommandOpensTheAddress) {
    // No opener is installed, so a start can only come from this command. The quotes around %1
    // belong to the command line and must not reach the program as part of the address.
    SetDefault(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", Program("Viewer.exe") + " \"%1\"");
    EXPECT_TRUE(OpenInternetPage("http://example.org/x"));
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].program, Dir() + "Viewer.exe");
    EXPECT_EQ(Arguments(0).back(), "http://example.org/x");
    EXPECT_EQ(Profile("BROWSER", "LastBrowserRun"), "DefaultBrowser");
}

TEST_F(Browser, OnlyWebAndMailAddressesOpen) {
    // With an opener ready, a refusal below is due to the address itself and not to a missing
    // browser.
    InstallOpener();
    // The list mixes other schemes, bare paths, a word that looks like an option, and web
    // addresses holding a space, a tab or a quote.
    for (const char* bad : {"file:///etc/passwd", "javascript:x", "/bin/sh", "C:\\x.exe", "-e",
                            "http://a b", "http://a\tb", "https://a\"b"})
        EXPECT_FALSE(OpenInternetPage(bad)) << bad;
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_TRUE(Boxes().empty()); // not even the dialog was shown
    // The scheme is recognised whatever its case.
    EXPECT_TRUE(OpenInternetPage("MAILTO:someone@example.org"));
    EXPECT_EQ(recorder.starts.size(), 1u);
}

TEST_F(Browser, TheNavigatorOpensItsInternetPaths) {
    InstallOpener();
    CQORNavigator* nav = Doc()->GetNavigator();
    // What follows "/INTERNET/" must arrive unchanged, with its own slashes, question mark and
    // equals sign.
    EXPECT_TRUE(nav->Navigate(nullptr, "/INTERNET/https://example.org/a?b=c"));
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(Arguments(0), (std::vector<std::string>{"xdg-open", kAddress}));
    // The same address rule holds on this way in: the count of starts stays at 1.
    nav->Navigate(nullptr, "/INTERNET/file:///etc/passwd");
    EXPECT_EQ(recorder.starts.size(), 1u);
}

TEST_F(Browser, TheOnlineCommandsOpenTheirPages) {
    InstallOpener();
    // The letters do not follow the order of the ids, so two commands exchanged by mistake would
    // be noticed. For example, 32819 must open an address ending in "e".
    const std::pair<UINT, char> commands[] = {{32819, 'e'}, {32821, 'd'}, {32822, 'f'},
                                              {32823, 'b'}, {32824, 'a'}, {32825, 'c'}};
    for (const auto& [id, letter] : commands) {
        // Cleared for each command, so that Arguments(0) is the start this command made.
        recorder.starts.clear();
        Command(id);
        ASSERT_EQ(recorder.starts.size(), 1u) << id;
        const std::string address = Arguments(0).back();
        EXPECT_NE(address.find("/net/online.asp?ln=4588151"), std::string::npos) << address;
        EXPECT_EQ(address.back(), letter) << id;
    }
}

TEST_F(Browser, WithNothingFoundTheDialogAsks) {
    // The program exists, but it is neither stored nor on the search path, so the chain cannot
    // find it unaided.
    const std::string program = Program("Found/Browse.exe");
    // A typed path that names no file: the dialog closes, nothing opens.
    DialogDriver::Script({
        [&] {
            // The field starts empty because no browser has been stored yet.
            EXPECT_EQ(DialogDriver::Text(1002), "");
            DialogDriver::Type(1002, "C:\\nowhere\\browse.exe");
        },
        [] { DialogDriver::Click("OK"); },
    });
    EXPECT_FALSE(OpenInternetPage(kAddress));
    // Paths are told as the desktop shows them.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Path /nowhere/browse.exe is invalid!"}));
    // "(none)" stands for an entry that was never written; one stored empty reads as "", as
    // SetUpOnlyStoresTheBrowser shows. The bad path was therefore not kept.
    EXPECT_EQ(Profile("BROWSER", "BrowserPath"), "(none)");

    // An existing program is stored and started with the address.
    DialogDriver::Script({
        [&] { DialogDriver::Type(1002, program); },
        [] { DialogDriver::Click("OK"); },
    });
    EXPECT_TRUE(OpenInternetPage(kAddress));
    // One start for two calls: the attempt with the invalid path made none.
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].program, Dir() + "Found/Browse.exe");
    EXPECT_EQ(Arguments(0).back(), kAddress);
    EXPECT_EQ(Profile("BROWSER", "BrowserPath"), program);
    // Later launches take the stored browser without asking.
    EXPECT_TRUE(OpenInternetPage(kAddress));
    // No script is set for this call, as no dialog should come up.
    EXPECT_EQ(recorder.starts.size(), 2u);
}

TEST_F(Browser, BrowseChoosesTheProgram) {
    const std::string program = Program("Found/Browse.exe");
    // The second and third steps act on the file dialog that Browse opens; the last two are back
    // in the browser dialog.
    DialogDriver::Script({
        [] { DialogDriver::Click("Browse"); },
        [&] { DialogDriver::Type(IDC_FILEDLG_NAME, program); },
        [] { DialogDriver::Key(VK_RETURN); },
        // Shown as the desktop shows paths, stored in the program's form.
        [&] { EXPECT_EQ(DialogDriver::Text(1002), Dir() + "Found/Browse.exe"); },
        [] { DialogDriver::Click("OK"); },
    });
    EXPECT_TRUE(OpenInternetPage(kAddress));
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(Profile("BROWSER", "BrowserPath"), program);
}

TEST_F(Browser, AFailedStartOrCancelOpensNothing) {
    const std::string program = Program("Found/Browse.exe");
    // The stale path makes the chain run on to the dialog, and Cancel must leave that entry as it
    // was.
    app->WriteProfileString("BROWSER", "BrowserPath", "C:\\gone\\browse.exe");
    DialogDriver::Script({[] { DialogDriver::Click("Cancel"); }});
    EXPECT_FALSE(OpenInternetPage(kAddress));
    EXPECT_EQ(Profile("BROWSER", "BrowserPath"), "C:\\gone\\browse.exe");

    // From here the recorder reports each start as failed, so a valid choice still ends in FALSE
    // and a message.
    recorder.fail = true;
    DialogDriver::Script({
        [&] { DialogDriver::Type(1002, program); },
        [] { DialogDriver::Click("OK"); },
    });
    EXPECT_FALSE(OpenInternetPage(kAddress));
    // The list holds this one message, so the cancelled dialog before it raised none.
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{"Could not execute " + Dir() + "Found/Browse.exe!"}));
}

TEST_F(Browser, SetUpOnlyStoresTheBrowser) {
    const std::string program = Program("Found/Browse.exe");
    DialogDriver::Script({
        [&] { DialogDriver::Type(1002, program); },
        [] { DialogDriver::Click("OK"); },
    });
    // The command brings up the same dialog with no address to open, so OK stores the path and
    // starts nothing.
    Command(ID_SETUP_BROWSER);
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_EQ(Profile("BROWSER", "BrowserPath"), program);

    DialogDriver::Script({
        [&] {
            EXPECT_EQ(DialogDriver::Text(1002), Dir() + "Found/Browse.exe");
            ::SetWindowText(DialogDriver::Control(1002), "");
        },
        [] { DialogDriver::Click("OK"); },
    });
    Command(ID_SETUP_BROWSER);
    // An emptied field is stored as an empty entry; the old path does not survive it.
    EXPECT_EQ(Profile("BROWSER", "BrowserPath"), "");
    EXPECT_TRUE(recorder.starts.empty());
}

} // namespace browser_launcher_test
