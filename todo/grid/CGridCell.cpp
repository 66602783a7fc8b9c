/*
 * Holds one cell's text, typed value, look, join and raw data, with a marker for each part that is
 * not set. The text leads: the typed setters format into it, and the number and bool getters parse
 * it again. CopyFrom takes another cell's settings, unset ones included, while MergeFrom lays only
 * the set ones over this cell, so cells can be stacked as defaults and overrides. Kinds are 1 for
 * bool, 2 for number, 3 for date and 4 for time.
 */
#include "todo/grid/CGridCell.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/gdi/CGdiObject.h"

CGridCell::CGridCell() = default;

void CGridCell::Reset() {
    // The number is cleared too: a cell type reading it after a reset must
    // not see what the previous value left behind.
    *this = CGridCell();
}

int CGridCell::CopyFrom(const CGridCell& s) {
    if (&s == this)
        return 0;
    m_text = s.m_text;
    m_mask = s.m_mask;
    m_label = s.m_label;
    m_kind = s.m_kind;
    // A source without a kind passes on that it has none, but this cell's old number, words and
    // decimals stay.
    if (s.m_kind >= 0) {
        m_number = s.m_number;
        m_valueWord1 = s.m_valueWord1;
        m_decimals = s.m_decimals;
        m_valueWord2 = s.m_valueWord2;
    }
    m_extraValue = s.m_extraValue;
    m_rangeSet = s.m_rangeSet;
    m_rangeLow = s.m_rangeLow;
    m_rangeHigh = s.m_rangeHigh;
    m_textColor = s.m_textColor;
    m_backColor = s.m_backColor;
    m_hTextColor = s.m_hTextColor;
    m_hBackColor = s.m_hBackColor;
    m_alignment = s.m_alignment;
    m_border = s.m_border;
    m_handle = s.m_handle;
    m_font = s.m_font;
    m_bitmap = s.m_bitmap;
    m_readOnly = s.m_readOnly;
    m_cellType = s.m_cellType;
    m_cellTypeParam = s.m_cellTypeParam;
    m_joined = s.m_joined;
    // The join numbers mean something only while the flag is set.
    if (s.m_joined) {
        m_joinStart = s.m_joinStart;
        m_joinCol = s.m_joinCol;
        m_joinRow = s.m_joinRow;
    }
    m_sourceCol = s.m_sourceCol;
    m_sourceIndex = s.m_sourceIndex;
    m_dataPresent = s.m_dataPresent;
    // The bytes are copied and the old ones replaced, so a pointer from an earlier AllocData here
    // is no longer valid.
    m_data = s.m_dataPresent ? s.m_data : std::vector<BYTE>();
    return 0;
}

// Unset is an empty string, a negative number, kNoColor or a null handle. A read-only value of 0
// is therefore set and overrides a 1 below it, while an empty text can not blank out the text
// underneath.
int CGridCell::MergeFrom(const CGridCell& s) {
    if (&s == this)
        return 0;
    if (!s.m_text.IsEmpty())
        m_text = s.m_text;
    if (!s.m_mask.IsEmpty())
        m_mask = s.m_mask;
    if (!s.m_label.IsEmpty())
        m_label = s.m_label;
    // The number, words and decimals travel with the kind; without one none of them is taken.
    if (s.m_kind >= 0) {
        m_kind = s.m_kind;
        m_number = s.m_number;
        m_valueWord1 = s.m_valueWord1;
        m_decimals = s.m_decimals;
        m_valueWord2 = s.m_valueWord2;
    }
    if (s.m_extraValue >= 0)
        m_extraValue = s.m_extraValue;
    if (s.m_alignment >= 0)
        m_alignment = s.m_alignment;
    if (s.m_border >= 0)
        m_border = s.m_border;
    if (s.m_readOnly >= 0)
        m_readOnly = s.m_readOnly;
    if (s.m_cellType >= 0)
        m_cellType = s.m_cellType;
    if (s.m_cellTypeParam >= 0)
        m_cellTypeParam = s.m_cellTypeParam;
    if (s.m_sourceCol >= 0)
        m_sourceCol = s.m_sourceCol;
    if (s.m_sourceIndex >= 0)
        m_sourceIndex = s.m_sourceIndex;
    // The bounds count only with their flag, so a range meant to be merged needs SetRangeFlag as
    // well as SetRange.
    if (s.m_rangeSet >= 0) {
        m_rangeSet = s.m_rangeSet;
        m_rangeLow = s.m_rangeLow;
        m_rangeHigh = s.m_rangeHigh;
    }
    if (s.m_textColor != kNoColor)
        m_textColor = s.m_textColor;
    if (s.m_backColor != kNoColor)
        m_backColor = s.m_backColor;
    if (s.m_hTextColor != kNoColor)
        m_hTextColor = s.m_hTextColor;
    if (s.m_hBackColor != kNoColor)
        m_hBackColor = s.m_hBackColor;
    if (s.m_handle)
        m_handle = s.m_handle;
    if (s.m_font)
        m_font = s.m_font;
    if (s.m_bitmap)
        m_bitmap = s.m_bitmap;
    // A join can be added by merging but not removed; that takes ClearJoin.
    if (s.m_joined) {
        m_joined = 1;
        m_joinStart = s.m_joinStart;
        m_joinCol = s.m_joinCol;
        m_joinRow = s.m_joinRow;
    }
    if (s.m_dataPresent) {
        m_data = s.m_data;
        m_dataPresent = 1;
    }
    return 0;
}

