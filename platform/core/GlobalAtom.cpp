/*
 * Keeps a process-wide map from atom to name and use count. Adding looks for the name first and
 * raises its count, and deleting lowers it until the entry goes. Numbers below 0xC000 are integer
 * atoms, worked out from the name or number without touching the map.
 */
#include "platform/core/GlobalAtom.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>

namespace {

constexpr ATOM kFirstStringAtom = 0xC000;
constexpr size_t kMaxName = 255;

struct Entry {
    std::string name;
    int count = 0;
};

std::map<ATOM, Entry>& Table() {
    static std::map<ATOM, Entry> table;
    return table;
}

bool SameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// The integer atom that a "#n" name stands for, or 0.
ATOM IntegerAtom(LPCSTR name) {
    if (name[0] != '#' || !name[1])
        return 0;
    char* end = nullptr;
    const unsigned long v = std::strtoul(name + 1, &end, 10);
    // "#12" gives 12. "#12a", "#0" and "#49152" give 0, and the callers then treat them as
    // ordinary names.
    return *end == 0 && v >= 1 && v < kFirstStringAtom ? static_cast<ATOM>(v) : 0;
}

} // namespace

ATOM GlobalFindAtom(LPCSTR name) {
    if (!name || !*name)
        return 0;
    if (const ATOM a = IntegerAtom(name))
        return a;
    for (const auto& [atom, entry] : Table())
        if (SameName(entry.name, name))
            return atom;
    return 0;
}

ATOM GlobalAddAtom(LPCSTR name) {
    if (!name || !*name || std::strlen(name) > kMaxName)
        return 0;
    if (const ATOM a = IntegerAtom(name))
        return a;
    if (const ATOM found = GlobalFindAtom(name)) {
        ++Table()[found].count;
        return found;
    }
    auto& table = Table();
    // The counter is wider than ATOM, which would wrap from 0xFFFF to 0 and never end the loop.
    // The lowest free number is taken, so a deleted atom's number can come back for another name.
    for (unsigned a = kFirstStringAtom; a <= 0xFFFF; ++a) {
        if (!table.count(static_cast<ATOM>(a))) {
            table[static_cast<ATOM>(a)] = Entry{name, 1};
            return static_cast<ATOM>(a);
        }
    }
    return 0;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    std::string name;
    if (atom >= 1 && atom < kFirstStringAtom) {
        // Built in place: GCC 12 warns falsely on "#" + std::to_string(...)
        // in optimised builds.
        name = std::to_string(atom);
        name.insert(name.begin(), '#');
    } else {
        auto it = Table().find(atom);
        if (it == Table().end()) {
            buffer[0] = 0;
            return 0;
        }
        name = it->second.name;
    }
    // One byte is kept for the NUL: "Hello" with size 4 is cut to "Hel" and returns 3.
    const size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return static_cast<UINT>(n);
}

ATOM GlobalDeleteAtom(ATOM atom) {
    if (atom < kFirstStringAtom)
        return 0;
    auto it = Table().find(atom);
    if (it == Table().end())
        return atom;
    // A name added twice survives the first delete, which still returns 0; the second removes the
    // entry.
    if (--it->second.count <= 0)
        Table().erase(it);
    return 0;
}
