#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/stdcontrols/internal/EditControl.h"
#include "platform/testing/ControlTestUtil.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardText.h"

using ctest::Notices;
using platform::Desktop;

namespace edit_control_test {

struct EditWindow : ctest::ControlTest {
    HWND Edit(DWORD style, int cx = 200, int cy = 24, const char* text = "") {
        HWND e = Child("Edit", text, WS_BORDER | style, 5, 5, cx, cy, 100);
        SetFocus(e);
        Desktop::PumpUntilIdle();
        Notices().clear();
        return e;
    }
    void Type(const std::string& s) {
        Desktop::Type(s);
        Desktop::PumpUntilIdle();
    }
    void Key(UINT vk, int mods = Desktop::None) {
        Desktop::Key(vk, mods);
        Desktop::PumpUntilIdle();
    }
};

// Right-clicks the box and presses `keys` in its context menu, one a step;
// answers whether the menu was open before each key, then after the last.
std::vector<bool> ContextMenuKeys(HWND e, const std::vector<UINT>& keys) {
    std::vector<bool> open;
    std::vector<std::function<void()>> steps;
    for (UINT vk : keys)
        steps.push_back([vk, &open] {
            open.push_back(Desktop::FindByClass("#32768") != nullptr);
            Desktop::Key(vk);
        });
    platform::DialogDriver::Script(steps);
    POINT pt = Desktop::ScreenPoint(e, 20, 10);
    Desktop::RightClick(pt.x, pt.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(platform::DialogDriver::StepsLeft(), 0);
    open.push_back(Desktop::FindByClass("#32768") != nullptr);
    return open;
}

std::vector<std::string> Repeat(std::vector<std::string> one, int times) {
    std::vector<std::string> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), one.begin(), one.end());
    return out;
}

TEST_F(EditWindow, TypingNotifiesEachChange) {
    HWND e = Child("Edit", "", WS_BORDER | ES_AUTOHSCROLL, 5, 5, 200, 24, 100);
    SetFocus(e);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Notices(), (std::vector<std::string>{"100:EN_SETFOCUS"}));
    Notices().clear();
    Type("abc");
    EXPECT_EQ(Text(e), "abc");
    EXPECT_EQ(Notices(), Repeat({"100:EN_UPDATE", "100:EN_CHANGE"}, 3));
    EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
    // moving the caret is no change
    Notices().clear();
    Key(VK_HOME);
    Key(VK_RIGHT, Desktop::Shift);
    EXPECT_TRUE(Notices().empty());
    DWORD a = 0, b = 0;
    SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 1u);
    SetFocus(parent);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Notices().back(), "100:EN_KILLFOCUS");
}

TEST_F(EditWindow, ClipboardKeysAndUndo) {
    HWND e = Edit(ES_AUTOHSCROLL);
    Type("hello");
    Key(VK_HOME, Desktop::Shift);
    Key('C', Desktop::Ctrl);
    Key(VK_END);
    Key('V', Desktop::Ctrl);
    EXPECT_EQ(Text(e), "hellohello");
    Key(VK_HOME);
    Key(VK_RIGHT, Desktop::Shift | Desktop::Ctrl); // the first word
    Key(VK_DELETE, Desktop::Shift);                // Shift+Delete cuts
    EXPECT_EQ(Text(e), "");
    Key(VK_INSERT, Desktop::Shift);
    EXPECT_EQ(Text(e), "hellohello");
    Key('Z', Desktop::Ctrl);
    EXPECT_EQ(Text(e), "");
    EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
    SendMessage(e, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(e), "hellohello");
}

