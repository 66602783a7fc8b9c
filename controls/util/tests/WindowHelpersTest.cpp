// The helpers that move, restyle and question real windows, on the
// headless desktop.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/util/CDate.h"
#include "controls/util/CDateSettings.h"
#include "controls/util/DialogScaling.h"
#include "controls/util/WindowHelpers.h"
#include "platform/core/CUserException.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CFont.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/MessageBoxScript.h"

using namespace wtest;

namespace window_helpers_test {

// Stands for the program's picture button: matched by its class name.
class CBMPButton : public CWnd {
    // The macro pair stores the string "CBMPButton" as this class's run-time name, so renaming the
    // class would stop the helpers from treating it as a picture button and the size checks below
    // would fail.
    DECLARE_DYNAMIC(CBMPButton)
};
IMPLEMENT_DYNAMIC(CBMPButton, CWnd)

std::map<HWND, HFONT>& Fonts() {
    // One map serves every window that uses FontProc. Looking up a window that never got a font
    // adds a null entry, so WM_GETFONT answers null for it.
    static std::map<HWND, HFONT> fonts;
    return fonts;
}

// A window that keeps the font it is given, as dialogs and controls do.
LRESULT FontProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_SETFONT) {
        Fonts()[h] = reinterpret_cast<HFONT>(wp);
        return 0;
    }
    if (m == WM_GETFONT)
        return reinterpret_cast<LRESULT>(Fonts()[h]);
    return DefWindowProc(h, m, wp, lp);
}

// A drop-down list: its dropped rectangle reaches 100 pixels below it.
LRESULT DropProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    // The answer is in screen coordinates, as the real message gives it: a list 22 pixels high
    // reports a rectangle 122 high.
    if (m == CB_GETDROPPEDCONTROLRECT) {
        RECT* r = reinterpret_cast<RECT*>(lp);
        GetWindowRect(h, r);
        r->bottom += 100;
        return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

class WindowHelpers : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The map is static and outlives a test, so fonts left from the previous one are dropped
        // before a new window can meet an old entry under the same handle value.
        Fonts().clear();
        RegisterLogClass("FontHolder", 0, nullptr, FontProc);
        RegisterLogClass("DropList", 0, nullptr, DropProc);
        // Screen and client coordinates differ, as they do for a real dialog.
        dialog = Make("dialog", "FontHolder", WS_POPUP | WS_VISIBLE, 10, 20, 600, 450);
    }
    HWND Child(const char* cls, const CRect& r, int id = 0) {
        return Make("child", cls, WS_CHILD | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(),
                    dialog, id);
    }
    CBMPButton* Picture(const CRect& r) {
        auto* button = new CBMPButton;
        // The vector takes ownership before Create is tried, so the object is released with the
        // fixture even when creation fails; EXPECT_TRUE does not stop the test.
        buttons.emplace_back(button);
        EXPECT_TRUE(button->Create(nullptr, "pic", WS_CHILD | WS_VISIBLE, r, Dlg(), 7));
        return button;
    }
    // Gives a child's place in the dialog's client coordinates, the same terms in which Child and
    // Picture take their rectangles, so expected values can be worked out straight from the
    // starting ones.
    CRect Where(HWND child) const {
        CRect r;
        GetWindowRect(child, &r);
        CWnd::FromHandle(dialog)->ScreenToClient(&r);
        return r;
    }
    CWnd* Dlg() const { return CWnd::FromHandle(dialog); }

    HWND dialog = nullptr;
    std::vector<std::unique_ptr<CBMPButton>> buttons;
};

TEST_F(WindowHelpers, ScalesEveryChildByTheGivenRatios) {
    const HWND plain = Child("FontHolder", CRect(10, 20, 110, 45));
    // The window ends at 82 and its dropped part at 182. Doubled, 182 gives the bottom of 364
    // expected below, where the closed window alone would give 164.
    const HWND list = Child("DropList", CRect(10, 60, 70, 82));
    CBMPButton* picture = Picture(CRect(40, 100, 70, 120));
    ScaleDialogControls(Dlg(), 1.5, 2.0);
    EXPECT_EQ(Where(plain), CRect(15, 40, 165, 90));
    // The list is scaled together with its dropped part.
    EXPECT_EQ(Where(list), CRect(15, 120, 105, 364));
    // The picture button moves but keeps its size.
    EXPECT_EQ(Where(picture->GetSafeHwnd()), CRect(60, 200, 90, 220));
}

TEST_F(WindowHelpers, RatiosOfZeroComeFromTheReferenceControl) {
    // The reference sits at 281, 199: x ratio 563 / 281, y ratio 2.
    Child("FontHolder", CRect(281, 199, 301, 209), IDC_SCALE_REFERENCE);
    // Exactly, the edges 100 and 200 become 200.36 and 400.71. The expected 200 and 400 show that
    // fractions are cut: rounding the right edge by itself to the nearest pixel would give 401.
    const HWND plain = Child("FontHolder", CRect(100, 50, 200, 75));
    ScaleDialogControls(Dlg(), 0, 0);
    EXPECT_EQ(Where(plain), CRect(200, 100, 400, 150));
}

