// The sample forms through the stand-in content module, as the program shows
// them: the Startup Interview's layout, several screens tall, scrolled to its
// bottom and painted with the values the module holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "controls/CPickList.h"
#include "controls/util/DaySerial.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "forms/FormDrawing.h"
#include "forms/FormLayout.h"
#include "forms/tests/SampleModuleFixture.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Resource.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"

// Takes values through the sample forms in both directions, from the module to painted text and
// from typed keys back to the module. The plain fixture writes values straight into the holder,
// creates a form window and searches the text a recording device context logged. SampleIncome
// sends clicks and keys through the desktop queue, pumps it until idle and reads the holder back.
// Holder, store and window are shared through the base fixture, so a window must be shown before a
// field is clicked, and saving and reloading gives that window up.
const QOR_RESOURCE_TABLE* QorProgramResources();

namespace sample_forms_test {

// The same form number has to reach both the holder's value calls and the window's constructor, or
// the window would paint a form other than the one filled in.
constexpr WORD kInterview = 109;

class SampleForms : public SampleFormFixture {
protected:
    // The base keeps only the pointer until SetUp registers the class, so the name must outlive
    // the fixture, as a literal does.
    SampleForms() : SampleFormFixture("SampleParent") {}
    // Goes from name to field id to field number, since the value calls take the number and not
    // the id. The text travels as a pointer cast to DWORD_PTR.
    void SetText(const char* name, const char* value) {
        const WORD id = holder.FindFieldId(kInterview, name);
        holder.SetTextValue(kInterview, 1, holder.MapFieldNumber(kInterview, id),
                            reinterpret_cast<DWORD_PTR>(value));
    }
};

TEST_F(SampleForms, StartupInterviewScrolledToItsBottomShowsTheModulesValues) {
    SetText("A6", "Harbor Light Bakery");
    holder.SetPhoneValue(kInterview, 1, 1, reinterpret_cast<DWORD_PTR>("7185550142"));
    // Percents are held in hundredths: 1250 is painted as 12.50 further down.
    holder.SetPercentValue(kInterview, 1, 1, 1250);
    holder.SetNumberValue(kInterview, 1, 1, 8);
    holder.FieldChanged(kInterview, 1, 1);
    // Kept in the fixture's member so that TearDown destroys the window even when an assertion
    // ends the test early.
    wnd = new CFormWnd(&holder, kInterview, 1, 0, 0, 0, nullptr, &res);
    ASSERT_TRUE(wnd->Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                            CRect(0, 0, 640, 400), CWnd::FromHandle(parent), 101, nullptr,
                            nullptr));
    // A null header means the layout was not accepted, and the layout error says why. It has to be
    // an ASSERT because the next line dereferences the pointer.
    ASSERT_NE(wnd->GetFormHeader(), nullptr) << wnd->GetLayoutError().GetString();
    const FormHeader& h = *wnd->GetFormHeader();
    EXPECT_EQ(h.pageRight, 614); // laid out 615 wide
    CRect client;
    wnd->GetClientRect(&client);
    // Being more than two client heights tall, the form's first and last screens cannot overlap.
    // The checks that a value is absent from one of them rest on this.
    ASSERT_GT(h.pageBottom, 2 * client.Height()); // several screens tall

    CRecordingDC top;
    wnd->DrawForm(&top, client);
    // The logged text carries a trailing space inside its quotes, so the search string needs it
    // too.
    EXPECT_NE(top.Text().find("\"Harbor Light Bakery \""), std::string::npos) << top.Text();
    EXPECT_EQ(top.Text().find("12.50"), std::string::npos);

    wnd->SendMessage(WM_VSCROLL, SB_BOTTOM);
    // h refers to the window's live header, so it shows the new scroll position without being
    // fetched again. The last screen starts one client height above the page's bottom.
    EXPECT_EQ(h.scrollY, h.pageBottom - client.Height());
    CRecordingDC bottom;
    wnd->DrawForm(&bottom, client);
    const std::string log = bottom.Text();
    EXPECT_NE(log.find("\"12.50 \""), std::string::npos) << log;
    // The holder was given ten bare digits; the separators are added when the value is painted.
    EXPECT_NE(log.find("\"718 / 555 - 0142 \""), std::string::npos) << log;
    EXPECT_NE(log.find("\"8 \""), std::string::npos) << log;
    // The name sits on the first screen, so finding it here would mean that drawing ignored the
    // scroll position.
    EXPECT_EQ(log.find("Harbor Light"), std::string::npos) << log;
}

