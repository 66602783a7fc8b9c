// What one job-list entry turns into before it is rendered: titles, text
// lines with their attribute bytes, laser runs or printer text.  The base
// answers every question with an empty result; the form print map and the
// two statement records fill them in.
#pragma once

#include <cstddef>

#include "platform/core/WinTypes.h"

class CFormModule;

class CPrintRecord {
public:
    // Callers size their buffers with these: a line or title is cut to
    // kTextSize - 1 characters, a run's text to kTextSize - 1.
    static constexpr size_t kTextSize = 256;
    // What a caller's attribute buffer holds: the attributes of a line's
    // first 160 characters.  Characters past them have none (read as 0).
    static constexpr size_t kAttributeSize = 160;
    static constexpr size_t kRunInfoSize = 16;

    explicit CPrintRecord(CFormModule* holder) : m_holder(holder) {}
    CPrintRecord(const CPrintRecord&) = delete;
    CPrintRecord& operator=(const CPrintRecord&) = delete;
    virtual ~CPrintRecord() = default;

    virtual void GetTitle(char* out);
    virtual void GetSubtitle(char* out);
    virtual void GetLine(char* out, WORD n);
    virtual void GetLineAttributes(BYTE out[kAttributeSize], WORD n);
    virtual void GetRun(char* out, BYTE info[kRunInfoSize], WORD n);
    // Copies the printer text with its NUL; size `out` by the length.
    virtual void GetPrinterText(char* out);
    // With the terminating NUL; 0 when there is no printer text.
    virtual size_t GetPrinterTextLength();

    WORD GetType() const { return m_type; }
    WORD GetLineCount() const { return m_lineCount; }
    WORD GetStartLine() const { return m_startLine; }
    WORD GetEndLine() const { return m_endLine; }
    WORD GetFlags() const { return m_flags; }
    CFormModule* GetHolder() const { return m_holder; }

protected:
    WORD m_type = 0;
    WORD m_lineCount = 0;
    WORD m_startLine = 0;
    WORD m_endLine = 0;
    WORD m_flags = 0;
    CFormModule* m_holder;
};
