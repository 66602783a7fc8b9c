// The advice pages and the interview script packed into the program's
// resource files: each loads, its links lead somewhere, its macros follow
// the Startup Interview, and the script parses with every field known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/core/CFormModule.h"
#include "pages/CHTMLPage.h"
#include "pages/CHTMLPopupWnd.h"
#include "pages/CInterviewScript.h"
#include "pages/HTMLMarkup.h"
#include "pages/InterviewPickList.h"
#include "pages/tests/PagesFixture.h"
#include "pages/tests/SampleBitmaps.h"
#include "pages/tests/SampleEntries.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "sample/module/FormCatalogue.h"

namespace sample_content_test {

// Splits "/EXPHELP/PAGE/PART" into its components.
std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 1;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

class SampleContent : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        BindTo(SampleBinDir());
    }
    std::string Load(const std::string& page) {
        CHTMLPage html;
        EXPECT_TRUE(html.Load((Dir() + page + ".QRH").c_str()))
            << page << ": " << html.GetLastErrorText().GetString();
        return html.GetText();
    }
    // An interview a link opens ("/CInterviewWin/SCRIPT/form/copy") keeps
    // every answer it asks for in a copy of its form: a copy the path leaves
    // out is 0, and a field of copy 0 holds nothing.
    void ExpectAnswersHaveACopy(const std::vector<std::string>& parts) {
        ASSERT_GE(parts.size(), 2u);
        std::string file = parts[1];
        if (file.find('.') == std::string::npos)
            file += ".IVW";
        CInterviewScript script;
        ASSERT_EQ(script.Read((Dir() + file).c_str()), 1) << file;
        const auto number = [&](size_t i) {
            return i < parts.size() ? std::atoi(parts[i].c_str()) : 0;
        };
        script.SetFormCopy(static_cast<WORD>(number(2)), static_cast<BYTE>(number(3)));
        ASSERT_EQ(script.Parse(), 1) << script.GetLastErrorText().GetString();
        int fields = 0;
        for (WORD i = 0; i < script.GetInputCount(); ++i) {
            const InterviewInput& in = script.GetInput(i);
            if (in.field.form == 0)
                continue;
            ++fields;
            EXPECT_GE(in.field.copy, 1) << in.label.GetString();
        }
        EXPECT_GT(fields, 0);
    }
    // A page path ("/EXPHELP/PAGE/..." or "/FORMHELP/PAGE/...") names one of
    // `pages` and, after it, a named place on it, a scroll position ("@"
    // and a number) or words to highlight.  Anything else after "@" reads
    // as position 0: the page would open at its top.
    void ExpectPlace(const std::vector<std::string>& parts, const std::set<std::string>& pages) {
        ASSERT_GE(parts.size(), 2u);
        ASSERT_TRUE(pages.count(parts[1])) << parts[1];
        if (parts.size() < 3 || parts[2].empty())
            return;
        const std::string& third = parts[2];
        if (third[0] == '@') {
            if (third.rfind("@HIGHLIGHT", 0) == 0)
                return;
            EXPECT_EQ(third.find_first_not_of("0123456789", 1), std::string::npos)
                << third << " is neither a position nor a place";
            return;
        }
        // A named place: an anchor or a pop-up section of the target.
        const std::string target = Load(parts[1]);
        const std::vector<std::string> anchors = Attributes(target, "<A ", "NAME");
        const std::vector<std::string> sections = Attributes(target, "<POPUP ", "NAME");
        std::set<std::string> places(anchors.begin(), anchors.end());
        places.insert(sections.begin(), sections.end());
        EXPECT_TRUE(places.count(third)) << third;
    }
};

