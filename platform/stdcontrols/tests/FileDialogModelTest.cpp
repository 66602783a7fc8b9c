/*
 * Exercises the logic behind a file dialog without any window, on real files in a temporary
 * directory. A test builds a model, puts text in its file name box as a user would, calls Ok and
 * checks the outcome, then reads the listing, folder or paths that the call left behind. Ok can
 * accept a name, refuse it with a message, ask before overwriting, or just move to another folder
 * or filter, so later steps on the same model start from the state the earlier ones left. The
 * fixture supplies the files and turns a listing into plain strings for comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/stdcontrols/FileDialogModel.h"
#include "platform/testing/TempDir.h"

using platform::FileDialogModel;
using Outcome = platform::FileDialogModel::Outcome;

namespace file_dialog_model_test {

// Three pairs of description and patterns, closed by "||". The blank after the semicolon in the
// second pair has to be trimmed by the parser. Filter indexes count from 1, so 2 is the text
// filter and 3 takes every file name.
const char* kFilter =
    "Business Files (*.qor)|*.qor|Text (*.txt;*.log)|*.txt; *.log|All Files (*.*)|*.*||";

// GoogleTest makes a new fixture for each test, so files one test adds never reach another. The
// mixed case of b.qor and A.QOR checks matching and sorting, and .hidden.qor fits the first filter
// yet must stay out of every listing.
struct Folder : ::testing::Test {
    void SetUp() override {
        for (const char* f : {"b.qor", "A.QOR", "notes.txt", ".hidden.qor", "run.log"})
            dir.write(f, "x");
        std::filesystem::create_directory(dir.file("Sub"));
        std::filesystem::create_directory(dir.file("alpha"));
        dir.write("Sub/inner.qor", "x");
    }
    // Pass true for opening and false for saving. The model comes back by value, so each call
    // starts with its own filter, typed text and paths.
    FileDialogModel Dialog(bool open, DWORD flags, const std::string& name = "") {
        FileDialogModel m(open, "qor", name, flags, kFilter);
        m.SetFolder(dir.win());
        return m;
    }
    // Brackets mark the folders, so one comparison checks kind, name and order together.
    std::vector<std::string> Names(const FileDialogModel& m) {
        std::vector<std::string> out;
        for (const auto& e : m.List())
            out.push_back(e.folder ? "[" + e.name + "]" : e.name);
        return out;
    }
    TempDir dir;
};

TEST(FileDialogFilters, ParsedFromTheFrameworkString) {
    auto filters = FileDialogModel::ParseFilters(kFilter);
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].description, "Business Files (*.qor)");
    EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.qor"}));
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.txt", "*.log"}));
    EXPECT_EQ(filters[2].patterns, (std::vector<std::string>{"*.*"}));
    EXPECT_TRUE(FileDialogModel::ParseFilters("").empty());
    EXPECT_EQ(FileDialogModel::ParseFilters("Only|*.x").size(), 1u); // no closing "||"

    FileDialogModel none(true, "", "", 0, "");
    EXPECT_EQ(none.Patterns(), (std::vector<std::string>{"*.*"}));
    FileDialogModel m(true, "", "", 0, kFilter);
    // Index 2 is kept, but 9 is past the three filters and falls back to the first instead of
    // stopping at the last.
    m.SetFilterIndex(2);
    EXPECT_EQ(m.FilterIndex(), 2);
    m.SetFilterIndex(9);
    EXPECT_EQ(m.FilterIndex(), 1);
}

TEST_F(Folder, ListsFoldersThenFilteredFilesInSortOrder) {
    FileDialogModel m = Dialog(true, 0);
    EXPECT_EQ(m.Folder(), dir.win());
    // Both groups sort without regard to case: a plain byte comparison would put Sub before alpha.
    EXPECT_EQ(Names(m), (std::vector<std::string>{"[alpha]", "[Sub]", "A.QOR", "b.qor"}));
    m.SetFilterIndex(2);
    EXPECT_EQ(Names(m), (std::vector<std::string>{"[alpha]", "[Sub]", "notes.txt", "run.log"}));
    m.SetFilterIndex(3);
    // Two folders plus b.qor, A.QOR, notes.txt and run.log.
    EXPECT_EQ(Names(m).size(), 6u); // no hidden files
}

TEST_F(Folder, AFilterForProgramsTakesTheFilesTheUserMayRun) {
    namespace fs = std::filesystem;
    dir.write("browser", "#!/bin/sh\n");
    dir.write("setup.exe", "x");
    // The execute permission is what makes browser count as a program; setup.exe is given none and
    // qualifies by its extension.
    fs::permissions(dir.file("browser"), fs::perms::owner_all);
    FileDialogModel m(true, "", "", 0, "Program|*.exe|Any File|*.*||");
    m.SetFolder(dir.win());
    // notes.txt and the business files are not programs; a run-able file
    // without an extension is, and so is a file named as one.
    EXPECT_EQ(Names(m), (std::vector<std::string>{"[alpha]", "[Sub]", "browser", "setup.exe"}));
    m.SetFilterIndex(2);
    EXPECT_EQ(Names(m).size(), 8u);
}

TEST_F(Folder, TypedWildcardsAndFoldersChangeTheListing) {
    FileDialogModel m = Dialog(true, OFN_FILEMUSTEXIST);
    m.SetFileNameText("*.txt");
    // A typed wildcard is not taken as a file name: it replaces the chosen filter, while folders
    // stay listed.
    EXPECT_EQ(m.Ok().outcome, Outcome::ChangedFilter);
    EXPECT_EQ(Names(m), (std::vector<std::string>{"[alpha]", "[Sub]", "notes.txt"}));
    m.SetFilterIndex(1);      // choosing a filter again drops the typed one
    m.SetFileNameText("sub"); // names of folders ignore case
    EXPECT_EQ(m.Ok().outcome, Outcome::ChangedFolder);
    EXPECT_EQ(m.Folder(), dir.win() + "\\Sub");
    EXPECT_EQ(m.FileNameText(), "");
    // inner.qor shows only because filter 1 was chosen again above; the typed *.txt would have
    // hidden it.
    EXPECT_EQ(Names(m), (std::vector<std::string>{"inner.qor"}));
    EXPECT_TRUE(m.Up());
    EXPECT_EQ(m.Folder(), dir.win());
    // One text can change both folder and filter. "alpha\.." cancels out, leaving Sub as the
    // folder and *.qor as the pattern, and the outcome reported is ChangedFilter.
    m.SetFileNameText(dir.win() + "\\alpha\\..\\Sub\\*.qor");
    EXPECT_EQ(m.Ok().outcome, Outcome::ChangedFilter);
    EXPECT_EQ(m.Folder(), dir.win() + "\\Sub");
    m.SetFileNameText("   ");
    EXPECT_EQ(m.Ok().outcome, Outcome::Nothing);
}

TEST_F(Folder, OpenTakesExistingFilesWithTheDefaultExtension) {
    // The last field holds the expected file name for an accepted case and the whole message for a
    // refused one.
    struct Case {
        const char* typed;
        Outcome outcome;
        const char* fileOrMessage;
    };
    // "b" gains the default extension, and "A.qor" finds A.QOR but keeps the spelling typed.
    // Refusals quote the typed text without an added extension, and a missing folder is reported
    // as a path error, not a file error.
    const Case cases[] = {
        {"b", Outcome::Accepted, "b.qor"},
        {"A.qor", Outcome::Accepted, "A.qor"},
        {"notes.txt", Outcome::Accepted, "notes.txt"},
        {"missing", Outcome::Refused,
         "missing\nFile not found.\nPlease verify the correct file name was given."},
        {"notes.", Outcome::Refused,
         "notes.\nFile not found.\nPlease verify the correct file name was given."},
        {"nofolder\\x.qor", Outcome::Refused,
         "nofolder\\x.qor\nPath not found.\nPlease verify the correct path was given."},
        {"a<b", Outcome::Refused, "a<b\nThe filename is not valid."},
    };
    for (const Case& c : cases) {
        FileDialogModel m = Dialog(true, OFN_FILEMUSTEXIST);
        m.SetFileNameText(c.typed);
        FileDialogModel::Result r = m.Ok();
        EXPECT_EQ(r.outcome, c.outcome) << c.typed;
        if (c.outcome == Outcome::Accepted) {
            EXPECT_EQ(m.FileName(), c.fileOrMessage);
            EXPECT_EQ(m.PathName(), dir.win() + "\\" + c.fileOrMessage);
        } else {
            EXPECT_EQ(r.message, c.fileOrMessage);
            EXPECT_TRUE(m.Paths().empty());
        }
    }
    // without OFN_FILEMUSTEXIST a new name is taken as it is
    FileDialogModel lax = Dialog(true, 0);
    lax.SetFileNameText("fresh");
    EXPECT_EQ(lax.Ok().outcome, Outcome::Accepted);
    // The default extension is added even though no such file exists: "fresh" becomes fresh.qor,
    // which matches the default, so the extension is not different.
    EXPECT_EQ(lax.FileTitle(), "fresh");
    EXPECT_EQ(lax.FileExt(), "qor");
    EXPECT_FALSE(lax.ExtensionDifferent());
}

TEST_F(Folder, ListedNamesWithLettersOutsideTheCodePageOpen) {
    // On disk in UTF-8; listed with a '?' for each letter without a
    // Windows-1252 form, accented letters as themselves.
    dir.write("\u8BA1\u5212.qor", "plan");
    dir.write("Caf\u00E9.qor", "cafe");
    std::filesystem::create_directory(dir.file("\u4E1A\u52A1"));
    FileDialogModel m = Dialog(true, OFN_FILEMUSTEXIST);
    EXPECT_EQ(Names(m), (std::vector<std::string>{"[??]", "[alpha]", "[Sub]", "??.qor", "A.QOR",
                                                  "b.qor", "Caf\xE9.qor"}));
    // The last name is typed with a capital accented letter and no extension, so the lookup must
    // ignore case beyond ASCII and still add .qor.
    for (const char* listed : {"??.qor", "Caf\xE9.qor", "Caf\xC9"}) {
        FileDialogModel open = Dialog(true, OFN_FILEMUSTEXIST);
        open.SetFileNameText(listed);
        EXPECT_EQ(open.Ok().outcome, Outcome::Accepted) << listed;
        // The expected name is the typed one up to its dot, plus .qor. Without a dot, find gives
        // npos and substr keeps the whole text.
        EXPECT_EQ(open.FileName(),
                  std::string(listed).substr(0, std::string(listed).find('.')) + ".qor");
    }
    // Saving over the listed file asks first, as for any other.
    FileDialogModel save = Dialog(false, OFN_OVERWRITEPROMPT);
    save.SetFileNameText("??.qor");
    EXPECT_EQ(save.Ok().outcome, Outcome::AskOverwrite);
    // The listed folder is entered; a pattern naming nothing still filters.
    FileDialogModel folder = Dialog(true, OFN_FILEMUSTEXIST);
    folder.SetFileNameText("??");
    EXPECT_EQ(folder.Ok().outcome, Outcome::ChangedFolder);
    EXPECT_EQ(folder.Folder(), dir.win() + "\\??");
    folder.Up();
    folder.SetFileNameText("?.qor");
    EXPECT_EQ(folder.Ok().outcome, Outcome::ChangedFilter);
    EXPECT_EQ(Names(folder),
              (std::vector<std::string>{"[??]", "[alpha]", "[Sub]", "A.QOR", "b.qor"}));
}

TEST_F(Folder, SaveAsksBeforeReplacingAFile) {
    FileDialogModel m = Dialog(false, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    m.SetFileNameText("b");
    FileDialogModel::Result r = m.Ok();
    EXPECT_EQ(r.outcome, Outcome::AskOverwrite);
    EXPECT_EQ(r.message, "b.qor already exists.\nDo you want to replace it?");
    // Ok leaves the choice pending and the paths empty; only Overwrite, called once the user
    // agrees, completes it.
    EXPECT_TRUE(m.Paths().empty());
    m.Overwrite();
    EXPECT_EQ(m.PathName(), dir.win() + "\\b.qor");

    FileDialogModel quiet = Dialog(false, 0);
    quiet.SetFileNameText("b.qor");
    EXPECT_EQ(quiet.Ok().outcome, Outcome::Accepted);
    FileDialogModel fresh = Dialog(false, OFN_OVERWRITEPROMPT);
    fresh.SetFileNameText("new.txt");
    EXPECT_EQ(fresh.Ok().outcome, Outcome::Accepted);
    // new.txt keeps its own extension instead of gaining .qor, and since the file does not exist
    // there is no question to ask.
    EXPECT_TRUE(fresh.ExtensionDifferent());
}

TEST_F(Folder, SeveralFilesWhenTheDialogAllowsThem) {
    FileDialogModel m = Dialog(true, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    m.ChooseFiles({"A.QOR", "b.qor"});
    // Chosen files become quoted names in the text, and Ok reads them back from there, so choosing
    // and typing take the same route.
    EXPECT_EQ(m.FileNameText(), "\"A.QOR\" \"b.qor\"");
    ASSERT_EQ(m.Ok().outcome, Outcome::Accepted);
    EXPECT_EQ(m.Paths(), (std::vector<std::string>{dir.win() + "\\A.QOR", dir.win() + "\\b.qor"}));

    // One missing file refuses the whole choice, although b.qor exists.
    m.SetFileNameText("\"b.qor\" \"gone.qor\"");
    EXPECT_EQ(m.Ok().outcome, Outcome::Refused);

    FileDialogModel single = Dialog(true, 0);
    single.ChooseFiles({"A.QOR", "b.qor"});
    // Without OFN_ALLOWMULTISELECT only the first of the chosen names is kept.
    EXPECT_EQ(single.FileNameText(), "A.QOR");
}

TEST_F(Folder, InitialNameMayCarryItsFolder) {
    // SetFolder is not called here: the folder comes from the initial name alone, which is split
    // into folder and file name.
    FileDialogModel m(true, "qor", dir.win() + "\\Sub\\inner.qor", OFN_FILEMUSTEXIST, kFilter);
    EXPECT_EQ(m.Folder(), dir.win() + "\\Sub");
    EXPECT_EQ(m.FileNameText(), "inner.qor");
    EXPECT_EQ(m.Ok().outcome, Outcome::Accepted);
}

} // namespace file_dialog_model_test
