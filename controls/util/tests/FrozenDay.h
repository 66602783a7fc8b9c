// Test fixture: the clock stands still on a chosen day and the date
// settings are back at their defaults after each test.
#pragma once

#include <gtest/gtest.h>

#include "controls/util/CDateSettings.h"
#include "platform/core/Clock.h"

struct FrozenDay : ::testing::Test {
    void SetUp() override {
        FreezeOn(2026, 12, 12);
        UseDefaultSettings();
    }
    void TearDown() override {
        platform::Clock::Unfreeze();
        UseDefaultSettings();
    }
    static void UseDefaultSettings() {
        CDateSettings::Get().ReadIntl("/", "M/d/yy", "MMMM dd, yyyy");
    }
    static void FreezeOn(int year, int month, int day) {
        SYSTEMTIME t{};
        t.wYear = static_cast<WORD>(year);
        t.wMonth = static_cast<WORD>(month);
        t.wDay = static_cast<WORD>(day);
        t.wHour = 12;
        platform::Clock::Freeze(t);
    }
};
