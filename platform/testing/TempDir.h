// A fresh folder of its own under ScratchRoot() for one test, removed with
// everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/FileBytes.h"
#include "platform/testing/ScratchRoot.h"

class TempDir {
public:
    TempDir() {
        std::string tmpl = (ScratchRoot() / "qortestXXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        m_path = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The native folder path.
    const std::string& path() const { return m_path; }
    // The same folder as the program writes paths: drive letter, backslashes.
    std::string win() const {
        std::string s = "C:" + m_path;
        for (char& c : s) {
            if (c == '/')
                c = '\\';
        }
        return s;
    }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        ctest::WriteAll(file(name), bytes);
    }
    std::string read(const std::string& name) const { return ctest::ReadAll(file(name)); }

private:
    std::string m_path;
};
