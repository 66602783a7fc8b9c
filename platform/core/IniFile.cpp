/*
 * Turns INI text into sections of lines, looks up and edits them in memory, and writes the text
 * back. Parse cuts the bytes into lines and ParseLine sorts each into a key line or raw text;
 * Serialize walks the same structure in order, so comments and line order survive. Where names
 * repeat, the first match wins. Get and Set share FindKey, which in long sections relies on an
 * index of line positions, so an edit that shifts key lines has to keep that index right or reset
 * it.
 */
#include "platform/core/IniFile.h"

#include "platform/core/Cp1252.h"
#include "platform/core/SystemPaths.h"

namespace platform {
namespace {

bool IniBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The two ends walk inward and stop when they meet, so a string of nothing but blanks gives an
// empty result.
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && IniBlank(s[a]))
        ++a;
    while (b > a && IniBlank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

// Compares as C strings, so nothing after a NUL counts. Folded has to follow the same rule, or the
// index and the plain walk in FindKey would disagree about a key.
bool SameName(const std::string& a, const std::string& b) {
    return cp1252::CompareNoCase(a.c_str(), b.c_str()) == 0;
}

// The form of a name that SameName compares: folded, up to its first NUL.
std::string Folded(const std::string& name) {
    std::string folded(name.c_str());
    for (char& c : folded)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    return folded;
}

// Below this many lines a walk is cheaper than keeping an index.
constexpr size_t kIndexedLines = 32;

} // namespace

bool IniFile::Load(const std::string& hostPath) {
    // Cleared before the read, so a failed load leaves no sections of the previous file behind.
    m_sections.clear();
    std::string bytes;
    if (!ReadWholeFile(hostPath, bytes))
        return false;
    Parse(bytes);
    return true;
}

bool IniFile::Save(const std::string& hostPath, FileOps& ops) const {
    return WriteFileReplacing(hostPath, Serialize(), ops);
}

// Comments (';') and lines without '=' are kept as they are.
IniFile::Line IniFile::ParseLine(const std::string& text) {
    Line line;
    std::string t = Trim(text);
    // Only the first '=' splits the line: " a = b=c " gives key "a" and value "b=c".
    size_t eq = t.find('=');
    if (!t.empty() && t[0] != ';' && eq != std::string::npos) {
        line.hasKey = true;
        line.key = Trim(t.substr(0, eq));
        line.value = Trim(t.substr(eq + 1));
    } else {
        // The untrimmed text is stored, so the indentation of a comment is written back unchanged.
        line.raw = text;
    }
    return line;
}

void IniFile::Parse(const std::string& bytes) {
    m_sections.clear();
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        std::string text = bytes.substr(pos, end - pos);
        // Steps past the line break. When the last line has none, this goes one past the end and
        // the loop stops; a break at the very end adds no empty line.
        pos = end + 1;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::string t = Trim(text);
        if (!t.empty() && t[0] == '[') {
            size_t close = t.find(']');
            Section s;
            // Text after the ']' is dropped, and without a ']' the rest of the line is the name:
            // "[ Main ] x" gives "Main", "[Main" gives "Main" too.
            s.name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            m_sections.push_back(std::move(s));
            continue;
        }
        // Lines ahead of the first header need a section to live in. It is marked as having no
        // header, so Serialize writes no "[...]" for it and Find passes it over.
        if (m_sections.empty()) {
            Section s;
            s.header = false;
            m_sections.push_back(std::move(s));
        }
        m_sections.back().lines.push_back(ParseLine(text));
    }
}

std::string IniFile::Serialize() const {
    std::string out;
    for (const Section& s : m_sections) {
        if (s.header)
            out += "[" + s.name + "]\r\n";
        // Key lines are rebuilt from their trimmed parts, so "a = 1" comes back as "a=1". The last
        // line also gets a CR LF, even if it was read without one.
        for (const Line& l : s.lines)
            out += (l.hasKey ? l.key + "=" + l.value : l.raw) + "\r\n";
    }
    return out;
}

IniFile::Section* IniFile::Find(const std::string& name) {
    for (Section& s : m_sections)
        if (s.header && SameName(s.name, name))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::Find(const std::string& name) const {
    // The cast is harmless because the other overload only reads; it exists to hand out a pointer
    // that can be changed.
    return const_cast<IniFile*>(this)->Find(name);
}

// The reference points into m_sections, so it holds only until a section is added or removed.
IniFile::Section& IniFile::FindOrAdd(const std::string& name) {
    if (Section* s = Find(name))
        return *s;
    // Keep a blank line between the last section and the new one.
    if (!m_sections.empty()) {
        Section& last = m_sections.back();
        if (last.header || !last.lines.empty()) {
            // A blank line is added only if the last section does not already end in one, so
            // repeated additions do not pile them up. It goes at the end and so moves no indexed
            // key.
            if (last.lines.empty() || last.lines.back().hasKey ||
                !Trim(last.lines.back().raw).empty())
                last.lines.push_back(Line{});
        }
    }
    Section s;
    s.name = name;
    m_sections.push_back(std::move(s));
    return m_sections.back();
}

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    for (const Section& s : m_sections)
        if (s.header)
            names.push_back(s.name);
    return names;
}

