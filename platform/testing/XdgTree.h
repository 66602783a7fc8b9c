// A desktop's configuration of its own for one test: XDG_CONFIG_HOME,
// XDG_CONFIG_DIRS, XDG_DATA_HOME and XDG_DATA_DIRS point into a fresh folder,
// where the test writes mimeapps.list files and desktop entries, and PATH
// holds only the folder's "bin".  Everything is put back at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/stat.h>

#include "platform/testing/TempDir.h"

class XdgTree {
public:
    XdgTree() {
        for (const char* sub : {"config", "etc", "data/applications", "share/applications", "bin"})
            std::filesystem::create_directories(m_dir.file(sub));
        Set("XDG_CONFIG_HOME", m_dir.file("config"));
        Set("XDG_CONFIG_DIRS", m_dir.file("etc"));
        Set("XDG_DATA_HOME", m_dir.file("data"));
        Set("XDG_DATA_DIRS", m_dir.file("share"));
        Set("PATH", m_dir.file("bin"));
    }
    ~XdgTree() {
        for (const auto& [name, old] : m_saved) {
            if (old.first)
                ::setenv(name.c_str(), old.second.c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    XdgTree(const XdgTree&) = delete;
    XdgTree& operator=(const XdgTree&) = delete;

    // `relative` under the tree, e.g. "config/mimeapps.list".
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories(
            std::filesystem::path(m_dir.file(relative)).parent_path());
        std::ofstream(m_dir.file(relative), std::ios::binary) << text;
    }
    // An executable "bin/<name>"; its host path.
    std::string Program(const std::string& name) const {
        Write("bin/" + name, "#!/bin/sh\n");
        ::chmod(m_dir.file("bin/" + name).c_str(), 0755);
        return m_dir.file("bin/" + name);
    }
    const std::string& Path() const { return m_dir.path(); }

private:
    void Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        m_saved[name] = {old != nullptr, old ? old : ""};
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    TempDir m_dir;
    std::map<std::string, std::pair<bool, std::string>> m_saved;
};
