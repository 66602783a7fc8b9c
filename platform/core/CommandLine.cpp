/*
 * Cuts a command line into arguments, or into its first token and the remainder. Both functions
 * scan once from left to right with an index and keep no state between calls.
 */
#include "platform/core/CommandLine.h"

namespace platform {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& s) {
    std::vector<std::string> args;
    size_t i = 0;
    while (true) {
        while (i < s.size() && IsBlank(s[i]))
            ++i;
        if (i >= s.size())
            break;
        std::string arg;
        bool quoted = false;
        while (i < s.size() && (quoted || !IsBlank(s[i]))) {
            // Backslashes are counted as a run because their meaning depends on what follows. With
            // two before a quote, one is kept and the quote is left for the next pass to open or
            // close a group; with three, one is kept and the quote becomes text.
            if (s[i] == '\\') {
                size_t n = 0;
                while (i < s.size() && s[i] == '\\') {
                    ++n;
                    ++i;
                }
                if (i < s.size() && s[i] == '"') {
                    arg.append(n / 2, '\\');
                    if (n % 2) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(n, '\\');
                }
            } else if (s[i] == '"') {
                if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += s[i++];
            }
        }
        // Pushed even when empty, so a lone "" still counts as an argument.
        args.push_back(arg);
    }
    return args;
}

std::string FirstToken(const std::string& s, std::string& rest) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    std::string token;
    if (i < s.size() && s[i] == '"') {
        // Backslashes do not escape here, so a path ending in one still closes at its quote.
        // Without a closing quote the token runs to the end.
        size_t close = s.find('"', i + 1);
        if (close == std::string::npos)
            close = s.size();
        token = s.substr(i + 1, close - i - 1);
        i = close < s.size() ? close + 1 : close;
    } else {
        size_t end = i;
        while (end < s.size() && !IsBlank(s[end]))
            ++end;
        token = s.substr(i, end - i);
        i = end;
    }
    // Keeps the blanks after the token.
    rest = s.substr(i);
    return token;
}

} // namespace platform
