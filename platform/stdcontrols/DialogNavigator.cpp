/*
 * Decides what a key or character does in a dialog, working on a plain list of controls and
 * touching no window. Key and Char first look at the focused control's DLGC_ bits to see whether
 * it wants the input, then search the list and return an Action for the caller to carry out.
 * Indexes are positions in the list given to the constructor, and -1 stands for no control
 * throughout.
 */
#include "platform/stdcontrols/DialogNavigator.h"

#include "platform/core/Cp1252.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/MenuTable.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinStyles.h"

namespace platform {

DialogNavigator::DialogNavigator(std::vector<DialogControl> controls)
    : m_controls(std::move(controls)) {}

// Takes any index, so search results of -1 can be passed without a check.
bool DialogNavigator::Usable(int index) const {
    if (index < 0 || index >= static_cast<int>(m_controls.size()))
        return false;
    const DialogControl& c = m_controls[static_cast<size_t>(index)];
    return c.visible && c.enabled;
}

bool DialogNavigator::IsPushButton(int index) const {
    return index >= 0 && index < static_cast<int>(m_controls.size()) &&
           (m_controls[static_cast<size_t>(index)].dlgCode &
            (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

int DialogNavigator::IndexOf(int id) const {
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// With a valid start the last step comes back to it, so a lone tab stop is its own successor.
int DialogNavigator::NextTabItem(int from, bool previous) const {
    int n = static_cast<int>(m_controls.size());
    if (n == 0)
        return -1;
    // The start lies just outside the list when there is no valid one: -1 makes the first step 0,
    // and n makes the first backward step n - 1.
    int start = from >= 0 && from < n ? from : (previous ? n : -1);
    for (int k = 1; k <= n; ++k) {
        // Adding n keeps the remainder from going negative: with n = 3, stepping back from 0 gives
        // -1, then 2.
        int i = ((start + (previous ? -k : k)) % n + n) % n;
        if (Usable(i) && (m_controls[static_cast<size_t>(i)].style & WS_TABSTOP))
            return i;
    }
    return -1;
}

int DialogNavigator::NextGroupItem(int from, bool previous) const {
    int n = static_cast<int>(m_controls.size());
    if (from < 0 || from >= n)
        return -1;
    // The group runs from the nearest WS_GROUP at or before the control, or from the list's start,
    // up to but not including the next one.
    int first = from;
    while (first > 0 && !(m_controls[static_cast<size_t>(first)].style & WS_GROUP))
        --first;
    int end = from + 1;
    while (end < n && !(m_controls[static_cast<size_t>(end)].style & WS_GROUP))
        ++end;
    int size = end - first;
    for (int k = 1; k < size; ++k) {
        // For a group at 2 to 4, going on from 4 gives (2 + 1) % 3 = 0, which is control 2 again.
        int offset = ((from - first + (previous ? -k : k)) % size + size) % size;
        if (Usable(first + offset))
            return first + offset;
    }
    return from;
}

int DialogNavigator::FindMnemonic(char ch, int from) const {
    int n = static_cast<int>(m_controls.size());
    char want = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(ch)));
    if (n == 0 || want == 0)
        return -1;
    // The search begins after the focus and reaches the focused control last, so repeating a
    // letter shared by several controls steps through them.
    int start = from >= 0 && from < n ? from : -1;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        const DialogControl& c = m_controls[static_cast<size_t>(i)];
        if (!c.visible)
            continue;
        bool label = (c.dlgCode & DLGC_STATIC) != 0;
        // The SS_NOPREFIX bit has this meaning for static controls alone. A group box also reports
        // DLGC_STATIC, but its DLGC_BUTTON bit shows that its style bits are a button's.
        if (label && (c.style & SS_NOPREFIX) && !(c.dlgCode & DLGC_BUTTON))
            continue;
        if (MenuTable::Mnemonic(c.text) != want)
            continue;
        // The first visible match decides: if it is disabled the search ends, even if a later
        // control has the same letter.
        if (!label)
            return c.enabled ? i : -1;
        // a label (or group box) hands on to the control after it
        for (int j = i + 1; j < n; ++j) {
            const DialogControl& next = m_controls[static_cast<size_t>(j)];
            if (next.dlgCode & DLGC_STATIC)
                continue;
            // Further labels are skipped, but a hidden or disabled control is not passed over for
            // the one after it. This walk does not wrap.
            return Usable(j) ? j : -1;
        }
        return -1;
    }
    return -1;
}

// The index must be valid; Char calls it only with a control that was found.
DialogNavigator::Action DialogNavigator::Activate(int index) const {
    const DialogControl& c = m_controls[static_cast<size_t>(index)];
    Action a;
    a.index = index;
    if (c.dlgCode & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON))
        a.kind = Action::Click;
    else
        a.kind = Action::Focus;
    a.selectAll = (c.dlgCode & DLGC_HASSETSEL) != 0;
    return a;
}

DialogNavigator::Action DialogNavigator::Key(UINT vk, bool shift, int focus, int defId) const {
    UINT code = focus >= 0 && focus < static_cast<int>(m_controls.size())
                    ? m_controls[static_cast<size_t>(focus)].dlgCode
                    : 0;
    Action a;
    switch (vk) {
    case VK_TAB: {
        // A control that wants Tab, such as an edit taking tabs as text, keeps it.
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
            return Action{Action::Control};
        int next = NextTabItem(focus, shift);
        if (next < 0)
            return a;
        a.kind = Action::Focus;
        a.index = next;
        a.selectAll = (m_controls[static_cast<size_t>(next)].dlgCode & DLGC_HASSETSEL) != 0;
        return a;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))
            return Action{Action::Control};
        int next = NextGroupItem(focus, vk == VK_LEFT || vk == VK_UP);
        // No other usable control in the group means no move, so a lone radio button is not
        // clicked again.
        if (next < 0 || next == focus)
            return a;
        const DialogControl& c = m_controls[static_cast<size_t>(next)];
        // Radio buttons are clicked so that the arrow moves the choice along with the focus.
        a.kind = (c.dlgCode & DLGC_RADIOBUTTON) ? Action::Click : Action::Focus;
        a.index = next;
        a.selectAll = (c.dlgCode & DLGC_HASSETSEL) != 0;
        return a;
    }
    case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS)
            return Action{Action::Control};
        // A focused push button goes before the default one; if it is disabled or hidden, the
        // default is tried.
        if (IsPushButton(focus) && Usable(focus))
            return Action{Action::Command, focus, m_controls[static_cast<size_t>(focus)].id};
        int id = defId ? defId : IDOK;
        // An id without a control still gives the command, with index -1, so Enter works in a
        // dialog that has no OK button.
        int d = IndexOf(id);
        if (d >= 0 && !Usable(d))
            return Action{Action::Beep};
        return Action{Action::Command, d, id};
    }
    case VK_ESCAPE: {
        if (code & DLGC_WANTALLKEYS)
            return Action{Action::Control};
        int c = IndexOf(IDCANCEL);
        // A hidden Cancel button still lets Esc through; a disabled one refuses it.
        if (c >= 0 && !m_controls[static_cast<size_t>(c)].enabled)
            return Action{Action::Beep};
        return Action{Action::Command, c, IDCANCEL};
    }
    default:
        return a;
    }
}

DialogNavigator::Action DialogNavigator::Char(unsigned char ch, bool alt, int focus) const {
    UINT code = focus >= 0 && focus < static_cast<int>(m_controls.size())
                    ? m_controls[static_cast<size_t>(focus)].dlgCode
                    : 0;
    // Plain letters stay with a control that takes text, while Alt overrides its wish so that
    // mnemonics work from inside an edit.
    if (!alt && (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
        return Action{Action::Control};
    if (ch < 0x20)
        return Action{};
    int target = FindMnemonic(static_cast<char>(ch), focus);
    // An unmatched plain character is no error and goes on to the control; with Alt it is refused.
    if (target < 0)
        return alt ? Action{Action::Beep} : Action{};
    return Activate(target);
}

int DialogNavigator::ShownDefault(int focus, int defId) const {
    if (IsPushButton(focus))
        return focus;
    // An id that belongs to something other than a push button shows no default.
    int d = IndexOf(defId ? defId : IDOK);
    return IsPushButton(d) ? d : -1;
}

} // namespace platform
