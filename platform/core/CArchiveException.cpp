/*
 * Words a failed archive operation for the user and throws it by pointer. GetErrorMessage takes
 * its text from GetErrorText, which puts whatever context the object holds around a fixed phrase
 * for the cause, and CopyMessage fits the result into the caller's buffer. The constructor sets
 * only cause and file name, so an exception from AfxThrowArchiveException has no detail or offset.
 */
#include "platform/core/CArchiveException.h"

#include "platform/core/PathResolver.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

LPCTSTR CauseText(int cause) {
    switch (cause) {
    case CArchiveException::none:
        return "No error occurred.";
    case CArchiveException::readOnly:
        return "Tried to write to an archive opened for loading.";
    case CArchiveException::endOfFile:
        return "Reached end of file while reading an object.";
    case CArchiveException::writeOnly:
        return "Tried to read from an archive opened for storing.";
    case CArchiveException::badIndex:
        return "Invalid file format.";
    case CArchiveException::badClass:
        return "Tried to read an object into an object of the wrong type.";
    case CArchiveException::badSchema:
        return "Tried to read an object with a different version of the class.";
    // The generic cause lands here, as does any code outside the enum.
    default:
        return "An unspecified error occurred.";
    }
}

} // namespace

// Parts that are unset are left out. With detail "array values" and offset 12, endOfFile without a
// file name gives "Reached end of file while reading an object. (array values) at offset 12".
CString CArchiveException::GetErrorText() const {
    CString text;
    if (!m_strFileName.IsEmpty())
        text = PathResolver::ToDisplay(m_strFileName) + ": ";
    text += CauseText(m_cause);
    if (!m_strDetail.IsEmpty())
        text += CString(" (") + m_strDetail + ")";
    // Offset 0 is a real position, so only negative values count as unknown.
    if (m_nOffset >= 0) {
        CString at;
        at.Format(" at offset %lld", static_cast<long long>(m_nOffset));
        text += at;
    }
    return text;
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(GetErrorText(), lpszError, nMaxError);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}
