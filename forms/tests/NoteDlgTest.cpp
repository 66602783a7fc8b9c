/*
 * Checks the notes attached to form fields, from the helpers that build keys and split text,
 * through printing, to the modal dialog in which a note is edited. The print tests send numbered
 * lines to a PDF printer and read the files back with command-line tools, or record the drawing
 * calls. The dialog tests queue their steps first and then call DoModal, which runs them while the
 * dialog is open, so the last step has to close it. What was stored, shown or asked is compared
 * once it has returned. Printers, desktop, message box answers and program resources are
 * process-wide state, which the fixtures set up and reset around a test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/testing/HolderFixture.h"
#include "forms/CNoteDlg.h"
#include "forms/NoteText.h"
#include "forms/tests/FormViewFixture.h"
#include "platform/core/Resource.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"

namespace fs = std::filesystem;
using platform::DialogDriver;
using platform::MessageBoxScript;

const QOR_RESOURCE_TABLE* QorProgramResources();

namespace note_dlg_test {

TEST(NoteText, KeysNameFormCopyTypeAndIndexInThreeDigitsAtLeast) {
    // Three digits is a minimum width and not a limit: 7 becomes 007, while 1234 keeps all its
    // four digits and makes the key longer.
    struct {
        WORD form;
        BYTE copy;
        BYTE type;
        WORD index;
        const char* key;
    } cases[] = {
        {12, 1, 1, 7, "MOD_ND 012 001 001 007"},
        {2, 3, 9, 0, "MOD_ND 002 003 009 000"},
        {110, 255, 2, 1234, "MOD_ND 110 255 002 1234"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(notes::MakeNoteKey(c.form, c.copy, c.type, c.index).GetString(), c.key);
    const notes::FieldRef ref = notes::FieldRef::Make(2, 1, 2, 13);
    // The type lies in the low five bits with the index above it: 13 << 5 is 416, and type 2 makes
    // it 418.
    EXPECT_EQ(ref.field, (13 << 5) | 2);
    EXPECT_EQ(ref.Type(), 2);
    EXPECT_EQ(ref.Index(), 13);
}

TEST(NoteText, StoredNotesAreCutToTheBufferAndEndAtTheirZero) {
    char out[notes::kTextSize];
    // The value is longer than the buffer, so the last byte of the buffer must be kept for the
    // zero. The std::string built from `out` below relies on that zero.
    const std::string big(2000, 'x');
    EXPECT_EQ(notes::LoadStoredNote(reinterpret_cast<const BYTE*>(big.data()), big.size(), out,
                                    sizeof out),
              notes::kTextSize - 1);
    EXPECT_EQ(std::string(out), std::string(notes::kTextSize - 1, 'x'));
    // The size passed is 4, but the zero at the third byte ends the note, so the length is 2 and
    // 'c' is left out.
    const BYTE early[] = {'a', 'b', 0, 'c'};
    EXPECT_EQ(notes::LoadStoredNote(early, sizeof early, out, sizeof out), 2u);
    EXPECT_STREQ(out, "ab");
    // A value without its zero stops at its own end.
    const BYTE open[] = {'n', 'o'};
    EXPECT_EQ(notes::LoadStoredNote(open, sizeof open, out, sizeof out), 2u);
    EXPECT_STREQ(out, "no");
}

TEST(NoteText, SoftBreaksBecomeHardAndLinesSplitAtCarriageReturns) {
    // A soft break is the three bytes \r\r\n that an edit control puts where it wraps a line. It
    // shrinks to \r\n, and the blank before it stays.
    EXPECT_EQ(notes::HardenBreaks("one \r\r\ntwo\r\nthree"), "one \r\ntwo\r\nthree");
    EXPECT_EQ(notes::HardenBreaks("\r\r\n\r\r\n"), "\r\n\r\n");
    // A break at the very end opens no further line, but an empty line between two breaks is kept.
    // A \r without its \n splits as well.
    struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\r\ntwo\r\n", {"one", "two"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb", {"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(notes::SplitNoteLines(c.text), c.lines) << c.text;
}

// A note of `n` numbered lines.
std::vector<std::string> NumberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// Counts the entries that contain `prefix` anywhere, not only at the start. An entry with several
// hits counts once.
int Count(const std::vector<std::string>& log, const std::string& prefix) {
    int n = 0;
    for (const auto& l : log)
        n += l.find(prefix) != std::string::npos ? 1 : 0;
    return n;
}

// Notes printed on the PDF printer, one file per print.
class NotePdf : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder. It
        // is emptied first because Print takes a PDF it has not seen before for its own result.
        dir = fs::path(::testing::TempDir()) / ("qor-note-print-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::PrinterSettings pdf;
        pdf.pdfFolder = dir.string();
        // `pdf` keeps its default name, which is why Print can open this printer through the name
        // of a default-constructed PrinterSettings.
        platform::PrinterList::Configure({pdf});
    }
    void TearDown() override {
        platform::PrinterList::Configure({});
        fs::remove_all(dir);
    }
    // Prints and returns the PDF's path.
    fs::path Print(const CString& heading, const CString& label, int lines) {
        CDC dc;
        EXPECT_TRUE(
            dc.CreateDC(nullptr, platform::PrinterSettings().name.c_str(), nullptr, nullptr));
        dc.SelectStockObject(DEVICE_DEFAULT_FONT);
        const std::string name = "note" + std::to_string(lines);
        EXPECT_GT(dc.StartDoc(name.c_str()), 0);
        EXPECT_GT(dc.StartPage(), 0);
        // The caller starts the first page and ends the last one. PrintPages turns the pages in
        // between and must leave one open, or the EndPage below has nothing to end.
        EXPECT_TRUE(CNoteDlg::PrintPages(&dc, heading, label, NumberedLines(lines), nullptr));
        EXPECT_GT(dc.EndPage(), 0);
        EXPECT_GT(dc.EndDoc(), 0);
        // The file's name is not known here, so the new PDF is found by elimination: the one not
        // yet in `printed`. Directory order is unspecified, so without that set a second print
        // could return the first file again. An empty path means that no new file appeared.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".pdf" && !printed.count(e.path()))
                return *printed.insert(e.path()).first;
        return {};
    }

public:
    static int Pages(const fs::path& pdf) {
        // Error output is merged in, so a failed run gives text without "Pages:" and the result is
        // -1. The 6 skips the word itself, and atoi skips the blanks before the number.
        const std::string info = ctest::ShellOutput("pdfinfo '" + pdf.string() + "' 2>&1");
        const size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
    }
    static std::vector<std::string> PageText(const fs::path& pdf, int page) {
        // The same number as first and last page limits the output to that page, and the lone dash
        // sends it to standard output.
        const std::string text =
            ctest::ShellOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                               std::to_string(page) + " '" + pdf.string() + "' - 2>&1");
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(start, end - start);
            // Blanks and the form feed that ends a page are cut, the indentation goes too, and
            // lines left empty are dropped. Indexes into the result therefore count printed lines
            // only, without the gaps between them.
            while (!line.empty() && (line.back() == ' ' || line.back() == '\f'))
                line.pop_back();
            const size_t first = line.find_first_not_of(" \f");
            if (first != std::string::npos)
                lines.push_back(line.substr(first));
            // When the text has no final newline, `end` is its size, so `start` moves past it and
            // the loop ends.
            start = end + 1;
        }
        return lines;
    }

protected:
    fs::path dir;
    std::set<fs::path> printed;
};

TEST_F(NotePdf, FiftyLinesAPageAndNoBlankPageAtTheEnd) {
    // 50 and 100 lines fill their pages exactly, where a page turned too early would leave a blank
    // one at the end. 120 lines make 50 + 50 + 20.
    struct {
        int lines;
        int pages;
    } cases[] = {{50, 1}, {100, 2}, {120, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const fs::path pdf = Print("Business Income Statement, Copy 1", "line 6", c.lines);
        ASSERT_FALSE(pdf.empty());
        EXPECT_EQ(Pages(pdf), c.pages);
        EXPECT_EQ(notes::NotePageCount(static_cast<size_t>(c.lines)), c.pages);
        if (c.lines == 120) {
            const std::vector<std::string> first = PageText(pdf, 1);
            ASSERT_GE(first.size(), 4u);
            EXPECT_EQ(first[0], "Note: Business Income Statement, Copy 1");
            EXPECT_EQ(first[1], "line 6");
            EXPECT_EQ(first[2], std::string(80, '-'));
            EXPECT_EQ(first[3], "line 1");
            EXPECT_EQ(first.back(), "line 50");
            EXPECT_EQ(PageText(pdf, 2).front(), "line 51");
            EXPECT_EQ(PageText(pdf, 3).front(), "line 101");
            EXPECT_EQ(PageText(pdf, 3).back(), "line 120");
        }
    }
}

TEST(NotePrinting, HeadingLabelRuleThenTheNote) {
    CRecordingDC dc;
    CRecordingDC::MakePrinter(dc, 300, 2550, 3300, 75);
    std::vector<std::string> texts;
    CNoteDlg::PrintPages(&dc, "Business Income Statement", "line 3", {"first", "second"}, nullptr);
    for (const auto& l : dc.Lines())
        if (l.find("TextOut") != std::string::npos)
            texts.push_back(l);
    // Heading, label, rule and two note lines make five texts, drawn in that order.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_NE(texts[0].find("Note: Business Income Statement"), std::string::npos);
    EXPECT_NE(texts[1].find("line 3"), std::string::npos);
    EXPECT_NE(texts[2].find(std::string(80, '-')), std::string::npos);
    EXPECT_NE(texts[4].find("second"), std::string::npos);
    // Without a label the rule follows the heading.
    dc.Clear();
    int aborts = 0;
    // The empty label draws nothing, which leaves two texts before the note. The callback returns
    // true on its third call, and by then three of the ten lines are out.
    CNoteDlg::PrintPages(&dc, "Notes", "", NumberedLines(10), [&] { return ++aborts == 3; });
    EXPECT_EQ(Count(dc.Lines(), "TextOut"), 2 + 3) << "printing stops at the abort";
}

class NoteDialog : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        platform::RegisterProgramResources(QorProgramResources());
        platform::Desktop::Reset(800, 600);
        // Clears the boxes recorded by earlier tests, because the tests below count what Shown()
        // returns from zero.
        MessageBoxScript::Reset();
        owner = CreateWindowEx(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                               nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The owner goes first, while the desktop and the resources it was made with are still in
        // place. The base fixture is taken down last, as it was set up first.
        DestroyWindow(owner);
        platform::Desktop::Reset();
        platform::RegisterProgramResources(nullptr);
        HolderFixture::TearDown();
    }
    // Runs a document-backed note dialog under `key` with the steps given.
    INT_PTR Run(std::vector<std::function<void()>> steps, CNoteDlg* probe = nullptr) {
        // The steps have to be queued before DoModal, which does not return until one of them
        // closes the dialog.
        DialogDriver::Script(std::move(steps));
        CNoteDlg local(CWnd::FromHandle(owner), 1);
        // A test that wants to look at the dialog after it has closed passes its own as `probe`,
        // since `local` dies with this call. Values, key and caption are set on either one.
        CNoteDlg& dlg = probe ? *probe : local;
        dlg.SetValues(&values);
        dlg.SetKey(kKey);
        dlg.SetCaption("Notes - line 3");
        const INT_PTR result = dlg.DoModal();
        // Kept in the fixture because `local` is gone once the result is returned.
        hasNote = dlg.HasNote();
        return result;
    }
    std::string Stored() const { return values.GetValueText(kKey).GetString(); }
    void Store(const std::string& text) {
        // The size counts the closing zero, so the stored value has the same shape as one the
        // dialog writes.
        values.SetValue(kKey, text.c_str(), static_cast<WORD>(text.size() + 1));
    }

    static constexpr const char* kKey = "MOD_ND 002 001 002 003";
    HWND owner = nullptr;
    BOOL hasNote = FALSE;
};

TEST_F(NoteDialog, OkWithoutTypingKeepsTheStoredNote) {
    Store("Receipts in the blue folder");
    std::string shown;
    // The text is read by a step because the edit exists only while the dialog is open.
    const INT_PTR result = Run({[&] { shown = DialogDriver::Text(CNoteDlg::IDC_NOTE_EDIT); },
                                [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_OK); }});
    // The result tells whether the note changed, not which button was pressed: OK on an untouched
    // note gives 0. HasNote answers separately whether there is a note at all.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shown, "Receipts in the blue folder");
    EXPECT_EQ(Stored(), "Receipts in the blue folder");
    EXPECT_TRUE(hasNote) << "the field keeps its mark";
}

TEST_F(NoteDialog, TypedNoteIsStoredWithItsZeroAndClearingRemovesIt) {
    EXPECT_EQ(Run({[] { DialogDriver::Type(CNoteDlg::IDC_NOTE_EDIT, "Check this"); },
                   [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_OK); }}),
              1);
    // Ten characters and the zero.
    EXPECT_EQ(values.GetValueSize(kKey), 11);
    EXPECT_EQ(Stored(), "Check this");
    EXPECT_TRUE(hasNote);
    // This dialog opens on the note the first one stored. Emptying it counts as a change, so the
    // result is 1, and the entry is removed rather than kept as a lone zero.
    EXPECT_EQ(Run({[] {
                       DialogDriver::Type(CNoteDlg::IDC_NOTE_EDIT, "");
                       DialogDriver::Key(VK_DELETE);
                   },
                   [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_OK); }}),
              1);
    EXPECT_FALSE(values.HasValue(kKey));
    EXPECT_FALSE(hasNote);
}

TEST_F(NoteDialog, LongWrappedParagraphKeepsItsWrapsAsLineBreaksAndItsTail) {
    std::string paragraph;
    // More than 700 characters without a break of their own cannot fit on one line of the edit, so
    // any break in the stored text comes from wrapping. TAIL shows whether the end was lost.
    for (int i = 0; paragraph.size() < 700; ++i)
        paragraph += "word" + std::to_string(i) + " ";
    paragraph += "TAIL";
    Run({[&] { DialogDriver::Type(CNoteDlg::IDC_NOTE_EDIT, paragraph); },
         [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_OK); }});
    const std::string stored = Stored();
    EXPECT_NE(stored.find("\r\n"), std::string::npos) << "wrap points become line breaks";
    EXPECT_EQ(stored.find("\r\r\n"), std::string::npos);
    EXPECT_EQ(stored.substr(stored.size() - 4), "TAIL");
    // Joining the lines with nothing between them must give back the paragraph. This fails if the
    // blank at a wrap point is swallowed or a character is lost at a break.
    std::string joined;
    for (const auto& line : notes::SplitNoteLines(stored.c_str()))
        joined += line;
    EXPECT_EQ(joined, paragraph) << "only breaks were added";
}

TEST_F(NoteDialog, OversizedStoredNoteIsCutToTheBuffer) {
    Store(std::string(3000, 'n'));
    size_t shown = 0;
    // Made here rather than in Run, because its buffer is read after the dialog has closed.
    CNoteDlg dlg(CWnd::FromHandle(owner), 1);
    Run({[&] { shown = DialogDriver::Text(CNoteDlg::IDC_NOTE_EDIT).size(); },
         [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_CANCEL); }},
        &dlg);
    EXPECT_EQ(shown, notes::kTextSize - 1);
    EXPECT_EQ(std::strlen(dlg.GetText()), notes::kTextSize - 1);
    EXPECT_EQ(values.GetValueSize(kKey), 3001) << "cancel leaves the stored note alone";
}

TEST_F(NoteDialog, ClosingAChangedNoteAsksYesNoOrCancel) {
    // Builds the steps but runs nothing. They run later, inside DoModal, so the lambda copies the
    // pointer, and the literals passed in live long enough.
    auto typeThenClose = [](const char* text) {
        return std::vector<std::function<void()>>{
            [=] { DialogDriver::Type(CNoteDlg::IDC_NOTE_EDIT, text); },
            [] { ::SendMessage(DialogDriver::Active(), WM_CLOSE, 0, 0); }};
    };
    // The answer has to be waiting before Run, since the box opens while DoModal is still running.
    MessageBoxScript::Answer(IDYES);
    EXPECT_EQ(Run(typeThenClose("kept")), 1);
    EXPECT_EQ(Stored(), "kept");
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Do you want to save your changes?");
    EXPECT_EQ(MessageBoxScript::Shown()[0].caption, "Notes - line 3");
    EXPECT_EQ(MessageBoxScript::Shown()[0].type,
              static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));

    // No closes the dialog and drops the typing: the result is 0 and the note from the first round
    // stays.
    MessageBoxScript::Answer(IDNO);
    EXPECT_EQ(Run(typeThenClose("dropped")), 0);
    EXPECT_EQ(Stored(), "kept");

    // Cancel keeps the dialog open with the typing in it.
    MessageBoxScript::Answer(IDCANCEL);
    // The dialog survives the Cancel, so the script needs two more steps: one reads the text that
    // is still there, the other closes with OK. Without the second, DoModal would have no step
    // left to end it.
    std::string still;
    auto steps = typeThenClose("again");
    steps.push_back([&] { still = DialogDriver::Text(CNoteDlg::IDC_NOTE_EDIT); });
    steps.push_back([] { DialogDriver::Click(CNoteDlg::IDC_NOTE_OK); });
    EXPECT_EQ(Run(steps), 1);
    EXPECT_EQ(still, "again");
    EXPECT_EQ(Stored(), "again");

    // Unchanged, closing asks nothing.
    const size_t asked = MessageBoxScript::Shown().size();
    EXPECT_EQ(Run({[] { ::SendMessage(DialogDriver::Active(), WM_CLOSE, 0, 0); }}), 0);
    EXPECT_EQ(MessageBoxScript::Shown().size(), asked);
}

TEST_F(NoteDialog, WithoutADocumentTheCallerCopiesTheTextInAndOut) {
    Store("from the file");
    std::string shown;
    DialogDriver::Script({[&] { shown = DialogDriver::Text(CNoteDlg::IDC_NOTE_EDIT); },
                          [] { DialogDriver::Type(CNoteDlg::IDC_NOTE_EDIT, "Call the bank"); },
                          [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_OK); }});
    // With 0 as the second argument the note travels through the buffer behind GetText(). The
    // dialog shows "Pay rent" from there and not the document's text, although values and key are
    // set, and OK leaves the new text in the same buffer.
    CNoteDlg dlg(nullptr, 0);
    dlg.SetValues(&values);
    dlg.SetKey(kKey);
    // The size bounds the copy to the dialog's buffer, closing zero included.
    std::snprintf(dlg.GetText(), notes::kTextSize, "%s", "Pay rent");
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(shown, "Pay rent");
    EXPECT_STREQ(dlg.GetText(), "Call the bank");
    EXPECT_EQ(Stored(), "from the file") << "nothing is written to the document";
}

TEST_F(NoteDialog, PrintPutsTheFormsTitleAndTheLineOverTheNote) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("qor-note-dialog-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::PrinterSettings pdf;
    pdf.pdfFolder = dir.string();
    platform::PrinterList::Configure({pdf});
    // The form's title and the line's label printed above the note come from these entries. The
    // explicit lengths keep each closing zero, which a string made from the plain literal would
    // lose.
    WriteOvl("QOR.OVL", {{"ABOUT.TXT", "x"},
                         {"LDSHFMDS", std::string("Income\0", 7)},
                         {"LINE1", std::string("3\0", 2)}});
    module.AddForm("I0QOUSPL", {0, 1}, 1);
    Bind();
    std::string note;
    for (int i = 1; i <= 120; ++i)
        note += std::to_string(i) + (i < 120 ? "\r\n" : "");
    Store(note);
    // The reference serves the lines above the note. The note itself is still read under kKey,
    // which Run sets and which names another form.
    const notes::FieldRef ref = notes::FieldRef::Make(1, 1, 2, 1);
    CNoteDlg dlg(CWnd::FromHandle(owner), 1);
    dlg.SetFieldRef(&ref);
    // The working directory belongs to the process. It is saved before the application object
    // exists and put back after that is gone, so later tests start where this one did.
    const fs::path previousDir = fs::current_path();
    auto app = std::make_unique<CWinApp>("QOR");
    // Printing leaves the dialog open, so a second step has to close it.
    Run({[] { DialogDriver::Click(CNoteDlg::IDC_NOTE_PRINT); },
         [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_CANCEL); }},
        &dlg);
    app.reset();
    fs::current_path(previousDir);
    platform::PrinterList::Configure({});
    std::vector<fs::path> pdfs;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".pdf")
            pdfs.push_back(e.path());
    // Asserted before pdfs[0] is used. One file also shows that a single click printed once.
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(NotePdf::Pages(pdfs[0]), 3);
    const std::vector<std::string> first = NotePdf::PageText(pdfs[0], 1);
    ASSERT_GE(first.size(), 3u);
    // The title has two blanks before the person; the PDF's text shows one.
    EXPECT_EQ(first[0], "Note: Income, Copy 1 Taxpayer");
    EXPECT_EQ(first[1], "3");
    EXPECT_EQ(first[2], std::string(80, '-'));
    EXPECT_EQ(NotePdf::PageText(pdfs[0], 3).back(), "120");
    // No error, and the user is told where the printout went.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "The printout was saved as\n\n" +
                                                     pdfs[0].string() +
                                                     "\n\nShow this message after every printout?");
    fs::remove_all(dir);
}

TEST_F(NoteDialog, MissingPicturesLeaveTheDefaultColours) {
    // No shell here, so no picture library.
    CNoteDlg dlg(CWnd::FromHandle(owner), 1);
    EXPECT_EQ(dlg.GetEditBackColour(), CLR_INVALID);
}

// With its pictures the note is written in black on yellow, the edit's
// whole text area included, unless a display setting asks for the quieter
// colour (none does).
class NoteColours : public formview::FormViewFixture {};

TEST_F(NoteColours, TheNoteIsWrittenOnYellow) {
    for (const char* name : {"NOTE_BCKG", "NOTE_TITLE", "NOTE_TOPLINE", "NOTE_BOTLINE"})
        pictures.Add(name, ctltest::PackedDib(40, 20, {RGB(255, 255, 255), RGB(0, 0, 128)},
                                              [](int, int y) { return y == 0; }));
    // The pictures must be registered before the dialog is made: its colour and brush are read
    // straight after construction, without DoModal.
    pictures.Register();
    CNoteDlg dlg(CWnd::FromHandle(mainWnd), 0);
    EXPECT_EQ(dlg.GetEditBackColour(), RGB(255, 255, 0));
    // The edit draws its text over its brush: the brush is the text's
    // background.
    LOGBRUSH brush{};
    ASSERT_NE(dlg.GetEditBrush(), nullptr);
    // The call must succeed before the colour counts, because a failed one would leave `brush` all
    // zero.
    ASSERT_NE(::GetObject(dlg.GetEditBrush(), sizeof brush, &brush), 0);
    EXPECT_EQ(brush.lbColor, RGB(255, 255, 0));
}

} // namespace note_dlg_test
