// The library's one export: the program binds it by name after loading the
// library and keeps the object until it unloads the library.
#include "interfaces/CModuleObject.h"
#include "sample/module/CStandInModule.h"

extern "C" __attribute__((visibility("default"))) void GetModuleObject(CModuleObject** object) {
    static standin::CStandInModule module;
    if (object)
        *object = &module;
}
