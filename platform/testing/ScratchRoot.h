// Where every test keeps its scratch files: TEST_TMPDIR when it is set
// (`make test` points it into the build folder, so checkouts tested side by
// side never share one), else the system's temporary folder.  Names made
// under it must be unique per process (mkdtemp, or the process id in the
// name): shards of one test binary run at the same time.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>

inline std::filesystem::path ScratchRoot() {
    const char* env = std::getenv("TEST_TMPDIR");
    if (!env || !*env)
        return std::filesystem::temp_directory_path();
    std::error_code ec;
    std::filesystem::create_directories(env, ec);
    return env;
}
