/*
 * Tests how the navigator turns a path into a request to its host and keeps the history behind it.
 * Navigate picks the view by the path's first part, asks the host to show it and records the path
 * if that worked. The history is one list of paths split into levels: Back goes one path back, and
 * CloseLevels drops whole levels. FakeHost logs the requests, can refuse them, and calls the
 * navigator back as real views do, so that a path can be recorded or rewritten while Navigate is
 * still running. Most tests check the last request, the list of paths and the count of each level.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/core/CQORNavigator.h"

namespace cqor_navigator_test {

// Stands in for the main frame and its views: logs every request, refuses
// what a test asks it to, and records paths the way the real views do.
class FakeHost : public INavigatorHost {
public:
    // Connects itself to the navigator and keeps a reference to it for the calls back, so the
    // navigator has to be declared before the host.
    explicit FakeHost(CQORNavigator& nav) : m_nav(nav) { nav.SetHost(this); }

    // Requests in the order they were made, each beginning with its kind, such as "page" or
    // "form".
    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::set<std::string> refuse; // kinds of view that fail to show
    // Copies reported as present, whichever form is asked about. With copySlots this decides
    // whether a .NEW path finds a free copy.
    std::set<int> existingCopies;
    int copySlots = 3;
    bool cancelChoice = false;
    bool mainWindow = true;
    int pageShownPosts = 0;
    ViewKind fromKind = VIEW_OTHER;
    const char* reportWhileShowing = nullptr; // where the page view places a page it shows

    BOOL HasMainWindow() override { return mainWindow; }
    ViewKind GetViewKind(CWnd*) override { return fromKind; }
    CString GetProgramDirectory() override { return "\\QOR\\"; }
    void ShowMessage(LPCTSTR text) override { messages.emplace_back(text); }
    void PostPageShown() override { ++pageShownPosts; }

    BOOL ShowHelpPage(const HelpPageRequest& r) override {
        // The page window reports the place its anchor or position gives it.
        if (reportWhileShowing)
            m_nav.BuildHelpUrl(reportWhileShowing);
        // File, extra part, anchor and search words with bars between them; empty ones keep their
        // bar. The words come last because they may contain bars themselves.
        return Log("page", std::string(r.file) + "|" + r.extra.str() + "|" + r.anchor.str() + "|" +
                               r.words.str());
    }
    BOOL ShowPreviewPage(LPCTSTR file) override { return Log("preview", file); }
    // Logs the request and, unless refused, records a path of its own. The navigator's wish for a
    // new level has to be passed on, since this is the call that records.
    BOOL ShowInterview(const InterviewRequest& r) override {
        if (!Log("interview", r.script.str() + " " + std::to_string(r.form) + " " +
                                  std::to_string(r.copy) + " [" + r.text.str() + "]" +
                                  (r.offerStartChoice ? " menu" : "") +
                                  (r.planScript ? " plan" : "")))
            return FALSE;
        // The interview records its own question paths.
        CString path;
        path.Format("CInterviewWin/%s/%i/%i/Q1/0", r.script.GetString(), r.form, r.copy);
        // The third argument records without showing anything; without it this call would ask for
        // the interview again, without end.
        return m_nav.Navigate(nullptr, path, TRUE, r.newLevel);
    }
    BOOL ShowStartPage() override { return Log("start", ""); }
    // A form view records itself after it was shown, so a refused form leaves no path behind.
    BOOL ShowForm(WORD form, BYTE copy, WORD field) override {
        if (!Log("form",
                 std::to_string(form) + " " + std::to_string(copy) + " " + std::to_string(field)))
            return FALSE;
        return m_nav.RecordForm(form, copy, field);
    }
    BOOL ShowFormsList(const int v[5]) override {
        std::string s;
        for (int i = 0; i < 5; ++i)
            s += std::to_string(v[i]) + (i < 4 ? " " : "");
        return Log("formslist", s);
    }
    BOOL ShowToDoList(int top, int current) override {
        if (!Log("todo", std::to_string(top) + " " + std::to_string(current)))
            return FALSE;
        // Follows the log check, so a refused list does not touch the history.
        m_nav.BuildToDoUrl(top, current);
        return TRUE;
    }
    BOOL ShowInterviewEnd(LPCTSTR title, LPCTSTR file, WORD form, BYTE copy) override {
        return Log("end", std::string(title) + " " + file + " " + std::to_string(form) + " " +
                              std::to_string(copy));
    }
    void OpenInBrowser(LPCTSTR address) override { Log("browser", address); }
    void OpenCompanionDocument(LPCTSTR name) override { Log("companion", name); }
    BOOL OpenLetter(LPCTSTR name) override { return Log("letter", name); }

    // Any name becomes form 42, copy 1. A 42 in an expected request therefore means that the path
    // gave a name and not a number.
    BOOL ResolveFormName(LPCTSTR name, WORD& form, BYTE& copy) override {
        log.push_back(std::string("resolve ") + name);
        form = 42;
        copy = 1;
        return TRUE;
    }
    WORD GetInterviewForm() override { return 109; }
    int GetCopySlots(WORD) override { return copySlots; }
    BOOL CopyExists(WORD, BYTE copy) override { return existingCopies.count(copy) > 0; }
    // Chooses copy 2, which tells a chosen copy from the resolved copy 1. Cancelling still logs
    // the question, so a test can see that it was asked.
    BOOL ChooseCopy(WORD, BYTE& copy, CopyChoice mode) override {
        log.push_back(mode == CHOOSE_ALL ? "chooser all" : "chooser save");
        copy = 2;
        return !cancelChoice;
    }

    std::string Last() const { return log.empty() ? "" : log.back(); }

private:
    // Logs first and then answers, so a refused request shows in the log too.
    BOOL Log(const std::string& kind, const std::string& detail) {
        log.push_back(kind + (detail.empty() ? "" : " " + detail));
        return refuse.count(kind) == 0;
    }
    CQORNavigator& m_nav;
};

// A requesting window; the fake host says what kind of view it is.
CWnd* Window() {
    // The address serves just as a value that is not null. There is no window behind it, so it
    // must never be read through.
    static int dummy;
    return reinterpret_cast<CWnd*>(&dummy);
}

// Number of paths in each level, oldest level first. {1, 2} is one path in level 1 and two in
// level 2.
std::vector<int> Counts(const CQORNavigator& nav) {
    std::vector<int> counts;
    for (int level = 1; level <= nav.GetDepth(); ++level)
        counts.push_back(nav.GetLevelCount(level));
    return counts;
}

// The paths of all levels in one list, oldest first.
std::vector<std::string> History(const CQORNavigator& nav) {
    std::vector<std::string> paths;
    for (int i = 0; i < nav.GetHistory().GetSize(); ++i)
        paths.push_back(nav.GetHistory()[i].str());
    return paths;
}

TEST(Navigator, PathComponents) {
    // Both kinds of slash separate parts, and several in a row count as one. Parts are numbered
    // from 1; number 0 or one past the end gives an empty text.
    const struct {
        const char* path;
        int count;
        const char* first;
        const char* third;
    } cases[] = {
        {"/EXPHELP/F257/@", 3, "EXPHELP", "@"},
        {"//EXPHELP\\\\F257//@/", 3, "EXPHELP", "@"},
        {"EXPHELP\\F257\\@", 3, "EXPHELP", "@"},
        {"/TODOLIST", 1, "TODOLIST", ""},
        {"", 0, "", ""},
        {"///", 0, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CQORNavigator::CountUrlParts(c.path), c.count) << c.path;
        EXPECT_EQ(CQORNavigator::SplitUrl(c.path, 1), c.first) << c.path;
        EXPECT_EQ(CQORNavigator::SplitUrl(c.path, 3), c.third) << c.path;
        EXPECT_EQ(CQORNavigator::SplitUrl(c.path, 0), "") << c.path;
    }
    const std::string longPart(300, 'x');
    // A single part is cut at 255 characters.
    EXPECT_EQ(CQORNavigator::SplitUrl(("/EXPHELP/" + longPart).c_str(), 2).GetLength(), 255);
}

TEST(Navigator, KindsTable) {
    // In the page rows the second part names the file and a part starting with @ is the anchor.
    // After @HIGHLIGHT the next part holds the search words, and an anchor may still follow:
    // lease/@40 gives anchor "@40" and words "lease".
    const struct {
        const char* path;
        BOOL result;
        // .ALL and .SAVE show as copy 2, the chooser's answer. FORMSLIST without numbers asks for
        // 0 0 0 0 1, but one number given makes the missing ones 0. The about script is put in
        // upper case and gets the host's interview form 109 and copy 1, whatever numbers the path
        // has.
        const char* request; // the host's last log entry; "" when nothing was asked
    } cases[] = {
        {"/EXPHELP/F257/@", TRUE, "page \\QOR\\F257.QRH||@|"},
        {"/FORMHELP/H12/intro/@5", TRUE, "page \\QOR\\H12.QRH|intro|@5|"},
        {"/EXPHELP/F256/@HIGHLIGHT/lease|rent", TRUE, "page \\QOR\\F256.QRH|||lease|rent"},
        {"/EXPHELP/F256/@HIGHLIGHT/lease/@40", TRUE, "page \\QOR\\F256.QRH||@40|lease"},
        {"/PREVIEW/BPLAN", TRUE, "preview \\QOR\\BPLAN.QRH"},
        {"/CPuzzleView", TRUE, "start"},
        {"/FORM/3/2/17", TRUE, "form 3 2 17"},
        {"/FORM/I0QOUSC4.ALL", TRUE, "form 42 2 0"},
        {"/FORM/I0QOUSC4.SAVE", TRUE, "form 42 2 0"},
        // A form whose name holds a copy word is no copy word.
        {"/FORM/INSTALL", TRUE, "form 42 1 0"},
        {"/FORMSLIST", TRUE, "formslist 0 0 0 0 1"},
        {"/FORMSLIST/1/2/3/4/5", TRUE, "formslist 1 2 3 4 5"},
        {"/FORMSLIST/7", TRUE, "formslist 7 0 0 0 0"},
        {"/TODOLIST", TRUE, "todo 0 0"},
        {"/TODOLIST/4/9", TRUE, "todo 4 9"},
        {"/todolist", FALSE, ""},
        {"/Form/1/1/1", FALSE, ""},
        {"/INTERNET/http://www.example.com/a?b=1", TRUE, "browser http://www.example.com/a?b=1"},
        {"/KSNDOC/PLAN1", TRUE, "companion PLAN1"},
        {"/BUSLETTER/LEASE", TRUE, "letter LEASE"},
        {"/INTERVIEWEND/Done/I0QOUSBP.IVW/116/1", TRUE, "end Done I0QOUSBP.IVW 116 1"},
        {"/CInterviewWin/about.ivw/5/3", TRUE, "interview ABOUT.IVW 109 1 [] menu"},
        {"/CInterviewWin/I0QOUSBP.IVW/116/1", TRUE, "interview I0QOUSBP.IVW 116 1 [] menu plan"},
        {"/CInterviewWin/I0QOUSMP.IVW/117/1/Q7", TRUE, "interview I0QOUSMP.IVW 117 1 [Q7] plan"},
        {"/CInterviewWin/I0QOUSXX.ALL", TRUE, "interview I0QOUSXX.IVW 42 2 []"},
        // "ABOUT" inside another script's name is not the about script.
        {"/CInterviewWin/ABOUTBIZ.IVW/9/1", TRUE, "interview ABOUTBIZ.IVW 9 1 []"},
        {"/NOSUCHKIND/1", FALSE, ""},
        {"", FALSE, ""},
    };
    for (const auto& c : cases) {
        // A new navigator and host for each row, so no history or log entry carries over to the
        // next.
        CQORNavigator nav;
        FakeHost host(nav);
        EXPECT_EQ(nav.Navigate(nullptr, c.path), c.result) << c.path;
        EXPECT_EQ(host.Last(), c.request) << c.path;
    }
}

TEST(Navigator, NewCopiesTakeTheFirstFreeSlot) {
    CQORNavigator nav;
    FakeHost host(nav);
    // Of the three slots 1 and 2 are taken, so the new copy is 3 and nobody is asked.
    host.existingCopies = {1, 2};
    ASSERT_TRUE(nav.Navigate(nullptr, "/FORM/I0QOUSC4.NEW"));
    EXPECT_EQ(host.Last(), "form 42 3 0");

    // With no slot free the user has to choose among all copies. The question is logged just
    // before the form, hence the last entry but one. The ending works in lower case too.
    host.existingCopies = {1, 2, 3};
    ASSERT_TRUE(nav.Navigate(nullptr, "/FORM/I0QOUSC4.new"));
    EXPECT_EQ(host.log[host.log.size() - 2], "chooser all");

    host.cancelChoice = true;
    // Emptied so that the last entry can come from the next call alone.
    host.log.clear();
    EXPECT_FALSE(nav.Navigate(nullptr, "/FORM/I0QOUSC4.ALL"));
    EXPECT_EQ(host.Last(), "chooser all"); // no view asked for
    EXPECT_FALSE(nav.Navigate(nullptr, "/CInterviewWin/I0QOUSC4.SAVE"));

    // This path needs no choice of copy, so the missing main window is what makes it fail, not the
    // cancelled choice still set above.
    host.mainWindow = false;
    EXPECT_FALSE(nav.Navigate(nullptr, "/CInterviewWin/ABOUT.IVW/109/1"));
}

TEST(Navigator, LevelsFollowKindsAndRequestingViews) {
    CQORNavigator nav;
    FakeHost host(nav);
    ASSERT_TRUE(nav.Navigate(nullptr, "/CPuzzleView"));
    ASSERT_TRUE(nav.Navigate(nullptr, "/EXPHELP/A/@"));
    ASSERT_TRUE(nav.Navigate(nullptr, "/EXPHELP/B/@")); // same kind, no window: same level
    host.fromKind = INavigatorHost::VIEW_PAGE;
    ASSERT_TRUE(nav.Navigate(Window(), "/EXPHELP/C/@")); // from the page view: same level
    host.fromKind = INavigatorHost::VIEW_OTHER;
    ASSERT_TRUE(nav.Navigate(Window(), "/EXPHELP/D/@")); // from another window: new level
    // The last argument asks for a new level even though kind and window would not call for one.
    ASSERT_TRUE(nav.Navigate(nullptr, "/EXPHELP/E/@", FALSE, TRUE));
    // The start page is level 1, pages A, B and C share level 2, D has level 3 and E level 4.
    EXPECT_EQ(Counts(nav), (std::vector<int>{1, 3, 1, 1}));
    EXPECT_EQ(nav.GetCurrentUrl(), "/EXPHELP/E/@");
    // One post for each of the pages A to E; the start page posts none.
    EXPECT_EQ(host.pageShownPosts, 5);
    // Level 4 holds E alone, and a step within the level needs a path before it.
    EXPECT_FALSE(nav.CanGoBackInLevel());

    // Recording only, and a refused view, change nothing else.
    ASSERT_TRUE(nav.Navigate(nullptr, "/EXPHELP/F/@", TRUE));
    EXPECT_TRUE(nav.CanGoBackInLevel());
    host.refuse = {"page"};
    EXPECT_FALSE(nav.Navigate(nullptr, "/EXPHELP/G/@"));
    // F was added to level 4 without being shown; G was refused and is not recorded.
    EXPECT_EQ(Counts(nav), (std::vector<int>{1, 3, 1, 2}));

    nav.Reset();
    EXPECT_EQ(nav.GetDepth(), 0);
    EXPECT_EQ(nav.GetCurrentUrl(), "");
}

TEST(Navigator, BackStepsWithinALevelAndDropsEmptyLevels) {
    CQORNavigator nav;
    FakeHost host(nav);
    // With no history there is nothing to go back to, and this must be refused without a failure.
    EXPECT_FALSE(nav.GoBack(nullptr));
    nav.Navigate(nullptr, "/CPuzzleView");
    nav.Navigate(nullptr, "/EXPHELP/A/@");
    nav.Navigate(nullptr, "/EXPHELP/B/@");
    ASSERT_EQ(Counts(nav), (std::vector<int>{1, 2}));

    ASSERT_TRUE(nav.GoBack(nullptr));
    EXPECT_EQ(host.Last(), "page \\QOR\\A.QRH||@|");
    // Going back drops the path that was left and shows the one before it without recording that a
    // second time.
    EXPECT_EQ(History(nav), (std::vector<std::string>{"/CPuzzleView", "/EXPHELP/A/@"}));
    EXPECT_EQ(Counts(nav), (std::vector<int>{1, 1}));

    // A refused switch keeps everything.
    host.refuse = {"start"};
    // The path before A is the start page, which refuses to show. The history may therefore be
    // shortened only after the view has changed.
    EXPECT_FALSE(nav.GoBack(nullptr));
    EXPECT_EQ(History(nav), (std::vector<std::string>{"/CPuzzleView", "/EXPHELP/A/@"}));
    EXPECT_EQ(Counts(nav), (std::vector<int>{1, 1}));

    host.refuse.clear();
    ASSERT_TRUE(nav.GoBack(nullptr)); // the level of one path goes
    EXPECT_EQ(History(nav), (std::vector<std::string>{"/CPuzzleView"}));
    EXPECT_EQ(Counts(nav), (std::vector<int>{1}));
    // Nothing before the first path: refused, kept.
    EXPECT_FALSE(nav.GoBack(nullptr));
    // The first path stays current after the refused step.
    EXPECT_EQ(nav.GetDepth(), 1);
}

TEST(Navigator, ClosingLevels) {
    CQORNavigator nav;
    FakeHost host(nav);
    nav.Navigate(nullptr, "/CPuzzleView");
    EXPECT_FALSE(nav.CloseLevels(1)); // one level: nothing to close
    nav.Navigate(nullptr, "/TODOLIST/2/3");
    nav.Navigate(nullptr, "/CInterviewWin/I0QOUSBP.IVW/116/1");
    nav.Navigate(nullptr, "/INTERVIEWEND/Done/I0QOUSBP.IVW/116/1");
    // Four different kinds without a requesting window, so each opened its own level.
    ASSERT_EQ(Counts(nav), (std::vector<int>{1, 1, 1, 1}));
    const auto before = History(nav);

    EXPECT_FALSE(nav.CloseLevels(4)); // every level: refused
    // More levels than there are is refused in the same way as exactly as many.
    EXPECT_FALSE(nav.CloseLevels(9));
    EXPECT_EQ(History(nav), before);

    // Closing two levels leads back to the to-do list, so that is the view that has to refuse.
    host.refuse = {"todo"};
    EXPECT_FALSE(nav.CloseLevels(2));
    EXPECT_EQ(History(nav), before);

    host.refuse.clear();
    ASSERT_TRUE(nav.CloseLevels(2));
    // Levels 4 and 3 are gone and the last path of level 2 is shown again, with its two numbers.
    // The list reports its position while it is shown, and this must not add a second entry.
    EXPECT_EQ(host.Last(), "todo 2 3");
    EXPECT_EQ(History(nav), (std::vector<std::string>{"/CPuzzleView", "/TODOLIST/2/3"}));
    EXPECT_EQ(Counts(nav), (std::vector<int>{1, 1}));
}

TEST(Navigator, SixtyFourLevelsAtMost) {
    CQORNavigator nav;
    FakeHost host(nav);
    // Forced new levels, since the same path again would otherwise stay in one level.
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(nav.Navigate(nullptr, "/EXPHELP/P/@", FALSE, TRUE)) << i;
    ASSERT_EQ(nav.GetDepth(), 64);
    // Views recording their own paths never pass the limit either.
    nav.RecordForm(1, 1, 1);
    // Both are of another kind than the current path and would normally open a level. At the limit
    // their paths join the last one instead: 64 + 2 = 66 paths in 64 levels.
    nav.BuildToDoUrl(0, 0);
    EXPECT_EQ(nav.GetDepth(), 64);
    EXPECT_EQ(nav.GetHistory().GetSize(), 66);

    EXPECT_FALSE(nav.Navigate(nullptr, "/EXPHELP/Q/@"));
    EXPECT_EQ(host.messages, std::vector<std::string>{CQORNavigator::kLimitMessage});
    EXPECT_EQ(host.Last(), "start");
    EXPECT_EQ(History(nav), std::vector<std::string>{"/CPuzzleView"});
}

TEST(Navigator, FormViewsKeepTheirEntryCurrent) {
    CQORNavigator nav;
    FakeHost host(nav);
    nav.Navigate(nullptr, "/CPuzzleView");
    ASSERT_TRUE(nav.Navigate(nullptr, "/FORM/3/1/0"));
    ASSERT_TRUE(nav.RecordForm(3, 1, 0)); // the same: nothing changes
    EXPECT_EQ(Counts(nav), (std::vector<int>{1, 1}));
    nav.RecordForm(3, 2, 5); // another copy of the same form: in place, a level of its own
    EXPECT_EQ(History(nav), (std::vector<std::string>{"/CPuzzleView", "/FORM/3/2/5"}));
    EXPECT_EQ(Counts(nav), (std::vector<int>{1, 1}));
    nav.RecordForm(4, 1, 0); // another form: a new level
    EXPECT_EQ(Counts(nav), (std::vector<int>{1, 1, 1}));

    // Recording puts a second path for form 4 into the same level, where the view's own report
    // would have changed the first one in place.
    nav.Navigate(nullptr, "/FORM/4/1/0", TRUE); // recorded twice in one level
    nav.RecordForm(4, 1, 9);
    // The new field number is written into the current entry, so the level still has two paths.
    EXPECT_EQ(Counts(nav), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(nav.GetCurrentUrl(), "/FORM/4/1/9");
}

TEST(Navigator, ViewsRewriteTheirCurrentEntry) {
    CQORNavigator nav;
    FakeHost host(nav);
    // A new position replaces a last part that is an anchor and is otherwise appended. A highlight
    // path without words and a preview page have no place for one and stay as they are.
    const struct {
        const char* start;
        const char* position;
        const char* expected;
    } helpCases[] = {
        {"/EXPHELP/F257/@", "@120", "/EXPHELP/F257/@120"},
        {"/EXPHELP/F257/@40", "@120", "/EXPHELP/F257/@120"},
        {"/FORMHELP/H1/intro/@3", "@9", "/FORMHELP/H1/intro/@9"},
        {"/FORMHELP/H1/intro", "@9", "/FORMHELP/H1/intro/@9"},
        {"/EXPHELP/F256/@HIGHLIGHT/lease", "@9", "/EXPHELP/F256/@HIGHLIGHT/lease/@9"},
        {"/EXPHELP/F256/@HIGHLIGHT/lease|rent/@9", "@30",
         "/EXPHELP/F256/@HIGHLIGHT/lease|rent/@30"},
        {"/EXPHELP/F256/@HIGHLIGHT", "@9", "/EXPHELP/F256/@HIGHLIGHT"},
        {"/PREVIEW/BPLAN", "@9", "/PREVIEW/BPLAN"},
    };
    for (const auto& c : helpCases) {
        // Clears the history so that each case works on a single entry, recorded without showing a
        // page.
        nav.Reset();
        nav.Navigate(nullptr, c.start, TRUE);
        nav.BuildHelpUrl(c.position);
        EXPECT_EQ(nav.GetCurrentUrl(), c.expected) << c.start;
        EXPECT_EQ(nav.GetHistory().GetSize(), 1);
    }

    // A page placed at its anchor while it is shown leaves the place kept
    // for the page before it alone, so Back returns there; the user's own
    // scrolling afterwards is kept with the new page.
    nav.Reset();
    nav.Navigate(nullptr, "/EXPHELP/F203/@");
    // The host now reports this position from inside ShowHelpPage, when F203 is still the current
    // entry. Writing it there would lose the place to which Back should return.
    host.reportWhileShowing = "@200";
    nav.Navigate(nullptr, "/EXPHELP/STARTCHK/RECORDS");
    // Turned off, so that the next report counts as scrolling on a page already shown.
    host.reportWhileShowing = nullptr;
    EXPECT_EQ(History(nav),
              (std::vector<std::string>{"/EXPHELP/F203/@", "/EXPHELP/STARTCHK/RECORDS"}));
    // RECORDS names a place in the page but does not start with @, so the position is added behind
    // it and does not replace it.
    nav.BuildHelpUrl("@260");
    EXPECT_EQ(History(nav),
              (std::vector<std::string>{"/EXPHELP/F203/@", "/EXPHELP/STARTCHK/RECORDS/@260"}));

    nav.Reset();
    nav.Navigate(nullptr, "/CPuzzleView");
    nav.Navigate(nullptr, "/TODOLIST");
    // The current entry is already a to-do list, so its numbers are filled in and no new entry is
    // made.
    nav.BuildToDoUrl(5, 7);
    EXPECT_EQ(History(nav), (std::vector<std::string>{"/CPuzzleView", "/TODOLIST/5/7"}));
    const int values[5] = {1, 0, 2, 0, 1};
    nav.BuildFormsListUrl(values); // not the current kind: recorded
    // After the first call the forms list is the current kind, so the same call now rewrites that
    // entry, and three paths remain.
    nav.BuildFormsListUrl(values);
    EXPECT_EQ(History(nav),
              (std::vector<std::string>{"/CPuzzleView", "/TODOLIST/5/7", "/FORMSLIST/1/0/2/0/1"}));
}

} // namespace cqor_navigator_test