bool IniFile::HasSection(const std::string& section) const {
    return Find(section) != nullptr;
}

// A key that occurs twice is listed twice, although Get sees only the first.
std::vector<std::string> IniFile::KeyNames(const std::string& section) const {
    std::vector<std::string> names;
    if (const Section* s = Find(section))
        for (const Line& l : s->lines)
            if (l.hasKey)
                names.push_back(l.key);
    return names;
}

std::vector<std::string> IniFile::SectionLines(const std::string& section) const {
    std::vector<std::string> lines;
    if (const Section* s = Find(section))
        for (const Line& l : s->lines)
            if (l.hasKey)
                lines.push_back(l.key + "=" + l.value);
    return lines;
}

size_t IniFile::FindKey(const Section& s, const std::string& key) {
    // The threshold counts all lines, comments included, not just keys.
    if (s.lines.size() < kIndexedLines) {
        for (size_t i = 0; i < s.lines.size(); ++i)
            if (s.lines[i].hasKey && SameName(s.lines[i].key, key))
                return i;
        return std::string::npos;
    }
    if (!s.indexed) {
        s.keys.clear();
        // try_emplace ignores a key that is already there, so duplicates resolve to the first
        // line, just as in the walk above.
        for (size_t i = 0; i < s.lines.size(); ++i)
            if (s.lines[i].hasKey)
                s.keys.try_emplace(Folded(s.lines[i].key), i);
        s.indexed = true;
    }
    const auto at = s.keys.find(Folded(key));
    return at == s.keys.end() ? std::string::npos : at->second;
}

bool IniFile::Get(const std::string& section, const std::string& key, std::string& value) const {
    if (const Section* s = Find(section)) {
        const size_t at = FindKey(*s, key);
        if (at != std::string::npos) {
            value = s->lines[at].value;
            return true;
        }
    }
    return false;
}

bool IniFile::SetsAsRead(const std::string& section, const std::string& key,
                         const std::string& value) {
    // Parsing trims names and values and splits at line breaks, so text that trimming would alter
    // cannot read back the same. A ']' would end the section name early, and a '=' in the key
    // would move part of it into the value.
    const auto plain = [](const std::string& text) {
        return text.find_first_of("\r\n") == std::string::npos && Trim(text) == text;
    };
    return !section.empty() && plain(section) && section.find(']') == std::string::npos &&
           !key.empty() && plain(key) && key[0] != ';' && key[0] != '[' &&
           key.find('=') == std::string::npos && plain(value);
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    Section& s = FindOrAdd(section);
    const size_t found = FindKey(s, key);
    if (found != std::string::npos) {
        s.lines[found].value = value;
        return;
    }
    Line line;
    line.hasKey = true;
    line.key = key;
    line.value = value;
    // New keys go after the last key, ahead of any trailing blank lines.
    auto at = s.lines.end();
    while (at != s.lines.begin() && !(at - 1)->hasKey && Trim((at - 1)->raw).empty())
        --at;
    // Only blank lines move: every key keeps its place in the index.
    if (s.indexed)
        s.keys.try_emplace(Folded(key), static_cast<size_t>(at - s.lines.begin()));
    s.lines.insert(at, std::move(line));
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
    Section* s = Find(section);
    if (!s)
        return false;
    // Removes the first match only, so a later duplicate of the key becomes the one Get finds.
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it)
        if (it->hasKey && SameName(it->key, key)) {
            s->lines.erase(it);
            // The lines after the erased one have moved up by one, so the stored positions are
            // stale; the next FindKey on a long section rebuilds them.
            s->indexed = false;
            return true;
        }
    return false;
}

bool IniFile::DeleteSection(const std::string& section) {
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it)
        if (it->header && SameName(it->name, section)) {
            m_sections.erase(it);
            return true;
        }
    return false;
}

void IniFile::ReplaceSection(const std::string& section, const std::vector<std::string>& lines) {
    Section& s = FindOrAdd(section);
    std::vector<Line> kept;
    // Keep the trailing blank lines that separate it from the next section.
    while (!s.lines.empty() && !s.lines.back().hasKey && Trim(s.lines.back().raw).empty()) {
        // Lines come off the back, so each goes in at the front to keep their order.
        kept.insert(kept.begin(), s.lines.back());
        s.lines.pop_back();
    }
    s.lines.clear();
    s.indexed = false;
    // Each text goes through ParseLine, so comments and blank lines given here are stored as such.
    for (const std::string& text : lines)
        s.lines.push_back(ParseLine(text));
    s.lines.insert(s.lines.end(), kept.begin(), kept.end());
}

} // namespace platform
