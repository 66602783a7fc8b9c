/*
 * Supplies framework texts by id, looking first in the program's string resources and then in a
 * built-in English table. The formatting functions load a text the same way and put one argument
 * in place of its "%1". Nothing is cached, so each call repeats the lookup.
 */
#include "platform/framework/AfxStrings.h"

#include "platform/core/Resource.h"
#include "platform/framework/AfxRes.h"

namespace {

struct Text {
    UINT id;
    const char* text;
};

// Searched from the top, so the first row wins if an id is repeated. A "%1" marks where
// AfxFormatString1 puts its argument.
const Text kTexts[] = {
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {AFX_IDS_UNTITLED, "Untitled"},
    {AFX_IDS_SAVEFILE, "Save As"},
    {AFX_IDS_SAVEFILECOPY, "Save As"},
    {AFX_IDS_OPENFILE, "Open"},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDP_INVALID_FILENAME, "Invalid filename."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "Failed to save document."},
    {AFX_IDP_ASK_TO_SAVE, "Save changes to %1?"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_FILE_TOO_LARGE, "The file is too large to open."},
    {AFX_IDP_FAILED_TO_START_PRINT, "Could not start print job."},
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "Failed to launch help."},
    {AFX_IDP_INTERNAL_FAILURE, "Internal application error."},
    {AFX_IDP_COMMAND_FAILURE, "Command failed."},
    {AFX_IDP_FAILED_MEMORY_ALLOC, "Insufficient memory to perform operation."},
    {AFX_IDP_PRINTER_NONE, "No printers are installed."},
    {AFX_IDP_FILE_NONE, "No error occurred."},
    {AFX_IDP_FILE_GENERIC, "An unknown error occurred while accessing %1."},
    {AFX_IDP_FILE_NOT_FOUND, "%1 was not found."},
    {AFX_IDP_FILE_BAD_PATH, "%1 contains an invalid path."},
    {AFX_IDP_FILE_TOO_MANY_OPEN, "%1 could not be opened because there are too many open files."},
    {AFX_IDP_FILE_ACCESS_DENIED, "Access to %1 was denied."},
    {AFX_IDP_FILE_INVALID_FILE, "An invalid file handle was associated with %1."},
    {AFX_IDP_FILE_REMOVE_CURRENT, "%1 could not be removed because it is the current directory."},
    {AFX_IDP_FILE_DIR_FULL, "%1 could not be created because the directory is full."},
    {AFX_IDP_FILE_BAD_SEEK, "Seek failed on %1."},
    {AFX_IDP_FILE_HARD_IO, "A hardware I/O error was reported while accessing %1."},
    {AFX_IDP_FILE_SHARING, "A sharing violation occurred while accessing %1."},
    {AFX_IDP_FILE_LOCKING, "A locking violation occurred while accessing %1."},
    {AFX_IDP_FILE_DISKFULL, "Disk full while accessing %1."},
    {AFX_IDP_FILE_EOF, "An attempt was made to access %1 past its end."},
    {AFX_IDP_ARCH_GENERIC, "Unexpected file format."},
    {AFX_IDP_ARCH_BADSCHEMA, "Unable to read %1: it was written by a newer program."},
    {AFX_IDP_ARCH_BADCLASS, "Unexpected object encountered while reading %1."},
};

} // namespace

// An id found in neither place gives an empty string, not an error.
CString AfxLoadFrameworkString(UINT nID) {
    char buffer[512];
    // A missing or empty resource returns 0 and falls through to the table. Longer texts are cut
    // to 511 characters plus the terminator.
    if (LoadString(AfxGetResourceHandle(), nID, buffer, sizeof buffer) > 0)
        return CString(buffer);
    for (const Text& t : kTexts)
        if (t.id == nID)
            return CString(t.text);
    return CString();
}

void AfxFormatString1(CString& rString, UINT nID, LPCTSTR lpsz1) {
    CString text = AfxLoadFrameworkString(nID);
    int at = text.Find("%1");
    // Only the first "%1" is replaced. In "Save changes to %1?" at is 16, so Left(16) keeps the
    // text before it and Mid(18) keeps "?". Without a marker lpsz1 is dropped; a null lpsz1 counts
    // as empty.
    rString = at < 0 ? text : text.Left(at) + (lpsz1 ? lpsz1 : "") + text.Mid(at + 2);
}

CString AfxFormatString1(UINT nID, LPCTSTR lpsz1) {
    CString s;
    AfxFormatString1(s, nID, lpsz1);
    return s;
}