// The box's context menu does what its keys do, and an item that could not
// act is grayed: choosing it leaves the menu open and the text as it was.
TEST_F(EditWindow, ContextMenuItemsActOrAreGrayed) {
    struct Case {
        const char* name;
        DWORD style;
        int from, to;
        std::vector<UINT> keys;
        const char* text;
        int selStart, selEnd; // a grayed choice is followed by Esc
    };
    const Case cases[] = {
        {"Delete", 0, 0, 5, {'D'}, " world", 0, 0},
        {"SelectAll", 0, 0, 5, {'A'}, "hello world", 0, 11},
        {"DeleteWithoutSelection", 0, 3, 3, {'D', VK_ESCAPE}, "hello world", 3, 3},
        {"SelectAllWhenAllIs", 0, 0, 11, {'A', VK_ESCAPE}, "hello world", 0, 11},
        {"CutReadOnly", ES_READONLY, 0, 5, {'T', VK_ESCAPE}, "hello world", 0, 5},
        {"DeleteReadOnly", ES_READONLY, 0, 5, {'D', VK_ESCAPE}, "hello world", 0, 5},
        {"SelectAllReadOnly", ES_READONLY, 0, 5, {'A'}, "hello world", 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = Edit(ES_AUTOHSCROLL | c.style, 200, 24, "hello world");
        SendMessage(e, EM_SETSEL, c.from, c.to);
        std::vector<bool> open = ContextMenuKeys(e, c.keys);
        std::vector<bool> want(c.keys.size(), true);
        want.push_back(false);
        EXPECT_EQ(open, want);
        EXPECT_EQ(Text(e), c.text);
        DWORD a = 0, b = 0;
        SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        EXPECT_EQ(a, static_cast<DWORD>(c.selStart));
        EXPECT_EQ(b, static_cast<DWORD>(c.selEnd));
        DestroyWindow(e);
    }
}

TEST_F(EditWindow, ContextMenuCutPasteAndUndo) {
    HWND e = Edit(ES_AUTOHSCROLL, 200, 24, "hello world");
    SendMessage(e, EM_SETSEL, 0, 5);
    ContextMenuKeys(e, {'T'});
    EXPECT_EQ(Text(e), " world");
    EXPECT_EQ(platform::ClipboardText(e), "hello");
    Key(VK_END);
    ContextMenuKeys(e, {'P'});
    EXPECT_EQ(Text(e), " worldhello");
    ContextMenuKeys(e, {'U'});
    EXPECT_EQ(Text(e), " world");
    SendMessage(e, EM_SETSEL, 1, 6);
    ContextMenuKeys(e, {'C'});
    EXPECT_EQ(platform::ClipboardText(e), "world");
    EXPECT_EQ(Text(e), " world");
}

TEST_F(EditWindow, TextFromTheProgramNotifiesAsWindowsDoes) {
    HWND single = Edit(ES_AUTOHSCROLL);
    SetWindowText(single, "set");
    EXPECT_EQ(Notices(), (std::vector<std::string>{"100:EN_UPDATE", "100:EN_CHANGE"}));
    EXPECT_EQ(SendMessage(single, EM_GETMODIFY, 0, 0), FALSE);
    EXPECT_EQ(Text(single), "set");
    EXPECT_EQ(GetWindowTextLength(single), 3);

    Notices().clear();
    HWND multi = Child("Edit", "", ES_MULTILINE, 5, 40, 200, 60, 101);
    SetWindowText(multi, "one\r\ntwo");
    EXPECT_EQ(Notices(), (std::vector<std::string>{"101:EN_UPDATE"}));
    EXPECT_EQ(SendMessage(multi, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(multi, EM_LINEINDEX, 1, 0), 5);
    char line[16] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line;
    EXPECT_EQ(SendMessage(multi, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 3);
    EXPECT_EQ(std::string(line, 3), "two");
    // EM_REPLACESEL is a change like typing
    Notices().clear();
    SendMessage(multi, EM_SETSEL, 0, 3);
    SendMessage(multi, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("ONE"));
    EXPECT_EQ(Notices(), (std::vector<std::string>{"101:EN_UPDATE", "101:EN_CHANGE"}));
    EXPECT_EQ(Text(multi), "ONE\r\ntwo");
}

TEST_F(EditWindow, TheLimitStopsTypingWithEnMaxText) {
    HWND e = Edit(ES_AUTOHSCROLL);
    SendMessage(e, EM_LIMITTEXT, 4, 0);
    Type("abcdef");
    EXPECT_EQ(Text(e), "abcd");
    EXPECT_EQ(std::count(Notices().begin(), Notices().end(), "100:EN_MAXTEXT"), 2);
    EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 4);
}

TEST_F(EditWindow, WrappedNoteGivesItsSoftBreaksWhenAsked) {
    std::string text = "The quick brown fox jumps over the lazy dog again and again";
    HWND e = Edit(ES_MULTILINE | ES_AUTOVSCROLL, 90, 120, text.c_str());
    int lines = static_cast<int>(SendMessage(e, EM_GETLINECOUNT, 0, 0));
    EXPECT_GT(lines, 2);
    EXPECT_EQ(Text(e), text);
    SendMessage(e, EM_FMTLINES, TRUE, 0);
    std::string formatted = Text(e);
    size_t breaks = 0;
    std::string rejoined;
    for (size_t i = 0; i < formatted.size(); ++i) {
        if (formatted.compare(i, 3, "\r\r\n") == 0) {
            ++breaks;
            i += 2;
            continue;
        }
        rejoined += formatted[i];
    }
    EXPECT_EQ(static_cast<int>(breaks), lines - 1);
    EXPECT_EQ(rejoined, text);
    // every soft break follows a blank, as the words wrap whole
    for (size_t p = formatted.find("\r\r\n"); p != std::string::npos;
         p = formatted.find("\r\r\n", p + 3))
        EXPECT_EQ(formatted[p - 1], ' ');
}

TEST_F(EditWindow, ClickPlacesTheCaretAndSubclassesFilterCharacters) {
    HWND e = Edit(ES_AUTOHSCROLL, 200, 24, "abcdef");
    SetFocus(parent);
    POINT p = Desktop::ScreenPoint(e, 1, 5);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(SendMessage(e, EM_GETSEL, 0, 0))), 0);

    static WNDPROC base = nullptr;
    base = reinterpret_cast<WNDPROC>(GetWindowLongPtr(e, GWLP_WNDPROC));
    SetWindowLongPtr(
        e, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_CHAR && wp >= '0' && wp <= '9')
                return 0;
            return CallWindowProc(base, h, m, wp, lp);
        }));
    Type("x1y2");
    EXPECT_EQ(Text(e), "xyabcdef");
    EXPECT_NE(platform::EditControl::Buffer(e), nullptr);
    EXPECT_EQ(platform::EditControl::Buffer(parent), nullptr);
}

