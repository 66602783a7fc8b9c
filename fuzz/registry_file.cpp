// The registry file may be edited by hand: any bytes must read without harm,
// and what was read must write out as a file that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/RegistryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::RegistryStore store;
    store.Parse(std::string(reinterpret_cast<const char*>(data), size));
    std::string once = store.Serialize();
    platform::RegistryStore again;
    if (!again.Parse(once) || again.Serialize() != once)
        std::abort();
    return 0;
}
