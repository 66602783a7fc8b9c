// What a message box offers and, headless, how it is answered.
//
// Buttons: the MB_ type gives the buttons in Windows' order with their
// texts, and MB_DEFBUTTONn the one Enter presses (the first when there are
// fewer).  Esc answers IDCANCEL where there is a Cancel button, IDOK in an
// OK-only box, and nothing otherwise.
//
// Headless, every box shown is recorded (text, caption, flags, answer) and
// answered from a script of answers queued by the test, in order; with no
// answer queued the default button answers.  An answer the box does not
// offer is a fault of the test and throws.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/window/MessageBoxDefs.h"

namespace platform {

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT type = 0;
    int result = 0;
};

class MessageBoxScript {
public:
    // Buttons of a box (command ids), without Help, in their order.
    static std::vector<int> Buttons(UINT type);
    static int DefaultButton(UINT type);
    // The answer to Esc, or 0 when Esc does nothing.
    static int EscapeAnswer(UINT type);
    // "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No", "Help".
    static const char* ButtonText(int id);

    // Queues the next answer.
    static void Answer(int id);
    // Records a box and gives its answer (headless showing).
    static int Show(const std::string& text, const std::string& caption, UINT type);
    // Records a box answered on the display.
    static void Record(const std::string& text, const std::string& caption, UINT type, int result);
    static const std::vector<MessageBoxRecord>& Shown();
    static int PendingAnswers();
    // MessageBeep calls, recorded with their sound type.
    static void Beep(UINT type);
    static const std::vector<UINT>& Beeps();
    // Forgets the record, the beeps and any queued answers.
    static void Reset();
};

} // namespace platform