constexpr WORD kIncome = 2;

// A user on the sample Business Income Statement: input goes through the
// window system's queue as keys and clicks.
// A text field takes as many characters as its layout width; typed in full
// with ordinary words they stay within the box, on screen and on paper.
TEST_F(SampleForms, EveryTextFieldsFullLengthFitsItsBox) {
    // The sentence must be at least as long as the widest field. A width is masked to six bits, so
    // 63 is the most it can be, and these 111 characters cover that.
    const std::string words = "Harbor Light Bakery and Trading Company of the Northern Coast, "
                              "with every other word a longer one than the last";
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    int checked = 0;
    // Numbers without a stored entry are passed over, so gaps in the range do no harm.
    for (WORD form = 1; form <= 117; ++form) {
        std::string bytes;
        if (!holder.ReadMainEntry(("WEV" + std::to_string(form)).c_str(), bytes))
            continue;
        SCOPED_TRACE("form " + std::to_string(form));
        FormLayout l;
        CString error;
        // ASSERT stops at the first layout that cannot be read, since its records could not be
        // walked. The trace above tells which form it was.
        ASSERT_TRUE(l.Assign(bytes.data(), static_cast<DWORD>(bytes.size()), error))
            << error.GetString();
        for (DWORD r : l.Records()) {
            if (l.GetRecordType(r) != layout::TYPE_TEXT_FIELD)
                continue;
            // The low six bits of a text field's first word hold its width in characters; the mask
            // drops the bits above them.
            const int width = l.Word(r) & 0x3f;
            ASSERT_LE(static_cast<size_t>(width), words.size());
            const CString full(words.substr(0, static_cast<size_t>(width)).c_str());
            CFont* font = CFont::FromHandle(res.Font(l.Byte(r + layout::OFF_FONT)).font);
            CFont* previous = dc.SelectObject(font);
            // The room for text is the field's width less the indent its display style puts before
            // the value. A field from 100 to 300 with an indent of 4 would leave 196 pixels.
            const int box = l.Short(r + layout::OFF_RIGHT) - l.Short(r + layout::OFF_LEFT) -
                            GetValueIndent(l.Byte(r + layout::OFF_DISPLAY));
            // EXPECT rather than ASSERT lets one run report each field that is too narrow, and
            // lets the former font be put back below.
            EXPECT_LE(dc.GetTextExtent(full).cx, box)
                << "field " << l.Word(r + layout::OFF_FIELD_ID) << ": " << full.GetString();
            dc.SelectObject(previous);
            ++checked;
        }
    }
    // Guards against passing with nothing measured, as would happen if no entry could be read or
    // no text field was found.
    EXPECT_GT(checked, 0);
}

