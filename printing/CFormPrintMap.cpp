/*
 * Builds one printable page from a layout, the row maps it names and the values of the form
 * holder. Load parses the layout, lets LoadMap collect table rows into m_values, and then builds
 * the form the type asks for: attributed text lines, printer text with escapes, or positioned
 * runs. FieldValue supplies the text of a field to all three builders, and while they run the
 * print module can ask GetRowValue for table cells. Load flags can instead choose a ready-made
 * page, which LoadPrintFormPage handles. A failure goes through Fail, which empties the map but
 * keeps the error.
 */
#include "printing/CFormPrintMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/core/CFormModule.h"
#include "controls/util/DaySerial.h"
#include "printing/PclInterpreter.h"
#include "printing/PrintFormFile.h"
#include "printing/PrintItem.h"
#include "printing/RowMapEntry.h"

namespace {

constexpr char kEsc = '\x1B';
// Printer text resets: portrait 6 lines per inch, 10 pitch, the page's
// default font.
const std::string kPageReset =
    std::string() + kEsc + "&l6D" + kEsc + "&k0S" + kEsc + "(0U" + kEsc + "(s0p10h12v0s0b3T";
// The walk that places a field among small-font characters stops here: no
// printed line is longer.
constexpr int kMaxLineWalk = 512;
// LSRFORMS is a plain array of records of this size, so page n starts at (n - 1) * 192.
constexpr size_t kLaserRecordSize = 192;

// flagsA is the low byte and flagsB the high one, so bit 0x04 of flagsB is tested as 0x0400.
WORD FlagWord(const PrintFieldRecord& field) {
    return static_cast<WORD>(field.flagsA | (field.flagsB << 8));
}

// Columns count from 1, and anything lower is taken as 1. A short line is padded with spaces, and
// text already there is overwritten, so the last caller wins: "AB" at column 4 of an empty line
// gives three spaces and then AB.
void Place(std::string& line, int column, const std::string& text) {
    const size_t start = column < 1 ? 0 : static_cast<size_t>(column - 1);
    if (line.size() < start + text.size())
        line.resize(start + text.size(), ' ');
    line.replace(start, text.size(), text);
}

// Positions are stored in 16 bits; without the clamp a negative offset would wrap to a place far
// across the page.
WORD ClampDots(long long value) {
    return static_cast<WORD>(std::clamp<long long>(value, 0, 0xFFFF));
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The format must hold exactly one %lld, and its result must fit in 31 characters or it is cut.
// "&a%lldH" with 300 gives the escape character followed by &a300H.
std::string Escape(const char* format, long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return std::string(1, kEsc) + buffer;
}

} // namespace

// Reset clears m_error as well, so the error is set aside and put back after it. The result is
// false each time, which lets callers return the call itself; in the methods that return int it
// becomes 0.
bool CFormPrintMap::Fail(const std::string& cause, size_t offset) {
    m_error.cause = cause;
    m_error.offset = offset;
    const PrintDataError error = m_error;
    Reset();
    m_error = error;
    return false;
}

const char* CFormPrintMap::Family() const {
    return m_holder ? m_holder->GetText63() : "";
}

bool CFormPrintMap::OpenResources() {
    if (!m_holder || !m_holder->OpenPrintResources())
        return false;
    m_resourcesOpen = true;
    return true;
}

// The flag is set only by a successful open, so each open is matched by one close and a repeated
// call does nothing.
void CFormPrintMap::CloseResources() {
    if (m_resourcesOpen && m_holder)
        m_holder->ClosePrintResources();
    m_resourcesOpen = false;
}

bool CFormPrintMap::ReadEntry(const std::string& name, std::string& out) {
    CResourceFile* file = m_holder ? m_holder->GetPrintFile() : nullptr;
    return file && file->ReadWholeEntry(name.c_str(), out);
}

// The type, flags, forms, copy, title and line range are not touched here; the two loaders set
// what they need of them afterwards.
void CFormPrintMap::Reset() {
    CloseResources();
    ClearLines();
    m_runs.clear();
    m_values.clear();
    m_printerText.clear();
    m_layout = FormLayoutEntry();
    m_rows.clear();
    m_layoutName.clear();
    m_laserName.clear();
    m_targetForm = 0;
    m_targetCopy = 0;
    m_error = PrintDataError();
}

// The ranges are resolved against m_targetCopy, so that must be set first. Copies that have data
// are committed and the others opened, before values are read from them.
void CFormPrintMap::PrepareCopyLists(const std::vector<PrintCopyList>& lists) {
    if (!m_holder)
        return;
    for (const PrintCopyList& list : lists) {
        for (int k = list.FirstFor(m_targetCopy); k <= list.LastFor(m_targetCopy); ++k) {
            // The loop counts in an int because a BYTE counter would wrap at 255 and never pass a
            // range that ends there.
            const BYTE copy = static_cast<BYTE>(k);
            if (m_holder->QueryFormCopy(COPY_HAS_DATA, list.form, copy))
                m_holder->CommitCopy(list.form, copy);
            else
                m_holder->OpenCopy(list.form, copy);
        }
    }
}

// Returns 1 with the page built, or 0 with the map emptied and the error kept. The order matters:
// the layout names the copy lists and maps, the maps must be read before the fields that may ask
// for their cells, and the resource file stays open until the last entry is read.
int CFormPrintMap::Load(WORD type, const char* layoutName, const char* laserName, WORD form,
                        BYTE copy, WORD targetForm, BYTE targetCopy, WORD startLine, WORD flags) {
    if (flags & 0x30)
        return LoadPrintFormPage(type, laserName, form, startLine, flags);
    Reset();
    m_type = type;
    m_flags = flags;
    // At most 10 characters are taken, so a name that fills its field without a terminating null
    // is not read past.
    m_layoutName = layoutName ? std::string(layoutName, strnlen(layoutName, 10)) : std::string();
    m_laserName = laserName ? std::string(laserName, strnlen(laserName, 10)) : std::string();
    m_form = form;
    m_copy = copy;
    m_targetForm = targetForm;
    m_targetCopy = targetCopy;
    m_startLine = startLine;
    m_endLine = 1;
    if (m_holder) {
        CString title;
        m_holder->GetFormCopyTitle(targetForm, targetCopy, title, static_cast<int>(kTitleLength));
        m_title = std::string(static_cast<LPCTSTR>(title)).substr(0, kTitleLength);
    }
    if (!OpenResources())
        return Fail("the print resource file cannot be opened");
    std::string bytes;
    if (!ReadEntry(m_layoutName, bytes))
        return Fail("there is no layout entry " + m_layoutName);
    PrintDataError error;
    if (!m_layout.Parse(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), error))
        return Fail(m_layoutName + ": " + error.cause, error.offset);
    m_rows = m_layout.rows;
    // The copies are prepared before LoadMap reads numbers from them. LoadMap reports its own
    // failure, so the loop only passes it on.
    PrepareCopyLists(m_layout.copyLists);
    for (WORD map : m_layout.maps)
        if (!LoadMap(map))
            return false;
    bool built = false;
    // Type 3 needs both steps: the first makes the printer text and BuildTextPage then adds only
    // the form feed.
    if (type == 2)
        built = BuildRuns();
    else if (type == 3)
        built = BuildPrinterText() && BuildTextPage();
    else
        built = BuildTextPage();
    if (!built)
        return false;
    // The table cells serve only while the fields are being built; after this GetRowValue gives an
    // empty string.
    m_values.clear();
    if (m_holder)
        m_holder->PrepareCopiesForPrint();
    m_layout = FormLayoutEntry();
    CloseResources();
    return 1;
}

