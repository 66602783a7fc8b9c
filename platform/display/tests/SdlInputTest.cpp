/*
 * Checks the translation from SDL's input events to the program's InputEvent, with no window or
 * event queue involved. VirtualKeyFromSdl is tested by itself with a table of keys, and
 * TranslateSdlEvent with hand-built events that are passed to it directly. TranslateSdlEvent takes
 * the event, a modifier state and the display scale, fills in the output event and returns false
 * when the program has no use for the input. The conversion of typed text to Windows-1252 is
 * tested separately, because text events depend on it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Cp1252.h"
#include "platform/display/internal/SdlInput.h"
#include "platform/window/VirtualKeys.h"

using platform::InputEvent;
using platform::TranslateSdlEvent;
using platform::VirtualKeyFromSdl;

namespace sdl_input_test {

// One row of the key table: what SDL reports for a key and the virtual key expected for it, where
// 0 means that there is none.
struct KeyCase {
    SDL_Keycode key;
    SDL_Scancode scancode;
    Uint16 mod;
    UINT vk;
};

// The keycode says what the layout types, the scancode where the key sits, and the modifiers
// matter for the keypad. Rows in which keycode and scancode disagree fix which of the two wins, so
// a change to the lookup order shows up there first.
TEST(SdlInput, KeysMapToWindowsVirtualKeys) {
    const KeyCase cases[] = {
        // Letters and digits are their upper-case ASCII codes, whatever the shift state.
        {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, KMOD_SHIFT, 'Z'},
        {SDLK_0, SDL_SCANCODE_0, KMOD_NONE, '0'},
        {SDLK_9, SDL_SCANCODE_9, KMOD_NONE, '9'},
        // On a French layout the key at Q types 'a': the layout wins.
        {SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 'A'},
        // A key typing an accented letter keeps the virtual key of its position.
        {0xE9, SDL_SCANCODE_2, KMOD_NONE, '2'},
        {0xF6, SDL_SCANCODE_SEMICOLON, KMOD_NONE, VK_OEM_1},
        {0xFC, SDL_SCANCODE_P, KMOD_NONE, 'P'},
        {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, VK_F1},
        {SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, VK_F10},
        {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, VK_F12},
        {SDLK_F13, SDL_SCANCODE_F13, KMOD_NONE, 0x7C},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, VK_RETURN},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, VK_RETURN},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, VK_ESCAPE},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, VK_BACK},
        {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, VK_TAB},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, VK_SPACE},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, VK_DELETE},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, VK_PRIOR},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, VK_NEXT},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, VK_LEFT},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, VK_DOWN},
        // Both shift, control and alt keys report the shared virtual key.
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, VK_SHIFT},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, VK_SHIFT},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_NONE, VK_CONTROL},
        {SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE, VK_MENU},
        // Keypad digits follow Num Lock.
        {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, VK_NUMPAD7},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, VK_HOME},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, VK_NUMPAD0},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, VK_INSERT},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, VK_DECIMAL},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, VK_DELETE},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NONE, VK_ADD},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, KMOD_NUM, VK_DIVIDE},
        // Punctuation of a US layout.
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_NONE, VK_OEM_1},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_NONE, VK_OEM_PLUS},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_NONE, VK_OEM_COMMA},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE, VK_OEM_MINUS},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_NONE, VK_OEM_PERIOD},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_NONE, VK_OEM_2},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, KMOD_NONE, VK_OEM_3},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, VK_OEM_4},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, KMOD_NONE, VK_OEM_5},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, VK_OEM_6},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, VK_OEM_7},
        // Keys Windows has no virtual key for.
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, 0},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, 0},
    };
    // The streamed values identify the failing row, since the line number is the same for all of
    // them.
    for (const KeyCase& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.key, c.scancode, c.mod), c.vk)
            << "key " << c.key << " scancode " << c.scancode << " mod " << c.mod;
}

// Characters without a Windows-1252 form, and incomplete sequences, vanish without a placeholder,
// so the text around them closes up: x, emoji, y becomes "xy".
TEST(SdlInput, TypedTextKeepsOnlyWindows1252Characters) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    } cases[] = {
        {"a", "a"},
        {"\xC3\xA9", "\xE9"},         // e acute
        {"\xE2\x82\xAC", "\x80"},     // euro sign
        {"\xE2\x80\x9C", "\x93"},     // left double quote
        {"\xC5\xB8", "\x9F"},         // Y diaeresis
        {"\xE4\xB8\xAD", ""},         // a Chinese character has no form
        {"x\xF0\x9F\x98\x80y", "xy"}, // nor an emoji between letters
        {"\xC3", ""},                 // a cut sequence
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp1252::FromUtf8Dropping(c.utf8), c.cp1252) << c.utf8;
    // The '?'-substituting conversion is unchanged.
    EXPECT_EQ(cp1252::FromUtf8("x\xE4\xB8\xADy"), "x?y");
}

// Builds a keyboard event. Value initialisation zeroes the fields that are not set here, so a test
// depends only on what it passes in.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode sc, Uint16 mod, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInput, KeyEventsCarryVirtualKeyRepeatAndModifiers) {
    InputEvent out;
    // The modifier argument is KMOD_NONE while the event itself carries KMOD_LCTRL, so the control
    // flag expected below can only come from the event's own modifiers.
    ASSERT_TRUE(TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, 0),
                                  KMOD_NONE, 1, out));
    EXPECT_EQ(out.kind, InputEvent::KeyDown);
    EXPECT_EQ(out.vk, 'C');
    EXPECT_TRUE(out.control);
    EXPECT_FALSE(out.shift);
    EXPECT_FALSE(out.repeat);

    ASSERT_TRUE(TranslateSdlEvent(
        KeyEvent(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_RALT | KMOD_RSHIFT, 1), KMOD_NONE, 1,
        out));
    // Right-hand Alt and Shift set the same flags as the left-hand keys. The output event is
    // reused, so repeat has to change from the false of the previous call.
    EXPECT_EQ(out.vk, VK_F4);
    EXPECT_TRUE(out.alt);
    EXPECT_TRUE(out.shift);
    EXPECT_TRUE(out.repeat);

    ASSERT_TRUE(TranslateSdlEvent(KeyEvent(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0, 0),
                                  KMOD_NONE, 1, out));
    EXPECT_EQ(out.kind, InputEvent::KeyUp);
    EXPECT_EQ(out.vk, VK_SHIFT);

    // A key with no virtual key produces no event at all.
    EXPECT_FALSE(TranslateSdlEvent(
        KeyEvent(SDL_KEYDOWN, SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 0, 0), KMOD_NONE, 1, out));
}

// Builds a mouse button event with the position in window pixels, before any scaling.
SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Button numbers are reordered on the way: SDL counts left, middle, right as 1, 2, 3, while the
// program has left 1, right 2, middle 3. SDL's running click count becomes alternating single and
// double clicks, so 1, 2, 3, 4 turn into 1, 2, 1, 2.
TEST(SdlInput, MouseButtonsClicksAndScale) {
    struct Case {
        Uint8 sdlButton;
        Uint8 clicks;
        int button;
        int expectedClicks;
    } cases[] = {
        {SDL_BUTTON_LEFT, 1, 1, 1},
        {SDL_BUTTON_RIGHT, 1, 2, 1},
        {SDL_BUTTON_MIDDLE, 1, 3, 1},
        {SDL_BUTTON_LEFT, 2, 1, 2},
        // Windows' third click of a quick run is a plain click, the fourth a double.
        {SDL_BUTTON_LEFT, 3, 1, 1},
        {SDL_BUTTON_LEFT, 4, 1, 2},
    };
    for (const Case& c : cases) {
        InputEvent out;
        ASSERT_TRUE(TranslateSdlEvent(Button(SDL_MOUSEBUTTONDOWN, c.sdlButton, c.clicks, 30, 41),
                                      KMOD_LSHIFT, 1, out));
        EXPECT_EQ(out.kind, InputEvent::ButtonDown);
        EXPECT_EQ(out.button, c.button);
        EXPECT_EQ(out.clicks, c.expectedClicks) << int(c.clicks);
        EXPECT_EQ(out.x, 30);
        EXPECT_EQ(out.y, 41);
        // SDL's mouse button events hold no modifier state, so shift has to come from the
        // KMOD_LSHIFT argument.
        EXPECT_TRUE(out.shift);
    }
    InputEvent out;
    // At scale 2, each virtual pixel is two OS pixels.
    ASSERT_TRUE(
        TranslateSdlEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 31, 41), 0, 2, out));
    EXPECT_EQ(out.kind, InputEvent::ButtonUp);
    // 31 / 2 and 41 / 2 lose their halves, giving 15 and 20.
    EXPECT_EQ(out.x, 15);
    EXPECT_EQ(out.y, 20);
    // Extra buttons have no Windows message here.
    EXPECT_FALSE(TranslateSdlEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 0, 0), 0, 1, out));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // Plain integer division would turn -1 / 2 into 0, a position inside the window. Rounding down
    // gives -1, and 7 still becomes 3.
    move.motion.x = -1;
    move.motion.y = 7;
    ASSERT_TRUE(TranslateSdlEvent(move, KMOD_CTRL, 2, out));
    EXPECT_EQ(out.kind, InputEvent::MouseMove);
    EXPECT_EQ(out.x, -1); // just off the left edge stays off it
    EXPECT_EQ(out.y, 3);
    EXPECT_TRUE(out.control);
}

TEST(SdlInput, WheelNotchesAndDirection) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    // SDL's wheel event has these position fields only from 2.26 on, so both setting and checking
    // them depend on the version.
    e.wheel.mouseX = 12;
    e.wheel.mouseY = 13;
#endif
    InputEvent out;
    ASSERT_TRUE(TranslateSdlEvent(e, 0, 1, out));
    EXPECT_EQ(out.kind, InputEvent::Wheel);
    EXPECT_EQ(out.wheel, 2);
#if SDL_VERSION_ATLEAST(2, 26, 0)
    EXPECT_EQ(out.x, 12);
    EXPECT_EQ(out.y, 13);
#endif
    // Only the direction changes, and the same two notches come out as -2: a flipped wheel has its
    // sign reversed.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_TRUE(TranslateSdlEvent(e, 0, 1, out));
    EXPECT_EQ(out.wheel, -2);
    // A sideways scroll has no vertical notch.
    e.wheel.y = 0;
    // The event is still a valid wheel event, but with y at 0 it has to be rejected although x is
    // not 0.
    e.wheel.x = 1;
    EXPECT_FALSE(TranslateSdlEvent(e, 0, 1, out));
}

TEST(SdlInput, WindowTextAndDropEvents) {
    struct Case {
        Uint8 windowEvent;
        bool used;
        InputEvent::Kind kind;
    } cases[] = {
        {SDL_WINDOWEVENT_EXPOSED, true, InputEvent::Expose},
        {SDL_WINDOWEVENT_CLOSE, true, InputEvent::Quit},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true, InputEvent::FocusGained},
        {SDL_WINDOWEVENT_FOCUS_LOST, true, InputEvent::FocusLost},
        {SDL_WINDOWEVENT_MOVED, false, InputEvent::None},
    };
    // The output event is new for each row, so the None expected for the moved event cannot be
    // left over from an earlier row. Closing the window yields the same Quit as SDL_QUIT, tested
    // below.
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.windowEvent;
        InputEvent out;
        EXPECT_EQ(TranslateSdlEvent(e, 0, 1, out), c.used) << int(c.windowEvent);
        EXPECT_EQ(out.kind, c.kind);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    InputEvent out;
    ASSERT_TRUE(TranslateSdlEvent(quit, 0, 1, out));
    EXPECT_EQ(out.kind, InputEvent::Quit);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The literal is split because a hex escape takes in as many hex digits as follow it: written
    // together, the 5 would become part of \xAC. The expected strings below are split for the same
    // reason.
    std::strcpy(text.text.text, "\xE2\x82\xAC"
                                "5");
    ASSERT_TRUE(TranslateSdlEvent(text, 0, 1, out));
    EXPECT_EQ(out.kind, InputEvent::Text);
    EXPECT_EQ(out.text, "\x80"
                        "5");
    // Text typed with left Alt held is a menu key, not text; AltGr types.
    EXPECT_FALSE(TranslateSdlEvent(text, KMOD_LALT, 1, out));
    // Right Alt is AltGr on many layouts and is needed to type characters such as the euro sign,
    // so it must not suppress text as left Alt does.
    ASSERT_TRUE(TranslateSdlEvent(text, KMOD_RALT, 1, out));
    EXPECT_EQ(out.text, "\x80"
                        "5");
    // Text of nothing but characters without a Windows-1252 form is no event.
    std::strcpy(text.text.text, "\xE4\xB8\xAD");
    EXPECT_FALSE(TranslateSdlEvent(text, 0, 1, out));

    // The path is a local array, so TranslateSdlEvent must not free it; releasing the name is left
    // to its caller. The accented letters are two UTF-8 bytes each and, unlike typed text, must
    // come through without conversion to Windows-1252.
    char path[] = "/home/u/Business \xC3\xA9t\xC3\xA9.QOR";
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = path;
    ASSERT_TRUE(TranslateSdlEvent(drop, 0, 1, out));
    EXPECT_EQ(out.kind, InputEvent::DropFiles);
    EXPECT_EQ(out.text, path); // file names stay as the file system spells them
}

} // namespace sdl_input_test
