// The program's INI file of a fuzz run lives in a folder of the run's own
// (QOR_WINDIR), taken away when the run ends so runs do not pile up folders.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/testing/ScratchRoot.h"

class RunWindowsDir {
public:
    // `prefix` names the run's folder under the scratch root.
    explicit RunWindowsDir(const char* prefix) {
        std::string pattern = (ScratchRoot() / (std::string(prefix) + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data())) {
            m_path = pattern;
            ::setenv("QOR_WINDIR", m_path.c_str(), 1);
        }
    }
    ~RunWindowsDir() {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    RunWindowsDir(const RunWindowsDir&) = delete;
    RunWindowsDir& operator=(const RunWindowsDir&) = delete;

    // Empty when the folder could not be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
