// The form layout compiler behind `formc`: a readable text per form becomes
// the form's layout entry ("WEV" + number) and supporting-form links
// ("GETF" + number), and a layout entry can be written back as text.  Field
// names are looked up through the caller, so that layouts and the content
// module's catalogue cannot disagree.
#pragma once

#include <functional>
#include <string>

#include "platform/core/WinTypes.h"

namespace formc {

struct FieldInfo {
    BYTE type = 0;
    WORD id = 0;
    WORD index = 0;
    WORD aux = 0; // decimals or pick-list number
    BYTE attributes = 0;
    WORD groupNext = 0; // option groups: the id of the next member, a ring
    WORD width = 0;     // characters the value may have
};

// Finds a field of `form` by name, or by "@<id>"; false when there is none.
using Resolver = std::function<bool(WORD form, const std::string& name, FieldInfo& out)>;

struct Compiled {
    WORD form = 0;
    std::string wev;
    std::string getf;
};

// Throws std::runtime_error "<file>:<line>: <what is wrong>".
Compiled Compile(const std::string& text, const std::string& fileName, const Resolver& resolve);
// The text that compiles back to the same entry (fields named "@<id>").
std::string Dump(WORD form, const std::string& wev, const std::string& getf);

} // namespace formc
