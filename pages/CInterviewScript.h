// One interview script (".IVW"): read from a loose file or the interview
// resource file, its lines joined into one text, and parsed into questions,
// inputs and next-question rules, with the place of every input worked out
// once with the interview's input font.  A script that cannot be read or
// parsed says why and holds no questions, so it never shows as loaded.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pages/InterviewRecords.h"
#include "platform/core/CString.h"
#include "platform/gdi/CFont.h"

class CDC;
class CQORDataObject;
class CQORNavigator;
class CWnd;

class CInterviewScript {
public:
    CInterviewScript();
    CInterviewScript(const CInterviewScript&) = delete;
    CInterviewScript& operator=(const CInterviewScript&) = delete;
    virtual ~CInterviewScript();

    // Clears the object and reads the script at `path`, else the entry of
    // the interview resource file named after the script without extension.
    // 0 when it is in neither place or memory runs out.
    int Read(LPCTSTR path);
    // Builds the tables.  0 when the script holds no question or the tables
    // cannot hold it; the tables are then empty.
    int Parse();
    // Form and copy whose fields the inputs fill; set between Read and Parse.
    void SetFormCopy(WORD form, BYTE copy);
    void Clear();
    // The input font is taller on a large display.
    void SetLargeDisplay(BOOL large) { m_largeDisplay = large; }

    const CString& GetTitle() const { return m_title; }
    const CString& GetFileName() const { return m_fileName; }
    WORD GetForm() const { return m_form; }
    BYTE GetCopy() const { return m_copy; }
    LPCTSTR GetText() const { return m_text.c_str(); }
    size_t GetTextLength() const { return m_text.size(); }
    // Why the last Read or Parse failed.
    const CString& GetLastErrorText() const { return m_error; }
    CFont* GetInputFont() { return m_font.m_hObject ? &m_font : nullptr; }

    WORD GetQuestionCount() const { return static_cast<WORD>(m_questions.size()); }
    WORD GetInputCount() const { return static_cast<WORD>(m_inputs.size()); }
    WORD GetRuleCount() const { return static_cast<WORD>(m_rules.size()); }
    // Records by index from 0.
    const InterviewQuestion& GetQuestion(size_t i) const { return m_questions[i]; }
    const InterviewInput& GetInput(size_t i) const { return m_inputs[i]; }
    const InterviewNextRule& GetRule(size_t i) const { return m_rules[i]; }
    WORD GetCurrentQuestion() const { return m_currentQuestion; }
    // The question whose controls are shown; its progress is what MarkShown
    // and MarkAnswered set.
    void SetCurrentQuestion(WORD number) { m_currentQuestion = number; }

    // The document's named values, which keep free-text answers and
    // progress, and what tells the document it has changed.
    void SetDocumentValues(CQORDataObject* values, std::function<void()> modified = {}) {
        m_values = values;
        m_modified = std::move(modified);
    }
    BOOL HasDocumentValues() const { return m_values != nullptr; }

    // Where each question shown is recorded, so Back steps through them;
    // without one, the current document's navigator.
    void SetNavigator(CQORNavigator* navigator) { m_pNavigator = navigator; }
    // The start mode that goes into every recorded location.
    void SetStartMode(int mode) { m_startMode = mode; }
    // Whether the first question shown after a load opens a level of the
    // history (the default) or joins the level on top.
    void SetNewLevel(BOOL newLevel) { m_newLevel = newLevel; }

    // The controls of one question (an empty name: the first) in `parent`,
    // ids from 2000 in input order, placed by (dx, dy) and after `after` in
    // the tab order.  0 when the question is unknown or a control cannot be
    // made; none of its controls are then left.
    int CreateControls(CWnd* parent, CWnd* after, int dx, int dy, LPCTSTR name);
    void DestroyControls();
    // The stored answers into the live controls, and back out of those the
    // user changed.
    void LoadAnswers();
    void SaveAnswers();
    // Checks the NUMBER and DATE answers of the live controls (or only of
    // `control`); on the first that fails, optionally tells the user and
    // puts the focus on it.  1 when all are valid.
    int Validate(CWnd* control, BOOL showMessage);
    void FocusFirstInput();
    // The labels of the edit-like inputs, right-aligned beside them.
    void DrawLabels(CDC* pDC);

