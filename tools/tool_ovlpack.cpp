// ovlpack: packs a folder into a resource file, lists one, or extracts it.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/OvlFolder.h"
#include "tools/OvlListing.h"

namespace {

// Returns the exit status as well as printing, so main can return the call directly; 2 marks a bad
// command line, 1 a failed command.
int Usage() {
    std::fputs("usage: ovlpack pack <file.OVL> <folder>...\n"
               "       ovlpack list <file.OVL>\n"
               "       ovlpack extract <file.OVL> <folder>\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Guarantees that argv[1] and argv[2] exist for the branches below.
    if (argc < 3)
        return Usage();
    const std::string command = argv[1];
    try {
        // The folders run from argv[3] to the end: "ovlpack pack a.OVL x y" has argc 5 and packs
        // {x, y}.
        if (command == "pack" && argc >= 4) {
            ovl::OvlFolder::Pack(std::vector<std::string>(argv + 3, argv + argc))
                .WriteFile(argv[2]);
        } else if (command == "list" && argc == 3) {
            const ovl::OvlListing listing = ovl::OvlListing::ReadFile(argv[2]);
            for (const ovl::Entry& e : listing.GetEntries())
                std::printf("%6zu  %s\n", e.data.size(), e.name.c_str());
        } else if (command == "extract" && argc == 4) {
            ovl::OvlFolder::Extract(ovl::OvlListing::ReadFile(argv[2]), argv[3]);
        } else {
            // A known command with the wrong number of arguments also ends here, since each branch
            // tests argc too.
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ovlpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
