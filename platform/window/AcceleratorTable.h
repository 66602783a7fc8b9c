// Accelerator tables: key combinations that stand for commands.  An HACCEL
// names one table in the process's set; tables come from ACCELERATORS
// resources or CreateAcceleratorTable.  Match applies Windows' rules: a
// virtual-key entry answers WM_KEYDOWN or WM_SYSKEYDOWN of its key when
// Shift, Ctrl and Alt are down exactly as it says; a character entry
// answers WM_CHAR of its character, or WM_SYSCHAR when it asks for Alt,
// whatever Shift and Ctrl are.
#pragma once

#include <string>
#include <vector>

#include "platform/window/MenuDefs.h"

namespace platform {

class AcceleratorTable {
public:
    static HACCEL Create(const std::vector<ACCEL>& entries);
    static bool Destroy(HACCEL table);
    // NULL for a handle that is no table.
    static const std::vector<ACCEL>* Get(HACCEL table);
    // The command for a key message, or 0 when no entry matches.
    static WORD Match(HACCEL table, UINT message, WPARAM key, bool shift, bool ctrl, bool alt);
    // Entries of an ACCELERATORS resource script; throws RcScriptError.
    static std::vector<ACCEL> FromScript(const std::string& script, const std::string& what);
    // The tables alive now.
    static int Count();
};

} // namespace platform

HACCEL CreateAcceleratorTable(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// With no buffer, the number of entries; else copies at most `count`.
int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count);
// An ACCELERATORS resource of the module (NULL: the program); NULL when
// there is none or its script is damaged.
HACCEL LoadAccelerators(HINSTANCE module, LPCSTR name);
