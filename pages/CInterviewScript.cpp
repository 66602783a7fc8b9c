/*
 * Loads an interview script and turns its tags into tables of questions, inputs and rules, with a
 * pixel rectangle for each input. Read fills m_text from a loose file or the resource file,
 * SetFormCopy may then replace the form and copy that Read reset to 1, and Parse walks the text
 * once with the input font selected. The parser has one question open at a time and appends
 * straight to the script's tables, so the inputs and rules of a question lie side by side and
 * carry its number. Read and Parse return 0 and leave the reason in m_error when they fail.
 */
#include "pages/CInterviewScript.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>

#include "app/core/CFormModule.h"
#include "pages/HTMLMarkup.h"
#include "pages/MarkupLines.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CrtFile.h"
#include "platform/core/PathResolver.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"

namespace {

// Input places are kept well inside 32 bits whatever sizes a script asks for.
constexpr int64_t kMaxCoordinate = 1 << 28;

// Holds a coordinate within 268435456 either way, so adding two of them still fits an int. The
// layout is computed in 64 bits and passes through here before it goes into a CRect.
int Clamp(int64_t v) {
    return static_cast<int>(std::clamp(v, -kMaxCoordinate, kMaxCoordinate));
}

// A whole-number attribute as a 16-bit size: 0 when missing, negative or not
// a number, 65535 at most.
WORD SizeAttribute(const char* tag, LPCTSTR name) {
    // strtol stops at the first character that is no digit, so "12px" gives 12 and an empty text
    // gives 0; "-5" is raised to 0 and "70000" lowered to 65535.
    const CString text = GetHTMLAttribute(tag, name);
    const long n = std::strtol(text, nullptr, 10);
    return static_cast<WORD>(std::clamp<long>(n, 0, 0xFFFF));
}

// The names must match exactly; any other value, a missing TYPE included, makes a plain text
// input.
WORD InputType(const CString& value) {
    static const struct {
        const char* name;
        WORD type;
    } kTypes[] = {{"RADIO", INPUT_RADIO}, {"CHECK", INPUT_CHECK},   {"LIST", INPUT_LIST},
                  {"SSN", INPUT_SSN},     {"NUMBER", INPUT_NUMBER}, {"CURRENCY", INPUT_CURRENCY},
                  {"DATE", INPUT_DATE},   {"PHONE", INPUT_PHONE},   {"EIN", INPUT_EIN}};
    for (const auto& t : kTypes) {
        if (value == t.name)
            return t.type;
    }
    return INPUT_TEXT;
}

// A script the tables cannot hold: where and why.
struct ParseFailure {
    // Position in the joined text, not in the file the script came from.
    size_t offset;
    const char* cause;
};

} // namespace

// Walks the script text from tag to tag and fills the tables, placing each
// input with the input font's measures.
class CInterviewScript::Parser {
public:
    // The device context must already have the input font selected, since all measures are taken
    // here and stay fixed for the whole walk.
    Parser(CInterviewScript& script, CDC& dc) : m_script(script), m_dc(dc) {
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        m_h = tm.tmHeight;
        m_w = tm.tmAveCharWidth;
        m_e = GetSystemMetrics(SM_CXEDGE);
        m_f = GetSystemMetrics(SM_CYEDGE);
    }

