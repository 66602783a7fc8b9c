// The print spooler's raw path: the program opens a printer by name and
// writes bytes that reach the printer's raw sink unchanged.
#pragma once

#include "platform/core/CString.h"
#include "platform/gdi/PrinterDefs.h"

BOOL OpenPrinter(LPSTR name, HANDLE* printer, LPVOID defaults);
// level must be 1 (DOC_INFO_1); returns a job number, 0 on failure.
DWORD StartDocPrinter(HANDLE printer, DWORD level, LPBYTE docInfo);
BOOL StartPagePrinter(HANDLE printer);
BOOL WritePrinter(HANDLE printer, LPVOID data, DWORD size, LPDWORD written);
BOOL EndPagePrinter(HANDLE printer);
BOOL EndDocPrinter(HANDLE printer);
BOOL AbortPrinter(HANDLE printer);
BOOL ClosePrinter(HANDLE printer);
// The file, in the program's path form, that the printer's last finished
// document left in its spool folder; "" when it went to a queue or to a
// file the program named.
CString GetPrinterPrintoutFile(HANDLE printer);
// The default printer's name into `buffer`; `size` in and out.
BOOL GetDefaultPrinter(LPSTR buffer, LPDWORD size);
