// The states, territories, military post regions and Canadian provinces
// that the state control offers, by name and two-letter code, in the
// order the list shows them.  An end entry "ZZ" follows them and is never
// shown.
#pragma once

#include "platform/core/CString.h"

namespace StateTable {

constexpr int kCount = 71;

// Entry i of 0..kCount (kCount is the end entry).
const char* Name(int i);
const char* Code(int i);
// An exact (case-sensitive) name, else an exact code: its code, or "".
CString CodeOf(const char* text);
// The same two passes giving the full name.
CString NameOf(const char* text);
// The first code (mode 1) or name (mode 2) that begins with the text,
// compared without regard to case; "" when none does or the text is empty.
CString FindPrefix(const char* text, int mode);

} // namespace StateTable
