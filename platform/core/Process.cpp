/*
 * Turns Windows-style launch calls into a LaunchRequest holding a host file and an argument
 * vector, and maps the outcome back to Windows codes. WinExec, ShellExecute and CreateProcess each
 * settle on a program, build its arguments and call Launch. The first two then release the process
 * to the launcher at once, while CreateProcess can keep it as a ProcessObject shared by two
 * handles in one mutex-guarded table. Waits and exit-code queries find the object through its
 * handle and poll the launcher. Closing the last handle releases the process, unless its end was
 * already seen.
 */
#include "platform/core/Process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/CommandLine.h"
#include "platform/core/Cp1252.h"
#include "platform/core/HandleTable.h"
#include "platform/core/ProcessLauncher.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/WinError.h"

using platform::LaunchRequest;
using platform::LaunchResult;

namespace {

bool IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Accepts folders as well, unlike IsFile, so callers also use it for start directories, folder
// arguments and folders to be opened.
bool ProgramExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(c)));
    return s;
}

// A file the host would run itself: a compiled program or a script naming
// its interpreter.  A document that merely carries the execute bit (as
// every file of some mounted disks does) is not one.
bool IsHostProgram(const std::string& host) {
    if (::access(host.c_str(), X_OK) != 0)
        return false;
    char head[4] = {};
    FILE* file = std::fopen(host.c_str(), "rb");
    if (!file)
        return false;
    const size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    // The count is tested before the bytes, so a two-byte file can match "#!" but one shorter than
    // four bytes cannot match the ELF mark.
    return (n >= 2 && head[0] == '#' && head[1] == '!') || (n == 4 && std::memcmp(head,
                                                                                  "\x7f"
                                                                                  "ELF",
                                                                                  4) == 0);
}

// The upper-cased suffix with its dot. A dot inside a folder name does not count: "C:\v1.2\tool"
// gives "", while "a.tar.gz" gives ".GZ".
std::string Extension(const std::string& name) {
    size_t dot = name.rfind('.');
    size_t slash = name.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return Upper(name.substr(dot));
}

std::string CurrentDirectory() {
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? buf : ".";
}

// The host file a program name stands for, or "".
std::string ResolveProgram(const std::string& name) {
    if (name.empty())
        return std::string();
    std::vector<std::string> names = {name};
    if (Extension(name).empty())
        names.push_back(name + ".EXE");
    // A colon also marks a path, so "C:tool" is not searched for in the folders below. A miss here
    // is final and does not fall through to PATH.
    if (name.find_first_of("\\/:") != std::string::npos) {
        for (const std::string& n : names)
            if (std::string host = platform::ToHostPath(n); IsFile(host))
                return host;
        return std::string();
    }
    // Folder order outranks spelling: both "calc" and "calc.EXE" are tried in one folder before
    // the next folder is looked at.
    for (const std::string& dir :
         {platform::ProgramDirectory(), CurrentDirectory(), platform::WindowsDirectory()})
        for (const std::string& n : names)
            if (std::string host = platform::ToHostPath(n, dir); IsFile(host))
                return host;
    // Host programs have lower-case names without an extension.
    std::string plain = cp1252::ToUtf8(name);
    std::string ext = Extension(name);
    // Each of these suffixes is four characters long, so the erase leaves just the stem:
    // "NOTEPAD.EXE" ends up as "notepad".
    if (ext == ".EXE" || ext == ".COM" || ext == ".BAT")
        plain.erase(plain.size() - 4);
    for (char& c : plain)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The last entry ends at dirs.size(), which puts start one past it and stops the loop.
    // "/usr/bin:/bin" has 13 characters: the entries begin at 0 and 9, then start becomes 14.
    // Empty entries are skipped, not read as the current folder.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty())
            continue;
        for (const std::string& n : {cp1252::ToUtf8(name), plain})
            if (IsFile(dir + "/" + n) && ::access((dir + "/" + n).c_str(), X_OK) == 0)
                return dir + "/" + n;
    }
    return std::string();
}

