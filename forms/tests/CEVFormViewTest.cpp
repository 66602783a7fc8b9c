#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "forms/CEVFormView.h"
#include "forms/CFormBar.h"
#include "forms/CFormWnd.h"
#include "forms/tests/FormViewFixture.h"
#include "forms/tests/WevBuilder.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CCmdUI.h"
#include "platform/window/Desktop.h"

using formview::FormViewFixture;
using platform::MessageBoxScript;

namespace cev_form_view_test {

// A view whose printing entry records what it is given.
struct ProbedView : CEVFormView {
    void PrintForms(CFormModule*, WORD form, BYTE copy, int task, int noDialog, int hidePreview,
                    int previewOnly) override {
        prints.push_back(std::to_string(form) + "/" + std::to_string(copy) + " " +
                         std::to_string(task) + " " + std::to_string(noDialog) + " " +
                         std::to_string(hidePreview) + " " + std::to_string(previewOnly));
    }
    std::vector<std::string> prints;
};

int& Closes() {
    static int n = 0;
    return n;
}

LRESULT HostProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CLOSE) {
        ++Closes();
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

// An item whose state the test reads back.
struct ProbeUI : CCmdUI {
    void Enable(BOOL on) override {
        enabled = on;
        ++changes;
    }
    int enabled = -1;
    int changes = 0;
};

class FormView : public FormViewFixture {
protected:
    void SetUp() override {
        FormViewFixture::SetUp();
        Closes() = 0;
        wtest::RegisterLogClass("FormViewHost", 0, nullptr, HostProc);
        host = CreateWindowEx(0, "FormViewHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500,
                              nullptr, nullptr, nullptr, nullptr);
        frame.Attach(mainWnd);
        // Forms 1 to 112 and 113 itself; form 2 has four copy slots.
        for (int i = 1; i <= 113; ++i)
            AddForm("I0QOUS" + std::to_string(100 + i), i == 2 || i == 113 ? 4 : 1);
    }
    void TearDown() override {
        if (view && ::IsWindow(view->m_hWnd))
            view->DestroyWindow();
        shell.m_pMainWnd = nullptr;
        frame.Detach();
        DestroyWindow(host);
        FormViewFixture::TearDown();
    }
    // A view on (form, copy) in the main window or embedded in `host`.
    void Open(WORD form, BYTE copy, bool embedded) {
        Bind();
        shell.m_pMainWnd = &frame;
        view = new ProbedView;
        view->SetForm(form, copy, 0);
        CWnd* parent = embedded ? CWnd::FromHandle(host) : &frame;
        ASSERT_TRUE(view->CreateChild(parent, CRect(0, 0, 600, 400), nullptr));
        view->ShowWindow(SW_SHOW);
        shell.view = view; // commits succeed while the view is on screen
    }
    // What an update request leaves on the item (-1: untouched).
    int Update(UINT id) {
        ProbeUI ui;
        ui.m_nID = id;
        ui.DoUpdate(view, FALSE);
        return ui.changes ? ui.enabled : -1;
    }
    void Command(UINT id) {
        view->SendMessage(WM_COMMAND, id, 0);
        platform::Desktop::PumpUntilIdle();
    }

    HWND host = nullptr;
    CWnd frame;
    ProbedView* view = nullptr;
};

TEST_F(FormView, TheBarHoldsItsButtonsEmbeddedOrNot) {
    const std::vector<UINT> all = {32779, 32776, 32777, 32780, 284, 286, 1234, 32778, 1232};
    for (bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "embedded" : "main window");
        Open(2, 1, embedded);
        CFormBar& bar = view->GetBar();
        EXPECT_EQ(bar.IsEmbedded(), embedded ? TRUE : FALSE);
        std::set<UINT> present;
        for (UINT id : all)
            if (bar.GetButton(id))
                present.insert(id);
        const std::set<UINT> expected = embedded ? std::set<UINT>{32780, 284, 286, 1232}
                                                 : std::set<UINT>(all.begin(), all.end());
        EXPECT_EQ(present, expected);
        // The buttons run left to right, Close at the far right.
        CRect print, close, barRect;
        bar.GetButton(32780)->GetWindowRect(&print);
        bar.GetButton(1232)->GetWindowRect(&close);
        bar.GetWindowRect(&barRect);
        EXPECT_EQ(close.right, barRect.right - 2);
        EXPECT_LT(print.right, close.left);
        // The form window takes the rest, below the bar.
        CRect form;
        view->GetFormWnd()->GetWindowRect(&form);
        EXPECT_GT(form.top, barRect.bottom - 1);
        view->DestroyWindow();
        view = nullptr;
        holder.Unload();
    }
}

TEST_F(FormView, IndicatorsShowTheFieldsMarksAndDescription) {
    Open(2, 1, false);
    CFormBar& bar = view->GetBar();
    view->SetFormIndicator(2, 1, nullptr);
    view->SetFormIndicator(3, 0, nullptr);
    view->SetFormIndicator(1, 0, "Line 1 - Gross receipts");
    EXPECT_TRUE(bar.GetIndicator(2)->IsWindowVisible());
    EXPECT_FALSE(bar.GetIndicator(3)->IsWindowVisible());
    CString text;
    bar.GetIndicator(1)->GetWindowText(text);
    EXPECT_EQ(text, "Line 1 - Gross receipts");
    view->SetFormIndicator(2, 0, nullptr);
    EXPECT_FALSE(bar.GetIndicator(2)->IsWindowVisible());
}

