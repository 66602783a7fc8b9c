// The process's menus: each HMENU names one menu (a menu bar or a pop-up)
// with its items.  Handles are numbers, not pointers, so a destroyed menu's
// handle finds nothing instead of freed memory.  The menu functions
// (Menu.h) and CMenu work on this table; the frame's menu bar and pop-up
// tracking read it to draw.
#pragma once

#include <string>
#include <vector>

#include "platform/window/MenuDefs.h"

namespace platform {

struct MenuItem {
    UINT flags = 0;     // MF_ state and type bits (not MF_BYPOSITION)
    UINT_PTR id = 0;    // command id; the pop-up's HMENU for MF_POPUP
    std::string text;   // with its '&' mnemonic and "\t" accelerator text
    ULONG_PTR data = 0; // owner-drawn item data, or the HBITMAP of MF_BITMAP
    HMENU SubMenu() const { return (flags & MF_POPUP) ? reinterpret_cast<HMENU>(id) : nullptr; }
};

struct MenuData {
    bool popup = false;
    std::vector<MenuItem> items;
};

class MenuTable {
public:
    static HMENU Create(bool popup);
    // NULL for a handle that is no menu (never made, or destroyed).
    static MenuData* Get(HMENU menu);
    // Destroys a menu and the pop-ups it holds.
    static bool Destroy(HMENU menu);
    // Finds an item by position (MF_BYPOSITION) or by command, looking
    // into pop-ups depth first for a command; gives the menu holding it.
    static bool Locate(HMENU menu, UINT item, UINT flags, HMENU& owner, int& index);
    // Builds a menu bar from a MENU resource script; throws RcScriptError.
    static HMENU FromScript(const std::string& script, const std::string& what);
    // The mnemonic of an item text: the character after a single '&'
    // (upper-cased), or 0.
    static char Mnemonic(const std::string& text);
    static int Count();
};

} // namespace platform

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// `item` is the text, or for MF_OWNERDRAW the item data and for MF_BITMAP
// the HBITMAP; `id` is the pop-up's HMENU for MF_POPUP.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR item);
// Before the item at `position` (MF_BYPOSITION; -1 or past the end
// appends) or before the item with that command.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item);
// Replacing a pop-up item destroys its pop-up, as DeleteMenu does;
// RemoveMenu keeps it for the caller.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Both give the item's previous state, or -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// Flags of the item; for a pop-up the number of its items in the high
// byte.  -1 (as UINT) when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// -1 for a pop-up or a bad position.
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
// With no buffer, the text's length; else copies at most size-1
// characters and a terminator and gives the number copied.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);
// A MENU resource of the module (NULL: the program); NULL when there is
// none or its script is damaged.
HMENU LoadMenu(HINSTANCE module, LPCSTR name);
