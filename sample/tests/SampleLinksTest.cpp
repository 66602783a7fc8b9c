// Every place the sample content and the program's own commands send the
// user, resolved the way the program resolves it: the navigator parses each
// path and a host of this test answers where the main frame would show
// something, by loading the page, its pictures and its named place, the
// interview script, the form, the letter.  Whatever leads nowhere is listed
// with where it stands.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/CHelpWnd.h"
#include "app/CPuzzleView.h"
#include "app/core/AppMessages.h"
#include "app/core/CBusinessFile.h"
#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/CResourceFile.h"
#include "app/core/FieldReference.h"
#include "app/core/INavigatorHost.h"
#include "controls/CBMPLibrary.h"
#include "pages/CHTMLPage.h"
#include "pages/CHTMLPopupWnd.h"
#include "pages/CInterviewScript.h"
#include "pages/CSearchIndex.h"
#include "pages/HTMLMarkup.h"
#include "pages/SearchRules.h"
#include "pages/store/CBookMarkItem.h"
#include "pages/store/CBookMarkList.h"
#include "pages/store/CSearchItem.h"
#include "pages/store/CSearchList.h"
#include "pages/tests/SampleBitmaps.h"
#include "pages/tests/SampleEntries.h"
#include "platform/core/Library.h"
#include "platform/gdi/CDC.h"
#include "sample/module/CStandInModule.h"
#include "todo/store/CToDoItemList.h"
#include "todo/store/CToDoListItem.h"

namespace sample_links_test {

constexpr char kMagic[] = "TARVICK TECHNOLOGY RESOURCE FILE";

standin::CStandInModule* g_linksModule = nullptr;
void GetLinksModule(CModuleObject** object) {
    *object = g_linksModule;
}

// The main frame's side of the navigator, answered by looking at what would
// be shown.  Each fault is written down with `from`, the place the path
// stands, and the path itself.
class LinkResolver : public INavigatorHost {
public:
    LinkResolver(const CBMPLibrary& bitmaps, CFormModule& holder)
        : m_bitmaps(bitmaps), m_holder(holder) {
        m_dc.CreateCompatibleDC(nullptr);
    }

    std::vector<std::string> faults;
    std::string from;
    std::string path;
    // The title of what the last path showed: a page's, an interview's or
    // a form's description.
    std::string shownTitle;
    // How many times something was shown or opened.
    int shows = 0;

    // Follows one path as a click on it would.
    void Follow(const std::string& where, const std::string& target) {
        from = where;
        path = target;
        shownTitle.clear();
        m_navigator.Reset();
        m_navigator.SetHost(this);
        if (!m_navigator.Navigate(nullptr, target.c_str()))
            Fault("the navigator shows nothing");
    }
    // A pop-up link: the section named by the third part of the page named
    // by the second, laid out as the note lays it out.
    void FollowPopup(const std::string& where, const std::string& target) {
        from = where;
        path = target;
        const CString page = CQORNavigator::SplitUrl(target.c_str(), 2);
        const CString section = CQORNavigator::SplitUrl(target.c_str(), 3);
        CHTMLPage note;
        note.SetBitmapLibrary(&m_bitmaps);
        if (!note.Load(ProgramDir() + page + ".QRH")) {
            Fault("no page " + page.str());
            return;
        }
        if (!note.Layout(&m_dc, 0, 0, CHTMLPopupWnd::kNoteWidth, 0, FALSE))
            Fault("the page does not lay out");
        else if (note.GetSectionRect(section).IsRectEmpty())
            Fault("no pop-up section " + section.str());
    }
    // A page the caller loaded or built: each picture it names is loaded
    // and each of its links followed.
    void CheckPage(const std::string& where, CHTMLPage& page, int width) {
        from = where;
        path.clear();
        for (const std::string& picture : Attributes(page.GetText(), "<IMG", "SRC"))
            if (page.LoadImage(picture.c_str()) == 0)
                Fault("no picture " + picture);
        if (!page.Layout(&m_dc, 0, 0, width, 0, FALSE)) {
            Fault("the page does not lay out");
            return;
        }
        std::vector<std::pair<std::string, BOOL>> links;
        for (int n = 1; n <= page.CountLinks(); ++n) {
            CString target;
            page.GetLinkTarget(n, target);
            links.emplace_back(target.str(), page.IsPopupLink(n));
        }
        for (const auto& [target, popup] : links) {
            if (popup)
                FollowPopup(where, target);
            else
                Follow(where, target);
        }
    }

