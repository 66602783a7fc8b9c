// links: app
// Feeds arbitrary bytes to the resource-file reader as a file on disk: it
// must open or refuse the file cleanly and every read must stay within the
// caller's buffer.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CResourceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/qor_fuzz_resource_" + std::to_string(::getpid()) + ".ovl";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CResourceFile file;
    const char* magic = (size & 1) ? "TARVICK TECHNOLOGY RESOURCE FILE" : nullptr;
    if (file.Open(path.c_str(), magic)) {
        std::vector<unsigned char> buffer;
        CString name = file.FindNameAtOrAfter("");
        for (int walked = 0; !name.IsEmpty() && walked < 4096; ++walked) {
            const WORD entrySize = file.GetEntrySize(name);
            buffer.assign(entrySize + 1u, 0);
            file.ReadEntry(name, buffer.data());
            file.ReadEntryPart(name, buffer.data(), entrySize / 2,
                               static_cast<WORD>(entrySize - entrySize / 2));
            file.ReadEntryPart(name, buffer.data(), 1, entrySize);
            name = file.FindNameAtOrAfter(name + '\x01');
        }
        file.Open(path.c_str(), magic);
        file.Close();
        file.Close();
    }
    std::remove(path.c_str());
    return 0;
}
