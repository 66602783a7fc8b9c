// The CUPS side of printing: which queues there are, and handing a finished
// job to one.  Every command runs through the process launcher with an
// argument vector, so a queue or title never meets a shell; the programs
// are looked for on $PATH.
#pragma once

#include <string>
#include <vector>

namespace platform {

class CupsQueues {
public:
    // The queues `lpstat -e` names, in its order; none when there is no
    // lpstat or it fails (no server, no queues).
    static std::vector<std::string> List();
    // A finished graphic document (a PDF file): `lp -d QUEUE -t TITLE FILE`,
    // or `lpr -P QUEUE -T TITLE FILE` where there is no lp.
    static bool SubmitDocument(const std::string& queue, const std::string& title,
                               const std::string& file, std::string& error);
    // Raw printer bytes kept in `file`, fed to `lp -d QUEUE -o raw` on its
    // standard input.
    static bool SubmitRaw(const std::string& queue, const std::string& file, std::string& error);
    // The host path of `program` found on $PATH, or "".
    static std::string FindProgram(const std::string& program);
    // A new empty file in the temporary folder for a job on its way to a
    // queue ("" when none can be made).
    static std::string TemporaryFile(const char* suffix);
};

} // namespace platform
