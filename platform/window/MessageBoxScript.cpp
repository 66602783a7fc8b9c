/*
 * Knows the buttons of each message box type and keeps one process-wide record of boxes, beeps and
 * queued answers. Show takes the next answer from the queue, or the default button, and records
 * the outcome, while Record only notes a result reached elsewhere. Since the state outlives each
 * caller, Reset has to separate one run from the next.
 */
#include "platform/window/MessageBoxScript.h"

#include <algorithm>
#include <deque>

namespace platform {

namespace {

struct State {
    std::deque<int> answers;
    std::vector<MessageBoxRecord> shown;
    std::vector<UINT> beeps;
};

State& TheState() {
    static State state;
    return state;
}

} // namespace

std::vector<int> MessageBoxScript::Buttons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    // Covers MB_OK and unknown types, so the list is never empty and DefaultButton can fall back
    // on its first entry.
    default:
        return {IDOK};
    }
}

int MessageBoxScript::DefaultButton(UINT type) {
    std::vector<int> buttons = Buttons(type);
    // The shift turns the MB_DEFBUTTON bits into an index: MB_DEFBUTTON2 (0x100) gives 1, which is
    // IDNO in a yes/no box. MB_DEFBUTTON3 gives 2, past that box's end, so IDYES is returned.
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons[0];
}

int MessageBoxScript::EscapeAnswer(UINT type) {
    std::vector<int> buttons = Buttons(type);
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end())
        return IDCANCEL;
    // A yes/no or abort/retry/ignore box gets 0, as it has no button that means backing out.
    return (type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

const char* MessageBoxScript::ButtonText(int id) {
    switch (id) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "&Abort";
    case IDRETRY:
        return "&Retry";
    case IDIGNORE:
        return "&Ignore";
    case IDYES:
        return "&Yes";
    case IDNO:
        return "&No";
    case IDHELP:
        return "Help";
    default:
        // An unknown id gives an empty string, not null.
        return "";
    }
}

void MessageBoxScript::Answer(int id) {
    TheState().answers.push_back(id);
}

int MessageBoxScript::Show(const std::string& text, const std::string& caption, UINT type) {
    State& s = TheState();
    int result = DefaultButton(type);
    if (!s.answers.empty()) {
        result = s.answers.front();
        // Taken off the queue before it is checked, so an answer that throws is used up and its
        // box is not recorded.
        s.answers.pop_front();
        std::vector<int> buttons = Buttons(type);
        if (std::find(buttons.begin(), buttons.end(), result) == buttons.end())
            throw std::logic_error("message box \"" + text + "\" has no button with id " +
                                   std::to_string(result));
    }
    s.shown.push_back({text, caption, type, result});
    return result;
}

void MessageBoxScript::Record(const std::string& text, const std::string& caption, UINT type,
                              int result) {
    TheState().shown.push_back({text, caption, type, result});
}

// This is the live list, not a copy: later boxes appear in it, and Reset empties it.
const std::vector<MessageBoxRecord>& MessageBoxScript::Shown() {
    return TheState().shown;
}

int MessageBoxScript::PendingAnswers() {
    return static_cast<int>(TheState().answers.size());
}

void MessageBoxScript::Beep(UINT type) {
    TheState().beeps.push_back(type);
}

const std::vector<UINT>& MessageBoxScript::Beeps() {
    return TheState().beeps;
}

void MessageBoxScript::Reset() {
    State& s = TheState();
    // An answer left in the queue would otherwise go to the next box shown.
    s.answers.clear();
    s.shown.clear();
    s.beeps.clear();
}

} // namespace platform
