/*
 * Carries questions to the registered callback and brings the answers back as a number or a text.
 * The helpers clear their buffer before asking, so a callback that writes nothing yields 0 or an
 * empty text.
 */
#include "printmodule/CPrintCallback.h"

#include <cstring>

void CPrintCallback::Ask(WORD code, void* out, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c, DWORD_PTR d,
                         DWORD_PTR e) const {
    if (m_proc) {
        m_proc(code, out, a, b, c, d, e);
        return;
    }
    if (out) {
        const DWORD zero = 0;
        std::memcpy(out, &zero, sizeof zero);
    }
}

DWORD CPrintCallback::AskWord(WORD code, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c, DWORD_PTR d,
                              DWORD_PTR e) const {
    DWORD word = 0;
    Ask(code, &word, a, b, c, d, e);
    return word;
}

std::string CPrintCallback::AskText(WORD code, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c, DWORD_PTR d,
                                    DWORD_PTR e) const {
    char buffer[kPrintAnswerSize] = {};
    Ask(code, buffer, a, b, c, d, e);
    // A program that writes too much must not carry us past the buffer.
    buffer[kPrintAnswerSize - 1] = 0;
    return buffer;
}

WORD CPrintCallback::AskFormNumber(const char* formCode) const {
    // The buffer serves both ways: the form code goes in as text, and the answer comes back as a
    // number in its first four bytes, of which the low 16 bits are kept. `formCode` must not be
    // null.
    char buffer[kPrintAnswerSize] = {};
    std::strncpy(buffer, formCode, kPrintAnswerSize - 1);
    Ask(PV_FORM_NUMBER + PV_ALIAS_OFFSET, buffer);
    DWORD word = 0;
    std::memcpy(&word, buffer, sizeof word);
    return static_cast<WORD>(word);
}
