// A content-module holder for fuzz runs: the fake module standing in, the
// three resource files it opens written into a folder of the run's own, and
// a store of named values.  The run adds its forms to `module`, then binds.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/testing/FakeModule.h"
#include "app/testing/ResourceFiles.h"
#include "platform/testing/ScratchRoot.h"

class FuzzHolder {
public:
    // `prefix` names the run's folder under the scratch root.
    explicit FuzzHolder(const char* prefix)
        : dir(ScratchRoot() / (prefix + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        WriteBareOvlFiles(dir, {"QOR.OVL", "QOREHELP.OVL", "QORFHELP.OVL"}, "fuzz");
    }
    ~FuzzHolder() { std::filesystem::remove_all(dir); }
    FuzzHolder(const FuzzHolder&) = delete;
    FuzzHolder& operator=(const FuzzHolder&) = delete;

    // Loads the holder over the module's forms and binds it to the store.
    void Bind() {
        CurrentFakeModule() = &module;
        holder.Load(GetFakeModuleObject, (dir.string() + "/").c_str());
        holder.BindDocument(&values);
    }

    FakeModule module;
    CFormModule holder;
    CQORDataObject values;
    std::filesystem::path dir;
};
