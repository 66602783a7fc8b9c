#include "platform/stdcontrols/StandardControls.h"

#include "platform/stdcontrols/ButtonControl.h"
#include "platform/stdcontrols/ComboBoxControl.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/stdcontrols/EditControl.h"
#include "platform/stdcontrols/ListBoxControl.h"
#include "platform/stdcontrols/PropertySheetTabs.h"
#include "platform/stdcontrols/ScrollBarControl.h"
#include "platform/stdcontrols/StaticControl.h"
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
