// The library's one export: the program binds it by name after loading the
// library; the object lives as long as the library and is never freed.
#include "interfaces/CPrintModule.h"
#include "printmodule/CQorPrintModule.h"

namespace {

// Made when the library loads; never freed.
CQorPrintModule s_module;

} // namespace

extern "C" __attribute__((visibility("default"))) CPrintModule**
GetPrintModule(CPrintModule** object) {
    if (object)
        *object = &s_module;
    return object;
}
