/*
 * Checks that dialog scripts are parsed into templates with the styles a resource compiler would
 * give, and that dialog units convert to pixels correctly. Some tests load scripts by name or
 * number from registered program resources, where failures come back as error text. Others pass
 * script text straight to FromScript, which throws RcScriptError on bad input. The expected styles
 * are full numeric values, so a missing default bit or a stray one makes a test fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Resource.h"
#include "platform/stdcontrols/DialogTemplate.h"
#include "platform/stdcontrols/DialogUnits.h"
#include "platform/window/RcScript.h"

// Generated from platform/testing/programres by qor_embed_resources.
const QOR_RESOURCE_TABLE* TestProgramResources();

using platform::DialogItemTemplate;
using platform::DialogTemplate;
using platform::DialogUnits;

namespace dialog_template_test {

// The resource table is registered globally, so it has to be in place before Load and is cleared
// afterwards to keep one test from affecting the next.
struct ProgramDialogs : ::testing::Test {
    void SetUp() override { platform::RegisterProgramResources(TestProgramResources()); }
    void TearDown() override { platform::RegisterProgramResources(nullptr); }
};

// Wraps one statement in a minimal dialog. If nothing was parsed it returns an empty item, so the
// caller's checks fail instead of reading past the end of the list.
DialogItemTemplate OneControl(const std::string& statement) {
    DialogTemplate t =
        DialogTemplate::FromScript("DIALOG 0, 0, 100, 50\nBEGIN\n" + statement + "\nEND\n", "t");
    EXPECT_EQ(t.items.size(), 1u) << statement;
    return t.items.empty() ? DialogItemTemplate{} : t.items[0];
}

TEST_F(ProgramDialogs, ReadsATemplateAsTheResourceCompilerWould) {
    DialogTemplate t;
    std::string error;
    ASSERT_TRUE(DialogTemplate::Load(nullptr, MAKEINTRESOURCE(164), t, error)) << error;
    EXPECT_EQ(t.style,
              0x80C800C0u); // DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT
    EXPECT_EQ(t.caption, "Select Internet Browser");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.faceName, "MS Sans Serif");
    EXPECT_EQ(t.cx, 256);
    EXPECT_EQ(t.cy, 89);
    EXPECT_FALSE(t.extended);
    // The loop below indexes seven items, so a wrong count must stop the test here.
    ASSERT_EQ(t.items.size(), 7u);

    struct Want {
        const char* className;
        int id;
        DWORD style;
        short x, y, cx, cy;
        const char* text;
    };
    // Each style starts from 0x50000000, WS_CHILD | WS_VISIBLE. The edit's 0x50810080 adds
    // WS_BORDER, WS_TABSTOP and ES_AUTOHSCROLL. The first item is an icon, whose text holds the
    // resource number "128".
    const Want want[] = {
        {"Static", -1, 0x50000003, 17, 15, 20, 20, "128"},
        {"Static", -1, 0x50020000, 46, 15, 181, 23,
         "To link to your internet browser,  enter the location."},
        {"Edit", 1002, 0x50810080, 17, 42, 218, 14, ""},
        {"Button", 1, 0x50010001, 13, 68, 50, 14, "OK"},
        {"Button", 2, 0x50010000, 71, 68, 50, 14, "Cancel"},
        {"Button", 0xE146, 0x50010000, 127, 68, 50, 14, "Help"},
        {"Button", 1219, 0x50000000, 186, 68, 50, 14, "Browse"},
    };
    for (size_t i = 0; i < 7; ++i) {
        const DialogItemTemplate& item = t.items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(item.className, want[i].className);
        EXPECT_EQ(item.id, want[i].id);
        EXPECT_EQ(item.style, want[i].style);
        EXPECT_EQ(item.x, want[i].x);
        EXPECT_EQ(item.y, want[i].y);
        EXPECT_EQ(item.cx, want[i].cx);
        EXPECT_EQ(item.cy, want[i].cy);
        EXPECT_EQ(item.text, want[i].text);
    }
}

TEST_F(ProgramDialogs, DamagedOrMissingTemplatesSayWhy) {
    DialogTemplate t;
    std::string error;
    // A parse error names the dialog and the script line, while an unknown resource is reported by
    // its number. Both reach the caller as false plus text, not as an exception.
    EXPECT_FALSE(DialogTemplate::Load(nullptr, "BROKEN", t, error));
    EXPECT_EQ(error, "dialog BROKEN, line 4: expected ,");
    EXPECT_FALSE(DialogTemplate::Load(nullptr, MAKEINTRESOURCE(999), t, error));
    EXPECT_EQ(error, "dialog 999: no such resource");
}

TEST(DialogTemplateScript, ControlStatementsGiveClassAndStyles) {
    struct Case {
        const char* statement;
        const char* className;
        DWORD style;
        DWORD exStyle;
        int id;
    };
    // Statement defaults are merged with the styles given. LISTBOX adds LBS_NOTIFY and WS_BORDER
    // to LBS_SORT | WS_VSCROLL, giving 0x50A00003. NOT removes a default bit: NOT WS_VISIBLE turns
    // 0x50000000 into 0x40000000. Known class names take their standard spelling, so "button"
    // becomes "Button", while MyClass stays as written.
    const Case cases[] = {
        {"CONTROL \"Go\", 7, \"button\", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 3, 4, "
         "WS_EX_CLIENTEDGE",
         "Button", 0x50010003, 0x200, 7},
        {"CONTROL \"\", 8, MyClass, NOT WS_VISIBLE, 1, 2, 3, 4", "MyClass", 0x40000000, 0, 8},
        {"AUTORADIOBUTTON \"A\", 9, 1, 2, 3, 4, WS_GROUP", "Button", 0x50020009, 0, 9},
        {"LISTBOX 10, 1, 2, 3, 4, LBS_SORT | WS_VSCROLL", "ListBox", 0x50A00003, 0, 10},
        {"COMBOBOX 11, 1, 2, 3, 4, CBS_DROPDOWNLIST | WS_VSCROLL", "ComboBox", 0x50210003, 0, 11},
        {"GROUPBOX \"Box\", IDC_STATIC, 1, 2, 3, 4", "Button", 0x50000007, 0, -1},
        {"CTEXT \"c\", -1, 1, 2, 3, 4, SS_NOPREFIX, WS_EX_STATICEDGE", "Static", 0x50020081,
         0x20000, -1},
        {"SCROLLBAR 12, 1, 2, 3, 4, SBS_VERT", "ScrollBar", 0x50000001, 0, 12},
        {"AUTO3STATE \"3\", 13, 1, 2, 3, 4", "Button", 0x50010006, 0, 13},
        {"EDITTEXT 14, 1, 2, 3, 4, ES_MULTILINE | NOT WS_BORDER", "Edit", 0x50010004, 0, 14},
    };
    for (const Case& c : cases) {
        DialogItemTemplate item = OneControl(c.statement);
        EXPECT_EQ(item.className, c.className) << c.statement;
        EXPECT_EQ(item.style, c.style) << c.statement;
        EXPECT_EQ(item.exStyle, c.exStyle) << c.statement;
        EXPECT_EQ(item.id, c.id) << c.statement;
        // The rows all use coordinates 1, 2, 3, 4, so checking the first and last catches a shift
        // in statements that place the style before or after them.
        EXPECT_EQ(item.x, 1) << c.statement;
        EXPECT_EQ(item.cy, 4) << c.statement;
    }
    // ICON may omit its size, which then stays 0.
    DialogItemTemplate icon = OneControl("ICON \"APPICON\", -1, 5, 6");
    EXPECT_EQ(icon.text, "APPICON");
    EXPECT_EQ(icon.x, 5);
    EXPECT_EQ(icon.cx, 0);
}

TEST(DialogTemplateScript, FrameDefaultsAndExtendedTemplates) {
    // Braces work in place of BEGIN and END, and without a FONT statement the point size is 0.
    DialogTemplate plain = DialogTemplate::FromScript("DIALOG 1, 2, 30, 40 { }", "t");
    EXPECT_EQ(plain.style, 0x80880000u); // WS_POPUP | WS_BORDER | WS_SYSMENU
    EXPECT_EQ(plain.pointSize, 0);
    EXPECT_TRUE(plain.items.empty());

    DialogTemplate captioned = DialogTemplate::FromScript(
        "DIALOG 0, 0, 30, 40\nCAPTION \"Hi\"\nMENU 200\nCLASS \"MyDlg\"\nBEGIN END", "t");
    // CAPTION adds WS_CAPTION to the default frame: 0x80880000 | 0x00C00000 is 0x80C80000.
    EXPECT_EQ(captioned.style, 0x80C80000u);
    EXPECT_EQ(captioned.menu, "200");
    EXPECT_EQ(captioned.className, "MyDlg");

    DialogTemplate ex = DialogTemplate::FromScript(
        "NAME DIALOGEX 0, 0, 30, 40, 77\nSTYLE WS_POPUP\nEXSTYLE WS_EX_TOOLWINDOW\n"
        "FONT 8, \"MS Sans Serif\", 700, 1, 0\nBEGIN END",
        "t");
    EXPECT_TRUE(ex.extended);
    // An explicit STYLE replaces the default frame, so WS_BORDER and WS_SYSMENU are gone. The 0x40
    // is DS_SETFONT, which the FONT statement adds.
    EXPECT_EQ(ex.style, 0x80000040u);
    EXPECT_EQ(ex.exStyle, 0x80u);
    EXPECT_EQ(ex.weight, 700);
    EXPECT_TRUE(ex.italic);

    // In order: a missing coordinate, an unknown statement, no END, a zero font size, a width too
    // large for 16 bits, and a script that is not a dialog.
    const char* bad[] = {
        "DIALOG 0, 0, 1 BEGIN END",
        "DIALOG 0, 0, 1, 1 BEGIN BUTTON \"x\", 1, 0, 0, 1, 1 END",
        "DIALOG 0, 0, 1, 1 BEGIN",
        "DIALOG 0, 0, 1, 1 FONT 0, \"x\" BEGIN END",
        "DIALOG 0, 0, 99999, 1 BEGIN END",
        "MENU BEGIN END",
    };
    for (const char* script : bad)
        EXPECT_THROW(DialogTemplate::FromScript(script, "t"), platform::RcScriptError) << script;
}

TEST(DialogUnitsTest, MappingRoundsEachEdge) {
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height. The right edge is 235 * 6 / 4 = 352.5, so 353, and the bottom is 56 * 13 / 8 = 91.
    // Rounding edges rather than sizes keeps controls that share an edge touching.
    SIZE base{6, 13};
    RECT r = DialogUnits::Map(RECT{17, 42, 235, 56}, base);
    EXPECT_EQ(r.left, 26); // 25.5 rounds up
    EXPECT_EQ(r.top, 68);  // 68.25
    EXPECT_EQ(r.right, 353);
    EXPECT_EQ(r.bottom, 91);
    EXPECT_EQ(DialogUnits::ToPixelsX(-3, base), -5); // halves away from zero
    // The low word holds the width and the high word the height.
    EXPECT_EQ(GetDialogBaseUnits(), static_cast<LONG>(MAKELONG(8, 16)));
}

TEST(DialogUnitsTest, BaseUnitsFollowTheFont) {
    SIZE small = DialogUnits::BaseUnits("MS Sans Serif", 8);
    SIZE large = DialogUnits::BaseUnits("MS Sans Serif", 16);
    // The font's measured size is checked within bounds, not exactly; beyond that only the order
    // matters, larger for 16 points and no narrower for bold.
    EXPECT_GE(small.cx, 5);
    EXPECT_LE(small.cx, 8);
    EXPECT_GE(small.cy, 11);
    EXPECT_LE(small.cy, 16);
    EXPECT_GT(large.cx, small.cx);
    EXPECT_GT(large.cy, small.cy);
    EXPECT_GE(DialogUnits::BaseUnits("MS Sans Serif", 8, 700).cx, small.cx);
}

} // namespace dialog_template_test
