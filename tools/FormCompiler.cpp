/*
 * Turns a line-based form description into two binary strings, and such data back into text.
 * Compile reads the text once and builds byte records in line order with their links still zero;
 * after the last line it fixes the offsets, fills in the links and joins page record, records and
 * point table. Fields are found through the caller's resolver. Dump walks a finished layout and
 * prints it in the syntax Compile reads, naming fields by id because the layout holds no names.
 */
#include "tools/FormCompiler.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "forms/FormLayout.h"

namespace formc {

namespace {

using Bytes = std::vector<BYTE>;

// Stores the low byte first: 0x1234 becomes 34 12. The vector is neither grown nor checked, so at
// + 1 must already lie inside it.
void Put(Bytes& b, size_t at, WORD v) {
    b[at] = static_cast<BYTE>(v & 0xff);
    b[at + 1] = static_cast<BYTE>(v >> 8);
}

// The casts to BYTE keep a char above 0x7f from spreading its sign into the high byte. A word that
// would run past the end reads as 0.
WORD Get(const std::string& b, size_t at) {
    return at + 1 < b.size()
               ? static_cast<WORD>(static_cast<BYTE>(b[at]) | (static_cast<BYTE>(b[at + 1]) << 8))
               : 0;
}

struct Line {
    std::vector<std::string> words;
    std::string quoted;
    bool hasQuoted = false;
};

// One pass with a single flag. A quote neither starts nor ends a word, and several quoted parts on
// a line run together into one text. There is no escape, so a text cannot hold a double quote.
Line Split(const std::string& text) {
    Line line;
    std::string word;
    bool inQuote = false;
    for (char c : text) {
        if (inQuote) {
            if (c == '"') {
                inQuote = false;
                line.hasQuoted = true;
            } else {
                line.quoted += c;
            }
        } else if (c == '"') {
            inQuote = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty())
                line.words.push_back(word), word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        line.words.push_back(word);
    if (inQuote)
        throw std::invalid_argument("a text has no closing quote");
    return line;
}

// The whole word must be a decimal number within both limits: *end rejects "12x", and a value too
// large for long is clamped by strtol and then fails the range check.
long Number(const std::string& w, long low, long high) {
    char* end = nullptr;
    const long v = std::strtol(w.c_str(), &end, 10);
    if (w.empty() || *end || v < low || v > high)
        throw std::invalid_argument("\"" + w + "\" is not a number from " + std::to_string(low) +
                                    " to " + std::to_string(high));
    return v;
}

// Options after the fixed words: "name value" pairs.
std::map<std::string, long> Options(const Line& line, size_t from,
                                    std::initializer_list<const char*> allowed) {
    std::map<std::string, long> out;
    // Walks name and value in steps of two. A name given twice keeps its last value, and options
    // not given stay out of the map, so that Opt can supply the fallback.
    for (size_t i = from; i < line.words.size(); i += 2) {
        bool known = false;
        for (const char* a : allowed)
            known = known || line.words[i] == a;
        if (!known || i + 1 >= line.words.size())
            throw std::invalid_argument("unknown or incomplete option \"" + line.words[i] + "\"");
        out[line.words[i]] = Number(line.words[i + 1], 0, 0xffff);
    }
    return out;
}

long Opt(const std::map<std::string, long>& o, const char* name, long fallback) {
    auto it = o.find(name);
    return it == o.end() ? fallback : it->second;
}

// The type goes into the high byte of the first word and so becomes byte 1 of the record; codes
// must stay below 256 or they would alter it. Negative coordinates are kept as two's complement:
// -5 is stored as 0xfffb. The remaining bytes are zero, which stands for "no link" later.
Bytes Head(BYTE type, WORD codes, long x, long y, long r, long b, size_t size) {
    Bytes rec(size, 0);
    Put(rec, 0, static_cast<WORD>((type << 8) | codes));
    Put(rec, 2, static_cast<WORD>(x));
    Put(rec, 4, static_cast<WORD>(y));
    Put(rec, 6, static_cast<WORD>(r));
    Put(rec, 8, static_cast<WORD>(b));
    return rec;
}

} // namespace

Compiled Compile(const std::string& text, const std::string& fileName, const Resolver& resolve) {
    Compiled out;
    std::vector<Bytes> records;
    std::vector<size_t> fieldRecords; // indexes into records
    // Serves both to refuse a field laid out twice and to find the record an option group link
    // points to.
    std::map<WORD, size_t> recordOfId;
    std::vector<std::pair<size_t, WORD>> groups; // record, next member's id
    std::vector<std::pair<WORD, WORD>> points;
    long right = 0, bottom = 0;
    bool page = false;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    try {
        while (std::getline(in, raw)) {
            ++lineNo;
            const size_t hash = raw.find('#');
            // A '#' starts a comment only when no quote comes before it, so a quoted text may
            // contain one.
            if (hash != std::string::npos && raw.find('"') > hash)
                raw = raw.substr(0, hash);
            const Line line = Split(raw);
            if (line.words.empty())
                continue;
            const std::string& verb = line.words[0];
            // The count includes the verb, so need(5) asks for four values. It has to run before
            // coord or a direct index, which do not check the number of words.
            auto need = [&](size_t n) {
                if (line.words.size() < n)
                    throw std::invalid_argument("\"" + verb + "\" needs " + std::to_string(n - 1) +
                                                " values");
            };
            auto coord = [&](size_t i) { return Number(line.words[i], -32768, 32767); };
            if (verb == "form") {
                need(2);
                out.form = static_cast<WORD>(Number(line.words[1], 1, 65535));
            } else if (verb == "page") {
                need(3);
                right = Number(line.words[1], 1, 32767);
                bottom = Number(line.words[2], 1, 32767);
                page = true;
            } else if (!out.form || !page) {
                throw std::invalid_argument("\"form\" and \"page\" come first");
            } else if (verb == "text") {
                need(5);
                if (!line.hasQuoted || line.quoted.size() > 255)
                    throw std::invalid_argument(
                        "a text needs a quoted text of at most 255 characters");
                const auto o = Options(line, 5, {"colour", "font"});
                const long x = coord(1), y = coord(2), w = coord(3), h = coord(4);
                // The record holds corners, not sizes: x 10 and w 50 give a right edge of 60. Dump
                // subtracts to get the size back.
                Bytes rec = Head(layout::TYPE_TEXT, static_cast<WORD>(Opt(o, "colour", 0) & 0x0f),
                                 x, y, x + w, y + h, 14);
                // After a leading 1 comes the text item: font, length, width in two bytes,
                // characters. The length has one byte, hence the limit of 255. The font is cut to
                // five bits because Dump takes an item for text only if its upper three bits are
                // clear.
                rec.push_back(1);
                rec.push_back(static_cast<BYTE>(Opt(o, "font", 0) & 0x1f));
                rec.push_back(static_cast<BYTE>(line.quoted.size()));
                rec.push_back(static_cast<BYTE>(w & 0xff));
                rec.push_back(static_cast<BYTE>((w >> 8) & 0xff));
                rec.insert(rec.end(), line.quoted.begin(), line.quoted.end());
                // Counts the bytes behind the fixed 14, so it must follow the insert: the text
                // "Name" gives 5 + 4 = 9.
                Put(rec, 10, static_cast<WORD>(rec.size() - 14));
                records.push_back(rec);
            } else if (verb == "field") {
                need(6);
                FieldInfo f;
                if (!resolve(out.form, line.words[1], f))
                    throw std::invalid_argument("form " + std::to_string(out.form) +
                                                " has no field \"" + line.words[1] + "\"");
                if (recordOfId.count(f.id))
                    throw std::invalid_argument("field \"" + line.words[1] +
                                                "\" is laid out twice");
                const auto o = Options(line, 6, {"font", "display", "width"});
                const long x = coord(2), y = coord(3), w = coord(4), h = coord(5);
                long width = Opt(o, "width", f.width);
                // The width is stored in the low byte of the first word. Dump reads six bits of
                // it, hence 63, but the full byte for a date, where 100 fits.
                const long widthLimit = f.type == layout::TYPE_DATE ? 100 : 63;
                if (width < 1 || width > widthLimit)
                    throw std::invalid_argument("a field's width runs from 1 to " +
                                                std::to_string(widthLimit));
                Bytes rec = Head(f.type, static_cast<WORD>(width), x, y, x + w, y + h, 32);
                rec[12] = static_cast<BYTE>(Opt(o, "font", 0));
                rec[14] = static_cast<BYTE>(Opt(o, "display", 0));
                Put(rec, 16, f.id);
                Put(rec, 18, f.index);
                rec[20] = f.attributes;
                Put(rec, 22, f.type == layout::TYPE_OPTION ? 0 : f.aux);
                // records.size() is the index this record is about to get, so these notes must be
                // taken before the push_back.
                recordOfId[f.id] = records.size();
                if (f.type == layout::TYPE_OPTION)
                    groups.emplace_back(records.size(), f.groupNext);
                fieldRecords.push_back(records.size());
                records.push_back(rec);
            } else if (verb == "end") {
                need(5);
                const long x = coord(1), y = coord(2);
                // An end stop joins the chain of fields although it has no id.
                fieldRecords.push_back(records.size());
                records.push_back(
                    Head(layout::TYPE_END_STOP, 0, x, y, x + coord(3), y + coord(4), 32));
            } else if (verb == "box" || verb == "ellipse") {
                need(5);
                const auto o = Options(line, 5, {"pen", "fill"});
                const long x = coord(1), y = coord(2);
                // Pen takes the low four bits and fill the next four: pen 3 with fill 2 gives
                // 0x23.
                const WORD codes = static_cast<WORD>((Opt(o, "pen", 0) & 0x0f) |
                                                     ((Opt(o, "fill", 0) & 0x0f) << 4));
                records.push_back(Head(verb == "box" ? layout::TYPE_BOX : layout::TYPE_ELLIPSE,
                                       codes, x, y, x + coord(3), y + coord(4), 12));
            } else if (verb == "rule") {
                need(5);
                const auto o = Options(line, 5, {"pen"});
                // The last two values are stored as they stand, not added to the first two as for
                // a box.
                records.push_back(Head(layout::TYPE_RULE,
                                       static_cast<WORD>(Opt(o, "pen", 0) & 0x0f), coord(1),
                                       coord(2), coord(3), coord(4), 12));
            } else if (verb == "area") {
                need(5);
                const auto o = Options(line, 5, {"colour"});
                const long x = coord(1), y = coord(2);
                records.push_back(Head(layout::TYPE_AREA,
                                       static_cast<WORD>(Opt(o, "colour", 0) & 0x0f), x, y,
                                       x + coord(3), y + coord(4), 12));
            } else if (verb == "points") {
                need(3);
                points.emplace_back(static_cast<WORD>(Number(line.words[1], 0, 65535)),
                                    static_cast<WORD>(Number(line.words[2], 0, 65535)));
            } else if (verb == "getf") {
                need(5);
                FieldInfo f;
                if (!resolve(out.form, line.words[1], f))
                    throw std::invalid_argument("form " + std::to_string(out.form) +
                                                " has no field \"" + line.words[1] + "\"");
                // These eight-byte entries go straight to getf and take no part in the offsets.
                // The resolver must know the field, but it need not be laid out.
                Bytes rec(8, 0);
                Put(rec, 0, f.id);
                Put(rec, 2, static_cast<WORD>(Number(line.words[2], 1, 65535)));
                Put(rec, 4, static_cast<WORD>(Number(line.words[3], 0, 65535)));
                Put(rec, 6, static_cast<WORD>(Number(line.words[4], 1, 65535)));
                out.getf.append(rec.begin(), rec.end());
            } else {
                throw std::invalid_argument("unknown line \"" + verb + "\"");
            }
        }
        if (!page)
            throw std::invalid_argument("no \"form\" and \"page\" lines");
    } catch (const std::invalid_argument& e) {
        // Faults in a line are thrown without a place and gain file and line here. A missing page
        // line is reported at the last line read.
        throw std::runtime_error(fileName + ":" + std::to_string(lineNo) + ": " + e.what());
    }

    // Offsets, then the links that name them.
    std::vector<WORD> offsets;
    // The page record fills the first 40 bytes, so the first record starts at 40 and, if it has 23
    // bytes, the next at 63. The cast can wrap in an overlong layout, but the size check below
    // throws before an offset is used.
    size_t at = 40;
    for (const Bytes& r : records) {
        offsets.push_back(static_cast<WORD>(at));
        at += r.size();
    }
    // Includes the point table: 2 bytes of count and 4 per pair, with at least one pair because an
    // empty list gets a default one below.
    if (at + 2 + 4 * std::max<size_t>(points.size(), 1) > 0xffff)
        throw std::runtime_error(fileName + ": the layout is longer than 65535 bytes");
    // Links fields and end stops both ways in source order, passing over the drawn records between
    // them. The outer ends of the chain keep their 0.
    for (size_t i = 0; i < fieldRecords.size(); ++i) {
        Bytes& r = records[fieldRecords[i]];
        if (i + 1 < fieldRecords.size())
            Put(r, layout::OFF_NEXT, offsets[fieldRecords[i + 1]]);
        if (i > 0)
            Put(r, layout::OFF_PREV, offsets[fieldRecords[i - 1]]);
    }
    // Done after reading, so a group may name a member that is laid out further down. A next id of
    // 0 leaves the link at 0.
    for (const auto& [record, nextId] : groups) {
        auto it = recordOfId.find(nextId);
        if (nextId && it == recordOfId.end())
            throw std::runtime_error(fileName + ": option group member " + std::to_string(nextId) +
                                     " is not laid out");
        if (nextId)
            Put(records[record], layout::OFF_RANGE, offsets[it->second]);
    }
    Bytes pageRec(40, 0);
    Put(pageRec, 0, 0x2000);
    Put(pageRec, 6, static_cast<WORD>(right));
    Put(pageRec, 8, static_cast<WORD>(bottom));
    // Here at stands just behind the last record, where the point table begins.
    Put(pageRec, 10, static_cast<WORD>(at));
    Put(pageRec, 12, static_cast<WORD>(records.size() + 1));
    // Byte 1 is the record's type. Leading end stops are passed over, and a form without fields
    // keeps 0 here.
    for (size_t r : fieldRecords) {
        if (records[r][1] != layout::TYPE_END_STOP) {
            Put(pageRec, layout::OFF_FIRST_FIELD, offsets[r]);
            break;
        }
    }
    if (points.empty())
        points.emplace_back(0, static_cast<WORD>(bottom));
    // Page, records and points must be joined in the order in which the offsets were counted, or
    // the stored links would miss their records.
    out.wev.assign(pageRec.begin(), pageRec.end());
    for (const Bytes& r : records)
        out.wev.append(r.begin(), r.end());
    Bytes table(2 + 4 * points.size(), 0);
    Put(table, 0, static_cast<WORD>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        Put(table, 2 + 4 * i, points[i].first);
        Put(table, 4 + 4 * i, points[i].second);
    }
    out.wev.append(table.begin(), table.end());
    return out;
}

std::string Dump(WORD form, const std::string& wev, const std::string& getf) {
    FormLayout l;
    CString error;
    if (!l.Assign(wev.data(), static_cast<DWORD>(wev.size()), error))
        throw std::runtime_error(error.GetString());
    std::ostringstream out;
    out << "form " << form << "\npage " << l.PageRight() << " " << l.PageBottom() << "\n";
    auto box = [&](DWORD r) {
        // Read as signed, so a negative coordinate comes back as one.
        const short x = l.Short(r + 2), y = l.Short(r + 4);
        return std::to_string(x) + " " + std::to_string(y) + " " +
               std::to_string(l.Short(r + 6) - x) + " " + std::to_string(l.Short(r + 8) - y);
    };
    for (DWORD r : l.Records()) {
        const WORD w = l.Word(r);
        const BYTE type = l.GetRecordType(r);
        if (layout::IsFieldType(type)) {
            out << "field @" << l.Word(r + layout::OFF_FIELD_ID) << " " << box(r) << " font "
                << int(l.Byte(r + 12)) << " display " << int(l.Byte(r + 14)) << " width "
                << (type == layout::TYPE_DATE ? (w & 0xff) : (w & 0x3f)) << "\n";
        } else if (type == layout::TYPE_END_STOP) {
            out << "end " << box(r) << "\n";
        } else if (type == layout::TYPE_TEXT) {
            std::string text;
            int font = 0;
            // The pieces of a text are joined into one, which takes the font of the last piece.
            // The characters start four bytes into the item, behind font, length and width.
            l.ForEachTextItem(r, [&](DWORD item, BYTE flag) {
                if (!(flag & 0xe0)) {
                    font = flag;
                    text.append(reinterpret_cast<const char*>(l.Data() + item + 4),
                                l.Byte(item + 1));
                }
            });
            out << "text " << box(r) << " colour " << (w & 0x0f) << " font " << font << " \""
                << text << "\"\n";
        } else if (type == layout::TYPE_BOX || type == layout::TYPE_ELLIPSE) {
            out << (type == layout::TYPE_BOX ? "box " : "ellipse ") << box(r) << " pen "
                << (w & 0x0f) << " fill " << ((w >> 4) & 0x0f) << "\n";
        } else if (type == layout::TYPE_RULE) {
            out << "rule " << l.Short(r + 2) << " " << l.Short(r + 4) << " " << l.Short(r + 6)
                << " " << l.Short(r + 8) << " pen " << (w & 0x0f) << "\n";
        } else if (type == layout::TYPE_AREA) {
            out << "area " << box(r) << " colour " << (w & 0x0f) << "\n";
        }
    }
    for (const auto& p : l.GetPointPairs())
        out << "points " << p.first << " " << p.second << "\n";
    // Takes whole eight-byte entries; a shorter rest at the end is left out.
    for (size_t at = 0; at + 8 <= getf.size(); at += 8)
        out << "getf @" << Get(getf, at) << " " << Get(getf, at + 2) << " " << Get(getf, at + 4)
            << " " << Get(getf, at + 6) << "\n";
    return out.str();
}

} // namespace formc
