// Runs a parsed script against a host.  The framework drives it from the
// message loop's idle moments: each Step runs commands until one gives the
// program something to do (input, a command, time passing), and the loop
// handles that before the next Step.  So a script goes on while a modal
// dialog or message box runs its own loop, exactly as a user would.
//
// A script that ends without `quit` quits after its last command.  A
// screenshot or dump that cannot be written is reported on the error
// stream with the script's line and the run goes on; Failed() says so
// afterwards.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/framework/ScriptHost.h"
#include "platform/framework/internal/ScriptCommand.h"

namespace platform {

class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host, std::string name,
                 std::ostream& errors);

    // TRUE when it gave the program something to do (the last command's
    // step tells the host to quit); FALSE once the script is over.
    bool Step();
    // Steps, letting the host handle what each step queued, to the end.
    void RunToEnd();
    bool Finished() const { return m_finished; }
    bool Failed() const { return m_failed; }
    // The line of the command run last (0 before the first).
    int CurrentLine() const { return m_line; }

private:
    std::vector<ScriptCommand> m_commands;
    ScriptHost& m_host;
    std::string m_name;
    std::ostream& m_errors;
    size_t m_next = 0;
    uint64_t m_advanceLeft = 0; // of the `advance` under way
    int m_line = 0;
    bool m_finished = false;
    bool m_failed = false;
};

} // namespace platform
