// The search dialog and its two saved-results dialogs, driven headless from
// the document's commands: refused words, the search and its counts, Stop
// by Esc, Jump To, saving under a new name, opening and deleting sets, and
// the word histories.
#include <algorithm>
#include <string>
#include <vector>

#include "app/testing/QORProgramFixture.h"
#include "pages/CSearchDlg.h"
#include "pages/CSearchOpenDlg.h"
#include "pages/CSearchSaveDlg.h"
#include "pages/store/CSearchList.h"
#include "platform/gdi/CDC.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/ListBoxDefs.h"

namespace search_dialogs_test {

using platform::Desktop;
using platform::DialogDriver;
using platform::MessageBoxScript;

std::string Page(const std::string& title, const std::string& body) {
    return "<HTML>\r\n<HEAD>\r\n<TITLE>" + title + "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n" + body +
           "\r\n</BODY>\r\n</HTML>\r\n";
}

std::vector<std::string> ListItems(int id) {
    HWND list = DialogDriver::Control(id);
    std::vector<std::string> out;
    const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[300] = {};
        ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.push_back(text);
    }
    return out;
}

class SearchDialogs : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        if (WithPictures())
            UseSamplePictures(QOR_APP_BIN_DIR);
        WriteOvl("QOREHELP.OVL",
                 {{"CASH", Page("Financial Controls", "Count the cash; keep controls.")},
                  {"PETTY", Page("Petty Cash", "A petty cash box.")},
                  {"OTHER", Page("Other Page", "Nothing here.")}});
        ASSERT_TRUE(Start());
        list = Doc()->GetDataObject()->GetSearchList();
    }
    // Types the words (and picks the operator) and presses Begin.
    static void SetWord(int id, const std::string& text) {
        ::SetWindowText(DialogDriver::Control(id), text.c_str());
    }
    static void Search(const std::string& w1, const char* op = nullptr,
                       const std::string& w2 = "") {
        SetWord(CSearchDlg::IDC_WORD1, w1);
        if (op) {
            DialogDriver::Choose(CSearchDlg::IDC_OP2, op);
            SetWord(CSearchDlg::IDC_WORD2, w2);
        }
        DialogDriver::Click(CSearchDlg::IDC_BEGIN);
    }
    virtual bool WithPictures() const { return false; }
    CSearchList* list = nullptr;
};

// With the program's pictures: the animation's strip is there.
class SearchAnimation : public SearchDialogs {
protected:
    bool WithPictures() const override { return true; }
};

TEST_F(SearchDialogs, RefusesAStarAloneAndCountsWhatItFinds) {
    std::string count, emptyCount;
    std::vector<std::string> titles;
    bool saveBefore = true, saveAfter = false, openEnabled = true;
    DialogDriver::Script({
        [&] {
            saveBefore = DialogDriver::Enabled(CSearchDlg::IDC_SAVE);
            openEnabled = DialogDriver::Enabled(CSearchDlg::IDC_OPEN);
            Search("*");
        },
        [&] { Search("cash"); },
        [&] {
            titles = ListItems(CSearchDlg::IDC_RESULTS);
            count = DialogDriver::Text(CSearchDlg::IDC_COUNT);
            saveAfter = DialogDriver::Enabled(CSearchDlg::IDC_SAVE);
            Search("nowhere");
        },
        [&] {
            emptyCount = DialogDriver::Text(CSearchDlg::IDC_COUNT);
            DialogDriver::Click(CSearchDlg::IDC_CANCEL);
        },
    });
    Command(ID_GO_SEARCH);
    EXPECT_FALSE(saveBefore);
    EXPECT_FALSE(openEnabled);
    ASSERT_GE(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0], CSearchDlg::kInvalidWord);
    EXPECT_EQ(Boxes().back(), CSearchDlg::kNothingFound);
    EXPECT_EQ(titles, (std::vector<std::string>{"Financial Controls", "Petty Cash"}));
    EXPECT_EQ(count, "2 Found");
    EXPECT_TRUE(saveAfter);
    EXPECT_EQ(emptyCount, "0 Found");
    // The unsaved search is kept under the reserved name; nothing counts as
    // saved, so the saved-results command stays off.
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetSavedCount(), 0);
    EXPECT_EQ(std::string(list->GetName()), CSearchList::kLastSearchName);
    EXPECT_EQ(list->GetHistory(0).GetSize(), 2); // the refused word is not kept
    EXPECT_EQ(std::string(list->GetHistory(0)[0]), "nowhere");
}