// Splits a command line into its program and the rest.  An unquoted
// program may contain blanks: each blank is tried in turn.  With `wanted`
// set (a host path), only a program resolving to that file is taken.
std::string SplitProgram(const std::string& commandLine, std::string& rest, std::string& host,
                         const std::string& wanted = std::string()) {
    size_t i = commandLine.find_first_not_of(" \t");
    if (i != std::string::npos && commandLine[i] != '"') {
        // The shortest prefix that resolves wins. For "C:\My App\run.exe /q" the first candidate
        // is "C:\My"; if that is no program, "C:\My App\run.exe" is next, and rest becomes " /q".
        // The pass with p at npos tries the whole remaining line.
        for (size_t p = commandLine.find(' ', i);; p = commandLine.find(' ', p + 1)) {
            std::string candidate = commandLine.substr(i, p == std::string::npos ? p : p - i);
            host = ResolveProgram(candidate);
            if (!host.empty() && (wanted.empty() || host == wanted)) {
                rest = p == std::string::npos ? std::string() : commandLine.substr(p);
                return candidate;
            }
            if (p == std::string::npos)
                break;
        }
    }
    // Reached for a quoted program, or when no prefix resolved. With `wanted` set the file is
    // already decided, so the token serves only as argv[0].
    std::string token = platform::FirstToken(commandLine, rest);
    host = wanted.empty() ? ResolveProgram(token) : wanted;
    return token;
}

std::string HostArgument(const std::string& arg) {
    // Text without a backslash is only re-encoded, so a switch such as "/p" is not probed as a
    // path. A rooted path that names nothing on disk also keeps its Windows spelling.
    if (arg.find('\\') != std::string::npos && platform::IsRootedPath(arg)) {
        std::string host = platform::ToHostPath(arg);
        if (ProgramExists(host))
            return host;
    }
    return cp1252::ToUtf8(arg);
}

// `rest` must no longer contain the program. argv[0] stays as the caller wrote it apart from the
// encoding; only the later arguments may be turned into host paths.
std::vector<std::string> Arguments(const std::string& argv0, const std::string& rest) {
    std::vector<std::string> args = {cp1252::ToUtf8(argv0)};
    for (const std::string& a : platform::SplitCommandLine(rest))
        args.push_back(HostArgument(a));
    return args;
}

LaunchResult Launch(LaunchRequest& request) {
    return platform::CurrentProcessLauncher().Launch(request);
}

// The default of HKEY_CLASSES_ROOT\<sub>, or "".
std::string ClassesText(const std::string& sub) {
    char buf[1024] = "";
    LONG size = sizeof buf;
    // Any failure reads as an empty text, which OpenCommand treats as no registration.
    if (RegQueryValue(HKEY_CLASSES_ROOT, sub.c_str(), buf, &size) != ERROR_SUCCESS)
        return std::string();
    return buf;
}

// The registered open command for a file type or address scheme, with the
// file put in for %1 (or appended when the command has no %1).
std::string OpenCommand(const std::string& file) {
    std::string type;
    size_t colon = file.find(':');
    if (colon != std::string::npos && colon > 1 && file.compare(colon, 3, "://") == 0)
        type = file.substr(0, colon);
    else if (std::string ext = Extension(file); !ext.empty())
        type = ClassesText(ext);
    if (type.empty())
        return std::string();
    std::string command = ClassesText(type + "\\shell\\open\\command");
    if (command.empty())
        return std::string();
    bool placed = false;
    for (const char* mark : {"%1", "%L", "%l"})
        for (size_t at; (at = command.find(mark)) != std::string::npos; placed = true)
            command.replace(at, 2, file);
    // The appended name is quoted because the result is split again as a command line, where a
    // blank in the name would otherwise cut it in two.
    return placed ? command : command + " \"" + file + "\"";
}

bool IsAddress(const std::string& file) {
    std::string u = Upper(file);
    return file.find("://") != std::string::npos || u.rfind("MAILTO:", 0) == 0 ||
           u.rfind("WWW.", 0) == 0;
}

// The results stay at or below 31, since ShellExecute reports success with a value above 32. Out
// of memory has no case of its own and shares the default.
INT_PTR ShellError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return SE_ERR_FNF;
    case ERROR_PATH_NOT_FOUND:
        return SE_ERR_PNF;
    case ERROR_ACCESS_DENIED:
        return SE_ERR_ACCESSDENIED;
    case ERROR_BAD_FORMAT:
        return ERROR_BAD_FORMAT;
    default:
        return SE_ERR_OOM;
    }
}

// Process and thread handles: both name the same process, which is
// released to the launcher when the last handle closes.
struct ProcessObject {
    int processId = 0;
    // Once true, the launcher is not asked again: the process has been collected, and the system
    // may give its id to another.
    bool ended = false;
    DWORD exitCode = 0;
    // Number of table entries naming this object, changed only under Handles::lock.
    int handles = 0;
};

