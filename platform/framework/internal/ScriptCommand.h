// Scripts of a scripted run: one command a line, arguments separated by
// blanks, '#' starting a comment (outside `type` text, where everything up
// to the end of the line is the text).
//
//   click X Y | dclick X Y | rclick X Y     mouse at screen coordinates
//   move X Y                                the mouse there, no button
//   wheel X Y N                             the wheel N notches there (+ away
//                                           from the user, - towards)
//   key NAME                                TAB, RETURN, F1, A, CTRL+S, ...
//   type TEXT                               the rest of the line
//   idle                                    handle everything waiting
//   advance MS                              move the clock on
//   answer IDOK|IDYES|IDNO|IDCANCEL         the next message box's answer
//   command ID                              WM_COMMAND to the main frame
//                                           (a number or a framework id name)
//   screenshot FILE | dump FILE | quit
//
// Parse throws ScriptError naming the script, the line and what is wrong.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace platform {

class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& message, int line) : std::runtime_error(message), m_line(line) {}
    int Line() const { return m_line; }

private:
    int m_line;
};

struct ScriptCommand {
    enum Kind {
        Click,
        DoubleClick,
        RightClick,
        Move,
        Wheel,
        Key,
        Type,
        Idle,
        Advance,
        Answer,
        Command,
        Screenshot,
        Dump,
        Quit
    };
    Kind kind = Idle;
    int line = 0;
    int x = 0, y = 0;
    int wheel = 0; // notches
    UINT vk = 0;
    int modifiers = 0; // Desktop::Modifiers
    int answer = 0;
    UINT id = 0;
    uint64_t ms = 0;
    std::string text; // type text, or the file of screenshot and dump

    // `name` names the script in errors.
    static std::vector<ScriptCommand> Parse(const std::string& script, const std::string& name);
    // Reads and parses a script file (host path); throws ScriptError.
    static std::vector<ScriptCommand> ParseFile(const std::string& path);
    // A key name with its modifiers ("CTRL+SHIFT+F1"); false when unknown.
    static bool ParseKey(const std::string& name, UINT& vk, int& modifiers);
};

} // namespace platform