// Turns one row map into cells in m_values, appended after those of earlier maps. Each source is a
// range of form copies, and a copy gives a row only if it has data and its test field is not zero.
// Sources under a limit are served first, then whatever copies are left over.
int CFormPrintMap::LoadMap(WORD n) {
    const std::string name = "MAP" + std::to_string(n);
    std::string bytes;
    // Called on its own, the map opens the print resource file for itself.
    const bool openedHere = !m_resourcesOpen && OpenResources();
    const bool read = ReadEntry(name, bytes);
    if (openedHere)
        CloseResources();
    if (!read)
        return Fail("there is no row map " + name);
    RowMapEntry map;
    PrintDataError error;
    if (!map.Parse(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), error))
        return Fail(name + ": " + error.cause, error.offset);
    PrepareCopyLists(map.copyLists);
    if (!m_holder)
        return 1;

    // Both passes below share this counter, so rows are numbered without gaps across the sources
    // of the map.
    WORD row = 0;
    std::vector<int> next(map.sources.size(), 0);
    // next[s] is the copy the source will look at next. A first copy of 0 stands for the target
    // copy alone.
    for (size_t s = 0; s < map.sources.size(); ++s)
        next[s] = map.sources[s].first == 0 ? m_targetCopy : map.sources[s].first;
    // Takes the source's copies from where it stopped while `allowed` rows
    // remain; each copy that gives a row adds the source's columns.
    auto consume = [&](size_t s, long long allowed, long long& taken) {
        const RowMapSource& source = map.sources[s];
        const int last = source.first == 0 ? m_targetCopy : source.last;
        while (next[s] <= last && next[s] <= 255 && taken < allowed) {
            // The step is taken before the tests, so a copy that gives no row is passed for good
            // and does not use up the allowance.
            const BYTE c = static_cast<BYTE>(next[s]++);
            if (!m_holder->QueryFormCopy(COPY_HAS_DATA, source.form, c))
                continue;
            m_holder->FieldChanged(source.form, c, source.fieldId);
            if (m_holder->GetNumericValue(source.form, c, c, source.fieldType, source.field) == 0)
                continue;
            ++taken;
            ++row;
            WORD column = 0;
            for (const RowMapColumn& col : map.columns[s]) {
                // Rows and columns are numbered from 1. A copy number of 0 in the column's address
                // means the copy that gave this row, so one column definition serves all rows.
                RowValue value{col.address, col.decimals, map.mapId, row, ++column};
                if (value.address.copy == 0)
                    value.address.copy = c;
                if (value.address.copy2 == 0)
                    value.address.copy2 = c;
                m_values.push_back(value);
            }
        }
    };
    // The form field at the limit's address says how many rows the sources with the same key may
    // give. A value of zero or less takes none in this pass.
    for (const RowMapLimit& limit : map.limits) {
        ValueAddress a = limit.address;
        if (a.copy == 0)
            a.copy = a.copy2 = m_targetCopy;
        const long long allowed =
            static_cast<LONG>(m_holder->GetNumericValue(a.form, a.copy, a.copy2, a.kind, a.field));
        // The count is shared by all sources with the key: with 5 allowed, a first source that
        // gives 3 rows leaves 2 for the next.
        long long taken = 0;
        for (size_t s = 0; s < map.sources.size() && taken < allowed; ++s)
            if (map.sources[s].key == limit.key)
                consume(s, allowed, taken);
    }
    // The rest follows with no real limit. If a source has four usable copies and its limit took
    // 2, copies 3 and 4 get their rows here, after every limited row.
    for (size_t s = 0; s < map.sources.size(); ++s) {
        long long taken = 0;
        consume(s, 0x7FFFFFFFFFFFFFFFll, taken);
    }
    return 1;
}

