// Windows-1252 helpers: letter case as the ANSI code page defines it, and
// conversion to and from UTF-8 at the edges of the system.
#pragma once

#include <string>

namespace cp1252 {

unsigned char ToUpper(unsigned char c);
unsigned char ToLower(unsigned char c);
bool IsAlpha(unsigned char c);
// A letter of the code page, accented ones too, or a digit.
bool IsAlnum(unsigned char c);
// Compares bytes after folding case; returns <0, 0 or >0.
int CompareNoCase(const char* a, const char* b);
std::string ToUtf8(const std::string& cp1252);
// Characters with no Windows-1252 form become '?'.
std::string FromUtf8(const std::string& utf8);
// As FromUtf8, but leaves such characters out (typed text, where a '?' the
// user never typed would be wrong).
std::string FromUtf8Dropping(const std::string& utf8);

} // namespace cp1252
