/*
 * Turns the text of a script into a list of ScriptCommand records, checking verbs and arguments on
 * the way. ParseFile reads the file and calls Parse, which walks the lines, splits off the verb
 * and fills in one record per command. Key names go through ParseKey and KeyCode, and both key
 * names and command ids can end in LookupName. The first bad line throws, so a caller gets either
 * the whole script or a ScriptError.
 */
#include "platform/framework/internal/ScriptCommand.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/window/Desktop.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/RcScript.h"

namespace platform {

namespace {

std::string Upper(std::string s) {
    // Without the cast to unsigned char, a byte above 127 could reach toupper as a negative value,
    // which is undefined.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Succeeds only when the whole string is one number that fits: "12", "-5" and "0x1F" (31) pass,
// while "12px", "+5" and an empty string do not.
bool ToInt(const std::string& s, long long& v) {
    const char* end = s.data() + s.size();
    int base = 10;
    const char* begin = s.data();
    // A bare "0x" is too short for this branch; it is read as decimal, stops at the x and so
    // fails.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        begin += 2;
    }
    auto [p, ec] = std::from_chars(begin, end, v, base);
    return ec == std::errc() && p == end && begin != end;
}

// The window system's own names: VK_ keys, IDOK and friends, ID_ commands.
bool LookupName(const std::string& name, long& value) {
    // Built on the first call and kept for all later lookups.
    static const RcScript names("", "names");
    return names.Lookup(name, value);
}

struct Alias {
    const char* name;
    UINT vk;
};
// KeyCode compares these exactly, and ParseKey has already upper-cased the name, so an entry must
// be in upper case to match.
const Alias kKeyAliases[] = {{"ENTER", VK_RETURN}, {"ESC", VK_ESCAPE}, {"PGUP", VK_PRIOR},
                             {"PAGEUP", VK_PRIOR}, {"PGDN", VK_NEXT},  {"PAGEDOWN", VK_NEXT},
                             {"DEL", VK_DELETE},   {"INS", VK_INSERT}, {"BACKSPACE", VK_BACK},
                             {"CTRL", VK_CONTROL}, {"ALT", VK_MENU}};

bool KeyCode(const std::string& name, UINT& vk) {
    // A letter or digit is its own virtual key code: "A" gives 65 and "7" gives 55. This needs the
    // upper case made by ParseKey, because 97, the code of 'a', belongs to a different key.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        vk = static_cast<unsigned char>(name[0]);
        return true;
    }
    for (const Alias& a : kKeyAliases)
        if (name == a.name) {
            vk = a.vk;
            return true;
        }
    long v = 0;
    if (LookupName("VK_" + name, v)) {
        vk = static_cast<UINT>(v);
        return true;
    }
    return false;
}

} // namespace

// Splits at the plus signs: the last part is the key and each part before it must be a modifier,
// so "Ctrl+Shift+F1" gives Ctrl and Shift with the code of VK_F1. "CTRL+" leaves an empty last
// part and is refused. When the result is false, modifiers may still hold those read so far.
bool ScriptCommand::ParseKey(const std::string& text, UINT& vk, int& modifiers) {
    std::string name = Upper(text);
    modifiers = Desktop::None;
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t plus = name.find('+', start);
        parts.push_back(name.substr(start, plus == std::string::npos ? plus : plus - start));
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string& m = parts[i];
        if (m == "CTRL" || m == "CONTROL")
            modifiers |= Desktop::Ctrl;
        else if (m == "SHIFT")
            modifiers |= Desktop::Shift;
        else if (m == "ALT" || m == "MENU")
            modifiers |= Desktop::Alt;
        else
            return false;
    }
    return !parts.back().empty() && KeyCode(parts.back(), vk);
}

