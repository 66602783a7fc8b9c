/*
 * Keeps the process's menus in one handle table and carries out the menu functions on it. A menu
 * is a vector of items, and a pop-up hangs under its parent only through the handle in the item's
 * id, so each step down a menu tree is a fresh table lookup. Lookups by command go through Locate,
 * which yields the menu that holds the item and an index; the caller then reads or changes that
 * entry in place. Menus start in Create, called directly or by the script parser behind LoadMenu.
 * Destroying a menu takes the pop-ups below it along.
 */
#include "platform/window/MenuTable.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/Cp1252.h"
#include "platform/core/HandleTable.h"
#include "platform/core/Resource.h"
#include "platform/window/RcScript.h"

namespace platform {

namespace {

HandleTable<MenuData, HMENU>& TheMenus() {
    // Built on the first call, so code that runs during static initialisation can use it too.
    static HandleTable<MenuData, HMENU> menus(0x4D000);
    return menus;
}

// Besides reporting a missing item, this value passed to SetMenuDefaultItem means that no item is
// to be the default.
constexpr UINT kNotFound = static_cast<UINT>(-1);

// Collects options until something else follows. The comma before an option may be left out, but
// once one is read an option must come after it. For example ", CHECKED, GRAYED" returns
// MF_CHECKED | MF_GRAYED, and an item with no options returns 0.
UINT ParseOptions(RcScript& s) {
    UINT flags = 0;
    for (;;) {
        bool comma = s.Accept(",");
        if (s.Accept("CHECKED"))
            flags |= MF_CHECKED;
        else if (s.Accept("GRAYED"))
            flags |= MF_GRAYED;
        else if (s.Accept("INACTIVE"))
            flags |= MF_DISABLED;
        else if (s.Accept("MENUBARBREAK"))
            flags |= MF_MENUBARBREAK;
        else if (s.Accept("MENUBREAK"))
            flags |= MF_MENUBREAK;
        else if (s.Accept("HELP"))
            flags |= MF_HELP;
        else if (comma)
            s.Fail("unknown menu item option");
        else
            return flags;
    }
}

void ParseItems(RcScript& s, HMENU menu) {
    s.ExpectBlockStart();
    MenuData* data = MenuTable::Get(menu);
    while (!s.AcceptBlockEnd()) {
        // Without this test a script that ends early would be reported as lacking a MENUITEM or
        // POPUP, not its END.
        if (s.AtEnd())
            s.Fail("END missing");
        MenuItem item;
        if (s.Accept("MENUITEM")) {
            if (s.Accept("SEPARATOR")) {
                item.flags = MF_SEPARATOR;
            } else {
                item.text = s.String();
                s.Expect(",");
                // Command ids keep their low 16 bits, so an expression of -1 is stored as 65535.
                item.id = static_cast<UINT_PTR>(static_cast<WORD>(s.Expression()));
                item.flags = ParseOptions(s);
            }
            data->items.push_back(item);
        } else if (s.Accept("POPUP")) {
            item.text = s.String();
            item.flags = ParseOptions(s) | MF_POPUP;
            HMENU sub = MenuTable::Create(true);
            item.id = reinterpret_cast<UINT_PTR>(sub);
            // The item goes in before its block is parsed. If the block then fails, FromScript's
            // Destroy of the bar reaches the half-built pop-up through this item; added later, the
            // pop-up would stay in the table with no parent.
            data->items.push_back(item);
            ParseItems(s, sub);
        } else {
            s.Fail("expected MENUITEM or POPUP");
        }
    }
}

MenuItem MakeItem(UINT flags, UINT_PTR id, LPCSTR content) {
    MenuItem item;
    // These bits tell a call how to find or treat an item and are no part of its state, so they
    // are not stored.
    item.flags =
        flags & ~static_cast<UINT>(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    item.id = id;
    // `content` is a string only for a text item. For owner-drawn and bitmap items it is a plain
    // value and must not be read as characters. A null text leaves the item's text empty.
    if (flags & (MF_OWNERDRAW | MF_BITMAP))
        item.data = reinterpret_cast<ULONG_PTR>(content);
    else if (!(flags & MF_SEPARATOR) && content)
        item.text = content;
    // A menu made by CreateMenu becomes a pop-up once it is hung under an item. A handle the table
    // does not know is stored all the same.
    if (flags & MF_POPUP)
        if (MenuData* sub = MenuTable::Get(reinterpret_cast<HMENU>(id)))
            sub->popup = true;
    return item;
}

// The result points into the owner's item vector, so it holds only until an item is inserted into
// or removed from that menu.
MenuItem* Find(HMENU menu, UINT item, UINT flags, HMENU* ownerOut = nullptr,
               int* indexOut = nullptr) {
    HMENU owner = nullptr;
    int index = 0;
    if (!MenuTable::Locate(menu, item, flags, owner, index))
        return nullptr;
    if (ownerOut)
        *ownerOut = owner;
    if (indexOut)
        *indexOut = index;
    return &MenuTable::Get(owner)->items[static_cast<size_t>(index)];
}

BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroy) {
    HMENU owner = nullptr;
    int index = 0;
    if (!MenuTable::Locate(menu, position, flags, owner, index))
        return FALSE;
    MenuData* data = MenuTable::Get(owner);
    // The pop-up's handle is read before the erase, since the item that carries it is gone
    // afterwards.
    HMENU sub = data->items[static_cast<size_t>(index)].SubMenu();
    data->items.erase(data->items.begin() + index);
    if (destroy && sub)
        MenuTable::Destroy(sub);
    return TRUE;
}

} // namespace

HMENU MenuTable::Create(bool popup) {
    MenuData data;
    data.popup = popup;
    return TheMenus().Add(std::move(data));
}

MenuData* MenuTable::Get(HMENU menu) {
    return TheMenus().Find(menu);
}

bool MenuTable::Destroy(HMENU menu) {
    MenuData* found = TheMenus().Find(menu);
    if (!found)
        return false;
    // The items are moved out and the handle removed before the pop-ups are walked. Should a
    // pop-up lead back to this menu, the inner call finds no such handle and returns false, so the
    // recursion ends.
    MenuData data = std::move(*found);
    TheMenus().Remove(menu);
    for (const MenuItem& item : data.items)
        if (HMENU sub = item.SubMenu())
            Destroy(sub);
    return true;
}

int MenuTable::Count() {
    return static_cast<int>(TheMenus().Size());
}

bool MenuTable::Locate(HMENU menu, UINT item, UINT flags, HMENU& owner, int& index) {
    MenuData* data = Get(menu);
    if (!data)
        return false;
    // A position counts in `menu` alone; pop-ups are not entered.
    if (flags & MF_BYPOSITION) {
        if (item >= data->items.size())
            return false;
        owner = menu;
        index = static_cast<int>(item);
        return true;
    }
    for (size_t i = 0; i < data->items.size(); ++i) {
        const MenuItem& it = data->items[i];
        // An item with a pop-up is searched through and not compared itself, as its id is a
        // handle. With a first item whose pop-up holds command 100 at its start, looking for 100
        // gives that pop-up as owner and index 0. On failure `owner` and `index` stay as they
        // were.
        if (HMENU sub = it.SubMenu()) {
            if (Locate(sub, item, flags, owner, index))
                return true;
        } else if (!(it.flags & MF_SEPARATOR) && it.id == item) {
            owner = menu;
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

HMENU MenuTable::FromScript(const std::string& script, const std::string& what) {
    RcScript s(script, what);
    // The keyword is optional: a script may begin straight with its block.
    s.Accept("MENU");
    HMENU bar = Create(false);
    try {
        ParseItems(s, bar);
        if (!s.AtEnd())
            s.Fail("text after the menu's END");
    } catch (...) {
        // Frees the bar and the pop-ups already attached to it before the error goes on to the
        // caller.
        Destroy(bar);
        throw;
    }
    return bar;
}

char MenuTable::Mnemonic(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        // A doubled '&' stands for the character itself, so both are passed over: "Save && E&xit"
        // gives 'X'. The loop stops one short of the end, so a lone '&' at the very end marks
        // nothing.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

} // namespace platform

using platform::MenuData;
using platform::MenuItem;
using platform::MenuTable;

HMENU CreateMenu() {
    return MenuTable::Create(false);
}
HMENU CreatePopupMenu() {
    return MenuTable::Create(true);
}
BOOL DestroyMenu(HMENU menu) {
    return MenuTable::Destroy(menu);
}
BOOL IsMenu(HMENU menu) {
    return MenuTable::Get(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR item) {
    MenuData* data = MenuTable::Get(menu);
    if (!data)
        return FALSE;
    data->items.push_back(platform::MakeItem(flags, id, item));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item) {
    MenuData* data = MenuTable::Get(menu);
    if (!data)
        return FALSE;
    if (flags & MF_BYPOSITION) {
        // The position is unsigned, so -1 arrives as the largest UINT and lands at the end like
        // any other position past it.
        size_t at = position >= data->items.size() ? data->items.size() : position;
        data->items.insert(data->items.begin() + static_cast<long>(at),
                           platform::MakeItem(flags, id, item));
        return TRUE;
    }
    HMENU owner = nullptr;
    int index = 0;
    if (!MenuTable::Locate(menu, position, flags, owner, index))
        return FALSE;
    // The command may sit in a nested pop-up; the new item then goes into that pop-up, not into
    // `menu`.
    MenuData* target = MenuTable::Get(owner);
    target->items.insert(target->items.begin() + index, platform::MakeItem(flags, id, item));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item) {
    MenuItem* old = platform::Find(menu, position, flags);
    if (!old)
        return FALSE;
    HMENU oldSub = old->SubMenu();
    // The whole item is replaced, so a check mark or grayed state survives only if `flags` gives
    // it again.
    MenuItem replacement = platform::MakeItem(flags, id, item);
    *old = replacement;
    // When the new item names the same pop-up, that pop-up must live on, or the item would be left
    // with a dead handle.
    if (oldSub && oldSub != replacement.SubMenu())
        MenuTable::Destroy(oldSub);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return platform::Remove(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return platform::Remove(menu, position, flags, false);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = platform::Find(menu, item, flags);
    // A previous state of 0 means enabled, so a missing item needs a value of its own.
    if (!it)
        return -1;
    const UINT mask = MF_GRAYED | MF_DISABLED;
    UINT previous = it->flags & mask;
    // Just the two disabling bits change. An item with MF_GRAYED, called with MF_ENABLED (0),
    // loses the bit and the call returns MF_GRAYED.
    it->flags = (it->flags & ~mask) | (flags & mask);
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = platform::Find(menu, item, flags);
    if (!it)
        return static_cast<DWORD>(-1);
    DWORD previous = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~static_cast<UINT>(MF_CHECKED)) | (flags & MF_CHECKED);
    return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    HMENU owner = nullptr;
    int firstIndex = 0, lastIndex = 0, checkIndex = 0;
    if (!MenuTable::Locate(menu, first, flags, owner, firstIndex))
        return FALSE;
    HMENU lastOwner = nullptr, checkOwner = nullptr;
    // The three items must share one menu, as the loop walks a single item vector. All are located
    // before a flag is touched, so a failed call changes nothing.
    if (!MenuTable::Locate(menu, last, flags, lastOwner, lastIndex) || lastOwner != owner ||
        !MenuTable::Locate(menu, check, flags, checkOwner, checkIndex) || checkOwner != owner)
        return FALSE;
    MenuData* data = MenuTable::Get(owner);
    // The ends may come in either order. With indexes 2 to 4 and `check` at 3, items 2 and 4 lose
    // their mark and 3 gets it; if `check` lies outside the range, the whole range ends up
    // unmarked.
    for (int i = std::min(firstIndex, lastIndex); i <= std::max(firstIndex, lastIndex); ++i) {
        UINT& f = data->items[static_cast<size_t>(i)].flags;
        f = (i == checkIndex ? (f | MF_CHECKED) : (f & ~static_cast<UINT>(MF_CHECKED))) |
            MFT_RADIOCHECK;
    }
    return TRUE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = platform::Find(menu, item, flags);
    if (!it)
        return platform::kNotFound;
    if (HMENU sub = it->SubMenu()) {
        MenuData* data = MenuTable::Get(sub);
        UINT count = data ? static_cast<UINT>(data->items.size()) : 0;
        // A pop-up of 3 items whose only flag is MF_POPUP (0x10) gives 0x310.
        return (count << 8) | (it->flags & 0xFF);
    }
    return it->flags & 0xFFFF;
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuData* data = MenuTable::Get(menu);
    // The sign is tested before the cast to size_t, which would turn a negative position into a
    // huge one.
    if (!data || position < 0 || static_cast<size_t>(position) >= data->items.size())
        return platform::kNotFound;
    const MenuItem& it = data->items[static_cast<size_t>(position)];
    if (it.SubMenu())
        return platform::kNotFound;
    return static_cast<UINT>(it.id);
}

int GetMenuItemCount(HMENU menu) {
    MenuData* data = MenuTable::Get(menu);
    // -1 tells a bad handle from an empty menu, which gives 0.
    return data ? static_cast<int>(data->items.size()) : -1;
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuData* data = MenuTable::Get(menu);
    if (!data || position < 0 || static_cast<size_t>(position) >= data->items.size())
        return nullptr;
    return data->items[static_cast<size_t>(position)].SubMenu();
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    MenuItem* it = platform::Find(menu, item, flags);
    if (!it)
        return 0;
    int length = static_cast<int>(it->text.size());
    if (!buffer)
        return length;
    if (size <= 0)
        return 0;
    // One byte is kept for the terminator: "&Open" into a buffer of 4 copies "&Op" and returns 3.
    // The test on `size` above keeps this count from going negative.
    int copied = std::min(length, size - 1);
    std::memcpy(buffer, it->text.data(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
    return copied;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    MenuData* data = MenuTable::Get(menu);
    if (!data)
        return FALSE;
    // -1 equals no index in the loop below, so with kNotFound as `item` the old default is cleared
    // and none is set.
    int index = -1;
    if (item != platform::kNotFound) {
        HMENU owner = nullptr;
        if (!MenuTable::Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, owner,
                               index) ||
            owner != menu)
            return FALSE;
    }
    // Walking all items clears the former default in the same pass, so at most one item carries
    // MF_DEFAULT afterwards.
    for (size_t i = 0; i < data->items.size(); ++i) {
        UINT& f = data->items[i].flags;
        f = static_cast<int>(i) == index ? (f | MF_DEFAULT) : (f & ~static_cast<UINT>(MF_DEFAULT));
    }
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT) {
    MenuData* data = MenuTable::Get(menu);
    if (!data)
        return platform::kNotFound;
    // Looks at this menu's own items and does not go into pop-ups.
    for (size_t i = 0; i < data->items.size(); ++i)
        if (data->items[i].flags & MF_DEFAULT)
            return byPosition ? static_cast<UINT>(i) : static_cast<UINT>(data->items[i].id);
    return platform::kNotFound;
}

HMENU LoadMenu(HINSTANCE module, LPCSTR name) {
    const QOR_RESOURCE* entry = platform::FindResourceEntry(module, name, RT_MENU);
    if (!entry)
        return nullptr;
    // The label names the menu in parse errors. A numeric resource name is an integer in a
    // pointer's place and must not be read as a string.
    std::string what = IS_INTRESOURCE(name)
                           ? "menu " + std::to_string(reinterpret_cast<uintptr_t>(name))
                           : std::string("menu ") + name;
    try {
        return MenuTable::FromScript(
            std::string(reinterpret_cast<const char*>(entry->data), entry->size), what);
    } catch (const platform::RcScriptError&) {
        return nullptr;
    }
}