TEST_F(SearchDialogs, EscapeStopsARunningSearchAndKeepsTheDialog) {
    bool searchingAfter = true;
    std::string caption;
    DialogDriver::Script({
        [&] {
            SetWord(CSearchDlg::IDC_WORD1, "cash");
            DialogDriver::Click(CSearchDlg::IDC_BEGIN);
            Desktop::Key(VK_ESCAPE);
        },
        [&] {
            char text[64] = {};
            ::GetWindowText(DialogDriver::Active(), text, sizeof text);
            caption = text;
            searchingAfter = !DialogDriver::Enabled(CSearchDlg::IDC_BEGIN);
            DialogDriver::Click(CSearchDlg::IDC_CANCEL);
        },
    });
    Command(ID_GO_SEARCH);
    EXPECT_EQ(caption, "Search");
    EXPECT_FALSE(searchingAfter);
}

// A search with no hits hands the keyboard back to the word box it came
// from: typing reaches the box again (no mnemonic fires) and Esc closes.
TEST_F(SearchDialogs, GivesTheKeyboardBackAfterASearchWithoutHits) {
    bool focusInBox = false;
    std::string typed;
    int searches = 0;
    DialogDriver::Script({
        [&] {
            DialogDriver::Type(CSearchDlg::IDC_WORD1, "zzzqqq");
            Desktop::Key(VK_RETURN);
        },
        [&] {
            HWND box = DialogDriver::Control(CSearchDlg::IDC_WORD1);
            HWND focus = ::GetFocus();
            focusInBox = focus && (focus == box || ::IsChild(box, focus));
            searches = static_cast<int>(Boxes().size());
            Desktop::Type("b");
            Desktop::PumpUntilIdle();
            // What the box's edit holds now, typed text and all.
            char text[64] = {};
            ::SendMessage(::GetWindow(box, GW_CHILD), WM_GETTEXT, sizeof text,
                          reinterpret_cast<LPARAM>(text));
            typed = text;
            Desktop::Key(VK_ESCAPE);
        },
    });
    Command(ID_GO_SEARCH);
    EXPECT_TRUE(focusInBox);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(Boxes().size(), 1u) << "b started another search";
    EXPECT_EQ(typed, "b"); // the old words were selected, as after Tab
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);
    EXPECT_EQ(std::string(list->GetHistory(0)[0]), "zzzqqq");
}

// The animation moves on with the ticks that come while a search runs
// (the walk handles them between pages), and not otherwise.
TEST_F(SearchAnimation, TurnsOnlyWhileASearchRuns) {
    int idleFrame = 0, searchedFrame = 0;
    DialogDriver::Script({
        [&] {
            HWND dialog = DialogDriver::Active();
            auto* search = dynamic_cast<CSearchDlg*>(CWnd::FromHandlePermanent(dialog));
            ASSERT_NE(search, nullptr);
            ::SendMessage(dialog, WM_ANIMATION_TICK, CSearchDlg::kAnimationId, 0);
            idleFrame = search->GetAnimationFrame();
            // Begin at once: the walk then handles the waiting ticks.
            for (int i = 0; i < 3; ++i)
                ::PostMessage(dialog, WM_ANIMATION_TICK, CSearchDlg::kAnimationId, 0);
            SetWord(CSearchDlg::IDC_WORD1, "cash");
            HWND begin = DialogDriver::Control(CSearchDlg::IDC_BEGIN);
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CSearchDlg::IDC_BEGIN, BN_CLICKED),
                          reinterpret_cast<LPARAM>(begin));
            searchedFrame = search->GetAnimationFrame();
        },
        [&] { DialogDriver::Click(CSearchDlg::IDC_CANCEL); },
    });
    Command(ID_GO_SEARCH);
    EXPECT_EQ(idleFrame, 1);
    EXPECT_EQ(searchedFrame, 4);
}

