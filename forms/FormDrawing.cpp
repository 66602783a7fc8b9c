/*
 * Holds the small helpers that painting and field editing draw on. Drawing goes to the caller's
 * device context with pens and character widths taken from CFormDrawRes, while the text helpers
 * change or read a value without any drawing. The functions keep no state between calls, so they
 * can be called in any order.
 */
#include "forms/FormDrawing.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "forms/CFormDrawRes.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/window/Clipboard.h"

// A count of 0 still draws the blank; a null pointer or a negative count draws nothing.
void DrawTextRun(CDC* dc, int x, int y, const char* chars, int count) {
    if (!chars || count < 0)
        return;
    // Every run of a paint comes here: a short one, as nearly all are, is
    // put together on the stack.
    char shortRun[128];
    // The limit is strict because the blank needs a place too: 127 characters and the blank just
    // fill the 128 bytes, and 128 characters go through the string below.
    if (static_cast<size_t>(count) < sizeof shortRun) {
        std::memcpy(shortRun, chars, static_cast<size_t>(count));
        shortRun[count] = ' ';
        dc->TextOut(x, y, shortRun, count + 1);
        return;
    }
    std::string run(chars, static_cast<size_t>(count));
    run += ' ';
    dc->TextOut(x, y, run.data(), static_cast<int>(run.size()));
}

// A zero byte does not end the walk; it merely adds no width, so `text` must really have `length`
// bytes. A null text measures 0 and leaves `widths` untouched.
int MeasureText(int font, const char* text, int length, BYTE* widths, const CFormDrawRes& res) {
    const CFormDrawRes::FontEntry& entry = res.Font(font);
    int total = 0;
    for (int i = 0; text && i < length; ++i) {
        // Made unsigned first, as a character from 128 up could otherwise be negative and index
        // before the table.
        const BYTE c = static_cast<BYTE>(text[i]);
        const BYTE w = c >= 32 ? static_cast<BYTE>(entry.widths[c] & 0xff) : 0;
        total += w;
        if (widths)
            widths[i] = w;
    }
    return total;
}

// Bits 0x80, 0x40 and 0x02 are tried in that order and the first one set decides; 0x20 adds 4 to
// any of them. So 0x60 gives 20, and 0xc0 gives 8 because 0x80 wins.
int GetValueIndent(BYTE flags) {
    if (!(flags & 0xe2))
        return 0;
    const bool wide = flags & 0x20;
    if (flags & 0x80)
        return wide ? 12 : 8;
    if (flags & 0x40)
        return wide ? 20 : 16;
    if (flags & 0x02)
        return wide ? 26 : 22;
    return 4; // 0x20 alone
}

// Uses whatever pen the caller has selected. LineTo leaves out its end point, so the path returns
// to the corner where it began, which the first line has already drawn.
void DrawBoxOutline(CDC* dc, const RECT& r) {
    dc->MoveTo(r.left, r.bottom);
    dc->LineTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->LineTo(r.right, r.bottom);
    dc->LineTo(r.left, r.bottom);
}

void DrawValueFrame(CDC* dc, BYTE flags, const RECT& r, const CFormDrawRes& res) {
    if (!(flags & 0x0c))
        return;
    // The pen belongs to the shared resources, so the previous one is selected again before
    // returning.
    HGDIOBJ oldPen = ::SelectObject(dc->GetSafeHdc(), res.Pen(0).black);
    if (flags & 0x08) {
        dc->MoveTo(r.left, r.bottom);
        dc->LineTo(r.right, r.bottom);
    } else {
        HGDIOBJ oldBrush = ::SelectObject(dc->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
        DrawBoxOutline(dc, r);
        ::SelectObject(dc->GetSafeHdc(), oldBrush);
    }
    ::SelectObject(dc->GetSafeHdc(), oldPen);
}

// Works on the characters alone, so no digit is lost to rounding. With two places "-5" becomes
// "-0.05" and "1234567" becomes "12,345.67".
void FormatNumber(CString& text, int places, int maxLength) {
    std::string s = text.GetString();
    std::string sign;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        sign = s.substr(0, 1);
        s.erase(0, 1);
    }
    if (places < 0)
        places = 0;
    // Leaves at least one digit before the point: "5" with two places is padded to "005", and an
    // empty text becomes "0.00".
    while (static_cast<int>(s.size()) <= places)
        s.insert(0, 1, '0');
    std::string integer = s.substr(0, s.size() - static_cast<size_t>(places));
    const std::string fraction = s.substr(s.size() - static_cast<size_t>(places));
    std::string plain = sign + integer + (places > 0 ? "." + fraction : "");
    if (integer.size() >= 4) {
        std::string grouped;
        const size_t n = integer.size();
        for (size_t i = 0; i < n; ++i) {
            // A comma goes in where the digits still to come are a multiple of three: in "12345"
            // before the "3", with three left.
            if (i > 0 && (n - i) % 3 == 0)
                grouped += ',';
            grouped += integer[i];
        }
        const std::string withCommas = sign + grouped + (places > 0 ? "." + fraction : "");
        // Sign, commas and point all count. "12,345.67" needs 9; with a limit of 8 the text stays
        // "12345.67". The ungrouped text is never shortened, even when it is longer than
        // `maxLength`.
        if (static_cast<int>(withCommas.size()) <= maxLength)
            plain = withCommas;
    }
    text = plain.c_str();
}

