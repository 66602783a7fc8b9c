#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/HolderFixture.h"
#include "controls/util/DaySerial.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "forms/CNoteDlg.h"
#include "forms/COverrideDlg.h"
#include "forms/tests/WevBuilder.h"
#include "platform/core/GlobalMemory.h"
#include "platform/core/Resource.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CWinApp.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardText.h"
#include "platform/window/Desktop.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"

using namespace layout;
using platform::DialogDriver;
using platform::MessageBoxScript;

const QOR_RESOURCE_TABLE* QorProgramResources();

namespace field_engine_test {

// What the form window tells its parent and grandparent, in order.
std::vector<std::string>& ParentLog() {
    static std::vector<std::string> log;
    return log;
}

LRESULT ParentProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m >= WM_USER + 0x200 && m < WM_USER + 0x220) {
        char name[16] = {};
        ::GetWindowText(h, name, sizeof name);
        char entry[48];
        std::snprintf(entry, sizeof entry, "%s 0x%x", name, m);
        ParentLog().push_back(entry);
    }
    return DefWindowProc(h, m, wp, lp);
}

void Pump() {
    platform::Desktop::PumpUntilIdle(2000);
}

// The fake module with the calls that a commit makes written down in order.
struct RecordingModule : FakeModule {
    void SetFieldFlag(WORD, BYTE, BYTE type, WORD n, BYTE op, DWORD value) override {
        log.push_back(Key("Flag", type, n, op, static_cast<int>(value)));
        BYTE& s = At(forms.size() >= 12 ? 12 : 1, 2).status[{type, n}];
        if (op == FIELD_OVERRIDDEN || op == FIELD_ESTIMATED || op == FIELD_HAS_NOTE ||
            op == FIELD_BOOKKEEPER)
            s = static_cast<BYTE>(value ? (s | op) : (s & ~op));
        if (clearSets && op == FIELD_OVERRIDDEN && !value)
            At(forms.size() >= 12 ? 12 : 1, 2).numbers[{2, clearSets->first}] = clearSets->second;
    }
    // The number field that clearing an override recalculates, and its value.
    std::optional<std::pair<WORD, DWORD>> clearSets;
    void FieldChanged(WORD, BYTE, WORD id) override {
        log.push_back("Changed " + std::to_string(id));
    }
};

// A form window whose dialogs answer from the test.
struct ProbedFormWnd : CFormWnd {
    using CFormWnd::CFormWnd;
    INT_PTR RunOverrideDialog(BOOL transferred) override {
        overrideAsked.push_back(transferred);
        return overrideAnswer;
    }
    int OpenNote() override { return realNote ? CFormWnd::OpenNote() : noteAnswer; }
    BOOL OpenBookkeeper(LPCTSTR key, BookkeeperResult& result) override {
        bookkeeperKey = key;
        result = bookkeeper;
        return TRUE;
    }
    void OnPaint() override {
        ++paints;
        CFormWnd::OnPaint();
    }
    BOOL RunPickList(int list, LPTSTR text, int, BOOL forced) override {
        if (whilePicking)
            whilePicking();
        picks.push_back(std::to_string(list) + " " + text + (forced ? " forced" : ""));
        if (!pickAnswer.empty())
            std::snprintf(text, 64, "%s", pickAnswer.c_str());
        return pickConfirms;
    }
    std::vector<BOOL> overrideAsked;
    INT_PTR overrideAnswer = IDCANCEL;
    int noteAnswer = 1;
    bool realNote = false;
    std::string bookkeeperKey;
    BookkeeperResult bookkeeper;
    std::vector<std::string> picks;
    std::string pickAnswer;
    BOOL pickConfirms = TRUE;
    std::function<void()> whilePicking;
    int paints = 0;
};

// What an update handler decided for a command.
struct PasteState : CCmdUI {
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = FALSE;
};

class FieldEngine : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        platform::RegisterProgramResources(QorProgramResources());
        CurrentFakeModule() = &rec;
        platform::Desktop::Reset(800, 600);
        MessageBoxScript::Reset();
        wtest::RegisterLogClass("FieldParent", 0, nullptr, ParentProc);
        ParentLog().clear();
        grand = CreateWindowEx(0, "FieldParent", "grand", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                               nullptr, nullptr, nullptr, nullptr);
        parent = CreateWindowEx(0, "FieldParent", "parent", WS_CHILD | WS_VISIBLE, 0, 0, 500, 400,
                                grand, nullptr, nullptr, nullptr);
        for (int i = 1; i < 12; ++i)
            rec.AddForm("I0QOUS" + std::to_string(10 + i), {}, 1);
        form = rec.AddForm("I0QOUSXX", {}, 2);
        text = rec.AddField(form, "NAME", 1);
        num0 = rec.AddField(form, "N0", 2, 0);
        num2 = rec.AddField(form, "N2", 2, 2);
        date = rec.AddField(form, "D", 3);
        check = rec.AddField(form, "C", 5);
        calc = rec.AddField(form, "CALC", 2, 0);
        pick = rec.AddField(form, "P", 8, 4);
        pct = rec.AddField(form, "PCT", 9, 1);
        res.Create();
    }
    void TearDown() override {
        if (wnd && ::IsWindow(wnd->m_hWnd))
            wnd->DestroyWindow();
        DestroyWindow(grand);
        platform::Desktop::Reset();
        platform::RegisterProgramResources(nullptr);
        HolderFixture::TearDown();
    }
    // One field of each kind, chained top to bottom, and an end stop.
    std::string Layout(BYTE calcAttributes = ATTR_CALCULATED) {
        WevBuilder b(600, 400);
        fText = b.Field(TYPE_TEXT_FIELD, 20, {100, 10, 300, 26}, text, 1);
        fNum0 = b.Field(TYPE_NUMBER, 12, {100, 30, 300, 46}, num0, 1, 0, 0);
        fNum2 = b.Field(TYPE_NUMBER, 12, {100, 50, 300, 66}, num2, 2, 0, 2);
        fDate = b.Field(TYPE_DATE, 8, {100, 70, 300, 86}, date, 1);
        fCheck = b.Field(TYPE_CHECK, 1, {100, 90, 116, 106}, check, 1);
        fCalc = b.Field(TYPE_NUMBER, 12, {100, 110, 300, 126}, calc, 3, calcAttributes, 0);
        fPick = b.Field(TYPE_PICK, 10, {100, 130, 300, 146}, pick, 1, 0, 4);
        fPct = b.Field(TYPE_PERCENT, 6, {100, 150, 300, 166}, pct, 1, 0, 1);
        end = b.EndStop({10, 180, 30, 190});
        b.Chain({fText, fNum0, fNum2, fDate, fCheck, fCalc, fPick, fPct, end});
        b.SetFirstField(fText);
        b.Points({{400, 0}});
        return b.Build();
    }
    void Open(const std::string& wev, const std::string& help = "") {
        std::map<std::string, std::string> entries = {{"ABOUT.TXT", "x"}, {"WEV12", wev}};
        if (!help.empty())
            entries["FHELP12"] = help;
        WriteOvl("QOR.OVL", entries);
        Bind();
        wnd = new ProbedFormWnd(&holder, form, 2, 0, 0, 0, nullptr, &res);
        ASSERT_TRUE(wnd->Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, 400, 300), CWnd::FromHandle(parent), 101, nullptr,
                                nullptr));
        wnd->SetFocus();
    }
    void Type(const std::string& s) {
        for (char c : s)
            wnd->GetEditor().SendMessage(WM_CHAR, static_cast<BYTE>(c));
    }
    void Tab() { wnd->GetEditor().SendMessage(WM_CHAR, 9); }
    // Goes to a field as a click on it would.
    void Click(WORD record) {
        const FormLayout& l = wnd->GetFormHeader()->layout;
        const int x = l.Short(record + OFF_LEFT) + 2 - wnd->GetFormHeader()->scrollX;
        const int y = l.Short(record + OFF_TOP) + 2 - wnd->GetFormHeader()->scrollY;
        wnd->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    }
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        for (const auto& l : rec.log)
            if (l.rfind("FormOp 128", 0) != 0 && l.rfind("SetState", 0) != 0)
                out.push_back(l);
        return out;
    }
    BYTE& Status(BYTE type, WORD n) { return rec.At(form, 2).status[{type, n}]; }
    DWORD& Num(int type, int n) { return rec.At(form, 2).numbers[{type, n}]; }
    std::string Txt(int type, int n) { return rec.At(form, 2).texts[{type, n}]; }
    // Pixels on the screen in [left, right) x [top, bottom) that are not white.
    static int InkIn(int left, int top, int right, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                ink += platform::Desktop::Pixel(x, y) != RGB(255, 255, 255);
        return ink;
    }

    RecordingModule rec;
    CFormDrawRes res;
    HWND grand = nullptr, parent = nullptr;
    ProbedFormWnd* wnd = nullptr;
    WORD form = 0, text = 0, num0 = 0, num2 = 0, date = 0, check = 0, calc = 0, pick = 0, pct = 0;
    WORD fText = 0, fNum0 = 0, fNum2 = 0, fDate = 0, fCheck = 0, fCalc = 0, fPick = 0, fPct = 0,
         end = 0;
};

