// The frame of the dialogs the framework builds itself (message boxes,
// common dialogs): a modal pop-up with a caption and a system menu,
// centred, in 8-point MS Sans Serif.
#pragma once

#include <string>

#include "platform/stdcontrols/DialogTemplate.h"

class FrameworkDialogTemplate {
public:
    static platform::DialogTemplate Make(const std::string& caption);
};