// The bar's texts stay readable: no update greys them for want of a command
// (they have none), they are drawn in black, and the longest hint fits the
// description's place.
TEST_F(FormView, TheBarsTextsAreBlackAndTheLongestHintFits) {
    Open(2, 1, false);
    CFormBar& bar = view->GetBar();
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    for (int indicator = 1; indicator <= 5; ++indicator)
        EXPECT_TRUE(bar.GetIndicator(indicator)->IsWindowEnabled()) << indicator;
    const char hint[] = "Display note or bookkeeper attached to the field.";
    view->SetFormIndicator(1, 0, hint);
    CStatic* description = bar.GetIndicator(1);
    CClientDC dc(description);
    CFont* font = description->GetFont();
    if (font)
        dc.SelectObject(font);
    const CSize size = dc.GetTextExtent(hint, static_cast<int>(sizeof hint - 1));
    CRect place;
    description->GetClientRect(&place);
    EXPECT_LE(size.cx, place.Width());
    // Its ink is black on the bar's yellow.
    view->UpdateWindow();
    platform::Desktop::PumpUntilIdle();
    CRect screen;
    description->GetWindowRect(&screen);
    int black = 0, grey = 0;
    for (int y = screen.top; y < screen.bottom; ++y) {
        for (int x = screen.left; x < screen.right; ++x) {
            const COLORREF c = platform::Desktop::Pixel(x, y);
            black += c == RGB(0, 0, 0);
            grey += c == ::GetSysColor(COLOR_GRAYTEXT);
        }
    }
    EXPECT_GT(black, 20);
    EXPECT_EQ(grey, 0);
}

// The description sits at the top of the bar, yet its letters keep clear of
// the bar's top edge, over the bar's own yellow.
TEST_F(FormView, TheDescriptionKeepsClearOfTheBarsTopEdge) {
    // Embedded in the host, which stands on the screen.
    Open(2, 1, true);
    CFormBar& bar = view->GetBar();
    view->SetFormIndicator(1, 0, "Data entry field");
    view->UpdateWindow();
    platform::Desktop::PumpUntilIdle();
    CRect barRect, text;
    bar.GetWindowRect(&barRect);
    bar.GetIndicator(1)->GetWindowRect(&text);
    int firstInk = -1;
    for (int y = barRect.top; y < text.bottom && firstInk < 0; ++y)
        for (int x = text.left; x < text.right; ++x)
            if (platform::Desktop::Pixel(x, y) == RGB(0, 0, 0)) {
                firstInk = y;
                break;
            }
    ASSERT_GE(firstInk, 0) << "the description shows nothing";
    EXPECT_GE(firstInk - barRect.top, 3);
    for (int x = text.left; x < text.right; x += 7)
        EXPECT_EQ(platform::Desktop::Pixel(x, barRect.top), RGB(255, 255, 128)) << x;
}

TEST_F(FormView, TheFirstUpdateOfFourCommandsLeavesTheItemAlone) {
    Open(2, 1, false);
    Exists(2, {1});
    for (UINT id : {32779u, 32777u, 286u, 1234u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Update(id), -1);
        EXPECT_NE(Update(id), -1);
    }
    // Previous Copy shares Next Copy's first request.
    EXPECT_NE(Update(32776), -1);
}

TEST_F(FormView, CopiesStepWithinTheFormUpToTheModulesLimitExceptForm113) {
    struct Case {
        WORD form;
        WORD code14;
        bool moves;
    };
    const Case cases[] = {{2, 14, true}, {2, 1, false}, {113, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.form) + " limit " + std::to_string(c.code14));
        copies.code14 = c.code14;
        Open(c.form, 1, false);
        Exists(c.form, {1, 3});
        Exists(static_cast<WORD>(c.form + (c.form == 113 ? -1 : 1)), {1});
        Update(32777); // the first request
        EXPECT_EQ(Update(32777), c.moves ? 1 : 0);
        Command(32777);
        EXPECT_EQ(view->GetCopy(), c.moves ? 3 : 1);
        if (c.moves) {
            // The last copy: the next pair is another form's.
            EXPECT_EQ(Update(32777), 0);
            Command(32777);
            EXPECT_EQ(view->GetCopy(), 3);
            EXPECT_EQ(view->GetFormWnd()->GetCopy(), 3);
            EXPECT_EQ(Update(32776), 1);
            Command(32776);
            EXPECT_EQ(view->GetCopy(), 1);
            EXPECT_EQ(view->GetBar().GetCopy(), 1);
        }
        view->DestroyWindow();
        view = nullptr;
        holder.Unload();
    }
}

