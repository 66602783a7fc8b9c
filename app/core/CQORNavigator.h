// Turns navigation paths into views and keeps their history in levels.
//
// A path is a kind and its parts separated by "/" or "\" (runs count as
// one), for example "/FORM/3/1/12" or "/EXPHELP/F257/@".  Every path shown
// is recorded: a path of the same kind as the current one joins the top
// level, any other opens a new level, so that Back steps within a level and
// a view can close whole levels.  At most 64 levels are kept.
#pragma once

#include "app/core/INavigatorHost.h"
#include "platform/core/CObject.h"
#include "platform/core/CStringArray.h"

class CQORNavigator : public CObject {
    DECLARE_SERIAL(CQORNavigator)
public:
    static constexpr int kMaxLevels = 64;
    static constexpr int kMaxComponent = 255;
    static constexpr const char* kLimitMessage =
        "You have reached the maximum number of windows opened.  Returning to the main window.";

    CQORNavigator() = default;
    ~CQORNavigator() override = default;

    // The main frame (or a test's fake) that shows the views.
    void SetHost(INavigatorHost* host) { m_pHost = host; }
    INavigatorHost* GetHost() const { return m_pHost; }

    // Shows (or with recordOnly only records) the path.  TRUE when shown.
    BOOL Navigate(CWnd* from, LPCTSTR path, BOOL recordOnly = FALSE, BOOL newLevel = FALSE);
    // Shows the previous path; FALSE, with the history kept, when there is
    // none or the view refused.
    BOOL GoBack(CWnd* view);
    // Closes n levels and shows the path then on top; refused (FALSE, the
    // history kept) unless at least one level would stay.
    BOOL CloseLevels(int n);
    BOOL CanGoBackInLevel() const;
    void GetCurrentUrl(CString& url) const;
    CString GetCurrentUrl() const;
    void Reset();

    int GetDepth() const { return m_nDepth; }
    int GetLevelCount(int level) const;
    const CStringArray& GetHistory() const { return m_history; }

    // Component n (from 1) of a path, or an empty text; the number of
    // components.
    static CString SplitUrl(LPCTSTR path, int n);
    static void SplitUrl(CString& out, LPCTSTR path, int n) { out = SplitUrl(path, n); }
    static int CountUrlParts(LPCTSTR path);

    // The entries that views keep up to date.
    BOOL RecordForm(WORD form, BYTE copy, WORD field);
    void BuildFormsListUrl(const int values[5]);
    void BuildToDoUrl(int topRow, int currentRow);
    void BuildHelpUrl(LPCTSTR position);

    // The navigator adds nothing to the business file.
    void Serialize(CArchive& ar) override;

private:
    BOOL Show(CWnd* from, const CString& path, BOOL newLevel);
    BOOL ShowHelp(CWnd* from, const CString& path, BOOL newLevel, BOOL preview);
    BOOL ShowForm(const CString& path);
    BOOL ShowInterview(const CString& path, BOOL newLevel);
    // Resolves a named form with an optional copy word ("ALL", "NEW",
    // "SAVE"); FALSE when it cannot be resolved or the choice is cancelled.
    BOOL ResolveNamedForm(const CString& name, WORD& form, BYTE& copy);
    void Record(const CString& path, BOOL newLevel);
    void DropCurrent();
    void ReplaceCurrent(const CString& path);
    int HistoryTotal() const;

    struct Saved {
        CStringArray history;
        WORD counts[kMaxLevels];
        WORD depth;
    };
    void SaveTo(Saved& saved) const;
    void RestoreFrom(const Saved& saved);

    INavigatorHost* m_pHost = nullptr;
    CStringArray m_history;
    WORD m_counts[kMaxLevels] = {};
    WORD m_nDepth = 0;
    // Set while a page is being put on screen, before its path is recorded.
    BOOL m_bShowingPage = FALSE;
};
