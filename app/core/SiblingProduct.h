// Starting another product of the same maker: its program is named by the
// value "EXE" of the registry key HKEY_LOCAL_MACHINE
// "SOFTWARE\Tarvick Technology\<product>\2.0".
#pragma once

#include "platform/core/WinTypes.h"

// TRUE when the product's program was started.
BOOL LaunchSiblingProduct(LPCTSTR productName);
