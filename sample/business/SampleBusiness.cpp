/*
 * Turns a line-based text source of "name = value" statements into the contents of a document:
 * form fields, field flags, named values, a to-do list, bookmarks and saved searches. The helpers
 * each check and convert one kind of value and hand back a null pointer on success or the tail of
 * an error message, which Apply completes with the line number. Fields and flags go through the
 * form holder, to-do items and bookmarks straight into the store. Named values and saved searches
 * are collected while reading and written only after the form state has been saved. Write then
 * puts a version number and the store into an archive.
 */
#include "sample/business/SampleBusiness.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "controls/util/CDate.h"
#include "controls/util/DaySerial.h"
#include "platform/core/CArchive.h"

namespace {

// The carriage return counts as blank, so a source with CR LF line ends reads the same as one with
// LF only. Text made of blanks alone gives an empty string.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The parts of `text` between the `separator`s, as they stand.
std::vector<std::string> Split(const std::string& text, char separator) {
    // Starting with one empty part makes n separators give n + 1 parts: "a||b" gives "a", "" and
    // "b", and empty text gives one empty part. Callers rely on this when they test for an exact
    // number of fields.
    std::vector<std::string> parts(1);
    for (char ch : text) {
        if (ch == separator)
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return parts;
}

bool ParseInteger(const std::string& text, long long low, long long high, long long& out) {
    // Empty text has to be refused here, since strtoll would return 0 with the end pointer on the
    // terminating NUL and the test below would take it for a number.
    if (text.empty())
        return false;
    // strtoll reports overflow through errno but never clears it, so an old value would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be used up: "12x" stops at the x and "abc" at its first letter. The
    // number is already in `out` when the range test fails, so callers use it only after a true
    // result.
    return errno == 0 && *end == 0 && out >= low && out <= high;
}

// Month, day and year of a "m/d/y" with nothing after it.
bool ParseMonthDayYear(const std::string& text, int& month, int& day, int& year) {
    int used = 0;
    // %n stores how many characters were read and is not counted in the result, hence 3.
    // "1/2/2020x" reads 8 of 9 characters and is refused. The ranges of month and day are left to
    // the callers' date conversion.
    return std::sscanf(text.c_str(), "%d/%d/%d%n", &month, &day, &year, &used) == 3 &&
           used == static_cast<int>(text.size());
}

// Stores `value` into the field after checking it suits the field's type;
// the cause of a refusal otherwise.
const char* SetField(CFormModule& holder, WORD form, BYTE copy, BYTE type, WORD number,
                     const std::string& value) {
    // Text types take the text itself, the others the number it reads as.
    DWORD_PTR stored = reinterpret_cast<DWORD_PTR>(value.c_str());
    long long n = 0;
    switch (type) {
    case FIELD_NUMBER:
        // The bounds are those of a signed 32-bit number, so the cast to LONG below loses nothing.
        if (!ParseInteger(value, -2147483648LL, 2147483647LL, n))
            return "is not a whole number";
        // Going through DWORD keeps a negative number in the low 32 bits: -1 is passed as
        // 0xFFFFFFFF, without its sign spreading into the upper half of a 64-bit DWORD_PTR.
        stored = static_cast<DWORD>(static_cast<LONG>(n));
        break;
    case FIELD_PERCENT:
        // Unlike a plain number this is unsigned. In hundredths, 12.5 percent is written as 1250.
        if (!ParseInteger(value, 0, 0xFFFFFFFFLL, n))
            return "is not a percentage in hundredths";
        stored = static_cast<DWORD>(n);
        break;
    case FIELD_DATE: {
        int month = 0, day = 0, year = 0;
        // DateToSerial takes the day first, while the text and the parser have the month first. A
        // text that does not parse becomes -1, so the one test below refuses both bad syntax and a
        // date without a positive serial.
        const int serial =
            ParseMonthDayYear(value, month, day, year) ? DateToSerial(day, month, year) : -1;
        if (serial <= 0)
            return "is not a date month/day/year";
        stored = static_cast<DWORD>(serial);
        break;
    }
    case FIELD_CHECK:
    case FIELD_CHECK2:
        if (value != "0" && value != "1")
            return "is not a mark 0 or 1";
        stored = value == "1";
        break;
    // Every other type keeps the pointer to the caller's text set at the top. A type that is not
    // known also comes through here and is left for SetFieldValue to refuse.
    default:
        break;
    }
    return holder.SetFieldValue(form, copy, type, number, stored)
               ? nullptr
               : "goes to a field of no known type";
}

// A day "m/d/yyyy" or "-" (0); the cause of a refusal otherwise.
const char* ParseDay(const std::string& text, DWORD& day) {
    // Set before anything is parsed, so "-" succeeds with day 0, the mark for no date.
    day = 0;
    if (text == "-")
        return nullptr;
    int month = 0, dd = 0, year = 0;
    if (!ParseMonthDayYear(text, month, dd, year))
        return "has no date m/d/yyyy or \"-\"";
    // The argument order is month, day, year here, not the day-first order of DateToSerial. A
    // result of 0 is taken as an invalid date, which keeps it apart from "-", already handled
    // above.
    day = CDate::ToJulian(static_cast<WORD>(month), static_cast<WORD>(dd), static_cast<WORD>(year));
    return day == 0 ? "has no valid date" : nullptr;
}

// "month/day/year | description | cents": one 40-byte register row (Julian
// day, 32 description bytes, cents); "-" stands for no date.
const char* RegisterRow(const std::string& value, std::string& out) {
    const std::vector<std::string> parts = Split(value, '|');
    // A bar inside the description would make a fourth part and refuse the line.
    if (parts.size() != 3)
        return "is not date | description | cents";
    const std::string date = Trim(parts[0]);
    const std::string description = Trim(parts[1]);
    DWORD julian = 0;
    if (const char* cause = ParseDay(date, julian))
        return cause;
    // 32 bytes is the full width of the description, from offset 4 to 35.
    if (description.size() > 32)
        return "has a description longer than 32 characters";
    long long cents = 0;
    if (!ParseInteger(Trim(parts[2]), -2147483647ll - 1, 2147483647ll, cents))
        return "has no amount in cents";
    // Filling with NULs first pads a short description. One of exactly 32 characters fills its
    // place with no NUL after it.
    std::string row(40, '\0');
    for (int i = 0; i < 4; ++i) {
        // Both numbers are laid down low byte first, the day at offset 0 and the cents at 36. 1234
        // cents, or 0x4D2, become D2 04 00 00, and -1 becomes FF FF FF FF.
        row[static_cast<size_t>(i)] = static_cast<char>((julian >> (8 * i)) & 0xFF);
        row[static_cast<size_t>(36 + i)] =
            static_cast<char>((static_cast<unsigned long long>(cents) >> (8 * i)) & 0xFF);
    }
    // As many bytes are replaced as are put in, so the row stays 40 bytes long and the cents stay
    // at offset 36.
    row.replace(4, description.size(), description);
    out = row;
    return nullptr;
}

// `value` with each "\n" in it a line break as the program stores one.
std::string WithLineBreaks(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // This matches the two characters backslash and n as typed in the source, where a real
        // line feed would already have ended the line. At the last character the comparison covers
        // one character only and cannot match.
        if (value.compare(i, 2, "\\n") == 0) {
            out += "\r\n";
            // Skips the "n", as the loop's own step passes only the backslash.
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

// A note's text, "\n" breaking a line, stored with its NUL.
const char* NoteValue(const std::string& value, std::string& out) {
    out = WithLineBreaks(value);
    // The NUL is appended as a counted character, so it is part of the string's size and is stored
    // along with the text.
    out += '\0';
    return nullptr;
}

// Splits at the bars and trims each part, so blanks around a bar do not matter. Empty parts are
// kept, which lets callers check the number of fields.
std::vector<std::string> SplitBars(const std::string& value) {
    std::vector<std::string> parts = Split(value, '|');
    for (auto& p : parts)
        p = Trim(p);
    return parts;
}

// "text | link | due | done | flags | note": flags "-" or a comma list of
// "user" and "hidden"; "\n" in the note is a line break.
const char* AddToDoItem(const std::string& value, CToDoItemList& list) {
    const std::vector<std::string> parts = SplitBars(value);
    if (parts.size() != 6)
        return "is not text | link | due | done | flags | note";
    DWORD due = 0, done = 0;
    if (const char* cause = ParseDay(parts[2], due))
        return cause;
    if (const char* cause = ParseDay(parts[3], done))
        return cause;
    // Created only after each check that can refuse the line, so no early return has an item to
    // free. AddTail hands it to the list, and it is not deleted here.
    auto* item = new CToDoListItem;
    item->SetText(parts[0].c_str());
    item->SetLink(parts[1] == "-" ? "" : parts[1].c_str());
    item->SetDueDay(due);
    item->SetDoneDay(done);
    // The flags are looked up as substrings, so their order and separators do not matter. "hidden"
    // is stored inverted, as not shown; "-" holds neither word and gives a shown item that is not
    // user-added.
    item->SetUserAdded(parts[4].find("user") != std::string::npos);
    item->SetShown(parts[4].find("hidden") == std::string::npos);
    std::string note;
    for (size_t i = 0; i < parts[5].size(); ++i) {
        if (parts[5].compare(i, 2, "\\n") == 0) {
            note += "\r\n";
            ++i;
        } else {
            note += parts[5][i];
        }
    }
    item->SetNote(parts[5] == "-" ? "" : note.c_str());
    list.AddTail(item);
    return nullptr;
}

// "location | title": a bookmark of the business.
const char* AddBookmark(const std::string& value, CBookMarkList& list) {
    const std::vector<std::string> parts = SplitBars(value);
    if (parts.size() != 2 || parts[0].empty() || parts[1].empty())
        return "is not location | title";
    // A false result from Add is reported as a title already in the list.
    if (!list.Add(parts[0].c_str(), parts[1].c_str(), 0))
        return "repeats a title";
    return nullptr;
}

// A saved result set as its lines give it: the set, then its hits.
struct SavedSet {
    CString name;
    SearchState state;
    CBookMarkList hits;
};

// "-", "And", "Or" or "Not": 0 to 3.
bool ParseOperator(const std::string& text, DWORD& op) {
    // The position in this table is the number stored, so the order must not change: "Or" gives 2.
    // The match is exact, including case.
    static const char* names[] = {"-", "And", "Or", "Not"};
    for (DWORD i = 0; i < 4; ++i)
        if (text == names[i]) {
            op = i;
            return true;
        }
    return false;
}

// "name | word 1 | op | word 2 | op | word 3 | selection | top".
const char* StartSavedSet(const std::string& value, std::vector<std::unique_ptr<SavedSet>>& sets) {
    const std::vector<std::string> parts = SplitBars(value);
    if (parts.size() != 8)
        return "is not name | word | op | word | op | word | selection | top";
    // The sets are held by pointer, so growth of the vector moves only pointers and never the
    // bookmark lists inside.
    auto set = std::make_unique<SavedSet>();
    set->name = parts[0].c_str();
    // The name kept for the last search is reserved and cannot be given to a set here.
    if (set->name.IsEmpty() || set->name == CSearchList::kLastSearchName)
        return "has no name of its own";
    // Names are compared without regard to case, so "Taxes" and "TAXES" clash. Only sets from this
    // source are compared.
    for (const auto& other : sets)
        if (other->name.CompareNoCase(set->name) == 0)
            return "repeats a name";
    auto word = [](const std::string& text) { return CString(text == "-" ? "" : text.c_str()); };
    set->state.word1 = word(parts[1]);
    set->state.word2 = word(parts[3]);
    set->state.word3 = word(parts[5]);
    // Each operator stands before the word with its number: the third field goes with word 2 and
    // the fifth with word 3. Nothing is set for word 1.
    if (!ParseOperator(parts[2], set->state.operator2) ||
        !ParseOperator(parts[4], set->state.operator3))
        return "has an operator other than -, And, Or, Not";
    long long selection = 0, top = 0;
    if (!ParseInteger(parts[6], 0, 0xFFFF, selection) || !ParseInteger(parts[7], 0, 0xFFFF, top))
        return "has no selection and top line";
    set->state.selection = static_cast<DWORD>(selection);
    set->state.top = static_cast<DWORD>(top);
    // Added only once each field has passed, so the last entry is a complete set for the "search
    // hit" lines that follow.
    sets.push_back(std::move(set));
    return nullptr;
}

// "location | title | kind" (kind 1 a visited hit), a hit of the last set;
// the location may hold bars of its own.
const char* AddSavedHit(const std::string& value, std::vector<std::unique_ptr<SavedSet>>& sets) {
    if (sets.empty())
        return "comes before any \"search\" line";
    // A hit's location joins its words with bars: the last two fields are
    // the title and the kind.
    std::vector<std::string> parts = SplitBars(value);
    // Joins from the front until three parts are left: "a | b | Title | 1" becomes "a|b", "Title"
    // and "1". The parts were trimmed, so the location is rejoined without blanks around its bars.
    // A title therefore cannot hold a bar.
    while (parts.size() > 3) {
        parts[0] += "|" + parts[1];
        parts.erase(parts.begin() + 1);
    }
    long long kind = 0;
    if (parts.size() != 3 || parts[0].empty() || !ParseInteger(parts[2], 0, 1, kind))
        return "is not location | title | kind 0 or 1";
    if (!sets.back()->hits.Add(parts[0].c_str(), parts[1].c_str(), static_cast<DWORD>(kind)))
        return "repeats a title";
    return nullptr;
}

} // namespace

// Reads the source line by line and stops at the first line it cannot accept, returning FALSE with
// the cause in `error`. Fields, flags, to-do items and bookmarks take effect as their line is
// read, while the values in `named` and `savedSets` wait until SaveState has succeeded.
BOOL SampleBusiness::Apply(const std::string& source, CFormModule& holder, CQORDataObject& store,
                           CString& error) {
    error.Empty();
    // Ties the holder to the store before any line is applied; SaveState below is given no target
    // of its own.
    holder.BindDocument(&store);
    std::vector<std::pair<std::string, std::string>> named;
    std::vector<std::unique_ptr<SavedSet>> savedSets;
    int lineNumber = 0;
    // Captures by reference, so it reports the line being read at the time of the call. It returns
    // FALSE so that a refusal can be written as one return statement.
    auto fail = [&](const std::string& cause) {
        error.Format("line %d: %s", lineNumber, cause.c_str());
        return FALSE;
    };
    for (size_t start = 0; start < source.size();) {
        // A last line without a line feed runs to the end of the source; `start` then becomes size
        // + 1 and the loop ends.
        size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        const std::string line = Trim(source.substr(start, end - start));
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the source.
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        // Only the first "=" separates, so a value may contain more of them. A name cannot.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            return fail("no \"=\" between name and value");
        std::string name = Trim(line.substr(0, equals));
        // "todo item" adds an item to the to-do list; "todo rows" stores the
        // rows the list was left at ("TODO TOP_ROW", "TODO CUR_ROW").
        if (name == "todo item") {
            if (const char* cause =
                    AddToDoItem(Trim(line.substr(equals + 1)), *store.GetToDoList()))
                return fail(std::string("the to-do item ") + cause);
            continue;
        }
        // "bookmark" adds a bookmark; "search" a saved result set, and each
        // "search hit" after it one of that set's hits.
        if (name == "bookmark") {
            if (const char* cause =
                    AddBookmark(Trim(line.substr(equals + 1)), *store.GetBookMarkList()))
                return fail(std::string("the bookmark ") + cause);
            continue;
        }
        if (name == "search" || name == "search hit") {
            const std::string value = Trim(line.substr(equals + 1));
            if (const char* cause = name == "search" ? StartSavedSet(value, savedSets)
                                                     : AddSavedHit(value, savedSets))
                return fail("the " + name + " " + cause);
            continue;
        }
        if (name == "todo rows") {
            const std::vector<std::string> rows = SplitBars(Trim(line.substr(equals + 1)));
            long long top = 0, current = 0;
            // Both rows must lie from 0 to 511, and both are checked before either is stored.
            if (rows.size() != 2 || !ParseInteger(rows[0], 0, 511, top) ||
                !ParseInteger(rows[1], 0, 511, current))
                return fail("the to-do rows are not top | current");
            const DWORD topRow = static_cast<DWORD>(top);
            const DWORD currentRow = static_cast<DWORD>(current);
            // The four bytes are copied as they lie in memory, so the string has a fixed length of
            // 4 and may contain NULs.
            named.emplace_back("TODO TOP_ROW",
                               std::string(reinterpret_cast<const char*>(&topRow), 4));
            named.emplace_back("TODO CUR_ROW",
                               std::string(reinterpret_cast<const char*>(&currentRow), 4));
            continue;
        }
        // "register" and "note" lines write a field's bookkeeper rows and
        // note, which the form state does not hold.
        std::string statement;
        // The blank at the end of each keyword is part of the match, so a name that merely begins
        // with the same letters, such as "notes", stays a plain name.
        for (const char* keyword : {"register ", "note ", "word "})
            if (name.compare(0, std::strlen(keyword), keyword) == 0) {
                statement = Trim(keyword);
                name = Trim(name.substr(std::strlen(keyword)));
            }
        const std::string value = Trim(line.substr(equals + 1));
        if (name.empty())
            return fail("no name before \"=\"");
        // "dword <name> = <n>" stores a named value as the 4-byte number the
        // program keeps its settings in.
        if (name.compare(0, 6, "dword ") == 0) {
            // Handled before the test for a dot, so the name of such a value may contain one
            // without being read as form.copy.field.
            name = Trim(name.substr(6));
            char* end = nullptr;
            const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the number round, so a leading "-" has to be
            // refused by hand. 300 passes and is stored as 2C 01 00 00.
            if (value.empty() || value[0] == '-' || *end != '\0' || n > 0xFFFFFFFFull)
                return fail("\"" + value + "\" for " + name + " is not a whole number");
            std::string bytes(4, '\0');
            for (int i = 0; i < 4; ++i)
                bytes[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
            named.emplace_back(name, bytes);
            continue;
        }

        // "word" lines store a named value of two bytes, low byte first: the
        // interviews' progress words, whose names hold the script's file name.
        if (statement == "word") {
            // This branch must stay ahead of the dot tests below, because a script's file name in
            // the value's name usually holds a dot. 300 is stored as the bytes 2C 01.
            char* end = nullptr;
            const long word = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || word < 0 || word > 0xFFFF)
                return fail("\"" + value + "\" is no word from 0 to 65535");
            const char bytes[2] = {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
            named.emplace_back(name, std::string(bytes, 2));
            continue;
        }
        // Only "register" and "note" can still be set here, and both write to a field, so a name
        // without a dot is refused.
        if (name.find('.') == std::string::npos && !statement.empty())
            return fail("\"" + statement + "\" needs form.copy.field");
        if (name.find('.') == std::string::npos) {
            // The form state owns every "MOD_" value; a source must not
            // write one behind its back.
            if (name.compare(0, 4, "MOD_") == 0)
                return fail("\"" + name + "\" is a value of the form state");
            const std::string text = WithLineBreaks(value);
            // SetValue takes its length as a WORD. The size is tested after the line breaks are
            // put in, as that is the text stored.
            if (text.size() > 0xFFFF)
                return fail("the value of \"" + name + "\" is longer than 65535 bytes");
            named.emplace_back(name, text);
            continue;
        }

        // "<form>.<copy>.<field>!<flag>" sets or clears a field flag.
        std::string fieldName = name;
        // 0 means that the name carries no flag, so it also serves below to detect an unknown flag
        // name.
        BYTE flag = 0;
        if (const size_t bang = name.find('!'); bang != std::string::npos) {
            const std::string which = name.substr(bang + 1);
            fieldName = Trim(name.substr(0, bang));
            static const std::pair<const char*, BYTE> flags[] = {
                {"override", FIELD_OVERRIDDEN},
                {"estimate", FIELD_ESTIMATED},
                {"note", FIELD_HAS_NOTE},
                {"bookkeeper", FIELD_BOOKKEEPER},
            };
            for (const auto& [text, bit] : flags)
                if (which == text)
                    flag = bit;
            if (flag == 0)
                return fail("no field flag \"" + which + "\"");
            if (value != "0" && value != "1")
                return fail("the flag of \"" + fieldName + "\" is not 0 or 1");
        }
        // The part after "!" is already gone, so only the field's own name is split.
        const std::vector<std::string> parts = Split(fieldName, '.');
        if (parts.size() != 3)
            return fail("\"" + name + "\" is not form.copy.field");
        const WORD form = holder.FindForm(parts[0].c_str());
        if (form == 0)
            return fail("no form \"" + parts[0] + "\"");
        long long copy = 0;
        // Copies count from 1 up to the number the form has now. A line cannot create a copy: the
        // third of a form with two is refused.
        if (!ParseInteger(parts[1], 1, holder.QueryForm(COPIES_ALL, form), copy))
            return fail("form \"" + parts[0] + "\" has no copy \"" + parts[1] + "\"");
        // The id found by name is used for the type, the mapping and FieldChanged, while the
        // setters and the stored keys take the number from MapFieldNumber. The two must not be
        // swapped.
        const WORD id = holder.FindFieldId(form, parts[2].c_str());
        if (id == 0)
            return fail("form \"" + parts[0] + "\" has no field \"" + parts[2] + "\"");
        const BYTE type = holder.GetFieldIdType(form, id);
        const BYTE c = static_cast<BYTE>(copy);
        if (!statement.empty()) {
            char key[32];
            // Form, copy, type and number are padded with zeros to three digits, such as "MOD_BD
            // 012 001 003 045". The layout is the key under which the value is stored, so it must
            // not vary.
            std::snprintf(key, sizeof key, "%s %03d %03d %03d %03d",
                          statement == "note" ? "MOD_ND" : "MOD_BD", form, c, type,
                          holder.MapFieldNumber(form, id));
            std::string bytes;
            if (statement == "note") {
                if (const char* cause = NoteValue(value, bytes))
                    return fail(cause);
            } else if (const char* cause = RegisterRow(value, bytes)) {
                return fail("\"" + value + "\" " + cause);
            }
            // Several "register" lines for one field share a key, so a later row is appended to
            // the value already waiting: two lines give one value of 80 bytes.
            auto it = std::find_if(named.begin(), named.end(),
                                   [&](const auto& entry) { return entry.first == key; });
            const std::string& whole =
                it == named.end() ? named.emplace_back(key, bytes).second : (it->second += bytes);
            // The joined value is tested, not the new row alone. At 40 bytes a row, 1638 rows make
            // 65520 bytes and fit, and one more does not.
            if (whole.size() > 0xFFFF)
                return fail(std::string("the value of \"") + key + "\" is longer than 65535 bytes");
            continue;
        }
        if (flag != 0) {
            // A flag line changes the flag alone: it leaves the field's value as it is and does
            // not reach FieldChanged.
            holder.SetFieldFlag(form, c, type, holder.MapFieldNumber(form, id), flag,
                                value == "1" ? 1 : 0);
            continue;
        }
        if (const char* cause =
                SetField(holder, form, c, type, holder.MapFieldNumber(form, id), value))
            return fail("\"" + value + "\" for " + name + " " + cause);
        // Called once the value is in place and for each field in source order, so the order of
        // the lines is also the order in which the form learns of the changes.
        holder.FieldChanged(form, c, id);
    }
    // If this fails, none of the collected named values or saved searches has reached the store.
    if (!holder.SaveState()) {
        error = "the form state cannot be saved";
        return FALSE;
    }
    // The length is passed because the bytes may contain NULs. The cast to WORD cuts nothing off,
    // as longer texts were refused above and the numeric values have 2 or 4 bytes.
    for (const auto& [name, text] : named)
        store.SetValue(name.c_str(), text.data(), static_cast<WORD>(text.size()));
    // A set's hits come on lines after its own, so it is complete only when the whole source has
    // been read.
    for (const auto& set : savedSets)
        store.GetSearchList()->SaveResult(set->state, set->name, set->hits);
    return TRUE;
}

// The version goes out first as a 4-byte number, so a reader has to take it off before the store's
// data. The archive must be open for writing.
void SampleBusiness::Write(CArchive& ar, CQORDataObject& store) {
    ar << static_cast<DWORD>(kVersion);
    // The named values, then the store's to-do list, bookmarks and saved
    // searches.
    store.Serialize(ar);
}
