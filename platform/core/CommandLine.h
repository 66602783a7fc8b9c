// Windows command lines, split as the C runtime splits them for main():
// blanks separate arguments; double quotes group, and "" inside quotes is
// one quote; 2n backslashes before a quote are n backslashes, 2n+1 are n
// backslashes and a literal quote; other backslashes are themselves.
#pragma once

#include <string>
#include <vector>

namespace platform {

std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The program part of a command line: a quoted first token, else the text
// up to the first blank.  `rest` gets what follows it.
std::string FirstToken(const std::string& commandLine, std::string& rest);

} // namespace platform