TEST_F(SampleContent, EveryPageLoadsAndItsLinksLeadToPagesAndPlaces) {
    std::vector<std::string> pages = EntryNames(holder.GetHelpFile());
    const std::vector<std::string> formPages = EntryNames(holder.GetFormHelpFile());
    ASSERT_GE(pages.size(), 3u);
    ASSERT_GE(formPages.size(), 1u);
    const std::set<std::string> helpPages(pages.begin(), pages.end());
    const std::set<std::string> formHelpPages(formPages.begin(), formPages.end());
    pages.insert(pages.end(), formPages.begin(), formPages.end());

    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        CHTMLPage html;
        ASSERT_TRUE(html.Load((Dir() + page).c_str()));
        CString title;
        html.GetTitle(title);
        EXPECT_FALSE(title.IsEmpty());
        const std::string text = html.GetText();
        // The tag tour shows RTF's own characters on purpose.
        if (page != "TAGTOUR") {
            EXPECT_EQ(text.find('{'), std::string::npos) << "a macro was left unexpanded";
        }

        std::vector<std::string> links = Attributes(text, "<A ", "HREF");
        const std::vector<std::string> popups = Attributes(text, "<POPUP ", "HREF");
        links.insert(links.end(), popups.begin(), popups.end());
        EXPECT_FALSE(links.empty());
        for (const std::string& link : links) {
            SCOPED_TRACE(link);
            const std::vector<std::string> parts = Components(link);
            ASSERT_GE(parts.size(), 1u);
            // Links that leave the pages for other views, a letter or another
            // program; the link tour has one of each.
            static const std::set<std::string> kOtherKinds = {
                "BUSLETTER", "KSNDOC", "INTERNET", "FORM", "FORMSLIST", "TODOLIST", "CPuzzleView"};
            if (kOtherKinds.count(parts[0]))
                continue;
            if (parts[0] == "CInterviewWin") {
                ExpectAnswersHaveACopy(parts);
                continue;
            }
            ASSERT_GE(parts.size(), 2u);
            if (parts[0] == "PREVIEW") {
                EXPECT_TRUE(helpPages.count(parts[1]));
                continue;
            }
            if (parts[0] == "FORMHELP") {
                ExpectPlace(parts, formHelpPages);
                continue;
            }
            EXPECT_EQ(parts[0], "EXPHELP");
            ExpectPlace(parts, helpPages);
        }
    }
}

// The help a form offers for each of its fields opens the form's page where
// that field is explained.
TEST_F(SampleContent, EveryFieldsHelpOpensItsFormsPageAtTheField) {
    const std::vector<std::string> names = EntryNames(holder.GetFormHelpFile());
    const std::set<std::string> formHelpPages(names.begin(), names.end());
    int topics = 0;
    for (int form = 1; form <= 117; ++form) {
        std::string entry;
        if (!holder.ReadMainEntry(("FHELP" + std::to_string(form)).c_str(), entry))
            continue;
        SCOPED_TRACE(form);
        // NUL-terminated texts: the form's own topic, then one per field.
        size_t start = entry.find('\0');
        while (start != std::string::npos && start + 1 < entry.size()) {
            const size_t end = entry.find('\0', start + 1);
            const std::string topic = entry.substr(start + 1, end - start - 1);
            start = end;
            if (topic.empty())
                continue;
            SCOPED_TRACE(topic);
            const std::string path = CFormModule::FormHelpPath(topic.c_str()).GetString();
            const std::vector<std::string> parts = Components(path);
            ASSERT_GE(parts.size(), 3u) << path;
            EXPECT_EQ(parts[0], "FORMHELP");
            ExpectPlace(parts, formHelpPages);
            ++topics;
        }
    }
    EXPECT_GT(topics, 100);
}

