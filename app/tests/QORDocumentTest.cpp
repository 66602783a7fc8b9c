// The business file through the program's commands: New, Open, Save and
// their failures, and the view on screen, which is asked before anything is
// cleared and never outlives the contents it was built for.
#include "app/CDefaultView.h"
#include "app/CPuzzleView.h"
#include "app/core/CBusinessFile.h"
#include "app/testing/CommitAskedView.h"
#include "app/testing/QORProgramFixture.h"
#include "forms/CFormsListView.h"
#include "platform/core/CArchive.h"
#include "platform/core/CMemFile.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCreateContext.h"

#include <unistd.h>

#include <functional>

namespace qor_document_test {

using platform::Desktop;

// A view holding an edit: it refuses to be left while `refuse` is set, and
// commits its edit into its document when asked.
class EditingView : public CommitAskedView {
    // Pairs with IMPLEMENT_DYNCREATE below to give the view its run-time class, by whose name the
    // tests recognise it on screen.
    DECLARE_DYNCREATE(EditingView)
public:
    // Static, so a test can switch the refusal on without holding a pointer to the view that Edit
    // made.
    static BOOL refuse;

protected:
    // A nonzero answer keeps the view in place and leaves the document untouched; zero lets the
    // caller go on. The refusal comes first, so a refused request neither stores the edit nor
    // marks the document modified.
    LRESULT OnCommitField() override {
        if (refuse)
            return 1;
        auto* doc = static_cast<CQORDoc*>(GetDocument());
        // Stores the four letters without a terminating zero. The flag set next is what makes the
        // document ask about saving the edit.
        doc->GetDataObject()->SetValue("TFD_EDIT", "late", 4);
        doc->SetModifiedFlag();
        return 0;
    }
};
IMPLEMENT_DYNCREATE(EditingView, CView)
BOOL EditingView::refuse = FALSE;

class QORDocument : public QORProgram {
protected:
    // The statics outlive a test, so a refusal or a count left by the one before is cleared ahead
    // of the start. The assertion in SetUp keeps the test body from running if the program did not
    // start.
    void SetUp() override {
        QORProgram::SetUp();
        EditingView::refuse = FALSE;
        EditingView::asked = 0;
        ASSERT_TRUE(Start());
    }
    void Edit() { ASSERT_TRUE(Frame()->SwitchView(new EditingView)); }
    std::string Title() const {
        CString t;
        Frame()->GetWindowText(t);
        return std::string(t);
    }
};

TEST_F(QORDocument, NewOpenAndSaveKeepTheNamedValues) {
    EXPECT_EQ(Title(), "Untitled - Quorvane");
    SetText("TFD_COMPANY", "Acme Tools");
    // An untitled document has no path to save to, so the name is laid ready before the command.
    NextFileName() = std::string(WinFile("acme.qor"));
    Command(ID_FILE_SAVE);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Title(), "acme.qor - Quorvane");
    // The length is given because the bytes begin with a zero, at which a string built from the
    // literal alone would end, leaving it empty.
    EXPECT_EQ(ReadBytes(File("acme.qor")).substr(0, 4), std::string("\0\0\1\0", 4));

    Command(ID_FILE_NEW);
    EXPECT_EQ(Text("TFD_COMPANY"), "");
    EXPECT_EQ(Title(), "Untitled - Quorvane");
    EXPECT_EQ(ViewClass(), "CPuzzleView");
    // The last file stays until the next clearing names the new document.
    ASSERT_NE(app->OpenDocumentFile(WinFile("acme.qor")), nullptr);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Text("TFD_COMPANY"), "Acme Tools");
    EXPECT_EQ(ViewClass(), "CPuzzleView");
    EXPECT_EQ(Profile("Last File", "Last File"), std::string(WinFile("acme.qor")));
}

