// The business letters in the user's word processor and the companion
// planning program: which programs are found, what they are started with,
// and what the user sees when none is there.  Every start is recorded.
#include "app/core/CLetterSetupDlg.h"
#include "app/core/PlanProgram.h"
#include "app/testing/LaunchingProgram.h"
#include "controls/util/PathHelpers.h"
#include "platform/core/Registry.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/VersionInfo.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/XdgTree.h"
#include "platform/window/ControlStyles.h"

namespace letters_and_companion_test {

using platform::DialogDriver;

// Sets up what the program looks for outside itself: file types and versions in the registry, and
// desktop entries in a temporary XDG tree. Tests then read recorder.starts to see what would have
// been run.
class Outside : public LaunchingProgram {
protected:
    Outside() : LaunchingProgram(ERROR_ACCESS_DENIED) {}
    void BeforeStart() override { xdg = std::make_unique<XdgTree>(); }
    // The letters lie in the program's own LETTERS folder, so they are removed one by one and the
    // folder stays.
    void TearDown() override {
        for (const std::string& letter : letters)
            std::filesystem::remove(letter);
        xdg.reset();
        LaunchingProgram::TearDown();
    }
    // Files of `extension` open with `program` (a Windows path).
    static void Register(const std::string& extension, const std::string& program) {
        // Two keys make the link. For "doc", ".doc" names the type "docfile", and
        // "docfile\shell\open\command" holds the command line.
        const std::string type = extension + "file";
        // A failed ASSERT returns only from this helper; the calling test runs on.
        ASSERT_EQ(
            RegSetValue(HKEY_CLASSES_ROOT, ("." + extension).c_str(), REG_SZ, type.c_str(), 0),
            ERROR_SUCCESS);
        // The quotes keep a path with spaces in one piece; %1 is where the document's name goes.
        const std::string command = "\"" + program + "\" \"%1\"";
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, (type + "\\shell\\open\\command").c_str(), REG_SZ,
                              command.c_str(), 0),
                  ERROR_SUCCESS);
    }
    // Records a version as a string value named by the program's full Windows path, so the path
    // must be the one given to Register.
    static void SetVersion(const std::string& program, const std::string& version) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QOR_FILE_VERSIONS_KEY, 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size of a REG_SZ value counts the closing null, hence the added one.
        RegSetValueEx(key, program.c_str(), 0, REG_SZ,
                      reinterpret_cast<const BYTE*>(version.c_str()),
                      static_cast<DWORD>(version.size() + 1));
        RegCloseKey(key);
    }
    // A letter in the program's LETTERS folder, removed when the test ends;
    // its host path.
    std::string Letter(const std::string& name) {
        CString dir;
        GetProgramDir(dir);
        const std::string host = platform::ToHostPath(std::string(dir) + "LETTERS");
        std::filesystem::create_directories(host);
        // Noted before the file is written, so TearDown also covers a letter whose creation
        // failed; removing a missing file is no error.
        letters.push_back(host + "/" + name);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(letters.back()) << "Dear customer,\r\n";
        return letters.back();
    }
    std::vector<std::string> letters;
    // Programs found through the registry come back in upper case, so expected paths pass through
    // here. The cast to unsigned char is needed because toupper is undefined for negative values.
    static std::string Upper(std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    std::unique_ptr<XdgTree> xdg;
};

TEST_F(Outside, CandidatesAreFoundByTheirExtensionsAndNames) {
    // The slots of m_programs follow the file types: 0 for "doc", 1 for "wpd", 2 for "lwp" or
    // "sam", 3 for "wri". The first three also check the program's name, while "wri" takes any
    // program.
    Register("doc", Program("Office/WINWORD.EXE"));
    Register("wpd", Program("Corel/Writer.exe")); // not WordPerfect's name
    Register("sam", Program("Lotus/AMIPRO.EXE"));
    Register("wri", Program("Accessories/anything.exe"));
    CLetterSetupDlg dlg;
    dlg.LoadSettings();
    EXPECT_EQ(std::string(dlg.m_programs[0]), Upper(Program("Office/WINWORD.EXE")));
    EXPECT_EQ(dlg.m_programs[1], "");
    EXPECT_EQ(std::string(dlg.m_programs[2]), Upper(Program("Lotus/AMIPRO.EXE")));
    EXPECT_EQ(std::string(dlg.m_programs[3]), Upper(Program("Accessories/anything.exe")));

    // "lwp" answers first: a program there without the name keeps "sam" out.
    Register("lwp", Program("Lotus/viewer.exe"));
    // The settings are loaded again because the registry changed after the first call. The AMIPRO
    // entry for "sam" is still registered, yet slot 2 is now empty.
    dlg.LoadSettings();
    EXPECT_EQ(dlg.m_programs[2], "");
}