using Calls = std::vector<std::string>;

TEST_F(FieldEngine, TypedValuesReachTheModuleInOrder) {
    Open(Layout());
    ASSERT_EQ(wnd->CurrentRecord(), fText);
    ASSERT_TRUE(wnd->IsEditing());
    rec.log.clear();
    Type("Acme");
    Tab();
    EXPECT_EQ(wnd->CurrentRecord(), fNum0);
    EXPECT_EQ(Log(),
              (Calls{"FormOp 4 12 2 1", "FormOp 4 12 2 1", "FormOp 4 12 2 1", "FormOp 4 12 2 1",
                     "Set 12 2 1 1", "Flag 1 1 32 1", "Changed " + std::to_string(text),
                     "FormOp 4 12 2 1", "FormOp 32 12 2 0"}));
    EXPECT_EQ(Txt(1, 1), "Acme");
    // Leaving a field without typing tells the module nothing.
    rec.log.clear();
    Tab();
    EXPECT_EQ(wnd->CurrentRecord(), fNum2);
    EXPECT_TRUE(Log().empty());
    // 12.34 in a field of two decimals, then one typed with a comma.
    Type("12.34");
    Tab();
    EXPECT_EQ(Num(2, 2), 1234u);
    EXPECT_EQ(wnd->CurrentRecord(), fDate);
    Type("12/25/05");
    Tab();
    EXPECT_EQ(static_cast<int>(Num(3, 1)), DateToSerial(25, 12, 2005));
}

// As a user meets a form: the keys typed at the keyboard, values already
// there, the page painted again while a field is being edited.  The first
// field takes the keys at once, and a value typed over an old one replaces
// it.
TEST_F(FieldEngine, TypingReplacesTheOldValueOfAFreshlyOpenedForm) {
    Open(Layout());
    ASSERT_EQ(wnd->CurrentRecord(), fText);
    EXPECT_EQ(CWnd::GetFocus(), &wnd->GetEditor());
    // Values that the module holds show in the editor at the next paint.
    rec.At(form, 2).texts[{1, 1}] = "Old name";
    rec.At(form, 2).numbers[{2, 1}] = 4125;
    wnd->Invalidate();
    Pump();
    platform::Desktop::Type("New");
    platform::Desktop::Key(VK_TAB);
    Pump();
    EXPECT_EQ(Txt(1, 1), "New");
    ASSERT_EQ(wnd->CurrentRecord(), fNum0);
    wnd->Invalidate();
    Pump();
    platform::Desktop::Type("7");
    platform::Desktop::Key(VK_TAB);
    Pump();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(Num(2, 1), 7u);
    EXPECT_EQ(wnd->CurrentRecord(), fNum2);
}

TEST_F(FieldEngine, RefusedEntriesKeepTheFieldWithTheExactMessages) {
    Open(Layout());
    Click(fNum0);
    ASSERT_EQ(wnd->CurrentRecord(), fNum0);
    rec.log.clear();
    Type("10000000");
    Tab();
    EXPECT_EQ(wnd->CurrentRecord(), fNum0);
    EXPECT_TRUE(wnd->IsEditing());
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text,
              "Number out of range.  The valid range\nis from -9,999,999 to 9,999,999.");
    EXPECT_EQ(MessageBoxScript::Shown()[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(wnd->CommitField(), 1);
    EXPECT_FALSE(rec.Logged("Set 12 2 2 1"));
    Click(fDate);
    EXPECT_EQ(wnd->CurrentRecord(), fNum0); // a refused value holds the field
    // The date field refuses 2/30/97.
    Type("42");
    Tab();
    ASSERT_EQ(wnd->CurrentRecord(), fNum2);
    Tab();
    Type("2/30/97");
    Tab();
    EXPECT_EQ(wnd->CurrentRecord(), fDate);
    EXPECT_EQ(MessageBoxScript::Shown().back().text,
              "The date entered is out of range or in\nan invalid format.  Please enter a "
              "valid\ndate.  For example, 11/15/97.");
}

TEST_F(FieldEngine, EditGateExplainsEveryRefusal) {
    struct Case {
        BYTE attributes;
        BYTE status;
        BYTE type;
        int answer;
        const char* message; // nullptr: none
        bool beep;
        bool overrideDialog;
    } cases[] = {
        {0, 0, TYPE_NUMBER, 0x605, nullptr, false, false},
        {ATTR_PROTECTED, 0, TYPE_NUMBER, 0, "Protected Field -- Cannot Be Overridden", false,
         false},
        {ATTR_PROTECTED | ATTR_TRANSFERRED, 0, TYPE_NUMBER, 0, nullptr, false, false},
        {ATTR_PROTECTED | ATTR_PROTECTED_80, 0, TYPE_NUMBER, 0, nullptr, false, false},
        {ATTR_PROTECTED, FIELD_RESTRICTED, TYPE_NUMBER, 0,
         "Protected Field -- Cannot Be Overridden", false, false},
        {0, FIELD_RESTRICTED, TYPE_NUMBER, 0,
         "Due to previous entries on this form or another form,\nthe program has restricted "
         "entry into this field.",
         false, false},
        {ATTR_CALCULATED, 0, TYPE_NUMBER, 0, nullptr, false, true},
        {ATTR_CALCULATED | ATTR_TRANSFERRED, 0, TYPE_NUMBER, 0, nullptr, false, true},
        {ATTR_CALCULATED, FIELD_OVERRIDDEN, TYPE_NUMBER, 0x605, nullptr, false, false},
        {ATTR_CALCULATED, 0, TYPE_TEXT_FIELD, 0, nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.attributes) + "/" + std::to_string(c.status) + "/" +
                     std::to_string(c.type));
        WevBuilder b(600, 400);
        const WORD id = c.type == TYPE_NUMBER ? calc : text;
        const WORD index = c.type == TYPE_NUMBER ? 3 : 1;
        const WORD f = b.Field(c.type, 12, {100, 10, 300, 26}, id, index, c.attributes);
        b.SetFirstField(f);
        if (wnd)
            wnd->DestroyWindow();
        Open(b.Build());
        Status(c.type, index) = c.status;
        MessageBoxScript::Reset();
        wnd->overrideAsked.clear();
        EXPECT_EQ(wnd->CanEditField(TRUE), c.answer);
        if (c.message) {
            ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
            EXPECT_EQ(MessageBoxScript::Shown()[0].text, c.message);
            EXPECT_EQ(MessageBoxScript::Shown()[0].type, static_cast<UINT>(MB_ICONINFORMATION));
        } else {
            EXPECT_TRUE(MessageBoxScript::Shown().empty());
        }
        EXPECT_EQ(!MessageBoxScript::Beeps().empty(), c.beep);
        EXPECT_EQ(!wnd->overrideAsked.empty(), c.overrideDialog);
        if (c.overrideDialog) {
            EXPECT_EQ(wnd->overrideAsked[0] != FALSE, (c.attributes & ATTR_TRANSFERRED) != 0);
        }
        Status(c.type, index) = 0;
    }
}