// Saves through the link, then opens the target by its own name: if the save had replaced the link
// with a file, acme.qor would still hold the old text.
TEST_F(QORDocument, AFileOpenedThroughALinkIsSavedWhereTheLinkPoints) {
    SetText("TFD_COMPANY", "Acme Tools");
    NextFileName() = std::string(WinFile("acme.qor"));
    Command(ID_FILE_SAVE);
    // The target is relative, so it resolves from the link's own folder and not from the working
    // directory of the test.
    ASSERT_EQ(::symlink("acme.qor", File("link.qor").c_str()), 0);
    ASSERT_NE(app->OpenDocumentFile(WinFile("link.qor")), nullptr);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Text("TFD_COMPANY"), "Acme Tools");
    SetText("TFD_COMPANY", "Acme Tools and Dies");
    Command(ID_FILE_SAVE);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(std::filesystem::is_symlink(File("link.qor")));
    // New comes first because opening the file that is already open keeps the contents in memory,
    // and the check must read them from disk.
    Command(ID_FILE_NEW);
    ASSERT_NE(app->OpenDocumentFile(WinFile("acme.qor")), nullptr);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Text("TFD_COMPANY"), "Acme Tools and Dies");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir() + "files"), {}), 2)
        << "the file and its link, no temporary";
}

TEST_F(QORDocument, NewAsksToSaveChangesAndCancelKeepsEverything) {
    SetText("TFD_COMPANY", "Acme Tools");
    // The answer is queued before the command, since the command does not return until its
    // question has been answered.
    platform::MessageBoxScript::Answer(IDCANCEL);
    Command(ID_FILE_NEW);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("Save changes"), std::string::npos) << Boxes()[0];
    EXPECT_EQ(Text("TFD_COMPANY"), "Acme Tools");
    EXPECT_TRUE(Doc()->IsModified());

    // The document is still modified after the cancel, so the same command asks again; No drops
    // the change and lets the clearing go ahead.
    platform::MessageBoxScript::Answer(IDNO);
    Command(ID_FILE_NEW);
    EXPECT_EQ(Text("TFD_COMPANY"), "");
    EXPECT_FALSE(Doc()->IsModified());
}

