/*
 * Builds the printable lines of one statement that belongs to a form field. The load clears the
 * record, stores the entry, takes the titles from the holder, then looks up the statement's bytes
 * under a name made from the prefix and the field's position. StatementText turns those bytes into
 * register or note lines, and the record keeps the lines with their count and end line.
 */
#include "printing/CStatementRecord.h"

#include <algorithm>
#include <vector>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "printing/StatementName.h"
#include "printing/StatementText.h"

namespace {

// The form whose first text field names the business on every statement
// page.
constexpr WORD kProfileForm = 109;

} // namespace

void CStatementRecord::GetSubtitle(char* out) {
    CopyText(m_subtitle, out);
}

void CStatementRecord::Free() {
    ClearLines();
    m_part = 0;
    m_field = 0;
    m_subtitle.clear();
}

int CStatementRecord::LoadStatement(const char* prefix, bool note, WORD type, WORD form, BYTE copy,
                                    BYTE part, WORD field, WORD startLine, WORD flags) {
    // Comes before the entry is stored, because it zeroes the part and field set below.
    Free();
    m_type = type;
    m_form = form;
    m_copy = copy;
    m_part = part;
    m_field = field;
    m_flags = flags;
    m_startLine = m_endLine = startLine;
    m_lineCount = 0;
    if (!m_holder)
        return 0;
    CString title, subtitle, caption;
    m_holder->GetFormCopyTitle(form, copy, title, 69);
    m_holder->GetFormLineText(form, part, field, subtitle);
    m_title = static_cast<LPCTSTR>(title);
    m_subtitle = static_cast<LPCTSTR>(subtitle);

    CQORDataObject* values = m_holder->GetBoundValues();
    const std::string name = StatementName::Format(prefix, form, copy, part, field);
    const size_t size = values ? values->GetValueSize(name.c_str()) : 0;
    // A missing or empty value is a success: the titles stand, with no lines and the end line
    // equal to the start line.
    if (size == 0)
        return 1;
    std::vector<BYTE> value(size);
    if (!values->GetValue(name.c_str(), value.data(), size)) {
        Free();
        return 0;
    }
    char pageTitle[CFormModule::kValueTextSize] = {};
    m_holder->GetFieldValue(kProfileForm, 1, 1, 1, pageTitle, sizeof pageTitle);
    m_holder->GetLineCaption(form, part, field, caption);
    StatementText text(startLine, pageTitle, m_title, static_cast<LPCTSTR>(caption));
    if (note)
        text.BuildNote(value.data(), value.size());
    else
        text.BuildRegister(value.data(), value.size());
    m_lines = text.Lines();
    // Capped rather than wrapped: 70000 lines count as 65535, not 4464.
    m_lineCount = static_cast<WORD>(std::min<size_t>(m_lines.Count(), 0xFFFF));
    m_endLine = text.EndLine();
    return 1;
}