// Adds the user's side to the fixture. The helpers address record 1 of the form last shown, so a
// test names only the field.
class SampleIncome : public SampleForms {
protected:
    void Show(WORD form = kIncome) {
        // Set before the window is made, so that the name lookups below and the window mean the
        // same form.
        m_form = form;
        wnd = new CFormWnd(&holder, form, 1, 0, 0, 0, nullptr, &res);
        ASSERT_TRUE(wnd->Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, 640, 400), CWnd::FromHandle(parent), 101, nullptr,
                                nullptr));
        ASSERT_NE(wnd->GetFormHeader(), nullptr) << wnd->GetLayoutError().GetString();
        // Keys go to the window with the focus, and the pump lets pending messages finish before a
        // test starts typing.
        wnd->SetFocus();
        platform::Desktop::PumpUntilIdle();
    }
    WORD Field(const char* name) { return holder.FindFieldId(m_form, name); }
    // The window finds and reports fields by id, while the holder's value calls want the number
    // this returns; the two must not be exchanged.
    WORD Number(const char* name) { return holder.MapFieldNumber(m_form, Field(name)); }
    LONG Value(const char* name) { return holder.GetNumberValue(m_form, 1, Number(name)); }
    // Looks the status up among the number fields, so it suits amount lines such as L1 and not
    // text or date fields.
    BYTE Status(const char* name) {
        return holder.GetFieldStatus(m_form, 1, FIELD_NUMBER, Number(name));
    }
    // The caller names the kind because each has its own getter. A kind not listed here leaves the
    // zeroed buffer alone and gives an empty string.
    std::string Text(const char* name, BYTE type) {
        char value[128] = {};
        const WORD n = Number(name);
        if (type == FIELD_TEXT)
            holder.GetTextValue(m_form, 1, n, value, sizeof value);
        else if (type == FIELD_SSN)
            holder.GetSSNValue(m_form, 1, n, value, sizeof value);
        else if (type == FIELD_PHONE)
            holder.GetPhoneValue(m_form, 1, n, value, sizeof value);
        else if (type == FIELD_PICK)
            holder.GetPickValue(m_form, 1, n, value, sizeof value);
        return value;
    }
    // Clicks the middle of the field as a user would, scrolling first if it is out of view.
    // Clicking another field is also how a test leaves the one being edited.
    void ClickField(const char* name) {
        const WORD record = wnd->FindFieldRecord(1, Field(name), 0, 0);
        const FormLayout& l = wnd->GetFormHeader()->layout;
        const int top = l.Short(record + layout::OFF_TOP);
        const FormHeader& h = *wnd->GetFormHeader();
        // A field counts as visible when its top and the 20 pixels below it lie in the client
        // area. With 400 pixels showing from 0, a top of 500 fails (520 > 400) and the form is
        // scrolled to 460, leaving the field 40 pixels down.
        if (top < h.scrollY || top + 20 > h.scrollY + h.clientHeight) {
            wnd->SetScrollPosition(0, top - 40);
            platform::Desktop::PumpUntilIdle();
        }
        // Layout positions are measured from the form's top, so the scroll offset is subtracted to
        // get a client position. It is read again here because the scrolling above may have
        // changed it: a middle of 508 scrolled by 460 is clicked at 48.
        const POINT p = platform::Desktop::ScreenPoint(
            wnd->m_hWnd,
            (l.Short(record + layout::OFF_LEFT) + l.Short(record + layout::OFF_RIGHT)) / 2,
            (l.Short(record + layout::OFF_TOP) + l.Short(record + layout::OFF_BOTTOM)) / 2 -
                wnd->GetFormHeader()->scrollY);
        platform::Desktop::Click(p.x, p.y);
        platform::Desktop::PumpUntilIdle();
    }
    void Type(const std::string& text) {
        platform::Desktop::Type(text);
        // Input is only queued by the call above; pumping makes its effects visible to the check
        // that follows. Key does the same.
        platform::Desktop::PumpUntilIdle();
    }
    void Key(UINT vk, int modifiers = platform::Desktop::None) {
        platform::Desktop::Key(vk, modifiers);
        platform::Desktop::PumpUntilIdle();
    }
    // Draws the window's current state at its current scroll position into a log, so a value
    // scrolled out of view is not to be expected in it.
    std::string Painted() {
        CRect client;
        wnd->GetClientRect(&client);
        CRecordingDC dc;
        wnd->DrawForm(&dc, client);
        return dc.Text();
    }
    // The form closed, the business saved and the module loaded again over
    // the same store; the caller reads the state back.
    void SaveAndReload() {
        // The window works through the holder, so it goes before the module is unloaded. Clearing
        // the pointer keeps TearDown from destroying it a second time.
        wnd->DestroyWindow();
        wnd = nullptr;
        // Must come before Unload, while the module still holds the values. A failed ASSERT leaves
        // only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(holder.SaveState());
        holder.Unload();
        const CString library = PathResolver::ToWindows(QOR_FORMS_BIN_DIR) + "\\QORMOD.DLL";
        ASSERT_TRUE(holder.Load(library));
        // Only binds the store again; values come back when the caller runs LoadState.
        holder.BindDocument(&store);
    }
    // With QOR_FORMS_SHOTS set, the screen as the user sees it is kept.
    void Shot(const char* name) {
        if (const char* dir = std::getenv("QOR_FORMS_SHOTS"))
            platform::Desktop::SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    WORD m_form = kIncome;
};