// A pop-up note shows its section alone: the section starts a line of its
// own, or its first words would sit where the text before them ended, with
// the rest of the note wrapped below them.
TEST_F(SampleContent, PopupSectionsStartOnALineOfTheirOwn) {
    SampleBitmaps bitmaps;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    int sections = 0;
    for (const std::string& name : EntryNames(holder.GetHelpFile())) {
        SCOPED_TRACE(name);
        CHTMLPage page;
        page.SetBitmapLibrary(&bitmaps);
        ASSERT_TRUE(page.Load((Dir() + name + ".QRH").c_str()));
        const std::vector<std::string> names = Attributes(page.GetText(), "<POPUP ", "NAME");
        if (names.empty())
            continue;
        ASSERT_TRUE(page.Layout(&dc, 0, 0, CHTMLPopupWnd::kNoteWidth, 0, FALSE, FALSE));
        const std::vector<HTMLTextItem>& texts = page.GetTextItems(FALSE);
        const std::vector<HTMLImageItem>& images = page.GetImageItems(FALSE);
        for (const std::string& section : names) {
            SCOPED_TRACE(section);
            const CRect whole = page.GetSectionRect(section.c_str());
            ASSERT_FALSE(whole.IsRectEmpty());
            // The section's first item, in reading order.
            CRect first;
            bool found = false;
            for (const HTMLLinkPart& part : page.GetLinkParts()) {
                if (part.kind != 3 ||
                    std::string(part.target, static_cast<size_t>(part.targetLength)) != section)
                    continue;
                const CRect r = part.textItem
                                    ? texts[static_cast<size_t>(part.textItem - 1)].rect
                                    : images[static_cast<size_t>(part.imageItem - 1)].rect;
                if (!found || r.top < first.top || (r.top == first.top && r.left < first.left))
                    first = r;
                found = true;
            }
            ASSERT_TRUE(found);
            EXPECT_EQ(first.left, whole.left) << "the note starts in mid-line";
            ++sections;
        }
    }
    EXPECT_GE(sections, 5);
}

