/*
 * Feeds small user-dirs texts to the parser and expects the documents folder with $HOME replaced
 * by the given home, or an empty string when the text names no usable folder.
 */
#include <gtest/gtest.h>

#include "platform/core/UserFolders.h"

TEST(UserFolders, TheDocumentsLineOfUserDirsNamesTheFolder) {
    struct Case {
        const char* text;
        const char* folder;
    };
    // The second case also drops leading blanks, the trailing slash and a CRLF line end.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n",
         "/home/ann/Papers"},
        {"# written by xdg-user-dirs-update\n  XDG_DOCUMENTS_DIR=\"/srv/docs/\"\r\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My Documents\"", "/home/ann/My Documents"},
        // Unquoted, relative or missing: none named.
        {"XDG_DOCUMENTS_DIR=$HOME/Papers\n", ""},
        {"XDG_DOCUMENTS_DIR=\"Papers\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::DocumentsFromUserDirs(c.text, "/home/ann"), c.folder) << c.text;
}