// A business file holding just these values.
std::string BusinessFileOf(const std::vector<std::pair<const char*, std::string>>& values) {
    CQORDataObject data;
    // The size is passed as a WORD, so a value must stay below 65536 bytes to be stored whole.
    for (const auto& [name, bytes] : values)
        data.SetValue(name, bytes.data(), static_cast<WORD>(bytes.size()));
    CMemFile file;
    {
        // The archive buffers what it is given. It is closed and gone before the length is taken,
        // otherwise the last bytes could be missing from the file.
        CArchive ar(&file, CArchive::store);
        // The version goes in ahead of the data, the order in which the loader expects them.
        ar << CBusinessFile::kVersion;
        data.Serialize(ar);
        ar.Close();
    }
    std::string bytes(file.GetLength(), '\0');
    // Writing left the position at the end of the file, where a read would give nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Makes one good file, derives broken copies from it and opens each in turn. Each failure must
// give one message box, an empty untitled document on the start page, and an unchanged file on
// disk.
TEST_F(QORDocument, ADamagedFileLeavesANewDocumentAndTheFileAsItWas) {
    // A form whose first copy the damaged form state below says holds data;
    // the module's forms are counted when it is bound.
    module.AddForm("I0QOUSAA", {3, 2, 2, 2, 2, 2, 2, 2, 2}, 2);
    Exit();
    NewApp();
    ASSERT_TRUE(Start());
    SetText("TFD_COMPANY", "Acme Tools");
    // The item puts a CToDoListItem object into the file, and with it the class name that two of
    // the cases damage.
    Doc()->GetDataObject()->GetToDoList()->AddItem("File the annual report", "/FORMSLIST");
    NextFileName() = std::string(WinFile("good.qor"));
    Command(ID_FILE_SAVE);
    const std::string good = ReadBytes(File("good.qor"));
    const size_t className = good.find("CToDoListItem");
    ASSERT_NE(className, std::string::npos);
    std::string badClass = good, badSchema = good;
    // The name has 13 letters, so index 12 is the last: CToDoListItem becomes CToDoListItex. Its
    // length stays the same, so the stored length still fits and just the lookup of the class
    // fails.
    badClass[className + 12] = 'x';
    // The schema is the WORD before the name's length.
    badSchema[className - 4] = '\x07';
    // Messages name the file as the desktop shows it.
    const std::string path = File("bad.qor");
    struct Case {
        const char* what;
        std::string bytes;
        std::string first;  // the framework's text
        std::string second; // which file and what was wrong
    };
    // The large count overwrites bytes 4 to 7 with ff ff ff 7f, which read low byte first is
    // 2147483647, far more values than follow, so the loader runs into the end of the file. The
    // bad class name case gives just the path as its second text, leaving the rest of the message
    // open.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "Unexpected file format.",
         path + ": Reached end of file while reading an object."},
        {"count too large", good.substr(0, 4) + std::string("\xff\xff\xff\x7f", 4) + good.substr(8),
         "Unexpected file format.", path + ": Reached end of file while reading an object."},
        {"bad class name", badClass, "Unexpected object encountered while reading " + path + ".",
         path + ": "},
        {"bad schema", badSchema, "Unable to read " + path + ": it was written by a newer program.",
         path + ": Tried to read an object with a different version of the class. (CToDoListItem)"},
        {"damaged form copy", BusinessFileOf({{"MOD_FS", "\x01"}, {"MOD_FD 001 001", "x"}}),
         "Insufficient memory to perform operation.",
         path + ": The form values stored in the file are damaged."},
        {"empty", "", "Unexpected file format.",
         path + ": Reached end of file while reading an object."},
    };
    for (const Case& c : cases) {
        WriteBytes(File("bad.qor"), c.bytes);
        Command(ID_FILE_NEW);
        // This value must be gone after the failed open, which shows that the old contents do not
        // come back.
        SetText("TFD_OTHER", "kept?");
        // A modified document would ask to be saved first, and that question would count as a
        // second box.
        Doc()->SetModifiedFlag(FALSE);
        // Drops the boxes recorded so far, so that the count below is for this case alone.
        platform::MessageBoxScript::Reset();
        EXPECT_EQ(app->OpenDocumentFile(WinFile("bad.qor")), nullptr) << c.what;
        Desktop::PumpUntilIdle();
        ASSERT_EQ(Boxes().size(), 1u) << c.what;
        const std::string box = Boxes()[0];
        const size_t newline = box.find('\n');
        ASSERT_NE(newline, std::string::npos) << c.what << ": " << box;
        EXPECT_EQ(box.substr(0, newline), c.first) << c.what;
        // Compares just as many characters as the case gives, because the message may go on, for
        // example with the offset.
        EXPECT_EQ(box.substr(newline + 1, c.second.size()), c.second) << c.what << ": " << box;
        EXPECT_EQ(box.find('\\'), std::string::npos) << c.what << ": " << box;
        // The form copy case is a well-formed archive whose values are wrong, so its message is
        // not required to name an offset.
        if (std::string(c.what) != "damaged form copy") {
            EXPECT_NE(box.find(" at offset "), std::string::npos) << c.what << ": " << box;
        }
        // Zero covers both the value set before the open and whatever had been read before the
        // failure.
        EXPECT_EQ(Doc()->GetDataObject()->GetValueCount(), 0) << c.what;
        EXPECT_TRUE(Doc()->GetPathName().IsEmpty()) << c.what;
        EXPECT_EQ(ViewClass(), "CPuzzleView") << c.what;
        EXPECT_EQ(ReadBytes(File("bad.qor")), c.bytes) << c.what;
    }
    EXPECT_EQ(ReadBytes(File("good.qor")), good);
}

TEST_F(QORDocument, AFailedSaveKeepsTheValuesAndTheFileOnDisk) {
    SetText("TFD_COMPANY", "Acme Tools");
    NextFileName() = std::string(WinFile("kept.qor"));
    Command(ID_FILE_SAVE);
    const std::string onDisk = ReadBytes(File("kept.qor"));
    SetText("TFD_COMPANY", "Acme Tools and Dies");
    // The module's form state cannot be copied out: the save fails.
    holder.BindDocument(nullptr);
    Command(ID_FILE_SAVE);
    // Bound again straight after the command, so that the binding is missing for the save alone.
    holder.BindDocument(Doc()->GetDataObject());
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Text("TFD_COMPANY"), "Acme Tools and Dies");
    EXPECT_TRUE(Doc()->IsModified());
    // The comparison covers the whole file, so a save that emptied or half wrote it before failing
    // would show.
    EXPECT_EQ(ReadBytes(File("kept.qor")), onDisk);
}