TEST_F(EditWindow, DialogCodesAskForWhatTheEditTakes) {
    HWND single = Edit(ES_AUTOHSCROLL);
    HWND multi = Child("Edit", "", ES_MULTILINE | ES_WANTRETURN, 5, 40, 200, 60, 101);
    MSG enter{single, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    LRESULT code = SendMessage(single, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
    EXPECT_EQ(code, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    enter.hwnd = multi;
    EXPECT_TRUE(SendMessage(multi, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) &
                DLGC_WANTALLKEYS);
}

TEST_F(EditWindow, MarginsMoveTheTextAndCanBeTakenAway) {
    HWND e = Edit(ES_AUTOHSCROLL, 200, 24, "abc");
    const auto left = [&] {
        return static_cast<int>(static_cast<short>(LOWORD(SendMessage(e, EM_POSFROMCHAR, 0, 0))));
    };
    RECT r{};
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    const int usual = left();
    EXPECT_EQ(usual, r.left);
    SendMessage(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(0, 0));
    EXPECT_EQ(SendMessage(e, EM_GETMARGINS, 0, 0), 0);
    EXPECT_EQ(left(), usual - 1);
    RECT none{};
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(none.right - none.left, r.right - r.left + 2);
    // Only the side named changes.
    SendMessage(e, EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(7, 9));
    EXPECT_EQ(SendMessage(e, EM_GETMARGINS, 0, 0), MAKELONG(7, 0));
    EXPECT_EQ(left(), usual + 6);
    SendMessage(e, EM_SETMARGINS, EC_USEFONTINFO, 0);
    EXPECT_EQ(left(), usual);
}

// A picture edit pads its value with blanks to the field's width: a right
// aligned or centred line stands by its text, and the caret, clicks and
// character positions follow the text where it is drawn.
TEST_F(EditWindow, AlignedLinesStandByTheirTextNotByTheBlanksAfterIt) {
    const auto x = [](HWND e, int i) {
        return static_cast<int>(static_cast<short>(LOWORD(SendMessage(e, EM_POSFROMCHAR, i, 0))));
    };
    const char* padded = "abc      ";
    HWND plain = Child("Edit", padded, WS_BORDER | ES_MULTILINE, 5, 40, 200, 24, 101);
    RECT r{};
    SendMessage(plain, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    const int width = x(plain, 3) - x(plain, 0);
    ASSERT_GT(width, 0);
    ASSERT_EQ(x(plain, 0), r.left);
    const struct {
        DWORD style;
        int first;
    } cases[] = {{ES_RIGHT, static_cast<int>(r.right) - width},
                 {ES_CENTER, static_cast<int>(r.left + (r.right - r.left - width) / 2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style == ES_RIGHT ? "right" : "centred");
        HWND e = Edit(ES_MULTILINE | c.style, 200, 24, padded);
        EXPECT_EQ(x(e, 0), c.first);
        EXPECT_EQ(x(e, 3), c.first + width);
        SendMessage(e, EM_SETSEL, 3, 3);
        POINT caret{};
        GetCaretPos(&caret);
        EXPECT_EQ(caret.x, c.first + width);
        // A click on the first letter's left edge puts the caret before it.
        const POINT p = Desktop::ScreenPoint(e, c.first + 1, 5);
        Desktop::Click(p.x, p.y);
        Desktop::PumpUntilIdle();
        EXPECT_EQ(LOWORD(static_cast<uintptr_t>(SendMessage(e, EM_GETSEL, 0, 0))), 0);
        DestroyWindow(e);
    }
    // A line wider than the edit starts at the left and scrolls as any other.
    HWND wide = Edit(ES_MULTILINE | ES_RIGHT | ES_AUTOHSCROLL, 30, 24, "abcdefghijklmnop");
    RECT w{};
    SendMessage(wide, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&w));
    EXPECT_EQ(x(wide, 0), w.left);
}

// What GetFocus answers while the parent handles an edit's EN_KILLFOCUS.
std::vector<HWND>& FocusAtKill() {
    static std::vector<HWND> seen;
    return seen;
}

LRESULT FocusProbeProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND && lp && HIWORD(wp) == EN_KILLFOCUS)
        FocusAtKill().push_back(GetFocus());
    return DefWindowProc(h, m, wp, lp);
}

TEST_F(EditWindow, TheParentLearnsWhereTheFocusGoesWhenAnEditLosesIt) {
    wtest::RegisterLogClass("FocusProbe", 0, nullptr, FocusProbeProc);
    HWND probe = CreateWindowEx(0, "FocusProbe", "", WS_POPUP | WS_VISIBLE, 20, 20, 300, 200,
                                nullptr, nullptr, nullptr, nullptr);
    auto child = [&](const char* cls, int y, int id) {
        return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, y, 150, 22, probe,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    };
    HWND first = child("Edit", 5, 1);
    HWND second = child("Edit", 35, 2);
    HWND button = child("Button", 65, 3);
    FocusAtKill().clear();

    // Set by the program, by a click on another edit, by a click on a
    // button: each time the window taking the focus already has it.
    SetFocus(first);
    SetFocus(second);
    Desktop::PumpUntilIdle();
    POINT p = Desktop::ScreenPoint(first, 5, 5);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    p = Desktop::ScreenPoint(button, 5, 5);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(FocusAtKill(), (std::vector<HWND>{second, first, button}));
    DestroyWindow(probe);
}

// A parent that keeps the focus in its first edit while that edit's text is
// refused, as a field that reports a bad entry does.
HWND& KeptEdit() {
    static HWND kept = nullptr;
    return kept;
}

LRESULT KeepFocusProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND && reinterpret_cast<HWND>(lp) == KeptEdit() && HIWORD(wp) == EN_KILLFOCUS)
        SetFocus(KeptEdit());
    return DefWindowProc(h, m, wp, lp);
}

