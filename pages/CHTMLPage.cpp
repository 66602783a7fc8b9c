/*
 * Holds a page's mark-up as one string, and loads, searches and highlights it. Load tries a loose
 * file and then the help resource files; both feed their lines to AddLine, which expands macros
 * and appends. FindWord and HighlightWord share ScanBody for the walk and WordPattern for the test
 * at each position. Layout records point into the string, so code that changes it calls FreeLayout
 * first.
 */
#include "pages/CHTMLPage.h"

#include <cctype>
#include <cstdio>
#include <new>

#include "app/core/CFormModule.h"
#include "app/core/IShellHost.h"
#include "controls/util/PathHelpers.h"
#include "pages/HTMLFontWord.h"
#include "pages/MarkupLines.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CFileStatus.h"
#include "platform/core/Cp1252.h"
#include "platform/core/CrtFile.h"
#include "platform/core/MulDiv.h"
#include "platform/core/PathResolver.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"

namespace {

constexpr char kHighlightOpen[] = "<FONT STYLE=HIGHLIGHT>";
constexpr char kHighlightClose[] = "</FONT>";

// Letters are those of the code page the text is in, accented ones too, so
// "caf" is not a whole word of "café" and "CAFÉ" is found for "café".
bool IsWordChar(char c) {
    // The cast matters where char is signed: accented letters would otherwise arrive as negative
    // numbers.
    return cp1252::IsAlnum(static_cast<unsigned char>(c));
}

char Fold(char c) {
    return static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
}

// A search word without its stars, and which neighbour tests they free.
struct WordPattern {
    std::string word;
    bool freeBefore = false;
    bool freeAfter = false;

    // "*cat*" becomes "cat" with both tests freed. A null pointer counts as an empty word.
    explicit WordPattern(LPCTSTR text) {
        word = text ? text : "";
        if (!word.empty() && word.front() == '*') {
            freeBefore = true;
            word.erase(0, 1);
        }
        // Tested for emptiness again because a lone "*" has just lost its only character.
        if (!word.empty() && word.back() == '*') {
            freeAfter = true;
            word.pop_back();
        }
    }

    // Needs a word that is not empty, which ScanBody checks before calling.
    bool Matches(const std::string& text, size_t pos) const {
        const size_t n = word.size();
        if (pos + n > text.size())
            return false;
        // First the quick test of the first letter, folded by its case bit.
        if ((text[pos] & ~0x20) != (word[0] & ~0x20))
            return false;
        for (size_t i = 0; i < n; ++i) {
            if (Fold(text[pos + i]) != Fold(word[i]))
                return false;
        }
        // The start and end of the text count as word boundaries. "cat" fails in "cats" because of
        // the 's' after it, while "cat*" matches.
        if (!freeBefore && pos > 0 && IsWordChar(text[pos - 1]))
            return false;
        if (!freeAfter && pos + n < text.size() && IsWordChar(text[pos + n]))
            return false;
        return true;
    }
};

// Walks the body text from the first "<BODY", stepping over every tag, and
// calls `onMatch(pos)` at each match; onMatch returns where to go on, or
// npos to stop.  A tag without its '>' ends the walk.
template <typename OnMatch>
void ScanBody(const std::string& text, const WordPattern& pattern, OnMatch onMatch) {
    // An empty word would match with length 0, and a walk that continues at the match's end would
    // not move on.
    if (pattern.word.empty())
        return;
    // The search is case-sensitive, and text without "<BODY" yields no matches. The walk starts on
    // the tag itself, so its attributes are stepped over first.
    size_t i = text.find("<BODY");
    while (i != std::string::npos && i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close == std::string::npos)
                return;
            i = close + 1;
        } else if (pattern.Matches(text, i)) {
            // The callback must return a position past i, or npos, or the loop would not end.
            i = onMatch(i);
        } else {
            ++i;
        }
    }
}

} // namespace

CHTMLPage::CHTMLPage() = default;

CHTMLPage::~CHTMLPage() {
    Clear();
}

// Leaves m_error alone, so Load can drop a half-read page and still report the reason.
void CHTMLPage::Clear() {
    FreeLayout();
    m_images.clear();
    m_metrics.clear();
    // Swapping with an empty string gives the memory back, which clear() need not do.
    std::string().swap(m_text);
    m_title.Empty();
    m_name.Empty();
    m_profile.Reset();
}

void CHTMLPage::AddLine(CString& line) {
    // Layout records point into the text, which may move.
    FreeLayout();
    m_profile.ExpandMacros(line);
    if (!line.IsEmpty())
        m_text += line.str();
}