std::vector<ScriptCommand> ScriptCommand::Parse(const std::string& script,
                                                const std::string& name) {
    std::vector<ScriptCommand> out;
    std::istringstream in(script);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        ++line;
        // ParseFile reads in binary, so a CRLF line end leaves its '\r' here, where it would
        // become part of type text or a file name.
        if (!lineText.empty() && lineText.back() == '\r')
            lineText.pop_back();
        // Only builds the error; the caller throws it. An empty type on the third line of "demo"
        // reads "demo:3: type needs text: type".
        auto fail = [&](const std::string& what) -> ScriptError {
            return ScriptError(name + ":" + std::to_string(line) + ": " + what + ": " + lineText,
                               line);
        };
        size_t first = lineText.find_first_not_of(" \t");
        if (first == std::string::npos || lineText[first] == '#')
            continue;
        size_t verbEnd = lineText.find_first_of(" \t", first);
        std::string verb =
            lineText.substr(first, verbEnd == std::string::npos ? verbEnd : verbEnd - first);
        std::string rest = verbEnd == std::string::npos ? "" : lineText.substr(verbEnd + 1);
        ScriptCommand c;
        c.line = line;
        // Handled before comments are cut and words are split, because '#' and blanks belong to
        // the text. Only the one blank after the verb is dropped, so two blanks before "a #1"
        // leave " a #1" with a leading blank.
        if (verb == "type") {
            c.kind = Type;
            c.text = rest;
            if (c.text.empty())
                throw fail("type needs text");
            out.push_back(c);
            continue;
        }
        // Everything else ends at a comment.
        if (size_t hash = rest.find('#'); hash != std::string::npos)
            rest.erase(hash);
        std::vector<std::string> args = Words(rest);
        auto wantArgs = [&](size_t n) {
            if (args.size() != n)
                throw fail(verb + " takes " + std::to_string(n) + " argument" +
                           (n == 1 ? "" : "s"));
        };
        auto number = [&](const std::string& s, const char* what) {
            long long v = 0;
            // The bounds lie within an int, so the casts to int below lose nothing. Negative
            // values pass, since a coordinate may lie left of or above the origin.
            if (!ToInt(s, v) || v < -1000000 || v > 1000000000)
                throw fail(std::string("bad ") + what + " '" + s + "'");
            return v;
        };
        if (verb == "click" || verb == "dclick" || verb == "rclick") {
            wantArgs(2);
            c.kind = verb == "click" ? Click : verb == "dclick" ? DoubleClick : RightClick;
            c.x = static_cast<int>(number(args[0], "coordinate"));
            c.y = static_cast<int>(number(args[1], "coordinate"));
        } else if (verb == "move") {
            wantArgs(2);
            c.kind = Move;
            c.x = static_cast<int>(number(args[0], "coordinate"));
            c.y = static_cast<int>(number(args[1], "coordinate"));
        } else if (verb == "wheel") {
            wantArgs(3);
            c.kind = Wheel;
            c.x = static_cast<int>(number(args[0], "coordinate"));
            c.y = static_cast<int>(number(args[1], "coordinate"));
            c.wheel = static_cast<int>(number(args[2], "notch count"));
            if (c.wheel < -100 || c.wheel > 100)
                throw fail("a wheel turns at most 100 notches at once");
        } else if (verb == "key") {
            wantArgs(1);
            c.kind = Key;
            if (!ParseKey(args[0], c.vk, c.modifiers))
                throw fail("unknown key '" + args[0] + "'");
        } else if (verb == "idle") {
            wantArgs(0);
            c.kind = Idle;
        } else if (verb == "advance") {
            wantArgs(1);
            c.kind = Advance;
            long long ms = number(args[0], "time");
            // The number check lets negative values through, and a cast to uint64_t would turn one
            // into an enormous step.
            if (ms < 0)
                throw fail("time cannot go back");
            c.ms = static_cast<uint64_t>(ms);
        } else if (verb == "answer") {
            wantArgs(1);
            c.kind = Answer;
            std::string a = Upper(args[0]);
            if (a == "IDOK")
                c.answer = IDOK;
            else if (a == "IDYES")
                c.answer = IDYES;
            else if (a == "IDNO")
                c.answer = IDNO;
            else if (a == "IDCANCEL")
                c.answer = IDCANCEL;
            else
                throw fail("unknown answer '" + args[0] + "'");
        } else if (verb == "command") {
            wantArgs(1);
            c.kind = Command;
            long long v = 0;
            long named = 0;
            // The id must be from 1 to 65535, because WM_COMMAND carries it in a 16-bit word. A
            // number is tried first, then a name, and the same range holds for both.
            if (ToInt(args[0], v) && v > 0 && v <= 0xFFFF)
                c.id = static_cast<UINT>(v);
            else if (LookupName(args[0], named) && named > 0 && named <= 0xFFFF)
                c.id = static_cast<UINT>(named);
            else
                throw fail("bad command id '" + args[0] + "'");
        } else if (verb == "screenshot" || verb == "dump") {
            c.kind = verb == "screenshot" ? Screenshot : Dump;
            // A file name may hold blanks; it is the rest of the line.
            size_t b = rest.find_first_not_of(" \t");
            size_t e = rest.find_last_not_of(" \t");
            // A rest of nothing but blanks has no first character to start from, so this check
            // must come before substr. With "dump  my file.txt  # tree" the name becomes "my
            // file.txt".
            if (b == std::string::npos)
                throw fail(verb + " needs a file name");
            c.text = rest.substr(b, e - b + 1);
        } else if (verb == "quit") {
            wantArgs(0);
            c.kind = Quit;
        } else {
            throw fail("unknown command '" + verb + "'");
        }
        out.push_back(c);
    }
    return out;
}

std::vector<ScriptCommand> ScriptCommand::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError("cannot read script " + path, 0);
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

} // namespace platform
