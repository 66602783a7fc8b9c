#include "printing/PclInterpreter.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

enum : BYTE { kStandardSet = 0, kLineDrawSet = 1, kOcrSet = 2 };
enum : BYTE { kClassText, kClassParameter, kClassGroup, kClassValue, kClassCommand, kClassLast };

constexpr double kDotsPerInch = 300.0;

// Dots per character of fonts 0 to 7; the OCR font (9) prints at 10
// characters per inch, as the printer is told to.
constexpr int kPitch[8] = {30, 30, 6, 10, 10, 15, 18, 23};
constexpr int kOcrFont = 9;
constexpr int kOcrPitch = 30;

// Inches to dots, pinned to the range a record can carry: a cursor moved
// above or left of the page lands on its edge instead of wrapping around.
WORD ToDots(double inches) {
    const double dots = inches * kDotsPerInch + 0.5;
    if (!(dots >= 0))
        return 0;
    if (dots >= 65535)
        return 65535;
    return static_cast<WORD>(dots);
}

int Clamp(double v, int low, int high) {
    if (!(v >= low))
        return low;
    if (v >= high)
        return high;
    return static_cast<int>(v);
}

BYTE ToByte(double v) {
    return static_cast<BYTE>(Clamp(v, 0, 255));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool OneOf(char c, const char* set) {
    return c != 0 && std::strchr(set, c) != nullptr;
}

// Commands whose value counts bytes of binary data that follow them: the
// data of fonts, symbol sets, patterns and raster rows, never text.
bool CarriesPayload(BYTE parameter, BYTE group, char command) {
    return command == 'W' || (parameter == '*' && group == 'b' && command == 'V');
}

} // namespace

PclInterpreter::PclInterpreter(PclRecordSink* sink) : m_sink(sink) {}

int PclInterpreter::Pitch(int font) {
    if (font >= 0 && font < 8)
        return kPitch[font];
    if (font == kOcrFont)
        return kOcrPitch;
    return kPitch[0];
}

void PclInterpreter::BuildClasses() {
    std::memset(m_class, kClassText, sizeof m_class);
    for (int b = 33; b <= 47; ++b)
        m_class[kAfterEscape][b] = kClassParameter;
    for (BYTE b : {'9', '=', 'E', 'Y', 'Z'})
        m_class[kAfterEscape][b] = kClassParameter;
    for (int b = 39; b <= 126; ++b)
        m_class[kAfterParameter][b] = kClassGroup;
    for (BYTE b : {'+', '-', '.', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}) {
        m_class[kAfterParameter][b] = kClassValue;
        m_class[kInValue][b] = kClassValue;
    }
    m_class[kInValue][static_cast<BYTE>(' ')] = kClassValue;
    m_class[kInValue][static_cast<BYTE>('@')] = kClassLast;
    for (int b = 'A'; b <= 'Z'; ++b)
        m_class[kInValue][b] = kClassLast;
    for (int b = 'a'; b <= 'z'; ++b)
        m_class[kInValue][b] = kClassCommand;
}

void PclInterpreter::ClearEscape() {
    m_parameter = 0;
    m_group = 0;
    m_valueLength = 0;
    m_valueOverlong = false;
    m_command = 0;
}

// The value characters as a decimal number: blanks, an optional sign, digits
// and one point; reading stops at anything else.
double PclInterpreter::Value(bool& usable, bool& relative) const {
    int i = 0;
    while (i < m_valueLength && m_value[i] == ' ')
        ++i;
    relative = i < m_valueLength && (m_value[i] == '+' || m_value[i] == '-');
    double sign = 1;
    if (relative && m_value[i++] == '-')
        sign = -1;
    double value = 0;
    for (; i < m_valueLength && IsDigit(m_value[i]); ++i)
        value = value * 10 + (m_value[i] - '0');
    if (i < m_valueLength && m_value[i] == '.') {
        double scale = 0.1;
        for (++i; i < m_valueLength && IsDigit(m_value[i]); ++i, scale /= 10)
            value += (m_value[i] - '0') * scale;
    }
    value *= sign;
    usable = !m_valueOverlong && std::isfinite(value);
    return value;
}

bool PclInterpreter::Emit(const char* text, const PclRecord& record) {
    BYTE packed[PclRecord::kPackedSize];
    record.Pack(packed);
    return m_sink && m_sink->EmitText(text, packed) != 0;
}