// The dialog's four pictures come from the library and stand in the places
// of their statics, which then hide (their words show only without them):
// the screen there holds the pictures' own pixels.
TEST_F(SearchAnimation, DrawsItsPicturesOverTheirStatics) {
    const struct {
        UINT frame;
        const char* name;
    } pictures[] = {{CSearchDlg::IDC_TITLE_FRAME, "SEARCH_TITLE"},
                    {CSearchDlg::IDC_FOR_FRAME, "SEARCH_FOR"},
                    {CSearchDlg::IDC_DIVIDER_FRAME, "SEARCH_DIVIDER"},
                    {CSearchDlg::IDC_RESULTS_FRAME, "SEARCH_RESULTS"}};
    struct Seen {
        bool loaded = false, frameHidden = false;
        int inked = 0, covered = 0, matching = 0;
    } seen[4];
    // The start-up picture, on top of every window while it shows, goes
    // first.
    Desktop::Advance(600);
    Desktop::PumpUntilIdle();
    ASSERT_FALSE(app->IsSplashShown());
    DialogDriver::Script({
        [&] {
            auto* search =
                dynamic_cast<CSearchDlg*>(CWnd::FromHandlePermanent(DialogDriver::Active()));
            ASSERT_NE(search, nullptr);
            // The controls shown over the dialog's background hide what of
            // a picture lies under them.
            std::vector<RECT> controls;
            for (HWND c = ::GetWindow(search->m_hWnd, GW_CHILD); c;
                 c = ::GetWindow(c, GW_HWNDNEXT)) {
                RECT cr{};
                if (::IsWindowVisible(c) && ::GetWindowRect(c, &cr))
                    controls.push_back(cr);
            }
            for (int i = 0; i < 4; ++i) {
                seen[i].loaded = !search->GetFramePicture(pictures[i].frame).IsEmpty();
                HWND frame = DialogDriver::Control(static_cast<int>(pictures[i].frame));
                seen[i].frameHidden = frame && !::IsWindowVisible(frame);
                // A copy of the picture as the library holds it, its key
                // colour still in place.
                CBMPImage picture;
                if (!app->GetBitmapLibrary().LoadBitmap(pictures[i].name, picture))
                    continue;
                CDC memory;
                memory.CreateCompatibleDC(nullptr);
                HGDIOBJ old = ::SelectObject(memory.m_hDC, picture.GetBitmap());
                RECT r{};
                ::GetWindowRect(frame, &r);
                // The divider is a rule repeated across its frame.
                const int w = pictures[i].frame == CSearchDlg::IDC_DIVIDER_FRAME
                                  ? r.right - r.left
                                  : std::min<int>(picture.GetWidth(), r.right - r.left);
                for (int y = 0; y < picture.GetHeight(); ++y)
                    for (int x = 0; x < w; ++x) {
                        const COLORREF c = memory.GetPixel(x % picture.GetWidth(), y);
                        if (c == RGB(255, 0, 255))
                            continue;
                        ++seen[i].inked;
                        const POINT at{r.left + x, r.top + y};
                        if (std::any_of(controls.begin(), controls.end(),
                                        [&](const RECT& cr) { return ::PtInRect(&cr, at); })) {
                            ++seen[i].covered;
                            continue;
                        }
                        seen[i].matching += Desktop::Pixel(at.x, at.y) == c;
                    }
                ::SelectObject(memory.m_hDC, old);
            }
            DialogDriver::Click(CSearchDlg::IDC_CANCEL);
        },
    });
    Command(ID_GO_SEARCH);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(pictures[i].name);
        EXPECT_TRUE(seen[i].loaded);
        EXPECT_TRUE(seen[i].frameHidden);
        EXPECT_GT(seen[i].inked, 0);
        // Every pixel of the picture that no control covers is the
        // picture's own: a picture missing, moved or scaled leaves the
        // background's tiles or other pixels there.
        EXPECT_EQ(seen[i].matching, seen[i].inked - seen[i].covered)
            << seen[i].covered << " of " << seen[i].inked << " covered";
        EXPECT_LT(seen[i].covered, seen[i].inked / 4);
    }
}