// Edit > Paste over a calculated number asks to override it, as typing does,
// and pastes only once the field is overridden.
TEST_F(FieldEngine, PasteOnACalculatedFieldOverridesItFirst) {
    Open(Layout());
    ASSERT_TRUE(platform::PutClipboardText(wnd->m_hWnd, "250"));
    const auto pasteEnabled = [this] {
        PasteState state;
        state.m_nID = ID_EDIT_PASTE;
        state.DoUpdate(wnd, TRUE);
        return state.enabled;
    };
    Click(fCalc);
    ASSERT_FALSE(wnd->IsEditing());
    EXPECT_TRUE(pasteEnabled());

    // Declining the override pastes nothing.
    wnd->overrideAnswer = COverrideDlg::kOverrideAnswer;
    MessageBoxScript::Answer(IDNO);
    wnd->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(wnd->overrideAsked.size(), 1u);
    EXPECT_FALSE(wnd->IsEditing());
    EXPECT_EQ(Status(2, 3) & FIELD_OVERRIDDEN, 0);

    MessageBoxScript::Answer(IDYES);
    wnd->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    ASSERT_TRUE(wnd->IsEditing());
    Tab();
    EXPECT_EQ(Num(2, 3), 250u);
    EXPECT_NE(Status(2, 3) & FIELD_OVERRIDDEN, 0);

    // An overridden field is pasted into as it is edited; a plain field
    // without the editor's focus takes no paste.
    Click(fCalc);
    EXPECT_TRUE(pasteEnabled());
    Click(fText);
    wnd->SetFocus();
    EXPECT_FALSE(pasteEnabled());
}

TEST_F(FieldEngine, OverrideThenClearAndEstimateTwice) {
    Open(Layout());
    Click(fCalc);
    ASSERT_EQ(wnd->CurrentRecord(), fCalc);
    EXPECT_FALSE(wnd->IsEditing());
    // Typing opens the warning; Override asks; No leaves the field calculated.
    wnd->overrideAnswer = COverrideDlg::kOverrideAnswer;
    MessageBoxScript::Answer(IDNO);
    wnd->SendMessage(WM_CHAR, '5');
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text,
              "You have chosen to override a calculated or transferred field.\n\nAre you sure you "
              "want to override this field?");
    EXPECT_EQ(MessageBoxScript::Shown()[0].type, 0x134u);
    EXPECT_FALSE(wnd->IsEditing());
    EXPECT_EQ(Status(2, 3) & FIELD_OVERRIDDEN, 0);
    // F7 and Yes: the field is typed into as an override.
    rec.log.clear();
    MessageBoxScript::Answer(IDYES);
    wnd->SendMessage(WM_COMMAND, 1239);
    ASSERT_TRUE(wnd->IsEditing());
    EXPECT_EQ(Log(), (Calls{"Flag 2 3 1 1"}));
    rec.log.clear();
    Type("750");
    Tab();
    EXPECT_EQ(Num(2, 3), 750u);
    EXPECT_EQ(Log(),
              (Calls{"FormOp 4 12 2 1", "FormOp 4 12 2 1", "FormOp 4 12 2 1", "Flag 2 3 1 0",
                     "Flag 2 3 32 1", "Changed " + std::to_string(calc), "FormOp 4 12 2 1",
                     "FormOp 32 12 2 0", "Set 12 2 2 3", "Flag 2 3 1 1", "Flag 2 3 32 1",
                     "Changed " + std::to_string(calc), "FormOp 4 12 2 1", "FormOp 32 12 2 0"}));
    EXPECT_EQ(wnd->CurrentRecord(), fPick);
    // Clear Override while browsing the field.
    Click(fCalc);
    wnd->SendMessage(WM_CHAR, 27); // nothing
    ASSERT_TRUE(wnd->IsEditing());
    // Clearing while editing discards the typed value.
    Type("9");
    rec.log.clear();
    wnd->SendMessage(WM_COMMAND, 282);
    EXPECT_FALSE(wnd->IsEditing());
    EXPECT_EQ(Num(2, 3), 750u);
    EXPECT_EQ(Status(2, 3) & FIELD_OVERRIDDEN, 0);
    EXPECT_EQ(Log(), (Calls{"Flag 2 3 1 0", "Flag 2 3 32 1", "Changed " + std::to_string(calc),
                            "FormOp 4 12 2 1", "FormOp 32 12 2 0"}));
    // Estimate twice clears it again.
    rec.log.clear();
    wnd->SendMessage(WM_COMMAND, 283);
    wnd->SendMessage(WM_COMMAND, 283);
    EXPECT_EQ(Log(), (Calls{"Flag 2 3 2 1", "FormOp 4 12 2 1", "FormOp 32 12 2 0", "Flag 2 3 2 0",
                            "FormOp 4 12 2 1", "FormOp 32 12 2 0"}));
    EXPECT_EQ(wnd->GetFormHeader()->changed, 1);
}

