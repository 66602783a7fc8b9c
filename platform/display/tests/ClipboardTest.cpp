#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GlobalMemory.h"
#include "platform/core/WinError.h"
#include "platform/display/internal/SdlClipboardStore.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardText.h"
#include "platform/window/MemoryClipboardStore.h"

using platform::Clipboard;

namespace clipboard_test {

HGLOBAL TextBlock(const char* text, UINT flags = GHND) {
    HGLOBAL h = GlobalAlloc(flags, std::strlen(text) + 1);
    std::strcpy(static_cast<char*>(GlobalLock(h)), text);
    GlobalUnlock(h);
    return h;
}

std::string BlockText(HANDLE h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string s = p ? p : "<null>";
    GlobalUnlock(h);
    return s;
}

TEST(GlobalMemory, MovableBlocksLockCountAndFree) {
    HGLOBAL h = GlobalAlloc(GHND, 16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 16u);
    char* p = static_cast<char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(static_cast<void*>(p), h); // a movable block's handle is not its address
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p[i], 0) << i; // GHND zero-fills
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalHandle(p), h);
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));

    std::strcpy(p, "abc");
    HGLOBAL grown = GlobalReAlloc(h, 4096, GMEM_ZEROINIT);
    ASSERT_EQ(grown, h); // the handle outlives the move
    char* q = static_cast<char*>(GlobalLock(h));
    EXPECT_STREQ(q, "abc");
    EXPECT_EQ(q[4095], 0);
    // Changing attributes leaves size and contents alone.
    EXPECT_EQ(GlobalReAlloc(h, 0, GMEM_MODIFY | GMEM_MOVEABLE), h);
    EXPECT_EQ(GlobalSize(h), 4096u);
    EXPECT_STREQ(q, "abc");
    // A locked movable block cannot move, so it cannot grow.
    EXPECT_EQ(GlobalReAlloc(h, 8192, 0), nullptr);
    GlobalUnlock(h);

    EXPECT_EQ(GlobalFree(h), nullptr);
    // Once freed, the handle names nothing and every call says so.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFlags(h), static_cast<UINT>(GMEM_INVALID_HANDLE));
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, FixedBlockHandleIsItsAddress) {
    HGLOBAL h = GlobalAlloc(GPTR, 8);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(h), h);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(GlobalReAlloc(h, 4, 0), h); // shrinking in place is fine
    EXPECT_EQ(GlobalSize(h), 4u);
    EXPECT_EQ(GlobalReAlloc(h, 64, 0), nullptr);
    EXPECT_EQ(GlobalFree(h), nullptr);
    // An empty block still locks to an address.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    EXPECT_NE(GlobalLock(empty), nullptr);
    GlobalUnlock(empty);
    GlobalFree(empty);
}

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<platform::MemoryClipboardStore>();
        m_store = store.get();
        Clipboard::Instance().UseStore(std::move(store));
    }
    void TearDown() override { Clipboard::Instance().UseStore(nullptr); }

    HWND m_a = reinterpret_cast<HWND>(0x10);
    HWND m_b = reinterpret_cast<HWND>(0x20);
    platform::MemoryClipboardStore* m_store = nullptr;
};

TEST_F(ClipboardTest, CopyAndPasteText) {
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(m_a));
    EXPECT_EQ(GetOpenClipboardWindow(), m_a);
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL h = TextBlock("Caf\xE9\r\nTwo");
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));
    std::string stored;
    ASSERT_TRUE(m_store->GetText(stored));
    EXPECT_EQ(stored, "Caf\xE9\r\nTwo");

    ASSERT_TRUE(OpenClipboard(m_b));
    HANDLE text = GetClipboardData(CF_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(BlockText(text), "Caf\xE9\r\nTwo");
    EXPECT_EQ(GetClipboardData(CF_TEXT), text); // unchanged text, same block
    EXPECT_EQ(BlockText(GetClipboardData(CF_OEMTEXT)), "Caf\xE9\r\nTwo");
    EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
    ASSERT_TRUE(CloseClipboard());

    // Text another program put there is read afresh.
    m_store->SetText("new");
    ASSERT_TRUE(OpenClipboard(m_b));
    EXPECT_EQ(BlockText(GetClipboardData(CF_TEXT)), "new");
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    CloseClipboard();
}

TEST_F(ClipboardTest, CallsNeedTheClipboardOpenByOneWindowAtATime) {
    HGLOBAL h = TextBlock("x");
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_FALSE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(m_a));
    EXPECT_FALSE(OpenClipboard(m_b));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(OpenClipboard(m_a)); // the window that has it may ask again
    // Later rendering is not offered: a null block is refused, as is a
    // handle that is no block at all.
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(0x1234)), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(m_b));
    CloseClipboard();
    GlobalFree(h); // never handed over, so still the caller's
}

TEST_F(ClipboardTest, ReadingTheTextTellsAClipboardItCannotOpenFromOneWithoutText) {
    std::string text = "kept";
    ASSERT_TRUE(OpenClipboard(m_a));
    EXPECT_FALSE(platform::ReadClipboardText(m_b, text));
    EXPECT_EQ(text, "kept");
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(platform::ReadClipboardText(m_b, text));
    EXPECT_EQ(text, "");
    ASSERT_TRUE(platform::PutClipboardText(m_a, "Caf\xE9"));
    EXPECT_TRUE(platform::ReadClipboardText(m_b, text));
    EXPECT_EQ(text, "Caf\xE9");
    EXPECT_EQ(platform::ClipboardText(m_b), "Caf\xE9");
}

