/*
 * Runs the Windows-style module calls against a real shared object, libqortest.so, loaded into the
 * test process itself. Tests on the fixture reach it by bare name through QOR_MODULE_DIR, while
 * the plain tests clear that variable or do without it. Loaded modules and the last error outlive
 * a single call, so a test that loads the library frees each reference it took. One left over
 * would keep the library mapped where the reference-counting test expects it gone.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "platform/core/Library.h"
#include "platform/core/Resource.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/WinError.h"
#include "platform/core/internal/ModuleTable.h"

namespace library_test {

// Points QOR_MODULE_DIR at the build's bin folder, where libqortest.so is.
struct ModuleDir : ::testing::Test {
    void SetUp() override { ::setenv("QOR_MODULE_DIR", QOR_TEST_MODULE_DIR, 1); }
    void TearDown() override { ::unsetenv("QOR_MODULE_DIR"); }
};

typedef int (*AddProc)(int, int);
typedef int (*CountProc)();

std::string Lib() {
    return std::string(QOR_TEST_MODULE_DIR) + "/libqortest.so";
}

TEST_F(ModuleDir, WindowsLibraryNamesMapToSharedObjects) {
    const char* names[] = {"QORTEST.DLL", "qortest.dll", "C:\\Any\\Path\\QorTest.Dll",
                           "\\work\\bin\\QORTEST", "QORTEST"};
    // Folder, letter case and a missing extension make no difference: "\work\bin\QORTEST" and
    // "C:\Any\Path\QorTest.Dll" both end at libqortest.so.
    for (const char* name : names)
        EXPECT_EQ(platform::ModuleTable::LibraryHostPath(name), Lib()) << name;
    // Nothing of that name: the name is a path as given.
    EXPECT_EQ(platform::ModuleTable::LibraryHostPath("\\nowhere\\X.DLL"), "/nowhere/X.DLL");
}

TEST(Library, WithoutModuleDirTheProgramFolderIsSearchedThenTheNameAsGiven) {
    ::unsetenv("QOR_MODULE_DIR");
    // The test program's folder holds no libqortest.so.
    SetLastError(0);
    EXPECT_EQ(LoadLibrary("QORTEST.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    HMODULE h = LoadLibrary(platform::ToWindowsForm(Lib()).c_str());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(reinterpret_cast<AddProc>(GetProcAddress(h, "QorTestAdd"))(2, 3), 5);
    EXPECT_TRUE(FreeLibrary(h));
}

TEST_F(ModuleDir, LoadsResolvesAndCountsReferences) {
    HMODULE a = LoadLibrary("QORTEST.DLL");
    ASSERT_NE(a, nullptr);
    // Another path and case for a library already loaded gives the same handle but takes a second
    // reference, so two FreeLibrary calls are due.
    HMODULE b = LoadLibrary("c:\\program\\qortest.dll");
    EXPECT_EQ(a, b);
    EXPECT_EQ(GetModuleHandle("QORTEST.DLL"), a);

    auto add = reinterpret_cast<AddProc>(GetProcAddress(a, "QorTestAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(40, 2), 42);
    // Cleared first, so that the code read below can only come from the failed lookup.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(a, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

    auto count = reinterpret_cast<CountProc>(GetProcAddress(a, "QorTestCount"));
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(FreeLibrary(a));
    // One reference is left, so the library and its state stay.
    EXPECT_EQ(GetModuleHandle("QORTEST.DLL"), a);
    // The counter lives inside the library: 2 here shows that the first FreeLibrary did not unmap
    // it.
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(FreeLibrary(b));
    EXPECT_EQ(GetModuleHandle("QORTEST.DLL"), nullptr);
    EXPECT_FALSE(FreeLibrary(b));

    // Mapped afresh: its state starts over.
    HMODULE c = LoadLibrary("QORTEST.DLL");
    ASSERT_NE(c, nullptr);
    // Looked up again because the earlier pointer led into the mapping that is gone.
    EXPECT_EQ(reinterpret_cast<CountProc>(GetProcAddress(c, "QorTestCount"))(), 1);
    FreeLibrary(c);
}

TEST_F(ModuleDir, ProgramFileNameCutAtItsLastBackslashFindsSiblingFiles) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileName(nullptr, path, MAX_PATH);
    ASSERT_GT(n, 0u);
    std::string exe(path, n);
    EXPECT_EQ(exe, platform::ToWindowsForm(platform::ProgramPath()));
    EXPECT_EQ(GetModuleFileName(AfxGetInstanceHandle(), path, MAX_PATH), n);
    EXPECT_EQ(GetModuleHandle(nullptr), AfxGetInstanceHandle());

    // What the program does to find its folder and the files beside it.
    std::string dir = exe.substr(0, exe.rfind('\\') + 1);
    std::string name = exe.substr(exe.rfind('\\') + 1);
    // Host file names are case-sensitive, so the upper-cased name matches only if ToHostPath finds
    // the real spelling.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(platform::ToHostPath(dir + name), platform::ProgramPath());
    // The library is not in the program's folder, so this load succeeds through QOR_MODULE_DIR,
    // and the handle then reports the real file's path.
    HMODULE lib = LoadLibrary((dir + "QORTEST.DLL").c_str());
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(GetModuleHandle((dir + "QORTEST.DLL").c_str()), lib);
    n = GetModuleFileName(lib, path, MAX_PATH);
    EXPECT_EQ(std::string(path, n), platform::ToWindowsForm(Lib()));
    FreeLibrary(lib);
}

TEST(Library, ShortBuffersAreCutAndTerminated) {
    char path[8] = "#######";
    SetLastError(0);
    // A size of 5 leaves room for four characters and the terminator; the result is the size
    // itself, and path[5] must keep its '#'.
    EXPECT_EQ(GetModuleFileName(nullptr, path, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(path), platform::ToWindowsForm(platform::ProgramPath()).substr(0, 4));
    EXPECT_EQ(path[5], '#');
    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
    EXPECT_EQ(LoadLibrary(""), nullptr);
}

} // namespace library_test
