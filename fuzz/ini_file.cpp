// INI files come from users and other programs: any bytes must read without
// harm, and writing what was read must give a file that reads the same.
// Keys are found through an index in long sections: every key must find the
// first line of its name, as a walk of the section would, before and after
// changes; and a change that says it keeps the file as it reads must do so.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Cp1252.h"
#include "platform/core/IniFile.h"

namespace {

// The value of the first "key=value" line of that key, as a walk finds it.
bool WalkedValue(const platform::IniFile& ini, const std::string& section, const std::string& key,
                 std::string& value) {
    for (const std::string& line : ini.SectionLines(section)) {
        const size_t eq = line.find('=');
        if (cp1252::CompareNoCase(line.substr(0, eq).c_str(), key.c_str()) == 0) {
            value = line.substr(eq + 1);
            return true;
        }
    }
    return false;
}

void CheckKeys(const platform::IniFile& ini, const std::vector<std::string>& extra) {
    for (const std::string& section : ini.SectionNames()) {
        std::vector<std::string> keys = ini.KeyNames(section);
        keys.insert(keys.end(), extra.begin(), extra.end());
        for (const std::string& key : keys) {
            std::string indexed, walked;
            const bool found = ini.Get(section, key, indexed);
            if (found != WalkedValue(ini, section, key, walked) || (found && indexed != walked))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    platform::IniFile ini;
    ini.Parse(bytes);
    std::string once = ini.Serialize();
    for (const std::string& section : ini.SectionNames()) {
        for (const std::string& key : ini.KeyNames(section)) {
            std::string value;
            if (!ini.Get(section, key, value))
                std::abort();
        }
        ini.SectionLines(section);
    }
    platform::IniFile again;
    again.Parse(once);
    if (again.Serialize() != once)
        std::abort();

    // Changes made of the input's own words, each checked against a walk.
    std::vector<std::string> words;
    for (size_t at = 0; at < bytes.size() && words.size() < 64;) {
        const size_t end = bytes.find('|', at);
        words.push_back(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? bytes.size() : end + 1;
    }
    const std::vector<std::string> sections = ini.SectionNames();
    // Whether every change so far kept the file as it reads.
    bool asReadSoFar = true;
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
        const std::string section =
            sections.empty() || i % 3 == 0 ? words[i] : sections[i % sections.size()];
        const std::string& key = words[i];
        const std::string& value = words[i + 1];
        // The settings functions refuse these in a key.
        if (key.find_first_of("=\r\n") != std::string::npos)
            continue;
        const bool asRead = platform::IniFile::SetsAsRead(section, key, value);
        if (i % 7 != 5 && !asRead)
            asReadSoFar = false;
        if (i % 7 == 5) {
            ini.DeleteKey(section, key);
        } else {
            ini.Set(section, key, value);
            std::string now;
            if (!ini.Get(section, key, now) || now != value)
                std::abort();
        }
        CheckKeys(ini, {key});
        if (asRead && asReadSoFar) {
            const std::string written = ini.Serialize();
            platform::IniFile read;
            read.Parse(written);
            if (read.Serialize() != written)
                std::abort();
            std::string now;
            if (i % 7 != 5 && (!read.Get(section, key, now) || now != value))
                std::abort();
            CheckKeys(read, {key});
        }
    }
    ini.Set("Settings", "Key", "value");
    ini.DeleteSection("Last File");
    return 0;
}