    BOOL HasMainWindow() override { return TRUE; }
    ViewKind GetViewKind(CWnd*) override { return VIEW_OTHER; }
    CString GetProgramDirectory() override { return ProgramDir(); }
    void ShowMessage(LPCTSTR text) override { Fault(std::string("message: ") + text); }
    void PostPageShown() override {}

    BOOL ShowHelpPage(const HelpPageRequest& r) override {
        ++shows;
        if (!CHTMLPage::Exists(r.file))
            return Fault("no page " + r.file.str());
        CHTMLPage page;
        page.SetBitmapLibrary(&m_bitmaps);
        if (!page.Load(r.file))
            return Fault("the page does not load: " + page.GetLastErrorText().str());
        CString title;
        page.GetTitle(title);
        shownTitle = title.str();
        if (shownTitle.empty())
            Fault("the page has no title");
        // Words to highlight: the page shown must hold at least one.
        if (!r.words.IsEmpty()) {
            bool any = false;
            std::string words = r.words.str();
            for (size_t start = 0; start <= words.size();) {
                size_t bar = words.find('|', start);
                if (bar == std::string::npos)
                    bar = words.size();
                const std::string word = words.substr(start, bar - start);
                any |= !word.empty() && page.FindWord(word.c_str());
                start = bar + 1;
            }
            if (!any)
                Fault("the page holds none of the words " + words);
        }
        if (!page.Layout(&m_dc, 0, 0, kPageWidth, 0, FALSE))
            return Fault("the page does not lay out");
        CPoint at;
        if (!r.extra.IsEmpty() && !page.FindAnchor(r.extra, at))
            Fault("no named place " + r.extra.str());
        // After "@" only a scroll position: anything else opens at the top.
        if (r.anchor.GetLength() > 1 &&
            std::string(r.anchor.GetString() + 1).find_first_not_of("0123456789") !=
                std::string::npos)
            Fault("neither a position nor a named place: " + r.anchor.str());
        return TRUE;
    }
    BOOL ShowPreviewPage(LPCTSTR file) override {
        ++shows;
        if (!CHTMLPage::Exists(file))
            return Fault(std::string("no page ") + file);
        return TRUE;
    }
    BOOL ShowInterview(const InterviewRequest& r) override {
        ++shows;
        CInterviewScript script;
        if (script.Read(ProgramDir() + r.script) != 1)
            return Fault("no interview script " + r.script.str());
        if (r.form == 0 || FormName(r.form).empty())
            return Fault("the interview names no form");
        script.SetFormCopy(r.form, r.copy);
        if (script.Parse() != 1)
            return Fault("the script does not parse: " + script.GetLastErrorText().str());
        shownTitle = script.GetTitle().str();
        if (!r.text.IsEmpty()) {
            bool found = false;
            for (WORD i = 0; i < script.GetQuestionCount(); ++i)
                found |= script.GetQuestion(i).name == r.text;
            if (!found)
                Fault("no question " + r.text.str());
        }
        return TRUE;
    }
    BOOL LoadInterviewAside(const InterviewRequest& r, BOOL& unanswered, BOOL& last) override {
        unanswered = last = FALSE;
        return ShowInterview(r);
    }
    BOOL ShowStartPage() override { return ++shows; }
    BOOL ShowForm(WORD form, BYTE copy, WORD) override {
        ++shows;
        if (FormName(form).empty())
            return Fault("no form " + std::to_string(form));
        if (copy < 1 || copy > m_holder.QueryForm(COPIES_ALL, form))
            return Fault("the form has no copy " + std::to_string(copy));
        CString text;
        m_holder.GetFormNameText(form, text);
        shownTitle = text.str();
        return TRUE;
    }
    BOOL ShowFormsList(const int*) override { return ++shows; }
    BOOL ShowToDoList(int, int) override { return ++shows; }
    BOOL ShowInterviewEnd(LPCTSTR, LPCTSTR, WORD, BYTE) override { return ++shows; }
    void OpenInBrowser(LPCTSTR address) override {
        ++shows;
        if (!address || !*address)
            Fault("no address");
    }
    void OpenCompanionDocument(LPCTSTR name) override {
        ++shows;
        if (!name || !*name)
            Fault("no document");
    }
    // The letter opens in the format the user chose, so both must be there.
    BOOL OpenLetter(LPCTSTR name) override {
        ++shows;
        for (const char* ending : {".RTF", ".TXT"}) {
            const std::string file = SampleBinDir() + "LETTERS/" + name + ending;
            if (!std::filesystem::is_regular_file(file))
                Fault("no letter " + std::string(name) + ending);
        }
        return TRUE;
    }
    BOOL ResolveFormName(LPCTSTR name, WORD& form, BYTE& copy) override {
        FieldReference ref;
        ParseFieldReference(ref, name, 1, 0);
        form = ref.form;
        copy = ref.copy;
        if (form == 0)
            return Fault(std::string("no form named ") + name);
        return TRUE;
    }
    WORD GetInterviewForm() override { return m_holder.GetInterviewForm(); }
    int GetCopySlots(WORD form) override { return m_holder.QueryForm(COPIES_ALL, form); }
    BOOL CopyExists(WORD, BYTE) override { return FALSE; }
    BOOL ChooseCopy(WORD, BYTE& copy, CopyChoice) override {
        copy = 1;
        return TRUE;
    }

