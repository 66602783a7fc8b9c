// Starting the maker's address book program: the one named in the shared
// "TARVICK.INI" (section "TarvickAddressBook", key "AddrBook2Exe") when that
// file exists, else the program that opens "Rudovi.Document" files.
#pragma once

#include "platform/core/WinTypes.h"

// TRUE when the address book was started; the caller shows its advertising
// page otherwise.
BOOL LaunchAddressBook(HWND owner);