void RemoveCommas(CString& text) {
    text.Remove(',');
}

// On FALSE `value` is 0. Commas are refused, so a grouped text has to pass through RemoveCommas
// first.
BOOL ParseWholeNumber(LPCTSTR text, long& value) {
    value = 0;
    if (!text)
        return FALSE;
    while (*text == ' ')
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') {
        negative = *text == '-';
        ++text;
    }
    if (!*text)
        return FALSE;
    for (const char* p = text; *p; ++p)
        if (!std::strchr("0123456789.", *p))
            return FALSE;
    // The sign is already taken off, so adding a half and cutting the fraction rounds halves away
    // from zero: "-2.5" gives 3.0, then -3.
    const double v = std::strtod(text, nullptr) + 0.5;
    // Tested before the cast, which is undefined for a double that does not fit. A digit string
    // too long for a double becomes infinity and is refused here too.
    if (!(v < 2147483647.0))
        return FALSE;
    value = static_cast<long>(v);
    if (negative)
        value = -value;
    return TRUE;
}

// The two palettes are ordered differently, so an index cannot pass from one to the other: 3 is
// white here but dark red among the fills.
COLORREF GetTextPaletteColor(int index) {
    static const COLORREF palette[16] = {
        RGB(0, 0, 0),     RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255),
        RGB(128, 0, 0),   RGB(255, 0, 0),     RGB(0, 128, 0),     RGB(0, 255, 0),
        RGB(0, 0, 128),   RGB(0, 0, 255),     RGB(128, 128, 0),   RGB(255, 255, 0),
        RGB(0, 128, 128), RGB(0, 255, 255),   RGB(128, 0, 128),   RGB(255, 0, 255)};
    return index >= 0 && index < 16 ? palette[index] : RGB(0, 0, 0);
}

COLORREF GetFillPaletteColor(int index) {
    static const COLORREF palette[15] = {RGB(128, 128, 128), RGB(192, 192, 192), RGB(0, 0, 0),
                                         RGB(128, 0, 0),     RGB(255, 0, 0),     RGB(0, 128, 0),
                                         RGB(0, 255, 0),     RGB(0, 0, 128),     RGB(0, 0, 255),
                                         RGB(255, 255, 255), RGB(255, 255, 128), RGB(0, 128, 128),
                                         RGB(0, 255, 255),   RGB(128, 0, 128),   RGB(255, 0, 255)};
    return index >= 0 && index < 15 ? palette[index] : RGB(255, 255, 255);
}

// Asking for a format does not require the clipboard to be opened.
BOOL ClipboardHasText() {
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_OEMTEXT);
}

// Type 0 and types from 10 up leave both FALSE.
void GetFieldValueClass(BYTE type, BOOL& numeric, BOOL& known) {
    numeric = type == 2 || type == 3;
    known = numeric || type == 1 || (type >= 4 && type <= 9);
}

// On a 1280 by 1024 screen the limit is 960, which becomes the working height; at 1920 by 1080 it
// is 1440, so 1080 stays. `screenHeight` keeps the uncut height.
FormScreenSize FormScreenSize::FromScreen(int width, int height) {
    FormScreenSize s;
    const int limit = width * 3 / 4;
    s.screenWidth = static_cast<short>(width);
    s.screenHeight = static_cast<short>(height);
    s.referenceWidth = s.workingWidth = static_cast<short>(width);
    s.referenceHeight = s.workingHeight = static_cast<short>(height < limit ? height : limit);
    return s;
}
