/*
 * Holds one process-wide module pointer, set by Use and handed out by Get, without owning it.
 */
#include "bench/harness/StandInModuleHook.h"

namespace bench {
namespace {

standin::CStandInModule* g_module = nullptr;

} // namespace

void StandInModuleHook::Use(standin::CStandInModule* module) {
    g_module = module;
}

void StandInModuleHook::Get(CModuleObject** object) {
    *object = g_module;
}

} // namespace bench
