/*
 * Runs a calculator behind a keypad and keeps the display field in step with it. Command takes
 * each key: an operator first completes the one that was waiting, then waits itself, so 2 + 3 * 4
 * = gives 20, strictly left to right. The text being typed is in m_szEntry, with m_nEntryLen as
 * the place of the next character, and m_bEntering tells whether a digit continues it or begins a
 * new one. Open loads the state from the field.
 */
#include "controls/CalcKeypad.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/CalcText.h"

// The entry's length: the next digit goes there.  Setting it to 0 keeps
// the text that was shown, so the field goes on showing it until a key
// types over it.
void CalcKeypad::SetEntryLength(int length) {
    m_nEntryLen = length;
}

void CalcKeypad::Show(double value) {
    if (m_pDisplay) {
        m_pDisplay->SetValue(value);
        CString text = CalcText::WithoutSeparators(m_pDisplay->GetText());
        // With a display, the entry is the value as the field formats it, without separators and
        // cut to 49 characters.
        std::snprintf(m_szEntry, sizeof m_szEntry, "%s", text.Left(49).GetString());
    } else if (value == 0) {
        std::snprintf(m_szEntry, sizeof m_szEntry, "0");
    } else {
        // Bounded: a huge value must not run past the entry.
        std::snprintf(m_szEntry, sizeof m_szEntry, "%.4f", value);
        m_szEntry[std::strcspn(m_szEntry, " |")] = '\0';
        size_t n = std::strlen(m_szEntry);
        // Trailing zeros go, and the point stops the loop: 2.5 turns from "2.5000" into "2.5", and
        // 100 becomes "100.", not "1".
        while (n > 0 && m_szEntry[n - 1] == '0')
            m_szEntry[--n] = '\0';
    }
    m_nEntryLen = static_cast<int>(std::strlen(m_szEntry));
}

// The field by mode, empty as 0: the money parser in currency mode, the
// library reading (divided by 100) in percent mode.
double CalcKeypad::FieldValue() const {
    if (!m_pDisplay)
        return 0;
    const CString text = CalcText::WithoutSeparators(m_pDisplay->GetText());
    if (text.IsEmpty())
        return 0;
    switch (m_pDisplay->GetMode()) {
    case CalcText::kCurrency:
        return CalcText::ParseMoney(text);
    case CalcText::kPercent:
        // A field that shows 8 in percent mode is the value 0.08.
        return CalcText::ParseNumber(text) / 100;
    default:
        return CalcText::ParseNumber(text);
    }
}

double CalcKeypad::Current() const {
    if (m_pDisplay && m_pDisplay->GetMode() == CalcText::kCurrency)
        return CalcText::ParseMoney(m_szEntry);
    return CalcText::ParseNumber(m_szEntry);
}

void CalcKeypad::Open() {
    const double v = FieldValue();
    if (m_pDisplay)
        m_pDisplay->SetValue(v);
    m_dAccum = v;
    m_bEntering = FALSE;
    // A preset operator waits with the field's value as its left side, and the first digit typed
    // begins the right side.
    m_nPendingOp = m_nPresetOp;
    Show(v);
}

void CalcKeypad::Closing() {
    // The field is taken afresh, as on opening.
    Open();
}

void CalcKeypad::ClearAll() {
    m_dAccum = 0;
    m_bEntering = FALSE;
    m_nPendingOp = kNoOp;
    Show(0);
    SetEntryLength(0);
}