int CGridCell::SetText(LPCTSTR text) {
    m_text = text;
    return 0;
}
int CGridCell::AppendText(LPCTSTR text) {
    m_text += text;
    return 0;
}
int CGridCell::GetText(CString& text) const {
    text = m_text;
    return 0;
}
int CGridCell::SetMask(LPCTSTR mask) {
    m_mask = mask;
    return 0;
}
int CGridCell::GetMask(CString& mask) const {
    mask = m_mask;
    return 0;
}
int CGridCell::SetLabel(LPCTSTR label) {
    m_label = label;
    return 0;
}
int CGridCell::GetLabel(CString& label) const {
    label = m_label;
    return 0;
}

int CGridCell::SetBool(int value) {
    m_number = value;
    m_kind = 1;
    m_text = value ? "True" : "False";
    return 0;
}

// "True" and "12" give 1; "0", "False" and an empty text give 0, as does any other word, because
// atol finds no number in it.
int CGridCell::GetBool() const {
    if (m_text.IsEmpty())
        return 0;
    if (m_text[0] == 'T' || m_text[0] == 't')
        return 1;
    return std::atol(m_text) != 0 ? 1 : 0;
}

// Judges by the first character alone: 0, F or f gives 0, and anything else gives 1, null and
// empty text included.
int CGridCell::ParseBool(LPCTSTR text, int& value) const {
    char c = text ? text[0] : 0;
    value = (c == '0' || c == 'F' || c == 'f') ? 0 : 1;
    return 0;
}

int CGridCell::SetNumber(double value) {
    char buf[400];
    // With 2 decimals, 3.14159 becomes "3.14"; unset decimals round to a whole number. The full
    // value stays in m_number, but GetNumber reads the text and returns 3.14.
    std::snprintf(buf, sizeof buf, "%1.*f", m_decimals < 0 ? 0 : int(m_decimals), value);
    m_text = buf;
    m_number = value;
    m_kind = 2;
    return 0;
}

// Does not reformat the text, so it has to come before the SetNumber it is meant for.
int CGridCell::SetDecimals(int decimals) {
    m_decimals = static_cast<short>(decimals);
    return 0;
}

// Parses the text on each call, so a number given through SetText works too. Parsing stops at the
// first character that does not fit: "1,234" gives 1.
double CGridCell::GetNumber() const {
    return std::atof(m_text);
}
int CGridCell::GetNumber(double& value) const {
    value = GetNumber();
    return 0;
}
int CGridCell::GetNumber(float& value) const {
    value = static_cast<float>(GetNumber());
    return 0;
}
long CGridCell::GetLong() const {
    return std::atol(m_text);
}
int CGridCell::GetInt() const {
    return static_cast<int>(std::atol(m_text));
}

