// Telling the desktop which program opens a kind of document, the way
// freedesktop.org desktops learn it: a desktop entry whose "MimeType" names
// the type and whose "Exec" takes a file, and a shared-MIME-info package that
// maps the file name pattern to the type.
//
// An installation puts both under its prefix (share/applications,
// share/mime/packages).  A program run from a folder no installation set up
// writes them for the user alone, under $XDG_DATA_HOME, so that a
// double-click on a document in the file manager starts it.
#pragma once

#include <string>

namespace platform {

struct DesktopFileType {
    std::string appId;     // "quorvane": names the entry, the package and the icon
    std::string appName;   // "Quorvane"
    std::string mimeType;  // "application/x-quorvane"
    std::string typeName;  // what the file manager calls the documents
    std::string extension; // ".qor"
    std::string icon;      // an icon name or an absolute file; "" for none
};

// The id the desktop knows an application by, from its name: its letters
// and digits in lower case ("Quorvane" is "quorvane").  The entry, the
// package and the icon are named after it, and the program's windows carry
// it (and the name as their class) so that the desktop ties them to the
// entry.
std::string DesktopAppId(const std::string& appName);
// The entry's text, starting `program` (a host path) on one file.
std::string DesktopEntryText(const DesktopFileType& type, const std::string& program);
// The shared-MIME-info package's text.
std::string MimePackageText(const DesktopFileType& type);

enum class DesktopRegistration {
    Known,   // an entry of the id starts a program that exists: nothing written
    Written, // the user's entry and package were written
    Failed,  // they could not be written
};

// Registers `type` for the user unless an entry "<appId>.desktop" on the
// data folders already starts a program that exists.  The desktop's caches
// of the user's folders are brought up to date by their own tools, when
// installed, without waiting for them.
DesktopRegistration RegisterDesktopFileType(const DesktopFileType& type,
                                            const std::string& program);

} // namespace platform