BOOL CHTMLPage::AppendLine(LPCTSTR line) {
    // AddLine expands macros in place, so it gets a copy of the caller's line.
    CString copy(line);
    try {
        AddLine(copy);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CHTMLPage::LoadLooseFile(LPCTSTR name) {
    CString path(name);
    // A '.' anywhere in the path counts: "INDEX" becomes "INDEX.QRH", but "HELP.V1\INDEX" is kept
    // as it is.
    if (path.Find('.') < 0)
        path += ".QRH";
    return ReadMarkupFile(path, CFile::typeText, [this](CString& line) { AddLine(line); });
}

BOOL CHTMLPage::LoadFromHelpFiles(LPCTSTR name) {
    char base[_MAX_FNAME];
    // Entries are looked up by bare upper-case name: "C:\HELP\Index.qrh" becomes "INDEX".
    _splitpath(name, nullptr, nullptr, base, nullptr);
    CString entry(base);
    entry.MakeUpper();
    CFormModule* holder = CFormModule::GetFormModule();
    if (entry.IsEmpty() || !holder) {
        m_error.Format("The page %s was not found.", PathResolver::ToDisplay(name).GetString());
        return FALSE;
    }
    std::string data;
    CResourceFile* help = holder->GetHelpFile();
    // The help file wins when it has an entry of nonzero size; otherwise the form help file is
    // tried.
    CResourceFile* source =
        help && help->GetEntrySize(entry) != 0 ? help : holder->GetFormHelpFile();
    if (!source || !source->ReadWholeEntry(entry, data)) {
        // A nonzero size means the entry exists but reading it failed, which gets a different
        // message from a missing page.
        if (source && source->GetEntrySize(entry) != 0)
            m_error.Format("The help entry %s could not be read: %s", entry.GetString(),
                           source->GetLastErrorText().GetString());
        else
            m_error.Format("The page %s was not found.", PathResolver::ToDisplay(name).GetString());
        return FALSE;
    }
    SplitMarkupEntry(data.data(), data.size(), [this](CString& line) { AddLine(line); });
    return TRUE;
}

BOOL CHTMLPage::Exists(LPCTSTR name) {
    if (!name || !*name)
        return FALSE;
    CString path(name);
    if (path.Find('.') < 0)
        path += ".QRH";
    // Relative names are looked up from the program's directory, as in Load.
    SetProgramDirCurrent();
    CFileStatus status;
    // A directory of that name does not count as a page.
    if (CFile::GetStatus(path, status) && !(status.m_attribute & CFile::directory))
        return TRUE;
    char base[_MAX_FNAME];
    _splitpath(name, nullptr, nullptr, base, nullptr);
    CString entry(base);
    entry.MakeUpper();
    CFormModule* holder = CFormModule::GetFormModule();
    if (entry.IsEmpty() || !holder)
        return FALSE;
    for (CResourceFile* source : {holder->GetHelpFile(), holder->GetFormHelpFile()})
        if (source && source->GetEntrySize(entry) != 0)
            return TRUE;
    return FALSE;
}

BOOL CHTMLPage::Load(LPCTSTR name) {
    if (!name)
        return FALSE;
    // Text changed by HighlightWord or AppendLine since the load is kept too; call Clear first to
    // read the page afresh.
    if (!m_name.IsEmpty() && m_name == name)
        return TRUE;
    Clear();
    m_error.Empty();
    // Must come before reading, since AddLine expands each line with this profile, which Clear has
    // just reset.
    m_profile.Load(0, 0);
    SetProgramDirCurrent();
    BOOL loaded = FALSE;
    try {
        loaded = LoadLooseFile(name) || LoadFromHelpFiles(name);
    } catch (CException* e) {
        char cause[256] = {};
        if (!e->GetErrorMessage(cause, sizeof cause))
            std::snprintf(cause, sizeof cause, "read error");
        // The exception is a heap object caught by pointer, so it is released here, after its
        // message has been copied.
        e->Delete();
        m_error.Format("The page %s could not be read: %s",
                       PathResolver::ToDisplay(name).GetString(), cause);
        loaded = FALSE;
    } catch (const std::bad_alloc&) {
        m_error.Format("The page %s is too large for the memory available.",
                       PathResolver::ToDisplay(name).GetString());
        loaded = FALSE;
    }
    if (!loaded) {
        Clear();
        return FALSE;
    }
    // Set only on success, so a failed load leaves the name empty and the next call tries again.
    m_name = name;
    return TRUE;
}

void CHTMLPage::GetTitle(CString& out) const {
    if (!m_title.IsEmpty()) {
        out = m_title;
        return;
    }
    out.Empty();
    const size_t start = m_text.find("<TITLE>");
    if (start == std::string::npos)
        return;
    // 7 is the length of "<TITLE>". In "<TITLE>Index</TITLE>" at position 0, from is 7 and end is
    // 12, giving "Index"; without a closing '<' the title runs to the end of the text.
    const size_t from = start + 7;
    const size_t end = m_text.find('<', from);
    out = CString(m_text.substr(from, end == std::string::npos ? std::string::npos : end - from));
}

BOOL CHTMLPage::FindWord(LPCTSTR word) const {
    BOOL found = FALSE;
    ScanBody(m_text, WordPattern(word), [&](size_t) {
        found = TRUE;
        return std::string::npos;
    });
    return found;
}

// The result is built in a second string, so positions in m_text stay valid during the scan. For
// "cat*" in "<BODY>cats", the match at 6 ends at 9 and is widened to 10, so all of "cats" is
// wrapped.
void CHTMLPage::HighlightWord(LPCTSTR word) {
    const WordPattern pattern(word);
    std::string out;
    size_t copied = 0;
    ScanBody(m_text, pattern, [&](size_t pos) {
        size_t start = pos;
        size_t end = pos + pattern.word.size();
        if (pattern.freeAfter) {
            while (end < m_text.size() && IsWordChar(m_text[end]))
                ++end;
        }
        if (pattern.freeBefore) {
            // Stopping at copied keeps the widening out of text already written for the previous
            // match.
            while (start > copied && IsWordChar(m_text[start - 1]))
                --start;
        }
        out.append(m_text, copied, start - copied);
        out += kHighlightOpen;
        out.append(m_text, start, end - start);
        out += kHighlightClose;
        copied = end;
        return end;
    });
    // A match ends past position 0, so 0 means that none was found; the text and its layout then
    // stay untouched.
    if (copied == 0)
        return;
    FreeLayout();
    out.append(m_text, copied, std::string::npos);
    m_text.swap(out);
}

// The new font stays selected and no pointer to it is returned. Selecting the returned font back
// into the DC yields the new one, which was allocated with new.
CFont* CHTMLPage::CreatePageFont(CDC* dc, DWORD fontWord, BOOL printing) {
    const int dpi = printing ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    const BYTE face = HTMLFontFace(fontWord);
    const BYTE style = HTMLFontStyle(fontWord);
    BYTE pitchAndFamily = FIXED_PITCH | FF_MODERN;
    if (face == HTML_FACE_ARIAL)
        pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    else if (face == HTML_FACE_TIMES)
        pitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    CFont* font = new CFont;
    // Sizes are in tenths of a point, 720 to the inch: 120 tenths at 96 dpi give 16 pixels. The
    // minus sign asks for character height instead of cell height.
    font->CreateFont(-MulDiv(HTMLFontTenths(HTMLFontSize(fontWord)), dpi, 720), 0, 0, 0,
                     (style & HTML_STYLE_BOLD) ? FW_BOLD : FW_NORMAL,
                     (style & HTML_STYLE_ITALIC) ? 1 : 0, (style & HTML_STYLE_UNDERLINE) ? 1 : 0, 0,
                     ANSI_CHARSET, 0, 0, 0, pitchAndFamily, HTMLFontFaceName(face));
    CFont* previous = dc->SelectObject(font);
    // Highlighting shows on screen only; in print the text keeps its own colour on a transparent
    // background.
    if ((style & HTML_STYLE_HIGHLIGHT) && !printing) {
        dc->SetBkMode(OPAQUE);
        dc->SetBkColor(RGB(128, 128, 128));
        dc->SetTextColor(RGB(255, 255, 255));
    } else {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(HTMLColorValue(HTMLFontColor(fontWord)));
    }
    return previous;
}

void CHTMLPage::SetBitmapLibrary(const CBMPLibrary* library) {
    m_bitmaps = library;
    // A separate flag, because a null library is a valid choice meaning no pictures; the shell's
    // library is then not used.
    m_ownBitmaps = true;
}

void CHTMLPage::SetVisitedLinks(CStringList* links) {
    m_visited = links;
    m_ownVisited = true;
}

const CBMPLibrary* CHTMLPage::GetBitmapLibrary() const {
    if (m_ownBitmaps)
        return m_bitmaps;
    // Asked anew on each call, and null when there is no shell.
    IShellHost* shell = IShellHost::Get();
    return shell ? shell->GetSharedBitmaps() : nullptr;
}

CStringList* CHTMLPage::GetVisitedLinks() const {
    if (m_ownVisited)
        return m_visited;
    IShellHost* shell = IShellHost::Get();
    return shell ? shell->GetVisitedLinkList() : nullptr;
}

BYTE CHTMLPage::ColorIndexFromName(LPCTSTR value) {
    return HTMLColorIndexFromName(value);
}
