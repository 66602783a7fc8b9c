// What the file open and save dialogs do, apart from their windows: the
// filter list from the framework's "Description|*.ext;*.ex2|...||" string,
// the listing of a folder (sub-folders, then the files the current filter
// takes, each sorted as the window system sorts), and what OK does with the
// name typed: a wildcard becomes the filter, a folder is opened, a missing
// extension gets the default one, and the existence and overwrite rules of
// the OFN_ flags decide between taking the name, refusing it with a
// message, or asking first.  Paths are Windows-style, resolved on the real
// file system through PathResolver.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000

namespace platform {

class FileDialogModel {
public:
    struct Filter {
        std::string description;
        std::vector<std::string> patterns; // "*.qor"
    };
    struct Entry {
        std::string name; // Windows-1252
        bool folder = false;
    };
    // What OK did with the typed name.
    enum class Outcome {
        Nothing,       // empty name: the dialog stays as it is
        ChangedFolder, // a folder was named: it is now listed
        ChangedFilter, // a wildcard was typed: it now filters the list
        Refused,       // `message` says why (an exclamation box)
        AskOverwrite,  // `message` asks (Yes/No); Overwrite() takes the file
        Accepted,      // Paths() holds the choice
    };
    struct Result {
        Outcome outcome = Outcome::Nothing;
        std::string message;
    };

    // As CFileDialog is constructed: open or save, the default extension
    // (without its dot), the initial file name (it may hold a folder), the
    // OFN_ flags and the filter string.  The folder starts as the current
    // folder.
    FileDialogModel(bool open, const std::string& defaultExt, const std::string& fileName,
                    DWORD flags, const std::string& filter);

    static std::vector<Filter> ParseFilters(const std::string& filter);
    const std::vector<Filter>& Filters() const { return m_filters; }
    // 1-based, as OPENFILENAME counts; out-of-range picks the first.
    void SetFilterIndex(int index);
    int FilterIndex() const { return m_filterIndex; }
    // The patterns in force: the chosen filter's, or a typed wildcard's.
    const std::vector<std::string>& Patterns() const;

    const std::string& Folder() const { return m_folder; }
    void SetFolder(const std::string& folder);
    // One level up; false at the root.
    bool Up();
    std::vector<Entry> List() const;

    // The name in the file-name box; clicking files in the list puts
    // their names there (several quoted when the dialog selects several).
    const std::string& FileNameText() const { return m_typed; }
    void SetFileNameText(const std::string& text) { m_typed = text; }
    void ChooseFiles(const std::vector<std::string>& names);

    Result Ok();
    // The answer Yes to the overwrite question.
    void Overwrite();

    DWORD Flags() const { return m_flags; }
    bool IsOpen() const { return m_open; }
    // The chosen files, full paths; several only with OFN_ALLOWMULTISELECT.
    const std::vector<std::string>& Paths() const { return m_paths; }
    std::string PathName() const;
    std::string FileName() const;  // without folder
    std::string FileExt() const;   // without dot
    std::string FileTitle() const; // without folder and extension
    // OFN_EXTENSIONDIFFERENT: the chosen extension differs from the default.
    bool ExtensionDifferent() const;

private:
    std::string Resolve(const std::string& name) const;
    std::string WithDefaultExt(const std::string& name) const;
    Result Check(const std::vector<std::string>& names);

    bool m_open;
    std::string m_defaultExt;
    DWORD m_flags;
    std::vector<Filter> m_filters;
    int m_filterIndex = 1;
    std::vector<std::string> m_typedPatterns;
    std::string m_folder;
    std::string m_typed;
    std::vector<std::string> m_paths;
    std::vector<std::string> m_pending; // waiting for the overwrite answer
};

} // namespace platform
