// INI files come from users and other programs: any bytes must read without
// harm, and writing what was read must give a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::IniFile ini;
    ini.Parse(std::string(reinterpret_cast<const char*>(data), size));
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
    ini.Set("Settings", "Key", "value");
    ini.DeleteSection("Last File");
    return 0;
}