TEST_F(SampleContent, ChecklistFollowsTheStartupAnswers) {
    const struct {
        const char* state;
        const char* company;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    } cases[] = {
        {"NY",
         "Harbor Bakery",
         {"New York", "Certificate of Authority", "Harbor Bakery"},
         {"California", "revenue department"}},
        {"CA", "", {"California", "seller's permit"}, {"Certificate of Authority", "New York"}},
        {"", "", {"your state", "revenue department"}, {"California", "New York"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        AnswerState(c.state);
        AnswerCompany(c.company);
        const std::string text = Load("STARTCHK");
        for (const char* s : c.shown)
            EXPECT_NE(text.find(s), std::string::npos) << s;
        for (const char* s : c.hidden)
            EXPECT_EQ(text.find(s), std::string::npos) << s;
    }
}

// A plan speaks of a loan only when the business-plan interview was told
// what the loan is for; without one it shows no numbered point left blank.
TEST_F(SampleContent, PlansShowTheLoanOnlyWhenOneIsSought) {
    const std::regex emptyPoint("<LI>\\s*(<LI>|</OL>|</UL>)");
    // The plans lie beside the program, not in a resource file.
    const auto LoadPlan = [](const char* plan) {
        CHTMLPage html;
        EXPECT_TRUE(html.Load((SampleBinDir() + plan + ".QRH").c_str()));
        return std::string(html.GetText());
    };
    for (const char* plan : {"I0QOUSBP", "I0QOUSCP"}) {
        SCOPED_TRACE(plan);
        values.RemoveValue("TFD_LOANUSE");
        std::string text = LoadPlan(plan);
        EXPECT_EQ(text.find("Use of the loan"), std::string::npos);
        EXPECT_FALSE(std::regex_search(text, emptyPoint));

        const char use[] = "A second oven";
        ASSERT_TRUE(values.SetValue("TFD_LOANUSE", use, sizeof use));
        text = LoadPlan(plan);
        EXPECT_NE(text.find("Use of the loan"), std::string::npos);
        EXPECT_NE(text.find("<LI>A second oven"), std::string::npos);
        EXPECT_FALSE(std::regex_search(text, emptyPoint));
    }
}

// Every sample script parses; each question has a page to show, each input
// fills a field of the script's form or a free-text answer, each rule leads
// to a question or ends, and a FIELD that names no field stays unresolved.
TEST_F(SampleContent, InterviewScriptsParseWithEveryFieldKnown) {
    const struct {
        const char* file;
        WORD form;
        const char* title;
        size_t questions;
    } cases[] = {
        {"I0QOUSEI", 1, "Applying for an Employer Identification Number", 7},
        {"ABOUT", 109, "Startup Interview", 11},
        {"I0QOUSBP", 116, "Business Plan", 6},
        {"I0QOUSMP", 117, "Marketing Plan", 6},
        {"I0QOUSPL", 2, "Business Income Statement", 6},
        {"I0QOUSSE", 3, "Self-Employment Tax Worksheet", 3},
        {"I0QOUSPY", 4, "Quarterly Payroll Summary", 4},
        {"I0QOUSEQ", 5, "Equipment and Asset List", 4},
        {"I0QOUSC4", 10, "Cash Flow Forecast", 4},
        {"I0QOUSSV", 115, "Owning a Business: A Self-Survey", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CInterviewScript script;
        ASSERT_EQ(script.Read((Dir() + c.file + ".IVW").c_str()), 1)
            << script.GetLastErrorText().GetString();
        script.SetFormCopy(c.form, 1);
        ASSERT_EQ(script.Parse(), 1) << script.GetLastErrorText().GetString();
        EXPECT_EQ(script.GetTitle(), c.title);

        std::set<std::string> names;
        std::set<WORD> withInputs;
        for (WORD i = 0; i < script.GetQuestionCount(); ++i) {
            const InterviewQuestion& q = script.GetQuestion(i);
            names.insert(q.name.GetString());
            EXPECT_FALSE(q.questionPage.IsEmpty()) << q.name.GetString();
        }
        EXPECT_EQ(names.size(), c.questions);
        for (WORD i = 0; i < script.GetInputCount(); ++i) {
            const InterviewInput& in = script.GetInput(i);
            SCOPED_TRACE(in.label.GetString());
            withInputs.insert(in.question);
            EXPECT_FALSE(in.label.IsEmpty());
            if (in.textField.IsEmpty()) {
                EXPECT_EQ(in.field.form, c.form);
                EXPECT_NE(in.field.mappedField, 0);
                // A text answer takes no more than the form's field, whose
                // length fits its box on the page.
                const standin::FieldDef* def =
                    standin::FormCatalogue::Get().Field(in.field.form, in.field.field);
                ASSERT_NE(def, nullptr);
                if (def->type == FIELD_TEXT) {
                    EXPECT_LE(in.maxLength, def->maxLength);
                }
            }
        }
        // Only the opening instruction asks nothing.
        for (WORD i = 0; i < script.GetQuestionCount(); ++i) {
            const InterviewQuestion& q = script.GetQuestion(i);
            EXPECT_EQ(withInputs.count(q.number) == 0, (q.flags & IVQ_INSTRUCTION) != 0)
                << q.name.GetString();
        }
        bool ends = false;
        for (WORD i = 0; i < script.GetRuleCount(); ++i) {
            const InterviewNextRule& rule = script.GetRule(i);
            SCOPED_TRACE(rule.target.GetString());
            ends |= rule.target == "!END";
            EXPECT_TRUE(rule.target == "!END" || names.count(rule.target.GetString()));
        }
        EXPECT_TRUE(ends);
    }
}

// A new business opens its federal forms through question and answer, so
// every federal form of the forms list has a script of its own (the
// Startup Interview's form has the startup script).
TEST_F(SampleContent, EveryFederalFormHasAScriptToOpenBy) {
    int federal = 0;
    for (WORD form = 1; form <= 112; ++form) {
        char name[16] = "";
        holder.GetFormName(form, name, sizeof name);
        const std::string text = name;
        if (text.size() < 6 || text.substr(4, 2) != "US")
            continue;
        ++federal;
        SCOPED_TRACE(text);
        CInterviewScript script;
        ASSERT_EQ(script.Read((Dir() + text + ".IVW").c_str()), 1);
        script.SetFormCopy(form, 2);
        ASSERT_EQ(script.Parse(), 1);
        // Its answers go to the copy it was opened on.
        ASSERT_GT(script.GetInputCount(), 0);
        for (WORD i = 0; i < script.GetInputCount(); ++i) {
            const InterviewInput& in = script.GetInput(i);
            if (in.textField.IsEmpty()) {
                EXPECT_EQ(in.field.copy, 2) << in.label.GetString();
            }
        }
    }
    EXPECT_GE(federal, 6);
}

// The startup script offers what the answers pages and the to-do list rely
// on: conditional and unconditional rules, one rule whose FIELD names no
// field, an undecided check, a multi-line free-text goal, and rows set
// centred and right.
TEST_F(SampleContent, StartupScriptHasEveryKindOfRuleAndRow) {
    CInterviewScript script;
    ASSERT_EQ(script.Read((Dir() + "ABOUT.IVW").c_str()), 1);
    script.SetFormCopy(109, 1);
    ASSERT_EQ(script.Parse(), 1) << script.GetLastErrorText().GetString();
    EXPECT_NE(script.GetQuestion(0).flags & IVQ_INSTRUCTION, 0);
    int conditional = 0, unconditional = 0;
    for (WORD i = 0; i < script.GetRuleCount(); ++i)
        (script.GetRule(i).field.form ? conditional : unconditional)++;
    EXPECT_GE(conditional, 1);
    EXPECT_GE(unconditional, 2);
    const std::string text = script.GetText();
    EXPECT_NE(text.find("NEXT FIELD=I0QOTXIN.1.NOSUCH"), std::string::npos);
    EXPECT_NE(text.find("ALIGN=CENTER"), std::string::npos);
    EXPECT_NE(text.find("ALIGN=RIGHT"), std::string::npos);

    bool undecided = false, goal = false;
    for (WORD i = 0; i < script.GetInputCount(); ++i) {
        const InterviewInput& in = script.GetInput(i);
        undecided |= (in.flags & IVI_UNDECIDED) != 0;
        goal |= in.textField == "GOAL" && (in.flags & IVI_MULTILINE) && in.height > 1;
    }
    EXPECT_TRUE(undecided);
    EXPECT_TRUE(goal);

    // The second owner is asked for only when there is one.
    const WORD owner = script.FindQuestion("Owner");
    ASSERT_NE(owner, 0);
    holder.SetCheckValue(109, 1, 1, 0); // MAR
    CString next;
    script.NextByRules(next, owner);
    EXPECT_EQ(next, "BusinessType");
    holder.SetCheckValue(109, 1, 1, 1);
    script.NextByRules(next, owner);
    EXPECT_EQ(next, "SecondOwner");
    script.NextByRules(next, script.FindQuestion("BusinessType"));
    EXPECT_EQ(next, "Entity");
    script.NextByRules(next, script.FindQuestion("Goals"));
    EXPECT_EQ(next, "");
}

// A value typed whole shows whole: each masked, dated or amount input of the sample
// scripts holds its longest value in the input font without scrolling its
// start out of sight, and each list its longest item.  And the inputs of a question stand in one
// column: centring lines of different widths would stagger an answer list, and labels of different
// widths would stagger the edits after them.
TEST_F(SampleContent, InterviewInputsHoldTheirValuesAndLineUp) {
    const struct {
        WORD type;
        const char* widest;
    } values[] = {
        {INPUT_SSN, "123-45-6789"},
        {INPUT_PHONE, "(555) 555-0142"},
        {INPUT_EIN, "12-3456789"},
        {INPUT_DATE, "12/31/2027"},
        // The calculator's own text of the largest amount its length allows
        // (checked below), as it rewrites it on leaving.
        {INPUT_CURRENCY, "$9,999,999.00"},
    };
    const struct {
        const char* file;
        WORD form;
    } scripts[] = {
        {"ABOUT", 109}, {"I0QOUSEI", 1}, {"I0QOUSBP", 116}, {"I0QOUSMP", 117}, {"I0QOUSSV", 115}};
    const int edges = 2 * GetSystemMetrics(SM_CXEDGE);
    int measured = 0;
    for (const auto& c : scripts) {
        SCOPED_TRACE(c.file);
        CInterviewScript script;
        ASSERT_EQ(script.Read((Dir() + c.file + ".IVW").c_str()), 1);
        script.SetFormCopy(c.form, 1);
        ASSERT_EQ(script.Parse(), 1) << script.GetLastErrorText().GetString();
        ASSERT_NE(script.GetInputFont(), nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* previous = dc.SelectObject(script.GetInputFont());
        // Left edges of the first input of each line, per question, for
        // buttons and for edit-like inputs apart.
        std::map<WORD, std::set<LONG>> buttonLefts, editLefts;
        std::set<std::pair<WORD, WORD>> lines;
        for (WORD i = 0; i < script.GetInputCount(); ++i) {
            const InterviewInput& in = script.GetInput(i);
            SCOPED_TRACE(in.label.GetString());
            // The length counts the characters typed, not the sign and
            // separators the calculator writes: the most negative amount a
            // whole-dollar field holds fits, and not much more.
            if (in.type == INPUT_CURRENCY) {
                EXPECT_GE(in.maxLength, static_cast<WORD>(std::strlen("-9999999")));
                EXPECT_LE(in.maxLength, static_cast<WORD>(std::strlen("9,999,999")));
            }
            for (const auto& v : values) {
                if (in.type != v.type)
                    continue;
                ++measured;
                // A calculator gives up the right of its box to its drop
                // button while the user types.
                const int button = in.type == INPUT_CURRENCY ? in.control.Height() - 3 : 0;
                // The caret takes a pixel past the last character.
                EXPECT_GE(in.control.Width() - edges - button, dc.GetTextExtent(v.widest).cx + 1)
                    << v.widest;
            }
            if (in.type == INPUT_LIST) {
                // The longest item of its pick list shows whole beside the
                // drop button, and in the dropped list.
                std::string bytes;
                InterviewPickList list;
                ASSERT_TRUE(holder.ReadMainEntry(
                    ("PICK" + std::to_string(in.field.decimals)).c_str(), bytes));
                ASSERT_TRUE(list.Parse(bytes));
                LONG widest = 0, code = 0, rest = 0;
                CString longest;
                for (int k = 0; k < list.GetCount(); ++k) {
                    const LONG cx = dc.GetTextExtent(list.GetShownText(k)).cx;
                    if (cx > widest)
                        widest = cx, longest = list.GetShownText(k);
                    // The dropped list sets the explanations in a column
                    // after the widest code.
                    const CString& item = list.GetItem(k);
                    const int split = item.Find(": ");
                    if (!list.IsStateList() && split > 0) {
                        code = std::max(code, dc.GetTextExtent(item.Left(split + 2)).cx);
                        rest = std::max(rest, dc.GetTextExtent(item.Mid(split + 2)).cx);
                    }
                }
                if (code + rest > widest)
                    widest = code + rest, longest = "the code column and its explanations";
                ++measured;
                EXPECT_GE(in.control.Width() - edges - GetSystemMetrics(SM_CXVSCROLL), widest + 1)
                    << longest.GetString();
            }
            if (!lines.insert({in.question, in.line}).second)
                continue;
            const bool button = in.type == INPUT_RADIO || in.type == INPUT_CHECK;
            (button ? buttonLefts : editLefts)[in.question].insert(in.control.left);
        }
        dc.SelectObject(previous);
        for (const auto* lefts : {&buttonLefts, &editLefts})
            for (const auto& [question, at] : *lefts)
                EXPECT_EQ(at.size(), 1u) << script.GetQuestion(question - 1u).name.GetString();
    }
    EXPECT_GE(measured, 8);
}

// Between them the plan interviews use every kind of input and leave one
// undecided.
TEST_F(SampleContent, PlanScriptsUseEveryInputType) {
    std::set<WORD> types;
    bool undecided = false, textField = false;
    for (const auto& [file, form] : {std::pair{"I0QOUSBP", 116}, std::pair{"I0QOUSMP", 117}}) {
        SCOPED_TRACE(file);
        CInterviewScript script;
        ASSERT_EQ(script.Read((Dir() + file + ".IVW").c_str()), 1);
        script.SetFormCopy(static_cast<WORD>(form), 1);
        ASSERT_EQ(script.Parse(), 1) << script.GetLastErrorText().GetString();
        EXPECT_GE(script.GetQuestionCount(), 5);
        EXPECT_LE(script.GetQuestionCount(), 7);
        for (WORD i = 0; i < script.GetInputCount(); ++i) {
            const InterviewInput& in = script.GetInput(i);
            types.insert(in.type);
            undecided |= (in.flags & IVI_UNDECIDED) != 0;
            textField |= !in.textField.IsEmpty();
        }
    }
    for (WORD t = INPUT_TEXT; t <= INPUT_EIN; ++t)
        EXPECT_TRUE(types.count(t)) << "no input of type " << t;
    EXPECT_TRUE(undecided);
    EXPECT_TRUE(textField);
}

} // namespace sample_content_test
