// The built program's folder set up anew for one run of the real program,
// with the user's folders of the run's own: the program takes its
// single-copy lock in the user's runtime folder, so runs from test shards
// that shared one would turn each other away.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/ScratchRoot.h"

// A folder of this process's own for the runs of one test, `prefix` and the
// process id under the scratch root, emptied, with its Windows folder.
inline std::filesystem::path NewRunFolder(const std::string& prefix) {
    const std::filesystem::path dir = ScratchRoot() / (prefix + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "windows");
    return dir;
}

// The whole of a file a run wrote; empty when there is none.
inline std::string ReadText(const std::filesystem::path& path) {
    return ctest::ReadAll(path);
}

// Places every file of `from` in `to`, leaving out `leaveOut`.  Programs and
// libraries are hard-linked where the file system allows, as they are large
// and never written; everything else is copied, so a run that saves a file
// of its folder never reaches back into the build.  Files already in `to`
// are kept.
inline void PlaceProgramFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                               const std::set<std::string>& leaveOut = {}) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        // A file placed before stays as the last run left it (and a linked
        // one is never written through).
        if (!entry.is_regular_file() || leaveOut.count(name) || name == "QOROPEN.$$$" ||
            fs::exists(to / name))
            continue;
        const bool code = name == "QOR" || name.find(".so") != std::string::npos;
        std::error_code error;
        if (code)
            fs::create_hard_link(entry.path(), to / name, error);
        if (!code || error)
            fs::copy_file(entry.path(), to / name, fs::copy_options::overwrite_existing);
    }
}

// Runs the program of `bin`, placed in `dir`/program, headless on `script`
// and `args`, with its Windows folder and its meeting place for other copies
// in `dir`; its exit code, and what it printed in `output`.
inline int RunProgramHeadless(const std::filesystem::path& bin, const std::filesystem::path& dir,
                              const std::string& script, const std::string& args,
                              std::string& output) {
    std::ofstream(dir / "run.script") << script;
    PlaceProgramFolder(bin, dir / "program");
    std::filesystem::create_directories(dir / "runtime");
    const std::string command =
        "cd " + (dir / "program").string() + " && env QOR_WINDIR=" + (dir / "windows").string() +
        " QOR_INSTANCE_DIR=" + (dir / "copies").string() +
        " XDG_RUNTIME_DIR=" + (dir / "runtime").string() +
        " XDG_DATA_HOME=" + (dir / "data").string() + " timeout 60 ./QOR --headless --script " +
        (dir / "run.script").string() + " " + args + " 2>&1";
    return ctest::RunShell(command, output);
}
