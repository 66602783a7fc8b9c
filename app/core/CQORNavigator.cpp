/*
 * Keeps the history of visited paths and turns a path into a call on the host that shows it. The
 * history is one flat list, divided into levels: m_counts says how many entries each level holds,
 * m_nDepth how many levels are open, and the counts of the open levels must add up to the length
 * of the list. Navigate checks the level limit and passes the path to Show, which picks a host
 * call by the first component. Some kinds are recorded there after success; forms and the to-do
 * list have recording methods of their own. GoBack and CloseLevels show an earlier path again and
 * restore a saved state if the host refuses.
 */
#include "app/core/CQORNavigator.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CQORNavigator, CObject, 0)

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Runs of separators count as one, and leading or trailing ones add nothing: "//FORM\116/" gives
// "FORM" and "116". A component longer than kMaxComponent is cut and its remainder dropped, not
// turned into another part. A null path gives no parts.
std::vector<CString> Components(LPCTSTR path) {
    std::vector<CString> parts;
    if (path == nullptr)
        return parts;
    const char* p = path;
    while (*p) {
        while (IsSeparator(*p))
            ++p;
        const char* start = p;
        while (*p && !IsSeparator(*p))
            ++p;
        if (p > start) {
            const int length = static_cast<int>(p - start);
            parts.emplace_back(start, length > CQORNavigator::kMaxComponent
                                          ? CQORNavigator::kMaxComponent
                                          : length);
        }
    }
    return parts;
}

// Counts from 1, and a part beyond the end is an empty text. Callers rely on this to read optional
// parts without checking the size first.
CString Part(const std::vector<CString>& parts, int n) {
    return n >= 1 && n <= static_cast<int>(parts.size()) ? parts[n - 1] : CString();
}

// A missing part or one that does not start with a number gives 0.
int Number(const std::vector<CString>& parts, int n) {
    return std::atoi(Part(parts, n));
}

bool StartsWith(const CString& text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// A form or script name and the copy word after its first "." or ",":
// "I0QOUSC4.ALL" is the form I0QOUSC4 with the word ALL.
void SplitCopyWord(const CString& name, CString& base, CString& word) {
    // Cuts at the first mark, so "A.B.C" gives the base "A" and the word "B.C". A name without a
    // mark gives an empty word.
    const int at = name.FindOneOf(".,");
    base = at < 0 ? name : name.Left(at);
    word = at < 0 ? CString() : name.Mid(at + 1);
    word.MakeUpper();
}

// Expects the word in upper case, as SplitCopyWord leaves it. "IVW" is not among them, so an
// ordinary script name is not taken for a request to choose a copy.
bool IsCopyWord(const CString& word) {
    return word == "ALL" || word == "NEW" || word == "SAVE";
}

bool IsPlanScript(const CString& script) {
    return script.CompareNoCase("I0QOUSBP.IVW") == 0 || script.CompareNoCase("I0QOUSMP.IVW") == 0;
}

} // namespace

// The navigation state is not kept in an archive; nothing is written or read.
void CQORNavigator::Serialize(CArchive&) {}

CString CQORNavigator::SplitUrl(LPCTSTR path, int n) {
    return Part(Components(path), n);
}

int CQORNavigator::CountUrlParts(LPCTSTR path) {
    return static_cast<int>(Components(path).size());
}

// Levels count from 1. One outside the range gives 0, and so does a level that is not open,
// because closing a level clears its count.
int CQORNavigator::GetLevelCount(int level) const {
    return level >= 1 && level <= kMaxLevels ? m_counts[level - 1] : 0;
}

// The length the history must have. Methods that lower the counts cut the list to this total
// afterwards: counts of 2, 1 and 3 mean six entries.
int CQORNavigator::HistoryTotal() const {
    int total = 0;
    for (int i = 0; i < m_nDepth; ++i)
        total += m_counts[i];
    return total;
}

// A single entry in the top level does not suffice, since going back from it would close the
// level.
BOOL CQORNavigator::CanGoBackInLevel() const {
    return m_nDepth > 0 && m_counts[m_nDepth - 1] > 1;
}

void CQORNavigator::GetCurrentUrl(CString& url) const {
    url = m_history.IsEmpty() ? CString() : m_history[m_history.GetSize() - 1];
}

CString CQORNavigator::GetCurrentUrl() const {
    CString url;
    GetCurrentUrl(url);
    return url;
}

