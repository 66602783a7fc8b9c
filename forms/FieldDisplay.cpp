/*
 * Turns stored field values into the text a form shows, keeping no state between calls. A date
 * serial is matched against the markers before SerialToDate unpacks it, digit strings are
 * regrouped only once AllDigits has accepted them, and a number is printed whole and then handed
 * to FormatNumber to be rewritten in place.
 */
#include "forms/FieldDisplay.h"

#include <cctype>
#include <cstring>

#include "controls/util/DaySerial.h"
#include "forms/FormDrawing.h"

namespace {

bool AllDigits(LPCTSTR value, size_t n) {
    // Checking the exact length here is what lets the callers read at fixed offsets such as value
    // + 5. Null fails as well, so they fall back to an empty string.
    if (!value || std::strlen(value) != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(value[i])))
            return false;
    return true;
}

} // namespace

CString FormatFieldDate(int serial, int width) {
    const char* marker = nullptr;
    switch (serial) {
    case DATE_SERIAL_VARIOUS:
        marker = "Various";
        break;
    case DATE_SERIAL_INHERIT:
        marker = "Inherited";
        break;
    case DATE_SERIAL_EXPIRED:
        marker = "Expired";
        break;
    default:
        break;
    }
    CString out;
    if (marker) {
        out = marker;
        return width == 5 ? out.Left(3) : out;
    }
    if (serial < 1 || serial > DATE_SERIAL_LAST)
        return out;
    short day, month, year;
    SerialToDate(serial, day, month, year);
    CString y;
    if (ShowsAsTwoDigitYear(year))
        y.Format("%02d", year % 100);
    else
        y.Format("%d", year);
    if (width == 5)
        out.Format("%d/%s", month, y.GetString());
    else
        out.Format("%d/%d/%s", month, day, y.GetString());
    return out;
}

CString FormatIdNumber(LPCTSTR value) {
    CString out(value ? value : "");
    // The precisions cut each group out of the one unbroken string: "123456789" becomes "123 - 45
    // - 6789".
    if (AllDigits(value, 9))
        out.Format("%.3s - %.2s - %.4s", value, value + 3, value + 5);
    return out;
}

CString FormatPhoneNumber(LPCTSTR value) {
    CString out(value ? value : "");
    if (AllDigits(value, 10))
        out.Format("%.3s / %.3s - %.4s", value, value + 3, value + 6);
    return out;
}

CString FormatFieldNumber(long value, int places, int maxLength) {
    CString text;
    text.Format("%ld", value);
    FormatNumber(text, places, maxLength);
    return text;
}
