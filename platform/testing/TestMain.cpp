// The main of every test program: the framework is attached to the window
// system before the first case, as a program's entry attaches it.
#include <gtest/gtest.h>

#include "platform/framework/CWnd.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    AfxInstallWindowHooks();
    return RUN_ALL_TESTS();
}
