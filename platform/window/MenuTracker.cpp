/*
 * Works out what keys, characters, clicks and pointer moves do to an open menu, without drawing
 * anything. The state is a stack of levels, each a menu handle and its highlighted index: level 0
 * is the bar or the first pop-up, and the last level is where keys and characters act. Each event
 * method changes the stack and returns a Result saying whether to go on, beep, cancel or carry out
 * the command left in m_command; Hover returns nothing. Return, mnemonics and clicks meet in
 * Choose. Items are looked up in MenuTable each time, so changes to a menu show at once.
 */
#include "platform/window/internal/MenuTracker.h"

#include "platform/core/Cp1252.h"
#include "platform/window/VirtualKeys.h"

namespace platform {

MenuTracker::MenuTracker(bool bar, HMENU menu, const OnOpen& onOpen)
    : m_bar(bar), m_onOpen(onOpen) {
    // This first level is never closed, so m_levels.back() is valid in all the methods below. -1
    // means that nothing is highlighted.
    m_levels.push_back({menu, -1});
}

MenuTracker MenuTracker::ForBar(HMENU bar, int highlight, bool open, const OnOpen& onOpen) {
    MenuTracker t(true, bar, onOpen);
    if (t.Count(0) > 0) {
        // An index outside the bar falls back to the first item.
        t.m_levels[0].highlight = highlight >= 0 && highlight < t.Count(0) ? highlight : 0;
        if (open)
            t.OpenHighlighted(false);
    }
    return t;
}

MenuTracker MenuTracker::ForPopup(HMENU popup, const OnOpen& onOpen) {
    MenuTracker t(false, popup, onOpen);
    // Only the handle is kept here, so items the callback adds or changes are seen by what
    // follows. No item opened this pop-up, hence the index 0.
    if (onOpen)
        onOpen(popup, 0);
    return t;
}

// Gives null for a level that is not open and for an index outside the menu, including the -1 of
// no highlight, so callers can pass a highlight unchecked.
const MenuItem* MenuTracker::Item(int level, int index) const {
    if (level < 0 || level >= static_cast<int>(m_levels.size()))
        return nullptr;
    MenuData* data = MenuTable::Get(m_levels[static_cast<size_t>(level)].menu);
    if (!data || index < 0 || index >= static_cast<int>(data->items.size()))
        return nullptr;
    return &data->items[static_cast<size_t>(index)];
}

// Unlike Item, this needs a level that is open.
int MenuTracker::Count(int level) const {
    MenuData* data = MenuTable::Get(m_levels[static_cast<size_t>(level)].menu);
    return data ? static_cast<int>(data->items.size()) : 0;
}

// The next item that can be highlighted, wrapping; -1 when there is none.
int MenuTracker::Step(int level, int from, int step) const {
    int n = Count(level);
    if (n == 0)
        return -1;
    int i = from;
    for (int k = 0; k < n; ++k) {
        // With no highlight the search starts at the first or last item, by direction. Otherwise n
        // is added before the second % because C++ remainders can be negative: from 0 with step -1
        // and n = 4, (-1 + 4) % 4 is 3. Grayed items are not skipped, and the n-th try comes back
        // to `from`.
        i = from < 0 && k == 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
        const MenuItem* it = Item(level, i);
        if (it && !(it->flags & MF_SEPARATOR))
            return i;
    }
    return -1;
}

void MenuTracker::CloseAbove(int level) {
    // Level indexes start at 0, so keeping `level` open means level + 1 entries.
    m_levels.resize(static_cast<size_t>(level + 1));
}

// The first item a pop-up opened from the keyboard highlights: the first
// that can be chosen, else the first that is not a separator.
int MenuTracker::FirstEnabled(int level) const {
    for (int i = 0; i < Count(level); ++i)
        if (const MenuItem* it = Item(level, i);
            it && !(it->flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)))
            return i;
    return Step(level, -1, 1);
}

// Opens the pop-up of the highlighted item of the top level, highlighting
// its first enabled item when it was opened from the keyboard; opened by the
// mouse nothing is highlighted until the pointer moves over an item.
bool MenuTracker::OpenHighlighted(bool byKeyboard) {
    int top = static_cast<int>(m_levels.size()) - 1;
    const MenuItem* it = Item(top, m_levels.back().highlight);
    if (!it || !it->SubMenu() || (it->flags & (MF_GRAYED | MF_DISABLED)))
        return false;
    // Called before FirstEnabled looks at the pop-up, so an item the callback grays or enables
    // counts in choosing the highlight.
    if (m_onOpen)
        m_onOpen(it->SubMenu(), m_levels.back().highlight);
    m_levels.push_back({it->SubMenu(), -1});
    m_levels.back().highlight = byKeyboard ? FirstEnabled(top + 1) : -1;
    return true;
}

MenuTracker::Result MenuTracker::Choose(int level, int index, bool byKeyboard) {
    const MenuItem* it = Item(level, index);
    if (!it || (it->flags & MF_SEPARATOR))
        return Result::Continue;
    // OpenHighlighted works on the highlight of the last level, so this level must get the
    // highlight and become the last one first.
    m_levels[static_cast<size_t>(level)].highlight = index;
    CloseAbove(level);
    if (it->SubMenu())
        return OpenHighlighted(byKeyboard) ? Result::Continue : Result::Beep;
    // A disabled command is highlighted, but the menu stays open and nothing is carried out.
    if (it->flags & (MF_GRAYED | MF_DISABLED))
        return Result::Continue;
    m_command = static_cast<UINT>(it->id);
    return Result::Command;
}

