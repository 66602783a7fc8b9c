// Starting other programs: WinExec, ShellExecute and CreateProcess, all
// through the launcher seam of ProcessLauncher.h.
//
// The program is resolved like this: a name with a folder is a Windows path
// (matched case-insensitively, ".EXE" tried when it has no extension); a
// bare name is looked for in the program's folder, the current folder, the
// Windows directory and then $PATH (also lower-cased without ".EXE").  An
// unquoted command line whose program contains blanks is probed at each
// blank, as Windows does.  Arguments follow the Windows splitting rules
// (CommandLine.h); an argument that is a rooted Windows path naming an
// existing file or folder is passed as its host path.
//
// ShellExecute runs executables directly; a document or an address goes to
// the open command registered for its extension or scheme under
// HKEY_CLASSES_ROOT ("%1" replaced by the file), else to xdg-open.
#pragma once

#include "platform/core/Registry.h"
#include "platform/core/ShowCommands.h"
#include "platform/core/WinTypes.h"

// ShellExecute failures (results of 32 and below).
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

#define STARTF_USESHOWWINDOW 0x00000001
#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFF
#define STILL_ACTIVE 259

struct STARTUPINFO {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
typedef STARTUPINFO* LPSTARTUPINFO;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// Above 31 on success, else an error code (2, 3, 11 ...).
UINT WinExec(LPCSTR commandLine, UINT show);
// Above 32 on success, else one of the SE_ERR_ values.
HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                       INT show);
// Handles, creation flags and inheritance are accepted; `environment` is a
// block of "NAME=value" strings ending in an empty one, or NULL for ours.
BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine,
                   LPSECURITY_ATTRIBUTES processAttributes, LPSECURITY_ATTRIBUTES threadAttributes,
                   BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                   LPCSTR currentDirectory, LPSTARTUPINFO startupInfo,
                   LPPROCESS_INFORMATION processInformation);
// As a program started from the desktop sees it: show normal.
void GetStartupInfo(LPSTARTUPINFO startupInfo);

// For the process and thread handles of CreateProcess.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
BOOL CloseHandle(HANDLE handle);