TEST_F(WindowHelpers, NothingMovesWithoutAUsableRatio) {
    const HWND plain = Child("FontHolder", CRect(100, 50, 200, 75));
    // No reference control to take ratios from.
    ScaleDialogControls(Dlg(), 0, 0);
    EXPECT_EQ(Where(plain), CRect(100, 50, 200, 75));
    // One ratio of 0 would fold the controls onto a line.
    ScaleDialogControls(Dlg(), 0, 2.0);
    EXPECT_EQ(Where(plain), CRect(100, 50, 200, 75));
    // A reference on the dialog's left edge gives nothing to divide by.
    const HWND reference = Child("FontHolder", CRect(0, 199, 20, 209), IDC_SCALE_REFERENCE);
    // The reference's top of 199 would still give a y ratio, but with no x ratio neither direction
    // is scaled, and the reference itself stays put too.
    ScaleDialogControls(Dlg(), 0, 0);
    EXPECT_EQ(Where(plain), CRect(100, 50, 200, 75));
    EXPECT_EQ(Where(reference), CRect(0, 199, 20, 209));
    // Nothing is compared here: the call passes by returning from a null dialog.
    ScaleDialogControls(nullptr, 1.5, 1.5);
}

TEST_F(WindowHelpers, ControlFontsGetAnElevenPixelFontAndTheChildrenFollow) {
    LOGFONT lf{};
    // A negative height means character height in LOGFONT. The ratio for the children is new
    // height over old, here 11 / 22 = 0.5.
    lf.lfHeight = -22;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont dialogFont;
    ASSERT_TRUE(dialogFont.CreateFontIndirect(&lf));
    // The font must be in place before ScaleControlFonts runs, since the helper asks the dialog
    // for it. FontProc stores the handle for this window alone; the children made next have none
    // of their own.
    Dlg()->SetFont(&dialogFont);
    const HWND plain = Child("FontHolder", CRect(20, 40, 120, 90));
    CBMPButton* picture = Picture(CRect(40, 60, 70, 80));

    CFont small;
    ScaleControlFonts(Dlg(), &small);
    LOGFONT got{};
    // Reading the font back shows that only the height was replaced: weight and face come from the
    // dialog's font.
    ASSERT_TRUE(small.GetLogFont(&got));
    EXPECT_EQ(got.lfHeight, -11);
    EXPECT_EQ(got.lfWidth, 0);
    EXPECT_EQ(got.lfWeight, FW_BOLD);
    EXPECT_STREQ(got.lfFaceName, "Arial");
    EXPECT_EQ(Fonts()[plain], static_cast<HFONT>(small));
    // Half the old height: everything at half the distance and size.
    EXPECT_EQ(Where(plain), CRect(10, 20, 60, 45));
    // The corner 40, 60 is halved to 20, 30, while the size stays 30 by 20 as in the test with
    // given ratios.
    EXPECT_EQ(Where(picture->GetSafeHwnd()), CRect(20, 30, 50, 50));
}

