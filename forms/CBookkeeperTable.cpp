/*
 * Keeps a register's rows in one fixed buffer of kMaxRows and answers the spreadsheet window's
 * questions about text, widths, formats and limits. Setup must come before LoadData, which creates
 * the buffer and fills it from the holder's values under the key; until then the row methods find
 * no rows. An edit is checked by ValidateCell and written by SetCellText, and SaveData writes the
 * used rows back and reports the total through the Result pointer. Amounts are whole cents in the
 * rows, while m_total caches their sum in currency units and has to be recalculated whenever an
 * amount changes.
 */
#include "forms/CBookkeeperTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "controls/util/CDate.h"
#include "forms/CSpreadSheetWindow.h"
#include "platform/framework/MessageBox.h"
#include "platform/gdi/GdiDefs.h"

namespace {

// Two less than the 32-byte field, so a terminating NUL always has room.
constexpr int kDescriptionLimit = 30;

// A set top bit counts as no date, so 0x80000001 is treated like 0.
BOOL HasDate(uint32_t date) {
    return date != 0 && !(date & 0x80000000u);
}

} // namespace

CBookkeeperTable::CBookkeeperTable() : CSpreadSheetData("Bookkeeper") {
    LOGFONT lf{};
    m_headerFont.CreateFontIndirect(&lf);
    m_cellFont.CreateFontIndirect(&lf);
}

CBookkeeperTable::~CBookkeeperTable() = default;

// Only the pointers are kept, nothing is owned: result and holder must stay valid until the last
// SaveData. A null key becomes an empty one.
void CBookkeeperTable::Setup(Result* result, LPCTSTR key, CFormModule* holder, WORD form, BYTE copy,
                             BYTE fieldType, WORD field) {
    m_pResult = result;
    m_key = key ? key : "";
    m_pHolder = holder;
    m_form = form;
    m_copy = copy;
    m_fieldType = fieldType;
    m_field = field;
}

// Null without a holder. LoadData then starts with an empty register, and SaveData skips the
// storage but still reports the total.
CQORDataObject* CBookkeeperTable::Values() const {
    return m_pHolder ? m_pHolder->GetBoundValues() : nullptr;
}

CWnd* CBookkeeperTable::MessageOwner() const {
    return m_pWindow;
}

BOOL CBookkeeperTable::LoadRows(const void* bytes, size_t size) {
    if (!m_rows)
        return FALSE;
    // Clearing the whole buffer first leaves the rows after the stored ones empty and wipes what
    // an earlier load left behind.
    std::memset(m_rows.get(), 0, sizeof(BookkeeperRow) * kMaxRows);
    m_firstEmptyRow = 0;
    // The division drops an incomplete last row: 100 bytes give 2 rows, and the remaining 20 bytes
    // are ignored.
    const size_t count = std::min<size_t>(size / sizeof(BookkeeperRow), kMaxRows);
    if (bytes && count)
        std::memcpy(m_rows.get(), bytes, count * sizeof(BookkeeperRow));
    for (size_t i = 0; i < count; ++i) {
        // Without a NUL in its 32 bytes the text would run on into the amount. Clearing the last
        // two bytes leaves 30 characters and an end.
        char* text = m_rows[i].description;
        // A description that runs to the row's end is cut to what can be typed.
        if (!std::memchr(text, 0, sizeof m_rows[i].description))
            std::memset(text + kDescriptionLimit, 0,
                        sizeof m_rows[i].description - kDescriptionLimit);
    }
    // The cursor starts on the first row with nothing in it: an empty row
    // among the stored ones, else the one after them.
    m_firstEmptyRow = 0;
    // HasDate is used here in place of IsEmpty so that a row holding nothing but a damaged date
    // counts as free. If all rows are in use, the cursor stays at row 0.
    for (int i = 0; i < kMaxRows; ++i) {
        const BookkeeperRow& r = m_rows[i];
        if (!HasDate(r.date) && r.amount == 0 && r.description[0] == 0) {
            m_firstEmptyRow = i;
            break;
        }
    }
    RecalcTotal();
    return TRUE;
}

