/*
 * Sets up the standard controls, dialog manager, menu loop and property sheet tabs by calling
 * their Register functions in turn. Win32 needs a window class registered before a window of it is
 * created, so call this first.
 */
#include "platform/StandardControls.h"

#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/DialogManager.h"
#include "platform/EditControl.h"
#include "platform/ListBoxControl.h"
#include "platform/MenuLoop.h"
#include "platform/PropertySheetTabs.h"
#include "platform/ScrollBarControl.h"
#include "platform/StaticControl.h"

namespace platform {

void StandardControls::Register() {
    EditControl::Register();
    ButtonControl::Register();
    StaticControl::Register();
    DialogManager::Register();
    ListBoxControl::Register();
    ComboBoxControl::Register();
    MenuLoop::Register();
    ScrollBarControl::Register();
    PropertySheetTabs::Register();
}

} // namespace platform
