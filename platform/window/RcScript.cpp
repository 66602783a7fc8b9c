/*
 * Turns the text of a resource script into tokens and gives a parser the calls to walk through
 * them. The constructor reads the whole text at once, working out #define lines as it meets them,
 * so they leave values in m_defines and no tokens. After that m_pos moves forward through
 * m_tokens, and the final End token keeps Peek in range. Accept tests for a word and takes it if
 * it matches, while Expect, String and the like throw when the wrong thing comes next. Expression
 * and Term call each other to work out numbers, using Lookup for names.
 */
#include "platform/window/RcScript.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/Cp1252.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/VirtualKeys.h"

namespace platform {

namespace {

// Lookup goes from name to value and not back, so several names may share a value: WS_GROUP and
// WS_MINIMIZEBOX are both 0x00020000.
struct Symbol {
    const char* name;
    long value;
};

// Writes the name once for both the text and the value. The # operator does not expand its
// argument, so the text stays as spelt even where n is itself a macro.
#define SYM(n)                                                                                     \
    { #n, static_cast < long>(n) }

// The names a resource script may use without defining them.  Window
// styles are spelt out as numbers here: they are the window system's.
const Symbol kSymbols[] = {
    {"WS_OVERLAPPED", 0x00000000L},
    {"WS_POPUP", 0x80000000L},
    {"WS_CHILD", 0x40000000L},
    {"WS_MINIMIZE", 0x20000000L},
    {"WS_VISIBLE", 0x10000000L},
    {"WS_DISABLED", 0x08000000L},
    {"WS_CLIPSIBLINGS", 0x04000000L},
    {"WS_CLIPCHILDREN", 0x02000000L},
    {"WS_MAXIMIZE", 0x01000000L},
    {"WS_CAPTION", 0x00C00000L},
    {"WS_BORDER", 0x00800000L},
    {"WS_DLGFRAME", 0x00400000L},
    {"WS_VSCROLL", 0x00200000L},
    {"WS_HSCROLL", 0x00100000L},
    {"WS_SYSMENU", 0x00080000L},
    {"WS_THICKFRAME", 0x00040000L},
    {"WS_GROUP", 0x00020000L},
    {"WS_TABSTOP", 0x00010000L},
    {"WS_MINIMIZEBOX", 0x00020000L},
    {"WS_MAXIMIZEBOX", 0x00010000L},
    {"WS_POPUPWINDOW", 0x80880000L},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000L},
    {"WS_EX_DLGMODALFRAME", 0x00000001L},
    {"WS_EX_NOPARENTNOTIFY", 0x00000004L},
    {"WS_EX_TOPMOST", 0x00000008L},
    {"WS_EX_TRANSPARENT", 0x00000020L},
    {"WS_EX_TOOLWINDOW", 0x00000080L},
    {"WS_EX_WINDOWEDGE", 0x00000100L},
    {"WS_EX_CLIENTEDGE", 0x00000200L},
    {"WS_EX_CONTEXTHELP", 0x00000400L},
    {"WS_EX_STATICEDGE", 0x00020000L},
    {"WS_EX_CONTROLPARENT", 0x00010000L},
    SYM(DS_ABSALIGN),
    SYM(DS_SYSMODAL),
    SYM(DS_3DLOOK),
    SYM(DS_FIXEDSYS),
    SYM(DS_NOFAILCREATE),
    SYM(DS_LOCALEDIT),
    SYM(DS_SETFONT),
    SYM(DS_MODALFRAME),
    SYM(DS_NOIDLEMSG),
    SYM(DS_SETFOREGROUND),
    SYM(DS_CONTROL),
    SYM(DS_CENTER),
    SYM(DS_CENTERMOUSE),
    SYM(DS_CONTEXTHELP),
    SYM(ES_LEFT),
    SYM(ES_CENTER),
    SYM(ES_RIGHT),
    SYM(ES_MULTILINE),
    SYM(ES_UPPERCASE),
    SYM(ES_LOWERCASE),
    SYM(ES_PASSWORD),
    SYM(ES_AUTOVSCROLL),
    SYM(ES_AUTOHSCROLL),
    SYM(ES_NOHIDESEL),
    SYM(ES_OEMCONVERT),
    SYM(ES_READONLY),
    SYM(ES_WANTRETURN),
    SYM(ES_NUMBER),
    SYM(BS_PUSHBUTTON),
    SYM(BS_DEFPUSHBUTTON),
    SYM(BS_CHECKBOX),
    SYM(BS_AUTOCHECKBOX),
    SYM(BS_RADIOBUTTON),
    SYM(BS_3STATE),
    SYM(BS_AUTO3STATE),
    SYM(BS_GROUPBOX),
    SYM(BS_USERBUTTON),
    SYM(BS_AUTORADIOBUTTON),
    SYM(BS_OWNERDRAW),
    SYM(BS_LEFTTEXT),
    SYM(BS_RIGHTBUTTON),
    SYM(BS_TEXT),
    SYM(BS_ICON),
    SYM(BS_BITMAP),
    SYM(BS_LEFT),
    SYM(BS_RIGHT),
    SYM(BS_CENTER),
    SYM(BS_TOP),
    SYM(BS_BOTTOM),
    SYM(BS_VCENTER),
    SYM(BS_PUSHLIKE),
    SYM(BS_MULTILINE),
    SYM(BS_NOTIFY),
    SYM(BS_FLAT),
    SYM(SS_LEFT),
    SYM(SS_CENTER),
    SYM(SS_RIGHT),
    SYM(SS_ICON),
    SYM(SS_BLACKRECT),
    SYM(SS_GRAYRECT),
    SYM(SS_WHITERECT),
    SYM(SS_BLACKFRAME),
    SYM(SS_GRAYFRAME),
    SYM(SS_WHITEFRAME),
    SYM(SS_USERITEM),
    SYM(SS_SIMPLE),
    SYM(SS_LEFTNOWORDWRAP),
    SYM(SS_OWNERDRAW),
    SYM(SS_BITMAP),
    SYM(SS_ETCHEDHORZ),
    SYM(SS_ETCHEDVERT),
    SYM(SS_ETCHEDFRAME),
    SYM(SS_NOPREFIX),
    SYM(SS_NOTIFY),
    SYM(SS_CENTERIMAGE),
    SYM(SS_RIGHTJUST),
    SYM(SS_REALSIZEIMAGE),
    SYM(SS_SUNKEN),
    SYM(LBS_NOTIFY),
    SYM(LBS_SORT),
    SYM(LBS_NOREDRAW),
    SYM(LBS_MULTIPLESEL),
    SYM(LBS_OWNERDRAWFIXED),
    SYM(LBS_OWNERDRAWVARIABLE),
    SYM(LBS_HASSTRINGS),
    SYM(LBS_USETABSTOPS),
    SYM(LBS_NOINTEGRALHEIGHT),
    SYM(LBS_MULTICOLUMN),
    SYM(LBS_WANTKEYBOARDINPUT),
    SYM(LBS_EXTENDEDSEL),
    SYM(LBS_DISABLENOSCROLL),
    SYM(LBS_NODATA),
    SYM(LBS_NOSEL),
    {"LBS_STANDARD", 0x00A00003L},
    SYM(CBS_SIMPLE),
    SYM(CBS_DROPDOWN),
    SYM(CBS_DROPDOWNLIST),
    SYM(CBS_OWNERDRAWFIXED),
    SYM(CBS_OWNERDRAWVARIABLE),
    SYM(CBS_AUTOHSCROLL),
    SYM(CBS_OEMCONVERT),
    SYM(CBS_SORT),
    SYM(CBS_HASSTRINGS),
    SYM(CBS_NOINTEGRALHEIGHT),
    SYM(CBS_DISABLENOSCROLL),
    SYM(CBS_UPPERCASE),
    SYM(CBS_LOWERCASE),
    SYM(SBS_HORZ),
    SYM(SBS_VERT),
    SYM(SBS_TOPALIGN),
    SYM(SBS_LEFTALIGN),
    SYM(SBS_BOTTOMALIGN),
    SYM(SBS_RIGHTALIGN),
    SYM(SBS_SIZEBOX),
    SYM(SBS_SIZEGRIP),
    SYM(IDOK),
    SYM(IDCANCEL),
    SYM(IDABORT),
    SYM(IDRETRY),
    SYM(IDIGNORE),
    SYM(IDYES),
    SYM(IDNO),
    SYM(IDCLOSE),
    SYM(IDHELP),
    SYM(IDC_STATIC),
    SYM(VK_BACK),
    SYM(VK_TAB),
    SYM(VK_CLEAR),
    SYM(VK_RETURN),
    SYM(VK_SHIFT),
    SYM(VK_CONTROL),
    SYM(VK_MENU),
    SYM(VK_PAUSE),
    SYM(VK_CAPITAL),
    SYM(VK_ESCAPE),
    SYM(VK_SPACE),
    SYM(VK_PRIOR),
    SYM(VK_NEXT),
    SYM(VK_END),
    SYM(VK_HOME),
    SYM(VK_LEFT),
    SYM(VK_UP),
    SYM(VK_RIGHT),
    SYM(VK_DOWN),
    SYM(VK_INSERT),
    SYM(VK_DELETE),
    SYM(VK_HELP),
    SYM(VK_NUMPAD0),
    SYM(VK_NUMPAD1),
    SYM(VK_NUMPAD2),
    SYM(VK_NUMPAD3),
    SYM(VK_NUMPAD4),
    SYM(VK_NUMPAD5),
    SYM(VK_NUMPAD6),
    SYM(VK_NUMPAD7),
    SYM(VK_NUMPAD8),
    SYM(VK_NUMPAD9),
    SYM(VK_MULTIPLY),
    SYM(VK_ADD),
    SYM(VK_SEPARATOR),
    SYM(VK_SUBTRACT),
    SYM(VK_DECIMAL),
    SYM(VK_DIVIDE),
    SYM(VK_F1),
    SYM(VK_F2),
    SYM(VK_F3),
    SYM(VK_F4),
    SYM(VK_F5),
    SYM(VK_F6),
    SYM(VK_F7),
    SYM(VK_F8),
    SYM(VK_F9),
    SYM(VK_F10),
    SYM(VK_F11),
    SYM(VK_F12),
    // The framework's standard commands.
    {"ID_FILE_NEW", 0xE100},
    {"ID_FILE_OPEN", 0xE101},
    {"ID_FILE_CLOSE", 0xE102},
    {"ID_FILE_SAVE", 0xE103},
    {"ID_FILE_SAVE_AS", 0xE104},
    {"ID_FILE_PAGE_SETUP", 0xE105},
    {"ID_FILE_PRINT_SETUP", 0xE106},
    {"ID_FILE_PRINT", 0xE107},
    {"ID_FILE_PRINT_DIRECT", 0xE108},
    {"ID_FILE_PRINT_PREVIEW", 0xE109},
    {"ID_FILE_MRU_FILE1", 0xE110},
    {"ID_FILE_MRU_FILE2", 0xE111},
    {"ID_FILE_MRU_FILE3", 0xE112},
    {"ID_FILE_MRU_FILE4", 0xE113},
    {"ID_EDIT_CLEAR", 0xE120},
    {"ID_EDIT_CLEAR_ALL", 0xE121},
    {"ID_EDIT_COPY", 0xE122},
    {"ID_EDIT_CUT", 0xE123},
    {"ID_EDIT_FIND", 0xE124},
    {"ID_EDIT_PASTE", 0xE125},
    {"ID_EDIT_REPEAT", 0xE128},
    {"ID_EDIT_REPLACE", 0xE129},
    {"ID_EDIT_SELECT_ALL", 0xE12A},
    {"ID_EDIT_UNDO", 0xE12B},
    {"ID_EDIT_REDO", 0xE12C},
    {"ID_APP_ABOUT", 0xE140},
    {"ID_APP_EXIT", 0xE141},
    {"ID_HELP_INDEX", 0xE142},
    {"ID_HELP_FINDER", 0xE143},
    {"ID_HELP_USING", 0xE144},
    {"ID_CONTEXT_HELP", 0xE145},
    {"ID_HELP", 0xE146},
    {"ID_DEFAULT_HELP", 0xE147},
    {"ID_NEXT_PANE", 0xE150},
    {"ID_PREV_PANE", 0xE151},
    {"ID_VIEW_TOOLBAR", 0xE800},
    {"ID_VIEW_STATUS_BAR", 0xE801},
};

#undef SYM

// The cast matters for bytes above 0x7F: where char is signed they are negative, and isalpha is
// undefined for such values.
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool SameNoCase(const std::string& a, const char* b) {
    return cp1252::CompareNoCase(a.c_str(), b) == 0;
}

// Reads an unsigned number of at most 32 bits, returning false and leaving value alone when the
// text is not one. A sign is not part of it; Term deals with the minus.
bool ParseNumber(const std::string& s, long& value) {
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    // U and L are not hexadecimal digits, so dropping them from the end cannot shorten the number
    // itself: 0x10L becomes 0x10.
    std::string digits = s;
    while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' ||
                               digits.back() == 'U' || digits.back() == 'u'))
        digits.pop_back();
    char* end = nullptr;
    // Base 0 lets the prefix choose: 0x10 is 16, and by the C rule a leading zero means octal, so
    // 010 is 8. Text left over, as in 12ab, makes *end non-zero and is refused. A number too big
    // even for 64 bits comes back as the largest value and fails the range test.
    unsigned long long v = std::strtoull(digits.c_str(), &end, 0);
    if (!end || *end || v > 0xFFFFFFFFull)
        return false;
    // a 32-bit pattern: 0x80000000 is WS_POPUP, not an overflow
    value = static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    return true;
}

} // namespace

