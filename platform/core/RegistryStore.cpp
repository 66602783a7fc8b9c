/*
 * Keeps the registry as a tree of keys in memory and converts it to and from a text file. Load
 * reads the file and hands it to Parse, which builds the tree through Create; Serialize walks the
 * tree back into text for Save and SaveChanges. Escape and Unescape, and FormatData and ParseData,
 * are pairs that must change together, or saved data will not read back the same. Find, Create and
 * Remove take paths from the root, and the Key methods do the work at one level.
 */
#include "platform/core/RegistryStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/Cp1252.h"
#include "platform/core/HexDigit.h"
#include "platform/core/SystemPaths.h"

namespace platform {
namespace {

// The same numbers as REG_SZ, REG_BINARY and REG_DWORD in Registry.h. Type numbers are also
// written into the file, so they must not change.
const DWORD kSz = 1, kBinary = 3, kDword = 4;

// The single definition of name equality and order: lookups use its zero result and AddChild its
// sign, so sorting and finding agree.
int Compare(const std::string& a, const std::string& b) {
    return cp1252::CompareNoCase(a.c_str(), b.c_str());
}

// `extra` lists what else must not appear as itself: '=' ends a value name,
// '\\' separates the names of a key path.
std::string Escape(const std::string& s, const char* extra) {
    std::string out;
    for (char c : s) {
        // '%' itself is escaped so that text which looks like an escape survives: "%3D" is written
        // as "%253D" and read back as "%3D". With '=' in `extra`, the name "a=b" becomes "a%3Db".
        if (c == '%' || c == '\r' || c == '\n' || c == '\0' || std::strchr(extra, c)) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// Only the escapes Escape writes are decoded; any other '%' is itself, so a
// hand-written "%1" in a shell command reads as it looks.
bool Unescape(const std::string& s, std::string& out) {
    // Must hold each character that Escape can encode, including those callers pass in `extra`,
    // and '@' for the "%40" that SerializeKey writes. "%41" stays as it is, since 'A' is not
    // listed.
    static const char kEscaped[] = {'%', '\r', '\n', '\0', '=', '\\', ']', '@'};
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            char c = static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            if (std::find(std::begin(kEscaped), std::end(kEscaped), c) != std::end(kEscaped)) {
                out += c;
                // Steps over both digits, so a decoded '%' is not taken as the start of another
                // escape.
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return true;
}

bool ParseHex(const std::string& s, std::string& out) {
    out.clear();
    // The first digit of a byte waiting for its second, or -1 when none is.
    int hi = -1;
    for (char c : s) {
        if (c == ' ' || c == ',')
            continue;
        int d = HexDigit(c);
        if (d < 0)
            return false;
        if (hi < 0) {
            hi = d;
        } else {
            out += static_cast<char>(hi * 16 + d);
            hi = -1;
        }
    }
    // A digit left over means half a byte, so an odd count is refused. Empty text is valid and
    // gives empty data.
    return hi < 0;
}

std::string FormatData(const RegistryStore::Value& v) {
    const std::string& d = v.data;
    // The "sz:" form drops the terminator and ParseData puts one back, so it fits only data whose
    // sole NUL is the last byte. Other REG_SZ data goes out as "hex(1):" and keeps its exact
    // bytes.
    if (v.type == kSz && !d.empty() && d.find('\0') == d.size() - 1)
        return "sz:" + Escape(d.substr(0, d.size() - 1), "");
    // The bytes are little-endian, so the loop starts from the highest: 01 02 00 00 gives 2 * 256
    // + 1 = "dword:513". A REG_DWORD that is not 4 bytes long falls through to the hex form.
    if (v.type == kDword && d.size() == 4) {
        DWORD n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(d[static_cast<size_t>(i)]);
        return "dword:" + std::to_string(n);
    }
    std::string out = v.type == kBinary ? "hex:" : "hex(" + std::to_string(v.type) + "):";
    for (size_t i = 0; i < d.size(); ++i) {
        char buf[4];
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", static_cast<unsigned char>(d[i]));
        out += buf;
    }
    return out;
}

bool ParseData(const std::string& text, RegistryStore::Value& v) {
    // Only the first colon separates kind from data, so "sz:C:\DATA" keeps its second one.
    size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    std::string kind = text.substr(0, colon), rest = text.substr(colon + 1);
    if (kind == "sz") {
        v.type = kSz;
        if (!Unescape(rest, v.data))
            return false;
        v.data.push_back('\0');
        return true;
    }
    if (kind == "dword") {
        // Ten digits are enough for 4294967295 and keep std::stoull from throwing; the range check
        // below then refuses 4294967296 and above.
        if (rest.empty() || rest.size() > 10 ||
            rest.find_first_not_of("0123456789") != std::string::npos)
            return false;
        unsigned long long n = std::stoull(rest);
        if (n > 0xFFFFFFFFull)
            return false;
        v.type = kDword;
        v.data.clear();
        for (int i = 0; i < 4; ++i)
            v.data += static_cast<char>((n >> (8 * i)) & 0xFF);
        return true;
    }
    if (kind == "hex") {
        v.type = kBinary;
        return ParseHex(rest, v.data);
    }
    if (kind.size() > 5 && kind.compare(0, 4, "hex(") == 0 && kind.back() == ')') {
        // Takes off "hex(" and ")", five characters: "hex(7)" leaves "7". At most nine digits are
        // accepted, so the number fits a DWORD.
        std::string num = kind.substr(4, kind.size() - 5);
        if (num.empty() || num.size() > 9 ||
            num.find_first_not_of("0123456789") != std::string::npos)
            return false;
        v.type = static_cast<DWORD>(std::stoul(num));
        return ParseHex(rest, v.data);
    }
    return false;
}

void SerializeKey(const RegistryStore::Key& key, const std::string& path, std::string& out) {
    // A key without values but with sub-keys gets no line of its own, because Parse creates it
    // again from their paths: "[A\B]" alone brings back A. An empty leaf key needs its line or it
    // would vanish. The root, with its empty path, is not written.
    if (!path.empty() && (!key.values.empty() || key.children.empty())) {
        out += "[" + path + "]\r\n";
        for (const RegistryStore::Value& v : key.values) {
            // A bare "@" marks the default value, so a value really named "@" is written as "%40".
            std::string name = v.name.empty() ? "@" : v.name == "@" ? "%40" : Escape(v.name, "=");
            out += name + "=" + FormatData(v) + "\r\n";
        }
        out += "\r\n";
    }
    for (const auto& child : key.children)
        SerializeKey(*child,
                     path.empty() ? Escape(child->name, "\\]")
                                  : path + "\\" + Escape(child->name, "\\]"),
                     out);
}

} // namespace

RegistryStore::Key* RegistryStore::Key::Child(const std::string& n) const {
    for (const auto& c : children)
        if (Compare(c->name, n) == 0)
            return c.get();
    return nullptr;
}

RegistryStore::Key* RegistryStore::Key::AddChild(const std::string& n) {
    if (Key* k = Child(n))
        return k;
    // Inserting before the first greater name keeps the children sorted: "b" goes between "A" and
    // "C". An existing child is returned above with its old spelling.
    auto at = std::find_if(children.begin(), children.end(),
                           [&](const std::unique_ptr<Key>& c) { return Compare(c->name, n) > 0; });
    auto key = std::make_unique<Key>();
    key->name = n;
    // The key is held by a unique_ptr, so the returned pointer stays good when later insertions
    // move the vector's elements.
    return children.insert(at, std::move(key))->get();
}

bool RegistryStore::Key::RemoveChild(const std::string& n) {
    for (auto it = children.begin(); it != children.end(); ++it)
        if (Compare((*it)->name, n) == 0) {
            // Frees the whole subtree, so Key and Value pointers into it become invalid.
            children.erase(it);
            return true;
        }
    return false;
}

// The pointer leads into the `values` vector; adding or removing a value may invalidate it.
RegistryStore::Value* RegistryStore::Key::FindValue(const std::string& n) {
    for (Value& v : values)
        if (Compare(v.name, n) == 0)
            return &v;
    return nullptr;
}

bool RegistryStore::Key::RemoveValue(const std::string& n) {
    for (auto it = values.begin(); it != values.end(); ++it)
        if (Compare(it->name, n) == 0) {
            values.erase(it);
            return true;
        }
    return false;
}

std::string RegistryStore::FilePath() {
    return WindowsDirectory() + "/REGISTRY.TXT";
}

bool RegistryStore::Load() {
    m_root = Key();
    m_error.clear();
    m_loadedFile = false;
    m_loaded.clear();
    std::string path = FilePath();
    // Without a file the store is empty and counts as intact, so the first change can create it.
    if (!ReadWholeFile(path, m_loaded))
        return true;
    m_loadedFile = true;
    if (Parse(m_loaded))
        return true;
    // The keys and values that did parse remain in the tree; the false result tells the caller not
    // to save over the file.
    m_error = path + ": " + m_error;
    return false;
}

bool RegistryStore::Save() const {
    return WriteFileReplacing(FilePath(), Serialize());
}

bool RegistryStore::SaveChanges() const {
    std::string text = Serialize();
    // Compares with the text read by Load, so a call that changed nothing leaves the file
    // untouched. Comment lines are not kept in the tree, so a file with some differs here and is
    // rewritten without them.
    if (m_loadedFile && text == m_loaded)
        return true;
    return WriteFileReplacing(FilePath(), text);
}

bool RegistryStore::Parse(const std::string& text) {
    m_root = Key();
    m_error.clear();
    Key* current = nullptr;
    size_t pos = 0;
    int lineNo = 0;
    // Keeps the first error only, while parsing goes on and collects whatever else is readable.
    auto fail = [&](const char* what) {
        if (m_error.empty())
            m_error = "line " + std::to_string(lineNo) + ": " + what;
    };
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            size_t close = line.rfind(']');
            // Reset before the checks, so values after a bad key line are rejected instead of
            // landing in the previous key.
            current = nullptr;
            // The last ']' counts, and one at position 1 means "[]", a key without a name.
            if (close == std::string::npos || close < 2) {
                fail("key line without a closing ']'");
                continue;
            }
            std::vector<std::string> path;
            std::string inner = line.substr(1, close - 1), part, name;
            bool ok = true;
            // Runs one step past the end to flush the last part: "A\B" gives A and B, while "A\\B"
            // has an empty part and is refused.
            for (size_t i = 0; i <= inner.size(); ++i) {
                if (i == inner.size() || inner[i] == '\\') {
                    ok = ok && !part.empty() && Unescape(part, name);
                    path.push_back(name);
                    part.clear();
                } else {
                    part += inner[i];
                }
            }
            if (!ok) {
                fail("bad key name");
                continue;
            }
            // Reuses keys that exist, so a heading that appears twice adds to the same key.
            current = Create(path);
            continue;
        }
        // The first '=' ends the name, since Escape encodes it there; later ones belong to the
        // data.
        size_t eq = line.find('=');
        Value v;
        std::string rawName = eq == std::string::npos ? std::string() : line.substr(0, eq);
        if (!current || eq == std::string::npos ||
            (rawName != "@" && (rawName.empty() || !Unescape(rawName, v.name))) ||
            !ParseData(line.substr(eq + 1), v)) {
            fail(current ? "bad value line" : "value outside a key");
            continue;
        }
        // A repeated name replaces the earlier value but keeps its place in the order.
        if (Value* old = current->FindValue(v.name))
            *old = v;
        else
            current->values.push_back(v);
    }
    return m_error.empty();
}

std::string RegistryStore::Serialize() const {
    std::string out;
    SerializeKey(m_root, "", out);
    return out;
}

// An empty path gives the root; the first missing part ends the search with NULL.
RegistryStore::Key* RegistryStore::Find(const std::vector<std::string>& path) {
    Key* k = &m_root;
    for (const std::string& part : path)
        if (!(k = k->Child(part)))
            return nullptr;
    return k;
}

RegistryStore::Key* RegistryStore::Create(const std::vector<std::string>& path) {
    Key* k = &m_root;
    for (const std::string& part : path)
        k = k->AddChild(part);
    return k;
}

bool RegistryStore::Remove(const std::vector<std::string>& path) {
    // The root has no parent to be removed from.
    if (path.empty())
        return false;
    std::vector<std::string> parent(path.begin(), path.end() - 1);
    Key* p = Find(parent);
    return p && p->RemoveChild(path.back());
}

} // namespace platform