TEST_F(QORDocument, ARefusingViewKeepsItsPlaceAndTheDocument) {
    SetText("TFD_COMPANY", "Acme Tools");
    NextFileName() = std::string(WinFile("refuse.qor"));
    Command(ID_FILE_SAVE);
    // The open step needs a file other than the open one, since opening the same file again leaves
    // the view where it is.
    WriteBytes(File("other.qor"), ReadBytes(File("refuse.qor")));
    Edit();
    EditingView::refuse = TRUE;
    CQORNavigator* nav = Doc()->GetNavigator();
    // The history is held by reference, so its size read in the loop is the current one, while
    // depth and paths keep the figures from before the steps.
    const CStringArray& history = nav->GetHistory();
    const int depth = nav->GetDepth();
    const int paths = static_cast<int>(history.GetSize());

    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"navigate", [&] { EXPECT_FALSE(nav->Navigate(nullptr, "/FORMSLIST")); }},
        {"new", [&] { Command(ID_FILE_NEW); }},
        {"open", [&] { EXPECT_EQ(app->OpenDocumentFile(WinFile("other.qor")), nullptr); }},
        {"return to main", [&] { Command(ID_GO_RETURN_TO_MAIN); }},
        {"to-do list", [&] { Command(ID_GO_TODO_LIST); }},
        {"close", [&] { Frame()->SendMessage(WM_CLOSE); }},
        {"in the background",
         [&] {
             // This step comes last because nothing makes the program active again afterwards.
             Frame()->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
             EXPECT_FALSE(Frame()->IsAppActive());
             EXPECT_FALSE(nav->Navigate(nullptr, "/FORMSLIST"));
         }},
    };
    for (const Step& s : steps) {
        const int before = EditingView::asked;
        s.act();
        Desktop::PumpUntilIdle();
        // If the close had gone through there would be no frame, and the checks that follow use
        // it.
        ASSERT_NE(Frame(), nullptr) << s.what;
        // The count must grow in each step; without this, a command that did nothing at all would
        // pass as a refusal.
        EXPECT_GT(EditingView::asked, before) << s.what << ": the view was not asked";
        EXPECT_EQ(ViewClass(), "EditingView") << s.what;
        EXPECT_EQ(Text("TFD_COMPANY"), "Acme Tools") << s.what;
        EXPECT_EQ(nav->GetDepth(), depth) << s.what;
        EXPECT_EQ(static_cast<int>(history.GetSize()), paths) << s.what;
    }
    // The view is asked before the question about saving, so a refusal brings up no box.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(QORDocument, TheOldViewCommitsBeforeTheContentsAreClearedNeverAfter) {
    // Each way to new contents: the edit lands in the old document (which
    // asks to save it) and never in the new one.
    SetText("TFD_COMPANY", "Acme Tools");
    NextFileName() = std::string(WinFile("first.qor"));
    Command(ID_FILE_SAVE);
    WriteBytes(File("second.qor"), ReadBytes(File("first.qor")));
    // Each time another file than the one open: the recent list holds the
    // second file, then the first.
    const std::function<void()> ways[] = {
        [&] { Command(ID_FILE_NEW); },
        [&] { app->OpenDocumentFile(WinFile("second.qor")); },
        [&] { Command(ID_FILE_MRU_FILE1 + 1); },
    };
    for (const auto& way : ways) {
        // Each way ends on the start page, so the editing view has to be put up anew.
        Edit();
        platform::MessageBoxScript::Reset();
        platform::MessageBoxScript::Answer(IDNO);
        way();
        Desktop::PumpUntilIdle();
        // The document is unmodified when each way starts, so the one question can come just from
        // the edit committed on the way out. No box would mean that the commit came too late or
        // not at all.
        EXPECT_EQ(Boxes().size(), 1u) << "the committed edit asks to be saved";
        // An edit committed after the clearing would be found here, in the new contents.
        EXPECT_FALSE(Doc()->GetDataObject()->HasValue("TFD_EDIT"));
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(ViewClass(), "CPuzzleView");
    }
}

