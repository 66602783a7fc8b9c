// Feeds arbitrary bytes as one form copy's stored values ("MOD_FD 001 001")
// to the holder's restore: it must accept or refuse them without reading
// outside the value or giving the module a field the form does not have.
#include <cstdint>
#include <string>

#include "fuzz/FuzzHolder.h"

namespace {

struct Setup : FuzzHolder {
    Setup() : FuzzHolder("qor_fuzz_load_copy_") {
        module.AddForm("I0QOUSAA", {3, 2, 2, 2, 2, 2, 2, 2, 2}, 2);
        Bind();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size > 0xFFFF)
        size = 0xFFFF;
    setup.module.log.clear();
    setup.module.copies.clear();
    setup.values.SetValue("MOD_FD 001 001", data, static_cast<WORD>(size));
    const BOOL loaded = setup.holder.LoadCopy(1, 1);
    const FakeModule::Form& form = setup.module.forms[0];
    for (const std::string& entry : setup.module.log) {
        // A refused value gives the module nothing of it.
        const bool restores = entry.rfind("Set ", 0) == 0 || entry.rfind("RestoreField ", 0) == 0;
        if (restores && !loaded)
            __builtin_trap();
    }
    for (const auto& [key, copy] : setup.module.copies) {
        auto check = [&](const auto& values) {
            for (const auto& [field, value] : values) {
                (void)value;
                if (field.first < 1 || field.first > 9 || field.second < 1 ||
                    field.second > form.counts[field.first])
                    __builtin_trap(); // a field the form does not have
            }
        };
        check(copy.texts);
        check(copy.numbers);
        check(copy.status);
    }
    // What was accepted is stored again whole.
    if (loaded && !setup.holder.SaveCopy(1, 1))
        __builtin_trap();
    return 0;
}
