// Thrown when a window, menu, bitmap or other resource that a class needs
// cannot be loaded or created.
#pragma once

#include "platform/CException.h"

class CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;
};

[[noreturn]] void AfxThrowResourceException();
