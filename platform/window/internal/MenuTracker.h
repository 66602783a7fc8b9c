// The keyboard and mouse rules of a menu while it is being used, apart from
// its windows: which menus are open (the menu bar and its chain of pop-ups,
// or a pop-up menu tracked alone), which item of each is highlighted, and
// what a key or click does.  Up and Down move through a pop-up passing over
// separators (grayed items can be highlighted but not chosen); Right opens
// a pop-up item or moves to the next bar item; Left closes a pop-up or
// moves to the previous bar item; Enter chooses; Esc closes one level; a
// character chooses the item it is the mnemonic of, or moves between items
// that share it.
#pragma once

#include <functional>
#include <vector>

#include "platform/window/MenuTable.h"

namespace platform {

class MenuTracker {
public:
    struct Level {
        HMENU menu = nullptr;
        int highlight = -1;
    };
    enum class Result { Continue, Command, Cancel, Beep };

    // Called for each pop-up as it opens (the frame sends WM_INITMENUPOPUP
    // with the menu, its position in its parent, and whether it is the
    // window menu), before its items are read.
    using OnOpen = std::function<void(HMENU popup, int index)>;

    // Tracking the menu bar `bar` (after Alt or F10 when `highlight` is 0, or
    // a click on bar item `highlight` which opens its pop-up when `open`).
    static MenuTracker ForBar(HMENU bar, int highlight, bool open, const OnOpen& onOpen = {});
    // Tracking a pop-up menu on its own (TrackPopupMenu).
    static MenuTracker ForPopup(HMENU popup, const OnOpen& onOpen = {});

    Result Key(UINT vk);
    Result Char(unsigned char ch);
    // A click on item `index` of open level `level` (0: the bar, or the
    // tracked pop-up).
    Result Click(int level, int index);
    // The mouse over an item: highlights it, and in the bar moves the open
    // pop-up there when one was open.
    void Hover(int level, int index);

    const std::vector<Level>& Levels() const { return m_levels; }
    bool IsBar() const { return m_bar; }
    // The command chosen when a result was Command.
    UINT Command() const { return m_command; }

private:
    MenuTracker(bool bar, HMENU menu, const OnOpen& onOpen);
    const MenuItem* Item(int level, int index) const;
    int Count(int level) const;
    int Step(int level, int from, int step) const;
    int FirstEnabled(int level) const;
    bool OpenHighlighted(bool byKeyboard);
    void CloseAbove(int level);
    Result Choose(int level, int index, bool byKeyboard);
    Result MoveBar(int step);

    bool m_bar;
    std::vector<Level> m_levels;
    OnOpen m_onOpen;
    UINT m_command = 0;
};

} // namespace platform