TEST_F(QORDocument, ACancelledEndOfSessionForgetsItsApproval) {
    Edit();
    // The view's committed edit is not to be saved.
    platform::MessageBoxScript::Answer(IDNO);
    // A nonzero result agrees to the end of the session. To get there the view commits its edit,
    // the document asks to save it, and the queued No lets it close.
    EXPECT_NE(Frame()->SendMessage(WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_TRUE(Frame()->IsShutdownApproved());
    EXPECT_EQ(ViewClass(), "CDefaultView") << "the document was closed for the end";
    // FALSE says that the session goes on after all, so the approval must be withdrawn; one that
    // stayed could let a later close pass without asking the view.
    Frame()->SendMessage(WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(Frame()->IsShutdownApproved());
    EXPECT_EQ(ViewClass(), "CPuzzleView") << "the user carries on";
    // So the next close asks the view again, and a refusal keeps the program.
    Edit();
    EditingView::refuse = TRUE;
    Frame()->SendMessage(WM_CLOSE);
    Desktop::PumpUntilIdle();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(ViewClass(), "EditingView");
    // A refusing view refuses the end of the session too.
    EXPECT_EQ(Frame()->SendMessage(WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_FALSE(Frame()->IsShutdownApproved());
}

TEST_F(QORDocument, OpeningTheFileThatIsOpenKeepsItsChangesAndThePlaceShown) {
    SetText("TFD_COMPANY", "Acme Tools");
    NextFileName() = std::string(WinFile("acme.qor"));
    Command(ID_FILE_SAVE);
    ASSERT_EQ(::symlink("acme.qor", File("link.qor").c_str()), 0);
    // Each way gives back the document it ends with, to be compared with the open one. A menu
    // command returns none, so the recent list entry hands over the current document itself.
    const std::pair<const char*, std::function<CDocument*()>> ways[] = {
        {"open", [&] { return app->OpenDocumentFile(WinFile("acme.qor")); }},
        {"open through a link", [&] { return app->OpenDocumentFile(WinFile("link.qor")); }},
        {"recent list",
         [&] {
             Command(ID_FILE_MRU_FILE1);
             return Doc();
         }},
    };
    for (const auto& [what, way] : ways) {
        SetText("TFD_COMPANY", "Acme Tools and Dies");
        // Moves off the start page, because a reload would show itself by going back there.
        Command(ID_GO_FORMS_LIST);
        ASSERT_EQ(ViewClass(), "CFormsListView") << what;
        platform::MessageBoxScript::Reset();
        EXPECT_EQ(way(), Doc()) << what;
        Desktop::PumpUntilIdle();
        EXPECT_TRUE(Boxes().empty()) << what << ": " << (Boxes().empty() ? "" : Boxes()[0]);
        // The file on disk still says Acme Tools, so the longer name proves that nothing was read
        // again.
        EXPECT_EQ(Text("TFD_COMPANY"), "Acme Tools and Dies") << what;
        EXPECT_TRUE(Doc()->IsModified()) << what;
        EXPECT_EQ(ViewClass(), "CFormsListView") << what;
        // Opening through the link must not change the document's path to the link's name.
        EXPECT_EQ(Doc()->GetPathName(), WinFile("acme.qor")) << what;
    }
    // Another file still takes the open document's place, after the question.
    WriteBytes(File("other.qor"), ReadBytes(File("acme.qor")));
    platform::MessageBoxScript::Answer(IDNO);
    ASSERT_NE(app->OpenDocumentFile(WinFile("other.qor")), nullptr);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Boxes().size(), 1u);
    // The copy was made from the saved file, so it has the shorter name; the unsaved change went
    // with the No.
    EXPECT_EQ(Text("TFD_COMPANY"), "Acme Tools");
    EXPECT_EQ(ViewClass(), "CPuzzleView");
}

TEST_F(QORDocument, ReturnToMainIsDisabledOnTheStartPage) {
    EXPECT_EQ(ViewClass(), "CPuzzleView");
    EXPECT_FALSE(Frame()->IsCommandEnabled(ID_GO_RETURN_TO_MAIN));
    Command(ID_GO_FORMS_LIST);
    EXPECT_EQ(ViewClass(), "CFormsListView");
    EXPECT_TRUE(Frame()->IsCommandEnabled(ID_GO_RETURN_TO_MAIN));
    Command(ID_GO_RETURN_TO_MAIN);
    EXPECT_EQ(ViewClass(), "CPuzzleView");
    // Returning goes back to the first place instead of adding a further one: with the forms list
    // still on the path, the depth would be more than 1.
    EXPECT_EQ(Doc()->GetNavigator()->GetDepth(), 1);
}

} // namespace qor_document_test
