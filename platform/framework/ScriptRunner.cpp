/*
 * Feeds a parsed script to a ScriptHost one Step at a time. Step returns after a command that
 * leaves the program something to handle, while answers, screenshots and dumps run on into the
 * next command within the same call. An advance may take several Steps, with the time still to go
 * kept in m_advanceLeft. At the end the host is told to quit once, and later Steps return false.
 */
#include "platform/framework/internal/ScriptRunner.h"

namespace platform {

// The host and the error stream are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host, std::string name,
                           std::ostream& errors)
    : m_commands(std::move(commands)), m_host(host), m_name(std::move(name)), m_errors(errors) {}

bool ScriptRunner::Step() {
    if (m_finished)
        return false;
    if (m_advanceLeft > 0) {
        uint64_t moved = m_host.Advance(m_advanceLeft);
        // With 100 ms left and 30 moved, 70 remain for the next Step. A result of 0, or of more
        // than was asked, clears the remainder, so the unsigned count cannot wrap and the script
        // cannot get stuck here.
        m_advanceLeft -= moved < m_advanceLeft && moved > 0 ? moved : m_advanceLeft;
        return true;
    }
    while (m_next < m_commands.size()) {
        const ScriptCommand& c = m_commands[m_next++];
        m_line = c.line;
        std::string error;
        switch (c.kind) {
        case ScriptCommand::Click:
            m_host.Click(c.x, c.y, 1);
            return true;
        case ScriptCommand::RightClick:
            m_host.Click(c.x, c.y, 2);
            return true;
        case ScriptCommand::DoubleClick:
            m_host.DoubleClick(c.x, c.y);
            return true;
        case ScriptCommand::Move:
            m_host.Move(c.x, c.y);
            return true;
        case ScriptCommand::Wheel:
            m_host.Wheel(c.x, c.y, c.wheel);
            return true;
        case ScriptCommand::Key:
            m_host.Key(c.vk, c.modifiers);
            return true;
        case ScriptCommand::Type:
            m_host.Type(c.text);
            return true;
        case ScriptCommand::Command:
            m_host.Command(c.id);
            return true;
        case ScriptCommand::Idle:
            // Being called at all means the program is idle; yielding once
            // lets paints and idle updates finish first.
            return true;
        case ScriptCommand::Advance:
            if (c.ms == 0)
                continue;
            m_advanceLeft = c.ms;
            // m_advanceLeft is now above 0, so this call goes straight to the host and never
            // recurses further.
            return Step();
        case ScriptCommand::Answer:
            m_host.Answer(c.answer);
            continue;
        case ScriptCommand::Screenshot:
            if (!m_host.Screenshot(c.text, error)) {
                m_errors << m_name << ":" << c.line << ": screenshot " << c.text << ": " << error
                         << "\n";
                m_failed = true;
            }
            continue;
        case ScriptCommand::Dump:
            if (!m_host.Dump(c.text, error)) {
                m_errors << m_name << ":" << c.line << ": dump " << c.text << ": " << error << "\n";
                m_failed = true;
            }
            continue;
        case ScriptCommand::Quit:
            // The break leaves only the switch; moving m_next to the end is what stops the loop,
            // and it drops any commands after quit.
            m_next = m_commands.size();
            break;
        }
    }
    m_finished = true;
    m_host.Quit();
    // The loop still has the quit to handle.
    return true;
}

void ScriptRunner::RunToEnd() {
    while (Step())
        m_host.Idle();
}

} // namespace platform