// Clears the history and the levels only; the host stays set, so navigation can go on at once.
void CQORNavigator::Reset() {
    m_history.RemoveAll();
    for (WORD& count : m_counts)
        count = 0;
    m_nDepth = 0;
}

// Takes a full copy, because Show may record a path before the caller knows whether to keep the
// result.
void CQORNavigator::SaveTo(Saved& saved) const {
    saved.history.Copy(m_history);
    for (int i = 0; i < kMaxLevels; ++i)
        saved.counts[i] = m_counts[i];
    saved.depth = m_nDepth;
}

void CQORNavigator::RestoreFrom(const Saved& saved) {
    m_history.Copy(saved.history);
    for (int i = 0; i < kMaxLevels; ++i)
        m_counts[i] = saved.counts[i];
    m_nDepth = saved.depth;
}

// A path whose first component differs from the current one opens a level even without newLevel.
// With one level of 2 entries showing an EXPHELP page, another EXPHELP page makes the counts 3,
// and a FORM path after that makes them 3 and 1.
void CQORNavigator::Record(const CString& path, BOOL newLevel) {
    const bool sameKind = !m_history.IsEmpty() && SplitUrl(GetCurrentUrl(), 1) == SplitUrl(path, 1);
    // At the limit a new level joins the top one instead: views that record
    // their own paths do so without the limit check of Navigate.
    if ((!sameKind || newLevel) && m_nDepth < kMaxLevels) {
        m_counts[m_nDepth++] = 1;
    } else if (m_nDepth == 0) {
        m_counts[m_nDepth++] = 1;
    } else {
        ++m_counts[m_nDepth - 1];
    }
    m_history.Add(path);
}

// Removes the newest entry and closes its level if that leaves it empty. Counts of 2 and 1 become
// a single level of 2, and the list shrinks from three entries to two.
void CQORNavigator::DropCurrent() {
    if (m_nDepth == 0)
        return;
    if (--m_counts[m_nDepth - 1] == 0)
        --m_nDepth;
    m_history.SetSize(HistoryTotal());
}

// Leaves the counts alone, so the new path stands in the same level as the old one.
void CQORNavigator::ReplaceCurrent(const CString& path) {
    if (m_history.IsEmpty())
        Record(path, FALSE);
    else
        m_history[m_history.GetSize() - 1] = path;
}

BOOL CQORNavigator::Navigate(CWnd* from, LPCTSTR path, BOOL recordOnly, BOOL newLevel) {
    // Checked before anything else, so at the limit even a path that would join the top level, or
    // is only to be recorded, is turned down.
    if (m_nDepth >= kMaxLevels) {
        if (m_pHost)
            m_pHost->ShowMessage(kLimitMessage);
        Reset();
        // Reset has brought the depth to 0, so this inner call passes the limit check.
        Navigate(nullptr, "/CPuzzleView");
        return FALSE;
    }
    const CString url(path ? path : "");
    if (recordOnly) {
        Record(url, newLevel);
        return TRUE;
    }
    return Show(from, url, newLevel);
}

