/*
 * Hands its arguments to the inherited LoadStatement under "MOD_ND" with true, and returns that
 * result unchanged.
 */
#include "printing/CModuleNote.h"

int CModuleNote::Load(WORD type, WORD form, BYTE copy, BYTE part, WORD field, WORD startLine,
                      WORD flags) {
    return LoadStatement("MOD_ND", true, type, form, copy, part, field, startLine, flags);
}