TEST_F(Outside, TheDesktopsRichTextProgramStandsInForWordPad) {
    const std::string writer = xdg->Program("writer");
    xdg->Write("share/applications/writer.desktop", "[Desktop Entry]\nExec=writer %U\n");
    xdg->Write("config/mimeapps.list", "[Default Applications]\ntext/rtf=writer.desktop\n");
    CLetterSetupDlg dlg;
    dlg.LoadSettings();
    // The slot holds a Windows path even for a desktop program, so it is converted before it is
    // compared with the host path.
    EXPECT_EQ(platform::ToHostPath(std::string(dlg.m_programs[3])), writer);
    // A program registered for "wri" comes first.
    Register("wri", Program("Accessories/write.exe"));
    dlg.LoadSettings();
    EXPECT_EQ(std::string(dlg.m_programs[3]), Upper(Program("Accessories/write.exe")));
}

TEST_F(Outside, TheFirstLetterAsksForTheWordProcessorOnce) {
    const std::string writer = xdg->Program("writer");
    xdg->Write("share/applications/writer.desktop", "[Desktop Entry]\nExec=writer %U\n");
    xdg->Write("config/mimeapps.list", "[Default Applications]\napplication/rtf=writer.desktop\n");
    const std::string reminder = Letter("QORTEST REMINDER.RTF");
    const std::string due = Letter("QORTEST PAYMENT DUE.TXT");
    int shown = 0;
    // The steps run while Navigate below is held in the dialog: the first inspects it and picks
    // WordPad, the second confirms. The count in shown proves that the second letter brings no
    // dialog.
    DialogDriver::Script({
        [&] {
            ++shown;
            // Over the program's window, not over its caption and edge.
            RECT dialog{}, frame{};
            ::GetWindowRect(DialogDriver::Active(), &dialog);
            Frame()->GetWindowRect(&frame);
            EXPECT_TRUE(dialog.left > frame.left && dialog.top > frame.top &&
                        dialog.right < frame.right && dialog.bottom < frame.bottom)
                << dialog.left << "," << dialog.top << " in " << frame.left << "," << frame.top;
            // Nothing is registered for "doc", so Word can't be chosen. WordPad can, through the
            // desktop's rich text program, and the path stays disabled until Other is picked.
            EXPECT_FALSE(::IsWindowEnabled(DialogDriver::Control(CLetterSetupDlg::IDC_WORD)));
            EXPECT_TRUE(::IsWindowEnabled(DialogDriver::Control(CLetterSetupDlg::IDC_WORDPAD)));
            EXPECT_FALSE(::IsWindowEnabled(DialogDriver::Control(CLetterSetupDlg::IDC_PATH)));
            DialogDriver::Click(CLetterSetupDlg::IDC_WORDPAD);
        },
        [] { DialogDriver::Click("OK"); },
    });
    CQORNavigator* nav = Doc()->GetNavigator();
    EXPECT_TRUE(nav->Navigate(nullptr, "/BUSLETTER/QORTEST REMINDER"));
    EXPECT_EQ(shown, 1);
    // The stored choice is the slot number plus one: WordPad is slot 3 and is saved as 4. 0 means
    // nothing usable was chosen, and 5 is the Other program.
    EXPECT_EQ(Profile("Settings", "WordProcessorSelected"), "4");
    EXPECT_EQ(Profile("Settings", "WordProcessorFormat"), "1");
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].program, writer);
    // The first argument is the program itself, so two arguments mean exactly one letter.
    ASSERT_EQ(recorder.starts[0].arguments.size(), 2u);
    EXPECT_EQ(recorder.starts[0].arguments[1], reminder);

    // Later letters open at once.
    app->WriteProfileInt("Settings", "WordProcessorFormat", 2);
    EXPECT_TRUE(nav->Navigate(nullptr, "/BUSLETTER/QORTEST PAYMENT DUE"));
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(recorder.starts.size(), 2u);
    ASSERT_EQ(recorder.starts[1].arguments.size(), 2u);
    EXPECT_EQ(recorder.starts[1].arguments[1], due);
    // A name that leaves the letters folder opens nothing.
    EXPECT_FALSE(OpenBusinessLetter("..\\..\\WIN"));
    EXPECT_EQ(recorder.starts.size(), 2u);
}

