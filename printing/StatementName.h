// The name of a statement value ("MOD_BD 002 001 003 010"): a prefix and up
// to four numbers, split at blanks, commas, backslashes and slashes.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

struct StatementName {
    std::string prefix;
    WORD form = 0;
    WORD copy = 0;
    WORD part = 0;
    WORD field = 0;

    // Missing numbers are 0; a number past 65535 keeps its low 16 bits.
    static StatementName Split(const char* name);
    // "PREFIX %03d %03d %03d %03d", or only form and copy when `full` is
    // false.
    static std::string Format(const char* prefix, WORD form, WORD copy, WORD part, WORD field,
                              bool full = true);
};