    // Answers.  A text answer goes to the input's TEXTFIELD when it has one,
    // else through the setter of its field's type; a number always goes to
    // the field.  FALSE when nothing was stored: no field, a number outside
    // 32 bits, or a date that is no date.
    CString GetAnswerText(const InterviewInput& input) const;
    LONG GetAnswerNumber(const InterviewInput& input) const;
    BOOL StoreTextAnswer(const InterviewInput& input, LPCTSTR text);
    BOOL StoreNumberAnswer(const InterviewInput& input, LONG value);

    // The current question's pages as whole documents; empty when it has
    // none or no question is current.
    void GetQuestionPage(CString& page) const;
    void GetTipPage(CString& page) const;
    // The question named by the text after its last separator (,.\/); 0
    // when none.
    WORD FindQuestion(LPCTSTR text) const;
    BOOL GetQuestionName(WORD number, CString& name) const;
    // The field id of the current question's first input; -1 when none.
    int GetFirstInputField() const;

    // The question the rules lead to from `question` (-1: the current one);
    // an empty name when the interview ends there.
    void NextByRules(CString& name, int question = -1) const;
    BOOL IsUnanswered(LPCTSTR name, BOOL onlyNotSure) const;
    // The first question from `start` (null: after the current one, or the
    // first when none is current) that IsUnanswered.  Rules that lead round
    // in a circle end the search with FALSE.
    BOOL NextUnanswered(CString& name, BOOL onlyNotSure, LPCTSTR start = nullptr) const;
    // The next TOPIC question from `index` (0-based) that the rules reach
    // from the first question: its question page, and `index` past it.
    BOOL NextTopic(CString& page, WORD& index) const;

    // Progress words kept in the document: bit 1 shown, bit 2 answered.
    WORD GetProgress(WORD question) const;
    void SetProgress(WORD question, WORD word);
    void MarkShown();
    void MarkAnswered();
    void WriteLast(WORD question);
    WORD ReadLast() const;
    BOOL IsShown(WORD question) const { return (GetProgress(question) & 1) != 0; }
    CString GetProgressKey(WORD question) const;
    CString GetLastKey() const;

private:
    struct Metrics;
    class Parser;

    void FreeTables();
    const InterviewQuestion* QuestionByNumber(WORD number) const;
    WORD QuestionNumberByName(const CString& name) const;
    BOOL QuestionHasRules(WORD number) const;
    BOOL RuleApplies(const InterviewNextRule& rule) const;
    // Stores `value` in the input's field by the field's type; FALSE for a
    // type the module has no setter for.
    BOOL StoreFieldValue(const InterviewInput& input, DWORD_PTR value);
    void AfterStore(const InterviewInput& input);
    void ClearGroupOthers(const FieldReference& ref, std::vector<WORD>& cleared);
    void WriteWord(const CString& key, WORD word);
    CWnd* CreateInputControl(InterviewInput& input, CWnd* parent, const CRect& rect, UINT id,
                             BOOL group);
    void FillList(InterviewInput& input);
    void SaveList(InterviewInput& input);
    void ReportLocation(CWnd* parent, const CString& name);
    CPoint ControlOffset(const InterviewInput& input) const;
    WORD ReadWord(const CString& key) const;

    CString m_title;
    CString m_fileName;
    WORD m_form = 1;
    BYTE m_copy = 1;
    std::string m_text;
    CFont m_font;
    std::vector<InterviewQuestion> m_questions;
    std::vector<InterviewInput> m_inputs;
    std::vector<InterviewNextRule> m_rules;
    WORD m_currentQuestion = 0;
    BOOL m_largeDisplay = FALSE;
    CString m_error;
    CQORDataObject* m_values = nullptr;
    std::function<void()> m_modified;
    CWnd* m_pParent = nullptr;
    CQORNavigator* m_pNavigator = nullptr;
    int m_startMode = 0;
    BOOL m_firstDisplay = TRUE; // the first question shown after a load
    BOOL m_newLevel = TRUE;
};
