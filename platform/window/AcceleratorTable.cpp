/*
 * Keeps accelerator tables as vectors of ACCEL behind handles and offers the Windows calls on top
 * of them. Entries come from a caller's array or from the text of an ACCELERATORS resource, which
 * FromScript parses before Create stores the result. Every table lives in the one set behind
 * TheTables. Match and CopyAcceleratorTable read a table in place, through the pointer that Get
 * finds for its handle.
 */
#include "platform/window/AcceleratorTable.h"

#include <algorithm>

#include "platform/core/Cp1252.h"
#include "platform/core/HandleTable.h"
#include "platform/core/Resource.h"
#include "platform/window/RcScript.h"
#include "platform/window/WinMessages.h"

namespace platform {

namespace {

// The set is a static inside the function, so it is built on first use and is ready even for a
// call made while other static objects are still being set up.
HandleTable<std::vector<ACCEL>, HACCEL>& TheTables() {
    static HandleTable<std::vector<ACCEL>, HACCEL> tables(0xACC000);
    return tables;
}

} // namespace

HACCEL AcceleratorTable::Create(const std::vector<ACCEL>& entries) {
    return TheTables().Add(entries);
}

bool AcceleratorTable::Destroy(HACCEL table) {
    return TheTables().Remove(table);
}

int AcceleratorTable::Count() {
    return static_cast<int>(TheTables().Size());
}

const std::vector<ACCEL>* AcceleratorTable::Get(HACCEL table) {
    return TheTables().Find(table);
}

// Entries are tried in table order and the first match wins, so a later entry for the same
// combination is not reached. An entry whose command is 0 looks to the caller like no match.
WORD AcceleratorTable::Match(HACCEL table, UINT message, WPARAM key, bool shift, bool ctrl,
                             bool alt) {
    const std::vector<ACCEL>* entries = Get(table);
    if (!entries)
        return 0;
    for (const ACCEL& a : *entries) {
        // For character entries this comparison is case-sensitive: an entry for "a" has key 97 and
        // does not answer "A", which is 65.
        if (a.key != key)
            continue;
        bool wantAlt = (a.fVirt & FALT) != 0;
        // All three modifiers must be equal, not just present: an entry for Ctrl+S stays silent
        // while Ctrl+Shift+S is pressed.
        if (a.fVirt & FVIRTKEY) {
            if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && wantAlt == alt &&
                ((a.fVirt & FSHIFT) != 0) == shift && ((a.fVirt & FCONTROL) != 0) == ctrl)
                return a.cmd;
        } else if ((message == WM_CHAR && !wantAlt) || (message == WM_SYSCHAR && wantAlt)) {
            // Shift and Ctrl are not looked at because the character already reflects them: Ctrl+C
            // arrives as character 3, the key that "^c" was stored with.
            return a.cmd;
        }
    }
    return 0;
}