// Kinds are compared with regard to case, and an unknown or empty one returns FALSE. Where a path
// is recorded here, that happens after the host has shown it, so a refusal leaves the history
// unchanged.
BOOL CQORNavigator::Show(CWnd* from, const CString& path, BOOL newLevel) {
    if (m_pHost == nullptr)
        return FALSE;
    const std::vector<CString> parts = Components(path);
    const CString kind = Part(parts, 1);

    if (kind == "EXPHELP" || kind == "FORMHELP")
        return ShowHelp(from, path, newLevel, FALSE);
    if (kind == "PREVIEW")
        return ShowHelp(from, path, newLevel, TRUE);
    if (kind == "CInterviewWin")
        return ShowInterview(path, newLevel);
    if (kind == "CPuzzleView") {
        if (!m_pHost->ShowStartPage())
            return FALSE;
        Record(path, FALSE);
        return TRUE;
    }
    if (kind == "FORM")
        return ShowForm(path);
    if (kind == "FORMSLIST") {
        // These defaults hold only for a path without numbers. Once one is given, the missing ones
        // become 0: "/FORMSLIST" gives 0, 0, 0, 0, 1, but "/FORMSLIST/3" gives 3, 0, 0, 0, 0.
        int values[5] = {0, 0, 0, 0, 1};
        if (parts.size() >= 2) {
            for (int i = 0; i < 5; ++i)
                values[i] = Number(parts, i + 2);
        }
        if (!m_pHost->ShowFormsList(values))
            return FALSE;
        Record(path, FALSE);
        return TRUE;
    }
    // Not recorded here; BuildToDoUrl puts the list into the history with its rows.
    if (kind == "TODOLIST")
        return m_pHost->ShowToDoList(Number(parts, 2), Number(parts, 3));
    // Works on the raw path, since Components would swallow the separators inside the address and
    // cut long parts.
    if (kind == "INTERNET") {
        // Everything behind the kind, separators and all, is the address.
        const char* rest = path;
        while (IsSeparator(*rest))
            ++rest;
        rest += std::strlen("INTERNET");
        while (IsSeparator(*rest))
            ++rest;
        m_pHost->OpenInBrowser(rest);
        return TRUE;
    }
    if (kind == "KSNDOC") {
        m_pHost->OpenCompanionDocument(Part(parts, 2));
        return TRUE;
    }
    if (kind == "BUSLETTER")
        return m_pHost->OpenLetter(Part(parts, 2));
    if (kind == "INTERVIEWEND") {
        if (!m_pHost->ShowInterviewEnd(Part(parts, 2), Part(parts, 3),
                                       static_cast<WORD>(Number(parts, 4)),
                                       static_cast<BYTE>(Number(parts, 5))))
            return FALSE;
        Record(path, newLevel);
        return TRUE;
    }
    return FALSE;
}

BOOL CQORNavigator::ShowHelp(CWnd* from, const CString& path, BOOL newLevel, BOOL preview) {
    const std::vector<CString> parts = Components(path);
    const INavigatorHost::ViewKind keeper =
        preview ? INavigatorHost::VIEW_PREVIEW : INavigatorHost::VIEW_PAGE;
    // A page opened from a view of another kind, such as a help page from a preview, starts a
    // level of its own. Without a view the caller's choice stands.
    if (from != nullptr && m_pHost->GetViewKind(from) != keeper)
        newLevel = TRUE;
    const CString file = m_pHost->GetProgramDirectory() + Part(parts, 2) + ".QRH";
    BOOL shown = FALSE;
    // Placing the page at its anchor or position reports where it stands;
    // that belongs to the path about to be recorded, not to the page before.
    struct ShowingPage {
        BOOL& flag;
        const BOOL was;
        // Puts back the earlier value instead of FALSE, so a page shown while another is being
        // shown does not end the outer one's protection. It runs on every way out, the failed one
        // included.
        ~ShowingPage() { flag = was; }
    } showing{m_bShowingPage, m_bShowingPage};
    // Has to follow the declaration above, which reads the old value first.
    m_bShowingPage = TRUE;
    if (preview) {
        shown = m_pHost->ShowPreviewPage(file);
    } else {
        HelpPageRequest request;
        request.file = file;
        request.formHelp = Part(parts, 1) == "FORMHELP";
        const CString third = Part(parts, 3);
        // Must be tested before the plain "@" case, which would also match it and take the marker
        // for an anchor.
        if (StartsWith(third, "@HIGHLIGHT")) {
            request.words = Part(parts, 4);
            if (StartsWith(Part(parts, 5), "@"))
                request.anchor = Part(parts, 5); // where Back left the page
        } else if (StartsWith(third, "@")) {
            request.anchor = third;
        } else {
            // A third part without "@" is passed on as extra, and the anchor moves to the fourth.
            // BuildHelpUrl writes its positions to suit this layout.
            request.extra = third;
            request.anchor = Part(parts, 4);
        }
        shown = m_pHost->ShowHelpPage(request);
    }
    if (!shown)
        return FALSE;
    Record(path, newLevel);
    m_pHost->PostPageShown();
    return TRUE;
}

