// The user's own folders as the desktop names them.
#pragma once

#include <string>

namespace platform {

// The variable `name` of the environment, or `fallback` when it is unset or
// empty (the XDG folder variables count as unset when empty).
std::string EnvOr(const char* name, const std::string& fallback);

// Where the user keeps documents: the folder "XDG_DOCUMENTS_DIR" of
// $XDG_CONFIG_HOME/user-dirs.dirs names, else ~/Documents, when it exists;
// else the home folder.  A host path without a trailing '/'.
std::string DocumentsDirectory();

// The documents folder's line of a user-dirs.dirs text, with "$HOME" put in;
// "" when the text names none.
std::string DocumentsFromUserDirs(const std::string& text, const std::string& home);

} // namespace platform
