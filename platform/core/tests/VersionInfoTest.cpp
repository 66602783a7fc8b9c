/*
 * Checks the version calls against versions kept as registry strings rather than inside the
 * program files, which are created empty here. The fixture writes the files and their registry
 * values, and Product runs the usual chain of size, block and root query on one path. The tests
 * then compare version halves, the last error of failed lookups, and the refusal of short or
 * foreign buffers.
 */
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/VersionInfo.h"
#include "platform/testing/TempWindowsDir.h"

namespace version_info_test {

struct Versions : TempWindowsDir {
    void SetUp() override {
        TempWindowsDir::SetUp();
        std::filesystem::create_directories(Path("Apps"));
        WriteFile("Apps/Rudovi.exe", "");
        WriteFile("Apps/Other.exe", "");
        WriteFile("Apps/Plain.exe", "");
        WriteFile("Apps/Bad.exe", "");
        // The first group is the file version and the second the product version. The name is in
        // capitals while the file is Rudovi.exe, so a match has to ignore case.
        Set(Win("APPS\\RUDOVI.EXE"), "2.1.3.4 3.5");
        // A decoy: if the bare name won over the full path, Product would give 0x00090009 instead
        // of 0x00030005.
        Set("rudovi.exe", "9.9");
        Set("OTHER.EXE", "1.2");
        Set("Bad.exe", "1.x");
    }
    void Set(const std::string& name, const char* version) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, QOR_FILE_VERSIONS_KEY, &key), ERROR_SUCCESS);
        // The size counts the closing NUL, which is part of REG_SZ data.
        RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                      static_cast<DWORD>(std::strlen(version) + 1));
        RegCloseKey(key);
    }
    std::string Win(const std::string& rel) const {
        return platform::ToWindowsForm(m_dir) + "\\" + rel;
    }
    // The product version's high half, as the companion launcher reads it.
    DWORD Product(const std::string& file) {
        // Starts at a non-zero value so that the check below proves the call itself cleared it.
        DWORD handle = 1;
        DWORD size = GetFileVersionInfoSize(file.c_str(), &handle);
        EXPECT_EQ(handle, 0u);
        // Returns with no further version call, so the tests can still read the last error left by
        // the size query. The later failures give 0xDEAD and 0xBEEF to tell them apart from a file
        // without a version.
        if (size == 0)
            return 0;
        std::vector<BYTE> block(size);
        if (!GetFileVersionInfo(file.c_str(), handle, size, block.data()))
            return 0xDEAD;
        VS_FIXEDFILEINFO* info = nullptr;
        UINT length = 0;
        if (!VerQueryValue(block.data(), "\\", reinterpret_cast<LPVOID*>(&info), &length))
            return 0xBEEF;
        EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
        EXPECT_EQ(info->dwSignature, VS_FFI_SIGNATURE);
        return info->dwProductVersionMS;
    }
};

TEST_F(Versions, ComeFromTheRegistryByPathThenByName) {
    EXPECT_EQ(Product(Win("apps\\rudovi.EXE")), 0x00030005u); // full path beats name
    EXPECT_EQ(Product(Win("Apps\\Other.exe")), 0x00010002u);
    EXPECT_EQ(Product(Win("Apps\\Plain.exe")), 0u);
    // The file exists but has no value under its path or name, which is a different error from a
    // missing file or from text that can't be parsed, such as "1.x".
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(Product(Win("Apps\\Missing.exe")), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(Product(Win("Apps\\Bad.exe")), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
}

TEST_F(Versions, FileVersionAndBuffers) {
    std::string file = Win("Apps\\Rudovi.exe");
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSize(file.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    // One byte less than the reported size has to be refused.
    EXPECT_FALSE(GetFileVersionInfo(file.c_str(), 0, size - 1, block.data()));
    ASSERT_TRUE(GetFileVersionInfo(file.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\FileVersion",
                               reinterpret_cast<LPVOID*>(&info), &length));
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", reinterpret_cast<LPVOID*>(&info), &length));
    EXPECT_EQ(info->dwFileVersionMS, 0x00020001u);
    EXPECT_EQ(info->dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(info->dwProductVersionLS, 0u);
    BYTE junk[64] = {};
    EXPECT_FALSE(VerQueryValue(junk, "\\", reinterpret_cast<LPVOID*>(&info), &length));
}

} // namespace version_info_test