// The field is taken by value because it is changed on the way: copy numbers, flags, and whatever
// the print module alters through the pointer. The text comes from the first source that applies,
// in this order: a program value, a scan line, or the form itself. It is then formatted by kind
// and finally by FormatText.
std::string CFormPrintMap::FieldValue(PrintFieldRecord field, WORD* fontKind) {
    CPrintModule* print = CFormModule::GetPrintModule();
    if (m_holder)
        CFormModule::SetFormModule(m_holder);
    // Kind 0 means the default font and stays in force unless the module overrides it.
    if (fontKind) {
        *fontKind = 0;
        if (print)
            print->GetFontKindOverride(fontKind, field.formCode);
    }
    // Filling in both copy numbers makes them equal, so the field takes the single-copy branch
    // below.
    if (field.address.copy == 0)
        field.address.copy = field.address.copy2 = m_targetCopy;
    char text[kPrintTextSize] = {};
    const ValueAddress& a = field.address;
    ValueAddress* rows = m_rows.empty() ? nullptr : m_rows.data();
    if (print && print->UsesProgramValue(field.formCode, m_type)) {
        print->GetProgramValue(text, &field, static_cast<CPrintRowSource*>(this));
    } else if (print && print->HasScanLine(field.formCode, m_type)) {
        print->BuildScanLine(field.formCode, m_type, m_targetCopy, text, &field, rows);
    } else if (!m_holder) {
        text[0] = 0;
    } else if (a.copy == a.copy2) {
        if (a.kind == 3) {
            // Flag 0x0400 widens the date by two characters: a width of 8 becomes 10.
            const int width = field.width + ((FlagWord(field) & 0x0400) ? 2 : 0);
            CString date;
            FormatDateStyled(date, width,
                             static_cast<int>(m_holder->GetDateValue(a.form, a.copy, a.field)));
            std::strncpy(text, date, kPrintTextSize - 1);
        } else {
            m_holder->GetFieldValue(a.form, a.copy, a.kind, a.field, text, kPrintTextSize);
        }
    } else {
        // Two different copy numbers ask for one number over a range of copies, which is printed
        // whole, without decimals.
        const auto number =
            static_cast<LONG>(m_holder->GetNumericValue(a.form, a.copy, a.copy2, a.kind, a.field));
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(number));
    }
    text[kPrintTextSize - 1] = 0;

    WORD flags = FlagWord(field);
    // The kind is read only now, after the value was fetched: the module has the field by pointer
    // and may have changed it, as GetRowValue does with its request.
    const BYTE kind = field.address.kind;
    // A default bit is added only where the layout made no choice among the low three bits. A
    // field of kind 2 with flags 0x0400 goes on as 0x0401, while one with 0x0402 stays as it is.
    if ((kind == 1 || kind == 4 || kind == 7 || kind == 8) && !(flags & 0x0005))
        flags |= 0x0002;
    if ((kind == 2 || kind == 3 || kind == 9) && !(flags & 0x0006))
        flags |= 0x0001;
    field.flagsA = static_cast<BYTE>(flags);
    field.flagsB = static_cast<BYTE>(flags >> 8);
    if (print) {
        const WORD code = field.formCode;
        switch (kind) {
        case 1:
            print->FormatReserved1(code, m_type, m_targetCopy, text, &field, rows);
            break;
        case 2:
            print->FormatNumber(code, m_type, m_targetCopy, text, &field, rows);
            break;
        case 3:
            print->FormatReserved3(code, m_type, m_targetCopy, text, &field, rows);
            break;
        case 4:
            print->FormatSSN(code, m_type, m_targetCopy, text, &field, rows);
            break;
        case 7:
            print->FormatPhone(code, m_type, m_targetCopy, text, &field, rows);
            break;
        case 8:
            print->FormatReserved2(code, m_type, m_targetCopy, text, &field, rows);
            break;
        case 9:
            print->FormatAmount(code, m_type, m_targetCopy, text, &field, rows);
            break;
        default:
            break;
        }
        print->FormatText(code, m_type, m_targetCopy, text, &field, rows);
    }
    text[kPrintTextSize - 1] = 0;
    return text;
}

