/*
 * Finds a program to run, first from the profile and then from the open command registered for a
 * document type, and starts it in its own folder.
 */
#include "app/core/AddressBook.h"

#include "controls/util/FileCopy.h"
#include "controls/util/PathHelpers.h"
#include "platform/core/CString.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"

BOOL LaunchAddressBook(HWND owner) {
    char buffer[261] = {};
    GetPrivateProfileString("TarvickAddressBook", "AddrBook2Exe", "", buffer, sizeof buffer,
                            "TARVICK.INI");
    CString program(buffer);
    ShortenPath(program);
    // A configured program that no longer exists counts as none, so the registered one gets its
    // turn.
    if (!program.IsEmpty() && !FileExists(program))
        program.Empty();
    if (program.IsEmpty() && !GetOpenCommand(program, "Rudovi.Document"))
        program.Empty();
    if (program.IsEmpty())
        return FALSE;
    CString directory = program;
    StripLastPathElement(directory);
    HINSTANCE result = ShellExecute(owner, "open", program, nullptr, directory, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32; lower ones are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}
