#include "printing/PclInterpreter.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

enum : BYTE { kStandardSet = 0, kLineDrawSet = 1, kOcrSet = 2 };
enum : BYTE { kClassText, kClassParameter, kClassGroup, kClassValue, kClassCommand, kClassLast };

constexpr double kDotsPerInch = 300.0;

// Dots per character of fonts 0 to 7; the OCR font (9) prints at 10
// characters per inch, as the printer is told to.
constexpr int kPitch[8] = {30, 30, 6, 10, 10, 15, 18, 23};
constexpr int kOcrFont = 9;
constexpr int kOcrPitch = 30;

// The pitch of each font the interpreter chooses (0 to 7 and the OCR font;
// 8 is never chosen and prints at font 0's pitch), and the HMI it sets, in
// inches: divided once here rather than at every font selection.
constexpr int kPitchOf[10] = {kPitch[0], kPitch[1], kPitch[2], kPitch[3], kPitch[4],
                              kPitch[5], kPitch[6], kPitch[7], kPitch[0], kOcrPitch};
struct HmiTable {
    double inches[10];
    constexpr HmiTable() : inches() {
        for (int font = 0; font < 10; ++font)
            inches[font] = kPitchOf[font] / kDotsPerInch;
    }
};
constexpr HmiTable kHmi;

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

void PutWord(BYTE* p, WORD w) {
    p[0] = static_cast<BYTE>(w & 0xFF);
    p[1] = static_cast<BYTE>(w >> 8);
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

// The digits at the start of eight bytes, read without a branch per digit:
// their count comes back, and their number in `whole` when there are fewer
// than eight (8 means eight or more, left to a loop).
size_t ShortDigits(const BYTE* eight, uint64_t& whole) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    uint64_t word;
    std::memcpy(&word, eight, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    // Each digit becomes 0 to 9; any other byte keeps a high nibble or, with
    // 6 added, carries into one.  A carry only runs towards later bytes, so
    // every byte before the first non-digit reads true.
    const uint64_t t = word ^ (0x30 * kOnes);
    const uint64_t other = (t | (t + 6 * kOnes)) & (0xF0 * kOnes);
    if (other == 0)
        return 8;
    const size_t count = static_cast<size_t>(std::countr_zero(other)) / 8;
    if (count == 0) {
        whole = 0;
        return 0;
    }
    // The digits moved to the top, zeros below them, then summed in pairs,
    // fours and eights.
    uint64_t v = t << (8 * (8 - count));
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
    v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
    whole = v;
    return count;
}

// Copies sixteen bytes and answers a mask whose lowest set bit marks the
// first of them below 28, where a control byte that ends a run of text may
// be (0: none is).
inline unsigned CopyUntilLow(const BYTE* from, char* to) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
    const __m128i atMost27 = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(27)), v);
    return static_cast<unsigned>(_mm_movemask_epi8(atMost27));
#else
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    std::memcpy(to, from, 16);
    for (unsigned half = 0; half < 2; ++half) {
        uint64_t word;
        std::memcpy(&word, from + 8 * half, sizeof word);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        // The first byte below 28 is exact: a borrow only runs towards later
        // bytes.
        const uint64_t low = (word - 28 * kOnes) & ~word & kHighs;
        if (low != 0)
            return 1u << (8 * half + static_cast<unsigned>(std::countr_zero(low)) / 8);
    }
    return 0;
#endif
}

// A set of the capital letters, one bit each, so that a command is looked
// up with a shift rather than a walk along a string.
constexpr uint32_t Letters(const char* set) {
    uint32_t bits = 0;
    for (; *set; ++set)
        bits |= 1u << (*set - 'A');
    return bits;
}

bool OneOf(char c, uint32_t letters) {
    const unsigned bit = static_cast<unsigned>(static_cast<BYTE>(c)) - 'A';
    return bit < 26 && (letters >> bit & 1) != 0;
}

