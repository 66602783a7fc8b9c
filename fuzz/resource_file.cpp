// Feeds arbitrary bytes to the resource-file reader as a file on disk: it
// must open or refuse the file cleanly and every read must stay within the
// caller's buffer.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/CResourceFile.h"
#include "fuzz/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = RunInputPath("qor_fuzz_resource_", ".ovl");
    if (!WriteInputFile(path, data, size))
        return 0;

    CResourceFile file;
    const char* magic = (size & 1) ? "TARVICK TECHNOLOGY RESOURCE FILE" : nullptr;
    if (file.Open(path.c_str(), magic)) {
        std::vector<unsigned char> whole, part;
        CString name = file.FindNameAtOrAfter("");
        for (int walked = 0; !name.IsEmpty() && walked < 4096; ++walked) {
            if (file.FindNameAtOrAfter(name) != name)
                __builtin_trap(); // a listed name is an entry
            const WORD entrySize = file.GetEntrySize(name);
            whole.assign(entrySize + 1u, 0xA5);
            part.assign(entrySize + 1u, 0xA5);
            const BOOL read = file.ReadEntry(name, whole.data());
            // Nothing is written past the entry, and a part is the same bytes.
            if (whole[entrySize] != 0xA5)
                __builtin_trap();
            if (read && file.ReadEntryPart(name, part.data(), 0, entrySize) && part != whole)
                __builtin_trap();
            const WORD half = entrySize / 2;
            file.ReadEntryPart(name, part.data(), half, static_cast<WORD>(entrySize - half));
            // One byte beyond the entry is refused and reads nothing.
            part.assign(entrySize + 1u, 0xA5);
            if (file.ReadEntryPart(name, part.data(), 1, entrySize) && entrySize > 0)
                __builtin_trap();
            if (part != std::vector<unsigned char>(entrySize + 1u, 0xA5))
                __builtin_trap();
            // The walk goes up in byte order, and the name after a listed one
            // is the same whether asked just past it or from within the gap.
            const CString next = file.FindNameAtOrAfter(name + '\x01');
            if (!next.IsEmpty() && !(next.str() > name.str()))
                __builtin_trap();
            if (file.FindNameAtOrAfter(name + '\x01' + '\x01') != next && next != name + '\x01')
                __builtin_trap();
            name = next;
        }
        // A second open of the same path only counts.
        if (!file.Open(path.c_str(), magic) || file.GetOpenCount() != 2)
            __builtin_trap();
        file.Close();
        if (!file.IsOpen())
            __builtin_trap();
        file.Close();
        if (file.IsOpen() || file.GetEntrySize(file.FindNameAtOrAfter("")) != 0)
            __builtin_trap();
    }
    std::remove(path.c_str());
    return 0;
}
