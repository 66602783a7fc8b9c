// One interview script (".IVW"): read from a loose file or the interview
// resource file, its lines joined into one text, and parsed into questions,
// inputs and next-question rules, with the place of every input worked out
// once with the interview's input font.  A script that cannot be read or
// parsed says why and holds no questions, so it never shows as loaded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pages/InterviewRecords.h"
#include "platform/core/CString.h"
#include "platform/gdi/CFont.h"

class CDC;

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

private:
    struct Metrics;
    class Parser;

    void FreeTables();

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
};
