// The program's resource files as the tests write them into a folder of
// their own: written with the packer's writer, so that the holder reads them
// as it reads the shipped ones.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "tools/OvlWriter.h"

// The resource file `path` holding `entries` (name to data).
inline void WriteOvlFile(const std::filesystem::path& path,
                         const std::map<std::string, std::string>& entries) {
    ovl::OvlWriter writer;
    for (const auto& [entry, data] : entries)
        writer.Add(entry, data);
    writer.WriteFile(path.string());
}

// Each of `names` in `dir` as a resource file with only its "ABOUT.TXT"
// entry (`about`): enough for a holder to open it, with nothing in it to show.
inline void WriteBareOvlFiles(const std::filesystem::path& dir,
                              std::initializer_list<const char*> names,
                              const std::string& about = "test file") {
    for (const char* name : names)
        WriteOvlFile(dir / name, {{"ABOUT.TXT", about}});
}