TEST_F(SampleIncome, TypedLinesRecalculateAndAnOverrideSurvivesSaving) {
    Show();
    ClickField("L1");
    ASSERT_EQ(wnd->SendMessage(WM_FORM_GETFIELDID), Field("L1"));
    ASSERT_TRUE(wnd->IsEditing());
    Type("1000");
    Key(VK_TAB);
    Type("250");
    Shot("income-typing");
    Key(VK_TAB);
    // Line 3 is worked out and shown, in whole dollars as the lines are;
    // the window stands on it.
    EXPECT_EQ(Value("L1"), 1000);
    EXPECT_EQ(Value("L2"), 250);
    // 1000 less 250.
    EXPECT_EQ(Value("L3"), 750);
    EXPECT_EQ(wnd->SendMessage(WM_FORM_GETFIELDID), Field("L3"));
    EXPECT_FALSE(wnd->IsEditing());
    EXPECT_NE(Painted().find("\"750 \""), std::string::npos) << Painted();
    Shot("income-recalculated");

    // F7 asks, Yes lets the user type over the calculation.
    platform::MessageBoxScript::Reset();
    // The answer is queued first because the question is asked and answered inside the SendMessage
    // below.
    platform::MessageBoxScript::Answer(IDYES);
    wnd->SendMessage(WM_COMMAND, 1239);
    ASSERT_EQ(platform::MessageBoxScript::Shown().size(), 1u);
    ASSERT_TRUE(wnd->IsEditing());
    Type("800");
    Shot("income-override-typed");
    Key(VK_TAB);
    EXPECT_EQ(Value("L3"), 800);
    // The mask picks out one flag, so other status bits do not disturb the comparison.
    EXPECT_EQ(Status("L3") & FIELD_OVERRIDDEN, FIELD_OVERRIDDEN);
    // The line that depends on L3 must follow the typed 800 and not the calculated 750.
    EXPECT_EQ(Value("L5"), 800 - Value("L4"));

    // Shift+F7 on the field gives the calculation back.
    ClickField("L3");
    // Once overridden, the field opens for editing on a plain click, unlike the calculated field
    // the user tabbed onto above.
    ASSERT_TRUE(wnd->IsEditing());
    wnd->SendMessage(WM_COMMAND, 282);
    EXPECT_EQ(Status("L3") & FIELD_OVERRIDDEN, 0);
    EXPECT_EQ(Value("L3"), 750);
    // Override again, and mark line 1 estimated.
    platform::MessageBoxScript::Answer(IDYES);
    wnd->SendMessage(WM_COMMAND, 1239);
    Type("900");
    Key(VK_TAB);
    // The command below acts on the field the window stands on, so the window has to be moved back
    // to L1 first.
    ClickField("L1");
    wnd->SendMessage(WM_COMMAND, 283);
    EXPECT_EQ(Status("L1") & FIELD_ESTIMATED, FIELD_ESTIMATED);
    EXPECT_EQ(wnd->GetFormHeader()->changed, 1);
    Shot("income-overridden");

    // Saved and read back, the values and flags are as they were.
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    // Zero before LoadState proves the values checked below come from the store and were not left
    // over in the module.
    EXPECT_EQ(Value("L3"), 0);
    ASSERT_TRUE(holder.LoadState());
    EXPECT_EQ(Value("L1"), 1000);
    // Still 900, so loading did not put the calculated 750 over the override.
    EXPECT_EQ(Value("L3"), 900);
    EXPECT_EQ(Status("L3") & FIELD_OVERRIDDEN, FIELD_OVERRIDDEN);
    EXPECT_EQ(Status("L1") & FIELD_ESTIMATED, FIELD_ESTIMATED);
}

