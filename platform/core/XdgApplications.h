// The desktop's own choice of program for a kind of file, found the way
// freedesktop.org desktops keep it: "mimeapps.list" files naming desktop
// entries, and the entries' "Exec" lines naming the program.  The files are
// read directly (not through a helper program), so tests can seed a tree
// under XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_DATA_DIRS.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The desktop entries that the `group` of a mimeapps.list or mimeinfo.cache
// text names for `mimeType`, in order; empty when it names none.
std::vector<std::string> EntriesForMimeType(const std::string& text, const std::string& group,
                                            const std::string& mimeType);

// The desktop entries that `mimeapps.list` text names as the default for
// `mimeType`, in order; empty when it names none.
std::vector<std::string> DefaultEntriesFromMimeApps(const std::string& text,
                                                    const std::string& mimeType);

// The words of a desktop entry's "Exec" value, quoting and escapes undone and
// field codes ("%f", "%U" ...) removed.  Empty when the value is malformed.
std::vector<std::string> ExecWords(const std::string& exec);

// The "Exec" value of the "[Desktop Entry]" group of an entry's text, or "".
std::string DesktopEntryExec(const std::string& text);

// The host path of the program an "Exec" value starts: its first word, as
// an absolute path or found on PATH; "" when there is none.
std::string ExecProgram(const std::string& exec);

// The file of desktop entry `id` ("quorvane.desktop") in the first data
// folder that has it ($XDG_DATA_HOME, then $XDG_DATA_DIRS), or "".
std::string FindDesktopEntry(const std::string& id);

// The host path of the program the desktop opens `mimeType` with, or "":
// the default a mimeapps.list names, else a program associated with the
// type (added by the user, then installed) that the user has not removed.
std::string DefaultProgramForMimeType(const std::string& mimeType);

} // namespace platform