// For type 1, lays out every line with one attribute per character; the other types get just the
// closing form feed. Attributes are worked out first for all lines, because a field's place
// depends on the small characters before it.
bool CFormPrintMap::BuildTextPage() {
    const bool textPage = m_type == 1;
    if (!textPage) {
        // The printer text already placed every value and fixed line; the
        // text lines only close the page.
        m_lines.Append("\f");
        m_lineCount = static_cast<WORD>(m_lines.Count());
        return true;
    }
    WORD count = m_layout.LaserLines();
    if (count <= m_layout.TextLines())
        count = m_layout.TextLines();
    if (m_startLine != 1)
        m_lines.Append("\f");

    // The marks of each line, in their stored order, and the attribute in
    // force where each line begins: marks carry on from line to line.
    std::vector<std::vector<const PrintAttributeMark*>> marksOf(count + 2);
    for (const PrintAttributeMark& mark : m_layout.marks)
        if (mark.line >= 1 && mark.line <= count)
            marksOf[mark.line].push_back(&mark);
    // Lines are indexed from 1 and the loop below also fills in the line after the last, hence the
    // two extra entries.
    std::vector<BYTE> carry(count + 2, 0);
    for (int line = 1; line <= count; ++line) {
        BYTE current = carry[line];
        for (const PrintAttributeMark* mark : marksOf[line])
            current = mark->attribute;
        carry[line + 1] = current;
    }
    // The attribute of each character index of a line, for the walk below;
    // built once per line so that a hostile layout stays linear.
    auto attributesOf = [&](int line) {
        std::vector<BYTE> at(kMaxLineWalk + 2, carry[line]);
        // Each mark holds to the end of the line until a later one in stored order overwrites it.
        // The test keeps the fill inside the array.
        for (const PrintAttributeMark* mark : marksOf[line])
            if (mark->column <= kMaxLineWalk)
                std::fill(at.begin() + mark->column, at.end(), mark->attribute);
        return at;
    };
    // Turns a field's column, counted in normal widths, into a character index, given that a small
    // character advances 10/17 of a column. On a line all in small type, column 11 is index 18,
    // since 17 small characters fill 10 columns. Without small type the index equals the column; a
    // column the walk doesn't reach is returned unchanged.
    auto translate = [&](const std::vector<BYTE>& at, int column) {
        double position = 1.0;
        for (int k = 1; k <= kMaxLineWalk; ++k) {
            if (std::lround(position) == column)
                return k;
            position += (at[k] & PRINT_ATTR_SMALL) ? 10.0 / 17.0 : 1.0;
        }
        return column;
    };

    // Declared outside the loop because the attribute carries over from one line to the next.
    BYTE current = 0;
    for (int L = 1; L <= count; ++L) {
        std::string line;
        // Fixed text goes first, then text-only fragments, then field values, so a value
        // overwrites any text under it.
        for (const PrintFragment& fragment : m_layout.fixedText)
            if (fragment.line == L)
                Place(line, fragment.column, fragment.text);
        for (const PrintFragment& fragment : m_layout.textOnly)
            if (fragment.line == L)
                Place(line, fragment.column, fragment.text);
        std::vector<BYTE> at;
        for (const PrintFieldRecord& field : m_layout.fields) {
            if (field.line != L)
                continue;
            if (at.empty())
                at = attributesOf(L);
            Place(line, translate(at, field.column == 0 ? 1 : field.column),
                  FieldValue(field, nullptr));
        }
        std::vector<BYTE> attributes;
        // The first column, counted from 1, whose attribute is not settled yet. With marks at 5
        // and 9 on a 12-character line, columns 1 to 4 keep the carried attribute, 5 to 8 take the
        // first mark's and 9 to 12 the second's.
        size_t position = 1;
        for (const PrintAttributeMark* markOfLine : marksOf[L]) {
            const PrintAttributeMark& mark = *markOfLine;
            const size_t column = mark.column == 0 ? 1 : mark.column;
            if (attributes.size() < column - 1)
                attributes.resize(column - 1, current);
            for (size_t i = position; i < column; ++i)
                attributes[i - 1] = current;
            // The maximum keeps a mark stored out of order from moving back over columns already
            // settled.
            position = std::max(position, column);
            current = mark.attribute;
            // The text is padded along with the attributes, so both have the same length when the
            // line is appended.
            if (line.size() < column - 1)
                line.resize(column - 1, ' ');
        }
        if (attributes.size() < line.size())
            attributes.resize(line.size(), current);
        for (size_t i = position; i <= line.size(); ++i)
            attributes[i - 1] = current;
        m_lines.Append(line, attributes);
    }
    m_lines.Append("\f");
    m_lineCount = static_cast<WORD>(std::min<size_t>(m_lines.Count(), 0xFFFF));
    return true;
}