    static CString ProgramDir() { return CString(SampleBinDir().c_str()); }
    // The page view's page window, as wide as the view allows.
    static constexpr int kPageWidth = 570;

private:
    BOOL Fault(const std::string& what) {
        faults.push_back(from + ": " + (path.empty() ? "" : path + ": ") + what);
        return FALSE;
    }
    std::string FormName(WORD form) {
        char name[16] = "";
        m_holder.GetFormName(form, name, sizeof name);
        return name;
    }

    const CBMPLibrary& m_bitmaps;
    CFormModule& m_holder;
    CQORNavigator m_navigator;
    CDC m_dc;
};

class SampleLinks : public ::testing::Test {
protected:
    void SetUp() override {
        g_linksModule = &module;
        previous = CFormModule::SetFormModule(&holder);
        ASSERT_TRUE(holder.Load(GetLinksModule, SampleBinDir().c_str()))
            << holder.GetLastFileMessage().GetString();
        holder.BindDocument(&store);
    }
    void TearDown() override {
        holder.Unload();
        CFormModule::SetFormModule(previous);
        g_linksModule = nullptr;
    }
    void ExpectNoFaults() {
        std::string list;
        for (const std::string& fault : resolver.faults)
            list += "\n  " + fault;
        EXPECT_TRUE(resolver.faults.empty()) << "leading nowhere:" << list;
    }

