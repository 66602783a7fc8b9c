// The dialog manager's keyboard rules over a dialog's controls in their
// order: Tab and Shift+Tab move through the WS_TABSTOP controls, the arrow
// keys move within a group (a WS_GROUP control and those after it up to the
// next WS_GROUP), Enter presses the focused push button or else the default
// one, Esc is IDCANCEL, and a mnemonic character finds the control whose
// text underlines it.  Controls that are hidden or disabled are passed
// over.  The dialog (IsDialogMessage) carries out the Action it gets back.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace platform {

struct DialogControl {
    int id = 0;
    DWORD style = 0;
    UINT dlgCode = 0; // the control's WM_GETDLGCODE answer (DLGC_ bits)
    std::string text;
    bool enabled = true;
    bool visible = true;
};

class DialogNavigator {
public:
    struct Action {
        enum Kind {
            None,    // nothing to do (and nothing the control wants)
            Control, // the control with the focus takes the key itself
            Focus,   // move the focus to `index`
            Click,   // move the focus to `index` and click it (BM_CLICK)
            Command, // WM_COMMAND `command` (BN_CLICKED from `index` when >= 0)
            Beep,    // the key is refused
        };
        Kind kind = None;
        int index = -1;
        int command = 0;
        bool selectAll = false; // a Tab into an edit selects its text
    };

    explicit DialogNavigator(std::vector<DialogControl> controls);
    const std::vector<DialogControl>& Controls() const { return m_controls; }

    // GetNextDlgTabItem: from `from` (-1: from the start or the end), the
    // next or previous tab stop, wrapping; -1 when there is none.
    int NextTabItem(int from, bool previous) const;
    // GetNextDlgGroupItem: the next or previous control of `from`'s group,
    // wrapping within the group; `from` itself when it is alone.
    int NextGroupItem(int from, bool previous) const;
    // The control a mnemonic leads to, searching after `from` and
    // wrapping; -1 when no text has it.  A label leads on to the control
    // after it.
    int FindMnemonic(char ch, int from) const;
    // The first tab stop, where a dialog's focus starts.
    int FirstTabItem() const { return NextTabItem(-1, false); }
    int IndexOf(int id) const;

    // A key (WM_KEYDOWN) with the focus on `focus`; `defId` is the
    // dialog's default button id (DM_GETDEFID).
    Action Key(UINT vk, bool shift, int focus, int defId) const;
    // A character: WM_CHAR, or WM_SYSCHAR when Alt is down.
    Action Char(unsigned char ch, bool alt, int focus) const;
    // The push button drawn as the default: the focused push button, else
    // the one with `defId`; -1 when neither.
    int ShownDefault(int focus, int defId) const;

private:
    bool Usable(int index) const;
    bool IsPushButton(int index) const;
    Action Activate(int index) const;

    std::vector<DialogControl> m_controls;
};

} // namespace platform