TEST_F(FormView, NewCopyTakesTheFirstFreeSlotAndWarnsAtTheLast) {
    Describe({"Plain", "Income Statement"});
    Open(2, 1, false);
    auto warnings = [] {
        std::vector<std::string> out;
        for (const auto& box : MessageBoxScript::Shown())
            if (box.text.find("last copy") != std::string::npos)
                out.push_back(box.text);
        return out;
    };
    // The module refuses to make copy 2: New passes it over.
    Exists(2, {1});
    copies.locked = {{2, 2}};
    Update(32779);
    EXPECT_EQ(Update(32779), 1);
    Command(32779);
    EXPECT_EQ(view->GetCopy(), 3);
    EXPECT_TRUE(warnings().empty());
    // The new copy does not exist until something is typed: no New from it.
    EXPECT_EQ(Update(32779), 0);

    // The last free slot.
    Exists(2, {3, 4});
    copies.locked.clear();
    Command(32779);
    EXPECT_EQ(view->GetCopy(), 2);
    EXPECT_EQ(warnings(),
              std::vector<std::string>{"You have reached the last copy of Income Statement."});
}

// The view's background is erased around the form, never over it: the area
// a closed dialog leaves (Get Form from the override warning) is erased by
// the view after the new form has painted itself.
TEST_F(FormView, ErasingTheViewLeavesThePaintedFormAlone) {
    WevBuilder b;
    const WORD field = b.Field(layout::TYPE_TEXT_FIELD, 20, {10, 10, 200, 26}, 1, 1);
    b.SetFirstField(field);
    WriteOvl("QOR.OVL", {{"ABOUT.TXT", "x"}, {"WEV2", b.Build()}});
    // In the host, which lies above the main window on the screen.
    Open(2, 1, true);
    platform::Desktop::PumpUntilIdle();
    CRect form;
    view->GetFormWnd()->GetWindowRect(&form);
    auto snapshot = [&] {
        std::vector<COLORREF> pixels;
        for (int y = form.top; y < form.bottom; y += 2)
            for (int x = form.left; x < form.right; x += 2)
                pixels.push_back(platform::Desktop::Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> before = snapshot();
    // The form has painted its page and field, not only a blank.
    ASSERT_LT(std::count(before.begin(), before.end(), RGB(255, 255, 255)),
              static_cast<long>(before.size()));
    ::RedrawWindow(view->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
    platform::Desktop::PumpUntilIdle();
    const std::vector<COLORREF> after = snapshot();
    size_t changed = 0;
    for (size_t k = 0; k < before.size(); ++k)
        changed += before[k] != after[k];
    EXPECT_EQ(changed, 0u);
}

// A value being typed into a new copy makes it exist: New Copy is offered,
// and one click stores the value and makes the next copy.
TEST_F(FormView, NewCopyWhileTypingStoresTheValueAndMakesTheCopyInOneClick) {
    WevBuilder b;
    const WORD field = b.Field(layout::TYPE_TEXT_FIELD, 20, {10, 10, 200, 26}, 1, 1);
    b.SetFirstField(field);
    WriteOvl("QOR.OVL", {{"ABOUT.TXT", "x"}, {"WEV2", b.Build()}});
    Open(2, 1, false);
    Update(32779);
    EXPECT_EQ(Update(32779), 0); // nothing typed: copy 1 does not exist
    CFormWnd* wnd = view->GetFormWnd();
    ASSERT_TRUE(wnd && wnd->IsEditing());
    for (char c : std::string("Harbor"))
        wnd->GetEditor().SendMessage(WM_CHAR, static_cast<BYTE>(c));
    EXPECT_EQ(Update(32779), 1);
    Command(32779);
    EXPECT_EQ(view->GetCopy(), 2);
    EXPECT_EQ((copies.At(2, 1).texts[{1, 1}]), "Harbor");
}

TEST_F(FormView, ARefusedCommitKeepsTheFormOpenAndCloseOfAnEmbeddedViewClosesItsParent) {
    Open(2, 1, true);
    shell.view = nullptr; // the form window refuses to let its field go
    Command(1232);
    EXPECT_EQ(Closes(), 0);
    Exists(2, {1, 3});
    Command(32777);
    EXPECT_EQ(view->GetCopy(), 1);
    shell.view = view;
    // A click on the bar's Close button reaches the view.
    CRect close;
    view->GetBar().GetButton(1232)->GetWindowRect(&close);
    platform::Desktop::Click(close.CenterPoint().x, close.CenterPoint().y);
    platform::Desktop::PumpUntilIdle();
    EXPECT_EQ(Closes(), 1);
}

TEST_F(FormView, PrintAndPreviewCallTheFormPrintingEntryWhenTheModuleAllowsIt) {
    Open(2, 3, false);
    EXPECT_EQ(Update(32780), 1);
    Command(32780);
    Command(ID_FILE_PRINT);
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(view->prints,
              (std::vector<std::string>{"2/3 1 0 0 0", "2/3 1 0 0 0", "2/3 1 0 0 1"}));

    // A form the module does not print leaves the items alone and prints
    // nothing.
    copies.unprintable = {2};
    view->prints.clear();
    EXPECT_EQ(Update(32780), -1);
    Command(32780);
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(view->prints.empty());
}

} // namespace cev_form_view_test