    standin::CStandInModule module;
    CFormModule holder;
    CQORDataObject store;
    CFormModule* previous = nullptr;
    SampleBitmaps bitmaps;
    LinkResolver resolver{bitmaps, holder};
};

// Every advice and form-help page, the plans beside the program and the
// questions and tips of every interview: each picture is there and each link
// or pop-up link leads to a page, a named place, a section, an interview, a
// form or a letter that is there.  Pages show blocks by the Startup
// Interview's answers, so the pages are walked for a business of each
// sample state and for one without answers.
TEST_F(SampleLinks, EveryPageLinkAndPictureLeadsSomewhere) {
    int pages = 0;
    for (const char* business : {"", "Sample.qor", "Sunset.qor", "NoState.qor"}) {
        CQORDataObject data;
        if (*business) {
            CQORNavigator navigator;
            CString error;
            ASSERT_TRUE(
                CBusinessFile::Open((SampleBinDir() + business).c_str(), data, navigator, error))
                << business << ": " << error.GetString();
        }
        holder.BindDocument(&data);
        ASSERT_TRUE(holder.LoadState());
        for (CResourceFile* file : {holder.GetHelpFile(), holder.GetFormHelpFile()}) {
            for (const std::string& name : EntryNames(file)) {
                CHTMLPage page;
                page.SetBitmapLibrary(&bitmaps);
                ASSERT_TRUE(page.Load((SampleBinDir() + name + ".QRH").c_str())) << name;
                resolver.CheckPage(std::string(business) + " " + name, page,
                                   LinkResolver::kPageWidth);
                ++pages;
            }
        }
        for (const char* plan : {"I0QOUSBP", "I0QOUSMP", "I0QOUSCP"}) {
            CHTMLPage page;
            page.SetBitmapLibrary(&bitmaps);
            ASSERT_TRUE(page.Load((SampleBinDir() + plan + ".QRH").c_str())) << plan;
            resolver.CheckPage(std::string(business) + " " + plan, page, LinkResolver::kPageWidth);
        }
        holder.BindDocument(&store);
    }
    int questions = 0;
    CResourceFile scripts;
    ASSERT_TRUE(scripts.Open((SampleBinDir() + "QORIVIEW.OVL").c_str(), kMagic));
    for (const std::string& name : EntryNames(&scripts)) {
        if (name == "TODOITEM")
            continue;
        CInterviewScript script;
        ASSERT_EQ(script.Read((SampleBinDir() + name + ".IVW").c_str()), 1) << name;
        ASSERT_EQ(script.Parse(), 1) << name;
        for (WORD i = 0; i < script.GetQuestionCount(); ++i) {
            const InterviewQuestion& q = script.GetQuestion(i);
            for (const CString* text : {&q.questionPage, &q.tipPage}) {
                CHTMLPage page;
                page.SetBitmapLibrary(&bitmaps);
                page.AppendLine("<HTML><BODY>");
                page.AppendLine(*text);
                page.AppendLine("</BODY></HTML>");
                resolver.CheckPage(name + " " + q.name.str(), page, 300);
            }
            ++questions;
        }
    }
    EXPECT_GT(pages, 160);
    EXPECT_GT(questions, 40);
    ExpectNoFaults();
}

// The help window's topics link to each other by number.
TEST_F(SampleLinks, EveryHelpTopicLinkNamesATopicThatIsThere) {
    CResourceFile help;
    ASSERT_TRUE(help.Open((SampleBinDir() + CHelpWnd::kFileName).c_str(), kMagic));
    for (const std::string& name : EntryNames(&help)) {
        std::string text;
        ASSERT_TRUE(help.ReadWholeEntry(name.c_str(), text));
        for (const std::string& target : Attributes(text, "<A ", "HREF")) {
            UINT topic = 0;
            if (!CHelpWnd::ParseHelpLink(target.c_str(), topic))
                resolver.faults.push_back(name + ": " + target + ": not a help link");
            else if (help.GetEntrySize(CHelpWnd::EntryName(topic)) == 0)
                resolver.faults.push_back(name + ": " + target + ": no topic");
        }
    }
    ExpectNoFaults();
}

// The start page's pieces and their hints, the document's menu commands and
// the to-do template's items.
TEST_F(SampleLinks, EveryCommandPieceHintFormHelpAndToDoItemLeadsSomewhere) {
    // The hints show on a new business's start page before any answer is
    // given, where a macro would leave a gap in the sentence.
    std::string rawHints;
    ASSERT_TRUE(holder.GetHelpFile()->ReadWholeEntry("PUZZLE", rawHints));
    EXPECT_EQ(rawHints.find('{'), std::string::npos) << "a hint speaks through a macro";
    // A piece's hint is headed with the name of what the piece opens.
    CHTMLPage hints;
    ASSERT_TRUE(hints.Load((SampleBinDir() + "PUZZLE.QRH").c_str()));
    const std::string hintText = hints.GetText();
    const auto Heading = [&hintText](const CString& section) {
        const size_t at = hintText.find("<POPUP NAME=" + section.str() + ">");
        const size_t bold = hintText.find("<FONT STYLE=BOLD>", at);
        const size_t end = hintText.find("</FONT>", bold);
        if (at == std::string::npos || bold == std::string::npos || end == std::string::npos)
            return std::string();
        const size_t start = bold + std::strlen("<FONT STYLE=BOLD>");
        return hintText.substr(start, end - start);
    };
    const auto Upper = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    for (const auto& button : CPuzzleView::Buttons()) {
        const std::string where = "start page button " + std::to_string(button.id);
        const CString hint = CPuzzleView::HintPath(button.id);
        if (!hint.IsEmpty())
            resolver.FollowPopup(where + " hint", hint.str());
        if (button.kind != CPuzzleView::kPiece)
            continue;
        const size_t before = resolver.faults.size();
        resolver.Follow(where, CPuzzleView::PiecePath(button).str());
        const std::string heading = Heading(CQORNavigator::SplitUrl(hint, 3));
        if (resolver.faults.size() == before &&
            (heading.empty() ||
             Upper(resolver.shownTitle).find(Upper(heading)) == std::string::npos))
            resolver.faults.push_back(where + ": the hint \"" + heading + "\" leads to \"" +
                                      resolver.shownTitle + "\"");
    }

    CQORDoc* doc = static_cast<CQORDoc*>(RUNTIME_CLASS(CQORDoc)->CreateObject());
    ASSERT_NE(doc, nullptr);
    struct Command {
        UINT id;
        const char* name;
    };
    const Command commands[] = {
        {ID_GO_FORMS_LIST, "Forms List"},
        {ID_GO_STARTUP_INTERVIEW, "Startup Interview"},
        {ID_GO_ABOUT_INTERVIEW, "About Your Business"},
        {ID_GO_BUSINESS_PLAN, "Business Plan"},
        {ID_GO_MARKETING_PLAN, "Marketing Plan"},
        {ID_GO_CASH_FLOW, "Cash Flow"},
        {ID_GO_STARTUP_CHECKLIST, "Startup Checklist"},
        {ID_GO_BUSINESS_LETTERS, "Business Letters"},
        {ID_GO_BUY_BUSINESS, "Buying a Business"},
        {ID_GO_FRANCHISE, "Franchise"},
        {ID_GO_FINANCIAL_CONTROLS, "Financial Controls"},
        {ID_GO_LEASE, "Lease"},
        {ID_GO_BRINDLEMARK, "Brindlemark"},
        {ID_GO_FENWARDE, "Fenwarde"},
    };
    for (const Command& c : commands) {
        resolver.from = std::string("menu command ") + c.name;
        resolver.path.clear();
        doc->GetNavigator()->Reset();
        doc->GetNavigator()->SetHost(&resolver);
        resolver.shows = 0;
        EXPECT_TRUE(doc->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr)) << c.name;
        if (resolver.shows == 0)
            resolver.faults.push_back(resolver.from + ": nothing shown");
    }
    doc->GetNavigator()->SetHost(nullptr);
    delete doc;

