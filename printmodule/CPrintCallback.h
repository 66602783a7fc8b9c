// The module's side of the value callback: every question to the program
// goes through Ask, which answers 0 (an empty text) while no callback is
// registered, and the helpers give each answer a bounded, terminated form.
#pragma once

#include <string>

#include "interfaces/CPrintModule.h"

class CPrintCallback {
public:
    void Set(QOR_PRINTVALUE_PROC proc) { m_proc = proc; }
    QOR_PRINTVALUE_PROC Get() const { return m_proc; }

    // Passes the seven values on unchanged; without a callback the first 32
    // bits of `out` become 0.
    void Ask(WORD code, void* out, DWORD_PTR a = 0, DWORD_PTR b = 0, DWORD_PTR c = 0,
             DWORD_PTR d = 0, DWORD_PTR e = 0) const;
    // A 32-bit answer, 0 unless the program writes one.
    DWORD AskWord(WORD code, DWORD_PTR a = 0, DWORD_PTR b = 0, DWORD_PTR c = 0, DWORD_PTR d = 0,
                  DWORD_PTR e = 0) const;
    // A text answer, read from a work buffer of kPrintAnswerSize bytes.
    std::string AskText(WORD code, DWORD_PTR a = 0, DWORD_PTR b = 0, DWORD_PTR c = 0,
                        DWORD_PTR d = 0, DWORD_PTR e = 0) const;
    // The form number of a form code (code 8, asked as 32).
    WORD AskFormNumber(const char* formCode) const;

private:
    QOR_PRINTVALUE_PROC m_proc = nullptr;
};