// Clearing an override while the field is edited recalculates the form: no
// old figure may stay on the page under a new one.
TEST_F(FieldEngine, ClearingAnOverrideWhileEditingLeavesNoOldFigureOnThePage) {
    // As the module does: the field that depends on it is worked out again.
    rec.clearSets = std::make_pair(WORD{2}, DWORD{1});
    Open(Layout());
    Num(2, 2) = 9999999;
    Num(2, 3) = 500;
    Status(2, 3) = FIELD_OVERRIDDEN;
    Click(fCalc);
    ASSERT_TRUE(wnd->IsEditing());
    wnd->Invalidate();
    Pump();
    wnd->SendMessage(WM_COMMAND, 282);
    Pump();
    ASSERT_EQ(Num(2, 2), 1u);
    // The other field shows 0.01 at its right end; left of it not a pixel of
    // 99,999.99 is left, not even a smoothed edge.
    EXPECT_EQ(InkIn(100, 50, 260, 66), 0);
}

// A value committed from the editor: the window is erased and painted once
// with the new figures, the old ones gone to the last smoothed edge, just
// as a whole repaint shows it.
TEST_F(FieldEngine, ACommittedValueIsPaintedOnceAsAWholeRepaintShowsIt) {
    Open(Layout());
    Num(2, 2) = 9999999;
    Num(2, 1) = 4125;
    Click(fNum2);
    ASSERT_TRUE(wnd->IsEditing());
    Pump();
    wnd->GetEditor().InsertChars("3", 0, FALSE, TRUE);
    wnd->GetEditor().SetModify(TRUE);
    wnd->paints = 0;
    wnd->SendMessage(WM_FIELD_LEAVE);
    EXPECT_EQ(Num(2, 2), 300u);
    EXPECT_EQ(wnd->paints, 1);
    auto screen = [] {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                pixels.push_back(platform::Desktop::Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> committed = screen();
    int ink = 0;
    for (int y = 50; y < 66; ++y)
        for (int x = 100; x < 260; ++x)
            ink += platform::Desktop::Pixel(x, y) != RGB(255, 255, 255);
    EXPECT_EQ(ink, 0) << "nothing of 99,999.99 is left left of 3.00";
    wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(committed == screen());
}

// The page as the screen shows it, to be held against a whole repaint.
std::vector<COLORREF> FormScreen() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            pixels.push_back(platform::Desktop::Pixel(x, y));
    return pixels;
}

// The wheel takes the page away from the field being edited; a click on
// another field then takes that field where the page now is, whether the
// editor or some other window had the focus, and the screen shows the page
// as a whole repaint would.
TEST_F(FieldEngine, AClickOnAScrolledPageTakesTheFieldThereAndKeepsThePage) {
    for (const bool focusElsewhere : {false, true}) {
        SCOPED_TRACE(focusElsewhere ? "another window has the focus" : "the editor has the focus");
        Open(Layout());
        ASSERT_EQ(wnd->CurrentRecord(), fText);
        Pump();
        platform::Desktop::Wheel(200, 150, -5);
        Pump();
        const int scrolled = wnd->GetFormHeader()->scrollY;
        ASSERT_GT(scrolled, 26) << "the edited field is out of sight";
        if (focusElsewhere)
            ::SetFocus(parent);
        const FormLayout& l = wnd->GetFormHeader()->layout;
        platform::Desktop::Click(l.Short(fPct + OFF_LEFT) + 20 - wnd->GetFormHeader()->scrollX,
                                 l.Short(fPct + OFF_TOP) + 8 - scrolled);
        Pump();
        EXPECT_EQ(wnd->CurrentRecord(), fPct);
        EXPECT_EQ(wnd->GetFormHeader()->scrollY, scrolled);
        const std::vector<COLORREF> shown = FormScreen();
        wnd->RedrawWindow(nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(shown == FormScreen()) << "what was on the screen before the click is left";
        wnd->DestroyWindow();
        wnd = nullptr;
    }
}

// A character typed into a field scrolled out of sight brings the field
// back, and the screen shows the page where it now is.
TEST_F(FieldEngine, TypingIntoAFieldScrolledAwayShowsThePageWhereItNowIs) {
    Open(Layout());
    Pump();
    platform::Desktop::Wheel(200, 150, -5);
    Pump();
    ASSERT_GT(wnd->GetFormHeader()->scrollY, 26);
    platform::Desktop::Type("A");
    Pump();
    EXPECT_EQ(wnd->GetFormHeader()->scrollY, 0);
    const std::vector<COLORREF> shown = FormScreen();
    wnd->RedrawWindow(nullptr, nullptr,
                      RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(shown == FormScreen());
}

TEST_F(FieldEngine, ClearOverrideWhileBrowsing) {
    Open(Layout());
    Status(2, 3) = FIELD_OVERRIDDEN;
    Click(fCalc);
    ASSERT_TRUE(wnd->IsEditing());
    Tab(); // leave unchanged
    Click(fCheck);
    // Move onto the calculated field without entering it: browse via keys.
    Status(2, 3) = FIELD_OVERRIDDEN;
    rec.log.clear();
    wnd->SendMessage(WM_CHAR, 9);
    ASSERT_EQ(wnd->CurrentRecord(), fCalc);
    wnd->SendMessage(WM_FIELD_LEAVE);
    ASSERT_FALSE(wnd->IsEditing());
    rec.log.clear();
    wnd->SendMessage(WM_COMMAND, 282);
    EXPECT_EQ(Log(), (Calls{"Flag 2 3 1 0", "Changed " + std::to_string(calc), "FormOp 4 12 2 1",
                            "FormOp 32 12 2 0"}));
}

TEST_F(FieldEngine, ChecksToggleAndEnterLeaves) {
    Open(Layout());
    Click(fCheck);
    ASSERT_EQ(wnd->CurrentRecord(), fCheck);
    // The click itself toggled the check.
    EXPECT_EQ(Num(5, 1), 1u);
    rec.log.clear();
    wnd->SendMessage(WM_CHAR, ' ');
    EXPECT_EQ(Num(5, 1), 0u);
    EXPECT_EQ(Log(),
              (Calls{"FormOp 4 12 2 1", "Set 12 2 5 1", "Flag 5 1 32 1",
                     "Changed " + std::to_string(check), "FormOp 4 12 2 1", "FormOp 32 12 2 0"}));
    // "&" and "(" do not toggle.
    wnd->SendMessage(WM_CHAR, '&');
    wnd->SendMessage(WM_CHAR, '(');
    EXPECT_EQ(Num(5, 1), 0u);
    wnd->SendMessage(WM_CHAR, 13);
    EXPECT_EQ(wnd->CurrentRecord(), fCalc);
}

TEST_F(FieldEngine, BlankEntriesOfNoBlankFieldsAreNotStoredButNotified) {
    WevBuilder b(600, 400);
    const WORD f = b.Field(TYPE_TEXT_FIELD, 20, {100, 10, 300, 26}, text, 1, ATTR_NO_BLANK);
    const WORD n = b.Field(TYPE_NUMBER, 20, {100, 30, 300, 46}, num0, 1);
    b.Link(f, OFF_NEXT, n);
    b.SetFirstField(f);
    Open(b.Build());
    rec.SetText(form, 2, 1, 1, "Old");
    wnd->SendMessage(WM_FIELD_REDISPLAY, 2);
    rec.log.clear();
    // The user blanks the field out.
    wnd->GetEditor().Clear();
    wnd->GetEditor().SetModify(TRUE);
    Tab();
    EXPECT_EQ(Txt(1, 1), "Old");
    EXPECT_FALSE(rec.Logged("Set 12 2 1 1"));
    EXPECT_TRUE(rec.Logged("Changed " + std::to_string(text)));
}

TEST_F(FieldEngine, OptionGroupsClearEveryOtherMember) {
    const WORD o1 = rec.AddField(form, "O1", 6), o2 = rec.AddField(form, "O2", 6),
               o3 = rec.AddField(form, "O3", 6);
    for (bool ring : {true, false}) {
        for (int chosen = 0; chosen < 3; ++chosen) {
            SCOPED_TRACE(std::string(ring ? "ring " : "chain ") + std::to_string(chosen));
            WevBuilder b(600, 400);
            std::vector<WORD> r;
            const WORD ids[] = {o1, o2, o3};
            for (int i = 0; i < 3; ++i)
                r.push_back(b.Field(
                    TYPE_OPTION, 1,
                    {100, static_cast<short>(10 + 20 * i), 116, static_cast<short>(26 + 20 * i)},
                    ids[i], static_cast<WORD>(i + 1)));
            b.Put(r[0] + OFF_RANGE, r[1]);
            b.Put(r[1] + OFF_RANGE, r[2]);
            b.Put(r[2] + OFF_RANGE, ring ? r[0] : 0);
            b.SetFirstField(r[0]);
            if (wnd)
                wnd->DestroyWindow();
            for (int i = 1; i <= 3; ++i)
                rec.At(form, 2).numbers[{6, i}] = 1;
            Open(b.Build());
            rec.log.clear();
            Click(r[chosen]);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(Num(6, i + 1), i == chosen ? 1u : 0u);
            int changed = 0;
            for (const auto& l : rec.log)
                changed += l.rfind("Changed", 0) == 0;
            EXPECT_EQ(changed, 3); // the two others and the field itself
        }
    }
}

// The register hands a whole-dollar field its total rounded to a whole
// number, and a field with cents its total to the cent, so a register of
// 1,234.55 does not show as 1,235.00.  A total the field cannot hold is cut
// to the largest it holds, with a message, so that leaving the field is
// never refused over and over.
TEST_F(FieldEngine, BookkeeperTotalsTakeTheFieldsUnit) {
    Open(Layout());
    Click(fNum0);
    rec.log.clear();
    wnd->bookkeeper.flags = 3;
    wnd->bookkeeper.total = 1235;
    wnd->bookkeeper.cents = 123455;
    wnd->SendMessage(WM_COMMAND, 286);
    EXPECT_EQ(wnd->bookkeeperKey, "MOD_BD 012 002 002 001");
    Tab();
    EXPECT_EQ(Num(2, 1), 1235u);
    EXPECT_EQ(rec.log[0], "Flag 2 1 16 1");
    Click(fNum2);
    wnd->SendMessage(WM_COMMAND, 286);
    Tab();
    EXPECT_EQ(Num(2, 2), 123455u); // 1,234.55
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    // A refund register keeps its sign and its cents.
    Click(fNum2);
    wnd->bookkeeper.total = -1;
    wnd->bookkeeper.cents = -51;
    wnd->SendMessage(WM_COMMAND, 286);
    Tab();
    EXPECT_EQ(static_cast<LONG>(Num(2, 2)), -51);

    // 412,500.00 does not fit a field of two decimals (at most 99,999.99).
    Click(fNum2);
    wnd->bookkeeper.total = 412500;
    wnd->bookkeeper.cents = 41250000;
    wnd->SendMessage(WM_COMMAND, 286);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("-99,999 to 99,999."), std::string::npos);
    Tab();
    EXPECT_NE(wnd->CurrentRecord(), fNum2); // left, not refused
    EXPECT_EQ(Num(2, 2), 9999999u);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u); // no "Number out of range"

    // A worksheet given up keeps no total.
    Click(fNum2);
    rec.log.clear();
    wnd->bookkeeper.flags = 1;
    wnd->SendMessage(WM_COMMAND, 286);
    Tab();
    EXPECT_EQ(Num(2, 2), 0u);
    EXPECT_EQ(rec.log[0], "Flag 2 2 16 0");
}

TEST_F(FieldEngine, PickListsAskTheListWhenForcedOrTyped) {
    Open(Layout());
    Click(fPick);
    ASSERT_TRUE(wnd->IsEditing());
    // F8 forces the list, even for an empty text.
    wnd->pickAnswer = "Monthly";
    wnd->GetEditor().SendMessage(WM_KEYDOWN, VK_F8);
    ASSERT_EQ(wnd->picks.size(), 1u);
    EXPECT_EQ(wnd->picks[0], "4  forced");
    EXPECT_EQ(Txt(8, 1), "Monthly");
    // A typed text that the list does not confirm keeps the module's value.
    Click(fPick);
    wnd->pickConfirms = FALSE;
    wnd->pickAnswer.clear();
    Type("Zz");
    Tab();
    ASSERT_EQ(wnd->picks.size(), 2u);
    EXPECT_EQ(wnd->picks[1], "4 Zz");
    EXPECT_EQ(wnd->CurrentRecord(), fPick);
    EXPECT_EQ(Txt(8, 1), "Monthly");
}

// The list is a dialog: closing it hands the activation back to the frame,
// which is then painted whole, its white background included.  The values
// that the commit paints at once must not end up under that background.
TEST_F(FieldEngine, APickedValueLeavesTheFormPaintedUnderTheClosedList) {
    DestroyWindow(grand);
    wtest::RegisterLogClass("WhiteParent", 0, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)),
                            ParentProc);
    grand = CreateWindowEx(0, "WhiteParent", "grand", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                           nullptr, nullptr, nullptr, nullptr);
    parent = CreateWindowEx(0, "WhiteParent", "parent", WS_CHILD | WS_VISIBLE, 0, 0, 500, 400,
                            grand, nullptr, nullptr, nullptr);
    Open(Layout());
    rec.At(form, 2).numbers[{2, 1}] = 4125;
    Click(fPick);
    ASSERT_TRUE(wnd->IsEditing());
    Pump();
    wnd->pickAnswer = "Monthly";
    wnd->whilePicking = [this] {
        HWND list = CreateWindowEx(0, "WhiteParent", "list", WS_POPUP | WS_VISIBLE, 100, 20, 200,
                                   100, grand, nullptr, nullptr, nullptr);
        DestroyWindow(list);
        ::SetActiveWindow(grand);
    };
    wnd->GetEditor().SendMessage(WM_KEYDOWN, VK_F8);
    Pump();
    ASSERT_EQ(Txt(8, 1), "Monthly");
    // The number field's value, well away from the editor, shows in ink.
    EXPECT_GT(InkIn(100, 30, 300, 46), 10);
}

