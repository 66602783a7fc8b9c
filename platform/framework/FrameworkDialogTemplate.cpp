/*
 * Builds a captioned popup dialog template with its font set but no size or items, which the
 * caller adds.
 */
#include "platform/framework/internal/FrameworkDialogTemplate.h"

#include "platform/window/DialogDefs.h"
#include "platform/window/WinStyles.h"

platform::DialogTemplate FrameworkDialogTemplate::Make(const std::string& caption) {
    platform::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    t.caption = caption;
    t.pointSize = 8;
    t.faceName = "MS Sans Serif";
    return t;
}
