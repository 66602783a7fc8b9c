// Turns the to-do template "TODOITEM.GEN" into items of a to-do list.  The
// template is read from a loose file in the program's folder or, failing
// that, from its entry in the interview resource file; its lines go through
// the business profile's macros, so the tasks follow the Startup Interview
// answers, and "<TODOITEM HREF=...>" tags give the texts after them a link.
// Items already in the list are refreshed, not added again.
#pragma once

#include <string>
#include <vector>

#include "app/core/CBusinessProfile.h"
#include "platform/core/CString.h"

class CToDoItemList;

class CToDoSource {
public:
    static constexpr int kMaxText = 1023;
    static constexpr int kMaxLink = 267;

    // `list` receives the items; null makes every load fail.
    explicit CToDoSource(CToDoItemList* list);

    // 1 when the template was read and parsed; 0 (the list untouched) when no
    // template could be read.
    int LoadItems(LPCTSTR name);
    void Reset();

    const CString& GetTemplateName() const { return m_name; }
    const std::string& GetExpandedText() const { return m_text; }

    // A loose file's lines: every line whole, the last one too.
    static std::vector<std::string> SplitFileLines(const std::string& bytes);
    // A resource entry's lines: only those that end in CR LF.
    static std::vector<std::string> SplitEntryLines(const std::string& bytes);
    // Trims the line's end, joins it with a blank unless it ends a tag, and
    // appends what the profile's macros make of it.
    void AppendLine(std::string line);
    // Walks the expanded text and hands each text to the list with the link
    // of the tag before it; the number of texts handed over.
    int Parse();

    // Builds the profile from the current answers.
    void LoadProfile() { m_profile.Load(0, 0); }

private:
    BOOL ReadLooseFile(const CString& path, std::vector<std::string>& lines) const;
    BOOL ReadEntry(const CString& entry, std::vector<std::string>& lines) const;

    CToDoItemList* m_pList;
    CBusinessProfile m_profile;
    CString m_name;
    std::string m_text;
};
