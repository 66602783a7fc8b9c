// What a scripted run does to the program, one operation per script
// command.  The framework's host drives the desktop (injected input, the
// test clock, the message-box answers, the main frame); tests drive a
// recording fake.  Coordinates are screen coordinates.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/WinTypes.h"

namespace platform {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // button: 1 left, 2 right.
    virtual void Click(int x, int y, int button) = 0;
    virtual void DoubleClick(int x, int y) = 0;
    // The mouse to (x, y) with no button, as a user resting on something.
    virtual void Move(int x, int y) { (void)x, (void)y; }
    // The wheel turned `notches` (+ away from the user) with the pointer
    // at (x, y).
    virtual void Wheel(int x, int y, int notches) { (void)x, (void)y, (void)notches; }
    // A key with the modifiers held around it (Desktop::Modifiers).
    virtual void Key(UINT vk, int modifiers) = 0;
    virtual void Type(const std::string& text) = 0;
    // Handles everything waiting: messages, input, painting.
    virtual void Idle() = 0;
    // Moves the clock on by at most `ms` (a host may stop at the next timer,
    // so each fires in turn); returns how far it went, above 0 when ms is.
    virtual uint64_t Advance(uint64_t ms) = 0;
    // The answer the next message box gets.
    virtual void Answer(int id) = 0;
    // A WM_COMMAND for the main frame.
    virtual void Command(UINT id) = 0;
    // Both return FALSE with a reason in `error` when the file cannot be written.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    virtual bool Dump(const std::string& path, std::string& error) = 0;
    virtual void Quit() = 0;
};

} // namespace platform
