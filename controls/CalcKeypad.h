// The keypad's arithmetic apart from its window: operators run at once, left
// to right, on a running result, and every entry and result is written into
// the owner's edit, so the field itself is the display.
#pragma once

#include "platform/core/CString.h"

class CalcKeypad {
public:
    // Key command ids.
    enum : int {
        kDigit0 = 101,
        kDigit9 = 110,
        kAdd = 111,
        kSubtract = 112,
        kMultiply = 113,
        kDivide = 114,
        kNoOp = 115,
        kPercent = 116,
        kMemoryStore = 117,
        kMemoryRecall = 118,
        kMemoryClear = 119,
        kEquals = 120,
        kPoint = 121,
        kBack = 122,
        kClear = 123,
        kClearEntry = 124,
        kNothing = 125
    };
    static constexpr int kMaxEntry = 13;

    // The owner's edit as the keypad uses it.
    class Display {
    public:
        virtual ~Display() = default;
        virtual int GetMode() const = 0;
        virtual int GetDecimals() const = 0;
        virtual double GetMin() const = 0;
        virtual double GetMax() const = 0;
        // Formats and shows a value, marking the field modified.
        virtual void SetValue(double value) = 0;
        virtual CString GetText() const = 0;
        // Shows a text as typed (separators added).
        virtual void SetText(LPCTSTR text) = 0;
    };
    // The keypad window: a warning box and closing.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void Warn(LPCTSTR text) = 0;
        virtual void Close() = 0;
    };

    CalcKeypad(Host& host, Display* display) : m_host(host), m_pDisplay(display) {}
    void SetDisplay(Display* display) { m_pDisplay = display; }

    // Reads the field, rewrites it by mode and starts a calculation on it.
    void Open();
    // Reads the field back (empty counts as 0) and writes it by mode.
    void Closing();
    // Works one key; always TRUE.
    BOOL Command(int id);
    BOOL Compute(int op, double a, double b, double& result);
    // Shows a value: with a display, through the field; the entry becomes
    // what the field then holds.
    void Show(double value);

    const char* GetEntry() const { return m_szEntry; }
    double GetAccum() const { return m_dAccum; }
    double GetMemory() const { return m_dMemory; }
    int GetPendingOp() const { return m_nPendingOp; }
    BOOL IsEntering() const { return m_bEntering; }

private:
    double FieldValue() const;
    double Current() const;
    void ClearAll();
    void SetEntryLength(int length);

    Host& m_host;
    Display* m_pDisplay;
    BOOL m_bEntering = FALSE;
    double m_dMemory = 0;
    double m_dAccum = 0;
    int m_nEntryLen = 0;
    int m_nPendingOp = kNoOp;
    int m_nPresetOp = kNoOp;
    char m_szEntry[50] = "0";
};
