// One page of the program's hypertext mark-up: its text, found as a loose
// ".QRH" file or as an entry of the help resource files and expanded with
// the business profile's macros line by line, its title and name, and the
// word search and highlighting that the full-text search and the page view
// use.  The text has no length limit of its own; it grows as far as memory
// allows, and a load that runs out of memory fails with an empty page.
#pragma once

#include <cstddef>
#include <string>

#include "app/core/CBusinessProfile.h"
#include "platform/core/CString.h"

class CDC;
class CFont;

class CHTMLPage {
public:
    CHTMLPage();
    CHTMLPage(const CHTMLPage&) = delete;
    CHTMLPage& operator=(const CHTMLPage&) = delete;
    virtual ~CHTMLPage();

    // Loads the page `name` (a path; ".QRH" is added when it holds no '.').
    // The same name as the page last loaded keeps the page as it is.
    BOOL Load(LPCTSTR name);
    void Clear();
    // Expands the macros of one line and adds the result to the text; an
    // empty result adds nothing.  FALSE when memory runs out.
    BOOL AppendLine(LPCTSTR line);

    // The title stored by the layout, else the text after the first
    // "<TITLE>" up to the next '<'.
    void GetTitle(CString& out) const;
    void SetTitle(const CString& title) { m_title = title; }
    const CString& GetName() const { return m_name; }
    LPCTSTR GetText() const { return m_text.c_str(); }
    size_t GetLength() const { return m_text.size(); }
    CBusinessProfile& GetProfile() { return m_profile; }
    // Why the last Load failed.
    const CString& GetLastErrorText() const { return m_error; }

    // The word may start and end with '*', which frees the test that no
    // letter or digit stands before or after a match.  Only body text counts,
    // never the inside of a tag.
    BOOL FindWord(LPCTSTR word) const;
    // Wraps every match (widened over the letters and digits a '*' frees) in
    // "<FONT STYLE=HIGHLIGHT>" ... "</FONT>".  The text moves, so the page
    // must be laid out again afterwards.
    void HighlightWord(LPCTSTR word);

    // Creates the font of a font word for the DC (the DC's vertical
    // resolution when printing, else 96 dpi), selects it with its colours and
    // gives back the font that was selected before.
    static CFont* CreatePageFont(CDC* dc, DWORD fontWord, BOOL printing);
    static BYTE ColorIndexFromName(LPCTSTR value);

private:
    BOOL LoadLooseFile(LPCTSTR name);
    BOOL LoadFromHelpFiles(LPCTSTR name);
    // Adds one prepared line; throws when memory runs out.
    void AddLine(CString& line);

    CString m_title;
    CString m_name;
    CBusinessProfile m_profile;
    std::string m_text;
    CString m_error;
};