// Filters typed text down to digits, minus signs and the first point, then converts it. With 2
// decimals "$1,234.567" becomes "1234.56", cut off and not rounded. Null or empty text gives 0.
int CGridCell::ParseNumber(LPCTSTR text, double& value) const {
    std::string kept;
    bool point = false;
    int decimals = 0;
    for (const char* p = text ? text : ""; *p; ++p) {
        char c = *p;
        if (c >= '0' && c <= '9') {
            if (point) {
                // Unset decimals are negative, so every digit after the point is dropped then, as
                // with 0.
                if (decimals >= m_decimals)
                    continue;
                ++decimals;
            }
            kept += c;
        } else if (c == '-') {
            kept += c;
        } else if (c == '.' && !point) {
            point = true;
            kept += c;
        }
    }
    value = std::atof(kept.c_str());
    return 0;
}

static CString FormatTm(const char* format, const std::tm& t) {
    char buf[64];
    size_t n = std::strftime(buf, sizeof buf, format, &t);
    // strftime returns 0 when the text does not fit and leaves the buffer undefined; passing the
    // length turns that into an empty string.
    return CString(buf, static_cast<int>(n));
}

// Day 31, month 12, year 1999 go into the tm as 31, 11 and 99, since it counts months from 0 and
// years from 1900. The text follows the C locale in force.
int CGridCell::SetDate(int day, int month, int year) {
    m_dateTime[0] = static_cast<short>(day);
    m_dateTime[1] = static_cast<short>(month);
    m_dateTime[2] = static_cast<short>(year);
    m_kind = 3;
    std::tm t{};
    t.tm_mday = day;
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    m_text = FormatTm("%x", t);
    return 0;
}
int CGridCell::GetDate(int& day, int& month, int& year) const {
    day = m_dateTime[0];
    month = m_dateTime[1];
    year = m_dateTime[2];
    return 0;
}
// Shares its three fields with SetDate, so a cell holds a date or a time, not both, and the kind
// tells which one.
int CGridCell::SetTime(int seconds, int minutes, int hours) {
    m_dateTime[0] = static_cast<short>(seconds);
    m_dateTime[1] = static_cast<short>(minutes);
    m_dateTime[2] = static_cast<short>(hours);
    m_kind = 4;
    std::tm t{};
    t.tm_sec = seconds;
    t.tm_min = minutes;
    t.tm_hour = hours;
    m_text = FormatTm("%X", t);
    return 0;
}
int CGridCell::GetTime(int& seconds, int& minutes, int& hours) const {
    seconds = m_dateTime[0];
    minutes = m_dateTime[1];
    hours = m_dateTime[2];
    return 0;
}

int CGridCell::SetTriple1(int a, int b, int c) {
    m_triple1[0] = static_cast<short>(a);
    m_triple1[1] = static_cast<short>(b);
    m_triple1[2] = static_cast<short>(c);
    return 0;
}
int CGridCell::GetTriple1(int& a, int& b, int& c) const {
    a = m_triple1[0];
    b = m_triple1[1];
    c = m_triple1[2];
    return 0;
}
int CGridCell::SetTriple2(int a, int b, int c) {
    m_triple2[0] = static_cast<short>(a);
    m_triple2[1] = static_cast<short>(b);
    m_triple2[2] = static_cast<short>(c);
    return 0;
}
int CGridCell::GetTriple2(int& a, int& b, int& c) const {
    a = m_triple2[0];
    b = m_triple2[1];
    c = m_triple2[2];
    return 0;
}

// Leaves the range flag alone; the bounds are stored without checking their order.
int CGridCell::SetRange(double low, double high) {
    m_rangeLow = low;
    m_rangeHigh = high;
    return 0;
}
int CGridCell::GetRangeLow(int& low) const {
    // The fraction is cut off: a bound of 9.9 reads as 9.
    low = static_cast<int>(m_rangeLow);
    return 0;
}
int CGridCell::GetRangeHigh(int& high) const {
    high = static_cast<int>(m_rangeHigh);
    return 0;
}
int CGridCell::GetRangeLow(double& low) const {
    low = m_rangeLow;
    return 0;
}
int CGridCell::GetRangeHigh(double& high) const {
    high = m_rangeHigh;
    return 0;
}
int CGridCell::SetRangeFlag(int flag) {
    m_rangeSet = static_cast<short>(flag);
    return 0;
}

