// Date texts and the user's date pictures come from people and WIN.INI: any
// bytes must compile, parse and format without harm.  The input holds four
// lines: the separator, the short picture, the long picture and a date text.
// A parsed date must be a real one, and with the default pictures every date
// shown must read back as itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/util/CDate.h"
#include "controls/util/CDateSettings.h"
#include "controls/util/DaySerial.h"
#include "forms/FieldDisplay.h"
#include "forms/FieldEntry.h"

namespace {

std::string NextLine(const std::string& input, size_t& at) {
    const size_t end = std::min(input.find('\n', at), input.size());
    std::string line = input.substr(at, end - at);
    at = end < input.size() ? end + 1 : end;
    return line;
}

void CheckFormats(const CDate& date) {
    for (int style = -1; style <= 9; ++style) {
        for (int size : {1, 8, 28, 80}) {
            char buffer[80];
            std::memset(buffer, 'x', sizeof buffer);
            const int n = CDate::Format(date, buffer, size, style);
            if (n < 0 || n >= size || std::strlen(buffer) != static_cast<size_t>(n))
                std::abort();
        }
    }
}

bool Terminated(const char* text, size_t capacity) {
    return strnlen(text, capacity) < capacity;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    const std::string separator = NextLine(input, at);
    const std::string shortPicture = NextLine(input, at);
    const std::string longPicture = NextLine(input, at);
    const std::string text = input.substr(at);

    CDateSettings& settings = CDateSettings::Get();
    settings.ReadIntl(separator.c_str(), shortPicture.c_str(), longPicture.c_str());
    if (!Terminated(settings.m_szShortYear, sizeof settings.m_szShortYear) ||
        !Terminated(settings.m_szShortNoYear, sizeof settings.m_szShortNoYear) ||
        !Terminated(settings.m_szLongYear, sizeof settings.m_szLongYear) ||
        !Terminated(settings.m_szLongNoYear, sizeof settings.m_szLongNoYear))
        std::abort();

    DWORD julian = 0;
    CDate::FromText(text.c_str(), julian, 0);
    if (julian != 0) {
        const CDate parsed(julian);
        WORD month, day, year;
        parsed.FromJulian(month, day, year);
        if (!CDate::IsValidDate(month, day, year) || CDate::ToJulian(month, day, year) != julian)
            std::abort();
        CheckFormats(parsed);
    }
    CheckFormats(CDate(CDate::ToJulian(12, 25, 1997)));

    settings.ReadIntl("/", "M/d/yy", "MMMM dd, yyyy");
    if (julian != 0) {
        for (int style : {CDate::STYLE_LONG, CDate::STYLE_SHORT_YY, CDate::STYLE_SHORT_YYYY}) {
            char shown[80];
            CDate::Format(CDate(julian), shown, sizeof shown, style);
            DWORD back = 0;
            if (!CDate::FromText(shown, back, 0) || back != julian)
                std::abort();
        }
    }

    // What a form field makes of the same text: a date in either width, a
    // number or a percentage with each number of decimals.
    for (int width : {5, 8}) {
        const int day = field_entry::ReadDate(text.c_str(), width);
        if (day < DATE_SERIAL_EXPIRED || day == DATE_SERIAL_TODAY || day > DATE_SERIAL_LAST)
            std::abort();
        if (day > 0 && width == 8 && field_entry::ReadDate(FormatFieldDate(day, 8), 8) != day)
            std::abort();
    }
    for (int places = 0; places <= 6; ++places) {
        LONG number = 0;
        if (field_entry::ReadNumber(text.c_str(), places, number) &&
            (number <= -10000000 || number >= 10000000))
            std::abort();
        LONG percent = 0;
        if (field_entry::ReadPercent(text.c_str(), places, percent) && percent < 0)
            std::abort();
    }

    const int serial = ParseDate(text.c_str());
    if (serial < -1 || serial > DATE_SERIAL_LAST)
        std::abort();
    if (serial > 0) {
        for (int width : {8, 10}) {
            CString out;
            FormatDateStyled(out, width, serial);
            if (ParseDate(out) != serial)
                std::abort();
        }
    }
    return 0;
}
