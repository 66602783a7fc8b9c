// Turns a PCL 5 form page into text-run and rectangle records.  It follows
// cursor positioning, margins, line and character spacing, font selection by
// symbol set and typeface attributes, and rectangle fill; every other
// well-formed escape sequence is parsed and ignored, and binary payloads
// (downloaded fonts, raster rows) are skipped unread.
//
// Pages come from downloaded print-form files, so any byte sequence is
// handled: runs stop growing at 255 characters, values at 20, and positions
// off the page are pinned to its edges rather than wrapping.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/WinTypes.h"
#include "printing/PclRecordSink.h"

class PclInterpreter {
public:
    static constexpr int kMaxRun = 255;
    static constexpr int kMaxValue = 20;

    explicit PclInterpreter(PclRecordSink* sink);

    // 1 when the whole stream was interpreted; 0 when the sink refused a
    // record or a command carried an unusable value.  Records emitted before
    // a failure stay with the sink.
    BOOL Run(const BYTE* bytes, size_t length);

private:
    enum State : BYTE { kText, kAfterEscape, kAfterParameter, kInValue };

    void ClearEscape();
    // Whether a flush has anything to hand over: it mostly has not (an
    // escape right after another, the LF of a CR LF), and then no call is
    // made.
    bool Pending() const { return m_runLength != 0 || m_pending != PclRecord::kText; }
    bool Flush();
    bool EmitRectangle();
    bool EmitRun(int length);
    bool EmitByHmi(int length);
    bool Emit(const char* text, const PclRecord& record);
    bool Execute(bool endsSequence);
    bool Execute(BYTE parameter, char command, bool endsSequence, double value, bool usable,
                 bool relative);
    static constexpr size_t kRememberedSlots = 16;
    static constexpr size_t kRememberedBytes = 32;
    static constexpr int kRememberedCommands = 8;
    struct Remembered {
        struct Command {
            double value;
            char letter;
            bool relative;
        };
        BYTE length = 0; // 0: nothing kept
        BYTE group = 0;
        int count = 0;
        // A font selection's outcome, kept from its last replay: the
        // attribute bits it leaves as it finds them, and the attributes it
        // left last time, with the font and HMI chosen from them.
        bool chosen = false;
        uint32_t chosenKeep = 0;
        uint32_t chosenTo = 0;
        SHORT chosenFont = 0;
        double chosenHmi = 0;
        BYTE bytes[kRememberedBytes] = {};
        Command commands[kRememberedCommands];
    };

    size_t WholeEscape(const BYTE* bytes, size_t at, size_t length, bool& failed);
    size_t CursorMove(const BYTE* bytes, size_t at, size_t length);
    template <BYTE kParameter>
    size_t ReadSequence(const BYTE* bytes, size_t at, size_t length, bool& failed,
                        Remembered* seen);
    static size_t RememberedSlot(const BYTE* escape);
    void Remember(Remembered& seen, const BYTE* escape, size_t length, size_t room);
    static bool Same(const Remembered& r, const BYTE* bytes, size_t at, size_t length);
    size_t Replay(Remembered& r);
    size_t ReplayChosen(Remembered& r);
    static double ReadValue(const BYTE* text, size_t length, bool overlong, bool& usable,
                            bool& relative);
    void ExecuteCursor(char command, double value, bool relative);
    void ExecuteFont(char command, double value);
    void ExecuteRectangle(char command, double value, bool usable);
    void TwoCharacterEscape(BYTE c);
    void ChooseFont();
    void Reset();
    double Value(bool& usable, bool& relative) const;
    static int Pitch(int font);
    uint32_t FontAttributes() const;
    static uint32_t AttributesSet(BYTE group, char command, double value);
    void SetFontAttributes(uint32_t attributes);

    PclRecordSink* m_sink;
    State m_state = kText;
    size_t m_skip = 0;

    char m_run[kMaxRun + 1];
    WORD m_runLength = 0;

    BYTE m_parameter = 0;
    BYTE m_group = 0;
    BYTE m_valueLength = 0;
    bool m_valueOverlong = false;
    char m_value[kMaxValue];
    BYTE m_command = 0;

    BYTE m_pending = PclRecord::kText;
    SHORT m_font = -1;
    double m_x = 0;
    double m_y = 0;
    double m_rectWidth = 0;
    double m_rectHeight = 0;
    double m_leftMargin = 0;
    double m_topOffset = 0;
    double m_hmi = 0;
    double m_vmi = 0;
    BYTE m_symbolSet = 0;
    BYTE m_spacing = 0;
    BYTE m_height = 0;
    signed char m_strokeWeight = 0;
    BYTE m_shade = 0;
    BYTE m_rectShade = 0;

    Remembered m_remembered[kRememberedSlots];
};

// The page interpreter's entry point: interprets length bytes for the sink.
BOOL PclInterpret(PclRecordSink* sink, const BYTE* bytes, size_t length);