TEST_F(Outside, AnEmptyOtherProgramOrAMissingOneAsksAgain) {
    int shown = 0;
    DialogDriver::Script({
        [&] {
            ++shown;
            DialogDriver::Click(CLetterSetupDlg::IDC_OTHER);
        },
        [] {
            EXPECT_TRUE(::IsWindowEnabled(DialogDriver::Control(CLetterSetupDlg::IDC_PATH)));
            DialogDriver::Click(CLetterSetupDlg::IDC_TXT);
        },
        [] { DialogDriver::Click("OK"); },
    });
    // OK with Other chosen and no path counts as handled, so the result is TRUE although nothing
    // starts. The choice is saved as 0, while the format is still kept.
    EXPECT_TRUE(OpenBusinessLetter("REMINDER"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Profile("Settings", "WordProcessorSelected"), "0");
    EXPECT_EQ(Profile("Settings", "WordProcessorFormat"), "2");
    EXPECT_TRUE(recorder.starts.empty());

    // A stored program that has gone asks again; Cancel opens nothing.
    app->WriteProfileString("Settings", "WordProcessorPath", "C:\\gone\\writer.exe");
    app->WriteProfileInt("Settings", "WordProcessorSelected", 5);
    DialogDriver::Script({
        [&] {
            ++shown;
            // The dialog shows the stored Windows path in the desktop's form, without the drive.
            // The text format is still checked from the first half of this test.
            EXPECT_EQ(DialogDriver::Text(CLetterSetupDlg::IDC_PATH), "/gone/writer.exe");
            EXPECT_EQ(
                SendMessage(DialogDriver::Control(CLetterSetupDlg::IDC_TXT), BM_GETCHECK, 0, 0),
                BST_CHECKED);
        },
        [] { DialogDriver::Click("Cancel"); },
    });
    EXPECT_FALSE(OpenBusinessLetter("REMINDER"));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(recorder.starts.empty());
}

TEST_F(Outside, AnOtherProgramTypedAsTheDesktopShowsItIsKeptInTheProgramsForm) {
    const std::string other = Program("Tools/editor.exe");
    Letter("QORTEST REMINDER.RTF");
    DialogDriver::Script({
        [] { DialogDriver::Click(CLetterSetupDlg::IDC_OTHER); },
        [&] { DialogDriver::Type(CLetterSetupDlg::IDC_PATH, Dir() + "Tools/editor.exe"); },
        [] { DialogDriver::Click("OK"); },
    });
    EXPECT_TRUE(OpenBusinessLetter("REMINDER"));
    // The path is typed in host form, stored in Windows form and turned back into host form for
    // the start.
    EXPECT_EQ(Profile("Settings", "WordProcessorPath"), other);
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].program, Dir() + "Tools/editor.exe");
}

TEST_F(Outside, AFailedStartNamesTheProgram) {
    const std::string other = Program("Tools/editor.exe");
    // With program, choice and format all stored, the dialog is skipped and the start itself is
    // what fails.
    app->WriteProfileString("Settings", "WordProcessorPath", other.c_str());
    app->WriteProfileInt("Settings", "WordProcessorSelected", 5);
    app->WriteProfileInt("Settings", "WordProcessorFormat", 1);
    recorder.fail = true;
    // The result is TRUE even though the start failed; the user learns of it from the message box
    // alone.
    EXPECT_TRUE(OpenBusinessLetter("REMINDER"));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Unable to run program:\n" + other}));
}

