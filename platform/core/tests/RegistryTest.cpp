/*
 * Checks the registry calls, which keep their data as readable text in REGISTRY.TXT in the Windows
 * directory. The Registry fixture writes that file before a test's first call, so its tests start
 * from a parse of the seed, while those on the bare TempWindowsDir start empty or bring their own
 * text. Keys are reached through handles that have to be closed, and names match without regard to
 * case. Sizes passed by pointer are both input and output, so a leftover value matters to the next
 * query.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "platform/core/Registry.h"
#include "platform/testing/TempWindowsDir.h"

namespace registry_test {

// A header in brackets names the full key, @ its default value, and the tag before the colon the
// type. %0A and %25 are escapes for a line feed and a percent sign; the hand-written %1 has no
// second hex digit after it and stays as it is.
const char kSeed[] =
    "; seeded by the test\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarvick Technology\\Rudovi\\2.0]\r\n"
    "EXE=sz:C:\\RUDOVI\\RUDOVI.EXE\r\n"
    "Count=dword:42\r\n"
    "Blob=hex:01 02 ff\r\n"
    "Text=sz:two%0Alines 100%25\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.qor]\r\n"
    "@=sz:QOR.Document\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Rudovi.Document\\shell\\open\\command]\r\n"
    "@=sz:\"C:\\Program Files\\Rudovi\\RUDOVI.EXE\" \"%1\"\r\n";

struct Registry : TempWindowsDir {
    void SetUp() override {
        TempWindowsDir::SetUp();
        WriteFile("REGISTRY.TXT", kSeed);
    }
};

// Reads a key's default value as text and closes the key before returning. The two markers tell an
// absent key from a failed read, so neither can be mistaken for a key with empty text.
std::string Query(HKEY root, const char* sub) {
    char buf[260] = "";
    LONG size = sizeof buf;
    HKEY key = nullptr;
    if (RegOpenKey(root, sub, &key) != ERROR_SUCCESS)
        return "<no key>";
    LONG r = RegQueryValue(key, nullptr, buf, &size);
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? std::string(buf) : "<error>";
}

TEST_F(Registry, ReadsSeededValuesOfEveryType) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\TARVICK TECHNOLOGY\\rudovi\\2.0", 0,
                           KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // Size first, then the text, as the companion launcher does.
    ASSERT_EQ(RegQueryValueEx(key, "exe", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Twenty characters and the terminator: sizes of text count the NUL. The value then serves as
    // the buffer size in the next call, where it is exactly enough.
    EXPECT_EQ(size, 21u);
    char text[64];
    ASSERT_EQ(RegQueryValueEx(key, "EXE", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(text, "C:\\RUDOVI\\RUDOVI.EXE");

    DWORD count = 0;
    // size still holds 21 from the text query and must be set to the new buffer's size.
    size = sizeof count;
    EXPECT_EQ(
        RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<LPBYTE>(&count), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(count, 42u);

    // One byte too small on purpose: three are stored, so the call fails but still reports the
    // type and the size needed.
    BYTE blob[2];
    size = sizeof blob;
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, &type, blob, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));

    size = sizeof text;
    EXPECT_EQ(RegQueryValueEx(key, "Text", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(text, "two\nlines 100%");
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, ClassesRootIsTheMachinesClassesKey) {
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, ".QOR"), "QOR.Document");
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "rudovi.document\\Shell\\Open\\Command"),
              "\"C:\\Program Files\\Rudovi\\RUDOVI.EXE\" \"%1\"");
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.qor"), "QOR.Document");
    // A key without a default value reads as empty text.
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tarvick Technology"), "");
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "http\\shell\\open\\command"), "<no key>");
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "SOFTWARE"), "<no key>");

    // Percent signs survive a rewrite of the file, whether hand-written or not.
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Cmd", REG_SZ, "run \"%1\" %25 %0A", 0),
              ERROR_SUCCESS);
    // Writing must escape the percent signs, or %25 would read back as a lone % and %0A as a line
    // feed.
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "Cmd"), "run \"%1\" %25 %0A");
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "rudovi.document\\Shell\\Open\\Command"),
              "\"C:\\Program Files\\Rudovi\\RUDOVI.EXE\" \"%1\"");
}

TEST_F(Registry, QueryValueReportsTheSizeNeeded) {
    // QOR.Document has 12 characters, 13 with its NUL. A buffer of 13 is just enough and 12 fails
    // without touching it; with no buffer the call succeeds and only reports the size.
    struct {
        LONG size;
        bool withBuffer;
        LONG result;
        LONG sizeAfter;
    } cases[] = {
        {260, true, ERROR_SUCCESS, 13},
        {13, true, ERROR_SUCCESS, 13},
        {12, true, ERROR_MORE_DATA, 13},
        {0, false, ERROR_SUCCESS, 13},
    };
    for (auto& c : cases) {
        char buf[260] = "untouched";
        LONG size = c.size;
        EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".qor", c.withBuffer ? buf : nullptr, &size),
                  c.result)
            << c.size;
        EXPECT_EQ(size, c.sizeAfter) << c.size;
        if (c.result == ERROR_MORE_DATA) {
            EXPECT_STREQ(buf, "untouched");
        }
    }
    LONG size = 260;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".none", nullptr, &size), ERROR_FILE_NOT_FOUND);
}

// Runs without the seed so that the whole file can be compared after the writes.
TEST_F(TempWindowsDir, WritesThroughInReadableText) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quorvane\\Settings", 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    const char path[] = "C:\\QOR\\QOR.EXE";
    EXPECT_EQ(
        RegSetValueEx(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path),
        ERROR_SUCCESS);
    DWORD n = 7;
    EXPECT_EQ(RegSetValueEx(key, "Runs", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4),
              ERROR_SUCCESS);
    // The = in the name would end it early in the file, so it is written as %3D. Binary data is
    // spelled out in hex, so the carriage return and the NUL cannot break the line.
    const BYTE odd[] = {'a', '=', '\r', 0};
    EXPECT_EQ(RegSetValueEx(key, "x=y", 0, REG_BINARY, odd, sizeof odd), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".qor", REG_SZ, "QOR.Document", 0), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ReadFile("REGISTRY.TXT"), "[HKEY_CURRENT_USER\\Software\\Quorvane\\Settings]\r\n"
                                        "Path=sz:C:\\QOR\\QOR.EXE\r\n"
                                        "Runs=dword:7\r\n"
                                        "x%3Dy=hex:61 3d 0d 00\r\n"
                                        "\r\n"
                                        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.qor]\r\n"
                                        "@=sz:QOR.Document\r\n"
                                        "\r\n");

    // Read back through a fresh parse of the file.
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "SOFTWARE\\QUORVANE\\SETTINGS", &key), ERROR_SUCCESS);
    BYTE back[8];
    DWORD size = sizeof back, type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "X=Y", nullptr, &type, back, &size), ERROR_SUCCESS);
    // Both strings are built with an explicit length, since the data ends in a NUL that would
    // otherwise be cut.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), size), std::string("a=\r\0", 4));
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quorvane\\Settings", 0, nullptr, 0, 0,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(key);
}

TEST_F(Registry, EnumeratesKeysInNameOrderAndValuesInOrderSet) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "List", &key), ERROR_SUCCESS);
    // Made in an order that is not sorted, so the two listings below differ: keys come back by
    // name, values as they were set. The length passed for each value leaves out the NUL.
    for (const char* name : {"beta", "Alpha", "gamma"}) {
        HKEY sub = nullptr;
        ASSERT_EQ(RegCreateKey(key, name, &sub), ERROR_SUCCESS);
        RegCloseKey(sub);
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                      static_cast<DWORD>(std::strlen(name)));
    }
    const char* keys[] = {"Alpha", "beta", "gamma"};
    char name[16];
    for (DWORD i = 0; i < 3; ++i) {
        EXPECT_EQ(RegEnumKey(key, i, name, sizeof name), ERROR_SUCCESS);
        EXPECT_STREQ(name, keys[i]);
    }
    EXPECT_EQ(RegEnumKey(key, 3, name, sizeof name), ERROR_NO_MORE_ITEMS);
    // Alpha needs six bytes with its NUL, so five are too few.
    EXPECT_EQ(RegEnumKey(key, 0, name, 5), ERROR_MORE_DATA);
    DWORD cch = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(key, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // The count goes in as the buffer size and comes out as the length without the NUL: 4 for
    // beta.
    EXPECT_EQ(cch, 4u);

    const char* values[] = {"beta", "Alpha", "gamma"};
    for (DWORD i = 0; i < 3; ++i) {
        char data[16];
        // Set afresh on each pass because the call replaces the sizes with the lengths it returns:
        // after beta, nameSize would be 4, too small for Alpha.
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        EXPECT_EQ(RegEnumValue(key, i, name, &nameSize, nullptr, &type,
                               reinterpret_cast<LPBYTE>(data), &dataSize),
                  ERROR_SUCCESS);
        EXPECT_STREQ(name, values[i]);
        EXPECT_STREQ(data, values[i]); // stored terminated though set without a NUL
        EXPECT_EQ(dataSize, std::strlen(values[i]) + 1);
    }
    DWORD nameSize = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 3, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(Registry, DeletesValuesAndWholeSubtrees) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tarvick Technology\\Rudovi\\2.0", &key),
              ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "count"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "count"), ERROR_FILE_NOT_FOUND);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Count", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueEx(key, "EXE", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);

    // Takes the whole branch, including the 2.0 key behind the handle that is still open.
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "software\\tarvick technology"), ERROR_SUCCESS);
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tarvick Technology\\Rudovi"), "<no key>");
    // A handle to a deleted key stays a handle but finds nothing.
    EXPECT_EQ(RegQueryValueEx(key, "EXE", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing"), ERROR_FILE_NOT_FOUND);
    // Classes lies beside the deleted branch under SOFTWARE and must survive.
    EXPECT_EQ(Query(HKEY_CLASSES_ROOT, ".qor"), "QOR.Document");
    EXPECT_EQ(ReadFile("REGISTRY.TXT").find("Tarvick"), std::string::npos);
}

TEST_F(TempWindowsDir, DamagedFileIsReadButNeverOverwritten) {
    // Three kinds of damage: a dword that is no number, a line without a value, and a header
    // without its closing bracket. The sound entry Good must stay readable.
    const std::string damaged = "[HKEY_CURRENT_USER\\A]\r\n"
                                "Good=sz:yes\r\n"
                                "Bad=dword:notanumber\r\n"
                                "orphan line\r\n"
                                "[HKEY_CURRENT_USER\\B\r\n";
    WriteFile("REGISTRY.TXT", damaged);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "A", &key), ERROR_SUCCESS);
    char buf[8];
    DWORD size = sizeof buf;
    EXPECT_EQ(RegQueryValueEx(key, "Good", nullptr, nullptr, reinterpret_cast<LPBYTE>(buf), &size),
              ERROR_SUCCESS);
    // A rewrite would drop the lines that could not be read, so the write is refused with
    // ERROR_BADDB and the file stays as it was.
    EXPECT_EQ(RegSetValueEx(key, "New", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_BADDB);
    RegCloseKey(key);
    EXPECT_EQ(ReadFile("REGISTRY.TXT"), damaged);
}

TEST(RegistryHandles, BadArgumentsAreRefused) {
    HKEY key = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x1234));
    HKEY out = nullptr;
    EXPECT_EQ(RegOpenKey(key, "x", &out), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "x", nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    // RegSetValue stores text only, so any type but REG_SZ is refused.
    EXPECT_EQ(RegSetValue(HKEY_CURRENT_USER, "x", REG_DWORD, "1", 1), ERROR_INVALID_PARAMETER);
    // An empty name would mean the root itself, so it is refused rather than deleting everything
    // below.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_INVALID_PARAMETER);
}

} // namespace registry_test
