// An exception that carries nothing but a fixed description of its kind: the
// base of the memory and resource exceptions.
#pragma once

#include "platform/core/CException.h"

class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;

protected:
    explicit CSimpleException(LPCTSTR lpszMessage = "") : m_lpszMessage(lpszMessage) {}

private:
    LPCTSTR m_lpszMessage;
};