    // Form Help on a form, and on each of its fields.  The plans' forms are
    // left out: no view shows them as forms (their interviews preview the
    // plan pages, which lie beside the program under the forms' names and
    // so would stand in for the forms' help).
    for (int form = 1; form <= 117; ++form) {
        std::string topics;
        if (form == 116 || form == 117 ||
            !holder.ReadMainEntry(("FHELP" + std::to_string(form)).c_str(), topics))
            continue;
        for (size_t start = 0; start < topics.size();) {
            const size_t end = topics.find('\0', start);
            const std::string topic = topics.substr(start, end - start);
            start = end == std::string::npos ? topics.size() : end + 1;
            if (topic.empty())
                continue;
            const size_t before = resolver.faults.size();
            const std::string where = "help of form " + std::to_string(form);
            resolver.Follow(where, CFormModule::FormHelpPath(topic.c_str()).str());
            // The form's own help page, not another page of that name.
            std::string page;
            holder.GetFormHelpFile()->ReadWholeEntry(topic.substr(0, topic.find('/')).c_str(),
                                                     page);
            const size_t title = page.find("<TITLE>") + std::strlen("<TITLE>");
            const std::string helpTitle = page.substr(title, page.find('<', title) - title);
            if (resolver.faults.size() == before && resolver.shownTitle != helpTitle)
                resolver.faults.push_back(where + ": " + topic + ": opens \"" +
                                          resolver.shownTitle + "\", not \"" + helpTitle + "\"");
        }
    }

    CResourceFile scripts;
    ASSERT_TRUE(scripts.Open((SampleBinDir() + "QORIVIEW.OVL").c_str(), kMagic));
    std::string entry;
    ASSERT_TRUE(scripts.ReadWholeEntry("TODOITEM", entry));
    const std::vector<std::string> items = Attributes(entry, "<TODOITEM", "HREF");
    EXPECT_GT(items.size(), 5u);
    for (const std::string& target : items)
        resolver.Follow("to-do template", target);
    ExpectNoFaults();
}

