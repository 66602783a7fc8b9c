/*
 * Drives a real CFormWnd through window messages and direct calls and compares its answers with a
 * scripted module, a small built layout and a simulated desktop. Layout() builds the page and
 * notes the offsets of its field records; Open() stores that page as the layout of form 12, binds
 * the holder and creates the window over it. The tests then read state back from the window, from
 * the module's call log, from the recorded message boxes or from a recording device context. The
 * window is deleted when it is destroyed, so a test that destroys it must also clear the shared
 * pointer before TearDown looks at it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/testing/HolderFixture.h"
#include "app/testing/ShellStandIn.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "forms/tests/WevBuilder.h"
#include "platform/core/GlobalAtom.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/MenuDefs.h"
#include "platform/window/MessageBoxScript.h"

using namespace layout;
using platform::MessageBoxScript;

namespace c_form_wnd_test {

// The program's shell as far as the form window reaches it: it keeps the
// form window that is current and has no view or document.
struct ShellApp : wtest::ShellStandIn {
    ShellApp() : ShellStandIn("FormShell") {}
};

class CFormWndTest : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        platform::Desktop::Reset(800, 600);
        MessageBoxScript::Reset();
        wtest::RegisterLogClass("FormParent");
        parent = CreateWindowEx(0, "FormParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
        // Form 12 with fields of several kinds; forms 1 to 11 are empty.
        for (int i = 1; i < 12; ++i)
            module.AddForm("I0QOUS" + std::to_string(10 + i), {}, 1);
        // This is the twelfth AddForm call, which is why the tests expect form number 12 and
        // Open() names the layout entry WEV12. Adding or removing an empty form above would break
        // both.
        form = module.AddForm("I0QOUSXX", {}, 2);
        name = module.AddField(form, "NAME", 1);
        // The last argument gives two decimals: the module holds such a number in hundredths, so
        // 987654 is painted as 9,876.54.
        amount = module.AddField(form, "AMT", 2, 2);
        total = module.AddField(form, "TOT", 2, 2);
        res.Create();
    }
    void TearDown() override {
        // A test that has already destroyed its window sets wnd to nullptr, because the object is
        // deleted with the window and reading m_hWnd would then touch freed memory.
        if (wnd && ::IsWindow(wnd->m_hWnd))
            wnd->DestroyWindow();
        DestroyWindow(parent);
        platform::Desktop::Reset();
        HolderFixture::TearDown();
    }
    // A page two screens tall: a restricted name, the amount, a calculated
    // total near the bottom, and an end stop.
    std::string Layout() {
        WevBuilder b(600, 700);
        b.Text(0, {10, 10, 200, 30}, WevBuilder::Items().Run(0, "Sample page", 80));
        // Field() returns the offset of the new record, and that offset is what CurrentRecord()
        // answers. f1 to f3 and end stay 0 until Layout() has run; tests with their own builder
        // keep their offsets in locals.
        f1 = b.Field(TYPE_TEXT_FIELD, 30, {100, 40, 300, 56}, name, 1, ATTR_RESTRICTED);
        f2 = b.Field(TYPE_NUMBER, 12, {100, 60, 300, 76}, amount, 1, 0, 2);
        // At y 650 this field lies far below a window 200 high, so reaching it requires scrolling.
        f3 = b.Field(TYPE_NUMBER, 12, {100, 650, 300, 666}, total, 2,
                     ATTR_CALCULATED | ATTR_TRANSFERRED, 2);
        end = b.EndStop({10, 680, 30, 690});
        b.Link(f1, OFF_NEXT, f2);
        b.Link(f2, OFF_NEXT, f3);
        b.Link(f3, OFF_NEXT, end);
        b.SetFirstField(f1);
        b.Points({{700, 0}});
        return b.Build();
    }
    // Writes the layout file first, then binds the holder, then creates the window, since the
    // window loads its form from the holder. By default it asks for copy 2 and for no particular
    // field, which leaves the choice to the first-field rule. It returns void because ASSERT_TRUE
    // can only be used in such a function.
    void Open(const std::string& wev, WORD field = 0, BYTE copy = 2) {
        WriteOvl("QOR.OVL", {{"ABOUT.TXT", "x"}, {"WEV12", wev}});
        Bind();
        wnd = new CFormWnd(&holder, form, copy, field, 0, 0, nullptr, &res);
        ASSERT_TRUE(wnd->Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, 300, 200), CWnd::FromHandle(parent), 101, nullptr,
                                nullptr));
    }

    CFormDrawRes res;
    HWND parent = nullptr;
    CFormWnd* wnd = nullptr;
    WORD form = 0, name = 0, amount = 0, total = 0;
    WORD f1 = 0, f2 = 0, f3 = 0, end = 0;
};

TEST_F(CFormWndTest, AnswersFormCopyFieldAndKind) {
    Open(Layout());
    const LRESULT formCopy = wnd->SendMessage(WM_FORM_GETFORMCOPY);
    EXPECT_EQ(LOWORD(formCopy), 12);
    EXPECT_EQ(HIWORD(formCopy), 2);
    // The restricted first field is passed over for the next one.
    EXPECT_EQ(wnd->CurrentRecord(), f2);
    // The answer is the module's field id, not the record offset that CurrentRecord() gives.
    EXPECT_EQ(wnd->SendMessage(WM_FORM_GETFIELDID), amount);
    EXPECT_EQ(wnd->SendMessage(WM_FORM_GETFIELDKIND), 8);
    module.SetNumber(form, 2, 2, 1, 12345);
    // The key is field type and index: {2, 1} is the first number field, here the current one. The
    // status is changed after the window opened, so the next query shows that the kind is worked
    // out afresh: 8 grows by 64 and 0x100.
    module.At(form, 2).status[{2, 1}] = FIELD_HAS_NOTE | FIELD_ESTIMATED;
    EXPECT_EQ(wnd->SendMessage(WM_FORM_GETFIELDKIND), 8 | 64 | 0x100);
    const ATOM atom = static_cast<ATOM>(wnd->SendMessage(WM_FORM_GETFIELDVALUE));
    char text[64];
    // GlobalGetAtomName returns 0 on failure; stopping here keeps the comparison below from
    // reading an unfilled buffer. The receiver of the atom deletes it, as the test does at its
    // end.
    ASSERT_GT(GlobalGetAtomName(atom, text, sizeof text), 0u);
    EXPECT_STREQ(text, "12345_2");
    GlobalDeleteAtom(atom);
}

TEST_F(CFormWndTest, RequestedFieldAndKindsOfCalculatedFields) {
    Open(Layout(), total);
    EXPECT_EQ(wnd->CurrentRecord(), f3);
    EXPECT_EQ(wnd->CurrentFieldKind(), 4); // calculated and transferred
    module.At(form, 2).status[{2, 2}] = FIELD_OVERRIDDEN;
    EXPECT_EQ(wnd->CurrentFieldKind(), 4 | 128);
    // The field lies below the first screen: the window scrolled to it.
    EXPECT_GT(wnd->GetFormHeader()->scrollY, 0);
}

// Both fields are restricted and link to each other, so no field qualifies and the chain has no
// end. The search must still stop; which of the two it settles on is left open.
TEST_F(CFormWndTest, FirstFieldRuleEndsOnARingOfRestrictedFields) {
    WevBuilder b;
    const WORD a = b.Field(TYPE_TEXT_FIELD, 10, {10, 10, 100, 20}, name, 1, ATTR_RESTRICTED);
    const WORD c = b.Field(TYPE_NUMBER, 10, {10, 30, 100, 40}, amount, 1, ATTR_RESTRICTED);
    b.Link(a, OFF_NEXT, c);
    b.Link(c, OFF_NEXT, a);
    b.SetFirstField(a);
    Open(b.Build());
    const WORD record = wnd->CurrentRecord();
    EXPECT_TRUE(record == a || record == c);
}

TEST_F(CFormWndTest, FindFieldRecordTakesTheLastMatch) {
    WevBuilder b;
    b.Field(TYPE_NUMBER, 10, {10, 10, 100, 20}, amount, 1);
    const WORD second = b.Field(TYPE_NUMBER, 10, {10, 30, 100, 40}, total, 1);
    Open(b.Build());
    // With no id given, type and index decide. Both records are number fields with index 1, so the
    // later one wins.
    EXPECT_EQ(wnd->FindFieldRecord(0, 0, TYPE_NUMBER, 1), second);
    // Here the id alone decides, and 40 is the offset of the first record in this layout. An id
    // found in no record gives 0, as the next line checks.
    EXPECT_EQ(wnd->FindFieldRecord(0, amount, 0, 0), 40);
    EXPECT_EQ(wnd->FindFieldRecord(0, 99, 0, 0), 0);
}

TEST_F(CFormWndTest, EndTextOf200CharactersIsIgnored) {
    Open(Layout());
    EXPECT_STREQ(wnd->GetEndText().GetString(), "End of Form");
    wnd->SetEndText(std::string(199, 'a').c_str());
    EXPECT_EQ(wnd->GetEndText().GetLength(), 199);
    wnd->SetEndText(std::string(200, 'b').c_str());
    EXPECT_EQ(wnd->GetEndText().GetLength(), 199);
    // The length alone would also be 199 if the longer text had been cut; the letter proves that
    // the earlier text was kept whole.
    EXPECT_EQ(wnd->GetEndText()[0], 'a');
}

TEST_F(CFormWndTest, TheApplicationKnowsTheFormWindowShownUntilItGoes) {
    ShellApp app;
    Open(Layout());
    EXPECT_EQ(app.GetActiveFormWnd(), wnd);
    // A second window becomes the current one; the first going leaves it so.
    CFormWnd* first = wnd;
    // The first window stays reachable only through the local pointer, and TearDown destroys only
    // wnd, so the test must destroy the first one itself.
    wnd = new CFormWnd(&holder, form, 2, 0, 0, 0, nullptr, &res);
    ASSERT_TRUE(wnd->Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                            CRect(0, 0, 300, 200), CWnd::FromHandle(parent), 102, nullptr,
                            nullptr));
    EXPECT_EQ(app.GetActiveFormWnd(), wnd);
    first->DestroyWindow();
    EXPECT_EQ(app.GetActiveFormWnd(), wnd);
    // Changing the form makes the window current again.
    app.SetActiveFormWnd(nullptr);
    wnd->ChangeForm(&holder, form, 2, amount);
    EXPECT_EQ(app.GetActiveFormWnd(), wnd);
    // The application object is local and is gone before TearDown runs, so the last window is
    // destroyed here, while the application can still be asked about it.
    wnd->DestroyWindow();
    wnd = nullptr;
    EXPECT_EQ(app.GetActiveFormWnd(), nullptr);
}

TEST_F(CFormWndTest, DestroyingTheWindowReleasesTheCopy) {
    Open(Layout());
    const WORD record = wnd->CurrentRecord();
    wnd->SetEndText("Done");
    wnd->DestroyWindow();
    wnd = nullptr; // deleted with its window
    // The logged figures are the operation, form 12, copy 2 and a final 0 for release; taking a
    // copy up ends in 1, as the ChangeForm test shows.
    EXPECT_TRUE(module.Logged("FormOp 128 12 2 0"));
    (void)record;
}

TEST_F(CFormWndTest, ScrollsToTheBottomAndPaintsTheValuesThere) {
    Open(Layout());
    module.SetNumber(form, 2, 2, 2, 987654);
    CRect client;
    wnd->GetClientRect(&client);
    wnd->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    // A page step is one client height, which is measured because a scroll bar may take part of
    // the window's 200 pixels.
    EXPECT_EQ(wnd->GetFormHeader()->scrollY, client.Height());
    wnd->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    wnd->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    wnd->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    // The position stops where the page's end meets the window's lower edge. With a client height
    // of 200 the four steps would give 200, 400, 500 and 500.
    const int bottom = 700 - client.Height();
    EXPECT_EQ(wnd->GetFormHeader()->scrollY, bottom);
    CRecordingDC dc;
    wnd->DrawForm(&dc, client);
    const std::string log = dc.Text();
    EXPECT_NE(log.find("\"9,876.54 \""), std::string::npos) << log;
    // The heading stands at y 10 to 30, above the visible part, so it must not be drawn at all.
    EXPECT_EQ(log.find("Sample page"), std::string::npos) << log;
    wnd->SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(wnd->GetFormHeader()->scrollY, bottom - CFormWnd::kLineStep);
    wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
    EXPECT_EQ(wnd->GetFormHeader()->scrollY, 0);
}

// A bar shows only for a page that does not fit the window, judged without
// the bars: one shown before (by another form) must not keep itself, or its
// partner, for a page that fits.
TEST_F(CFormWndTest, ScrollBarsShowOnlyWhereThePageDoesNotFit) {
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    // Each page is set against a window of 400 by 300. A bar that is needed takes room from the
    // other direction: if cx is 16, a page 600 high leaves 384 columns, so a width of 384 fits and
    // 385 brings the second bar. The page of 620 by 250 still fits in height above a horizontal
    // bar.
    struct Case {
        short right, bottom;
        bool horizontal, vertical;
    } cases[] = {
        {400, 300, false, false},
        {380, 290, false, false},
        {400, 301, true, true}, // the vertical bar takes the room the width needs
        {static_cast<short>(400 - cx), 600, false, true},
        {static_cast<short>(401 - cx), 600, true, true},
        {620, 250, true, false},
        {700, 700, true, true},
    };
    for (const Case& c : cases) {
        WevBuilder b(c.right, c.bottom);
        const WORD f = b.Field(TYPE_TEXT_FIELD, 30, {10, 10, 200, 26}, name, 1);
        b.SetFirstField(f);
        b.Points({{static_cast<WORD>(c.bottom), 0}});
        WriteOvl("QOR.OVL", {{"ABOUT.TXT", "x"}, {"WEV12", b.Build()}});
        // Unloading comes before Bind() so that each pass uses the layout just written, not the
        // one from the pass before.
        holder.Unload();
        Bind();
        auto* w = new CFormWnd(&holder, form, 2, 0, 0, 0, nullptr, &res);
        // The window is created with both bars on, so a case that expects none shows that they are
        // taken away, not merely never added.
        ASSERT_TRUE(w->Create(
            AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
            CRect(0, 0, 400, 300), CWnd::FromHandle(parent), 101, nullptr, nullptr));
        const DWORD style = w->GetStyle();
        EXPECT_EQ((style & WS_HSCROLL) != 0, c.horizontal) << c.right << " x " << c.bottom;
        EXPECT_EQ((style & WS_VSCROLL) != 0, c.vertical) << c.right << " x " << c.bottom;
        w->DestroyWindow();
    }
}

TEST_F(CFormWndTest, DamagedLayoutShowsOneMessageAndAnEmptyPage) {
    std::string damaged = Layout();
    // One changed byte is enough for the layout to be refused with a message about an offset. The
    // header is then null, and the calls below must cope with that.
    damaged[12] = 40;
    Open(damaged);
    EXPECT_EQ(wnd->GetFormHeader(), nullptr);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("offset"), std::string::npos);
    CRecordingDC dc;
    wnd->DrawForm(&dc, CRect(0, 0, 300, 200));
    EXPECT_TRUE(dc.Lines().empty());
    EXPECT_EQ(wnd->SendMessage(WM_FORM_GETFIELDID), 0);
    EXPECT_EQ(wnd->SendMessage(WM_FORM_GETFIELDKIND), 0);
    wnd->SendMessage(WM_VSCROLL, SB_PAGEDOWN); // nothing to scroll
    EXPECT_EQ(wnd->CommitField(), 0);
}

TEST_F(CFormWndTest, ChangeFormReleasesTheOldCopyAndLoadsTheNew) {
    Open(Layout(), 0, 1);
    // Clears what opening copy 1 logged, so that the entries checked below come from ChangeForm.
    module.log.clear();
    wnd->ChangeForm(&holder, form, 2, total);
    EXPECT_TRUE(module.Logged("FormOp 128 12 1 0"));
    EXPECT_TRUE(module.Logged("FormOp 128 12 2 1"));
    EXPECT_EQ(HIWORD(wnd->SendMessage(WM_FORM_GETFORMCOPY)), 2);
    EXPECT_EQ(wnd->CurrentRecord(), f3);
}

TEST_F(CFormWndTest, ContextMenuAlignsByTheScreenEdge) {
    EXPECT_EQ(CFormWnd::MenuAlignment(100, 800), UINT(TPM_LEFTALIGN | TPM_RIGHTBUTTON));
    EXPECT_EQ(CFormWnd::MenuAlignment(155, 800), UINT(TPM_CENTERALIGN | TPM_RIGHTBUTTON));
    // On a screen 800 wide, x 640 leaves 160 pixels to the right edge and the menu is still
    // centred; at 641 only 159 are left and it is aligned to the right.
    EXPECT_EQ(CFormWnd::MenuAlignment(640, 800), UINT(TPM_CENTERALIGN | TPM_RIGHTBUTTON));
    EXPECT_EQ(CFormWnd::MenuAlignment(641, 800), UINT(TPM_RIGHTALIGN | TPM_RIGHTBUTTON));
}

TEST_F(CFormWndTest, EditorFiltersKeysForTheForm) {
    Open(Layout());
    CFieldEdit& editor = wnd->GetEditor();
    EXPECT_EQ(editor.GetOwnerForm(), wnd);
    // The current field is a number, so the test sets a picture that accepts letters. The picture
    // pads the text with blanks, which is why "a " is expected after Esc.
    editor.SetPicture("XXXXXXXX");
    module.log.clear();
    editor.SendMessage(WM_CHAR, 'a', 1);
    EXPECT_STREQ(editor.GetDisplayText().Left(1).GetString(), "a");
    EXPECT_TRUE(module.Logged("FormOp 4 12 2 1"));
    editor.SendMessage(WM_CHAR, 27, 1); // Esc changes nothing
    EXPECT_STREQ(editor.GetDisplayText().Left(2).GetString(), "a ");
    EXPECT_EQ(editor.SendMessage(WM_TIMER, 1), 0);
    EXPECT_FALSE(wnd->GetInsertState());
    editor.SendMessage(WM_KEYDOWN, VK_INSERT, 1);
    // The insert state is held by both the form window and the editor, and one key press must
    // change the two together.
    EXPECT_TRUE(wnd->GetInsertState());
    EXPECT_TRUE(editor.GetInsertMode());
    // The low three bits are DLGC_WANTARROWS, DLGC_WANTTAB and DLGC_WANTALLKEYS; with them a
    // dialog's keyboard handling leaves arrows, Tab and Enter to the editor.
    EXPECT_EQ(editor.SendMessage(WM_GETDLGCODE) & 7, 7);
}

TEST_F(CFormWndTest, EditorDropsControlCharactersAndIgnoresTimers) {
    Open(Layout());
    CFieldEdit& editor = wnd->GetEditor();
    editor.SetPicture("XXXX");
    platform::Desktop::KeyDown(VK_CONTROL);
    // GetKeyState follows the messages already taken from the queue, so the key press must be
    // pumped before it counts as held. A negative result means the key is down.
    platform::Desktop::PumpUntilIdle();
    ASSERT_LT(::GetKeyState(VK_CONTROL), 0);
    editor.SendMessage(WM_CHAR, 'q', 1);
    platform::Desktop::KeyUp(VK_CONTROL);
    platform::Desktop::PumpUntilIdle();
    // Find returns -1 when the character is absent, so a value below 0 means it was not inserted.
    EXPECT_LT(editor.GetDisplayText().Find('q'), 0);
    const CString before = editor.GetDisplayText();
    editor.SendMessage(WM_TIMER, 7);
    EXPECT_STREQ(editor.GetDisplayText().GetString(), before.GetString());
    // Tab goes to the form, not into the text.
    editor.SendMessage(WM_CHAR, 9, 1);
    EXPECT_LT(editor.GetDisplayText().Find('\t'), 0);
}

TEST_F(CFormWndTest, EditGateExplainsRestrictedAndProtectedFields) {
    WevBuilder b;
    const WORD prot = b.Field(TYPE_TEXT_FIELD, 10, {10, 10, 100, 20}, name, 1, ATTR_PROTECTED);
    b.SetFirstField(prot);
    Open(b.Build());
    // Drops anything shown while opening, so the counts below belong to CanEditField alone.
    MessageBoxScript::Reset();
    EXPECT_EQ(wnd->CanEditField(TRUE), 0);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Protected Field -- Cannot Be Overridden");
    // Protection is told before a restriction.
    module.At(form, 2).status[{1, 1}] = FIELD_RESTRICTED;
    EXPECT_EQ(wnd->CanEditField(TRUE), 0);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::Shown()[1].text, "Protected Field -- Cannot Be Overridden");
    // With FALSE the answer is the same refusal but nothing is shown, so the count stays at two.
    EXPECT_EQ(wnd->CanEditField(FALSE), 0);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_FALSE(wnd->MayBeginEdit(2));
}

} // namespace c_form_wnd_test
