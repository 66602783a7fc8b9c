/*
 * Registers the window classes of the platform's controls, dialogs, menu loop and property sheet
 * tabs by calling each one's own Register in turn. It keeps no state; a control added to the
 * platform needs its own call in this list to be registered with the rest.
 */
#include "platform/stdcontrols/StandardControls.h"

#include "platform/stdcontrols/ComboBoxControl.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/stdcontrols/PropertySheetTabs.h"
#include "platform/stdcontrols/internal/ButtonControl.h"
#include "platform/stdcontrols/internal/EditControl.h"
#include "platform/stdcontrols/internal/ListBoxControl.h"
#include "platform/stdcontrols/internal/ScrollBarControl.h"
#include "platform/stdcontrols/internal/StaticControl.h"
#include "platform/window/MenuLoop.h"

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
