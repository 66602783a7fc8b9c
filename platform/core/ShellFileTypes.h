// Registering a document type with the shell, as the framework does for each
// document template at start-up.  The entries go to HKEY_CLASSES_ROOT of the
// registry (Registry.h), where ShellExecute finds them, so opening a business
// file "through the shell" starts this program with the file's path.
//
// For a type "QOR.Document" named "QOR Document" with extension ".qor":
//   .qor                              @ = QOR.Document
//   QOR.Document                      @ = QOR Document
//   QOR.Document\DefaultIcon          @ = <program>,<icon index>
//   QOR.Document\shell\open\command   @ = "<program>" "%1"
// and with the print verbs
//   QOR.Document\shell\print\command  @ = "<program>" /p "%1"
//   QOR.Document\shell\printto\command  @ = "<program>" /pt "%1" "%2" "%3" "%4"
//
// An extension that already belongs to another type keeps it: the user's
// own choice of program for it is not taken away.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace platform {

struct ShellFileType {
    CString fileTypeId;   // registry name of the type; empty: nothing to register
    CString fileTypeName; // what the shell shows; the id when empty
    CString filterExt;    // ".qor"; empty or without a dot: no extension entry
};

// `program` is the program's path as a command line names it (Windows form).
// FALSE when a registry write failed.
BOOL RegisterShellFileType(const ShellFileType& type, const CString& program, BOOL bPrintVerbs,
                           int iconIndex = 1);

} // namespace platform
