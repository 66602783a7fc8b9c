// Window messages registered by name: the first registration of a name
// takes the next free id from 0xC000 up, later ones (in any letter case,
// as Windows compares them) get the same id.  Ids are this process's own;
// between running copies a registered message travels by name.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/WinTypes.h"

namespace platform {

class MessageRegistry {
public:
    static constexpr UINT kFirst = 0xC000;
    static constexpr UINT kLast = 0xFFFF;

    static MessageRegistry& Instance();
    // 0 for an empty name, or when every id is taken.
    UINT Register(const std::string& name);
    // The name as first registered, or "" for an id that is not registered.
    std::string NameOf(UINT id) const;
    // 0 when the name was never registered.
    UINT Find(const std::string& name) const;
    static bool IsRegistered(UINT id) { return id >= kFirst && id <= kLast; }

private:
    static std::string Folded(const std::string& name);

    std::vector<std::string> m_names;                 // index = id - kFirst
    std::unordered_map<std::string, UINT> m_byFolded; // name in lower case -> id
};

} // namespace platform
