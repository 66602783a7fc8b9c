// Whether a run of the program joins its other running copies: headless
// runs stay apart unless QOR_INSTANCE_DIR gathers them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/framework/CWinApp.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/TempWindowsDir.h"
#include "platform/window/Desktop.h"

namespace app_copies_test {

// Looks for its own socket among the copies while starting, then stops.
class CProbeApp : public CWinApp {
public:
    explicit CProbeApp(std::string folder) : CWinApp("Probe"), m_folder(std::move(folder)) {}
    bool listening = false;
    BOOL InitInstance() override {
        listening = std::filesystem::exists(m_folder + "/" + std::to_string(::getpid()) + ".sock");
        return FALSE;
    }

private:
    std::string m_folder;
};

using AppCopies = TempWindowsDir;

TEST_F(AppCopies, HeadlessRunsJoinOtherCopiesOnlyWhenAskedTo) {
    TempDir dir;
    std::string folder = dir.file("copies");
    for (bool gathered : {false, true}) {
        if (gathered)
            ::setenv("QOR_INSTANCE_DIR", folder.c_str(), 1);
        platform::Desktop::Reset(640, 480);
        CProbeApp app(folder);
        std::string a0 = "probe", a1 = "--headless";
        char* argv[] = {a0.data(), a1.data()};
        testing::internal::CaptureStderr();
        EXPECT_EQ(AfxWinMain(&app, 2, argv), 1); // InitInstance said no
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(app.listening, gathered);
        // Gone again once the run ends.
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + std::to_string(::getpid()) + ".sock"));
        ::unsetenv("QOR_INSTANCE_DIR");
    }
    platform::Desktop::Reset();
}

} // namespace app_copies_test
