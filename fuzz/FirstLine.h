// A fuzz input in two parts: its first line (what a user types or a control
// shows) and the rest after that line's newline (what is parsed with it).
#pragma once

#include <string>

struct FirstLineAndRest {
    std::string line;
    std::string rest; // empty when the input has no newline
};

inline FirstLineAndRest SplitFirstLine(const std::string& input) {
    const size_t newline = input.find('\n');
    return {input.substr(0, newline),
            newline == std::string::npos ? std::string() : input.substr(newline + 1)};
}