    // Outside a question only <INTERVIEW and <QUESTION count; inside one those two are ignored, so
    // questions cannot nest. Each round handles the tag at i, skips to the '>' that ends it and
    // looks for the next '<'. The text running out, or a page without its closing tag, ends the
    // walk.
    void Run() {
        const std::string& text = m_script.m_text;
        size_t i = text.find('<');
        while (i != std::string::npos) {
            m_offset = i;
            const char* p = text.c_str() + i;
            size_t resume = i;
            if (!m_inQuestion) {
                if (BeginsWith(p, "<INTERVIEW"))
                    OnInterview(p);
                else if (BeginsWith(p, "<QUESTION"))
                    OnQuestion(p);
            } else if (BeginsWith(p, "</QUESTION>")) {
                OnEndQuestion();
            } else if (BeginsWith(p, "<LINE")) {
                OnLine(p);
            } else if (BeginsWith(p, "<INPUT")) {
                OnInput(p);
            } else if (BeginsWith(p, "<NEXT")) {
                OnNext(p);
            } else if (BeginsWith(p, "<Q_HTML>")) {
                // The opening tag is 8 characters long, so the page starts at i + 8. Going on at
                // the closing tag keeps the page's own markup from being read as script tags.
                resume = TakePage(i + 8, "</Q_HTML>", m_question.questionPage);
            } else if (BeginsWith(p, "<T_HTML>")) {
                resume = TakePage(i + 8, "</T_HTML>", m_question.tipPage);
            }
            if (resume == std::string::npos)
                break;
            // The first '>' ends the tag, even one inside a quoted attribute value.
            const size_t close = text.find('>', resume);
            if (close == std::string::npos)
                break;
            i = text.find('<', close + 1);
        }
        if (m_inQuestion)
            DropOpenQuestion();
    }

private:
    // The page text from `start` up to the closing tag (or the end); the walk
    // goes on at the closing tag, npos when there is none.
    size_t TakePage(size_t start, const char* closing, CString& page) {
        // Without a closing tag the page takes the rest of the text, and the npos returned makes
        // Run stop and drop the question.
        const std::string& text = m_script.m_text;
        const size_t end = text.find(closing, start);
        page =
            CString(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        return end;
    }

    void OnInterview(const char* tag) {
        m_script.m_title = GetHTMLAttribute(tag, "TITLE");
        // With no TITLE of its own the script takes the title of its form copy, which is why the
        // form and copy have to be set before Parse.
        if (m_script.m_title.IsEmpty() && m_script.m_form != 0) {
            if (CFormModule* holder = CFormModule::GetFormModule())
                holder->GetFormCopyTitle(m_script.m_form, m_script.m_copy, m_script.m_title, -1);
        }
    }

    void OnQuestion(const char* tag) {
        // A question without a name is never opened, so its lines, inputs and rules are passed
        // over too.
        const CString name = GetHTMLAttribute(tag, "NAME");
        if (name.IsEmpty())
            return;
        if (m_script.m_questions.size() >= 0xFFFF)
            throw ParseFailure{m_offset, "more questions than an interview can number"};
        m_question = InterviewQuestion();
        // Numbers start at 1, which leaves 0 to mean no current question; the limit above keeps
        // the highest number at 65535.
        m_question.number = static_cast<WORD>(m_script.m_questions.size() + 1);
        m_question.name = name;
        const CString style = GetHTMLAttribute(tag, "STYLE");
        // A style holding both words counts as a topic.
        if (style.Find("TOPIC") >= 0)
            m_question.flags |= IVQ_TOPIC;
        else if (style.Find("INSTRUCTION") >= 0)
            m_question.flags |= IVQ_INSTRUCTION;
        m_inQuestion = true;
        // Marks where this question's entries begin in the shared tables, for aligning its rows at
        // the end or cutting them off if it is never closed.
        m_firstInput = m_script.m_inputs.size();
        m_firstRule = m_script.m_rules.size();
        m_x = m_y = 0;
        m_line = 0;
        m_linesSeen = 0;
        m_align = 1;
        m_lowestBottom = 0;
        m_lowestLine = 0;
    }

    void OnLine(const char* tag) {
        // The first <LINE leaves the position alone; only later ones start a new row.
        if (m_linesSeen > 0) {
            m_x = 0;
            // The row goes below the lowest control so far; rows left empty
            // since that control's row keep their height.
            m_y = m_lowestBottom + m_h / 2;
            // With m_h 16 and m_f 2, a one-line edit on row 1 ends at 22, so row 2 starts at 22 +
            // 8 = 30. If row 2 stays empty, row 3 adds 1 * (8 + 16 + 2 + 4) = 30 and starts at 60.
            if (m_lowestLine != m_line)
                m_y += static_cast<int64_t>(m_line - m_lowestLine) * (m_h / 2 + m_h + 2 + 2 * m_f);
        }
        const CString align = GetHTMLAttribute(tag, "ALIGN");
        m_align = align == "RIGHT" ? 3 : (align == "CENTER" ? 2 : 1);
        // The row number stops at 65535 rather than wrapping to 0, which would mix late rows with
        // the first ones.
        if (m_line < 0xFFFF)
            ++m_line;
        ++m_linesSeen;
    }

    void OnInput(const char* tag) {
        if (m_script.m_inputs.size() >= 0xFFFF)
            throw ParseFailure{m_offset, "more inputs than an interview can number"};
        InterviewInput in;
        in.question = m_question.number;
        in.line = m_line;
        const CString field = GetHTMLAttribute(tag, "FIELD");
        if (!field.IsEmpty())
            ParseFieldReference(in.field, field, m_script.m_copy, 0);
        in.textField = GetHTMLAttribute(tag, "TEXTFIELD");
        in.type = InputType(GetHTMLAttribute(tag, "TYPE"));
        const WORD width = SizeAttribute(tag, "WIDTH");
        in.height = SizeAttribute(tag, "HEIGHT");
        if (in.height == 0)
            in.height = 1;
        in.maxLength = SizeAttribute(tag, "MAXLENGTH");
        if (in.maxLength == 0)
            in.maxLength = 16;
        const CString style = GetHTMLAttribute(tag, "STYLE");
        if (style.Find("UNDECIDED") >= 0) {
            // One undecided input marks its whole question as well.
            in.flags |= IVI_UNDECIDED;
            m_question.flags |= IVQ_UNDECIDED;
        }
        if (style.Find("MULTILINE") >= 0)
            in.flags |= IVI_MULTILINE;
        in.label = GetHTMLAttribute(tag, "LABEL");
        const bool button = in.type == INPUT_RADIO || in.type == INPUT_CHECK;

        int64_t labelLeft = 0, labelTop = 0, labelRight = 0, labelBottom = 0;
        if (!in.label.IsEmpty()) {
            const int64_t textWidth = m_dc.GetTextExtent(in.label).cx;
            const WORD labelWidth = SizeAttribute(tag, "LABELWIDTH");
            labelLeft = m_x;
            labelTop = m_y + m_f + 1;
            labelBottom = labelTop + m_h;
            // LABELWIDTH counts average characters, not pixels; without it the label is as wide as
            // its text.
            labelRight = m_x + (labelWidth ? static_cast<int64_t>(labelWidth) * m_w : textWidth);
            // A label too narrow for its text is widened to fit, except on a multiline radio or
            // check, where it wraps and grows downwards. At m_w 7, LABELWIDTH 10 gives 70 pixels:
            // a 90-pixel text makes an edit's label 90 wide but wraps on such a button.
            if (labelRight - labelLeft < textWidth) {
                if (button && (in.flags & IVI_MULTILINE)) {
                    CRect wrapped(Clamp(labelLeft), Clamp(labelTop), Clamp(labelRight),
                                  Clamp(labelBottom));
                    // DT_CALCRECT draws nothing and only adjusts the rectangle. The right edge is
                    // read back too, because a single word wider than the label pushes it out.
                    m_dc.DrawText(in.label, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                    labelRight = wrapped.right;
                    labelBottom = wrapped.bottom;
                } else {
                    labelRight = labelLeft + textWidth;
                }
            }
            in.labelRect =
                CRect(Clamp(labelLeft), Clamp(labelTop), Clamp(labelRight), Clamp(labelBottom));
        }

        int64_t left, top, right, bottom;
        if (button) {
            // The control of a radio or check encloses its label, so its size follows the label's,
            // wrapped lines included.
            const int64_t boxHeight = labelBottom - labelTop + 2 + 2 * m_f;
            const int64_t minHeight = in.type == INPUT_RADIO ? 23 : 27;
            const int64_t extra = in.type == INPUT_RADIO ? 48 : 47;
            left = m_x;
            right = m_x + (labelRight - labelLeft) + extra + m_w;
            bottom = m_y + boxHeight;
            // A short button keeps its bottom and moves its top up by half of what is missing.
            // With m_h 16 and m_f 2 a one-line check has a boxHeight of 22, so the top moves by
            // (22 - 27) / 2 = -2.
            top = boxHeight < minHeight ? m_y + (boxHeight - minHeight) / 2 : m_y;
        } else {
            // WIDTH counts average characters, 16 when missing or 0. With m_w 7 and m_e 2 that is
            // 16 * 7 + 4 = 116 pixels, starting one character after the label.
            const int64_t columns = width ? width : 16;
            left = labelRight + m_w;
            top = m_y;
            right = left + m_w * columns + 2 * m_e;
            bottom = m_y + static_cast<int64_t>(m_h) * in.height + 2 + 2 * m_f;
        }
        in.control = CRect(Clamp(left), Clamp(top), Clamp(right), Clamp(bottom));
        m_x = in.control.right + 2 * static_cast<int64_t>(m_w);
        // The question's first input always sets the lowest point; after that only a strictly
        // lower bottom does, so on a tie the earlier row is kept. OnLine measures the next row
        // from here.
        if (m_script.m_inputs.size() == m_firstInput || in.control.bottom > m_lowestBottom) {
            m_lowestBottom = in.control.bottom;
            m_lowestLine = in.line;
        }
        m_script.m_inputs.push_back(std::move(in));
    }

    // Rules are appended in script order, and the target stays a name because it may be a question
    // further down.
    void OnNext(const char* tag) {
        if (m_script.m_rules.size() >= 0xFFFF)
            throw ParseFailure{m_offset, "more next-question rules than an interview can number"};
        InterviewNextRule rule;
        rule.question = m_question.number;
        const CString field = GetHTMLAttribute(tag, "FIELD");
        if (!field.IsEmpty())
            ParseFieldReference(rule.field, field, m_script.m_copy, 0);
        rule.target = GetHTMLAttribute(tag, "QUESTION");
        m_script.m_rules.push_back(std::move(rule));
    }

    void OnEndQuestion() {
        // Every row takes the alignment of the question's last <LINE.
        auto& inputs = m_script.m_inputs;
        // Left-aligned rows already stand where they belong. Otherwise a first pass finds the
        // right edge of the widest row, a second the right edge of each row, and a third shifts
        // the rows.
        if (m_align != 1 && inputs.size() > m_firstInput) {
            int64_t widest = 0;
            for (size_t k = m_firstInput; k < inputs.size(); ++k)
                widest = k == m_firstInput ? inputs[k].control.right
                                           : std::max<int64_t>(widest, inputs[k].control.right);
            std::map<WORD, int64_t> rowRight;
            for (size_t k = m_firstInput; k < inputs.size(); ++k) {
                auto [it, added] = rowRight.emplace(inputs[k].line, inputs[k].control.right);
                if (!added)
                    it->second = std::max<int64_t>(it->second, inputs[k].control.right);
            }
            for (size_t k = m_firstInput; k < inputs.size(); ++k) {
                // Where the widest row ends at 200 and another at 120, the second has 80 free: it
                // moves 80 for RIGHT and 40 for CENTER. All inputs of a row move by the same
                // amount, so their spacing holds.
                const int64_t free = widest - rowRight[inputs[k].line];
                const int dx = Clamp(m_align == 2 ? free / 2 : free);
                inputs[k].control.OffsetRect(dx, 0);
                // An input without a label keeps its null rectangle, which an offset would turn
                // into a non-null one.
                if (!inputs[k].labelRect.IsRectNull())
                    inputs[k].labelRect.OffsetRect(dx, 0);
            }
        }
        m_script.m_questions.push_back(std::move(m_question));
        // The record has been moved from, so it is replaced by a fresh one.
        m_question = InterviewQuestion();
        m_inQuestion = false;
    }

    // A question the script never closes is not kept, nor what it held.
    void DropOpenQuestion() {
        // The open question itself was never added to the table, so cutting inputs and rules back
        // to their starting marks removes all trace of it.
        m_script.m_inputs.resize(m_firstInput);
        m_script.m_rules.resize(m_firstRule);
        m_inQuestion = false;
    }

    CInterviewScript& m_script;
    CDC& m_dc;
    int m_h = 0, m_w = 0, m_e = 0, m_f = 0;
    // Start of the tag being handled, reported when a table is full.
    size_t m_offset = 0;
    bool m_inQuestion = false;
    InterviewQuestion m_question;
    size_t m_firstInput = 0;
    size_t m_firstRule = 0;
    // Where the next input goes, counted from the question's own top left corner.
    int64_t m_x = 0, m_y = 0;
    WORD m_line = 0;
    int m_linesSeen = 0;
    int m_align = 1;
    // The lowest control of the question so far and the row it stands on.
    int64_t m_lowestBottom = 0;
    WORD m_lowestLine = 0;
};

CInterviewScript::CInterviewScript() = default;

CInterviewScript::~CInterviewScript() {
    Clear();
}

// Leaves the text, title, file name, form and copy alone, so Parse can build the tables again from
// the same text, for instance after the display size changed.
void CInterviewScript::FreeTables() {
    // The first-display flag stays as it is: a later load into the same
    // window joins the history level its first question opened.
    DestroyControls();
    m_questions.clear();
    m_questions.shrink_to_fit();
    m_inputs.clear();
    m_inputs.shrink_to_fit();
    m_rules.clear();
    m_rules.shrink_to_fit();
    m_currentQuestion = 0;
    // Parse creates its font in this same object, so the old one has to be released first.
    if (m_font.m_hObject)
        m_font.DeleteObject();
}

// Form and copy return to 1, so values given to SetFormCopy before a Read are lost.
void CInterviewScript::Clear() {
    FreeTables();
    std::string().swap(m_text);
    m_title.Empty();
    m_fileName.Empty();
    m_form = 1;
    m_copy = 1;
}

// Takes effect at the next Parse; field references already parsed keep the copy they were given.
void CInterviewScript::SetFormCopy(WORD form, BYTE copy) {
    m_form = form;
    m_copy = copy;
}

// The path must not point into this object's own strings, as Clear empties them before it is used.
int CInterviewScript::Read(LPCTSTR path) {
    Clear();
    m_error.Empty();
    if (!path)
        path = "";
    char name[_MAX_FNAME];
    char extension[_MAX_EXT];
    _splitpath(path, nullptr, nullptr, name, extension);
    const CString fileName = CString(name) + extension;
    m_fileName = fileName;
    // Lines are joined with nothing put between them, so a tag may run over several lines.
    auto append = [this](CString& line) { m_text += line.str(); };
    CString error;
    try {
        // A loose file wins over the resource file, which is opened only when this returns 0.
        if (ReadMarkupFile(path, CFile::typeBinary, append))
            return 1;
        CFormModule* holder = CFormModule::GetFormModule();
        if (!holder || !holder->OpenInterviewFile()) {
            m_error = holder ? holder->GetLastFileMessage()
                             : CString("The interview resource file is not open.");
            if (m_error.IsEmpty())
                m_error = "The interview resource file could not be opened.";
            m_fileName.Empty();
            return 0;
        }
        std::string data;
        CResourceFile* file = holder->GetInterviewFile();
        // Entries go by the name without extension: "START.IVW" is looked up as "START".
        const BOOL found = file && file->ReadWholeEntry(name, data);
        // Closed before the result is looked at, so a missing entry does not leave the file open.
        holder->CloseInterviewFile();
        if (!found) {
            m_error.Format("The interview script %s was not found.",
                           PathResolver::ToDisplay(fileName).GetString());
            m_fileName.Empty();
            return 0;
        }
        SplitMarkupEntry(data.data(), data.size(), append);
        return 1;
    } catch (CException* e) {
        char cause[256] = {};
        if (!e->GetErrorMessage(cause, sizeof cause))
            std::snprintf(cause, sizeof cause, "read error");
        // Framework exceptions caught by pointer belong to the catcher, which deletes them once
        // the message has been taken.
        e->Delete();
        error.Format("The interview script %s could not be read: %s",
                     PathResolver::ToDisplay(fileName).GetString(), cause);
    } catch (const std::bad_alloc&) {
        error.Format("The interview script %s is too large for the memory available.",
                     PathResolver::ToDisplay(fileName).GetString());
    }
    // A read that broke off may have left part of the text behind, so everything is cleared before
    // the reason is stored.
    Clear();
    m_error = error;
    return 0;
}

int CInterviewScript::Parse() {
    FreeTables();
    m_error.Empty();
    // A negative height asks for the character height without internal leading: 14 pixels, or 22
    // on a large display.
    m_font.CreateFont(m_largeDisplay ? -22 : -14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                      0, VARIABLE_PITCH | FF_SWISS, "Arial");
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Has to come before the parser is made, whose constructor reads the font's measures.
    CFont* previous = dc.SelectObject(&m_font);
    CString error;
    try {
        Parser parser(*this, dc);
        parser.Run();
        if (m_questions.empty())
            error.Format("The interview script %s holds no question.",
                         PathResolver::ToDisplay(m_fileName).GetString());
    } catch (const ParseFailure& failure) {
        error.Format("The interview script %s cannot be used: %s (offset %zu).",
                     PathResolver::ToDisplay(m_fileName).GetString(), failure.cause,
                     failure.offset);
    } catch (const std::bad_alloc&) {
        error.Format("The interview script %s is too large for the memory available.",
                     PathResolver::ToDisplay(m_fileName).GetString());
    }
    // The font must leave the device context before FreeTables below deletes it, since GDI does
    // not delete a selected font properly.
    if (previous)
        dc.SelectObject(previous);
    if (!error.IsEmpty()) {
        // Whatever was parsed before the failure goes too, so a failed script has neither
        // questions nor an input font.
        FreeTables();
        m_error = error;
        return 0;
    }
    return 1;
}
