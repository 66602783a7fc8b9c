// The content-module holder asks for its module through a plain function:
// this one answers with the stand-in module a benchmark set up.
#pragma once

#include "sample/module/CStandInModule.h"

class CModuleObject;

namespace bench {

class StandInModuleHook {
public:
    static void Use(standin::CStandInModule* module);
    // The holder's module getter.
    static void Get(CModuleObject** object);
};

} // namespace bench
