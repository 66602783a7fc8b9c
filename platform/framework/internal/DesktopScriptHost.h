// The script host of a real run: script commands become input on the
// desktop's queue, clock steps, message-box answers and commands for the
// main window.  It runs from the message loop's idle moments, so it never
// pumps messages itself.
#pragma once

#include "platform/framework/ScriptHost.h"

namespace platform {

class DesktopScriptHost : public ScriptHost {
public:
    void Click(int x, int y, int button) override;
    void DoubleClick(int x, int y) override;
    void Move(int x, int y) override;
    void Wheel(int x, int y, int notches) override;
    void Key(UINT vk, int modifiers) override;
    void Type(const std::string& text) override;
    void Idle() override {}
    uint64_t Advance(uint64_t ms) override;
    void Answer(int id) override;
    void Command(UINT id) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    bool Dump(const std::string& path, std::string& error) override;
    void Quit() override;

    // The window tree, one window a line, indented by depth: class, id,
    // text, rectangle on the screen, visible, enabled and focus state.
    static std::string DumpWindows();
};

} // namespace platform
