/*
 * Compiles a line-based text source of blocks into packed binary entries. In Compile an opening
 * line sets the block's kind, the statements below it add packed records, and "end" joins these
 * and stores them through AddEntry. Names of other entries are only noted on the way, since their
 * blocks may come later; Check looks them up and also parses the finished bytes with the printing
 * readers, so it belongs after the last Compile. Entries and references pile up across Compile
 * calls. Errors go through Fail, which keeps the message in m_error.
 */
#include "tools/PrintCompiler.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "printing/FormLayoutEntry.h"
#include "printing/PrintTaskEntry.h"
#include "printing/RowMapEntry.h"

namespace prtc {

namespace {

// One source line: a keyword, key=value numbers, names and one quoted text.
struct Statement {
    std::string keyword;
    // Values stay text until Compile's number lambda reads them. A key given twice keeps its last
    // value.
    std::map<std::string, std::string> args;
    std::string text;
    // Tells an empty quoted text from none at all.
    bool hasText = false;
    std::vector<std::string> words;
};

// Replaces backslash escapes by the bytes they stand for, for quoted texts as well as whole PCL
// lines. On failure it sets error and leaves out half filled, so callers must drop it.
bool Unescape(const std::string& in, std::string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (++i >= in.size()) {
            error = "a backslash ends the text";
            return false;
        }
        switch (in[i]) {
        case 'e':
            out += '\x1B';
            break;
        case 'f':
            out += '\f';
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case '\\':
        case '"':
            out += in[i];
            break;
        case 'x':
            // Here i stands on the x, so the second digit is at i + 2 and that index must exist.
            // In \x41 the x is at 1 and the size is 4, which just fits and gives the byte for A.
            if (i + 2 >= in.size()) {
                error = "\\x needs two hex digits";
                return false;
            }
            out += static_cast<char>(std::strtol(in.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
            break;
        default:
            error = std::string("unknown escape \\") + in[i];
            return false;
        }
    }
    return true;
}

// Cuts a line at blanks: the first bare word becomes the keyword, later ones become arguments or
// plain words. A # begins a comment only where a new token could start, so a#b stays one word.
// Blank and comment lines succeed with an empty keyword, which Compile skips.
bool Split(const std::string& line, Statement& out, std::string& error) {
    out = Statement();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size() || line[i] == '#')
            break;
        if (line[i] == '"') {
            std::string raw;
            ++i;
            while (i < line.size() && line[i] != '"') {
                // Copies a backslash together with the character after it, so that an escaped
                // quote does not close the text. Decoding waits for Unescape, once the whole text
                // is known.
                if (line[i] == '\\' && i + 1 < line.size())
                    raw += line[i++];
                raw += line[i++];
            }
            if (i >= line.size()) {
                error = "a text is not closed";
                return false;
            }
            ++i;
            if (!Unescape(raw, out.text, error))
                return false;
            out.hasText = true;
            continue;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        const std::string word = line.substr(start, i - start);
        // The first equals sign divides the word: a=b=c has the key a and the value b=c.
        const size_t eq = word.find('=');
        if (out.keyword.empty())
            out.keyword = word;
        else if (eq != std::string::npos)
            out.args[word.substr(0, eq)] = word.substr(eq + 1);
        else
            out.words.push_back(word);
    }
    return true;
}

// Builds one packed record or entry with no padding. Numbers are cut to their field's width
// without a word, so their range must be checked before they get here.
class Bytes {
public:
    void B(long v) { s += static_cast<char>(v & 0xFF); }
    // Low byte first: 0x1234 is stored as 34 12.
    void W(long v) {
        B(v);
        B(v >> 8);
    }
    // Pads with NUL up to the width and cuts what is longer. Callers limit their names to one
    // character less than the width, which leaves a closing NUL in the field.
    void Name(const std::string& name, size_t width) {
        std::string field = name.substr(0, width);
        field.resize(width, '\0');
        s += field;
    }
    std::string s;
};

} // namespace

// Returns false in every case so that a caller can report and give up in one return statement.
bool PrintCompiler::Fail(const Where& where, const std::string& message) {
    m_error = where.path + ":" + std::to_string(where.line) + ": " + message;
    return false;
}

// Entry names are unique across kinds and across the sources compiled so far. The position stored
// is that of the block's opening line, which later messages quote. Nothing is stored when a test
// fails.
bool PrintCompiler::AddEntry(const Where& where, const std::string& kind, const std::string& name,
                             const std::string& bytes) {
    if (name.empty() || name.size() > 9)
        return Fail(where, "entry name \"" + name + "\" must have 1 to 9 characters");
    if (m_defined.count(name))
        return Fail(where, "entry " + name + " is already defined at " + m_defined[name].path +
                               ":" + std::to_string(m_defined[name].line));
    m_defined[name] = where;
    m_kinds[name] = kind;
    m_entries[name] = bytes;
    return true;
}

// Stops at the first error. Entries and references from blocks before it stay in the object, so a
// failed compiler should not be used to go on.
bool PrintCompiler::Compile(const std::string& path, const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    Where where{path, 0};
    // The block being read: its kind, name, start and collected records.
    std::string kind, name;
    Where start;
    // Packed records by area, whose meaning depends on the kind. Task: 0 records, 1 ranges.
    // Layout: 0 fields, 1 copies, 2 rows, 3 maps, 4 marks, 5 text, 6 textonly. Map: 0 limits, 1
    // copies, 2 sources, 3 columns. The lsrforms block uses 0 alone.
    std::vector<std::string> records[8];
    // Counts given outright by a layout, indexed by their place among the nine header words: 5 for
    // lines, 7 for textlines.
    long words[9] = {};
    int lastLine[8] = {};
    std::string pcl;
    // The number of columns that the first source sets for the others, -1 while unknown, and the
    // number seen so far under the current source.
    int columnsPerSource = -1, columnsOfSource = 0;
    std::vector<long> limitKeys, sourceKeys;
    long mapId = 0;

    // Reads one key's number and checks its range; a missing optional key yields the fallback,
    // which is not range-checked. Base 0 lets strtol take 16, 0x10 and 020 for the same value, so
    // a leading zero means octal. Anything left after the digits, as in 12a, is an error.
    auto number = [&](const Statement& s, const char* key, long low, long high, long& out,
                      bool required = true, long fallback = 0) {
        auto it = s.args.find(key);
        if (it == s.args.end()) {
            if (required)
                return Fail(where, std::string("\"") + s.keyword + "\" needs " + key + "=");
            out = fallback;
            return true;
        }
        char* end = nullptr;
        out = std::strtol(it->second.c_str(), &end, 0);
        if (it->second.empty() || *end)
            return Fail(where, std::string(key) + "=" + it->second + " is no number");
        if (out < low || out > high)
            return Fail(where, std::string(key) + "=" + it->second + " is outside " +
                                   std::to_string(low) + " to " + std::to_string(high));
        return true;
    };
    // Appends the seven bytes shared by fields, rows, limits and columns: form (2), copy, copy2,
    // type (1 each) and field (2). The copy must be read before copy2, whose fallback it is:
    // copy=3 alone stores 3 and 3.
    auto address = [&](const Statement& s, Bytes& b) {
        long f, c, c2, t, fl;
        if (!number(s, "form", 0, 0xFFFF, f) || !number(s, "copy", 0, 255, c, false) ||
            !number(s, "copy2", 0, 255, c2, false, c) || !number(s, "type", 0, 255, t) ||
            !number(s, "field", 0, 0xFFFF, fl, false))
            return false;
        b.W(f);
        b.B(c);
        b.B(c2);
        b.B(t);
        b.W(fl);
        return true;
    };
    // Records of a layout area come sorted by line.
    auto sorted = [&](int area, long line) {
        // Equal lines may follow each other; only a step back fails. Each area keeps its own last
        // line, so marks and fields can be mixed freely in the source.
        if (line < lastLine[area])
            return Fail(where, "records of an area must be sorted by line (" +
                                   std::to_string(line) + " after " +
                                   std::to_string(lastLine[area]) + ")");
        lastLine[area] = static_cast<int>(line);
        return true;
    };
    auto joined = [&](int area) {
        std::string out;
        for (const auto& r : records[area])
            out += r;
        return out;
    };

    while (std::getline(in, raw)) {
        ++where.line;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // These lines must not reach Split, which would take quotes and # inside them for syntax.
        // Here # starts a comment only as the first character after the indent.
        if (kind == "pcl") {
            // Laser form bodies: every line is PCL text with escapes; line
            // ends are not part of it.
            std::string trimmed = raw;
            // On a line of blanks the search returns npos and erase empties the string. Only the
            // indent goes: blanks at the end count as data, and one wanted at the front can be
            // written \x20.
            trimmed.erase(0, trimmed.find_first_not_of(" \t"));
            if (trimmed == "end") {
                if (!AddEntry(start, kind, name, pcl))
                    return false;
                kind.clear();
                continue;
            }
            if (trimmed.empty() || trimmed[0] == '#')
                continue;
            std::string bytes, error;
            if (!Unescape(trimmed, bytes, error))
                return Fail(where, error);
            pcl += bytes;
            continue;
        }
        Statement s;
        std::string error;
        if (!Split(raw, s, error))
            return Fail(where, error);
        if (s.keyword.empty())
            continue;
        if (kind.empty()) {
            if (s.keyword != "task" && s.keyword != "layout" && s.keyword != "map" &&
                s.keyword != "pcl" && s.keyword != "lsrforms")
                return Fail(where, "\"" + s.keyword + "\" where a block should begin");
            kind = s.keyword;
            // The name of an lsrforms block is fixed, so a second such block fails in AddEntry as
            // a duplicate.
            name = kind == "lsrforms" ? "LSRFORMS" : (s.words.empty() ? "" : s.words[0]);
            if (name.empty())
                return Fail(where, "\"" + kind + "\" needs a name");
            // Kept for errors that show up only at the block's end or in Check. All state of the
            // block is reset here, so nothing of the one before leaks into it.
            start = where;
            for (auto& r : records)
                r.clear();
            std::fill(std::begin(words), std::end(words), 0);
            std::fill(std::begin(lastLine), std::end(lastLine), 0);
            pcl.clear();
            columnsPerSource = -1;
            columnsOfSource = 0;
            limitKeys.clear();
            sourceKeys.clear();
            mapId = 0;
            continue;
        }
        if (s.keyword == "end") {
            Bytes b;
            if (kind == "task") {
                // A task is two record counts, then the records, then the ranges.
                b.W(static_cast<long>(records[0].size()));
                b.W(static_cast<long>(records[1].size()));
                b.s += joined(0) + joined(1);
            } else if (kind == "layout") {
                // The nine header words, in the order of the areas that follow. For the two text
                // areas the size in bytes is stored, because their records vary in length; a
                // single text AB makes 2 + 2 + 1 = 5 bytes. Each has its line count in the word
                // before.
                const long counts[9] = {
                    static_cast<long>(records[0].size()), static_cast<long>(records[1].size()),
                    static_cast<long>(records[2].size()), static_cast<long>(records[3].size()),
                    static_cast<long>(records[4].size()), words[5],
                    static_cast<long>(joined(5).size()),  words[7],
                    static_cast<long>(joined(6).size())};
                for (long c : counts) {
                    // W keeps 16 bits, so 65536 would otherwise be stored as 0.
                    if (c > 0xFFFF)
                        return Fail(start, "layout " + name + " has more than 65535 of a kind");
                    b.W(c);
                }
                for (int area = 0; area <= 6; ++area)
                    b.s += joined(area);
            } else if (kind == "map") {
                // Checks the last source; earlier ones were checked when the next source began. A
                // map without sources still has -1 here and passes, and its column count is
                // written as 0.
                if (columnsOfSource != columnsPerSource && columnsPerSource >= 0)
                    return Fail(where, "every source needs " + std::to_string(columnsPerSource) +
                                           " columns");
                // Left to the end of the block so that limits and sources may come in either
                // order.
                for (long key : limitKeys)
                    if (std::find(sourceKeys.begin(), sourceKeys.end(), key) == sourceKeys.end())
                        return Fail(start, "no source has the limit's key " + std::to_string(key));
                b.W(mapId);
                b.W(0);
                b.W(static_cast<long>(records[0].size()));
                b.W(static_cast<long>(records[1].size()));
                b.W(static_cast<long>(records[2].size()));
                b.W(columnsPerSource < 0 ? 0 : columnsPerSource);
                b.s += joined(0) + joined(1) + joined(2) + joined(3);
            } else if (kind == "lsrforms") {
                b.s = joined(0);
            }
            if (!AddEntry(start, kind, name, b.s))
                return false;
            kind.clear();
            continue;
        }

        // The record is built here and stored only once the whole statement has passed, so a
        // failing line adds nothing to its area.
        Bytes b;
        long v[12] = {};
        if (kind == "task" && s.keyword == "record") {
            const std::string layout = s.args.count("layout") ? s.args["layout"] : "";
            const std::string laser = s.args.count("laser") ? s.args["laser"] : "";
            if (layout.empty() || layout.size() > 9 || laser.size() > 9)
                return Fail(where, "a record needs layout= and names of at most 9 characters");
            if (!number(s, "set", 0, 255, v[0], false) || !number(s, "kind", 0, 255, v[1]) ||
                !number(s, "target", 0, 0xFFFF, v[2]) || !number(s, "copies", 0, 0xFFFF, v[3]) ||
                !number(s, "condid", 0, 0xFFFF, v[4], false) ||
                !number(s, "condtype", 0, 9, v[5], false) ||
                !number(s, "condfield", 0, 0xFFFF, v[6], false))
                return false;
            // A task record is 40 bytes: two names of 10, set and kind, nine zero bytes, target,
            // copies and condid of 2 each, condtype, and condfield of 2.
            b.Name(layout, 10);
            b.Name(laser, 10);
            b.B(v[0]);
            b.B(v[1]);
            // These keep target at byte 31 of the record; leaving them out would shift the fields
            // behind them.
            b.s += std::string(9, '\0');
            b.W(v[2]);
            b.W(v[3]);
            b.W(v[4]);
            b.B(v[5]);
            b.W(v[6]);
            records[0].push_back(b.s);
            // Only noted here, as the layout's block may stand further down or in a source
            // compiled later. Check looks the name up.
            m_references.push_back({where, layout, "layout"});
            if (!laser.empty())
                m_references.push_back({where, laser, "laser form"});
        } else if ((kind == "task" && s.keyword == "range") ||
                   ((kind == "layout" || kind == "map") && s.keyword == "copies")) {
            // A task's range and a layout's or map's copies are one record:
            // a form and its first and last copy.
            if (!number(s, "form", 1, 0xFFFF, v[0]) || !number(s, "first", 0, 255, v[1]) ||
                !number(s, "last", 0, 255, v[2]))
                return false;
            b.W(v[0]);
            b.B(v[1]);
            b.B(v[2]);
            records[1].push_back(b.s);
        } else if (kind == "layout" && (s.keyword == "lines" || s.keyword == "textlines")) {
            if (!number(s, "count", 0, 255, v[0]))
                return false;
            // A repeated statement overwrites the earlier count.
            words[s.keyword == "lines" ? 5 : 7] = v[0];
        } else if (kind == "layout" && s.keyword == "field") {
            if (!number(s, "line", 1, 255, v[0]) || !number(s, "col", 0, 255, v[1]) ||
                !number(s, "width", 1, 255, v[2]) || !sorted(0, v[0]))
                return false;
            b.B(v[0]);
            b.B(v[1]);
            b.B(v[2]);
            if (!address(s, b) || !number(s, "flags", 0, 0xFFFF, v[3], false) ||
                !number(s, "decimals", 0, 0xFFFF, v[4], false) ||
                !number(s, "row", 0, 0xFFFF, v[5], false) ||
                !number(s, "code", 0, 0xFFFF, v[6], false))
                return false;
            // A field can name only rows written above it, so row statements come first. After two
            // rows, row= may be 0 to 2 and 3 is refused; left out, it is 0 and needs no row.
            if (v[5] > static_cast<long>(records[2].size()))
                return Fail(where, "row=" + std::to_string(v[5]) + " but only " +
                                       std::to_string(records[2].size()) + " rows come before it");
            b.W(v[3]);
            b.W(v[4]);
            b.W(v[5]);
            b.W(v[6]);
            records[0].push_back(b.s);
        } else if (kind == "layout" && s.keyword == "row") {
            if (!address(s, b))
                return false;
            records[2].push_back(b.s);
        } else if (kind == "layout" && s.keyword == "map") {
            if (!number(s, "n", 0, 0xFFFF, v[0]))
                return false;
            b.W(v[0]);
            records[3].push_back(b.s);
            // The number leads to an entry by name: n=12 needs a map block called MAP12.
            m_references.push_back({where, "MAP" + std::to_string(v[0]), "row map"});
        } else if (kind == "layout" && s.keyword == "mark") {
            if (!number(s, "line", 1, 255, v[0]) || !number(s, "col", 1, 255, v[1]) ||
                !number(s, "attr", 0, 255, v[2]) || !sorted(4, v[0]))
                return false;
            b.B(v[0]);
            b.B(v[1]);
            b.B(v[2]);
            records[4].push_back(b.s);
        } else if (kind == "layout" && (s.keyword == "text" || s.keyword == "textonly")) {
            const int area = s.keyword == "text" ? 5 : 6;
            if (!number(s, "line", 1, 255, v[0]) || !number(s, "col", 0, 255, v[1]) ||
                !sorted(area, v[0]))
                return false;
            // NUL closes the text in the record, so one brought in by \x00 would end it early and
            // shift what follows.
            if (!s.hasText || s.text.find('\0') != std::string::npos)
                return Fail(where, "\"" + s.keyword + "\" needs a quoted text without NUL");
            b.B(v[0]);
            b.B(v[1]);
            b.s += s.text;
            b.s += '\0';
            records[area].push_back(b.s);
        } else if (kind == "map" && s.keyword == "id") {
            if (!number(s, "n", 0, 0xFFFF, mapId))
                return false;
        } else if (kind == "map" && s.keyword == "limit") {
            if (!number(s, "key", 0, 0xFFFF, v[0]))
                return false;
            // A limit takes 11 bytes: the key, the seven of address and a zero word.
            b.W(v[0]);
            if (!address(s, b))
                return false;
            b.W(0);
            records[0].push_back(b.s);
            limitKeys.push_back(v[0]);
        } else if (kind == "map" && s.keyword == "source") {
            // A new source closes the one above it, so that one's column count is checked now. If
            // the first source has 2 columns and the second has 1, the error appears at the third
            // source, or at "end" when there is none. Still -1 here means that the first source
            // had no columns, which sets the number to 0.
            if (columnsPerSource < 0 && !records[2].empty())
                columnsPerSource = columnsOfSource;
            else if (!records[2].empty() && columnsOfSource != columnsPerSource)
                return Fail(where,
                            "every source needs " + std::to_string(columnsPerSource) + " columns");
            columnsOfSource = 0;
            if (!number(s, "key", 0, 0xFFFF, v[0]) || !number(s, "form", 1, 0xFFFF, v[1]) ||
                !number(s, "first", 0, 255, v[2]) || !number(s, "last", 0, 255, v[3]) ||
                !number(s, "fieldid", 0, 0xFFFF, v[4]) || !number(s, "type", 1, 9, v[5]) ||
                !number(s, "field", 0, 0xFFFF, v[6]))
                return false;
            b.W(v[0]);
            b.W(v[1]);
            b.B(v[2]);
            b.B(v[3]);
            b.W(v[4]);
            b.B(v[5]);
            b.W(v[6]);
            records[2].push_back(b.s);
            // Kept beside the packed record so that the limits can be matched at "end" without
            // decoding bytes.
            sourceKeys.push_back(v[0]);
        } else if (kind == "map" && s.keyword == "column") {
            if (records[2].empty())
                return Fail(where, "a column belongs to a source above it");
            // Columns of all sources go into one area in source order. The header stores just the
            // number per source, which is why that number must be equal throughout.
            b.W(0);
            if (!address(s, b) || !number(s, "decimals", 0, 0xFFFF, v[0], false))
                return false;
            b.W(v[0]);
            records[3].push_back(b.s);
            ++columnsOfSource;
            // While the first source is open, its running count is the number the others must
            // meet.
            if (records[2].size() == 1)
                columnsPerSource = columnsOfSource;
        } else if (kind == "lsrforms" && s.keyword == "form") {
            // With at most 191 characters the field of 192 ends in NUL.
            if (!s.hasText || s.text.size() > 191)
                return Fail(where, "\"form\" needs a quoted title of at most 191 characters");
            const std::string laser = s.args.count("laser") ? s.args["laser"] : "";
            if (laser.empty())
                return Fail(where, "\"form\" needs laser=");
            b.Name(s.text, 192);
            records[0].push_back(b.s);
            // The laser name is not part of the record; it is noted so that Check can require the
            // entry.
            m_references.push_back({where, laser, "laser form"});
        } else {
            return Fail(where, "\"" + s.keyword + "\" does not belong in a " + kind + " block");
        }
    }
    // The input ended inside a block. The message points to its opening line, as the last line
    // would not tell which block is meant.
    if (!kind.empty())
        return Fail(start, "the " + kind + " block " + name + " has no \"end\"");
    return true;
}

// Looks up the noted names first, then reads each task, map and layout back with its own parser,
// so that a packing mistake shows up here and not in the program. The pcl and lsrforms entries
// have no parser here and pass. It stops at the first failure.
bool PrintCompiler::Check() {
    for (const Reference& r : m_references)
        if (!m_entries.count(r.entry))
            return Fail(r.where, "the " + r.what + " " + r.entry + " is not defined");
    for (const auto& [name, bytes] : m_entries) {
        const BYTE* data = reinterpret_cast<const BYTE*>(bytes.data());
        PrintDataError error;
        bool ok = true;
        const std::string& kind = m_kinds[name];
        if (kind == "task")
            ok = PrintTaskEntry().Parse(data, bytes.size(), error);
        else if (kind == "map")
            ok = RowMapEntry().Parse(data, bytes.size(), error);
        else if (kind == "layout")
            ok = FormLayoutEntry().Parse(data, bytes.size(), error);
        // Reported at the block's opening line, since the packed bytes no longer tell which
        // statement they came from.
        if (!ok)
            return Fail(m_defined[name], name + " does not read back: " + error.Describe());
    }
    return true;
}

} // namespace prtc
