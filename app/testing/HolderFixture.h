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
#include "platform/testing/ScratchRoot.h"
#include "tools/OvlWriter.h"

class HolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is cut short: the program's copies meet through a
        // socket inside this folder, and socket paths are short.
        const std::string name =
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                .substr(0, 32);
        m_dir = ScratchRoot() / ("qor_app_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::create_directories(m_dir);
        for (const char* name :
             {"QOR.OVL", "QOREHELP.OVL", "QORFHELP.OVL", "QORIVIEW.OVL", "QORPRT.OVL"})
            WriteOvl(name, {{"ABOUT.TXT", "test file"}});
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
        ovl::OvlWriter writer;
        for (const auto& [entry, data] : entries)
            writer.Add(entry, data);
        writer.WriteFile((m_dir / name).string());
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