// Help is asked for the form shown: its first field's topic from the start,
// before any move to another field.
TEST_F(FieldEngine, HelpIsForTheFirstFieldOfTheFormShown) {
    std::string help = std::string("I0QOUSXX") + '\0';
    for (WORD id = 1; id <= pct; ++id)
        help += "I0QOUSXX/@F" + std::to_string(id) + '\0';
    Open(Layout(), help);
    ASSERT_EQ(wnd->CurrentRecord(), fText);
    EXPECT_EQ(std::string(holder.GetCurrentHelpTopic()), "I0QOUSXX/@F" + std::to_string(text));
    Tab();
    EXPECT_EQ(std::string(holder.GetCurrentHelpTopic()), "I0QOUSXX/@F" + std::to_string(num0));
}

TEST_F(FieldEngine, NavigationSkipsRestrictedFieldsAndTellsTheParents) {
    // A ring of restricted fields after the first: the Tab search ends after
    // 2000 steps instead of going round for ever.
    WevBuilder b(600, 400);
    const WORD first = b.Field(TYPE_TEXT_FIELD, 10, {10, 2, 100, 8}, text, 1);
    WORD prev = first;
    std::vector<WORD> ring;
    for (int i = 0; i < 25; ++i) {
        const WORD f =
            b.Field(TYPE_NUMBER, 10,
                    {10, static_cast<short>(10 + 10 * i), 100, static_cast<short>(18 + 10 * i)},
                    num0, 1, ATTR_RESTRICTED);
        b.Link(prev, OFF_NEXT, f);
        ring.push_back(f);
        prev = f;
    }
    b.Link(prev, OFF_NEXT, ring[0]);
    b.SetFirstField(first);
    Open(b.Build());
    ASSERT_EQ(wnd->CurrentRecord(), first);
    EXPECT_EQ(wnd->FindField(VK_RIGHT), 0);
    Pump();
    ParentLog().clear();
    Tab();
    EXPECT_EQ(wnd->CurrentRecord(), first);
    Pump();
    EXPECT_EQ(ParentLog(), (std::vector<std::string>{"parent 0x609"}));
    // Browsing, the grandparent hears at once, the parent's word is posted.
    ParentLog().clear();
    wnd->SendMessage(WM_FIELD_LEAVE);
    wnd->SendMessage(WM_CHAR, 9);
    EXPECT_EQ(ParentLog(), (std::vector<std::string>{"grand 0x60d"}));
    Pump();
    EXPECT_EQ(ParentLog(), (std::vector<std::string>{"grand 0x60d", "parent 0x609"}));
}