// Writes the values first, each behind its own cursor position, then resets the printer and writes
// the fixed text line by line. Text-only fragments are left out. Without the print module there
// are no positions or font escapes, so that is a failure.
bool CFormPrintMap::BuildPrinterText() {
    CPrintModule* print = CFormModule::GetPrintModule();
    if (!print)
        return Fail("the print module is not loaded");
    const char* family = Family();
    const char* formId = m_laserName.c_str();
    auto fontEscape = [&](int kind) {
        // Kinds 10 and 11 have no escape of their own: the module leaves
        // the buffer as it found it, so nothing is sent.
        if (kind == 10 || kind == 11)
            return std::string();
        char buffer[256] = {};
        print->GetPclFontEscape(kind, family, formId, buffer);
        buffer[sizeof buffer - 1] = 0;
        return std::string(buffer);
    };
    std::string& out = m_printerText;
    out += kPageReset + fontEscape(0);
    for (const PrintFieldRecord& field : m_layout.fields) {
        WORD kind = 0;
        const std::string value = FieldValue(field, &kind);
        if (value.empty())
            continue;
        const int vertical = print->GetRowPosition(family, formId, field.line);
        const bool right = (FlagWord(field) & 0x0001) != 0;
        // The module is given the length of the value, which it needs to place a right-aligned
        // one.
        const int horizontal = print->GetColumnPosition(family, formId, field.column,
                                                        static_cast<int>(value.size()), right);
        // A minus sign would make the printer move relatively.
        out += Escape("&a%lldH", std::max(horizontal, 0));
        out += Escape("&a%lldV", std::max(vertical, 0));
        if (kind != 0)
            out += fontEscape(kind);
        out += value;
        // The default font is restored after each value that changed it, so the next value can
        // rely on it.
        if (kind != 0)
            out += fontEscape(0);
    }
    // Puts the font back to the default and sets the left margin, row and column to 0 before the
    // fixed text.
    out += kPageReset + kEsc + "&a0l0R0C";
    for (int L = 1; L <= m_layout.LaserLines(); ++L) {
        std::string line;
        for (const PrintFragment& fragment : m_layout.fixedText)
            if (fragment.line == L)
                Place(line, fragment.column < 3 ? 1 : fragment.column - 2, fragment.text);
        if (line.empty())
            continue;
        out += Escape("&a%lldC", 1) + Escape("&a%lldR", L - 1) + line;
    }
    return true;
}

