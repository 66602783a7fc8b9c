// Temporary files that savers write beside a file before it is replaced.
// Each is named after the file, a marker and the writing process's id
// ("QOR.INI.tmp1234", "Biz.qor.~sav1234"), so a temporary that a killed
// process left behind is recognised by the next writer of the same file and
// removed once its process is gone; a live writer's temporary is left alone.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// The file a save of `hostPath` must replace: symbolic links are followed
// (relative ones from the link's folder), so the link stays a link and the
// file it points to gets the new content.  A link to nothing gives the path
// it names; a loop gives `hostPath` itself.
std::string FollowLinks(const std::string& hostPath);

// `hostPath` + `marker` + the process id.
std::string TempNameFor(const std::string& hostPath, const std::string& marker, pid_t pid);

// Process ids of the temporaries of `hostPath` with `marker` whose process
// has ended.
std::vector<pid_t> StaleTemps(const std::string& hostPath, const std::string& marker);
// The same for several markers from one listing of the folder: one list per
// marker, in their order.
std::vector<std::vector<pid_t>> StaleTemps(const std::string& hostPath,
                                           const std::vector<std::string>& markers);

// Removes the temporaries StaleTemps finds.
void RemoveStaleTemps(const std::string& hostPath, const std::string& marker);

// True when no process has the id (one of another user still counts as
// running).
bool ProcessHasEnded(pid_t pid);

} // namespace platform