// Changes only the kind; text and number stay as they were.
int CGridCell::SetKind(int kind) {
    m_kind = kind;
    return 0;
}
int CGridCell::SetValueWords(int word1, int word2) {
    m_valueWord1 = static_cast<short>(word1);
    m_valueWord2 = static_cast<short>(word2);
    return 0;
}
int CGridCell::SetExtraValue(int value) {
    m_extraValue = static_cast<short>(value);
    return 0;
}
int CGridCell::SetTextColor(COLORREF c) {
    m_textColor = c;
    return 0;
}
int CGridCell::SetBackColor(COLORREF c) {
    m_backColor = c;
    return 0;
}
int CGridCell::SetHTextColor(COLORREF c) {
    m_hTextColor = c;
    return 0;
}
int CGridCell::SetHBackColor(COLORREF c) {
    m_hBackColor = c;
    return 0;
}
// Places something of `size` between low and high. From 0 to 100 with size 20 and margin 3 it
// starts at 40 centred, 77 at the far end and 3 otherwise. Centring is tested first, so it wins
// when both bits are set, and it ignores the margin.
int CGridCell::AlignedStart(int align, bool vertical, int low, int high, int size, int margin) {
    if (align & (vertical ? AlignVCenter : AlignCenter))
        return low + (high - low - size) / 2;
    if (align & (vertical ? AlignBottom : AlignRight))
        return high - margin - size;
    return low + margin;
}

int CGridCell::SetAlignment(int alignment) {
    m_alignment = static_cast<short>(alignment);
    return 0;
}
int CGridCell::SetBorder(int border) {
    m_border = static_cast<short>(border);
    return 0;
}
// Stores the bare handle, so the GDI object must stay alive for as long as it is used through the
// cell.
int CGridCell::SetHandle(HGDIOBJ handle) {
    m_handle = handle;
    return 0;
}
// A null object clears the handle, which MergeFrom then treats as not set.
int CGridCell::SetHandle(const CGdiObject* object) {
    return SetHandle(object ? object->GetSafeHandle() : nullptr);
}
int CGridCell::SetFont(HFONT font) {
    m_font = font;
    return 0;
}
int CGridCell::SetFont(const CGdiObject* font) {
    return SetFont(font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr);
}
int CGridCell::SetBitmap(HBITMAP bitmap) {
    m_bitmap = bitmap;
    return 0;
}
int CGridCell::SetBitmap(const CGdiObject* bitmap) {
    return SetBitmap(bitmap ? static_cast<HBITMAP>(bitmap->GetSafeHandle()) : nullptr);
}
int CGridCell::SetReadOnly(int value) {
    m_readOnly = static_cast<short>(value);
    return 0;
}
int CGridCell::SetCellType(int id) {
    m_cellType = id;
    return 0;
}
int CGridCell::SetCellTypeEx(int param) {
    m_cellTypeParam = param;
    return 0;
}
int CGridCell::SetSourceCol(int col) {
    // Kept as a short, so a column has to stay within 32767; a negative one counts as unset in
    // MergeFrom.
    m_sourceCol = static_cast<short>(col);
    return 0;
}
int CGridCell::SetSourceIndex(int index) {
    m_sourceIndex = static_cast<short>(index);
    return 0;
}

int CGridCell::SetJoin(int start, int col, int row) {
    m_joined = 1;
    m_joinStart = start;
    m_joinCol = col;
    m_joinRow = row;
    return 0;
}
int CGridCell::GetJoin(int& start, int& col, int& row) const {
    // Without a join the outputs are left untouched, so the caller has to check for 1 before using
    // them.
    if (!m_joined)
        return 1;
    start = m_joinStart;
    col = m_joinCol;
    row = m_joinRow;
    return 0;
}
int CGridCell::ClearJoin() {
    m_joined = 0;
    return 0;
}

// Drops the old data first, so a length of 0 or less leaves the cell without any and returns null.
// The pointer goes into the cell's own storage and holds until the data is replaced or freed.
BYTE* CGridCell::AllocData(int length) {
    FreeData();
    if (length <= 0)
        return nullptr;
    m_data.assign(static_cast<size_t>(length), 0);
    m_dataPresent = 1;
    return m_data.data();
}
int CGridCell::FreeData() {
    m_data.clear();
    // clear alone keeps the memory reserved; this asks for it to be given back.
    m_data.shrink_to_fit();
    m_dataPresent = 0;
    return 0;
}