// Keeps the runs sorted by font and then by height on the page, while equal ones stay in the order
// they were added. GetRun numbers them in this order, so a number holds only once the page is
// complete.
void CFormPrintMap::AddRun(const PclRecord& description, const std::string& text) {
    auto at = std::upper_bound(m_runs.begin(), m_runs.end(), description,
                               [](const PclRecord& d, const Run& run) {
                                   if (d.font != run.description.font)
                                       return d.font < run.description.font;
                                   return d.y < run.description.y;
                               });
    m_runs.insert(at, Run{description, text});
    m_lineCount = static_cast<WORD>(std::min<size_t>(m_runs.size(), 0xFFFF));
}

// A missing description adds nothing and returns 0; missing text still adds a run, an empty one.
int CFormPrintMap::EmitText(const char* text, const BYTE description[PclRecord::kPackedSize]) {
    if (!description)
        return 0;
    AddRun(PclRecord::Unpack(description), text ? text : "");
    return 1;
}

// Failing here also drops the runs already built, since Fail resets the map.
bool CFormPrintMap::InterpretLaserForm(const BYTE* data, size_t size) {
    if (!PclInterpret(this, data, size))
        return Fail("the laser form " + m_laserName + " cannot be interpreted");
    return true;
}

bool CFormPrintMap::BuildRuns() {
    CPrintModule* print = CFormModule::GetPrintModule();
    const char* family = Family();
    const char* formId = m_laserName.c_str();
    const int xOffset = print ? print->GetHorizontalOffset(family, formId) : 0;
    const int yOffset = print ? print->GetVerticalOffset(family, formId) : 0;
    auto x = [&](int column) { return ClampDots((column < 3 ? 0 : (column - 3) * 30) + xOffset); };
    auto y = [&](int line) { return ClampDots((line - 1) * 50 + yOffset); };
    for (const PrintFragment& fragment : m_layout.fixedText) {
        if (fragment.line <= 1)
            continue;
        PclRecord run;
        run.kind = PclRecord::kText;
        run.x = x(fragment.column);
        run.y = y(fragment.line);
        AddRun(run, fragment.text);
    }
    for (const PrintFieldRecord& field : m_layout.fields) {
        if (field.line <= 1)
            continue;
        WORD kind = 0;
        const std::string value = FieldValue(field, &kind);
        // Trimming serves only to find blank values; the run keeps its spaces, so the text does
        // not shift.
        if (Trimmed(value).empty())
            continue;
        PclRecord run;
        run.kind = PclRecord::kText;
        run.font = kind;
        run.x = x(field.column);
        run.y = y(field.line);
        AddRun(run, value);
    }
    std::string form;
    if (!ReadEntry(m_laserName, form))
        return Fail("there is no laser form " + m_laserName);
    return InterpretLaserForm(reinterpret_cast<const BYTE*>(form.data()), form.size());
}

