// A dialog template: the dialog's frame, font and controls in dialog units,
// read from a DIALOG or DIALOGEX resource script (see RcScript.h), the way
// a resource compiler reads one:
//
//   DIALOG 0, 0, 256, 89
//   STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
//   CAPTION "Select Internet Browser"
//   FONT 8, "MS Sans Serif"
//   BEGIN
//       EDITTEXT        1002, 17, 42, 218, 14, ES_AUTOHSCROLL
//       DEFPUSHBUTTON   "OK", IDOK, 13, 68, 50, 14
//       CONTROL         "Show", 1003, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 7, 50, 10
//   END
//
// Each control statement gives its class and default styles; styles written
// after it are added to those (NOT takes one away), and every control is
// WS_CHILD | WS_VISIBLE unless it says NOT WS_VISIBLE.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace platform {

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
    std::string className; // "Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar" or a
                           // registered class
    std::string text;      // for icons and pictures, the resource name ("#128" for a number)

    // A visible child control, as the dialogs the framework builds itself
    // (message boxes, common dialogs) lay theirs out.
    static DialogItemTemplate Make(const char* className, const char* text, int id, DWORD style,
                                   short x, short y, short cx, short cy);
};

class DialogTemplate {
public:
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    std::string menu;
    std::string className;
    int pointSize = 0; // 0: no FONT statement, the system font
    std::string faceName;
    int weight = 0;
    bool italic = false;
    bool extended = false; // written as DIALOGEX
    std::vector<DialogItemTemplate> items;

    // Throws RcScriptError naming the line of the fault.
    static DialogTemplate FromScript(const std::string& script, const std::string& what);
    // The DIALOG resource `name` of a module (NULL: the program).  False
    // with the reason in `error` when it is missing or damaged.
    static bool Load(HINSTANCE module, LPCSTR name, DialogTemplate& out, std::string& error);
};

} // namespace platform
