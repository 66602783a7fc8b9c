// Thrown to stop an operation the user has already been told about (a
// refused field in dialog data exchange); catchers end it quietly.
#pragma once

#include "platform/core/CException.h"

class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
};

[[noreturn]] void AfxThrowUserException();