char UpperCase(BYTE letter) {
    return static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - ('a' - 'A') : letter);
}

// Commands whose value counts bytes of binary data that follow them: the
// data of fonts, symbol sets, patterns and raster rows, never text.
bool CarriesPayload(BYTE parameter, BYTE group, char command) {
    return command == 'W' || (parameter == '*' && group == 'b' && command == 'V');
}

} // namespace

PclInterpreter::PclInterpreter(PclRecordSink* sink) : m_sink(sink) {}

inline int PclInterpreter::Pitch(int font) {
    return font >= 0 && font < 10 ? kPitchOf[font] : kPitch[0];
}

inline uint32_t PclInterpreter::FontAttributes() const {
    return m_symbolSet | static_cast<uint32_t>(m_spacing) << 8 |
           static_cast<uint32_t>(m_height) << 16 |
           static_cast<uint32_t>(static_cast<BYTE>(m_strokeWeight)) << 24;
}

inline void PclInterpreter::SetFontAttributes(uint32_t attributes) {
    m_symbolSet = static_cast<BYTE>(attributes);
    m_spacing = static_cast<BYTE>(attributes >> 8);
    m_height = static_cast<BYTE>(attributes >> 16);
    m_strokeWeight = static_cast<signed char>(static_cast<BYTE>(attributes >> 24));
}

// The bits of FontAttributes that a font command sets, whatever they held:
// the same cases as ExecuteFont.
uint32_t PclInterpreter::AttributesSet(BYTE group, char command, double value) {
    if (group == 0)
        return command == 'U' || command == 'O' || (command == 'B' && value == 0) ? 0xFFu : 0;
    if (group == 's')
        return command == 'P'   ? 0xFF00u
               : command == 'V' ? 0xFF0000u
               : command == 'B' ? 0xFF000000u
                                : 0;
    return 0;
}

namespace {

// What each byte is in each state; built once, the same for every run.
struct ClassTable {
    BYTE cls[4][256];
    // Bytes that end a run of text: the control bytes Run handles itself.
    bool endsText[256];

    ClassTable() {
        std::memset(cls, kClassText, sizeof cls);
        enum { kAfterEscape = 1, kAfterParameter = 2, kInValue = 3 };
        for (int b = 33; b <= 47; ++b)
            cls[kAfterEscape][b] = kClassParameter;
        for (BYTE b : {'9', '=', 'E', 'Y', 'Z'})
            cls[kAfterEscape][b] = kClassParameter;
        for (int b = 39; b <= 126; ++b)
            cls[kAfterParameter][b] = kClassGroup;
        for (BYTE b : {'+', '-', '.', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}) {
            cls[kAfterParameter][b] = kClassValue;
            cls[kInValue][b] = kClassValue;
        }
        cls[kInValue][static_cast<BYTE>(' ')] = kClassValue;
        cls[kInValue][static_cast<BYTE>('@')] = kClassLast;
        for (int b = 'A'; b <= 'Z'; ++b)
            cls[kInValue][b] = kClassLast;
        for (int b = 'a'; b <= 'z'; ++b)
            cls[kInValue][b] = kClassCommand;
        std::memset(endsText, 0, sizeof endsText);
        for (BYTE b : {0, 10, 12, 13, 27})
            endsText[b] = true;
    }
};

const ClassTable& Classes() {
    static const ClassTable table;
    return table;
}

} // namespace

inline void PclInterpreter::ClearEscape() {
    m_parameter = 0;
    m_group = 0;
    m_valueLength = 0;
    m_valueOverlong = false;
    m_command = 0;
}