TEST_F(SearchDialogs, SavesOpensJumpsAndDeletesResultSets) {
    MessageBoxScript::Answer(IDOK);
    DialogDriver::Script({
        [&] { Search("cash", "And", "controls"); },
        [&] { DialogDriver::Click(CSearchDlg::IDC_SAVE); },
        [&] {
            DialogDriver::Type(CSearchSaveDlg::IDC_NAME, "Money");
            DialogDriver::Click(CSearchSaveDlg::IDC_OK);
        },
        [&] { DialogDriver::Click(CSearchDlg::IDC_CANCEL); },
    });
    Command(ID_GO_SEARCH);
    ASSERT_EQ(list->GetSavedCount(), 1);
    EXPECT_EQ(std::string(list->GetName()), "Money");

    // A name that differs only in case is refused; the dialog stays.
    std::vector<std::string> names;
    bool okEmpty = true;
    DialogDriver::Script({
        [&] { DialogDriver::Click(CSearchDlg::IDC_SAVE); },
        [&] {
            okEmpty = DialogDriver::Enabled(CSearchSaveDlg::IDC_OK);
            DialogDriver::Type(CSearchSaveDlg::IDC_NAME, "MONEY");
            DialogDriver::Click(CSearchSaveDlg::IDC_OK);
        },
        [&] { DialogDriver::Click(CSearchSaveDlg::IDC_CANCEL); },
        [&] { DialogDriver::Click(CSearchDlg::IDC_JUMPTO); },
    });
    Command(ID_GO_SEARCH);
    EXPECT_FALSE(okEmpty);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), "The search \"MONEY\" already exists.");
    EXPECT_EQ(std::string(Doc()->GetNavigator()->GetCurrentUrl()),
              "/EXPHELP/CASH/@HIGHLIGHT/cash|controls");
    EXPECT_EQ(ViewClass(), "CHTMLView");
    // The set opened with the dialog was kept with its visited hit.
    int index = -1;
    ASSERT_TRUE(list->FindByName("money", index));
    EXPECT_EQ(list->GetItem(index)->m_hits.GetKind(0), 1u);

    // Saved Search Results opens it; then it is deleted from there.
    std::vector<std::string> shown;
    std::string word;
    MessageBoxScript::Answer(IDYES);
    DialogDriver::Script({
        [&] {
            shown = ListItems(CSearchOpenDlg::IDC_NAMES);
            DialogDriver::Click(CSearchOpenDlg::IDC_OPEN);
        },
        [&] {
            word = DialogDriver::Text(CSearchDlg::IDC_WORD1);
            DialogDriver::Click(CSearchDlg::IDC_OPEN);
        },
        [&] { DialogDriver::Click(CSearchOpenDlg::IDC_DELETE); },
        [&] {
            names = ListItems(CSearchOpenDlg::IDC_NAMES);
            okEmpty = DialogDriver::Enabled(CSearchOpenDlg::IDC_OPEN);
            DialogDriver::Click(CSearchOpenDlg::IDC_CANCEL);
        },
        [&] { DialogDriver::Click(CSearchDlg::IDC_CANCEL); },
    });
    Doc()->SetModifiedFlag(FALSE);
    Command(ID_GO_SEARCH_SAVED);
    EXPECT_EQ(shown, (std::vector<std::string>{"Money"}));
    EXPECT_EQ(word, "cash");
    EXPECT_EQ(Boxes().back(), "Money\n\nDo you want to delete this Search?");
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(okEmpty);
    EXPECT_EQ(list->GetSavedCount(), 0);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST(SearchHistory, KeepsTenMostRecentWithoutRepeats) {
    CStringArray history;
    for (int i = 0; i < 12; ++i)
        CSearchDlg::PushHistory(history, CString(std::to_string(i).c_str()));
    ASSERT_EQ(history.GetSize(), 10);
    EXPECT_EQ(std::string(history[0]), "11");
    EXPECT_EQ(std::string(history[9]), "2");
    CSearchDlg::PushHistory(history, "5");
    ASSERT_EQ(history.GetSize(), 10);
    EXPECT_EQ(std::string(history[0]), "5");
    EXPECT_EQ(std::string(history[1]), "11");
    EXPECT_EQ(std::string(history[9]), "2");
}

} // namespace search_dialogs_test