MenuTracker::Result MenuTracker::MoveBar(int step) {
    // Must be read before CloseAbove, which drops the pop-ups it asks about.
    bool wasOpen = m_levels.size() > 1;
    CloseAbove(0);
    m_levels[0].highlight = Step(0, m_levels[0].highlight, step);
    // The neighbour opens only if a pop-up was open before; a neighbour without a usable pop-up is
    // just highlighted.
    if (wasOpen)
        OpenHighlighted(true);
    return Result::Continue;
}

MenuTracker::Result MenuTracker::Key(UINT vk) {
    int top = static_cast<int>(m_levels.size()) - 1;
    bool inBar = m_bar && top == 0;
    // Refers into m_levels, so it must not be used after a call that opens a level.
    Level& cur = m_levels.back();
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
        if (inBar) {
            OpenHighlighted(true);
            return Result::Continue;
        }
        cur.highlight = Step(top, cur.highlight, vk == VK_DOWN ? 1 : -1);
        return Result::Continue;
    case VK_RIGHT: {
        if (inBar)
            return MoveBar(1);
        const MenuItem* it = Item(top, cur.highlight);
        if (it && it->SubMenu() && OpenHighlighted(true))
            return Result::Continue;
        // On an item that opens nothing, Right goes on to the next bar item; a pop-up without a
        // bar stays as it is.
        return m_bar ? MoveBar(1) : Result::Continue;
    }
    case VK_LEFT:
        if (inBar)
            return MoveBar(-1);
        // Under a bar, level 1 is the bar item's own pop-up, so Left there moves along the bar,
        // and only deeper pop-ups close. Without a bar, closing starts at level 1.
        if (top > 1 || (!m_bar && top > 0)) {
            CloseAbove(top - 1);
            return Result::Continue;
        }
        return m_bar ? MoveBar(-1) : Result::Continue;
    case VK_RETURN:
        if (inBar) {
            OpenHighlighted(true);
            return Result::Continue;
        }
        return Choose(top, cur.highlight, true);
    case VK_ESCAPE:
        // Esc goes back one level at a time and ends tracking only from level 0.
        if (top == 0)
            return Result::Cancel;
        CloseAbove(top - 1);
        return Result::Continue;
    case VK_MENU:
    case VK_F10:
        return m_bar ? Result::Cancel : Result::Continue;
    default:
        return Result::Continue;
    }
}

MenuTracker::Result MenuTracker::Char(unsigned char ch) {
    int top = static_cast<int>(m_levels.size()) - 1;
    // Mnemonic returns upper case, so the typed character is raised the same way.
    char want = static_cast<char>(cp1252::ToUpper(ch));
    std::vector<int> matches;
    for (int i = 0; i < Count(top); ++i) {
        const MenuItem* it = Item(top, i);
        if (!(it->flags & MF_SEPARATOR) && MenuTable::Mnemonic(it->text) == want)
            matches.push_back(i);
    }
    if (matches.empty())
        return Result::Beep;
    if (matches.size() == 1)
        return Choose(top, matches[0], true);
    // several share it: the next one after the highlight is highlighted
    int from = m_levels.back().highlight;
    for (int i : matches)
        if (i > from) {
            m_levels.back().highlight = i;
            return Result::Continue;
        }
    // Nothing lies after the highlight, so it wraps. With matches at 1 and 4, a highlight on 1
    // moves to 4, and the next press goes back to 1.
    m_levels.back().highlight = matches[0];
    return Result::Continue;
}

MenuTracker::Result MenuTracker::Click(int level, int index) {
    // A level that is not open stands for a click outside the menus, which ends tracking; a place
    // in a menu with no item does nothing.
    if (level < 0 || level >= static_cast<int>(m_levels.size()))
        return Result::Cancel;
    const MenuItem* it = Item(level, index);
    if (!it)
        return Result::Continue;
    // a second click on the bar item whose pop-up is open closes it
    if (m_bar && level == 0 && m_levels.size() > 1 && m_levels[0].highlight == index)
        return Result::Cancel;
    return Choose(level, index, false);
}

void MenuTracker::Hover(int level, int index) {
    if (level < 0 || level >= static_cast<int>(m_levels.size()) || !Item(level, index))
        return;
    if (Item(level, index)->flags & MF_SEPARATOR)
        return;
    if (m_bar && level == 0) {
        bool wasOpen = m_levels.size() > 1;
        // Staying on the same bar item must not reach CloseAbove, or its open pop-up would vanish
        // under the pointer.
        if (m_levels[0].highlight == index)
            return;
        CloseAbove(0);
        m_levels[0].highlight = index;
        if (wasOpen)
            OpenHighlighted(false);
        return;
    }
    // Inside pop-ups a move highlights and closes deeper levels, but opens nothing; that takes a
    // click or a key.
    CloseAbove(level);
    m_levels[static_cast<size_t>(level)].highlight = index;
}

} // namespace platform
