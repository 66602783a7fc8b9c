/*
 * Packs the sample pages into a scratch folder and brings up a module holder that reads from it.
 * The constructor writes the help files first, then registers the module with the hook, then loads
 * the holder and answers two interview fields. The destructor goes the other way, ending with the
 * folder. The hook, the current form module and QOR_WINDIR are process-wide, so two of these
 * objects should not be alive together.
 */
#include "bench/harness/SampleHelpFolder.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "bench/harness/StandInModuleHook.h"
#include "tools/OvlWriter.h"

namespace bench {

namespace fs = std::filesystem;

SampleHelpFolder::SampleHelpFolder(const std::string& name, bool ownSettings)
    : m_ownSettings(ownSettings) {
    // The process id keeps simultaneous runs apart; the same name used twice in one process gives
    // the same folder.
    dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    if (m_ownSettings) {
        // The old value is copied because setenv can invalidate the pointer getenv returned.
        if (const char* old = std::getenv("QOR_WINDIR")) {
            m_hadWinDir = true;
            m_oldWinDir = old;
        }
        ::setenv("QOR_WINDIR", (dir / "windows").c_str(), 1);
    }
    ovl::OvlWriter help;
    uintmax_t largest = 0;
    const fs::path source = fs::path(QOR_SOURCE_DIR) / "sample" / "ovl" / "QOREHELP";
    for (const auto& entry : fs::directory_iterator(source)) {
        const std::string page = entry.path().filename().string();
        if (page.empty() || page[0] == '.')
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        help.Add(page, std::string(std::istreambuf_iterator<char>(in), {}));
        // ABOUT.TXT is packed like the other pages but cannot be picked as the largest. On a tie
        // the page met first stays.
        if (page != "ABOUT.TXT" && entry.file_size() > largest) {
            largest = entry.file_size();
            largestPage = page;
        }
    }
    help.WriteFile((dir / "QOREHELP.OVL").string());
    for (const char* other : {"QOR.OVL", "QORFHELP.OVL"}) {
        ovl::OvlWriter file;
        file.Add("ABOUT.TXT", std::string("bench"));
        file.WriteFile((dir / other).string());
    }
    // Must come before Load is handed the getter, which answers null until a module is registered.
    StandInModuleHook::Use(&module);
    CFormModule::SetFormModule(&holder);
    holder.Load(&StandInModuleHook::Get, (dir.string() + "/").c_str());
    holder.SetPickValue(109, 1, 1, reinterpret_cast<DWORD_PTR>("NY"));
    holder.SetTextValue(109, 1, 1, reinterpret_cast<DWORD_PTR>("Harbor Bakery"));
}

SampleHelpFolder::~SampleHelpFolder() {
    // Unloads while the module, the hook and the folder's files still exist.
    holder.Unload();
    CFormModule::SetFormModule(nullptr);
    StandInModuleHook::Use(nullptr);
    if (m_ownSettings) {
        if (m_hadWinDir)
            ::setenv("QOR_WINDIR", m_oldWinDir.c_str(), 1);
        else
            ::unsetenv("QOR_WINDIR");
    }
    fs::remove_all(dir);
}

// Names an entry rather than a file on disk: the page itself was packed into QOREHELP.OVL.
std::string SampleHelpFolder::LargestPagePath() const {
    return (dir / (largestPage + ".QRH")).string();
}

} // namespace bench