BOOL CBookkeeperTable::LoadData(LPCTSTR) {
    // The nothrow form returns null when memory is short, which the next test relies on. The new
    // rows hold indeterminate bytes until LoadRows clears them.
    m_rows.reset(new (std::nothrow) BookkeeperRow[kMaxRows]);
    if (!m_rows) {
        ::MessageBox(nullptr, "Unable to load bookkeeper due to low memory.", "Bookkeeper",
                     MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::string stored;
    if (CQORDataObject* values = Values()) {
        const WORD size = values->GetValueSize(m_key);
        // A value shorter than one row, or one that cannot be read, gives an empty register and
        // not a failure.
        if (size >= sizeof(BookkeeperRow)) {
            stored.resize(size);
            if (!values->GetValue(m_key, stored.data()))
                stored.clear();
        }
    }
    return LoadRows(stored.data(), stored.size());
}

// Returns everything up to the last used row, with empty rows in between kept so that each entry
// returns to its place: with only rows 0 and 2 filled the result is 3 rows, 120 bytes.
std::string CBookkeeperTable::StoredBytes() {
    if (!m_rows)
        return {};
    int last = -1;
    for (int i = 0; i < kMaxRows; ++i) {
        // Damaged dates are set to 0 in the buffer itself, because IsEmpty compares the date with
        // 0 and would otherwise count such a row as used.
        if (m_rows[i].date & 0x80000000u)
            m_rows[i].date = 0;
        if (!m_rows[i].IsEmpty())
            last = i;
    }
    if (last < 0)
        return {};
    return std::string(reinterpret_cast<const char*>(m_rows.get()),
                       static_cast<size_t>(last + 1) * sizeof(BookkeeperRow));
}

BOOL CBookkeeperTable::SaveData(LPCTSTR) {
    if (!m_rows)
        return FALSE;
    const std::string bytes = StoredBytes();
    CQORDataObject* values = Values();
    // The result is built locally and handed over at the end, so a failed store leaves the
    // caller's copy untouched.
    Result result;
    if (!bytes.empty()) {
        // A full register takes 400 * 40 = 16000 bytes, so the size fits a WORD.
        if (values && !values->SetValue(m_key, bytes.data(), static_cast<WORD>(bytes.size())))
            return FALSE;
        result.flags = 3;
        result.value = GetWholeTotal();
        result.cents = GetTotalCents();
    } else {
        // An empty register is stored as no value at all, and the result carries a total of 0.
        if (values)
            values->RemoveValue(m_key);
        result.flags = 1;
    }
    if (m_pResult)
        *m_pResult = result;
    return TRUE;
}

LONG CBookkeeperTable::GetWholeTotal() const {
    const double total = m_total;
    // The cast cuts toward zero, so half a unit is added in the direction of the sign: 2.5 gives 3
    // and -2.5 gives -3.
    return total == 0 ? 0 : static_cast<LONG>(total >= 0 ? total + 0.5 : total - 0.5);
}

LONGLONG CBookkeeperTable::GetTotalCents() const {
    // The sum is 64 bits wide because 400 amounts of 32 bits can exceed a LONG. It is taken from
    // the rows and not from the cached m_total.
    LONGLONG cents = 0;
    if (m_rows)
        for (int i = 0; i < kMaxRows; ++i)
            cents += m_rows[i].amount;
    return cents;
}

// Must follow any change made to amounts through GetRows, since the footer and ValidateCell read
// the cached total.
void CBookkeeperTable::RecalcTotal() {
    m_total = static_cast<double>(GetTotalCents()) / 100.0;
}

int CBookkeeperTable::CountRows() const {
    int count = 0;
    if (m_rows)
        for (int i = 0; i < kMaxRows; ++i)
            count += m_rows[i].IsEmpty() ? 0 : 1;
    return count;
}

// The buffer is kept and the total reset directly, without a new sum; the first empty row found at
// load time is not updated.
void CBookkeeperTable::ClearAll() {
    if (m_rows)
        std::memset(m_rows.get(), 0, sizeof(BookkeeperRow) * kMaxRows);
    m_total = 0.0;
}

// The pointer leads into the buffer and is no longer valid after another LoadData.
const BookkeeperRow* CBookkeeperTable::GetRow(int row) const {
    if (!m_rows || row < 0 || row >= kMaxRows)
        return nullptr;
    return &m_rows[row];
}

int CBookkeeperTable::GetRowHeight() {
    return 20;
}

int CBookkeeperTable::GetColWidth(int col) {
    double width = 96;
    switch (col) {
    case kNumberCol:
        width = 30;
        break;
    case kDateCol:
        width = 80;
        break;
    case kDescriptionCol:
        width = 210;
        break;
    case kAmountCol:
        width = 121;
        break;
    default:
        break;
    }
    // At scale 1.25 the date column gets 80 / 1.25 = 64 pixels; the amount column gets 96 after
    // cutting 96.8, less 5, so 91. The final bound keeps a large scale from giving a width of 0 or
    // less.
    int pixels = static_cast<int>(width / m_scale);
    if (col == kAmountCol && m_scale != 1.0)
        pixels -= 5;
    return std::max(1, pixels);
}

int CBookkeeperTable::GetTotalWidth() {
    int total = 0;
    for (int c = 0; c < kColumns; ++c)
        total += GetColWidth(c);
    return total;
}

void CBookkeeperTable::GetCellText(int row, int col, CString& text) {
    text.Empty();
    const BookkeeperRow* r = GetRow(row);
    if (!r)
        return;
    switch (col) {
    case kNumberCol:
        text.Format("%i", row + 1);
        break;
    case kDateCol:
        // A missing or damaged date leaves the cell blank.
        if (HasDate(r->date)) {
            char buffer[64] = {};
            CDate::Format(CDate(r->date), buffer, sizeof buffer, CDate::STYLE_SHORT_YYYY);
            text = buffer;
        }
        break;
    case kDescriptionCol:
        // The length is bounded by the field, so reading stops at its end even without a NUL.
        text = CString(r->description,
                       static_cast<int>(strnlen(r->description, sizeof r->description)));
        break;
    case kAmountCol:
        // An amount of 0 is shown as a blank cell. ParseAmount reads a blank as 0, so committing
        // such a cell unedited changes nothing.
        if (r->amount != 0)
            text = FormatAmount(r->amount / 100.0);
        // The footer's total follows every amount shown.
        RedrawFooter();
        break;
    default:
        break;
    }
}

// Returns 1 if the stored value changed and 0 if it stayed the same or the cell cannot be written.
// It does not test the limits or report bad input; that is ValidateCell's part and has to come
// first.
int CBookkeeperTable::SetCellText(int row, int col, LPCTSTR text) {
    if (!m_rows || row < 0 || row >= kMaxRows)
        return 0;
    BookkeeperRow& r = m_rows[row];
    const char* t = text ? text : "";
    switch (col) {
    case kDateCol: {
        DWORD julian = 0;
        // Blank text clears the date, and so does text that cannot be read.
        if (*t && !CDate::FromText(t, julian, 0))
            julian = 0;
        if (r.date == julian)
            return 0;
        r.date = julian;
        return 1;
    }
    case kDescriptionCol: {
        char description[sizeof r.description] = {};
        // The size passed includes the NUL, so at most 30 characters are kept.
        std::snprintf(description, kDescriptionLimit + 1, "%s", t);
        if (std::strncmp(description, r.description, sizeof description) == 0)
            return 0;
        // The whole zero-filled field is copied, so no remains of a longer earlier text end up
        // among the stored bytes.
        std::memcpy(r.description, description, sizeof description);
        return 1;
    }
    case kAmountCol: {
        const LONG cents = AmountToCents(ParseAmount(t));
        if (r.amount == cents)
            return 0;
        r.amount = cents;
        // Only the amount column affects the total, so the other columns skip this.
        RecalcTotal();
        return 1;
    }
    default:
        return 0;
    }
}

int CBookkeeperTable::GetCellType(int, int col) {
    switch (col) {
    case kNumberCol:
        return 1;
    case kDateCol:
        return 2;
    case kAmountCol:
        return 3;
    default:
        return 0;
    }
}

UINT CBookkeeperTable::GetCellFormat(int, int col) {
    return (col == kNumberCol || col == kAmountCol) ? DT_RIGHT : DT_LEFT;
}

int CBookkeeperTable::GetTextLimit(int, int col) {
    switch (col) {
    case kNumberCol:
        return 3;
    case kDateCol:
        return 11;
    case kDescriptionCol:
        // The same limit as in SetCellText; a larger one here would let the user type characters
        // that are then cut.
        return kDescriptionLimit;
    case kAmountCol:
        return 12;
    default:
        return 200;
    }
}

BOOL CBookkeeperTable::IsCellReadOnly(int row, int col) {
    if (row < 0 || row >= kMaxRows || col < 0 || col >= kColumns)
        return TRUE;
    // An attached window may show fewer rows or columns than the table has, and cells outside it
    // are read-only as well.
    if (m_pWindow && (row >= m_pWindow->GetRowCount() || col >= m_pWindow->GetColCount()))
        return TRUE;
    return col == kNumberCol;
}

BOOL CBookkeeperTable::ValidateCell(int row, int col, LPCTSTR text) {
    // Blank text passes in any column, because that is how a cell is cleared.
    if (!text || !*text)
        return TRUE;
    HWND owner = m_pWindow ? m_pWindow->m_hWnd : nullptr;
    if (col == kDateCol) {
        DWORD julian = 0;
        // A day number of 0 is refused too, since the rows use 0 for no date.
        if (CDate::FromText(text, julian, 0) && julian)
            return TRUE;
        ::MessageBox(owner,
                     "The date entered is out of range or in\nan invalid format.  Please enter a "
                     "valid\ndate.  For example, 11/15/97.",
                     "Bookkeeper", MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (col != kAmountCol)
        return TRUE;
    const double amount = ParseAmount(text);
    const BookkeeperRow* r = GetRow(row);
    const double old = r ? r->amount / 100.0 : 0.0;
    // The total as it would be after the edit: the old amount goes out and the new one comes in.
    // With a total of 9,999,000 and a cell going from 500 to 1,600 it is 10,000,100, which is
    // refused.
    const double total = m_total - old + amount;
    const char* message = nullptr;
    // The amount is tested before the total, so an entry too large by itself gets the message
    // about the amount. The limit ends in .49, so a total at the bound still rounds to 9,999,999.
    if (amount > kLimit)
        message = "The amount entered exceeds the allowable limit of $9,999,999.";
    else if (amount < -kLimit)
        message = "The amount entered exceeds the allowable limit of $-9,999,999.";
    else if (total > kLimit)
        message = "The amount entered has caused the total to exceed the allowable limit of "
                  "$9,999,999.";
    else if (total < -kLimit)
        message = "The amount entered has caused the total to exceed the allowable limit of "
                  "$-9,999,999.";
    if (!message)
        return TRUE;
    ::MessageBox(owner, message, "Bookkeeper Total", MB_ICONEXCLAMATION);
    return FALSE;
}

void CBookkeeperTable::GetHeaderText(int col, CString& text) {
    static const char* const kHeads[kColumns] = {"No", "Date", "Description", "Amount"};
    text = (col >= 0 && col < kColumns) ? kHeads[col] : "";
}

void CBookkeeperTable::GetFooterText(int col, CString& text) {
    text.Empty();
    if (col == kDescriptionCol)
        text = "Total:  ";
    else if (col == kAmountCol)
        text = FormatAmount(m_total);
}

UINT CBookkeeperTable::GetFooterFormat(int col) {
    return (col == kDescriptionCol || col == kAmountCol) ? DT_RIGHT : DT_CENTER;
}

CString CBookkeeperTable::FormatAmount(double amount) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%1.2lf", amount);
    std::string s = buffer;
    if (s.size() > 11)
        s = s.substr(s.size() - 11);
    const char* p = s.c_str();
    // The branches below go by text length, which includes the point, two decimals and any minus.
    // "1234567.50" has 10 characters and becomes "1,234,567.50"; "-12345.67" has 9 and splits
    // after three, giving "-12,345.67". A negative text of 7, such as "-123.45", needs no comma
    // and is copied as it is.
    const bool negative = !s.empty() && s[0] == '-';
    char out[32];
    const size_t n = s.size();
    if (!negative && n == 10)
        std::snprintf(out, sizeof out, "%.1s,%.3s,%.6s", p, p + 1, p + 4);
    else if ((!negative && n == 9) || (negative && n == 9))
        std::snprintf(out, sizeof out, "%.3s,%.6s", p, p + 3);
    else if (n == 8)
        std::snprintf(out, sizeof out, "%.2s,%.6s", p, p + 2);
    else if (!negative && n == 7)
        std::snprintf(out, sizeof out, "%.1s,%.6s", p, p + 1);
    else if (negative && n == 11)
        std::snprintf(out, sizeof out, "%.2s,%.3s,%.6s", p, p + 2, p + 5);
    else if (negative && n == 10)
        std::snprintf(out, sizeof out, "%.4s,%.6s", p, p + 4);
    else
        std::snprintf(out, sizeof out, "%s", p);
    return out;
}

double CBookkeeperTable::ParseAmount(LPCTSTR text) {
    std::string kept;
    for (const char* p = text ? text : ""; *p; ++p) {
        const char c = *p;
        // The minus counts only as the very first character. "$1,234.50" is reduced to "1234.50".
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && p == text))
            kept += c;
    }
    if (kept.empty() || kept == "-")
        return 0.0;
    // Conversion stops at a second point, so "1.2.3" reads as 1.2.
    return std::strtod(kept.c_str(), nullptr);
}

LONG CBookkeeperTable::AmountToCents(double amount) {
    // Half a cent is added in the direction of the sign and the rest cut off: 19.99 becomes 1999.5
    // and then 1999. Without it, a product falling just below a whole cent would lose that cent.
    double cents = amount >= 0 ? (amount + 0.005) * 100.0 : (amount - 0.005) * 100.0;
    // Stored amounts are 32-bit; a text past that (only a pasted or damaged
    // one gets here unchecked) is held at the bound.
    if (!(cents == cents))
        return 0;
    // The bound has to come before the cast, because converting a double outside the range of LONG
    // is undefined.
    cents = std::max(-2147483648.0, std::min(2147483647.0, cents));
    return static_cast<LONG>(std::trunc(cents));
}