// m_what is set before Tokenize runs because errors in the text are thrown from there, out of the
// constructor.
RcScript::RcScript(const std::string& text, const std::string& what) : m_what(what) {
    Tokenize(text);
}

// Reports the line of the next token not yet taken, so callers check with Peek and fail before
// calling Next; otherwise the error could name a later line.
void RcScript::Fail(const std::string& message) const {
    throw RcScriptError(m_what + ", line " + std::to_string(Peek().line) + ": " + message);
}

// Goes through the text once, one comment, directive or token per turn of the loop. Each branch
// must move i forward or throw, and newlines it steps over must be added to line, since the tokens
// carry that number into later errors.
void RcScript::Tokenize(const std::string& text) {
    int line = 1;
    bool lineStart = true;
    size_t i = 0, n = text.size();
    // Fail cannot be used here: it looks at the current token, and m_tokens may still be empty.
    auto fail = [&](const std::string& message) {
        throw RcScriptError(m_what + ", line " + std::to_string(line) + ": " + message);
    };
    while (i < n) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            // Stops on the newline without taking it, so that the branch above counts it.
            while (i < n && text[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            if (end == std::string::npos)
                fail("comment not closed");
            // A block comment is jumped over in one go, so its newlines are counted here.
            for (size_t k = i; k < end; ++k)
                line += text[k] == '\n';
            i = end + 2;
            continue;
        }
        // Spaces and tabs do not clear lineStart, so an indented directive is accepted; a '#'
        // after a token on the same line ends up as an unexpected character.
        if (c == '#' && lineStart) {
            size_t end = text.find('\n', i);
            std::string directive = text.substr(i, end == std::string::npos ? end : end - i);
            if (directive.compare(0, 7, "#define") == 0) {
                // The rest of the line is read by a second RcScript, so a value may be a full
                // expression with comments after it.
                RcScript inner(directive.substr(7), m_what);
                // Copying the names known so far lets a value use earlier ones. The value is
                // worked out now and not at use: after "#define A 1", "#define B A+1" and "#define
                // A 5", B stays 2 while A is 5.
                inner.m_defines = m_defines;
                // The inner reader counted from 1; its tokens get the real line so that errors
                // from Expression point into the whole script.
                for (Token& t : inner.m_tokens)
                    t.line = line;
                if (inner.Peek().kind != Token::Name)
                    fail("#define without a name");
                std::string name = inner.Next().text;
                long value = inner.Expression();
                // Refuses leftovers such as the 2 in "#define A 1 2".
                if (!inner.AtEnd())
                    fail("#define " + name + ": more than one value");
                m_defines.emplace_back(name, value);
            }
            // Leaves the newline for the main loop, which counts it and sets lineStart again.
            i = end == std::string::npos ? n : end;
            continue;
        }
        lineStart = false;
        Token t;
        t.line = line;
        if (c == '"') {
            t.kind = Token::String;
            ++i;
            for (;;) {
                if (i >= n || text[i] == '\n')
                    fail("string not closed");
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') { // "" is one quote
                        t.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (text[i] == '\\' && i + 1 < n) {
                    char e = text[i + 1];
                    t.text += e == 't'   ? '\t'
                              : e == 'n' ? '\n'
                              : e == 'r' ? '\r'
                              : e == 'a' ? '\b'
                                         : e;
                    i += 2;
                    continue;
                }
                t.text += text[i++];
            }
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t start = i;
            // Takes letters along with digits so that 0x1F and 10L stay whole, and so that 12ab is
            // reported as a bad number instead of splitting into a number and a name.
            while (i < n && IsNameChar(text[i]))
                ++i;
            t.kind = Token::Number;
            t.text = text.substr(start, i - start);
            if (!ParseNumber(t.text, t.value))
                fail("bad number " + t.text);
        } else if (IsNameStart(c)) {
            size_t start = i;
            while (i < n && IsNameChar(text[i]))
                ++i;
            t.kind = Token::Name;
            t.text = text.substr(start, i - start);
        } else if (std::string(",|+-(){}").find(c) != std::string::npos) {
            // Punctuation is a single character per token, which is why Accept can compare it like
            // a word.
            t.kind = Token::Punct;
            t.text = std::string(1, c);
            ++i;
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
        m_tokens.push_back(t);
    }
    // A default Token has kind End. Even an empty script gets this one, so Peek has something to
    // return from the start.
    Token end;
    end.line = line;
    m_tokens.push_back(end);
}

// Stays on the End token however often it is called, which keeps m_pos inside m_tokens.
RcScript::Token RcScript::Next() {
    Token t = m_tokens[m_pos];
    if (t.kind != Token::End)
        ++m_pos;
    return t;
}

bool RcScript::Accept(const char* word) {
    const Token& t = Peek();
    // A quoted string never matches, so the text "END" in quotes does not close a block.
    if ((t.kind == Token::Name || t.kind == Token::Punct) && SameNoCase(t.text, word)) {
        ++m_pos;
        return true;
    }
    return false;
}

void RcScript::Expect(const char* word) {
    if (!Accept(word))
        Fail(std::string("expected ") + word);
}

void RcScript::ExpectBlockStart() {
    if (!AcceptBlockStart())
        Fail("expected BEGIN");
}

std::string RcScript::String() {
    if (Peek().kind != Token::String)
        Fail("expected a quoted string");
    return Next().text;
}

// A number comes back as it was written and not as its value: 0x80 gives the text 0x80.
std::string RcScript::NameOrString() {
    const Token& t = Peek();
    if (t.kind != Token::Name && t.kind != Token::String && t.kind != Token::Number)
        Fail("expected a name");
    return Next().text;
}

// Searches the script's own names first, newest to oldest, so a #define overrides a built-in name
// and the last of several wins. Unlike the keywords in Accept, names must match in case. By the
// time a parser calls this the whole script has been read, so a #define near the end also serves
// statements above it.
bool RcScript::Lookup(const std::string& name, long& value) const {
    for (auto it = m_defines.rbegin(); it != m_defines.rend(); ++it)
        if (it->first == name) {
            value = it->second;
            return true;
        }
    for (const Symbol& s : kSymbols)
        if (name == s.name) {
            value = s.value;
            return true;
        }
    return false;
}

// Reads one operand: a number, a known name, a bracketed expression, or a minus before another
// term. The minus takes just that term, so -2 + 5 is 3.
long RcScript::Term() {
    if (Accept("(")) {
        // Starts afresh from 0, so the outer call's initial value does not leak into the brackets.
        long v = Expression();
        Expect(")");
        return v;
    }
    if (Accept("-"))
        return -Term();
    const Token& t = Peek();
    if (t.kind == Token::Number)
        return Next().value;
    if (t.kind == Token::Name) {
        long v = 0;
        // The name is looked up before it is taken, so that an unknown one is reported on its own
        // line.
        if (!Lookup(t.text, v))
            Fail("unknown name " + t.text);
        Next();
        return v;
    }
    Fail("expected a number");
}

// Works strictly left to right with no precedence: 1 | 2 + 3 is (1 | 2) + 3 = 6. It stops before
// the first token that is not an operator, such as a comma, and leaves that for the caller.
long RcScript::Expression(long initial) {
    long value = initial;
    // With a non-zero initial the first term is added to it by '|'; with zero the first term
    // simply becomes the value.
    char op = initial ? '|' : '=';
    for (;;) {
        if (Accept("NOT")) {
            // NOT clears bits from what has been gathered so far, whatever operator came before
            // it. From an initial 0x50000000, "WS_CHILD | NOT WS_VISIBLE" first stays 0x50000000,
            // then loses 0x10000000 and gives 0x40000000.
            value &= ~Term();
        } else {
            long term = Term();
            value = op == '='   ? term
                    : op == '|' ? value | term
                    : op == '+' ? value + term
                                : value - term;
        }
        if (Accept("|"))
            op = '|';
        else if (Accept("+"))
            op = '+';
        else if (Accept("-"))
            op = '-';
        else
            return value;
    }
}

} // namespace platform