struct Handles {
    std::mutex lock;
    platform::HandleTable<std::shared_ptr<ProcessObject>> live{0x9E000};
};

Handles& TheHandles() {
    static Handles table;
    return table;
}

// The entry and the count change under one lock, so CloseHandle cannot see a handle that is not
// yet counted.
HANDLE NewHandle(const std::shared_ptr<ProcessObject>& p) {
    Handles& t = TheHandles();
    std::lock_guard<std::mutex> guard(t.lock);
    HANDLE h = t.live.Add(p);
    ++p->handles;
    return h;
}

// Hands out a shared copy, so the object outlives a CloseHandle on another thread and a long wait
// does not hold the table lock. An unknown handle gives null.
std::shared_ptr<ProcessObject> ProcessOf(HANDLE handle) {
    Handles& t = TheHandles();
    std::lock_guard<std::mutex> guard(t.lock);
    std::shared_ptr<ProcessObject>* p = t.live.Find(handle);
    return p ? *p : nullptr;
}

// Asks the launcher until the end is seen once, then answers from the stored state. p.exitCode has
// meaning only when this returns true.
bool Poll(ProcessObject& p, DWORD milliseconds) {
    if (!p.ended && platform::CurrentProcessLauncher().Wait(p.processId, milliseconds, p.exitCode))
        p.ended = true;
    return p.ended;
}

} // namespace

UINT WinExec(LPCSTR commandLine, UINT show) {
    if (!commandLine)
        return ERROR_FILE_NOT_FOUND;
    LaunchRequest r;
    std::string rest;
    std::string program = SplitProgram(commandLine, rest, r.program);
    // A missing folder is told apart from a missing file: for "C:\nowhere\app.exe" the part before
    // the last slash is tested, and if it does not exist the path error is returned.
    if (r.program.empty())
        return program.find_first_of("\\/") != std::string::npos &&
                       !ProgramExists(
                           platform::ToHostPath(program.substr(0, program.find_last_of("\\/"))))
                   ? ERROR_PATH_NOT_FOUND
                   : ERROR_FILE_NOT_FOUND;
    r.arguments = Arguments(program, rest);
    r.show = static_cast<int>(show);
    LaunchResult result = Launch(r);
    if (!result.started)
        return result.error ? result.error : ERROR_FILE_NOT_FOUND;
    // The caller gets no handle, so nobody can wait for this process and the launcher may collect
    // it whenever it ends.
    platform::CurrentProcessLauncher().Release(result.processId);
    return 33;
}

HINSTANCE ShellExecute(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                       INT show) {
    auto code = [](INT_PTR v) { return reinterpret_cast<HINSTANCE>(v); };
    if (!file || !*file)
        return code(SE_ERR_FNF);
    if (verb && *verb && Upper(verb) != "OPEN")
        return code(SE_ERR_NOASSOC);
    LaunchRequest r;
    r.show = show;
    if (directory && *directory) {
        r.directory = platform::ToHostPath(directory);
        if (!ProgramExists(r.directory))
            return code(SE_ERR_PNF);
    }
    std::string params = parameters ? parameters : "";
    std::string name = file;
    std::string host;
    if (!IsAddress(name)) {
        // A bare name with a start directory is looked for there first, not in the program search
        // folders.
        host = name.find_first_of("\\/:") == std::string::npos && !r.directory.empty()
                   ? platform::ToHostPath(name, r.directory)
                   : ResolveProgram(name);
        // ResolveProgram returns only regular files, so a folder comes back empty. The plain path
        // lets the existence test below accept it, and it can then go to an opener.
        if (host.empty() || !IsFile(host))
            host = platform::ToHostPath(name, r.directory);
        if (!ProgramExists(host))
            return code(SE_ERR_FNF);
    }
    std::string ext = Extension(name);
    // A program of the host runs whatever its name ("fakewp.sh", "ooffice");
    // the Windows program extensions keep their meaning.
    bool executable = !host.empty() && IsFile(host) &&
                      (ext == ".EXE" || ext == ".COM" || ext == ".BAT" ||
                       (ext.empty() && ::access(host.c_str(), X_OK) == 0) || IsHostProgram(host));
    if (executable) {
        r.program = host;
        r.arguments = Arguments(name, params);
    } else if (std::string command = OpenCommand(name); !command.empty()) {
        std::string rest;
        // The registered command is itself a Windows command line, so its program is resolved and
        // split just as WinExec does it.
        std::string program = SplitProgram(command, rest, r.program);
        if (r.program.empty())
            return code(SE_ERR_NOASSOC);
        r.arguments = Arguments(program, rest);
    } else {
        r.program = ResolveProgram(platform::kDefaultOpener);
        if (r.program.empty())
            return code(SE_ERR_NOASSOC);
        // An address has no host path and is passed on as UTF-8 text; a file or folder is passed
        // by its host path.
        r.arguments = {platform::kDefaultOpener, host.empty() ? cp1252::ToUtf8(name) : host};
    }
    LaunchResult result = Launch(r);
    if (!result.started)
        return code(ShellError(result.error));
    platform::CurrentProcessLauncher().Release(result.processId);
    return code(42);
}

BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES,
                   LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID environment, LPCSTR currentDirectory,
                   LPSTARTUPINFO startupInfo, LPPROCESS_INFORMATION processInformation) {
    LaunchRequest r;
    std::string line = commandLine ? commandLine : "";
    if (applicationName && *applicationName) {
        // The application name alone decides which file runs; the command line then supplies only
        // argv[0] and the arguments.
        r.program = ResolveProgram(applicationName);
        // The command line repeats the program, perhaps unquoted with blanks.
        std::string rest, host;
        std::string argv0 =
            line.empty() ? std::string(applicationName) : SplitProgram(line, rest, host, r.program);
        r.arguments = Arguments(argv0, rest);
    } else {
        std::string rest;
        std::string program = SplitProgram(line, rest, r.program);
        r.arguments = Arguments(program, rest);
    }
    if (r.program.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (currentDirectory && *currentDirectory) {
        r.directory = platform::ToHostPath(currentDirectory);
        if (!ProgramExists(r.directory)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
    }
    // The strings lie back to back: with "A=1" and "B=2" the pointer moves four bytes each time,
    // then stops at the empty string.
    if (environment)
        for (auto* p = static_cast<const char*>(environment); *p; p += std::strlen(p) + 1)
            r.environment.push_back(cp1252::ToUtf8(p));
    // wShowWindow counts only when its flag is set; otherwise the field is ignored.
    r.show = startupInfo && (startupInfo->dwFlags & STARTF_USESHOWWINDOW) ? startupInfo->wShowWindow
                                                                          : SW_SHOWDEFAULT;
    LaunchResult result = Launch(r);
    if (!result.started) {
        SetLastError(result.error ? result.error : ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    auto process = std::make_shared<ProcessObject>();
    process->processId = result.processId;
    // Both handles share one object, so its count becomes 2 and both must be closed before the
    // release. The thread id repeats the process id.
    if (processInformation) {
        processInformation->hProcess = NewHandle(process);
        processInformation->hThread = NewHandle(process);
        processInformation->dwProcessId = static_cast<DWORD>(result.processId);
        processInformation->dwThreadId = static_cast<DWORD>(result.processId);
    } else {
        platform::CurrentProcessLauncher().Release(result.processId);
    }
    return TRUE;
}

void GetStartupInfo(LPSTARTUPINFO startupInfo) {
    if (!startupInfo)
        return;
    std::memset(startupInfo, 0, sizeof *startupInfo);
    startupInfo->cb = sizeof *startupInfo;
    startupInfo->dwFlags = STARTF_USESHOWWINDOW;
    startupInfo->wShowWindow = SW_SHOWNORMAL;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    std::shared_ptr<ProcessObject> p = ProcessOf(handle);
    if (!p) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return Poll(*p, milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

// Polls with a zero timeout, so it does not block. The default launcher's codes stay at or below
// 255 and cannot be mistaken for STILL_ACTIVE, which is 259.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    std::shared_ptr<ProcessObject> p = ProcessOf(process);
    if (!p || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = Poll(*p, 0) ? p->exitCode : STILL_ACTIVE;
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<ProcessObject> process;
    {
        Handles& t = TheHandles();
        std::lock_guard<std::mutex> guard(t.lock);
        std::shared_ptr<ProcessObject>* p = t.live.Find(handle);
        if (!p) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Copied before Remove, because `p` points into the table entry that is about to go.
        process = *p;
        t.live.Remove(handle);
        // The first of two closes leaves the count at 1 and stops here. A process whose end was
        // seen is already collected, so its id must not reach Release. The launcher is called only
        // after the table lock is dropped.
        if (--process->handles > 0 || process->ended)
            return TRUE;
    }
    platform::CurrentProcessLauncher().Release(process->processId);
    return TRUE;
}