// What the sample businesses keep: each bookmark and saved search hit opens
// the page it is titled after (the page view finds a bookmark by that
// title), a hit's page holds its words, and each to-do item's link leads
// somewhere.
TEST_F(SampleLinks, EveryBookmarkSearchHitAndToDoLinkOfTheSampleBusinessesLeadsSomewhere) {
    for (const char* file : {"Sample.qor", "Sunset.qor", "NoState.qor"}) {
        CQORDataObject data;
        CQORNavigator navigator;
        CString error;
        ASSERT_TRUE(CBusinessFile::Open((SampleBinDir() + file).c_str(), data, navigator, error))
            << file << ": " << error.GetString();
        holder.BindDocument(&data);
        ASSERT_TRUE(holder.LoadState());
        const auto followTitled = [&](const std::string& where, const CBookMarkItem& item) {
            const size_t before = resolver.faults.size();
            resolver.Follow(where, item.GetLocation().str());
            if (resolver.faults.size() == before && resolver.shownTitle != item.GetTitle().str())
                resolver.faults.push_back(where + ": " + item.GetLocation().str() + ": opens \"" +
                                          resolver.shownTitle + "\", not \"" +
                                          item.GetTitle().str() + "\"");
        };
        CBookMarkList* marks = data.GetBookMarkList();
        for (POSITION pos = marks->GetHeadPosition(); pos;)
            followTitled(std::string(file) + " bookmark",
                         *static_cast<CBookMarkItem*>(marks->GetNext(pos)));
        CSearchList* searches = data.GetSearchList();
        for (int i = 0; CSearchItem* set = searches->GetItem(i); ++i)
            for (POSITION pos = set->m_hits.GetHeadPosition(); pos;)
                followTitled(std::string(file) + " search " + set->m_strName.str(),
                             *static_cast<CBookMarkItem*>(set->m_hits.GetNext(pos)));
        CToDoItemList* todo = data.GetToDoList();
        for (POSITION pos = todo->GetHeadPosition(); pos;) {
            const CToDoListItem* item = todo->GetAt(pos);
            todo->GetNext(pos);
            if (!item->GetLink().IsEmpty())
                resolver.Follow(std::string(file) + " to-do item", item->GetLink().str());
        }
        holder.BindDocument(&store);
    }
    ExpectNoFaults();
}

// A search's hits each open the page they are titled after, with their
// words on it, under each state the search filters form help by.
TEST_F(SampleLinks, EverySearchHitOpensThePageItIsTitledAfter) {
    CSearchIndex index;
    ASSERT_TRUE(index.Build(&holder));
    size_t hits = 0;
    for (const char* state : {"", "NY", "CA"}) {
        for (const char* word : {"the", "your", "cash"}) {
            SearchQuery query;
            query.words[0] = word;
            query.stateFilter = state;
            std::vector<SearchHit> found;
            ASSERT_TRUE(index.Search(query, found));
            hits += found.size();
            for (const SearchHit& hit : found) {
                const std::string where =
                    std::string("search for ") + word + " in " + (*state ? state : "no state");
                const size_t before = resolver.faults.size();
                resolver.Follow(where, hit.location.str());
                if (resolver.faults.size() == before && resolver.shownTitle != hit.title.str())
                    resolver.faults.push_back(where + ": " + hit.location.str() + ": opens \"" +
                                              resolver.shownTitle + "\", not \"" + hit.title.str() +
                                              "\"");
            }
        }
    }
    EXPECT_GT(hits, 30u);
    ExpectNoFaults();
}

// A business not yet named has an empty company name: a page names the
// company on a line of its own, never inside a sentence, where the empty
// name would leave a gap ("the plan of ", "speaks of  and").
TEST_F(SampleLinks, ACompanyNotYetNamedLeavesNoGapInASentence) {
    std::vector<std::pair<std::string, std::string>> sources;
    for (CResourceFile* file : {holder.GetHelpFile(), holder.GetFormHelpFile()}) {
        for (const std::string& name : EntryNames(file)) {
            std::string text;
            ASSERT_TRUE(file->ReadWholeEntry(name.c_str(), text)) << name;
            sources.emplace_back(name, text);
        }
    }
    for (const char* plan : {"I0QOUSBP.QRH", "I0QOUSMP.QRH", "I0QOUSCP.QRH"}) {
        std::ifstream in(SampleBinDir() + plan, std::ios::binary);
        sources.emplace_back(plan, std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_FALSE(sources.back().second.empty()) << plan;
    }
    int named = 0;
    for (const auto& [name, text] : sources) {
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            if (line.find("{COMPANY}") == std::string::npos)
                continue;
            ++named;
            // What is left without tags and the name.
            std::string rest;
            for (size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '<') {
                    i = line.find('>', i);
                    if (i == std::string::npos)
                        break;
                } else if (line.compare(i, 9, "{COMPANY}") == 0) {
                    i += 8;
                } else if (!std::isspace(static_cast<unsigned char>(line[i]))) {
                    rest += line[i];
                }
            }
            EXPECT_EQ(rest, "") << name << ": " << line;
        }
    }
    EXPECT_GT(named, 0);
}

} // namespace sample_links_test
