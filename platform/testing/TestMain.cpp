// The main of every test program: the framework is attached to the window
// system before the first case, as a program's entry attaches it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/framework/CWnd.h"
#include "platform/testing/ScratchRoot.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // An application that starts tells the desktop of its document type
    // under the user's data folder: in a test that is a folder of the
    // process's own, never the user's.
    const std::filesystem::path data =
        ScratchRoot() / ("qor-xdg-data-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    AfxInstallWindowHooks();
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    std::filesystem::remove_all(data, error);
    return result;
}
