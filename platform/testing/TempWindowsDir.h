// A private Windows directory for one test: QOR_WINDIR points at a fresh
// folder of its own under ScratchRoot() for the test's lifetime.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "platform/testing/FileBytes.h"
#include "platform/testing/ScratchRoot.h"

class TempWindowsDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (ScratchRoot() / "qor_windir_XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so the folder's real name can be copied
        // into m_dir only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        const char* old = std::getenv("QOR_WINDIR");
        // Unset and set-but-empty are kept apart, so that TearDown removes the variable in the
        // first case and restores an empty one in the second. The text is copied before setenv,
        // which may invalidate the pointer from getenv.
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        ::setenv("QOR_WINDIR", m_dir.c_str(), 1);
    }
    void TearDown() override {
        if (m_hadOld)
            ::setenv("QOR_WINDIR", m_old.c_str(), 1);
        else
            ::unsetenv("QOR_WINDIR");
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    std::string ReadFile(const std::string& name) const { return ctest::ReadAll(Path(name)); }
    void WriteFile(const std::string& name, const std::string& bytes) const {
        ctest::WriteAll(Path(name), bytes);
    }

    std::string m_dir;

private:
    std::string m_old;
    bool m_hadOld = false;
};
