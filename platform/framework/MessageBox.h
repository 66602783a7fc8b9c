// Message boxes.  Headless (no display), a box is answered from the
// MessageBoxScript and recorded there; on a display it is a modal dialog
// with the text, the buttons of its type and its default button.
// AfxMessageBox captions the box with the application's title and, when no
// icon is asked for, adds the framework's: an exclamation mark to OK and
// OK/Cancel boxes, a question mark to Yes/No boxes.
#pragma once

#include <string>

#include "platform/framework/AfxMessageBox.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/WinUser.h"

namespace platform {

class MessageBoxes {
public:
    // The caption AfxMessageBox uses (the program's title).
    static void SetAppTitle(const std::string& title);
    static std::string AppTitle();
    // The type AfxMessageBox shows for `type`.
    static UINT WithFrameworkIcon(UINT type);
};

} // namespace platform

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