bool PclInterpreter::EmitRun(int length) {
    PclRecord record;
    record.kind = PclRecord::kText;
    record.font = static_cast<WORD>(m_font);
    record.y = ToDots(m_y);
    const double advance = m_hmi * kDotsPerInch + 0.5;
    if (m_spacing == 0 &&
        !(advance >= 0 && advance < 65536 && static_cast<int>(advance) == Pitch(m_font))) {
        // The printer would space these characters by HMI, not by the font's
        // own pitch, so each one is placed by itself.
        for (int i = 0; i < length; ++i) {
            if (m_run[i] == ' ')
                continue;
            const char one[2] = {m_run[i], 0};
            record.x = ToDots(m_x + i * m_hmi);
            if (!Emit(one, record))
                return false;
        }
        return true;
    }
    m_run[length] = 0;
    record.x = ToDots(m_x);
    return Emit(m_run, record);
}

bool PclInterpreter::Flush() {
    bool ok = true;
    if (m_pending == PclRecord::kRectangle) {
        PclRecord record;
        record.kind = PclRecord::kRectangle;
        record.rectY = ToDots(m_y);
        record.rectX = ToDots(m_x);
        record.rectWidth = ToDots(m_rectWidth);
        record.rectHeight = ToDots(m_rectHeight);
        record.shade = m_rectShade;
        ok = Emit("", record);
    }
    // Text that followed a fill command is printed as text, not handed over
    // as the rectangle's (ignored) text.
    int length = m_runLength;
    while (length > 0 && (static_cast<BYTE>(m_run[length - 1]) <= ' ' ||
                          static_cast<BYTE>(m_run[length - 1]) == 0x7F))
        --length;
    if (ok && m_font >= 0 && length > 0)
        ok = EmitRun(length);
    m_runLength = 0;
    m_pending = PclRecord::kText;
    return ok;
}

void PclInterpreter::ChooseFont() {
    if (m_symbolSet == kLineDrawSet) {
        m_font = 1;
    } else if (m_symbolSet == kOcrSet) {
        m_font = kOcrFont;
    } else if (m_spacing == 0) {
        m_font = 0;
    } else {
        switch (m_height) {
        case 6:
            m_font = 2;
            break;
        case 8:
            m_font = m_strokeWeight < 1 ? 3 : 4;
            break;
        case 10:
            m_font = 5;
            break;
        case 12:
            m_font = 6;
            break;
        case 14:
            m_font = 7;
            break;
        default:
            m_font = 0;
            break;
        }
    }
    m_vmi = 1.0 / 6;
    m_hmi = Pitch(m_font) / kDotsPerInch;
}

void PclInterpreter::Reset() {
    m_x = m_y = 0;
    m_leftMargin = m_topOffset = 0;
    m_symbolSet = kStandardSet;
    m_spacing = 0;
    m_height = 12;
    m_strokeWeight = 3;
    ChooseFont();
}

void PclInterpreter::TwoCharacterEscape(BYTE c) {
    switch (c) {
    case 'E':
        Reset();
        break;
    case '9':
        m_leftMargin = 0;
        break;
    case '=':
        m_y += m_vmi / 2;
        break;
    default: // 'Y', 'Z': display functions, nothing to draw
        break;
    }
}

void PclInterpreter::ExecuteCursor(char command, double value, bool relative) {
    switch (m_group) {
    case 'a':
        switch (command) {
        case 'C':
            m_x = relative ? m_x + value * m_hmi : value * m_hmi;
            break;
        case 'H':
            m_x = relative ? m_x + value / 720 : value / 720;
            break;
        case 'L':
            m_leftMargin = value * m_hmi;
            break;
        case 'R':
            m_y = relative ? m_y + value * m_vmi : value * m_vmi;
            break;
        case 'V':
            // The top offset shifts absolute rows only; a relative move is a
            // distance and stays one.
            m_y = relative ? m_y + value / 720 : value / 720 - m_topOffset;
            break;
        }
        break;
    case 'k':
        if (command == 'H')
            m_hmi = value / 120;
        break;
    case 'l':
        if (command == 'C')
            m_vmi = value / 48;
        else if (command == 'E')
            m_topOffset = value * m_vmi + 0.75 * m_vmi;
        break;
    }
}

void PclInterpreter::ExecuteFont(char command, double value) {
    if (m_group == 0) {
        if (command == 'U')
            m_symbolSet = kStandardSet;
        else if (command == 'B' && value == 0)
            m_symbolSet = kLineDrawSet;
        else if (command == 'O')
            m_symbolSet = kOcrSet;
    } else if (m_group == 's') {
        if (command == 'P')
            m_spacing = ToByte(value);
        else if (command == 'V')
            m_height = ToByte(value + 0.5);
        else if (command == 'B')
            m_strokeWeight = static_cast<signed char>(Clamp(value, -128, 127));
    }
}