TEST_F(FieldEngine, ShiftTabAtTheFirstFieldTellsTheGrandparent) {
    Open(Layout());
    Pump();
    ParentLog().clear();
    platform::Desktop::KeyDown(VK_SHIFT);
    Pump();
    ParentLog().clear();
    Tab();
    platform::Desktop::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(ParentLog(), (std::vector<std::string>{"grand 0x60a"}));
    EXPECT_EQ(wnd->CurrentRecord(), fText);
}

TEST_F(FieldEngine, FindFieldFollowsLinksAndFallsBackFromSelfLinks) {
    WevBuilder b(600, 400);
    const WORD a = b.Field(TYPE_TEXT_FIELD, 10, {10, 10, 100, 20}, text, 1);
    const WORD r = b.Field(TYPE_NUMBER, 10, {10, 30, 100, 40}, num0, 1, ATTR_RESTRICTED);
    const WORD c = b.Field(TYPE_NUMBER, 10, {10, 50, 100, 60}, num2, 2);
    b.Link(a, OFF_NEXT, r);
    b.Link(r, OFF_NEXT, c);
    b.Link(c, OFF_PREV, r);
    b.Link(r, OFF_PREV, a);
    b.Link(c, OFF_UP, c); // points to itself: Up goes to the previous
    b.Link(a, OFF_DOWN, c);
    b.SetFirstField(a);
    Open(b.Build());
    EXPECT_EQ(wnd->FindField(VK_RIGHT), c);
    EXPECT_EQ(wnd->FindField(VK_DOWN), c);
    EXPECT_EQ(wnd->FindField(VK_LEFT), 0);
    Tab();
    ASSERT_EQ(wnd->CurrentRecord(), c);
    EXPECT_EQ(wnd->FindField(VK_UP), a);
    EXPECT_EQ(wnd->FindField(VK_LEFT), a);
    wnd->GetEditor().SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(wnd->CurrentRecord(), a);
    // Clicking the restricted field explains and keeps the current one.
    MessageBoxScript::Reset();
    wnd->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(20, 35));
    EXPECT_EQ(wnd->CurrentRecord(), a);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text,
              "This is a restricted field that cannot be overridden.");
    // Edges are exclusive on the right and at the bottom.
    int refused = 0;
    EXPECT_EQ(wnd->HitTest(CPoint(10, 50), TRUE, refused), c);
    EXPECT_EQ(wnd->HitTest(CPoint(100, 55), TRUE, refused), 0);
    EXPECT_EQ(wnd->HitTest(CPoint(50, 60), TRUE, refused), 0);
}

TEST_F(FieldEngine, StatusLineDescribesTheField) {
    struct Case {
        BYTE type;
        BYTE attributes;
        const char* text;
    } cases[] = {
        {TYPE_NUMBER, ATTR_PROTECTED | ATTR_CALCULATED, "This is a Protected Field"},
        {TYPE_NUMBER, ATTR_CALCULATED | ATTR_TRANSFERRED, "This is a Transferred Field"},
        {TYPE_NUMBER, ATTR_CALCULATED, "This is a Calculated Field"},
        {TYPE_PICK, 0, "Press F8 for picklist"},
        {TYPE_NUMBER, 0, "Data entry field"},
    };
    for (const auto& c : cases) {
        WevBuilder b(600, 400);
        const WORD f = b.Field(c.type, 10, {10, 10, 100, 20}, c.type == TYPE_PICK ? pick : calc,
                               c.type == TYPE_PICK ? 1 : 3, c.attributes);
        b.SetFirstField(f);
        if (wnd)
            wnd->DestroyWindow();
        Open(b.Build());
        EXPECT_STREQ(wnd->DescribeCurrentField().GetString(), c.text);
    }
}

TEST_F(FieldEngine, OverrideWarningOffersGetFormOnlyForTransferredFields) {
    CWnd* owner = CWnd::FromHandle(grand);
    for (BOOL transferred : {FALSE, TRUE}) {
        SCOPED_TRACE(transferred);
        bool getFormEnabled = true;
        DWORD defId = 0;
        DialogDriver::Script({
            [&] {
                getFormEnabled = DialogDriver::Enabled(COverrideDlg::IDC_GET_FORM);
                defId =
                    static_cast<DWORD>(::SendMessage(DialogDriver::Active(), DM_GETDEFID, 0, 0));
            },
            [] { DialogDriver::Key(VK_RETURN); },
        });
        COverrideDlg dlg(owner);
        dlg.SetFormNumber(2);
        dlg.SetTransferred(transferred);
        const INT_PTR answer = dlg.DoModal();
        EXPECT_EQ(getFormEnabled, transferred != FALSE);
        EXPECT_EQ(LOWORD(defId), transferred ? 280 : IDCANCEL);
        EXPECT_EQ(answer, transferred ? 1234 : IDCANCEL);
    }
    DialogDriver::Script({[] { DialogDriver::Click(COverrideDlg::IDC_OVERRIDE); }});
    COverrideDlg dlg(owner);
    EXPECT_EQ(dlg.DoModal(), 1239);
}