BOOL CalcKeypad::Compute(int op, double a, double b, double& result) {
    switch (op) {
    case kAdd:
        result = a + b;
        break;
    case kSubtract:
        result = a - b;
        break;
    case kMultiply:
        result = a * b;
        break;
    case kDivide:
        // Division by zero gives no warning; the entry is cleared and FALSE makes Command clear
        // the rest.
        if (b == 0) {
            Show(0);
            SetEntryLength(0);
            result = 0;
            return FALSE;
        }
        result = a / b;
        break;
    case kNoOp:
        result = b;
        break;
    case kPercent:
        result = b / 100;
        break;
    default:
        break;
    }
    // Checked for each operation, also when a number is merely taken over with no operator
    // waiting. A failure warns, clears the entry and closes the keypad.
    if (m_pDisplay && (result < m_pDisplay->GetMin() || result > m_pDisplay->GetMax())) {
        CString text;
        text.Format(" Warning: Value is out of valid range of +%.2lf to %.2lf",
                    m_pDisplay->GetMax(), m_pDisplay->GetMin());
        m_host.Warn(text);
        Show(0);
        SetEntryLength(0);
        m_host.Close();
        result = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CalcKeypad::Command(int id) {
    const double cur = Current();
    const bool percentMode = m_pDisplay && m_pDisplay->GetMode() == CalcText::kPercent;
    if ((id >= kAdd && id <= kPercent) || id == kEquals) {
        // Starts as the accumulator, because Compute leaves the result untouched for an operation
        // it has no case for.
        double result = m_dAccum;
        if (Compute(m_nPendingOp, m_dAccum, cur, result)) {
            m_dAccum = result;
            m_nPendingOp = id;
            if (id == kPercent) {
                // The waiting operator has already run, so this divides the final result: 50
                // becomes 0.5. The operand is passed by value, so m_dAccum can be both input and
                // result.
                Compute(kPercent, 0, m_dAccum, m_dAccum);
                Show(percentMode ? m_dAccum / 100 : m_dAccum);
                m_host.Close();
                return TRUE;
            }
            m_bEntering = FALSE;
            // In percent mode the entry counts as the figure shown, while the field takes a
            // fraction: 50 in the accumulator is passed on as 0.5.
            Show(percentMode ? m_dAccum / 100 : m_dAccum);
            if (id == kEquals) {
                m_host.Close();
                return TRUE;
            }
        } else {
            // A failed step (division by zero, out of range) clears
            // everything as "C" does.
            id = kClear;
        }
    }
    if ((id >= kDigit0 && id <= kDigit9) || id == kPoint) {
        // The first digit or point after an operator starts a new entry and leaves the accumulator
        // alone.
        if (!m_bEntering) {
            Show(0);
            SetEntryLength(0);
        }
        // Only the typed part is searched. At length 0 the buffer may still hold a shown "0.00",
        // whose point must not block a new one.
        const char* end = m_szEntry + m_nEntryLen;
        const char* point = std::find(static_cast<const char*>(m_szEntry), end, '.');
        const bool hasPoint = point != end;
        const int decimals = hasPoint ? static_cast<int>(end - point - 1) : 0;
        const int shown = m_pDisplay ? m_pDisplay->GetDecimals() : 0;
        // At least four decimals can be typed: a field showing 2 allows 4, one showing 6 allows 6.
        const int limit = shown >= 5 ? shown : 4;
        const char c = id == kPoint ? '.' : static_cast<char>('0' + id - kDigit0);
        const bool allowed = id == kPoint ? !hasPoint : decimals < limit;
        // A key that does not fit is dropped without a message.
        if (allowed && m_nEntryLen < kMaxEntry) {
            m_szEntry[m_nEntryLen++] = c;
            m_szEntry[m_nEntryLen] = '\0';
        }
        m_bEntering = TRUE;
    } else if (id == kMemoryStore) {
        m_dMemory = cur;
    } else if (id == kMemoryRecall) {
        Show(m_dMemory);
        // The recalled number counts as the current entry, but with length 0 the next digit types
        // over it and Back does not shorten it.
        SetEntryLength(0);
        m_bEntering = TRUE;
    } else if (id == kMemoryClear) {
        m_dMemory = 0;
    } else if (id == kBack) {
        if (m_bEntering && m_nEntryLen > 0)
            m_szEntry[--m_nEntryLen] = '\0';
    } else if (id == kClear) {
        ClearAll();
    } else if (id == kClearEntry) {
        // The accumulator and the waiting operator stay: 5 + 3, clear entry, 4 = gives 9.
        Show(0);
        SetEntryLength(0);
    }
    // Reached by each key that has not closed the keypad and returned above, so the field follows
    // every digit.
    if (m_pDisplay)
        m_pDisplay->SetText(m_szEntry);
    return TRUE;
}
