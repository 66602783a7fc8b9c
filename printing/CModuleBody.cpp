/*
 * Loads through the inherited LoadStatement, differing from CModuleNote only in the "MOD_BD" name
 * and the false argument.
 */
#include "printing/CModuleBody.h"

int CModuleBody::Load(WORD type, WORD form, BYTE copy, BYTE part, WORD field, WORD startLine,
                      WORD flags) {
    return LoadStatement("MOD_BD", false, type, form, copy, part, field, startLine, flags);
}