void PclInterpreter::ExecuteRectangle(char command, double value, bool usable) {
    if (m_group != 'c' || !usable)
        return;
    switch (command) {
    case 'A':
        m_rectWidth = value / kDotsPerInch;
        break;
    case 'B':
        m_rectHeight = value / kDotsPerInch;
        break;
    case 'H':
        m_rectWidth = value / 720;
        break;
    case 'V':
        m_rectHeight = value / 720;
        break;
    case 'G':
        m_shade = ToByte(std::floor(value));
        break;
    case 'P':
        m_pending = PclRecord::kRectangle;
        if (value <= 0.05)
            m_rectShade = 0; // solid
        else if (value <= 1.05)
            m_rectShade = 8; // white
        else if (m_shade <= 2)
            m_rectShade = 7;
        else if (m_shade <= 10)
            m_rectShade = 6;
        else if (m_shade <= 20)
            m_rectShade = 5;
        else if (m_shade <= 55)
            m_rectShade = 4;
        else if (m_shade <= 80)
            m_rectShade = 2;
        else if (m_shade <= 99)
            m_rectShade = 1;
        else
            m_rectShade = 0;
        break;
    }
}

bool PclInterpreter::Execute(bool endsSequence) {
    const char command = static_cast<char>(std::toupper(m_command));
    bool usable = true;
    bool relative = false;
    const double value = Value(usable, relative);

    if (CarriesPayload(m_parameter, m_group, command)) {
        // An unreadable count leaves nothing of the stream to trust.
        m_skip = usable ? static_cast<size_t>(Clamp(value, 0, 0x7FFFFFFF)) : SIZE_MAX;
    }
    switch (m_parameter) {
    case '&':
        if (m_group == 'a' || m_group == 'k' || m_group == 'l') {
            const bool known = (m_group == 'a' && OneOf(command, "CHLRV")) ||
                               (m_group == 'k' && command == 'H') ||
                               (m_group == 'l' && (command == 'C' || command == 'E'));
            if (known && !usable)
                return false;
            if (known)
                ExecuteCursor(command, value, relative);
        }
        break;
    case '(': {
        const bool known =
            (m_group == 0 && OneOf(command, "UBO")) || (m_group == 's' && OneOf(command, "PVB"));
        if (known && !usable)
            return false;
        if (known)
            ExecuteFont(command, value);
        if (endsSequence)
            ChooseFont();
        break;
    }
    case '*':
        ExecuteRectangle(command, value, usable);
        break;
    }
    return true;
}

BOOL PclInterpreter::Run(const BYTE* bytes, size_t length) {
    if (!bytes)
        length = 0;
    BuildClasses();
    ClearEscape();
    for (size_t i = 0; i < length; ++i) {
        if (m_skip > 0) {
            const size_t n = m_skip < length - i ? m_skip : length - i;
            m_skip -= n;
            i += n - 1;
            continue;
        }
        const BYTE b = bytes[i];
        switch (b) {
        case 0:
            continue;
        case 10:
            if (!Flush())
                return 0;
            m_y += m_vmi;
            continue;
        case 12:
            if (!Flush())
                return 0;
            continue;
        case 13:
            if (!Flush())
                return 0;
            m_x = m_leftMargin;
            continue;
        case 27:
            if (!Flush())
                return 0;
            ClearEscape();
            m_state = kAfterEscape;
            continue;
        }
        switch (m_class[m_state][b]) {
        case kClassText:
            if (m_runLength < kMaxRun)
                m_run[m_runLength++] = static_cast<char>(b);
            m_state = kText;
            break;
        case kClassParameter:
            m_parameter = b;
            if (b == '9' || b == '=' || b == 'E' || b == 'Y' || b == 'Z') {
                TwoCharacterEscape(b);
                ClearEscape();
                m_state = kText;
            } else {
                m_state = kAfterParameter;
            }
            break;
        case kClassGroup:
            m_group = b;
            m_state = kInValue;
            break;
        case kClassValue:
            if (m_valueLength < kMaxValue)
                m_value[m_valueLength++] = static_cast<char>(b);
            else
                m_valueOverlong = true;
            m_state = kInValue;
            break;
        case kClassCommand:
            m_command = b;
            if (!Execute(false))
                return 0;
            m_valueLength = 0;
            m_valueOverlong = false;
            m_state = kInValue;
            break;
        case kClassLast:
            m_command = b;
            if (!Execute(true))
                return 0;
            ClearEscape();
            m_state = kText;
            break;
        }
    }
    return Flush() ? 1 : 0;
}

BOOL PclInterpret(PclRecordSink* sink, const BYTE* bytes, size_t length) {
    PclInterpreter interpreter(sink);
    return interpreter.Run(bytes, length);
}
