// The program started with every process it would start recorded, none run,
// and executables written into the test's folder for it to find.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/testing/QORProgramFixture.h"
#include "platform/core/PathResolver.h"
#include "platform/core/ProcessLauncher.h"

struct RecordingLauncher : platform::ProcessLauncher {
    // `failure`: the error a start gives while `fail` is set.
    explicit RecordingLauncher(DWORD failure) : m_failure(failure) {}

    platform::LaunchResult Launch(const platform::LaunchRequest& r) override {
        starts.push_back(r);
        platform::LaunchResult result;
        result.started = !fail;
        result.processId = 7;
        result.error = fail ? m_failure : 0;
        return result;
    }
    bool Wait(int, DWORD, DWORD&) override { return false; }
    void Release(int) override {}

    std::vector<platform::LaunchRequest> starts;
    bool fail = false;

private:
    DWORD m_failure;
};

class LaunchingProgram : public QORProgram {
protected:
    explicit LaunchingProgram(DWORD failure) : recorder(failure) {}

    void SetUp() override {
        QORProgram::SetUp();
        BeforeStart();
        ASSERT_TRUE(Start());
        previous = platform::SetProcessLauncher(&recorder);
    }
    void TearDown() override {
        platform::SetProcessLauncher(previous);
        QORProgram::TearDown();
    }
    // What the program must find when it starts.
    virtual void BeforeStart() {}

    // An executable in the test's folder; its Windows path.
    std::string Program(const std::string& relative) {
        const std::string host = Dir() + relative;
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream(host) << "#!/bin/sh\n";
        ::chmod(host.c_str(), 0755);
        return std::string(PathResolver::ToWindows(host));
    }

    RecordingLauncher recorder;
    platform::ProcessLauncher* previous = nullptr;
};