// The host looks up the whole name, copy word included, and supplies form and copy. The word may
// then change the copy; without one the host's copy stands. FALSE means that the lookup or the
// choice failed, and callers show nothing.
BOOL CQORNavigator::ResolveNamedForm(const CString& name, WORD& form, BYTE& copy) {
    if (!m_pHost->ResolveFormName(name, form, copy))
        return FALSE;
    CString base, word;
    SplitCopyWord(name, base, word);
    if (word == "ALL")
        return m_pHost->ChooseCopy(form, copy, INavigatorHost::CHOOSE_ALL);
    if (word == "SAVE")
        return m_pHost->ChooseCopy(form, copy, INavigatorHost::CHOOSE_SAVE);
    if (word == "NEW") {
        const int slots = m_pHost->GetCopySlots(form);
        // Takes the lowest free copy number: with 5 slots and copies 1 and 2 in use, that is 3.
        // The int counter and the bound of 255 keep the number within a BYTE without wrapping.
        // When every slot is taken, the host chooses instead.
        for (int c = 1; c <= slots && c <= 255; ++c) {
            if (!m_pHost->CopyExists(form, static_cast<BYTE>(c))) {
                copy = static_cast<BYTE>(c);
                return TRUE;
            }
        }
        return m_pHost->ChooseCopy(form, copy, INavigatorHost::CHOOSE_ALL);
    }
    return TRUE;
}

BOOL CQORNavigator::ShowForm(const CString& path) {
    const std::vector<CString> parts = Components(path);
    const CString name = Part(parts, 2);
    WORD form = 0;
    BYTE copy = 0;
    WORD field = 0;
    // A leading letter means a name to look up; anything else is read as numbers, so
    // "/FORM/116/2/5" is form 116, copy 2, field 5. A named form leaves the field at 0.
    if (!name.IsEmpty() && std::isalpha(static_cast<unsigned char>(name[0]))) {
        if (!ResolveNamedForm(name, form, copy))
            return FALSE;
    } else {
        form = static_cast<WORD>(Number(parts, 2));
        copy = static_cast<BYTE>(Number(parts, 3));
        field = static_cast<WORD>(Number(parts, 4));
    }
    return m_pHost->ShowForm(form, copy, field);
}

BOOL CQORNavigator::ShowInterview(const CString& path, BOOL newLevel) {
    if (!m_pHost->HasMainWindow())
        return FALSE;
    const std::vector<CString> parts = Components(path);
    InterviewRequest request;
    request.script = Part(parts, 2);
    request.script.MakeUpper();
    CString base, word;
    SplitCopyWord(request.script, base, word);
    // ABOUT ignores the form and copy in the path. A copy word resolves them by name, and other
    // scripts take them from the third and fourth parts.
    if (base == "ABOUT") {
        request.form = m_pHost->GetInterviewForm();
        request.copy = 1;
    } else if (IsCopyWord(word)) {
        if (!ResolveNamedForm(request.script, request.form, request.copy))
            return FALSE;
    } else {
        request.form = static_cast<WORD>(Number(parts, 3));
        request.copy = static_cast<BYTE>(Number(parts, 4));
    }
    // Turns "I0QOUSBP.NEW" into "I0QOUSBP.IVW". This must follow the lookup, which needs the copy
    // word, and precede the plan test, which compares the full script name.
    if (IsCopyWord(word))
        request.script = base + ".IVW";
    request.text = Part(parts, 5);
    request.newLevel = newLevel;
    request.planScript = IsPlanScript(request.script);
    // A path that carries a text in its fifth part goes without the start choice.
    request.offerStartChoice =
        request.text.IsEmpty() &&
        (request.planScript || request.script.CompareNoCase("ABOUT.IVW") == 0);
    return m_pHost->ShowInterview(request);
}

// Works out the target counts in a local copy before showing anything. With entries A, B, C and
// counts 2 and 1, the target is one level of 2. If Show records B again, the list is A, B, C, B
// until the counts are set and it is cut back to A, B.
BOOL CQORNavigator::GoBack(CWnd*) {
    if (m_nDepth == 0)
        return FALSE;
    const int total = m_history.GetSize();
    // With a single entry this stays empty; Show refuses an empty path, so GoBack returns FALSE
    // and changes nothing.
    const CString previous = total >= 2 ? m_history[total - 2] : CString();
    Saved before;
    SaveTo(before);
    WORD counts[kMaxLevels];
    for (int i = 0; i < kMaxLevels; ++i)
        counts[i] = m_counts[i];
    WORD depth = m_nDepth;
    if (counts[depth - 1] > 1)
        --counts[depth - 1];
    else
        counts[--depth] = 0;

    // The way back shows a path already counted; it is not subject to the
    // level limit, and a refusal leaves everything as it was.
    if (!Show(nullptr, previous, FALSE)) {
        RestoreFrom(before);
        return FALSE;
    }
    // Overwrites whatever Show recorded on the way, so that going back does not lengthen the
    // history.
    for (int i = 0; i < kMaxLevels; ++i)
        m_counts[i] = counts[i];
    m_nDepth = depth;
    const int keep = HistoryTotal();
    if (m_history.GetSize() > keep)
        m_history.SetSize(keep);
    m_pHost->PostPageShown();
    return TRUE;
}