TEST_F(ClipboardTest, TheClipboardOwnsWhatItWasGiven) {
    ASSERT_TRUE(OpenClipboard(m_a));
    EmptyClipboard();
    // A block without a terminator is read to its end, not beyond.
    HGLOBAL raw = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(raw), "abc", 3);
    GlobalUnlock(raw);
    ASSERT_EQ(SetClipboardData(CF_TEXT, raw), raw);
    std::string stored;
    m_store->GetText(stored);
    EXPECT_EQ(stored, "abc");
    // Replacing the text frees the block given before.
    HGLOBAL second = TextBlock("second");
    ASSERT_EQ(SetClipboardData(CF_OEMTEXT, second), second);
    EXPECT_EQ(GlobalFlags(raw), static_cast<UINT>(GMEM_INVALID_HANDLE));
    EXPECT_EQ(BlockText(GetClipboardData(CF_TEXT)), "second");
    // Other formats stay in the process, as given.
    HGLOBAL dib = GlobalAlloc(GHND, 40);
    ASSERT_EQ(SetClipboardData(CF_DIB, dib), dib);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_EQ(GetClipboardData(CF_DIB), dib);
    // Emptying frees every block the clipboard held.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalFlags(second), static_cast<UINT>(GMEM_INVALID_HANDLE));
    EXPECT_EQ(GlobalFlags(dib), static_cast<UINT>(GMEM_INVALID_HANDLE));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    // One block handed over as both text formats is held, not freed by the
    // second call, until the clipboard is emptied.
    HGLOBAL both = TextBlock("both");
    ASSERT_EQ(SetClipboardData(CF_TEXT, both), both);
    ASSERT_EQ(SetClipboardData(CF_OEMTEXT, both), both);
    EXPECT_NE(GlobalFlags(both), static_cast<UINT>(GMEM_INVALID_HANDLE));
    EXPECT_EQ(GetClipboardData(CF_OEMTEXT), both);
    EXPECT_EQ(BlockText(GetClipboardData(CF_TEXT)), "both");
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalFlags(both), static_cast<UINT>(GMEM_INVALID_HANDLE));
    CloseClipboard();
}

// A store that keeps where the text it was handed lay.
class PlaceRecordingStore : public platform::MemoryClipboardStore {
public:
    const char* given = nullptr;
    void SetText(std::string_view text) override {
        given = text.data();
        MemoryClipboardStore::SetText(text);
    }
};

// Text goes from the caller's block to the store in one copy, the store's:
// the store reads it in the block itself.  What comes back is the text of
// the block, up to its first NUL and never past its end, in both formats.
TEST(ClipboardText, TheStoreCopiesTheTextStraightFromTheBlock) {
    auto owned = std::make_unique<PlaceRecordingStore>();
    PlaceRecordingStore* store = owned.get();
    Clipboard::Instance().UseStore(std::move(owned));
    const HWND window = reinterpret_cast<HWND>(0x10);
    const struct {
        UINT format;
        std::string bytes; // the whole block
        std::string text;
    } cases[] = {
        {CF_TEXT, std::string("Caf\xE9\r\nTwo\0", 10), "Caf\xE9\r\nTwo"},
        {CF_OEMTEXT, "abc", "abc"}, // no terminator
        {CF_TEXT, std::string("one\0two\0", 8), "one"},
        {CF_OEMTEXT, std::string(1, '\0'), ""},
    };
    ASSERT_TRUE(OpenClipboard(window));
    ASSERT_TRUE(EmptyClipboard());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, c.bytes.size());
        char* place = static_cast<char*>(GlobalLock(h));
        std::memcpy(place, c.bytes.data(), c.bytes.size());
        GlobalUnlock(h);
        store->given = nullptr;
        ASSERT_EQ(SetClipboardData(c.format, h), h);
        EXPECT_EQ(store->given, place);
        std::string stored;
        ASSERT_TRUE(store->GetText(stored));
        EXPECT_EQ(stored, c.text);
        EXPECT_EQ(GetClipboardData(c.format), h); // the same block back
        const UINT other = c.format == CF_TEXT ? CF_OEMTEXT : CF_TEXT;
        HANDLE copy = GetClipboardData(other);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, h);
        EXPECT_EQ(BlockText(copy), c.text);
    }
    ASSERT_TRUE(CloseClipboard());
    Clipboard::Instance().UseStore(nullptr);
}

TEST(SdlClipboardStore, ConvertsTextAndLineEndsAtTheOsEdge) {
    struct Case {
        const char* program; // Windows-1252, CR LF
        const char* os;      // UTF-8, LF
    } cases[] = {
        {"plain", "plain"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"\x80 5\tx", "\xE2\x82\xAC 5\tx"},
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SdlClipboardStore::ToOs(c.program), c.os);
        EXPECT_EQ(platform::SdlClipboardStore::FromOs(c.os), c.program);
    }
    // A lone CR stays as it is; a character with no Windows-1252 form is '?'.
    EXPECT_EQ(platform::SdlClipboardStore::ToOs("a\rb"), "a\rb");
    EXPECT_EQ(platform::SdlClipboardStore::FromOs("a\r\nb"), "a\r\nb");
    EXPECT_EQ(platform::SdlClipboardStore::FromOs("\xE4\xB8\xAD"), "?");
}

} // namespace clipboard_test
