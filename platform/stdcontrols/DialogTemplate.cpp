/*
 * Turns the text of a DIALOG or DIALOGEX resource script into a DialogTemplate. Load finds the
 * resource entry in a module and hands its bytes to FromScript, which reads the heading, the
 * optional statements, and then one control after another until the block ends. The parsing
 * functions share one RcScript and move it forward as they read, so the order of their calls is
 * the grammar itself. A syntax error travels out of the parser as an RcScriptError, which Load
 * turns into a false return and a message.
 */
#include "platform/stdcontrols/DialogTemplate.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Resource.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/RcScript.h"
#include "platform/window/WinStyles.h"

namespace platform {

namespace {

// Which operands open a statement: Text has a string or name before the id, NoText begins with the
// id, and Icon is like Text but may leave out its size.
enum class Form { Text, NoText, Icon };

struct Statement {
    const char* keyword;
    const char* className;
    DWORD style;
    Form form;
};

// ParseControl adds WS_CHILD | WS_VISIBLE to whichever row matches, so the styles here hold just
// what sets a keyword apart.
const Statement kStatements[] = {
    {"LTEXT", "Static", SS_LEFT | WS_GROUP, Form::Text},
    {"RTEXT", "Static", SS_RIGHT | WS_GROUP, Form::Text},
    {"CTEXT", "Static", SS_CENTER | WS_GROUP, Form::Text},
    {"ICON", "Static", SS_ICON, Form::Icon},
    {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, Form::Text},
    {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, Form::Text},
    {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, Form::Text},
    {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, Form::Text},
    {"STATE3", "Button", BS_3STATE | WS_TABSTOP, Form::Text},
    {"AUTO3STATE", "Button", BS_AUTO3STATE | WS_TABSTOP, Form::Text},
    {"RADIOBUTTON", "Button", BS_RADIOBUTTON, Form::Text},
    {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON, Form::Text},
    {"GROUPBOX", "Button", BS_GROUPBOX, Form::Text},
    {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, Form::NoText},
    {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER, Form::NoText},
    {"COMBOBOX", "ComboBox", CBS_SIMPLE | WS_TABSTOP, Form::NoText},
    {"SCROLLBAR", "ScrollBar", SBS_HORZ, Form::NoText},
};

// The window system's own classes go by one spelling; others stay as written.
std::string CanonicalClass(const std::string& name) {
    static const char* const kClasses[] = {"Button",  "Edit",     "Static",
                                           "ListBox", "ComboBox", "ScrollBar"};
    // Case is ignored in the comparison, so "BUTTON" comes back as "Button" and later code can
    // compare the spelling exactly.
    for (const char* c : kClasses)
        if (cp1252::CompareNoCase(name.c_str(), c) == 0)
            return c;
    return name;
}

// The range is checked while the value is still a long; 40000 fails here, where a bare cast to
// short would turn it into -25536.
short Coordinate(RcScript& s) {
    long v = s.Expression();
    if (v < -32768 || v > 32767)
        s.Fail("coordinate out of range");
    return static_cast<short>(v);
}

void Rect(RcScript& s, DialogItemTemplate& item) {
    item.x = Coordinate(s);
    s.Expect(",");
    item.y = Coordinate(s);
    s.Expect(",");
    item.cx = Coordinate(s);
    s.Expect(",");
    item.cy = Coordinate(s);
}

// "[, style [, exstyle]]" after a control's rectangle.
void TrailingStyles(RcScript& s, DialogItemTemplate& item) {
    if (s.Accept(",")) {
        // The statement's default style goes in as the starting value, so it must already be in
        // the item. For an LTEXT, "NOT WS_GROUP" clears that one bit and keeps the rest.
        item.style = static_cast<DWORD>(s.Expression(static_cast<long>(item.style)));
        if (s.Accept(","))
            item.exStyle = static_cast<DWORD>(s.Expression());
    }
}

// Reads one control statement and leaves the script just behind it. CONTROL names its class itself
// and has its style before the rectangle; the short keywords take class and style from kStatements
// and may add styles after the rectangle.
DialogItemTemplate ParseControl(RcScript& s) {
    DialogItemTemplate item;
    if (s.Accept("CONTROL")) {
        item.text = s.NameOrString();
        s.Expect(",");
        item.id = static_cast<int>(s.Expression());
        s.Expect(",");
        item.className = CanonicalClass(s.NameOrString());
        s.Expect(",");
        // Starting from WS_CHILD | WS_VISIBLE lets a CONTROL list just its own bits, while NOT
        // WS_VISIBLE can still hide it.
        item.style = static_cast<DWORD>(s.Expression(static_cast<long>(WS_CHILD | WS_VISIBLE)));
        s.Expect(",");
        Rect(s, item);
        if (s.Accept(","))
            item.exStyle = static_cast<DWORD>(s.Expression());
        return item;
    }
    for (const Statement& st : kStatements) {
        if (!s.Accept(st.keyword))
            continue;
        item.className = st.className;
        item.style = st.style | WS_CHILD | WS_VISIBLE;
        if (st.form != Form::NoText) {
            item.text = s.NameOrString();
            s.Expect(",");
        }
        item.id = static_cast<int>(s.Expression());
        s.Expect(",");
        if (st.form == Form::Icon) {
            item.x = Coordinate(s);
            s.Expect(",");
            item.y = Coordinate(s);
            // An ICON may stop after x and y, which leaves cx and cy at 0. Once a size begins both
            // numbers are required, and styles can follow only a size.
            if (s.Accept(",")) {
                item.cx = Coordinate(s);
                s.Expect(",");
                item.cy = Coordinate(s);
                TrailingStyles(s, item);
            }
        } else {
            Rect(s, item);
            TrailingStyles(s, item);
        }
        return item;
    }
    // No keyword matched. Fail leaves by exception, so no half-filled item reaches the caller.
    s.Fail("expected a control statement");
}

} // namespace

DialogItemTemplate DialogItemTemplate::Make(const char* className, const char* text, int id,
                                            DWORD style, short x, short y, short cx, short cy) {
    DialogItemTemplate i;
    i.className = className;
    i.text = text;
    i.id = id;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = x;
    i.y = y;
    i.cx = cx;
    i.cy = cy;
    return i;
}

DialogTemplate DialogTemplate::FromScript(const std::string& script, const std::string& what) {
    RcScript s(script, what);
    DialogTemplate t;
    // an optional name before the keyword, as a resource script has it
    auto keyword = [&]() {
        // The assignment doubles as the result: taking DIALOGEX records the extended form and
        // returns true in one step.
        if (s.Accept("DIALOGEX"))
            return t.extended = true;
        return s.Accept("DIALOG");
    };
    // If no keyword comes first, the script opens with the resource's name. It is read and
    // dropped, and then the keyword has to follow.
    if (!keyword()) {
        s.NameOrString();
        if (!keyword())
            s.Fail("expected DIALOG or DIALOGEX");
    }
    for (const char* option :
         {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD", "LOADONCALL"})
        while (s.Accept(option)) {
        }
    // A scratch item lets the dialog's frame go through the same Rect and range checks as a
    // control's.
    DialogItemTemplate frame;
    Rect(s, frame);
    if (t.extended && s.Accept(","))
        s.Expression(); // help id
    t.x = frame.x;
    t.y = frame.y;
    t.cx = frame.cx;
    t.cy = frame.cy;
    bool styled = false;
    // The statements may come in any order, and a repeated one overwrites the earlier value. The
    // first word that is none of them ends the loop and must open the control block.
    for (;;) {
        if (s.Accept("STYLE")) {
            t.style = static_cast<DWORD>(s.Expression());
            styled = true;
        } else if (s.Accept("EXSTYLE")) {
            t.exStyle = static_cast<DWORD>(s.Expression());
        } else if (s.Accept("CAPTION")) {
            t.caption = s.String();
        } else if (s.Accept("FONT")) {
            long size = s.Expression();
            // Zero has to be refused here because a pointSize of 0 means that there was no FONT
            // statement.
            if (size <= 0 || size > 144)
                s.Fail("font size out of range");
            t.pointSize = static_cast<int>(size);
            s.Expect(",");
            t.faceName = s.String();
            // Weight, italic and character set are nested, so italic can be given only after a
            // weight. The character set is read to get past it and is not kept.
            if (s.Accept(",")) {
                t.weight = static_cast<int>(s.Expression());
                if (s.Accept(",")) {
                    t.italic = s.Expression() != 0;
                    if (s.Accept(","))
                        s.Expression(); // character set
                }
            }
        } else if (s.Accept("MENU")) {
            t.menu = s.NameOrString();
        } else if (s.Accept("CLASS")) {
            t.className = s.NameOrString();
        } else if (s.Accept("LANGUAGE")) {
            s.Expression();
            s.Expect(",");
            s.Expression();
        } else if (s.Accept("CHARACTERISTICS") || s.Accept("VERSION")) {
            s.Expression();
        } else {
            break;
        }
    }
    // A flag is used rather than a test for zero, so that an explicit "STYLE 0" is not replaced by
    // the default.
    if (!styled)
        t.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    // This comes after the default is chosen, so the bit is added either way: a caption without
    // STYLE gives WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION.
    if (!t.caption.empty())
        t.style |= WS_CAPTION;
    if (t.pointSize)
        t.style |= DS_SETFONT;
    s.ExpectBlockStart();
    while (!s.AcceptBlockEnd()) {
        // Testing for the end before each control makes a script that was cut short report its
        // missing END rather than an unknown control.
        if (s.AtEnd())
            s.Fail("END missing");
        t.items.push_back(ParseControl(s));
    }
    if (!s.AtEnd())
        s.Fail("text after the dialog's END");
    return t;
}

// `out` is assigned after parsing has succeeded, so on failure it keeps its old contents and only
// `error` changes.
bool DialogTemplate::Load(HINSTANCE module, LPCSTR name, DialogTemplate& out, std::string& error) {
    // A name may be a number packed into the pointer, which must not be read as a string; number
    // 128 gives "dialog 128".
    std::string what = IS_INTRESOURCE(name)
                           ? "dialog " + std::to_string(reinterpret_cast<uintptr_t>(name))
                           : std::string("dialog ") + name;
    const QOR_RESOURCE* entry = FindResourceEntry(module, name, RT_DIALOG);
    if (!entry) {
        error = what + ": no such resource";
        return false;
    }
    try {
        out =
            FromScript(std::string(reinterpret_cast<const char*>(entry->data), entry->size), what);
    } catch (const RcScriptError& e) {
        error = e.what();
        return false;
    }
    return true;
}

} // namespace platform
