// The print module's interface object.  The library holds one static
// instance; tests make their own, with a clock of their own.
#pragma once

#include "interfaces/CPrintModule.h"
#include "printmodule/CPrintCallback.h"

// Implements the print interface as one object that holds the callback and the clock mark of
// CheckInterval. The callers' buffers are written during a call and not kept. Most answers depend
// on the arguments alone, while those that need the program's own values go through the callback
// set earlier. A caller first asks whether a form code needs a certain step, for instance with
// HasScanLine or HasJoinedText, and then calls the method that performs it.
class CQorPrintModule final : public CPrintModule {
public:
    // Milliseconds, wrapping at 32 bits.
    typedef DWORD (*TickSource)();
    // Based on a steady clock, so setting the system time neither shortens nor stretches the
    // interval.
    static DWORD SteadyTick();

    // The source is called without a null check, so it must be a real function. A test can pass
    // one that returns chosen ticks and so needs no waiting.
    explicit CQorPrintModule(TickSource tick = SteadyTick) : m_tick(tick) {}
    ~CQorPrintModule() = default;
    // Copying is ruled out because a copy would carry its own callback and interval mark, and the
    // two objects would then drift apart.
    CQorPrintModule(const CQorPrintModule&) = delete;
    CQorPrintModule& operator=(const CQorPrintModule&) = delete;

    // How long CheckInterval answers 0 after it answered 1.
    static constexpr DWORD kIntervalMs = 20000;

    int SetCallback(QOR_PRINTVALUE_PROC callback) override;
    int CheckInterval() override;
    void GetVersion(char* buffer) override;
    int GetFamilyKind(const char* family) override;
    int UsesOcrFont(const char* family, const char* formId) override;
    // The buffer may be null when only the result is wanted; otherwise it is emptied first,
    // whatever the family.
    int GetPrintCode(const char* family, int code, char* buffer) override;
    // The height depends on the kind alone; family and form id are ignored, as they are in
    // GetFontSize.
    WORD GetFontHeight(const char* family, const char* formId, int kind) override;
    WORD GetFontSize(const char* family, const char* formId, int kind) override;
    // The buffer must hold CFontTables::kSoftFontBlockSize bytes, for the whole block is cleared.
    void GetSoftFontNames(const char* family, char* buffer) override;
    void GetFontDesc(const char* family, const char* formId, int kind,
                     FontDescription* out) override;
    int GetCharWidths(int kind, const char* text, int32_t* widths) override;
    // Either pointer may be null when that offset is not wanted.
    void GetPageOffsets(const char* family, const char* formId, double* left, double* top) override;
    int GetApprovalNoticeSize(const char* family) override;
    void GetApprovalNotice(const char* family, char* buffer) override;
    int HasScanLine(WORD formCode, WORD entryType) override;
    int TestFormCode2014(WORD formCode, WORD entryType) override;
    int UsesProgramValue(WORD formCode, WORD entryType) override;
    int HasJoinedText(WORD formCode) override;
    // Changes `text` in place, so calling it twice adds the next field twice.
    int AppendJoinedText(WORD formCode, char* text, const ValueAddress* address) override;
    WORD* GetFontKindOverride(WORD* kind, WORD formCode) override;
    int IsOcrKind(WORD kind, const char* family) override;
    int GetPclFontEscape(int kind, const char* family, const char* formId, char* buffer) override;
    SHORT GetHorizontalOffset(const char* family, const char* formId) override;
    SHORT GetVerticalOffset(const char* family, const char* formId) override;
    int GetColumnPosition(const char* family, const char* formId, int column, int unused1,
                          int unused2) override;
    int GetRowPosition(const char* family, const char* formId, int row) override;
    void GetExtraValue(char* buffer, DWORD_PTR a, DWORD_PTR b) override;
    void GetProgramValue(char* buffer, PrintFieldRecord* record, void* context) override;
    void BuildScanLine(WORD formCode, WORD entryType, BYTE copy, char* text,
                       PrintFieldRecord* record, ValueAddress* rows) override;
    void FormatNumber(WORD formCode, WORD entryType, BYTE copy, char* text,
                      PrintFieldRecord* record, ValueAddress* rows) override;
    void FormatAmount(WORD formCode, WORD entryType, BYTE copy, char* text,
                      PrintFieldRecord* record, ValueAddress* rows) override;
    // The three reserved calls do nothing: text and record stay as they were.
    void FormatReserved1(WORD formCode, WORD entryType, BYTE copy, char* text,
                         PrintFieldRecord* record, ValueAddress* rows) override;
    void FormatReserved2(WORD formCode, WORD entryType, BYTE copy, char* text,
                         PrintFieldRecord* record, ValueAddress* rows) override;
    void FormatReserved3(WORD formCode, WORD entryType, BYTE copy, char* text,
                         PrintFieldRecord* record, ValueAddress* rows) override;
    // Needs only the text; a null record is no obstacle here or in FormatPhone, unlike in
    // FormatText.
    void FormatSSN(WORD formCode, WORD entryType, BYTE copy, char* text, PrintFieldRecord* record,
                   ValueAddress* rows) override;
    void FormatPhone(WORD formCode, WORD entryType, BYTE copy, char* text, PrintFieldRecord* record,
                     ValueAddress* rows) override;
    void FormatText(WORD formCode, WORD entryType, BYTE copy, char* text, PrintFieldRecord* record,
                    ValueAddress* rows) override;

    // The reference is good only as long as this module lives, and a later SetCallback shows
    // through it.
    const CPrintCallback& Callback() const { return m_callback; }

private:
    CPrintCallback m_callback;
    TickSource m_tick;
    // Has a meaning only once m_ticked is true.
    DWORD m_lastTick = 0;
    // Tells "not asked yet" from a real tick of 0. Without it, a first call at tick 5000 would
    // look like 5 seconds after an earlier one and answer 0.
    bool m_ticked = false;
};
