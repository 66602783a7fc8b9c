// A failed archive operation.  Readers add where in the stream they stopped,
// so a damaged file can be told from a truncated one.
#pragma once

#include "platform/core/CException.h"

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_strFileName(lpszArchiveName) {}

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;
    // The cause in words, the detail and the offset when known.
    CString GetErrorText() const;

    int m_cause;
    CString m_strFileName;
    CString m_strDetail;     // what was being read, e.g. "class name"
    LONGLONG m_nOffset = -1; // stream offset of the failing read, -1 when unknown
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