// The LOGFONT is zeroed, so its height of 0 leaves nothing to divide by. The children still
// receive the new font but are not moved.
TEST_F(WindowHelpers, ControlFontsWithoutAnOldHeightLeaveTheChildrenInPlace) {
    LOGFONT lf{};
    std::strcpy(lf.lfFaceName, "Arial");
    CFont dialogFont;
    ASSERT_TRUE(dialogFont.CreateFontIndirect(&lf));
    Dlg()->SetFont(&dialogFont);
    const HWND plain = Child("FontHolder", CRect(20, 40, 120, 90));
    CFont small;
    ScaleControlFonts(Dlg(), &small);
    EXPECT_EQ(Fonts()[plain], static_cast<HFONT>(small));
    EXPECT_EQ(Where(plain), CRect(20, 40, 120, 90));

    // A dialog with no font gives nothing to make a version of.
    const HWND bare = Make("bare", "FontHolder", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // The bare window never got WM_SETFONT, so it answers null when asked for its font and the
    // CFont passed in must stay without a handle.
    CFont untouched;
    ScaleControlFonts(CWnd::FromHandle(bare), &untouched);
    EXPECT_EQ(untouched.GetSafeHandle(), nullptr);
}

TEST_F(WindowHelpers, SiblingsAreFoundFromTheFirst) {
    const HWND a = Child("FontHolder", CRect(0, 0, 10, 10));
    const HWND b = Child("FontHolder", CRect(0, 20, 10, 30));
    const HWND c = Child("FontHolder", CRect(0, 40, 10, 50));
    const HWND other = Make("other", "FontHolder", WS_POPUP, 0, 0, 50, 50);
    const HWND elsewhere = Make("elsewhere", "FontHolder", WS_CHILD, 0, 0, 5, 5, other);
    auto W = [](HWND h) { return CWnd::FromHandle(h); };
    EXPECT_TRUE(IsWindowAfter(W(b), W(a)));
    EXPECT_TRUE(IsWindowAfter(W(b), W(b)));
    // The name suggests an order, but a comes before c and the answer is still TRUE. What counts
    // is whether the first window is found among the second one's siblings, with the search
    // starting at the first sibling; a window also finds itself.
    EXPECT_TRUE(IsWindowAfter(W(a), W(c)));
    // A child of another parent and the parent itself are not in the sibling chain, so neither
    // leads to b.
    EXPECT_FALSE(IsWindowAfter(W(b), W(elsewhere)));
    EXPECT_FALSE(IsWindowAfter(W(b), W(dialog)));
    EXPECT_FALSE(IsWindowAfter(W(b), nullptr));
    EXPECT_FALSE(IsWindowAfter(nullptr, W(b)));
    // A CWnd object that was never attached has no window handle and is refused like a null
    // pointer.
    CWnd unattached;
    EXPECT_FALSE(IsWindowAfter(&unattached, W(b)));
}

TEST_F(WindowHelpers, DatesAreReadFromTheFirstThirtyCharactersOfAWindow) {
    const DWORD reference = CDate::ToJulian(6, 15, 2010);
    const HWND edit = Child("FontHolder", CRect(0, 0, 100, 20));
    const struct {
        std::string text;
        // A 0 here marks a text that must be refused; the loop derives the expected return value
        // from it. In the padded case 25 blanks and "12/25" make up exactly the 30 characters
        // read.
        DWORD julian;
    } cases[] = {
        {"12/25/97", CDate::ToJulian(12, 25, 1997)},
        {"1/1/00", CDate::ToJulian(1, 1, 2000)},
        // The year lies beyond the 30 characters read: the reference year.
        {std::string(25, ' ') + "12/25/1997", CDate::ToJulian(12, 25, 2010)},
        {"not a date", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SetWindowText(edit, c.text.c_str());
        // Starting from 99 shows that a refused text sets the result to 0 and does not merely
        // leave it alone.
        DWORD julian = 99;
        EXPECT_EQ(CDate::FromWindow(CWnd::FromHandle(edit), julian, reference), c.julian != 0)
            << c.text;
        EXPECT_EQ(julian, c.julian) << c.text;
    }
    DWORD julian = 99;
    EXPECT_FALSE(CDate::FromWindow(nullptr, julian, reference));
    EXPECT_EQ(julian, 0u);
}

TEST_F(WindowHelpers, DateExchangeShowsTheLongDateAndRefusesWhatIsNoDate) {
    // The patterns are set explicitly because the expected text depends on them: the long pattern
    // turns the date into "December 25, 1997".
    CDateSettings::Get().ReadIntl("/", "M/d/yy", "MMMM dd, yyyy");
    const HWND edit = Child("FontHolder", CRect(0, 0, 100, 20), 1001);
    CDate date(CDate::ToJulian(12, 25, 1997));
    // FALSE moves data from the variable to the control; the TRUE used further down moves it from
    // the control to the variable.
    CDataExchange load(Dlg(), FALSE);
    DDX_Date(&load, 1001, date);
    char text[80];
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "December 25, 1997");

    // Clearing the record of shown boxes lets the later check count exactly one message, the one
    // for the refused date.
    platform::MessageBoxScript::Reset();
    SetWindowText(edit, "1/1/00");
    CDataExchange save(Dlg(), TRUE);
    DDX_Date(&save, 1001, date);
    EXPECT_EQ(date.GetJulian(), CDate::ToJulian(1, 1, 2000));
    EXPECT_TRUE(platform::MessageBoxScript::Shown().empty());

    // February has no 30th, so the text has the right form but names no day.
    SetWindowText(edit, "2/30/2001");
    bool failed = false;
    try {
        DDX_Date(&save, 1001, date);
    } catch (CUserException* e) {
        // The exception is thrown as a pointer, so whoever catches it must release it with Delete.
        e->Delete();
        failed = true;
    }
    EXPECT_TRUE(failed);
    // The refused text leaves the last good date in the variable.
    EXPECT_EQ(date.GetJulian(), CDate::ToJulian(1, 1, 2000));
    ASSERT_EQ(platform::MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageBoxScript::Shown()[0].text, "Invalid Date Format");
    // The exchange remembers the control it was working on, which is how a failed save knows where
    // to return the focus.
    EXPECT_EQ(save.m_hWndLastControl, edit);
    platform::MessageBoxScript::Reset();
}

} // namespace window_helpers_test