// Loads a ready-made page with no layout or fields. Flag 0x10 takes it from the print resource
// file, with the title from LSRFORMS; otherwise a print-form file gives both title and page. Only
// type 2 interprets the page data; other types get a single form feed.
int CFormPrintMap::LoadPrintFormPage(WORD type, const char* name, WORD page, WORD startLine,
                                     WORD flags) {
    Reset();
    m_type = type;
    m_flags = flags;
    m_startLine = startLine;
    m_form = page;
    // A downloaded file's base name may be longer than a laser form's name.
    m_laserName =
        name ? std::string(name, strnlen(name, sizeof PrintItem::laserName)) : std::string();
    m_endLine = 1;
    const bool resourcePage = (flags & 0x10) != 0;
    const CString programDir = m_holder ? m_holder->GetProgramDir() : CString();
    const CString path = PrintFormFile::Path(m_laserName.c_str(), programDir);
    if (resourcePage) {
        if (!OpenResources())
            return Fail("the print resource file cannot be opened");
        std::string records;
        if (!ReadEntry("LSRFORMS", records))
            return Fail("there is no entry LSRFORMS");
        // Page 3 starts at byte 384. For page 0 the subtraction wraps, which is why the page
        // number is tested before the range.
        const size_t start = (static_cast<size_t>(page) - 1) * kLaserRecordSize;
        if (page < 1 || start + kLaserRecordSize > records.size())
            return Fail("LSRFORMS holds no record " + std::to_string(page), start);
        const char* title = records.data() + start;
        // The title ends at the first null, or at the end of the record if there is none.
        m_title = std::string(title, strnlen(title, kLaserRecordSize)).substr(0, kTitleLength);
    } else {
        BYTE raw[PrintFormHeader::kSize] = {};
        if (!PrintFormFile::ReadHeader(path, raw))
            return Fail("the print-form file cannot be read");
        PrintFormHeader header;
        PrintDataError error;
        if (!header.Parse(raw, sizeof raw, error))
            return Fail(error.cause, error.offset);
        m_title = header.displayTitle;
    }
    if (type == 2) {
        std::vector<BYTE> data;
        if (resourcePage) {
            std::string bytes;
            if (!ReadEntry(m_laserName, bytes))
                return Fail("there is no laser form " + m_laserName);
            data.assign(bytes.begin(), bytes.end());
            CloseResources();
        } else {
            PrintDataError error;
            if (!PrintFormFile::Prepare(data, path, page, false, nullptr, error))
                return Fail(error.cause, error.offset);
        }
        // InterpretLaserForm has already recorded the error and reset the map.
        if (!InterpretLaserForm(data.data(), data.size()))
            return 0;
    } else {
        m_lines.Append("\f");
        m_lineCount = 1;
    }
    // For type 2 resource pages the file is closed already and this does nothing.
    CloseResources();
    return 1;
}

