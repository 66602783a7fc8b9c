/*
 * Turns SDL events into the window layer's input events, with Windows virtual-key codes and
 * virtual-screen coordinates. TranslateSdlEvent picks the fields by event type and returns false
 * for events that give no input. For keys it relies on VirtualKeyFromSdl, which looks first at
 * what the key means in the current layout and then at where it sits on the keyboard. Nothing is
 * kept between calls: modifiers and scale come from the caller or the event.
 */
#include "platform/display/internal/SdlInput.h"

#include "platform/core/Cp1252.h"
#include "platform/window/VirtualKeys.h"

namespace platform {
namespace {

// Pairs an SDL key with its virtual key. Several keys may share one code: left and right Shift
// both give VK_SHIFT, and the keypad's Enter gives VK_RETURN like the main one.
struct KeyPair {
    SDL_Keycode key;
    UINT vk;
};

// Keys whose meaning does not depend on the layout.
const KeyPair kFixedKeys[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_HOME, VK_HOME},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_END, VK_END},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_UP, VK_UP},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_HELP, VK_HELP},
    {SDLK_MENU, VK_APPS},
    {SDLK_SELECT, VK_SELECT},
    {SDLK_EXECUTE, VK_EXECUTE},
    {SDLK_CLEAR, VK_CLEAR},
    {SDLK_CANCEL, VK_CANCEL},
    {SDLK_SEPARATOR, VK_SEPARATOR},
    {SDLK_KP_COMMA, VK_SEPARATOR},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
};

// The keypad's digit keys: with Num Lock on they are digits, with it off
// the navigation keys printed beneath the digits.
struct PadKey {
    SDL_Keycode key;
    UINT digit;
    UINT navigation;
};
const PadKey kPadKeys[] = {
    {SDLK_KP_0, VK_NUMPAD0, VK_INSERT},      {SDLK_KP_1, VK_NUMPAD1, VK_END},
    {SDLK_KP_2, VK_NUMPAD2, VK_DOWN},        {SDLK_KP_3, VK_NUMPAD3, VK_NEXT},
    {SDLK_KP_4, VK_NUMPAD4, VK_LEFT},        {SDLK_KP_5, VK_NUMPAD5, VK_CLEAR},
    {SDLK_KP_6, VK_NUMPAD6, VK_RIGHT},       {SDLK_KP_7, VK_NUMPAD7, VK_HOME},
    {SDLK_KP_8, VK_NUMPAD8, VK_UP},          {SDLK_KP_9, VK_NUMPAD9, VK_PRIOR},
    {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

// Punctuation keys by the character they type on a US layout, then by
// position for layouts where the key types something else.
const KeyPair kOemKeys[] = {
    {';', VK_OEM_1},      {':', VK_OEM_1},      {'=', VK_OEM_PLUS},  {'+', VK_OEM_PLUS},
    {',', VK_OEM_COMMA},  {'<', VK_OEM_COMMA},  {'-', VK_OEM_MINUS}, {'_', VK_OEM_MINUS},
    {'.', VK_OEM_PERIOD}, {'>', VK_OEM_PERIOD}, {'/', VK_OEM_2},     {'?', VK_OEM_2},
    {'`', VK_OEM_3},      {'~', VK_OEM_3},      {'[', VK_OEM_4},     {'{', VK_OEM_4},
    {'\\', VK_OEM_5},     {'|', VK_OEM_5},      {']', VK_OEM_6},     {'}', VK_OEM_6},
    {'\'', VK_OEM_7},     {'"', VK_OEM_7},
};

// Pairs a physical position with a virtual key, for keys whose typed character is in none of the
// tables above. A key typing 'ö' where a US keyboard has ';' gives VK_OEM_1.
struct ScanPair {
    SDL_Scancode scancode;
    UINT vk;
};
const ScanPair kOemPositions[] = {
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},   {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},   {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD}, {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},       {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},   {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},  {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_7},
};

// SDL numbers the middle button 2 and the right one 3; here right is 2 and middle 3. Zero marks a
// button that is not passed on, such as the side buttons.
int ButtonNumber(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

void SetModifiers(Uint16 mod, InputEvent& out) {
    out.shift = (mod & KMOD_SHIFT) != 0;
    out.control = (mod & KMOD_CTRL) != 0;
    out.alt = (mod & KMOD_ALT) != 0;
}

// Turns a window coordinate into a virtual-screen one. At scale 2, 5 gives 2, -1 gives -1 and -3
// gives -2, where plain division would turn -1 into 0.
int Unscale(int v, int scale) {
    if (scale <= 1)
        return v;
    // Rounds towards minus infinity so that a pointer just left of the
    // screen does not land on column 0.
    return v >= 0 ? v / scale : -((-v + scale - 1) / scale);
}

} // namespace

// Returns the virtual key for an SDL key, or 0 when there is none. The first match wins, so the
// order matters: tests on the key, which follow the layout, come before tests on the scancode,
// which assume US positions.
UINT VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod) {
    for (const KeyPair& k : kFixedKeys)
        if (k.key == key)
            return k.vk;
    // With Num Lock on, keypad 7 gives VK_NUMPAD7; with it off, VK_HOME.
    for (const PadKey& k : kPadKeys)
        if (k.key == key)
            return (mod & KMOD_NUM) ? k.digit : k.navigation;
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<UINT>(key - SDLK_F1);
    // SDL's codes for F13 to F24 do not follow on from F12, while the Windows codes run straight
    // through, hence a second range. F15 gives VK_F1 + 12 + 2.
    if (key >= SDLK_F13 && key <= SDLK_F24)
        return VK_F1 + 12 + static_cast<UINT>(key - SDLK_F13);
    // Windows uses the capital letter's code for a letter key, with or without Shift: 'q' gives
    // 'Q'.
    if (key >= 'a' && key <= 'z')
        return static_cast<UINT>(key - 'a' + 'A');
    if (key >= '0' && key <= '9')
        return static_cast<UINT>(key);
    for (const KeyPair& k : kOemKeys)
        if (k.key == key)
            return k.vk;
    // Reached when the layout's own character matched nothing, as with a Cyrillic layout: the key
    // in the US "A" position then still gives 'A', so shortcuts keep working.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + static_cast<UINT>(scancode - SDL_SCANCODE_A);
    // SDL places 0 after 9 in its scancodes, so 1 to 9 form one run and 0 needs its own test.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + static_cast<UINT>(scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return '0';
    for (const ScanPair& k : kOemPositions)
        if (k.scancode == scancode)
            return k.vk;
    return 0;
}