TEST_F(SampleIncome, EveryKindOfFieldOfTheStartupInterviewTakesWhatIsTyped) {
    Show(kInterview);
    platform::MessageBoxScript::Reset();
    ClickField("A6");
    Type("Harbor Light");
    // No Tab is needed between fields: clicking the next one stores what was typed in the last.
    ClickField("ID1");
    Type("123456789");
    ClickField("MAR"); // a click ticks a check
    ClickField("A112");
    ClickField("A111"); // choosing another option clears the first
    ClickField("A118");
    Type("8");
    ClickField("A130");
    Type("7185550142");
    ClickField("A131");
    Type("2/30/97");
    Key(VK_TAB);
    // The impossible date is refused with the field's own message.
    ASSERT_EQ(platform::MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageBoxScript::Shown()[0].text,
              "The date entered is out of range or in\nan invalid format.  Please enter a "
              "valid\ndate.  For example, 11/15/97.");
    // A refused entry keeps the window on its field, so the next text typed replaces it without
    // another click.
    EXPECT_EQ(wnd->SendMessage(WM_FORM_GETFIELDID), Field("A131"));
    Type("4/1/26");
    Key(VK_TAB);
    ClickField("A132");
    // One above the upper limit, to reach the range message.
    Type("101");
    Key(VK_TAB);
    ASSERT_EQ(platform::MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(platform::MessageBoxScript::Shown()[1].text,
              "Number out of range.  The valid range\nis from 0 to 100.");
    Type("12.5");
    Key(VK_TAB);
    // F8 on the business type opens its pick list; the item chosen is
    // stored as the part before ": ".
    platform::RegisterProgramResources(QorProgramResources());
    // The dialog resources registered just above serve the pick list; the fixture's TearDown takes
    // them away again.
    ClickField("A82");
    ASSERT_TRUE(wnd->IsEditing());
    std::string caption;
    // The steps are queued before F8 because they run while the dialog is open, inside Key. The
    // first writes to caption by reference, which is sound since caption outlives that call.
    platform::DialogDriver::Script(
        {[&] {
             char text[64] = {};
             ::GetWindowText(platform::DialogDriver::Active(), text, sizeof text);
             caption = text;
             platform::DialogDriver::Choose(CPickList::kComboId, "Service");
         },
         [] { platform::DialogDriver::Click(IDOK); }});
    Key(VK_F8);
    // Nothing left over shows that the dialog did open and both steps ran.
    EXPECT_EQ(platform::DialogDriver::StepsLeft(), 0);
    EXPECT_EQ(caption, "Type of Business");
    Key(VK_TAB);
    Shot("interview-typed");
    // Still the two refusals from above, so no later entry was rejected.
    EXPECT_EQ(platform::MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(Text("A82", FIELD_PICK), "Service");

    EXPECT_EQ(Text("A6", FIELD_TEXT), "Harbor Light");
    EXPECT_EQ(Text("ID1", FIELD_SSN), "123456789");
    EXPECT_EQ(holder.GetCheckValue(kInterview, 1, Number("MAR")), 1);
    // The two options were clicked in the order A112, A111, so only the later one may remain set.
    EXPECT_EQ(holder.GetCheck2Value(kInterview, 1, Number("A111")), 1);
    EXPECT_EQ(holder.GetCheck2Value(kInterview, 1, Number("A112")), 0);
    EXPECT_EQ(Value("A118"), 8);
    EXPECT_EQ(Text("A130", FIELD_PHONE), "7185550142");
    // Typed month first, but DateToSerial takes the day first: 4/1/26 is day 1, month 4, with 26
    // read as 2026.
    EXPECT_EQ(static_cast<int>(holder.GetDateValue(kInterview, 1, Number("A131"))),
              DateToSerial(1, 4, 2026));
    // 12.5 typed becomes 1250 hundredths.
    EXPECT_EQ(holder.GetPercentValue(kInterview, 1, Number("A132")), 1250u);

    // Saved and read back.
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    ASSERT_TRUE(holder.LoadState());
    EXPECT_EQ(Text("A6", FIELD_TEXT), "Harbor Light");
    EXPECT_EQ(Text("A130", FIELD_PHONE), "7185550142");
    EXPECT_EQ(holder.GetCheck2Value(kInterview, 1, Number("A111")), 1);
    EXPECT_EQ(holder.GetPercentValue(kInterview, 1, Number("A132")), 1250u);
    EXPECT_EQ(Text("A82", FIELD_PICK), "Service");
}

// A date typed with its year in full is taken whole, not cut to a year of
// another century, and comes back whole when the field is entered again.
TEST_F(SampleIncome, ADateTypedWithItsYearInFullIsKeptWhole) {
    Show();
    platform::MessageBoxScript::Reset();
    // One year in each century, so that cutting either to two digits and guessing the century
    // would show in at least one case.
    const struct {
        const char* typed;
        int day, month, year;
    } cases[] = {{"12/31/2026", 31, 12, 2026}, {"11/15/1940", 15, 11, 1940}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both rounds click the same spot, so the clock is moved on to keep the second click from
        // pairing with an earlier one.
        platform::Desktop::Advance(1000);
        ClickField("B4");
        ASSERT_TRUE(wnd->IsEditing());
        Type(c.typed);
        Key(VK_TAB);
        EXPECT_TRUE(platform::MessageBoxScript::Shown().empty());
        // In the second round the date typed must have replaced the one left by the first.
        EXPECT_EQ(static_cast<int>(holder.GetDateValue(kIncome, 1, Number("B4"))),
                  DateToSerial(c.day, c.month, c.year));
    }
    // 1940 would read back as 2040 in two digits, so it keeps all four.
    EXPECT_NE(Painted().find("\"11/15/1940 \""), std::string::npos) << Painted();
    platform::Desktop::Advance(1000); // a click of its own, not a double click
    ClickField("B4");
    ASSERT_TRUE(wnd->IsEditing());
    CString text;
    wnd->GetEditor().GetText(text, TRUE);
    EXPECT_EQ(std::string(text.GetString()), "11/15/1940");
    // The header's own copy of the entry must match the text in the editor.
    EXPECT_STREQ(wnd->GetFormHeader()->entry, "11/15/1940");
    Shot("income-date");
}

} // namespace sample_forms_test
