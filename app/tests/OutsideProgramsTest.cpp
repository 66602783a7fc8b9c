/*
 * Checks which program path reaches the process launcher when a sibling product or the address
 * book is started, and when nothing is launched. The tests write registry values and TARVICK.INI
 * entries as input, call the launch functions, then read the paths kept by the recorder that the
 * fixture installs as the launcher, so no real process starts. Paths go in through ToWindowsForm
 * and are compared in the form Path returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/AddressBook.h"
#include "app/core/SiblingProduct.h"
#include "platform/core/ProcessLauncher.h"
#include "platform/core/Profile.h"
#include "platform/core/Registry.h"
#include "platform/core/SystemPaths.h"
#include "platform/testing/TempWindowsDir.h"

namespace outside_programs_test {

// Launch reports started for each request, so a FALSE from the functions under test cannot come
// from its result; they must have given up by themselves.
struct Recorder : platform::ProcessLauncher {
    platform::LaunchResult Launch(const platform::LaunchRequest& r) override {
        programs.push_back(r.program);
        platform::LaunchResult result;
        result.started = true;
        result.processId = 7;
        return result;
    }
    bool Wait(int, DWORD, DWORD&) override { return false; }
    void Release(int) override {}
    std::vector<std::string> programs;
};

struct OutsidePrograms : TempWindowsDir {
    void SetUp() override {
        TempWindowsDir::SetUp();
        previous = platform::SetProcessLauncher(&recorder);
        WriteFile("Fenwarde.exe", "");
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the earlier launcher must be back before the
        // fixture is destroyed, or the global pointer would dangle.
        platform::SetProcessLauncher(previous);
        TempWindowsDir::TearDown();
    }
    static void SetExe(const char* product, const std::string& exe) {
        HKEY key = nullptr;
        const std::string subKey =
            std::string("SOFTWARE\\Tarvick Technology\\") + product + "\\2.0";
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size counts the terminating null, as REG_SZ data requires; an empty program is
        // therefore stored as one byte.
        RegSetValueEx(key, "EXE", 0, REG_SZ, reinterpret_cast<const BYTE*>(exe.c_str()),
                      static_cast<DWORD>(exe.size() + 1));
        RegCloseKey(key);
    }

    Recorder recorder;
    platform::ProcessLauncher* previous = nullptr;
};

TEST_F(OutsidePrograms, RunsTheRegisteredProgramOrReportsFailure) {
    EXPECT_FALSE(LaunchSiblingProduct("Fenwarde")); // no key
    SetExe("Brindlemark", "");
    EXPECT_FALSE(LaunchSiblingProduct("Brindlemark")); // an empty program
    SetExe("Fenwarde", platform::ToWindowsForm(Path("Fenwarde.exe")));
    EXPECT_TRUE(LaunchSiblingProduct("Fenwarde"));
    ASSERT_EQ(recorder.programs.size(), 1u);
    EXPECT_EQ(recorder.programs[0], Path("Fenwarde.exe"));
    SetExe("Brindlemark", platform::ToWindowsForm(Path("missing.exe")));
    EXPECT_FALSE(LaunchSiblingProduct("Brindlemark"));
    EXPECT_EQ(recorder.programs.size(), 1u);
}

TEST_F(OutsidePrograms, AddressBookFromTheSharedIniOrTheDocumentType) {
    EXPECT_FALSE(LaunchAddressBook(nullptr)); // neither known
    const std::string book = platform::ToWindowsForm(Path("Fenwarde.exe"));
    // Cutting the four characters of ".exe" turns Fenwarde.exe into Fenwarde-gone.exe, a file the
    // test never creates.
    WritePrivateProfileString("TarvickAddressBook", "AddrBook2Exe",
                              (book.substr(0, book.size() - 4) + "-gone.exe").c_str(),
                              "TARVICK.INI");
    EXPECT_FALSE(LaunchAddressBook(nullptr)); // a program that is not there is forgotten
    WriteFile("AddrBook.exe", "");
    // The command carries a " %1" argument, which must be gone from the recorded program name.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Rudovi.Document\\shell\\open\\command", REG_SZ,
                          (platform::ToWindowsForm(Path("AddrBook.exe")) + " %1").c_str(), 0),
              ERROR_SUCCESS);
    EXPECT_TRUE(LaunchAddressBook(nullptr));
    // Both sources now name an existing program; the second recorded path shows that the ini entry
    // wins over the document type.
    WritePrivateProfileString("TarvickAddressBook", "AddrBook2Exe", book.c_str(), "TARVICK.INI");
    EXPECT_TRUE(LaunchAddressBook(nullptr));
    ASSERT_EQ(recorder.programs.size(), 2u);
    EXPECT_EQ(recorder.programs[0], Path("AddrBook.exe"));
    EXPECT_EQ(recorder.programs[1], Path("Fenwarde.exe"));
}

} // namespace outside_programs_test
