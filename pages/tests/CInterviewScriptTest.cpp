/*
 * Feeds short interview scripts to CInterviewScript and checks what comes out. Read finds the text
 * as a loose file or as a resource entry and joins its lines; Parse turns that text into
 * questions, inputs and rules and gives the inputs their label and control rectangles. The calls
 * have an order: Read clears the last result and sets form and copy back to 1, so SetFormCopy
 * belongs between Read and Parse. ParseText makes the three calls in that order, on one script
 * object that a test may reuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/CInterviewScript.h"
#include "pages/tests/PagesFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"

namespace c_interview_script_test {

class Script : public PagesFixture {
protected:
    // Reads and parses `text` as the loose script TEST.IVW.
    int ParseText(const std::string& text, WORD form = 0, BYTE copy = 1) {
        const std::string path = WriteFile("TEST.IVW", text);
        EXPECT_EQ(script.Read(path.c_str()), 1) << script.GetLastErrorText().GetString();
        script.SetFormCopy(form, copy);
        return script.Parse();
    }
    std::vector<std::string> QuestionNames() const {
        std::vector<std::string> names;
        for (WORD i = 0; i < script.GetQuestionCount(); ++i)
            names.push_back(script.GetQuestion(i).name.GetString());
        return names;
    }

    CInterviewScript script;
};

// The measures the parser places inputs with: the input font's height and
// average width, and the system's edge sizes.
struct Measures {
    int h, w, e, f;
    CDC dc;
    CFont font;
    // The height of -14 asks for characters 14 pixels high, not for a cell of 14, so h has to come
    // from tmHeight. The parser must use an equal font, or the expected rectangles no longer
    // match.
    Measures() {
        font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                        VARIABLE_PITCH | FF_SWISS, "Arial");
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&font);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        h = tm.tmHeight;
        w = tm.tmAveCharWidth;
        e = GetSystemMetrics(SM_CXEDGE);
        f = GetSystemMetrics(SM_CYEDGE);
    }
    int Width(const char* text) { return dc.GetTextExtent(text).cx; }
};

TEST_F(Script, ReadsTheLooseFileBeforeTheResourceEntry) {
    // BOTH exists as a file and as an entry, and the file must win. The ENTRYONLY.IVW entry is a
    // decoy: it would be read only if the extension were kept in the lookup.
    WriteOvl("QORIVIEW.OVL", {{"BOTH", "<QUESTION NAME=FromEntry></QUESTION>\r\n"},
                              {"ENTRYONLY", "<QUESTION NAME=Q1>\r\n</QUESTION>"},
                              {"ENTRYONLY.IVW", "<QUESTION NAME=WithExtension></QUESTION>\r\n"}});
    WriteFile("BOTH.IVW", "<QUESTION NAME=FromFile></QUESTION>\n");
    Bind();
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"BOTH.IVW", "<QUESTION NAME=FromFile></QUESTION>"},
        // The entry is named without the extension; its last line has no
        // CR LF and is read all the same.
        {"ENTRYONLY.IVW", "<QUESTION NAME=Q1></QUESTION>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(script.Read(Path(c.file).c_str()), 1) << c.file;
        EXPECT_STREQ(script.GetText(), c.text);
        EXPECT_EQ(script.GetFileName(), c.file);
    }
    // The resource file is closed again after every read.
    EXPECT_EQ(holder.GetInterviewFile(), nullptr);

    EXPECT_EQ(script.Read(Path("MISSING.IVW").c_str()), 0);
    EXPECT_STREQ(script.GetText(), "");
    EXPECT_NE(script.GetLastErrorText().Find("MISSING.IVW"), -1);
}

TEST_F(Script, MissingInterviewFileIsReported) {
    Bind();
    std::filesystem::remove(Path("QORIVIEW.OVL"));
    EXPECT_EQ(script.Read(Path("ANY.IVW").c_str()), 0);
    EXPECT_NE(script.GetLastErrorText().Find("Unable to open interview file"), -1);
}

TEST_F(Script, LinesAreJoinedWholeWithABlankAfterText) {
    // Each word carries the length so far, word0, word6, word12, word19, so a piece lost or read
    // twice would show in the comparison. The label ends up at least 600 characters long.
    std::string longLabel;
    while (longLabel.size() < 600)
        longLabel += "word" + std::to_string(longLabel.size()) + " ";
    const std::string text = "<INTERVIEW TITLE=\"Long lines\">\r\n"
                             "  <QUESTION NAME=Q1>   \r\n"
                             "\r\n"
                             "<Q_HTML>first\r\n"
                             "second</Q_HTML>\r\n"
                             "<INPUT LABEL=\"" +
                             longLabel +
                             "\" TEXTFIELD=LONG>\r\n"
                             "</QUESTION>";
    ASSERT_EQ(ParseText(text), 1);
    // The blanks that open a line stay and those at its end go. Empty lines vanish. A blank is put
    // in only after a line that ends in text, so first and second stay apart while a line that
    // ends in a tag is joined directly.
    EXPECT_STREQ(script.GetText(), ("<INTERVIEW TITLE=\"Long lines\">  <QUESTION NAME=Q1>"
                                    "<Q_HTML>first second</Q_HTML><INPUT LABEL=\"" +
                                    longLabel + "\" TEXTFIELD=LONG></QUESTION>")
                                       .c_str());
    EXPECT_EQ(script.GetQuestion(0).questionPage, "first second");
    // Attribute values are cut at 255 characters.
    EXPECT_EQ(script.GetInput(0).label, CString(longLabel.substr(0, 255)));
}

TEST_F(Script, ParsesQuestionsInputsAndRules) {
    Bind();
    // Besides the good parts, the script has ones that must drop out: an input before the first
    // question, a question without a name, a question opened inside another, and a last question
    // that is not closed, with its input and rule. The field references use a dot, a backslash and
    // a comma as separators.
    const std::string text =
        "<INTERVIEW TITLE=\"Getting an EIN\">"
        "<INPUT TEXTFIELD=OUTSIDE>"
        "<QUESTION STYLE=NOTHING>"
        "<QUESTION NAME=Start STYLE=MYTOPICS>"
        "<Q_HTML>Why you need an <B>EIN</B></Q_HTML><T_HTML>Tip</T_HTML>"
        "<LINE><INPUT FIELD=I0QOUSEI.1.A1 LABEL=Name WIDTH=30 MAXLENGTH=40>"
        "<INPUT FIELD=I0QOUSEI\\0\\A10 TYPE=CHECK LABEL=Applied>"
        "<QUESTION NAME=Ignored>"
        "<NEXT FIELD=I0QOUSEI,1,A10 QUESTION=Entity><NEXT QUESTION=Done>"
        "</QUESTION>"
        "<QUESTION NAME=Entity STYLE=INSTRUCTION>"
        "<LINE><INPUT TYPE=RADIO FIELD=I0QOUSEI.1.E1 LABEL=Sole>"
        "<INPUT TYPE=RADIO FIELD=NOSUCH.1.E1 LABEL=Other STYLE=UNDECIDED>"
        "<LINE><INPUT TYPE=LIST FIELD=I0QOUSEI.1.A5 TEXTFIELD=T HEIGHT=3>"
        "<INPUT TYPE=radio><INPUT TYPE=CURRENCY><INPUT TYPE=DATE><INPUT TYPE=SSN>"
        "<INPUT TYPE=PHONE><INPUT TYPE=EIN><INPUT TYPE=NUMBER STYLE=MULTILINE>"
        "<NEXT FIELD=I0QOUSEI.1.NOSUCH QUESTION=!END><NEXT>"
        "</QUESTION>"
        "<QUESTION NAME=Unclosed><INPUT TEXTFIELD=LOST><NEXT QUESTION=Start>";
    ASSERT_EQ(ParseText(text, 1, 1), 1) << script.GetLastErrorText().GetString();

    EXPECT_EQ(script.GetTitle(), "Getting an EIN");
    EXPECT_EQ(QuestionNames(), (std::vector<std::string>{"Start", "Entity"}));
    const InterviewQuestion& start = script.GetQuestion(0);
    EXPECT_EQ(start.number, 1);
    // The tag says MYTOPICS, so the flag shows that the style word is recognised inside a longer
    // one.
    EXPECT_EQ(start.flags, IVQ_TOPIC);
    EXPECT_EQ(start.questionPage, "Why you need an <B>EIN</B>");
    EXPECT_EQ(start.tipPage, "Tip");
    const InterviewQuestion& entity = script.GetQuestion(1);
    EXPECT_EQ(entity.number, 2);
    // IVQ_UNDECIDED does not come from the QUESTION tag, which only says INSTRUCTION, but from the
    // input labelled Other with STYLE=UNDECIDED.
    EXPECT_EQ(entity.flags, IVQ_INSTRUCTION | IVQ_UNDECIDED);
    EXPECT_EQ(entity.questionPage, "");

    const struct {
        WORD question, line, type, height, maxLength, flags;
        WORD form, fieldId;
        BYTE fieldType;
        const char* textField;
        const char* label;
    } inputs[] = {
        {1, 1, INPUT_TEXT, 1, 40, 0, 1, 1, 1, "", "Name"},
        {1, 1, INPUT_CHECK, 1, 16, 0, 1, 13, 5, "", "Applied"},
        {2, 1, INPUT_RADIO, 1, 16, 0, 1, 10, 6, "", "Sole"},
        {2, 1, INPUT_RADIO, 1, 16, IVI_UNDECIDED, 0, 0, 0, "", "Other"},
        {2, 2, INPUT_LIST, 3, 16, 0, 1, 5, 8, "T", ""},
        {2, 2, INPUT_TEXT, 1, 16, 0, 0, 0, 0, "", ""},
        {2, 2, INPUT_CURRENCY, 1, 16, 0, 0, 0, 0, "", ""},
        {2, 2, INPUT_DATE, 1, 16, 0, 0, 0, 0, "", ""},
        {2, 2, INPUT_SSN, 1, 16, 0, 0, 0, 0, "", ""},
        {2, 2, INPUT_PHONE, 1, 16, 0, 0, 0, 0, "", ""},
        {2, 2, INPUT_EIN, 1, 16, 0, 0, 0, 0, "", ""},
        {2, 2, INPUT_NUMBER, 1, 16, IVI_MULTILINE, 0, 0, 0, "", ""},
    };
    ASSERT_EQ(script.GetInputCount(), std::size(inputs));
    for (size_t i = 0; i < std::size(inputs); ++i) {
        SCOPED_TRACE(i);
        const InterviewInput& in = script.GetInput(i);
        EXPECT_EQ(in.question, inputs[i].question);
        EXPECT_EQ(in.line, inputs[i].line);
        EXPECT_EQ(in.type, inputs[i].type);
        EXPECT_EQ(in.height, inputs[i].height);
        EXPECT_EQ(in.maxLength, inputs[i].maxLength);
        EXPECT_EQ(in.flags, inputs[i].flags);
        EXPECT_EQ(in.field.form, inputs[i].form);
        EXPECT_EQ(in.field.field, inputs[i].fieldId);
        EXPECT_EQ(in.field.type, inputs[i].fieldType);
        EXPECT_EQ(in.textField, inputs[i].textField);
        EXPECT_EQ(in.label, inputs[i].label);
    }
    // The list's pick-list number travels with its field.
    EXPECT_EQ(script.GetInput(4).field.decimals, 2);

    // A rule keeps its place even when its condition cannot be resolved: the third names a field
    // that is not found and gets form 0. The last has neither field nor target and is still
    // counted.
    const struct {
        WORD question;
        WORD form;
        const char* target;
    } rules[] = {{1, 1, "Entity"}, {1, 0, "Done"}, {2, 0, "!END"}, {2, 0, ""}};
    ASSERT_EQ(script.GetRuleCount(), std::size(rules));
    for (size_t i = 0; i < std::size(rules); ++i) {
        EXPECT_EQ(script.GetRule(i).question, rules[i].question) << i;
        EXPECT_EQ(script.GetRule(i).field.form, rules[i].form) << i;
        EXPECT_EQ(script.GetRule(i).target, rules[i].target) << i;
    }
    EXPECT_EQ(script.GetRule(0).field.copy, 1);
    EXPECT_EQ(script.GetRule(0).field.type, 5);
}

TEST_F(Script, TitleFallsBackToTheFormCopy) {
    WriteOvl("QOR.OVL", {{"LDSHFMDS", Texts({"Employer Identification Application"})}});
    Bind();
    ASSERT_EQ(ParseText("<INTERVIEW><QUESTION NAME=A></QUESTION>", 1, 1), 1);
    CString expected;
    // The expected title is taken from the holder, so the test does not repeat how a form title
    // and copy are put together. The check for the description makes sure that the comparison is
    // not between two empty strings.
    holder.GetFormCopyTitle(1, 1, expected, -1);
    EXPECT_NE(expected.Find("Employer Identification Application"), -1);
    EXPECT_EQ(script.GetTitle(), expected);
    ASSERT_EQ(ParseText("<INTERVIEW><QUESTION NAME=A></QUESTION>", 0, 1), 1);
    EXPECT_EQ(script.GetTitle(), "");
}

TEST_F(Script, ScriptWithoutQuestionsFailsAndHoldsNothing) {
    // A question counts once it has a name and its closing tag. The third script lacks the name,
    // and the last three end before the closing tag, one of them in the page text and one inside
    // the opening tag itself.
    const char* scripts[] = {
        "",
        "plain text and no tags",
        "<INTERVIEW TITLE=x><QUESTION><INPUT></QUESTION>",
        "<QUESTION NAME=NeverClosed><INPUT TEXTFIELD=A><NEXT QUESTION=B>",
        "<QUESTION NAME=Cut><Q_HTML>a page without its end",
        "<QUESTION NAME=Cut",
    };
    for (const char* text : scripts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseText(text), 0);
        EXPECT_EQ(script.GetQuestionCount(), 0);
        EXPECT_EQ(script.GetInputCount(), 0);
        EXPECT_EQ(script.GetRuleCount(), 0);
        EXPECT_EQ(script.GetInputFont(), nullptr);
        EXPECT_NE(script.GetLastErrorText().Find("TEST.IVW"), -1);
    }
}

TEST_F(Script, InputsArePlacedRowByRow) {
    Measures m;
    const std::string text = "<QUESTION NAME=Q>"
                             "<INPUT TYPE=TEXT LABEL=Name WIDTH=10>"
                             "<INPUT TYPE=NUMBER HEIGHT=2>"
                             "<LINE>"
                             "<LINE><INPUT TYPE=RADIO LABEL=Yes>"
                             "<INPUT TYPE=CHECK LABEL=Sure LABELWIDTH=20>"
                             "<LINE><INPUT TYPE=CHECK LABEL=\"A long label\" LABELWIDTH=1>"
                             "</QUESTION>";
    ASSERT_EQ(ParseText(text), 1);
    ASSERT_EQ(script.GetInputCount(), 5);
    const int H = m.h, W = m.w, E = m.e, F = m.f;

    // Row 0: a labelled edit, then an edit without label that starts one
    // average width from the question's left edge, not after the pen.
    const InterviewInput& name = script.GetInput(0);
    const int nameWidth = m.Width("Name");
    EXPECT_EQ(name.labelRect, CRect(0, F + 1, nameWidth, F + 1 + H));
    EXPECT_EQ(name.control, CRect(nameWidth + W, 0, nameWidth + W + 10 * W + 2 * E, H + 2 + 2 * F));
    const InterviewInput& number = script.GetInput(1);
    EXPECT_TRUE(number.labelRect.IsRectNull());
    EXPECT_EQ(number.control, CRect(W, 0, W + 16 * W + 2 * E, 2 * H + 2 + 2 * F));

    // The first LINE leaves the pen; the second goes below the lowest control
    // and keeps the height of the empty row between.
    const int rowY = number.control.bottom + H / 2 + (H / 2 + H + 2 + 2 * F);
    const InterviewInput& yes = script.GetInput(2);
    const int yesWidth = m.Width("Yes");
    EXPECT_EQ(yes.line, 2);
    EXPECT_EQ(yes.labelRect, CRect(0, rowY + F + 1, yesWidth, rowY + F + 1 + H));
    const int boxHeight = H + 2 + 2 * F;
    // In a row lower than 23 pixels the radio button's top moves up by half of what is missing,
    // cut toward zero: a row of 20 gives (20 - 23) / 2 = -1. The bottom stays with the row.
    const int yesTop = boxHeight < 23 ? rowY + (boxHeight - 23) / 2 : rowY;
    EXPECT_EQ(yes.control, CRect(0, yesTop, yesWidth + 48 + W, rowY + boxHeight));
    // A label width wider than the text is kept.
    const InterviewInput& sure = script.GetInput(3);
    const int sureX = yes.control.right + 2 * W;
    EXPECT_EQ(sure.labelRect, CRect(sureX, rowY + F + 1, sureX + 20 * W, rowY + F + 1 + H));
    const int sureTop = boxHeight < 27 ? rowY + (boxHeight - 27) / 2 : rowY;
    EXPECT_EQ(sure.control, CRect(sureX, sureTop, sureX + 20 * W + 47 + W, rowY + boxHeight));
    // A narrower one grows to the text when the button is not multi-line.
    const InterviewInput& longLabel = script.GetInput(4);
    EXPECT_EQ(longLabel.labelRect.Width(), m.Width("A long label"));
    EXPECT_EQ(longLabel.line, 3);
    EXPECT_EQ(longLabel.labelRect.top,
              std::max(yes.control.bottom, sure.control.bottom) + H / 2 + F + 1);
}

TEST_F(Script, MultiLineButtonLabelsWrapIntoTheirWidth) {
    Measures m;
    ASSERT_EQ(ParseText("<QUESTION NAME=Q><LINE><INPUT TYPE=RADIO STYLE=MULTILINE "
                        "LABEL=\"several words that wrap\" LABELWIDTH=8></QUESTION>"),
              1);
    const InterviewInput& in = script.GetInput(0);
    EXPECT_LE(in.labelRect.Width(), 8 * m.w);
    EXPECT_GE(in.labelRect.Height(), 2 * m.h);
    // The bottom counts from 0, so a LINE in front of the first input adds no height. With two
    // lines of label the row is high enough for the button, and the top is not moved up.
    EXPECT_EQ(in.control.bottom, in.labelRect.Height() + 2 + 2 * m.f);
    EXPECT_EQ(in.control.top, 0);
}

TEST_F(Script, LastLineAlignmentShiftsEveryRow) {
    auto text = [](const char* lastAlign) {
        return std::string("<QUESTION NAME=Q><LINE ALIGN=CENTER><INPUT WIDTH=30><INPUT WIDTH=30>"
                           "<LINE ALIGN=") +
               lastAlign + "><INPUT WIDTH=10 LABEL=x></QUESTION>";
    };
    // The LEFT version gives the unshifted positions that the cases below are measured against.
    // The value in free is the room between the right ends of the two rows, which is how far the
    // second row can move.
    ASSERT_EQ(ParseText(text("LEFT")), 1);
    const CRect wideRow = script.GetInput(1).control;
    const CRect lastRow = script.GetInput(2).control;
    const CRect lastLabel = script.GetInput(2).labelRect;
    const int free = wideRow.right - lastRow.right;
    ASSERT_GT(free, 0);

    // The alignment of the second LINE applies to both rows; the widest
    // row never moves.
    const struct {
        const char* align;
        int shift;
    } cases[] = {{"RIGHT", free}, {"CENTER", free / 2}, {"LEFT", 0}, {"right", 0}, {"", 0}};
    // CENTER takes half of free by integer division, so 101 would give 50. Lower case right and an
    // empty value count as left, with no shift.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        ASSERT_EQ(ParseText(text(c.align)), 1);
        EXPECT_EQ(script.GetInput(1).control, wideRow);
        CRect moved = lastRow;
        moved.OffsetRect(c.shift, 0);
        EXPECT_EQ(script.GetInput(2).control, moved);
        moved = lastLabel;
        moved.OffsetRect(c.shift, 0);
        EXPECT_EQ(script.GetInput(2).labelRect, moved);
    }
}

TEST_F(Script, HostileSizesStayBounded) {
    // The numbers pass the limits of common integer types: 99999999999 and 4294967296 do not fit
    // 32 bits, where the second would wrap to 0, and 70000 does not fit 16 bits, where it would
    // wrap to 4464.
    ASSERT_EQ(ParseText("<QUESTION NAME=Q><INPUT WIDTH=99999999999 HEIGHT=-5 MAXLENGTH=70000>"
                        "<INPUT LABEL=x LABELWIDTH=4294967296><LINE><LINE><LINE>"
                        "<INPUT HEIGHT=65535></QUESTION>"),
              1);
    const InterviewInput& wide = script.GetInput(0);
    EXPECT_EQ(wide.height, 1);
    EXPECT_EQ(wide.maxLength, 0xFFFF);
    EXPECT_GT(wide.control.right, wide.control.left);
    EXPECT_GT(script.GetInput(1).labelRect.right, script.GetInput(1).labelRect.left);
    EXPECT_GT(script.GetInput(2).control.bottom, script.GetInput(2).control.top);
    EXPECT_GT(script.GetInput(1).control.left, wide.control.right);
}

TEST_F(Script, ReadingAgainClearsTheLastScript) {
    // Form 5 and copy 2 differ from the defaults, so the reset to 1 and 1 by Read alone can be
    // seen.
    ASSERT_EQ(ParseText("<QUESTION NAME=A><INPUT></QUESTION>", 5, 2), 1);
    EXPECT_EQ(script.GetForm(), 5);
    EXPECT_EQ(script.GetCopy(), 2);
    ASSERT_EQ(script.Read(Path("TEST.IVW").c_str()), 1);
    EXPECT_EQ(script.GetQuestionCount(), 0);
    EXPECT_EQ(script.GetForm(), 1);
    EXPECT_EQ(script.GetCopy(), 1);
    EXPECT_EQ(script.GetInputFont(), nullptr);
}

} // namespace c_interview_script_test