// A press whose focus change is turned back must not start a selection drag:
// the edit would hold the mouse after a message box took the release, and
// the next click meant for another field would land in it.
TEST_F(EditWindow, APressThatDoesNotGetTheFocusTakesNeitherMouseNorSelection) {
    wtest::RegisterLogClass("KeepFocus", 0, nullptr, KeepFocusProc);
    HWND keeper = CreateWindowEx(0, "KeepFocus", "", WS_POPUP | WS_VISIBLE, 20, 20, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    auto child = [&](int y, int id) {
        return CreateWindowEx(0, "Edit", "abcdef", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, y, 150,
                              22, keeper, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                              nullptr, nullptr);
    };
    HWND first = child(5, 1);
    HWND second = child(35, 2);
    KeptEdit() = first;
    SetFocus(first);
    SendMessage(second, EM_SETSEL, 6, 6);
    Desktop::PumpUntilIdle();

    const POINT p = Desktop::ScreenPoint(second, 2, 5);
    Desktop::ButtonDown(p.x, p.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetFocus(), first);
    EXPECT_NE(GetCapture(), second);
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(SendMessage(second, EM_GETSEL, 0, 0))), 6);
    Desktop::ButtonUp(p.x, p.y);
    Desktop::PumpUntilIdle();

    // Once the field lets go, the same press moves the focus and the caret.
    KeptEdit() = nullptr;
    Desktop::Advance(1000); // a press, not the second half of a double-click
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(SendMessage(second, EM_GETSEL, 0, 0))), 0);
    EXPECT_NE(GetCapture(), second);
    DestroyWindow(keeper);
}

} // namespace edit_control_test

namespace edit_control_test {

// A dialog that disables the window under a press in the text takes the
// mouse: the pointer that moves on over the text with its button up selects
// nothing more.
TEST_F(EditWindow, APressWhoseCaptureAnotherWindowTookSelectsNoMore) {
    HWND e = Edit(ES_AUTOHSCROLL, 200, 24, "abcdef");
    const POINT p = Desktop::ScreenPoint(e, 1, 5);
    Desktop::ButtonDown(p.x, p.y);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(GetCapture(), e);
    EnableWindow(parent, FALSE);
    EnableWindow(parent, TRUE);
    SendMessage(e, WM_MOUSEMOVE, 0, MAKELPARAM(150, 5));
    const auto sel = static_cast<uintptr_t>(SendMessage(e, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), 0);
}

} // namespace edit_control_test