// The value characters as a decimal number: blanks, an optional sign, digits
// and one point; reading stops at anything else.
double PclInterpreter::ReadValue(const BYTE* text, size_t length, bool overlong, bool& usable,
                                 bool& relative) {
    size_t i = 0;
    while (i < length && text[i] == ' ')
        ++i;
    relative = i < length && (text[i] == '+' || text[i] == '-');
    bool negative = false;
    if (relative && text[i++] == '-')
        negative = true;
    // Up to 15 digits the sum is exact either way, in whole numbers or in
    // floating point; longer ones are summed in floating point, step by step.
    uint64_t whole = 0;
    const size_t first = i;
    for (; i < length && IsDigit(static_cast<char>(text[i])); ++i)
        whole = whole * 10 + static_cast<uint64_t>(text[i] - '0');
    double value = static_cast<double>(whole);
    if (i - first > 15) {
        value = 0;
        for (size_t j = first; j < i; ++j)
            value = value * 10 + (text[j] - '0');
    }
    if (i < length && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < length && IsDigit(static_cast<char>(text[i])); ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    if (negative)
        value = -value;
    usable = !overlong && std::isfinite(value);
    return value;
}

double PclInterpreter::Value(bool& usable, bool& relative) const {
    return ReadValue(reinterpret_cast<const BYTE*>(m_value), m_valueLength, m_valueOverlong, usable,
                     relative);
}

inline bool PclInterpreter::Emit(const char* text, const PclRecord& record) {
    BYTE packed[PclRecord::kPackedSize];
    record.Pack(packed);
    return m_sink && m_sink->EmitText(text, packed) != 0;
}

[[gnu::always_inline]] inline bool PclInterpreter::EmitRun(int length) {
    const double advance = m_hmi * kDotsPerInch + 0.5;
    const bool byPitch = m_spacing != 0 || (advance >= 0 && advance < 65536 &&
                                            static_cast<int>(advance) == Pitch(m_font));
    if (byPitch) {
        // The usual run, one record packed in place: the same bytes as
        // PclRecord::Pack of a text record, whose other fields are zero.
        BYTE packed[PclRecord::kPackedSize] = {};
        packed[0] = PclRecord::kText;
        PutWord(packed + 1, static_cast<WORD>(m_font));
        PutWord(packed + 3, ToDots(m_x));
        PutWord(packed + 5, ToDots(m_y));
        m_run[length] = 0;
        return m_sink && m_sink->EmitText(m_run, packed) != 0;
    }
    return EmitByHmi(length);
}

bool PclInterpreter::EmitByHmi(int length) {
    PclRecord record;
    record.kind = PclRecord::kText;
    record.font = static_cast<WORD>(m_font);
    record.y = ToDots(m_y);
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

inline bool PclInterpreter::EmitRectangle() {
    PclRecord record;
    record.kind = PclRecord::kRectangle;
    record.rectY = ToDots(m_y);
    record.rectX = ToDots(m_x);
    record.rectWidth = ToDots(m_rectWidth);
    record.rectHeight = ToDots(m_rectHeight);
    record.shade = m_rectShade;
    return Emit("", record);
}

// Called only when Pending: kept inline, as it comes at the end of every
// line.
[[gnu::always_inline]] inline bool PclInterpreter::Flush() {
    bool ok = m_pending != PclRecord::kRectangle || EmitRectangle();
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

// The commands are carried out from three places, the hottest two in the
// escape reader's own loop; they are kept inline there so that a command
// costs no call.
[[gnu::always_inline]] inline void PclInterpreter::ChooseFont() {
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
    m_hmi = kHmi.inches[m_font];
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

[[gnu::always_inline]] inline void PclInterpreter::ExecuteCursor(char command, double value,
                                                                 bool relative) {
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

[[gnu::always_inline]] inline void PclInterpreter::ExecuteFont(char command, double value) {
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

inline void PclInterpreter::ExecuteRectangle(char command, double value, bool usable) {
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
    bool usable = true;
    bool relative = false;
    const double value = Value(usable, relative);
    return Execute(m_parameter, UpperCase(m_command), endsSequence, value, usable, relative);
}

[[gnu::always_inline]] inline bool PclInterpreter::Execute(BYTE parameter, char command,
                                                           bool endsSequence, double value,
                                                           bool usable, bool relative) {
    if (CarriesPayload(parameter, m_group, command)) {
        // An unreadable count leaves nothing of the stream to trust.
        m_skip = usable ? static_cast<size_t>(Clamp(value, 0, 0x7FFFFFFF)) : SIZE_MAX;
    }
    switch (parameter) {
    case '&': {
        const uint32_t known = m_group == 'a'   ? Letters("CHLRV")
                               : m_group == 'k' ? Letters("H")
                               : m_group == 'l' ? Letters("CE")
                                                : 0;
        if (OneOf(command, known)) {
            if (!usable)
                return false;
            ExecuteCursor(command, value, relative);
        }
        break;
    }
    case '(': {
        const uint32_t known = m_group == 0 ? Letters("UBO") : m_group == 's' ? Letters("PVB") : 0;
        if (OneOf(command, known)) {
            if (!usable)
                return false;
            ExecuteFont(command, value);
        }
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

// Form pages select the same few fonts and draw the same rules over and
// over: a sequence read whole once is kept with its commands, and the same
// bytes again are carried out from there, unread.  Only sequences read to
// their last command are kept (no payload cut one short), and their values
// were all usable, so no command of theirs can fail.
inline size_t PclInterpreter::RememberedSlot(const BYTE* escape) {
    return (escape[1] * 7u + escape[2] * 3u + escape[3]) % kRememberedSlots;
}

inline void PclInterpreter::Remember(Remembered& seen, const BYTE* escape, size_t length,
                                     size_t room) {
    if (length > kRememberedBytes || seen.count > kRememberedCommands)
        return;
    seen.length = static_cast<BYTE>(length);
    // The whole slot at once where the stream has the bytes: those past the
    // sequence are never compared.
    if (room >= kRememberedBytes)
        std::memcpy(seen.bytes, escape, kRememberedBytes);
    else
        std::memcpy(seen.bytes, escape, length);
}

// Whether the bytes at `at` begin with the sequence kept in `r`.  Most
// sequences that miss differ in their first eight bytes, and stop there.
[[gnu::always_inline]] inline bool PclInterpreter::Same(const Remembered& r, const BYTE* bytes,
                                                        size_t at, size_t length) {
    if (r.length == 0 || r.length > length - at)
        return false;
    if (kRememberedBytes > length - at)
        return std::memcmp(r.bytes, bytes + at, r.length) == 0;
    // Word by word, the bytes past the sequence masked off.
    for (size_t k = 0; k < r.length; k += 8) {
        uint64_t word, kept;
        std::memcpy(&word, bytes + at + k, 8);
        std::memcpy(&kept, r.bytes + k, 8);
        const size_t in = r.length - k;
        const uint64_t mask = in >= 8 ? ~0ULL : (1ULL << (8 * in)) - 1;
        if constexpr (std::endian::native == std::endian::big) {
            if (((word ^ kept) & __builtin_bswap64(mask)) != 0)
                return false;
        } else if (((word ^ kept) & mask) != 0) {
            return false;
        }
    }
    return true;
}

// The escape sequence at `at` (its ESC), read and carried out command by
// command while it is the usual kind: a parameter character, perhaps a
// group, then values each ended by a command letter, the last one upper
// case.  At the first thing that is not (a value too long, a byte of another
// class, the end of the stream) the byte-by-byte reading takes over just past
// the last command carried out, or from the ESC when there was none (0 comes
// back), in the state it would be in there itself.  The bytes used come back
// (fewer when a command's payload follows it); `failed` tells that a command
// carried an unusable value.
inline size_t PclInterpreter::WholeEscape(const BYTE* bytes, size_t at, size_t length,
                                          bool& failed) {
    const size_t p = at + 1;
    if (p + 2 >= length || bytes[p] < 33 || bytes[p] > 47)
        return 0;
    // Cursor moves seldom repeat byte for byte: they are read afresh and
    // kept nowhere, leaving the slots to the font selections and rules.
    if (bytes[p] == '&')
        return ReadSequence<'&'>(bytes, at, length, failed, nullptr);
    Remembered& seen = m_remembered[RememberedSlot(bytes + at)];
    if (Same(seen, bytes, at, length))
        return Replay(seen);
    switch (bytes[p]) {
    case '(':
        return ReadSequence<'('>(bytes, at, length, failed, &seen);
    case '*':
        return ReadSequence<'*'>(bytes, at, length, failed, &seen);
    default:
        return ReadSequence<0>(bytes, at, length, failed, &seen);
    }
}

// The usual cursor move ("&a" and a few whole numbers, each ended by one of
// its letters), carried out on copies of the position and margin that take
// their place only once the whole sequence has been read: anything else
// leaves the state untouched and 0 comes back, for the general reading.
[[gnu::always_inline]] inline size_t PclInterpreter::CursorMove(const BYTE* bytes, size_t at,
                                                                size_t length) {
    double x = m_x, y = m_y, left = m_leftMargin;
    size_t p = at + 3;
    for (;;) {
        // Room for a sign, seven digits and the letter.
        if (p + 9 > length)
            return 0;
        const BYTE sign = bytes[p];
        const bool relative = sign == '+' || sign == '-';
        p += relative;
        // Digit by digit: the branches are foreseen, so the next value's
        // bytes are read before this one's length is known.
        const size_t digits = p;
        uint64_t whole = 0;
        while (p - digits < 8 && IsDigit(static_cast<char>(bytes[p])))
            whole = whole * 10 + static_cast<uint64_t>(bytes[p++] - '0');
        if (p - digits >= 8)
            return 0;
        const BYTE c = bytes[p++];
        double value = static_cast<double>(whole);
        if (sign == '-')
            value = -value;
        const BYTE upper = static_cast<BYTE>(c & ~0x20);
        // The usual letters first, tested one by one: a jump through a
        // table costs more here than two foreseen branches.
        if (upper == 'H') {
            x = relative ? x + value / 720 : value / 720;
        } else if (upper == 'V') {
            y = relative ? y + value / 720 : value / 720 - m_topOffset;
        } else if (upper == 'C') {
            x = relative ? x + value * m_hmi : value * m_hmi;
        } else if (upper == 'R') {
            y = relative ? y + value * m_vmi : value * m_vmi;
        } else if (upper == 'L') {
            left = value * m_hmi;
        } else {
            // Any other letter, a point, a blank or a byte of another class.
            return 0;
        }
        if (c == upper) {
            m_x = x;
            m_y = y;
            m_leftMargin = left;
            ClearEscape();
            m_state = kText;
            return p - at;
        }
    }
}

// The sequence's commands for parameter character kParameter (0: any other
// one, read from the stream), kept in `seen` unless that is null.
template <BYTE kParameter>
size_t PclInterpreter::ReadSequence(const BYTE* bytes, size_t at, size_t length, bool& failed,
                                    Remembered* seen) {
    const ClassTable& classes = Classes();
    const BYTE* inValue = classes.cls[kInValue];
    size_t p = at + 1;
    const BYTE parameter = kParameter ? kParameter : bytes[p];
    m_parameter = parameter;
    ++p;
    const BYTE afterParameter = classes.cls[kAfterParameter][bytes[p]];
    if (afterParameter == kClassGroup) {
        m_group = bytes[p++];
    } else if (afterParameter != kClassValue) {
        m_parameter = 0;
        return 0;
    }
    m_state = kInValue;
    size_t done = 0; // just past the last command carried out
    // The sequence is kept in its slot as it is read, in place of whatever
    // was there.
    if (seen) {
        seen->length = 0;
        seen->count = 0;
        seen->chosen = false;
        seen->group = m_group;
    }
    for (;;) {
        const size_t start = p;
        double value;
        // The usual value: an optional sign and a few digits.
        bool negative = false;
        bool relative = p < length && (bytes[p] == '+' || bytes[p] == '-');
        if (relative)
            negative = bytes[p++] == '-';
        uint64_t whole = 0;
        const size_t digits = p;
        size_t shortRun = 8;
        if (p + 8 <= length)
            shortRun = ShortDigits(bytes + p, whole);
        if (shortRun < 8)
            p += shortRun;
        else
            while (p < length && IsDigit(static_cast<char>(bytes[p])))
                whole = whole * 10 + static_cast<uint64_t>(bytes[p++] - '0');
        if (p < length && inValue[bytes[p]] >= kClassCommand && p - digits <= 15 &&
            p - start <= static_cast<size_t>(kMaxValue)) {
            value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
        } else {
            while (p < length && inValue[bytes[p]] == kClassValue)
                ++p;
            if (p >= length || p - start > static_cast<size_t>(kMaxValue))
                break;
            bool usable = true;
            value = ReadValue(bytes + start, p - start, false, usable, relative);
            // Without overlong values every value read is finite.
        }
        const BYTE letter = inValue[bytes[p]];
        if (letter != kClassCommand && letter != kClassLast)
            break;
        const bool last = letter == kClassLast;
        const char command = UpperCase(bytes[p++]);
        if (seen) {
            if (seen->count < kRememberedCommands)
                seen->commands[seen->count] = {value, command, relative};
            ++seen->count;
        }
        if (!Execute(parameter, command, last, value, true, relative)) {
            failed = true;
            return p - at;
        }
        if (last) {
            ClearEscape();
            m_state = kText;
            if (seen)
                Remember(*seen, bytes + at, p - at, length - at);
            return p - at;
        }
        done = p - at;
        if (m_skip > 0)
            return done;
    }
    if (done == 0) {
        ClearEscape();
        m_state = kAfterEscape;
    }
    return done;
}

// A font selection sets the same attributes to the same values each time
// and leaves the others as it finds them; the font follows from the
// attributes alone.
[[gnu::always_inline]] inline size_t PclInterpreter::ReplayChosen(Remembered& r) {
    const uint32_t to = (FontAttributes() & r.chosenKeep) | (r.chosenTo & ~r.chosenKeep);
    SetFontAttributes(to);
    if (to == r.chosenTo) {
        m_font = r.chosenFont;
        m_vmi = 1.0 / 6;
        m_hmi = r.chosenHmi;
    } else {
        ChooseFont();
        r.chosenTo = to;
        r.chosenFont = m_font;
        r.chosenHmi = m_hmi;
    }
    ClearEscape();
    m_state = kText;
    return r.length;
}

inline size_t PclInterpreter::Replay(Remembered& r) {
    if (r.chosen)
        return ReplayChosen(r);
    m_parameter = r.bytes[1];
    m_group = r.group;
    for (int i = 0; i + 1 < r.count; ++i)
        Execute(m_parameter, r.commands[i].letter, false, r.commands[i].value, true,
                r.commands[i].relative);
    const Remembered::Command& last = r.commands[r.count - 1];
    Execute(m_parameter, last.letter, true, last.value, true, last.relative);
    // A font selection changes nothing but the font attributes, the font and
    // the line and character spacing, unless one of its commands carries a
    // download's payload.
    if (m_parameter == '(') {
        bool plain = true;
        uint32_t set = 0;
        for (int i = 0; i < r.count; ++i) {
            const Remembered::Command& c = r.commands[i];
            plain = plain && c.letter != 'W';
            set |= AttributesSet(r.group, c.letter, c.value);
        }
        r.chosen = plain;
        r.chosenKeep = ~set;
        r.chosenTo = FontAttributes();
        r.chosenFont = m_font;
        r.chosenHmi = m_hmi;
    }
    ClearEscape();
    m_state = kText;
    return r.length;
}

BOOL PclInterpreter::Run(const BYTE* bytes, size_t length) {
    if (!bytes)
        length = 0;
    const ClassTable& classes = Classes();
    ClearEscape();
    for (size_t i = 0; i < length; ++i) {
        if (m_skip > 0) {
            const size_t n = m_skip < length - i ? m_skip : length - i;
            m_skip -= n;
            i += n - 1;
            continue;
        }
        if (m_state == kText && !classes.endsText[bytes[i]]) {
            // A run of text goes into the run whole, up to the next control
            // byte; what does not fit is dropped, as byte by byte.  Sixteen
            // bytes are copied at a time while the run has room for them,
            // and only those before the first control byte count.
            size_t n = m_runLength;
            size_t end = i;
            for (;;) {
                if (end + 16 <= length && n + 16 <= kMaxRun) {
                    const unsigned low = CopyUntilLow(bytes + end, m_run + n);
                    if (low == 0) {
                        end += 16;
                        n += 16;
                        continue;
                    }
                    const unsigned k = static_cast<unsigned>(std::countr_zero(low));
                    end += k;
                    n += k;
                } else if (end < length && bytes[end] >= 28) {
                    if (n < kMaxRun)
                        m_run[n++] = static_cast<char>(bytes[end]);
                    ++end;
                    continue;
                }
                // At a byte below 28, or the end of the stream.
                if (end >= length || classes.endsText[bytes[end]])
                    break;
                if (n < kMaxRun)
                    m_run[n++] = static_cast<char>(bytes[end]);
                ++end;
            }
            m_runLength = static_cast<WORD>(n);
            if (end + 1 < length && bytes[end] == 13 && bytes[end + 1] == 10) {
                // The CR LF that ends the usual line, at once: the run goes
                // out, the cursor to the left margin and down a line.
                if (Pending() && !Flush())
                    return 0;
                m_x = m_leftMargin;
                m_y += m_vmi;
                i = end + 1;
                continue;
            }
            i = end - 1;
            continue;
        }
        const BYTE b = bytes[i];
        // Tested by how often they come: an escape, then the CR LF that
        // ends a line.
        if (b == 27) {
            if (Pending() && !Flush())
                return 0;
            // The usual cursor move is read here and now; all else by the
            // general reading.
            if (i + 3 < length) {
                if (bytes[i + 1] == '&' && bytes[i + 2] == 'a') {
                    if (const size_t used = CursorMove(bytes, i, length)) {
                        i += used - 1;
                        continue;
                    }
                } else if (bytes[i + 1] == '(') {
                    Remembered& seen = m_remembered[RememberedSlot(bytes + i)];
                    if (seen.chosen && Same(seen, bytes, i, length)) {
                        i += ReplayChosen(seen) - 1;
                        continue;
                    }
                }
            }
            ClearEscape();
            m_state = kAfterEscape;
            bool failed = false;
            if (const size_t used = WholeEscape(bytes, i, length, failed)) {
                if (failed)
                    return 0;
                i += used - 1;
            }
            continue;
        }
        if (b == 13) {
            if (Pending() && !Flush())
                return 0;
            m_x = m_leftMargin;
            continue;
        }
        if (b == 10) {
            if (Pending() && !Flush())
                return 0;
            m_y += m_vmi;
            continue;
        }
        if (b == 12) {
            if (Pending() && !Flush())
                return 0;
            continue;
        }
        if (b == 0)
            continue;
        switch (classes.cls[m_state][b]) {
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
    return !Pending() || Flush() ? 1 : 0;
}

BOOL PclInterpret(PclRecordSink* sink, const BYTE* bytes, size_t length) {
    PclInterpreter interpreter(sink);
    return interpreter.Run(bytes, length);
}