TEST_F(Outside, TheCompanionProgramNeedsARecentVersion) {
    struct Case {
        // The cases show that "ksn" is accepted at 3.0 but "rdv" at 3.0 is not. When both qualify
        // the higher version wins, and a tie goes to "rdv": 3.2 and 3.2 give "rdv", while 3.0 and
        // 3.0 give "ksn".
        const char* ksn; // version of the "ksn" program, "" none, "-" not registered
        const char* rdv;
        const char* chosen; // "ksn", "rdv" or "" (the information page)
    };
    const Case cases[] = {
        {"3.0", "-", "ksn"},   {"-", "3.0", ""}, {"3.2", "3.2", "rdv"},
        {"4.0", "3.5", "ksn"}, {"", "-", ""},    {"2.9", "3.1", "rdv"},
        {"3.0", "3.0", "ksn"}, {"-", "-", ""},   {"3.1", "4.0", "rdv"},
    };
    const std::string ksn = Program("Kestrelon/KSN.EXE");
    const std::string rdv = Program("Kestrelon/Old/RDV.EXE");
    for (const Case& c : cases) {
        // Each case starts without the previous one's registrations and versions. The "ksnfile"
        // and "rdvfile" keys may stay, since without the extension key nothing leads to them.
        RegDeleteKey(HKEY_CLASSES_ROOT, ".ksn");
        RegDeleteKey(HKEY_CLASSES_ROOT, ".rdv");
        RegDeleteKey(HKEY_LOCAL_MACHINE, QOR_FILE_VERSIONS_KEY);
        for (const auto& [extension, program, version] :
             {std::tuple{"ksn", ksn, c.ksn}, std::tuple{"rdv", rdv, c.rdv}}) {
            if (std::string(version) == "-")
                continue;
            Register(extension, program);
            // An empty version leaves the program registered but without a version entry, which
            // must count as not found.
            if (*version)
                SetVersion(program, version);
        }
        CString found;
        const BOOL ok = FindPlanProgram(found);
        const std::string want = std::string(c.chosen) == "ksn"   ? Upper(ksn)
                                 : std::string(c.chosen) == "rdv" ? Upper(rdv)
                                                                  : "";
        EXPECT_EQ(ok, !want.empty()) << c.ksn << " " << c.rdv;
        EXPECT_EQ(std::string(found), want) << c.ksn << " " << c.rdv;
    }
}

TEST_F(Outside, PlanDocumentsStartTheCompanionInItsFolder) {
    const std::string ksn = Program("Kestrelon/KSN.EXE");
    Register("ksn", ksn);
    SetVersion(ksn, "3.0");
    CQORNavigator* nav = Doc()->GetNavigator();
    EXPECT_TRUE(nav->Navigate(nullptr, "/KSNDOC/PLAN ONE"));
    ASSERT_EQ(recorder.starts.size(), 1u);
    // The program is started by its real spelling on disk, although the registry lookup gives the
    // path in upper case, as the first argument below shows.
    EXPECT_EQ(recorder.starts[0].program, Dir() + "Kestrelon/KSN.EXE");
    // The plan's name gets the extension .CSI and stays one argument in spite of its space.
    EXPECT_EQ(recorder.starts[0].arguments,
              (std::vector<std::string>{Upper(ksn), "/lv", "/lc", "PLAN ONE.CSI"}));
    EXPECT_EQ(recorder.starts[0].directory, Dir() + "Kestrelon");

    // Alone: no parameters and no verb.
    Command(ID_GO_KESTRELON);
    ASSERT_EQ(recorder.starts.size(), 2u);
    EXPECT_EQ(recorder.starts[1].arguments.size(), 1u);
    EXPECT_EQ(recorder.starts[1].directory, Dir() + "Kestrelon");
}

TEST_F(Outside, WithoutACompanionTheInformationPageOpens) {
    CQORNavigator* nav = Doc()->GetNavigator();
    // Navigate still succeeds, because the information page takes the place of the plan.
    EXPECT_TRUE(nav->Navigate(nullptr, "/KSNDOC/PLAN1"));
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_EQ(std::string(nav->GetCurrentUrl()), "/EXPHELP/ADV_KSN");

    // A name that would break out of its quotes or folder starts nothing.
    const std::string ksn = Program("Kestrelon/KSN.EXE");
    // A suitable companion is now present, so only the name can keep it from starting.
    Register("ksn", ksn);
    SetVersion(ksn, "3.0");
    // Leaves the information page first; otherwise the address checked below would still be there
    // from the first half and prove nothing.
    nav->Navigate(nullptr, "/CPuzzleView");
    LaunchPlanProgram("x\" /evil \"y");
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_EQ(std::string(nav->GetCurrentUrl()), "/EXPHELP/ADV_KSN");
}

} // namespace letters_and_companion_test
