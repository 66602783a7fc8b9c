// A content-module holder bound to the stand-in module, with the resource
// files written into a folder of the test's own and a store of named values:
// pages and scripts are read, and the profile's macros expanded, as the
// program does it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/testing/ResourceFiles.h"
#include "platform/testing/ScratchRoot.h"
#include "sample/module/CStandInModule.h"

class PagesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = ScratchRoot() / ("qor_pages_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        WriteOvl("QOR.OVL", {{"PICK2", Texts({"Select a State", "CA: California", "NJ: New Jersey",
                                              "NY: New York"})}});
        WriteBareOvlFiles(m_dir, {"QOREHELP.OVL", "QORFHELP.OVL", "QORIVIEW.OVL", "QORPRT.OVL"});
        m_module = &module;
        m_previous = CFormModule::SetFormModule(&holder);
    }
    void TearDown() override {
        holder.Unload();
        CFormModule::SetFormModule(m_previous);
        m_module = nullptr;
        std::filesystem::remove_all(m_dir);
    }

    static std::string Texts(std::initializer_list<const char*> texts) {
        std::string out;
        for (const char* t : texts)
            out += std::string(t) + '\0';
        return out;
    }
    void WriteOvl(const std::string& name, const std::map<std::string, std::string>& entries) {
        WriteOvlFile(m_dir / name, entries);
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    std::string Dir() const { return m_dir.string() + "/"; }

    // Binds the holder; call after the resource files are written.
    void Bind() { BindTo(Dir()); }
    // Binds the holder to the resource files of another folder.
    void BindTo(const std::string& dir) {
        ASSERT_TRUE(holder.Load(&GetModule, dir.c_str()));
        holder.BindDocument(&values);
    }
    // Answers of the Startup Interview (form 109, copy 1) by field number.
    void AnswerState(const char* code) {
        holder.SetPickValue(109, 1, 1, reinterpret_cast<DWORD_PTR>(code));
    }
    void AnswerCompany(const char* name) {
        holder.SetTextValue(109, 1, 1, reinterpret_cast<DWORD_PTR>(name));
    }
    // A field of the Startup Interview's form by name.
    CString FieldText(const char* name) {
        const WORD id = holder.FindFieldId(109, name);
        CString text;
        holder.GetFieldValueText(109, 1, holder.GetFieldIdType(109, id),
                                 holder.MapFieldNumber(109, id), text);
        return text;
    }
    long FieldNumber(const char* name) {
        const WORD id = holder.FindFieldId(109, name);
        return static_cast<long>(holder.GetNumericValue(109, 1, 1, holder.GetFieldIdType(109, id),
                                                        holder.MapFieldNumber(109, id)));
    }

    standin::CStandInModule module;
    CFormModule holder;
    CQORDataObject values;

private:
    static void GetModule(CModuleObject** object) { *object = m_module; }

    static inline standin::CStandInModule* m_module = nullptr;
    std::filesystem::path m_dir;
    CFormModule* m_previous = nullptr;
};