TEST_F(FieldEngine, WriteNoteKeepsTheNoteUnderItsFieldKeyAndSetsTheMark) {
    Open(Layout());
    Click(fNum2);
    wnd->realNote = true;
    std::string caption;
    DialogDriver::Script({[&] {
                              char text[64] = {};
                              ::GetWindowText(DialogDriver::Active(), text, sizeof text);
                              caption = text;
                              DialogDriver::Type(CNoteDlg::IDC_NOTE_EDIT, "Ask the bank");
                          },
                          [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_OK); }});
    rec.log.clear();
    wnd->SendMessage(WM_COMMAND, 284);
    // Form 12, copy 2, the second number field.
    EXPECT_EQ(values.GetValueText("MOD_ND 012 002 002 002"), "Ask the bank");
    EXPECT_EQ(caption.rfind("Notes", 0), 0u) << caption;
    EXPECT_TRUE(rec.Logged("Flag 2 2 4 1"));
    // Cleared, the note goes and so does the mark.
    DialogDriver::Script({[] {
                              DialogDriver::Type(CNoteDlg::IDC_NOTE_EDIT, "");
                              DialogDriver::Key(VK_DELETE);
                          },
                          [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_OK); }});
    wnd->SendMessage(WM_COMMAND, 284);
    EXPECT_FALSE(values.HasValue("MOD_ND 012 002 002 002"));
    EXPECT_TRUE(rec.Logged("Flag 2 2 4 0"));
}

TEST_F(FieldEngine, NotesAreKeptAsTheNoteDialogAnswers) {
    Open(Layout());
    Click(fNum0);
    rec.log.clear();
    wnd->noteAnswer = 1;
    wnd->SendMessage(WM_COMMAND, 284);
    wnd->noteAnswer = 0;
    wnd->SendMessage(WM_COMMAND, 284);
    EXPECT_EQ(Log(), (Calls{"Flag 2 1 4 1", "FormOp 4 12 2 1", "FormOp 32 12 2 0", "Flag 2 1 4 0",
                            "FormOp 4 12 2 1", "FormOp 32 12 2 0"}));
    // The bookkeeper is for number fields only.
    Click(fText);
    wnd->SendMessage(WM_COMMAND, 286);
    EXPECT_TRUE(wnd->bookkeeperKey.empty());
}

TEST_F(FieldEngine, PagesMoveToTheLastFieldOfTheNextScreenAndLinkedTextsEnter) {
    WevBuilder b(600, 900);
    std::vector<WORD> fields;
    for (int i = 0; i < 30; ++i)
        fields.push_back(b.Field(
            TYPE_TEXT_FIELD, 10,
            {100, static_cast<short>(10 + 28 * i), 300, static_cast<short>(26 + 28 * i)}, text, 1));
    b.Chain(fields);
    const WORD label =
        b.Text(0, {10, 10, 90, 26}, WevBuilder::Items().Run(0, "Name", 40), fields[0]);
    (void)label;
    b.SetFirstField(fields[0]);
    b.Points({{900, 0}});
    Open(b.Build());
    const FormHeader& h = *wnd->GetFormHeader();
    ASSERT_EQ(wnd->CurrentRecord(), fields[0]);
    wnd->GetEditor().SendMessage(WM_KEYDOWN, VK_NEXT);
    // The band of the next page runs from the view's bottom less 45 to one
    // client height further; the last field whose bottom lies in it wins.
    const int bandTop = h.clientHeight - 45, bandBottom = bandTop + h.clientHeight;
    WORD expected = 0;
    for (WORD f : fields) {
        const int bottom = h.layout.Short(f + OFF_BOTTOM);
        if (bottom >= bandTop && bottom < bandBottom)
            expected = f;
    }
    EXPECT_EQ(wnd->CurrentRecord(), expected);
    EXPECT_EQ(h.scrollY, bandTop);
    EXPECT_TRUE(wnd->IsEditing());
    wnd->GetEditor().SendMessage(WM_KEYDOWN, VK_PRIOR);
    EXPECT_LT(h.layout.Short(wnd->CurrentRecord() + OFF_BOTTOM), bandTop + 45);
    // A click on the field's label goes to the field.
    wnd->SetScrollPosition(0, 0);
    wnd->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(20, 15));
    EXPECT_EQ(wnd->CurrentRecord(), fields[0]);
    EXPECT_TRUE(wnd->IsEditing());
}

// A click on a field's note or bookkeeper mark opens the mark's menu for that
// field: the field being edited is committed first, as a click on the marked
// field would, and the chosen command acts on the marked field.
TEST_F(FieldEngine, AMarksMenuActsOnTheMarkedFieldAfterCommittingTheEditedOne) {
    Open(Layout());
    Num(2, 1) = 41250;
    Status(2, 1) = FIELD_BOOKKEEPER;
    Status(2, 2) = FIELD_HAS_NOTE;
    Pump();
    auto clickMark = [&](WORD record) {
        for (const auto& spot : wnd->GetPainter().HotSpots()) {
            if (spot.record != record)
                continue;
            const int x = spot.rect.left + 1 - wnd->GetFormHeader()->scrollX;
            const int y = spot.rect.top + 1 - wnd->GetFormHeader()->scrollY;
            wnd->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
            Pump();
            return;
        }
        ADD_FAILURE() << "no mark on record " << record;
    };
    Click(fText);
    Type("Harbor");
    std::vector<int> items;
    DialogDriver::Script({[&] {
        items.push_back(wnd->GetMarkerMenuItems());
        platform::Desktop::Key(VK_DOWN); // the one item: Bookkeeper
        platform::Desktop::Key(VK_RETURN);
    }});
    wnd->bookkeeper.flags = 3;
    wnd->bookkeeper.total = 413;
    clickMark(fNum0);
    EXPECT_EQ(Txt(1, 1), "Harbor"); // committed before the menu
    EXPECT_EQ(wnd->bookkeeperKey, "MOD_BD 012 002 002 001");
    EXPECT_EQ(items, std::vector<int>{1});
    EXPECT_TRUE(rec.Logged("Flag 2 1 16 1"));
    EXPECT_FALSE(rec.Logged("Flag 1 1 16 1"));
    EXPECT_EQ(wnd->SendMessage(WM_FORM_GETFIELDID), num0);
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);

    // The note mark of the other number field, chosen while the text field
    // is current, writes that field's note.
    Click(fText);
    rec.log.clear();
    DialogDriver::Script({[] {
        platform::Desktop::Key(VK_DOWN); // the one item: Note
        platform::Desktop::Key(VK_RETURN);
    }});
    wnd->noteAnswer = 0;
    clickMark(fNum2);
    EXPECT_TRUE(rec.Logged("Flag 2 2 4 0"));
    EXPECT_FALSE(rec.Logged("Flag 1 1 4 0"));
    EXPECT_EQ(wnd->SendMessage(WM_FORM_GETFIELDID), num2);
}

