// mimeapps.list and mimeinfo.cache files, desktop entries and
// user-dirs.dirs are written by other programs and by users: any bytes must
// parse without harm, and what comes out must be free of the field codes
// and quoting that only the desktop understands; a documents folder is
// absolute or none.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/UserFolders.h"
#include "platform/core/XdgApplications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const char* group : {"Default Applications", "Added Associations", "MIME Cache"})
        for (const std::string& id : platform::EntriesForMimeType(input, group, "application/rtf"))
            if (id.empty() || id.find(';') != std::string::npos)
                std::abort();
    const std::string exec = platform::DesktopEntryExec(input);
    if (exec.find('\n') != std::string::npos)
        std::abort();
    for (const std::string& line : {exec, input})
        for (const std::string& word : platform::ExecWords(line))
            if (word.empty())
                std::abort();
    const std::string documents = platform::DocumentsFromUserDirs(input, "/home/ann");
    if (!documents.empty() &&
        (documents[0] != '/' || (documents.size() > 1 && documents.back() == '/')))
        std::abort();
    return 0;
}
