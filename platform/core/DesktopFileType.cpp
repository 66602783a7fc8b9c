/*
 * Registers a document type with the desktop by writing two text files in the user's data folder
 * and then starting the tools that refresh the desktop's caches. RegisterDesktopFileType drives
 * it: it looks for a working entry first, and only without one builds the texts with
 * MimePackageText and DesktopEntryText, writes them, and calls RunTool on each folder.
 * ExecArgument and XmlText escape values for the two formats. Success depends on the two writes
 * alone, not on the tools.
 */
#include "platform/core/DesktopFileType.h"
#include "platform/core/UserFolders.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/ProcessLauncher.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/XdgApplications.h"

namespace platform {

namespace {

// With XDG_DATA_HOME unset and HOME at /home/u this gives /home/u/.local/share.
std::string DataHome() {
    return EnvOr("XDG_DATA_HOME", EnvOr("HOME", "/") + "/.local/share");
}

// One argument of an "Exec" value: quoted, with the characters the quoting
// reserves escaped, then the value's own escape of the backslash.
std::string ExecArgument(const std::string& word) {
    // A backslash becomes four: the quoting doubles it, and the value's own escape doubles each of
    // those. A percent sign is doubled because a single one starts a field code such as %f.
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '`' || c == '$')
            out += std::string("\\") + c;
        else if (c == '\\')
            out += "\\\\\\\\";
        else if (c == '%')
            out += "%%";
        else
            out += c;
    }
    return out + "\"";
}

// Works character by character, so the '&' of an escape it has just written is not escaped again.
// Apostrophes stay as they are, which suits attributes held in double quotes.
std::string XmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Starts a desktop tool on `folder` and leaves it to finish on its own; a
// desktop without the tool simply has no cache to bring up to date.
void RunTool(const char* tool, const std::string& folder) {
    std::stringstream path(EnvOr("PATH", "/usr/bin:/bin"));
    for (std::string dir; std::getline(path, dir, ':');) {
        const std::string program = dir + "/" + tool;
        // An empty PATH element is passed over, not taken as the current folder.
        if (dir.empty() || ::access(program.c_str(), X_OK) != 0)
            continue;
        LaunchRequest request;
        request.program = program;
        // The first argument is the tool's own name, as argv[0] conventionally is.
        request.arguments = {tool, folder};
        request.standardOutput = "/dev/null";
        request.standardError = "/dev/null";
        ProcessLauncher& launcher = CurrentProcessLauncher();
        const LaunchResult result = launcher.Launch(request);
        // Gives up the started process instead of waiting for it, so registration does not block
        // on the cache update.
        if (result.started)
            launcher.Release(result.processId);
        // Only the first match on PATH is tried; if its launch fails, later folders are not
        // searched.
        return;
    }
}

} // namespace

// Spaces and punctuation drop out: "My App 2" becomes "myapp2". A name without letters or digits
// gives an empty id, for which RegisterDesktopFileType writes nothing.
std::string DesktopAppId(const std::string& appName) {
    std::string id;
    for (char c : appName)
        if (std::isalnum(static_cast<unsigned char>(c)))
            id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

std::string DesktopEntryText(const DesktopFileType& type, const std::string& program) {
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=" +
                       type.appName + "\n";
    if (!type.typeName.empty())
        text += "Comment=Opens " + type.typeName + " files\n";
    // The field code stays outside the quoted program, since the desktop replaces it with the path
    // of the one file to open.
    text += "Exec=" + ExecArgument(program) + " %f\n";
    if (!type.icon.empty())
        text += "Icon=" + type.icon + "\n";
    // The class the program's windows carry: a task bar shows them under
    // the entry's name and icon.
    text += "StartupWMClass=" + type.appName + "\n";
    text += "Terminal=false\n"
            "Categories=Office;Finance;\n"
            "MimeType=" +
            type.mimeType + ";\n";
    return text;
}

std::string MimePackageText(const DesktopFileType& type) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        XmlText(type.mimeType) + "\">\n";
    if (!type.typeName.empty())
        text += "    <comment>" + XmlText(type.typeName) + "</comment>\n";
    // The extension must bring its own dot: ".qor" makes the pattern "*.qor".
    if (!type.extension.empty())
        text += "    <glob pattern=\"*" + XmlText(type.extension) + "\"/>\n";
    return text + "  </mime-type>\n</mime-info>\n";
}

DesktopRegistration RegisterDesktopFileType(const DesktopFileType& type,
                                            const std::string& program) {
    // Without an id, a type or a program there is nothing to register, so no file is touched.
    if (type.appId.empty() || type.mimeType.empty() || program.empty())
        return DesktopRegistration::Known;
    const std::string id = type.appId + ".desktop";
    // An entry counts only if ExecProgram finds a program for its Exec value. One left behind by a
    // program since removed does not stop a fresh registration.
    if (const std::string entry = FindDesktopEntry(id);
        !entry.empty() && !ExecProgram(DesktopEntryExec(ReadText(entry))).empty())
        return DesktopRegistration::Known;

    const std::string home = DataHome();
    const std::string applications = home + "/applications";
    const std::string mime = home + "/mime";
    std::error_code error;
    // The error is not looked at here: a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(applications, error);
    std::filesystem::create_directories(mime + "/packages", error);
    // The package first: an entry naming a type the desktop does not know
    // opens nothing.
    if (!WriteFileReplacing(mime + "/packages/" + type.appId + ".xml", MimePackageText(type)) ||
        !WriteFileReplacing(applications + "/" + id, DesktopEntryText(type, program)))
        return DesktopRegistration::Failed;
    // Run after both files are in place, so that the caches are built from the new contents. This
    // tool takes the mime folder itself, not its packages subfolder.
    RunTool("update-mime-database", mime);
    RunTool("update-desktop-database", applications);
    return DesktopRegistration::Written;
}

} // namespace platform