// Each line: key, command [, VIRTKEY | ASCII] [, NOINVERT] [, ALT] [, SHIFT]
// [, CONTROL].  The key is "c" (a character), "^c" (Ctrl with a letter, as a
// control character) or a number or VK_ name.
std::vector<ACCEL> AcceleratorTable::FromScript(const std::string& script,
                                                const std::string& what) {
    RcScript s(script, what);
    s.Accept("ACCELERATORS");
    s.ExpectBlockStart();
    std::vector<ACCEL> out;
    while (!s.AcceptBlockEnd()) {
        // Checked before each entry, so a script cut off before its END fails here instead of
        // being read on as another entry.
        if (s.AtEnd())
            s.Fail("END missing");
        ACCEL a{};
        std::string text;
        bool isString = s.PeekIsString();
        long key = 0;
        if (isString) {
            text = s.String();
            // "^c" and "^C" both give 'C' - 'A' + 1 = 3. A lone "^" has length 1, so it falls to
            // the next branch and means the character itself.
            if (text.size() == 2 && text[0] == '^') {
                unsigned char c = cp1252::ToUpper(static_cast<unsigned char>(text[1]));
                if (c < 'A' || c > 'Z')
                    s.Fail("\"^\" needs a letter");
                key = c - 'A' + 1;
            } else if (text.size() == 1) {
                // Going through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes 233,
                // where a signed char would give -23.
                key = static_cast<unsigned char>(text[0]);
            } else {
                s.Fail("an accelerator key is one character");
            }
        } else {
            key = s.Expression();
        }
        s.Expect(",");
        a.cmd = static_cast<WORD>(s.Expression());
        // Options may come in any order, and the comma before one is optional. A comma with no
        // known option after it is an error; without a comma, an unknown word ends this entry and
        // is left for the next. The last of VIRTKEY and ASCII wins, since ASCII clears the bit
        // again.
        for (;;) {
            bool comma = s.Accept(",");
            if (s.Accept("VIRTKEY"))
                a.fVirt |= FVIRTKEY;
            else if (s.Accept("ASCII"))
                a.fVirt &= static_cast<BYTE>(~FVIRTKEY);
            else if (s.Accept("NOINVERT"))
                a.fVirt |= FNOINVERT;
            else if (s.Accept("ALT"))
                a.fVirt |= FALT;
            else if (s.Accept("SHIFT"))
                a.fVirt |= FSHIFT;
            else if (s.Accept("CONTROL"))
                a.fVirt |= FCONTROL;
            else if (comma)
                s.Fail("unknown accelerator option");
            else
                break;
        }
        // These checks wait until all options are read, because VIRTKEY can stand anywhere among
        // them and decides what the key means.
        if (a.fVirt & FVIRTKEY) {
            if (isString && text[0] == '^')
                s.Fail("\"^\" keys are characters, not VIRTKEY");
            // a letter written as a string names its key in upper case
            if (isString)
                key = cp1252::ToUpper(static_cast<unsigned char>(key));
        } else if (a.fVirt & (FSHIFT | FCONTROL)) {
            // Match ignores Shift and Ctrl for character entries, so accepting these flags would
            // give an entry that fires without them. ALT is allowed, since it selects WM_SYSCHAR.
            s.Fail("SHIFT and CONTROL need VIRTKEY");
        }
        a.key = static_cast<WORD>(key);
        out.push_back(a);
    }
    if (!s.AtEnd())
        s.Fail("text after the table's END");
    return out;
}

} // namespace platform

using platform::AcceleratorTable;

HACCEL CreateAcceleratorTable(LPACCEL entries, int count) {
    if (!entries || count <= 0)
        return nullptr;
    return AcceleratorTable::Create(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    return AcceleratorTable::Destroy(table);
}

int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count) {
    const std::vector<ACCEL>* t = AcceleratorTable::Get(table);
    if (!t)
        return 0;
    if (!entries)
        return static_cast<int>(t->size());
    // At most the table's size is copied; any room left in the caller's buffer stays untouched.
    int n = std::min(count, static_cast<int>(t->size()));
    for (int i = 0; i < n; ++i)
        entries[i] = (*t)[static_cast<size_t>(i)];
    return n;
}

HACCEL LoadAccelerators(HINSTANCE module, LPCSTR name) {
    const QOR_RESOURCE* entry = platform::FindResourceEntry(module, name, RT_ACCELERATOR);
    if (!entry)
        return nullptr;
    // A resource named by number carries that number in the pointer itself, so it must be
    // formatted as an integer and not read as a string.
    std::string what = IS_INTRESOURCE(name)
                           ? "accelerators " + std::to_string(reinterpret_cast<uintptr_t>(name))
                           : std::string("accelerators ") + name;
    // Parse errors end here and become a null handle. The script text is built with an explicit
    // size, so the resource data needs no terminating NUL.
    try {
        return AcceleratorTable::Create(AcceleratorTable::FromScript(
            std::string(reinterpret_cast<const char*>(entry->data), entry->size), what));
    } catch (const platform::RcScriptError&) {
        return nullptr;
    }
}