// An identification number takes nine digits, or eleven free positions when
// its first character is no digit ("Applied"); the first character typed
// picks the picture, and a switch back to digits works the same way.
TEST_F(FieldEngine, IdentificationNumbersSwitchPictureByTheirFirstCharacter) {
    const WORD ssn = rec.AddField(form, "SSN", 4);
    WevBuilder b(600, 400);
    const WORD fSsn = b.Field(TYPE_ID_NUMBER, 11, {100, 10, 300, 26}, ssn, 1);
    const WORD fEnd = b.EndStop({10, 40, 30, 50});
    b.Chain({fSsn, fEnd});
    b.SetFirstField(fSsn);
    Open(b.Build());
    rec.SetText(form, 2, 4, 1, "123456789");
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Applied", "Applied"},
        {"987654321", "987654321"},
        {"N/A", "N/A"},
    };
    for (const Case& c : cases) {
        Click(fSsn);
        ASSERT_TRUE(wnd->IsEditing()) << c.typed;
        Type(c.typed);
        Tab();
        EXPECT_EQ(Txt(4, 1), c.stored) << c.typed;
        EXPECT_TRUE(MessageBoxScript::Shown().empty()) << c.typed;
    }
}

// The editor over a field shows its value from the start whenever it fits,
// however the field was entered: the picture pads it with blanks to the
// field's width, which must not scroll it away.
TEST_F(FieldEngine, TheEditorShowsAValueThatFitsFromItsStart) {
    const WORD name = rec.AddField(form, "LONG", 1);
    WevBuilder b(600, 400);
    const WORD fName = b.Field(TYPE_TEXT_FIELD, 60, {100, 10, 300, 26}, name, 2);
    const WORD fOther = b.Field(TYPE_TEXT_FIELD, 8, {100, 40, 140, 56}, text, 1);
    const WORD fEnd = b.EndStop({10, 70, 30, 80});
    b.Chain({fName, fOther, fEnd});
    b.SetFirstField(fName);
    Open(b.Build());
    rec.SetText(form, 2, 1, 2, "Harbor Light Catering");
    rec.SetText(form, 2, 1, 1, "Bay");
    Click(fOther);
    Click(fName);
    Pump();
    CFieldEdit& editor = wnd->GetEditor();
    // Where the first character is drawn: the left margin when not scrolled.
    auto firstX = [&] {
        return static_cast<short>(LOWORD(editor.SendMessage(EM_POSFROMCHAR, 0, 0)));
    };
    // Not scrolled: the first character stands at the editor's left margin.
    RECT margins{};
    editor.SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&margins));
    const short start = firstX();
    ASSERT_EQ(start, margins.left);
    int selStart = -1, selEnd = -1;
    editor.GetSel(selStart, selEnd);
    EXPECT_EQ(selStart, 0);
    EXPECT_EQ(selEnd, editor.GetDisplayText().GetLength()); // all of it selected
    Tab();
    ASSERT_EQ(wnd->CurrentRecord(), fOther);
    platform::Desktop::KeyDown(VK_SHIFT);
    Pump();
    Tab();
    platform::Desktop::KeyUp(VK_SHIFT);
    Pump();
    ASSERT_EQ(wnd->CurrentRecord(), fName);
    EXPECT_EQ(firstX(), start);
    editor.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(firstX(), start);
    // A value longer than the field still shows where the caret is.
    Click(fOther);
    Type("Bayside");
    Click(fName);
    Type(std::string(50, 'W'));
    EXPECT_LT(firstX(), start);
}

// The editor lies over the field it edits: inside a boxed field's outline,
// which stays drawn, above an underline, and with a number at the field's
// right end where the page draws it, a text at the value's indent.
TEST_F(FieldEngine, TheEditorLiesInsideTheFieldsFrameWithTheValueWhereThePageHasIt) {
    WevBuilder b(600, 400);
    const WORD fBoxed = b.Field(TYPE_NUMBER, 12, {100, 30, 300, 46}, num2, 2, 0, 2, 0, 0x04);
    const WORD fLined = b.Field(TYPE_TEXT_FIELD, 20, {100, 60, 300, 76}, text, 1, 0, 0, 0, 0x08);
    const WORD fEnd = b.EndStop({10, 90, 30, 100});
    b.Chain({fBoxed, fLined, fEnd});
    b.SetFirstField(fBoxed);
    Open(b.Build());
    Num(2, 2) = 2250000;
    rec.SetText(form, 2, 1, 1, "Bay");
    CFieldEdit& editor = wnd->GetEditor();
    auto placed = [&] {
        CRect r;
        editor.GetWindowRect(&r);
        wnd->ScreenToClient(&r);
        return r;
    };
    auto charX = [&](int i) {
        CPoint p(static_cast<short>(LOWORD(editor.SendMessage(EM_POSFROMCHAR, i, 0))), 0);
        editor.ClientToScreen(&p);
        wnd->ScreenToClient(&p);
        return p.x;
    };
    auto black = [](int x, int y) { return platform::Desktop::Pixel(x, y) == RGB(0, 0, 0); };

    Click(fBoxed);
    wnd->Invalidate();
    Pump();
    ASSERT_EQ(wnd->CurrentRecord(), fBoxed);
    ASSERT_TRUE(wnd->IsEditing());
    // The mark cell at the value's origin stays clear of the editor.
    const int markCell = wnd->GetPainter().MarkCellWidth();
    ASSERT_GT(markCell, 0);
    CRect r = placed();
    EXPECT_GE(r.left, 100 + markCell);
    EXPECT_GT(r.top, 30);
    EXPECT_LE(r.right, 300);
    EXPECT_LE(r.bottom, 46);
    EXPECT_GT(r.Width(), 150); // over the whole field, not a few characters of it
    // The outline is drawn around the editor on all four sides.
    EXPECT_TRUE(black(100, 38));
    EXPECT_TRUE(black(300, 38));
    EXPECT_TRUE(black(200, 30));
    EXPECT_TRUE(black(200, 46));
    // "22,500.00" ends at the field's right, as on the page; its padding
    // blanks do not push it left.
    CString shown = editor.GetDisplayText();
    shown.TrimRight();
    const int length = shown.GetLength();
    ASSERT_EQ(length, 9);
    EXPECT_GE(charX(length), 296);
    EXPECT_LE(charX(length), 300);
    EXPECT_GT(charX(0), 200);

    Tab();
    Pump();
    ASSERT_EQ(wnd->CurrentRecord(), fLined);
    r = placed();
    EXPECT_EQ(r.left, 100 + markCell);
    EXPECT_LE(r.bottom, 76);
    EXPECT_TRUE(black(200, 76)); // the underline
    // A text starts where the page draws it: after the mark cell.
    EXPECT_LE(charX(0), 100 + markCell + 2);
}

} // namespace field_engine_test
