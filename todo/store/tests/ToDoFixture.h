// A private INI file and a clock standing still on 12 December 2026, with
// the default date settings (M/d/yy).
#pragma once

#include "controls/util/tests/FrozenDay.h"
#include "platform/core/Profile.h"
#include "platform/testing/TempWindowsDir.h"

struct ToDoFixture : TempWindowsDir {
    void SetUp() override {
        TempWindowsDir::SetUp();
        FrozenDay::FreezeOn(2026, 12, 12);
        FrozenDay::UseDefaultSettings();
    }
    void TearDown() override {
        platform::Clock::Unfreeze();
        FrozenDay::UseDefaultSettings();
        TempWindowsDir::TearDown();
    }
    static std::string Ini(const char* key, const char* fallback = "") {
        char buffer[300];
        GetPrivateProfileString("Reminders", key, fallback, buffer, sizeof buffer, "qor.ini");
        return buffer;
    }
};
