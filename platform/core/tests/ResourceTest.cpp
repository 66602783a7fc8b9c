/*
 * Checks resource lookup, string loading and byte copying against two sources: a table built into
 * the test program and the library QORTEST.DLL. The fixture registers the table and loads the
 * library before each of its tests and undoes both afterwards; a null module then means the
 * program, and the library's handle means the library. Lookups go from find to load to lock, and
 * the copy test compares that route with a direct copy. Two tests stand outside the fixture: one
 * runs with no table registered, the other starts the resource compiler as a separate process and
 * judges it by its exit status.
 */
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "platform/core/CString.h"
#include "platform/core/Library.h"
#include "platform/core/Resource.h"
#include "platform/core/WinError.h"
#include "platform/testing/ScratchRoot.h"

// Generated from platform/testing/programres by qor_embed_resources.
const QOR_RESOURCE_TABLE* TestProgramResources();

namespace resource_test {

struct Resources : ::testing::Test {
    void SetUp() override {
        ::setenv("QOR_MODULE_DIR", QOR_TEST_MODULE_DIR, 1);
        platform::RegisterProgramResources(TestProgramResources());
        lib = LoadLibrary("QORTEST.DLL");
        ASSERT_NE(lib, nullptr);
    }
    void TearDown() override {
        // The global resource handle is cleared first, so it does not go on naming a module that
        // the next line releases.
        AfxSetResourceHandle(nullptr);
        FreeLibrary(lib);
        platform::RegisterProgramResources(nullptr);
        ::unsetenv("QOR_MODULE_DIR");
    }
    // Stays null if SetUp fails before the load; GoogleTest still runs TearDown in that case.
    HMODULE lib = nullptr;
};

std::string Bytes(HMODULE module, LPCSTR name, LPCSTR type) {
    HRSRC r = FindResource(module, name, type);
    if (!r)
        return "<none>";
    HGLOBAL g = LoadResource(module, r);
    return std::string(static_cast<const char*>(LockResource(g)), SizeofResource(module, r));
}

TEST_F(Resources, LoadStringCopiesWithinTheCallersBuffer) {
    // The size counts the terminator and the result does not: with size 5, "Quorvane" is cut to
    // "Quor" and 4 is returned. A missing id gives an empty string and 0.
    struct {
        HINSTANCE module;
        UINT id;
        int size;
        const char* expected;
        int result;
    } cases[] = {
        {nullptr, 1, 64, "Quorvane", 8},
        {nullptr, 1, 5, "Quor", 4},
        {nullptr, 1, 1, "", 0},
        {nullptr, 2, 64, "Caf\xE9 \"line\"\nsecond", 18},
        {nullptr, 65535, 64, "last", 4},
        {nullptr, 3, 64, "", 0},
        {AfxGetInstanceHandle(), 7, 64, "Program seven", 13},
        {lib, 7, 64, "Library string", 14},
        {lib, 1, 64, "", 0},
    };
    for (auto& c : cases) {
        char buf[80];
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(LoadString(c.module, c.id, buf, c.size), c.result) << c.id;
        EXPECT_STREQ(buf, c.expected) << c.id;
        // The first byte past the size the call was given must still be filler. The largest size
        // is 64 and the buffer has 80 bytes, so the index stays in range.
        EXPECT_EQ(buf[c.size], '#');
    }
    // With size 0 there is no room even for a terminator, so the buffer must stay untouched.
    char buf[4] = "###";
    EXPECT_EQ(LoadString(nullptr, 1, buf, 0), 0);
    EXPECT_EQ(buf[0], '#');
}

TEST_F(Resources, CStringLoadsFromTheResourceHandleThenTheProgram) {
    CString s;
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_EQ(s, "Program seven");
    AfxSetResourceHandle(lib);
    EXPECT_EQ(AfxGetResourceHandle(), lib);
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_EQ(s, "Library string");
    // The library has no string 1, as the table in the previous test shows, so this one comes from
    // the program although the library is the current handle.
    EXPECT_TRUE(s.LoadString(1));
    EXPECT_EQ(s, "Quorvane");
    s = "kept";
    // Id 4 is in neither module, and a failed load must not clear the string.
    EXPECT_FALSE(s.LoadString(4));
    EXPECT_EQ(s, "kept");
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

TEST_F(Resources, FindsByNumberOrCaseInsensitiveName) {
    // Bitmaps are stored without the 14-byte file header.
    std::string bmp = Bytes(nullptr, "todo_lst", RT_BITMAP);
    // 58 less 14 leaves 44 bytes, and the first is then the 40 that opens the info header, not the
    // "B" of a bitmap file.
    ASSERT_EQ(bmp.size(), 58u - 14u);
    EXPECT_EQ(static_cast<unsigned char>(bmp[0]), 40u);
    EXPECT_EQ(Bytes(lib, "INTV_NEXT", RT_BITMAP).size(), 70u - 14u);
    EXPECT_EQ(Bytes(lib, MAKEINTRESOURCE(128), RT_MENU), "menu-bytes");
    // "#128" is the text form of the integer name 128, and type 4 is the value of RT_MENU, so this
    // finds the same menu as the line above.
    EXPECT_EQ(Bytes(lib, "#128", MAKEINTRESOURCE(4)), "menu-bytes");
    EXPECT_EQ(Bytes(nullptr, "readme.txt", RT_RCDATA), "raw data");

    // Cleared so that an error code left by an earlier call cannot satisfy the check below.
    SetLastError(0);
    EXPECT_EQ(FindResource(nullptr, "INTV_NEXT", RT_BITMAP), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResource(nullptr, "x", RT_CURSOR), nullptr); // a type the program has none of
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(FindResource(nullptr, nullptr, RT_DIALOG), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST_F(Resources, CopiesTheBytesTheTableHolds) {
    // A library's resources are read from its file, the program's from
    // memory: either way the bytes the table points at.
    const struct {
        bool library;
        LPCSTR name, type;
    } cases[] = {
        {true, "INTV_NEXT", RT_BITMAP},
        {true, MAKEINTRESOURCE(128), RT_MENU},
        {false, "todo_lst", RT_BITMAP},
        {false, "readme.txt", RT_RCDATA},
    };
    for (const auto& c : cases) {
        HMODULE module = c.library ? lib : nullptr;
        // An integer name is a number packed into a pointer and must not be read as text.
        SCOPED_TRACE(IS_INTRESOURCE(c.name) ? "#" : c.name);
        HRSRC r = FindResource(module, c.name, c.type);
        ASSERT_NE(r, nullptr);
        const std::string expected = Bytes(module, c.name, c.type);
        // The filler makes any byte the copy fails to write stand out in the comparison.
        std::string copy(SizeofResource(module, r), '\xEE');
        ASSERT_TRUE(platform::CopyResource(module, r, copy.data()));
        EXPECT_EQ(copy, expected);
    }
    char unused = 0;
    EXPECT_FALSE(platform::CopyResource(lib, nullptr, &unused));
}

TEST(ResourceTable, AProgramWithoutATableFindsNothing) {
    platform::RegisterProgramResources(nullptr);
    char buf[8] = "#";
    EXPECT_EQ(FindResource(nullptr, "TODO_LST", RT_BITMAP), nullptr);
    EXPECT_EQ(LoadString(nullptr, 1, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    CString s;
    EXPECT_FALSE(s.LoadString(1));
}

TEST(ResourceCompiler, RejectsDamagedInputWithItsCause) {
    std::string d = (ScratchRoot() / "qor_resgen_XXXXXX").string();
    ASSERT_NE(::mkdtemp(d.data()), nullptr);
    std::string tool = std::string(QOR_TEST_MODULE_DIR) + "/qor_resgen";
    // Each run gets an emptied folder holding a single input file, so one case's input cannot
    // affect the next. The result is the shell's status, and 0 means the tool succeeded.
    auto run = [&](const std::string& file, const std::string& bytes) {
        std::string sub = d + "/case";
        std::system(("rm -rf '" + sub + "' && mkdir '" + sub + "'").c_str());
        FILE* f = std::fopen((sub + "/" + file).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return std::system(
            ("'" + tool + "' '" + d + "/out.cpp' '" + sub + "' 2>/dev/null").c_str());
    };
    EXPECT_NE(run("X.bmp", "not a bitmap"), 0);
    EXPECT_NE(run("strings.txt", "12=ok\nnot a line\n"), 0);
    // Ids go up to 65535, which the string test loads, so 70000 is out of range.
    EXPECT_NE(run("strings.txt", "70000=too big\n"), 0);
    // A good file with a comment line must pass; this also shows that the failures above do not
    // come from a tool that cannot be started.
    EXPECT_EQ(run("strings.txt", "# c\n12=ok\n"), 0);
    std::system(("rm -rf '" + d + "'").c_str());
}

} // namespace resource_test
