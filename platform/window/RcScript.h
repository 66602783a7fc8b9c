// Reader of the resource scripts our menus, accelerator tables and dialog
// templates are written in: the statements of a Windows resource script
// (MENU, ACCELERATORS, DIALOG and DIALOGEX with their items), one resource
// per file, the resource's name being the file's name.
//
// Numbers are decimal or 0x hexadecimal (an L suffix is allowed); names
// stand for numbers through "#define NAME value" lines in the file and the
// window system's own names (WS_, DS_, ES_, BS_, SS_, LBS_, CBS_, SBS_
// styles, IDOK and the other dialog results, IDC_STATIC, VK_ keys and the
// framework's ID_ commands).  Style expressions join names with '|' and
// clear bits with NOT, as resource scripts do.  "//" and "/* */" comments
// and other '#' lines are skipped.  Every error names its line.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class RcScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RcScript {
public:
    struct Token {
        enum Kind { End, Name, Number, String, Punct };
        Kind kind = End;
        std::string text; // name, string contents or punctuation
        long value = 0;   // for numbers
        int line = 0;
    };

    // `what` names the resource in errors ("menu 128").
    RcScript(const std::string& text, const std::string& what);

    const Token& Peek() const { return m_tokens[m_pos]; }
    Token Next();
    bool AtEnd() const { return Peek().kind == Token::End; }
    // Takes a keyword (case-insensitive) or punctuation when it comes next.
    bool Accept(const char* word);
    void Expect(const char* word);
    bool AcceptBlockStart() { return Accept("BEGIN") || Accept("{"); }
    bool AcceptBlockEnd() { return Accept("END") || Accept("}"); }
    void ExpectBlockStart();
    bool PeekIsString() const { return Peek().kind == Token::String; }
    bool PeekIsComma() const { return Peek().kind == Token::Punct && Peek().text == ","; }

    std::string String();
    // A number expression: terms joined by '|' or '+', each a number, a
    // name or "NOT term" (which clears the term's bits from what is left of
    // it, starting from `initial`).
    long Expression(long initial = 0);
    // A name as written, for resource names and control classes.
    std::string NameOrString();

    [[noreturn]] void Fail(const std::string& message) const;
    // The value of a built-in or #define'd name.
    bool Lookup(const std::string& name, long& value) const;

private:
    void Tokenize(const std::string& text);
    long Term();

    std::string m_what;
    std::vector<Token> m_tokens;
    std::vector<std::pair<std::string, long>> m_defines;
    size_t m_pos = 0;
};

} // namespace platform
