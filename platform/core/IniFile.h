// One INI file held in memory: sections of key=value lines, with comments,
// blank lines and the spelling of names kept as they were read, so that
// rewriting a file after one change leaves the rest of it as it was.
// Section and key names compare case-insensitively (Windows-1252); bytes are
// kept as they are.  Lines are written with CR LF ends.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/FileOps.h"

namespace platform {

class IniFile {
public:
    // Reads `hostPath`; a missing or unreadable file reads as empty.
    bool Load(const std::string& hostPath);
    // Writes the whole file through a temporary beside it, so a failed write
    // never leaves a half-written file behind (WriteFileReplacing).
    bool Save(const std::string& hostPath, FileOps& ops = FileOps::System()) const;
    void Parse(const std::string& bytes);
    std::string Serialize() const;

    std::vector<std::string> SectionNames() const;
    bool HasSection(const std::string& section) const;
    // Keys of a section in file order.
    std::vector<std::string> KeyNames(const std::string& section) const;
    // "key=value" lines of a section (comments and blank lines left out).
    std::vector<std::string> SectionLines(const std::string& section) const;
    // Raw value (trimmed, quotes kept); false when the key is absent.
    bool Get(const std::string& section, const std::string& key, std::string& value) const;

    void Set(const std::string& section, const std::string& key, const std::string& value);
    // Whether Set(section, key, value) leaves a file that reads back as it
    // stands: names and value without surrounding blanks, a key that cannot
    // be taken for a comment or a section, no line breaks.  A run of such
    // changes need not be written and read again between them.
    static bool SetsAsRead(const std::string& section, const std::string& key,
                           const std::string& value);
    // Returns true when something was removed.
    bool DeleteKey(const std::string& section, const std::string& key);
    bool DeleteSection(const std::string& section);
    // Replaces the section's contents with the given "key=value" lines.
    void ReplaceSection(const std::string& section, const std::vector<std::string>& lines);

private:
    struct Line {
        std::string key;   // empty for comments and blank lines
        std::string value; // for key lines
        std::string raw;   // for the others
        bool hasKey = false;
    };
    struct Section {
        std::string name;
        bool header = true; // false for the lines before the first section
        std::vector<Line> lines;
        // Folded key -> its first line, for long sections (a business's
        // reminders run to thousands of keys); made on first use and
        // dropped by a change that moves key lines.
        mutable std::unordered_map<std::string, size_t> keys;
        mutable bool indexed = false;
    };

    static Line ParseLine(const std::string& text);
    // The line of the section's first key of that name, or npos.
    static size_t FindKey(const Section& s, const std::string& key);
    Section* Find(const std::string& name);
    const Section* Find(const std::string& name) const;
    Section& FindOrAdd(const std::string& name);

    std::vector<Section> m_sections;
};

} // namespace platform
