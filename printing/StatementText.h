// The printed text of a statement: a bookkeeper register (rows of date,
// description and amount, with a total) or a note, under a heading that
// repeats on every page.  The value bytes come from the business file, so
// each is read within its own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "printing/PrintLines.h"

class StatementText {
public:
    static constexpr size_t kRowSize = 40;
    static constexpr size_t kDescriptionSize = 32;
    static constexpr size_t kNoteSize = 800;
    static constexpr size_t kNoteLineLength = 79;
    static constexpr WORD kHeadingLast = 50;
    static constexpr WORD kPageLast = 60;

    // pageTitle heads each new page; title and caption head the statement.
    StatementText(WORD startLine, std::string pageTitle, std::string title, std::string caption)
        : m_line(startLine), m_pageTitle(std::move(pageTitle)), m_title(std::move(title)),
          m_caption(std::move(caption)) {}

    void BuildRegister(const BYTE* value, size_t size);
    void BuildNote(const BYTE* value, size_t size);

    const PrintLines& Lines() const { return m_lines; }
    // The line after the last one, for the next record.
    WORD EndLine() const { return m_line; }

    // Whole units, a point and two cent digits, a comma before every third
    // digit left of the point, one leading minus when negative.
    static std::string FormatCents(int64_t cents);
    // The note's lines: CR, LF and CR LF each end one; a longer line wraps at
    // its last blank before kNoteLineLength characters.
    static std::vector<std::string> SplitNote(const char* text, size_t size);

private:
    void Append(const std::string& line);
    void BreakAndHeading();
    void Finish();

    PrintLines m_lines;
    WORD m_line;
    bool m_headingDone = false;
    std::string m_pageTitle;
    std::string m_title;
    std::string m_caption;
};
