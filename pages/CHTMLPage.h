// One page of the program's hypertext mark-up: its text, found as a loose
// ".QRH" file or as an entry of the help resource files and expanded with
// the business profile's macros line by line, its title and name, and the
// word search and highlighting that the full-text search and the page view
// use.  The text has no length limit of its own; it grows as far as memory
// allows, and a load that runs out of memory fails with an empty page.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "app/core/CBusinessProfile.h"
#include "pages/HTMLLayoutRecords.h"
#include "platform/core/CPoint.h"
#include "platform/core/CString.h"

class CBMPLibrary;
class CDC;
class CFont;
class CStringList;
struct HTMLLayoutRun;

class CHTMLPage {
public:
    CHTMLPage();
    CHTMLPage(const CHTMLPage&) = delete;
    CHTMLPage& operator=(const CHTMLPage&) = delete;
    virtual ~CHTMLPage();

    // Loads the page `name` (a path; ".QRH" is added when it holds no '.').
    // The same name as the page last loaded keeps the page as it is.
    BOOL Load(LPCTSTR name);
    // Whether Load would find the page: a file of that name, or an entry of
    // the help or form-help file.  Reads no page.
    static BOOL Exists(LPCTSTR name);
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

    // --- where pictures and visited links come from: the running program's
    // unless a caller sets its own (null: none) ---
    void SetBitmapLibrary(const CBMPLibrary* library);
    void SetVisitedLinks(CStringList* links);
    const CBMPLibrary* GetBitmapLibrary() const;
    CStringList* GetVisitedLinks() const;

    // --- layout ---
    // Lays the text out within the width right - left, for the screen or
    // the printer; plain text forces Courier New at size 3.  FALSE (with the
    // target's records freed and the DC's font as it was) when a picture
    // does not load, memory runs out or a character fits on no line.
    BOOL Layout(CDC* dc, int left, int top, int right, int bottom, BOOL printing,
                BOOL plainText = FALSE);
    BOOL LayoutForPrint(CDC* dc);
    void FreeLayout();
    void FreePrintLayout();
    // The 1-based number of the picture, loaded the first time; 0 when it
    // cannot be loaded.
    int LoadImage(LPCTSTR name);

    const std::vector<HTMLTextItem>& GetTextItems(BOOL printing) const {
        return printing ? m_printItems : m_screenItems;
    }
    const std::vector<HTMLImageItem>& GetImageItems(BOOL printing) const {
        return printing ? m_printImages : m_screenImages;
    }
    const std::vector<HTMLLinkPart>& GetLinkParts() const { return m_links; }
    const std::vector<HTMLAnchor>& GetAnchors() const { return m_anchors; }
    const HTMLImage* GetImage(int number) const;
    // The width the layout gave the item, from its font's character widths.
    int MeasureItem(CDC* dc, const HTMLTextItem& item, BOOL printing);

    // --- links and sections (screen layout) ---
    int CountLinks() const;
    int HitTestLink(int x, int y) const;
    BOOL GetLinkTarget(int link, CString& out) const;
    BOOL IsPopupLink(int link) const;
    BOOL GetLinkRect(int link, CRect& out) const;
    void SetLinkFocus(int link, BOOL on);
    BOOL IsTextItemFocused(int item) const;
    BOOL IsImageItemFocused(int item) const;
    void MarkLinkVisited(int link);
    // A stored entry must equal the whole target.
    BOOL IsVisitedLink(const char* target, int length) const;
    BOOL FindAnchor(LPCTSTR name, CPoint& out) const;
    int GetContentHeight() const;
    int GetPopupHeight(LPCTSTR section) const;

    // --- output ---
    // Draws the part of the screen layout inside `clip` (page co-ordinates)
    // with the clip's top left at device point (x, y).
    void Paint(CDC* dc, const CRect& clip, int x, int y);
    void PaintSection(CDC* dc, int x, int y, LPCTSTR section);
    // Draws the union of a pop-up section's items with its top left corner
    // at (x, y) and gives back where it went; nothing is drawn without a DC
    // or for a section with no items (an empty rectangle then).
    CRect GetPopupRect(CDC* dc, int x, int y, LPCTSTR section);
    int CountPrintPages(CDC* dc) const;
    void PrintPage(CDC* dc, int page);
    // A failed write leaves an earlier file of that name as it was; `error`,
    // when given, says what failed.
    BOOL ExportText(LPCTSTR path, CString* error = nullptr);
    BOOL ExportRTF(LPCTSTR path, CString* error = nullptr);
    // The exports' bytes: the text export lays the page out on `dc` (a
    // screen DC) first.
    BOOL BuildTextExport(CDC* dc, std::string& out);
    void BuildRTFExport(std::string& out) const;
    // The union of a pop-up section's items; empty when it has none.
    CRect GetSectionRect(LPCTSTR section) const;
    static void GetRTFFontText(CString& out, DWORD fontWord);
    static void GetRTFListLabel(CString& out, int type, int counter);
    // Cleanup, as destruction does it: layout, text, pictures and names.
    void Cleanup() { Clear(); }

private:
    friend struct HTMLLayoutRun;
    struct FontMetrics {
        int widths[256] = {};
        int height = 0;
        int ascent = 0;
        int aveWidth = 0;
    };
    // The character widths and metrics of a font word on a target, measured
    // once and kept for the page.
    const FontMetrics& MetricsOf(CDC* dc, DWORD fontWord, BOOL printing);
    // Walks the print pages; draws page `drawPage` when it is reached.
    int Paginate(CDC* dc, int drawPage);
    // `focus`: whether the items are the page's own, in order, whose focus
    // bits may be shown.
    void DrawItems(CDC* dc, const std::vector<HTMLTextItem>& texts,
                   const std::vector<HTMLImageItem>& images, const CRect& clip, int dx, int dy,
                   BOOL printing, bool focus = true);
    // Draws only the items of a pop-up section (a section may share its
    // lines with its neighbours' text), `clip` placed at (dx, dy).
    void DrawSectionItems(CDC* dc, LPCTSTR section, const CRect& clip, int dx, int dy);
    int LinkOfPart(size_t part) const;
    int FirstLinkPartOfText(int item) const;
    int FirstLinkPartOfImage(int item) const;

    BOOL LoadLooseFile(LPCTSTR name);
    BOOL LoadFromHelpFiles(LPCTSTR name);
    // Adds one prepared line; throws when memory runs out.
    void AddLine(CString& line);

    CString m_title;
    CString m_name;
    CBusinessProfile m_profile;
    std::string m_text;
    CString m_error;

    std::vector<HTMLImage> m_images;
    std::vector<HTMLTextItem> m_screenItems;
    std::vector<HTMLTextItem> m_printItems;
    std::vector<HTMLImageItem> m_screenImages;
    std::vector<HTMLImageItem> m_printImages;
    std::vector<HTMLLinkPart> m_links;
    std::vector<HTMLAnchor> m_anchors;
    std::string m_screenRule;
    std::string m_printRule;
    std::map<unsigned long long, FontMetrics> m_metrics;

    bool m_ownBitmaps = false;
    bool m_ownVisited = false;
    const CBMPLibrary* m_bitmaps = nullptr;
    CStringList* m_visited = nullptr;
};
