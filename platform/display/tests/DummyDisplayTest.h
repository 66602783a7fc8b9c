// Display tests run the real SDL display on SDL's invisible "dummy" video
// driver, skipping where the driver is not there.
#pragma once

#include "platform/testing/WindowTestUtil.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/InteractiveDisplay.h"
#include "platform/display/SdlDesktopDisplay.h"
#include "platform/window/Desktop.h"

class DummyDisplayTest : public wtest::WindowTest {
protected:
    void SetUp() override {
        wtest::WindowTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        m_display = platform::InteractiveDisplay::Open("QOR", error);
        if (!m_display)
            GTEST_SKIP() << "SDL's dummy video driver is not available: " << error;
        platform::Desktop::PumpUntilIdle(); // whatever the driver reports on creation
    }
    void TearDown() override {
        m_display.reset();
        wtest::WindowTest::TearDown();
    }
    platform::SdlDesktopDisplay& Os() { return m_display->Display(); }

    std::unique_ptr<platform::InteractiveDisplay> m_display;
};