// Closes the top n levels and shows the newest entry left. At least one level must remain, so n
// runs from 0 to the depth less 1; 0 shows the current path again.
BOOL CQORNavigator::CloseLevels(int n) {
    if (m_nDepth < 2 || n < 0 || n >= m_nDepth)
        return FALSE;
    Saved before;
    SaveTo(before);
    for (int i = 0; i < n; ++i)
        m_counts[--m_nDepth] = 0;
    m_history.SetSize(HistoryTotal());
    const CString current = GetCurrentUrl();
    // The entry is taken off before it is shown, since recording it again would otherwise leave it
    // there twice.
    DropCurrent();
    if (!Show(nullptr, current, FALSE)) {
        RestoreFrom(before);
        return FALSE;
    }
    return TRUE;
}

// A move within the same form replaces the current entry, so stepping through fields does not
// lengthen the history. Another form asks for a new level.
BOOL CQORNavigator::RecordForm(WORD form, BYTE copy, WORD field) {
    CString path;
    path.Format("/FORM/%i/%i/%i", form, copy, field);
    const CString current = GetCurrentUrl();
    const std::vector<CString> parts = Components(current);
    if (Part(parts, 1) == "FORM" && Number(parts, 2) == form) {
        if (Number(parts, 3) == copy && Number(parts, 4) == field)
            return TRUE;
        // Read before the drop, which closes a level holding one entry. Asking for a new level
        // then rebuilds it: counts of 1 and 1 become 1, then 1 and 1 again, and the form does not
        // slip into the level below.
        const bool alone = m_counts[m_nDepth - 1] == 1;
        DropCurrent();
        Record(path, alone ? TRUE : FALSE);
        return TRUE;
    }
    Record(path, TRUE);
    return TRUE;
}

// Writes all five values, zeros too, so that Show reads back exactly these and not its defaults.
// While the list is current its entry is rewritten in place.
void CQORNavigator::BuildFormsListUrl(const int values[5]) {
    CString path;
    path.Format("/%s/%i/%i/%i/%i/%i", "FORMSLIST", values[0], values[1], values[2], values[3],
                values[4]);
    if (SplitUrl(GetCurrentUrl(), 1) == "FORMSLIST")
        ReplaceCurrent(path);
    else
        Record(path, FALSE);
}

void CQORNavigator::BuildToDoUrl(int topRow, int currentRow) {
    CString path;
    path.Format("/%s/%i/%i", "TODOLIST", topRow, currentRow);
    if (SplitUrl(GetCurrentUrl(), 1) == "TODOLIST")
        ReplaceCurrent(path);
    else
        Record(path, FALSE);
}

void CQORNavigator::BuildHelpUrl(LPCTSTR position) {
    // A position reported while a page is being placed would otherwise be written into the entry
    // of the page before it.
    if (m_bShowingPage)
        return;
    const CString current = GetCurrentUrl();
    std::vector<CString> parts = Components(current);
    const CString kind = Part(parts, 1);
    if ((kind != "EXPHELP" && kind != "FORMHELP") || parts.size() < 2)
        return;
    const CString third = Part(parts, 3);
    // The position follows the page and any anchor (or highlighted words),
    // where the page view reads it back.
    size_t anchorAt = parts.size() >= 3 && !StartsWith(third, "@") ? 3 : 2;
    if (StartsWith(third, "@HIGHLIGHT")) {
        if (parts.size() < 4)
            return; // no words: a position there would be read as the words
        anchorAt = 4;
    }
    // Drops an older position before adding the new one. With position "@p", "/EXPHELP/F257/@"
    // becomes "/EXPHELP/F257/@p", while a third part without "@" stays and the position becomes
    // the fourth.
    parts.resize(anchorAt);
    parts.emplace_back(position);
    CString path;
    for (const CString& part : parts)
        path += "/" + part;
    ReplaceCurrent(path);
}