bool TranslateSdlEvent(const SDL_Event& ev, Uint16 mod, int scale, InputEvent& out) {
    // Clears whatever the caller's event held before, so fields that an event type does not set
    // keep their defaults.
    out = InputEvent();
    switch (ev.type) {
    case SDL_QUIT:
        out.kind = InputEvent::Quit;
        return true;
    case SDL_WINDOWEVENT:
        switch (ev.window.event) {
        // In each of these cases the window's contents may need showing again, so they all become
        // one Expose.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            out.kind = InputEvent::Expose;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.kind = InputEvent::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.kind = InputEvent::FocusLost;
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            out.kind = InputEvent::Quit;
            return true;
        default:
            return false;
        }
    case SDL_MOUSEMOTION:
        out.kind = InputEvent::MouseMove;
        out.x = Unscale(ev.motion.x, scale);
        out.y = Unscale(ev.motion.y, scale);
        SetModifiers(mod, out);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Tested before the kind is set, so a button without a number produces no event.
        out.button = ButtonNumber(ev.button.button);
        if (!out.button)
            return false;
        out.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::ButtonDown : InputEvent::ButtonUp;
        out.x = Unscale(ev.button.x, scale);
        out.y = Unscale(ev.button.y, scale);
        // Windows makes every second click of a quick run a double click and
        // the one after it a plain click again.
        out.clicks = (ev.button.clicks >= 2 && ev.button.clicks % 2 == 0) ? 2 : 1;
        SetModifiers(mod, out);
        return true;
    case SDL_MOUSEWHEEL: {
        // Only vertical scrolling counts; a purely horizontal turn has y 0 and is dropped. With a
        // flipped direction SDL reports the opposite sign, which is turned back here.
        int notches = ev.wheel.y;
        if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (!notches)
            return false;
        out.kind = InputEvent::Wheel;
        out.wheel = notches;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        // SDL's wheel event carries the pointer's position only from 2.26 on. Built against an
        // older SDL, x and y keep their defaults.
        out.x = Unscale(ev.wheel.mouseX, scale);
        out.y = Unscale(ev.wheel.mouseY, scale);
#endif
        SetModifiers(mod, out);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Key events carry the modifiers that held at the key press, so these are used rather than
        // `mod`, for Num Lock as well as for Shift, Ctrl and Alt.
        out.vk = VirtualKeyFromSdl(ev.key.keysym.sym, ev.key.keysym.scancode, ev.key.keysym.mod);
        if (!out.vk)
            return false;
        out.kind = ev.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
        out.repeat = ev.key.repeat != 0;
        SetModifiers(ev.key.keysym.mod, out);
        return true;
    case SDL_TEXTINPUT:
        // Left Alt with a letter is a menu key: Windows gives it WM_SYSCHAR
        // from the key itself and no typed character.  (Right Alt is AltGr,
        // which types characters on many layouts.)
        if ((mod & KMOD_LALT) && !(mod & KMOD_CTRL))
            return false;
        // Text that converts to nothing gives no event, so a Text event has at least one
        // character.
        out.text = cp1252::FromUtf8Dropping(ev.text.text);
        if (out.text.empty())
            return false;
        out.kind = InputEvent::Text;
        SetModifiers(mod, out);
        return true;
    case SDL_DROPFILE:
        // A drop without a file name is ignored. The string stays the caller's to free.
        if (!ev.drop.file || !*ev.drop.file)
            return false;
        out.kind = InputEvent::DropFiles;
        out.text = ev.drop.file;
        return true;
    default:
        return false;
    }
}

} // namespace platform