// A cell with form 0 is a total over its own map: copy to copy2 are then row numbers and kind is a
// column number. Copy 1, copy2 5 and kind 2 add up column 2 of rows 1 to 5. Other totals are left
// out of the sum, so it cannot refer to itself. The holder must be set, which GetRowValue checks.
long long CFormPrintMap::RowNumber(const RowValue& entry) const {
    const ValueAddress& a = entry.address;
    if (a.form != 0)
        return static_cast<LONG>(
            m_holder->GetNumericValue(a.form, a.copy, a.copy2, a.kind, a.field));
    long long total = 0;
    for (const RowValue& other : m_values)
        if (other.mapId == entry.mapId && other.address.form != 0 && other.row >= a.copy &&
            other.row <= a.copy2 && other.column == a.kind)
            total += static_cast<LONG>(m_holder->GetNumericValue(
                other.address.form, other.address.copy, other.address.copy2, other.address.kind,
                other.address.field));
    return total;
}

// Reads the request's address in table terms: form is the map id, copy to copy2 the rows and kind
// the column. The kind and decimals of the cell found are written back into the request, so that
// the caller can format the text. If nothing matches, out is an empty string.
void CFormPrintMap::GetRowValue(char* out, DWORD size, PrintFieldRecord* request) {
    if (!out || size == 0)
        return;
    out[0] = 0;
    if (!request || m_values.empty() || !m_holder)
        return;
    // A copy, because the loops write to request->address.kind and would otherwise compare later
    // cells with the changed value.
    const ValueAddress ask = request->address;
    char text[kPrintTextSize] = {};
    if (ask.copy == ask.copy2) {
        for (const RowValue& entry : m_values) {
            if (entry.mapId != ask.form || entry.row != ask.copy || entry.column != ask.kind)
                continue;
            const ValueAddress& a = entry.address;
            if (a.form == 0 || a.copy != a.copy2) {
                std::snprintf(text, sizeof text, "%lld", RowNumber(entry));
            } else if (a.kind == 3) {
                CString date;
                FormatDateStyled(date, request->width,
                                 static_cast<int>(m_holder->GetDateValue(a.form, a.copy, a.field)));
                std::strncpy(text, date, sizeof text - 1);
            } else {
                m_holder->GetFieldValue(a.form, a.copy, a.kind, a.field, text, sizeof text);
                CPrintModule* print = CFormModule::GetPrintModule();
                if (print && print->HasJoinedText(request->formCode)) {
                    // The module gets a copy of the address, so the stored cell cannot be changed
                    // through the pointer.
                    ValueAddress address = a;
                    print->AppendJoinedText(request->formCode, text, &address);
                }
            }
            request->address.kind = a.kind;
            request->decimals = entry.decimals;
            break;
        }
    } else {
        long long sum = 0;
        bool any = false;
        for (const RowValue& entry : m_values) {
            if (entry.mapId != ask.form || entry.row < ask.copy || entry.row > ask.copy2 ||
                entry.column != ask.kind)
                continue;
            // With several rows, the last matching cell decides the kind and decimals handed back.
            sum += RowNumber(entry);
            request->address.kind = entry.address.kind;
            request->decimals = entry.decimals;
            any = true;
        }
        // A range without any cell stays empty instead of printing 0.
        if (any)
            std::snprintf(text, sizeof text, "%lld", sum);
    }
    text[sizeof text - 1] = 0;
    std::strncpy(out, text, size - 1);
    out[size - 1] = 0;
}

// Runs are numbered from 1. For a number out of range the text is empty and the description all
// zeros.
void CFormPrintMap::GetRun(char* out, BYTE info[kRunInfoSize], WORD n) {
    if (out)
        out[0] = 0;
    if (info)
        std::memset(info, 0, kRunInfoSize);
    if (n < 1 || n > m_runs.size())
        return;
    const Run& run = m_runs[n - 1];
    CopyText(run.text, out);
    if (info)
        run.description.Pack(info);
}

// The buffer must have room for the whole text and its terminating null; GetPrinterTextLength
// gives that size. One byte is written even when there is no text.
void CFormPrintMap::GetPrinterText(char* out) {
    if (!out)
        return;
    std::memcpy(out, m_printerText.c_str(), m_printerText.size() + 1);
}

size_t CFormPrintMap::GetPrinterTextLength() {
    return m_printerText.empty() ? 0 : m_printerText.size() + 1;
}
