// Deleting a file that is in use.  The system the program was written for
// refuses to delete a file another open holds; here opens that ask for a
// sharing mode hold an flock (CFile), and deletion honours it.  That is what
// keeps the single-instance lock sound: a copy that closes and deletes its
// lock file cannot delete it from under a copy that has just locked it.
#pragma once

#include <string>

namespace platform {

// Unlinks the host file unless an flock on it is held elsewhere.  Returns 0,
// or an errno value: EWOULDBLOCK when the file is in use.
int UnlinkUnlessInUse(const std::string& hostPath);

} // namespace platform
