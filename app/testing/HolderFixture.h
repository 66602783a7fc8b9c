// A holder bound to a FakeModule, with the five resource files written into
// a folder of their own, installed as the process-wide holder and bound to a
// store of named values.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/testing/FakeModule.h"
#include "app/testing/ResourceFiles.h"
#include "platform/testing/ScratchRoot.h"

class HolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A short name: the program's instance sockets live in this folder,
        // and a socket's path holds at most 107 bytes.
        std::string pattern = (ScratchRoot() / "qor_app_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
        m_dir = pattern;
        WriteBareOvlFiles(
            m_dir, {"QOR.OVL", "QOREHELP.OVL", "QORFHELP.OVL", "QORIVIEW.OVL", "QORPRT.OVL"});
        CurrentFakeModule() = &module;
        m_previous = CFormModule::SetFormModule(&holder);
    }
    void TearDown() override {
        holder.Unload();
        CFormModule::SetFormModule(m_previous);
        CurrentFakeModule() = nullptr;
        std::filesystem::remove_all(m_dir);
    }

    void WriteOvl(const std::string& name, const std::map<std::string, std::string>& entries) {
        WriteOvlFile(m_dir / name, entries);
    }
    std::string Dir() const { return m_dir.string() + "/"; }

    // Binds the holder to the fake module and the store.
    void Bind() {
        ASSERT_TRUE(holder.Load(GetFakeModuleObject, Dir().c_str()));
        holder.BindDocument(&values);
    }

    FakeModule module;
    CFormModule holder;
    CQORDataObject values;

private:
    std::filesystem::path m_dir;
    CFormModule* m_previous = nullptr;
};
