#include "platform/StandardControls.h"

#include "platform/EditControl.h"

namespace platform {

void StandardControls::Register() {
    EditControl::Register();
}

} // namespace platform
