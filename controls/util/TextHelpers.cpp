/*
 * Edits strings in place or through an output reference, measures them in a device context and
 * reads attribute values out of hypertext tags. TruncateToWidth shortens the text one character at
 * a time and measures again with GetTextWidth. GetTagAttribute lets FindTagAttributeValue locate
 * the value and the tag's end, then copies what lies between them. No state is kept between calls.
 */
#include "controls/util/TextHelpers.h"

#include <cstring>
#include <strings.h>

#include "platform/gdi/CDC.h"

namespace {

// The cast matters where char is signed: a character from 128 up would otherwise be negative, fall
// below 33 and be cut as a blank.
bool IsBlankOrControl(TCHAR c) {
    return static_cast<unsigned char>(c) < 33;
}

// Host of the maker's online service pages.
constexpr const char* kOnlineHost = "http://www.quorvane.com";

} // namespace

int GetTextWidth(CDC* dc, LPCTSTR text, int length) {
    SIZE size{};
    if (!dc || !text || length <= 0 || !GetTextExtentPoint32(dc->GetSafeHdc(), text, length, &size))
        return 0;
    return size.cx;
}

void TruncateToWidth(CDC* dc, CString& text, int width) {
    if (!dc)
        return;
    int length = text.GetLength();
    while (length > 0) {
        SIZE size{GetTextWidth(dc, text, length), 0};
        // GetTextWidth answers in logical units and the limit is in device units, so the two can
        // be compared only after this conversion.
        dc->LPtoDP(&size);
        if (size.cx <= width)
            break;
        --length;
    }
    text = text.Left(length);
}

void TrimTrailingBlanks(CString& text) {
    int end = text.GetLength();
    while (end > 0 && IsBlankOrControl(text[end - 1]))
        --end;
    text = text.Left(end);
}

void TrimBoth(CString& text) {
    TrimTrailingBlanks(text);
    int start = 0;
    while (start < text.GetLength() && IsBlankOrControl(text[start]))
        ++start;
    text = text.Mid(start);
}

void PadWith(CString& text, TCHAR character, int length) {
    if (text.GetLength() < length)
        text += CString(character, length - text.GetLength());
}

void PadWithBlanks(CString& text, int length) {
    PadWith(text, ' ', length);
}

void InsertChar(TCHAR character, CString& text, int position) {
    if (position >= 0 && position <= text.GetLength())
        text.Insert(position, character);
}

BOOL IsAllBlanks(LPCTSTR text) {
    if (!text)
        return TRUE;
    for (; *text; ++text)
        if (*text != ' ')
            return FALSE;
    return TRUE;
}

void ReplaceAll(CString& text, LPCTSTR oldText, LPCTSTR newText) {
    if (!oldText || !*oldText)
        return;
    text.Replace(oldText, newText ? newText : "");
}

void GetTagAttribute(CString& out, LPCTSTR tag, LPCTSTR name) {
    out.Empty();
    if (!tag || !name || !*name)
        return;
    const char* end = nullptr;
    bool quoted = false;
    // A null result ends the loop at once. Quotes are not copied but decide what a blank means:
    // alt="a b" gives a b, while alt=a b stops after a.
    for (const char* v = FindTagAttributeValue(tag, name, false, end); v && v < end; ++v) {
        if (*v == '"') {
            quoted = !quoted;
            continue;
        }
        if (*v == ' ' && !quoted)
            break;
        out += *v;
    }
}

const char* FindTagAttributeValue(const char* tag, const char* name, bool matchCase,
                                  const char*& tagEnd) {
    const size_t nameLength = std::strlen(name);
    const char* close = std::strchr(tag, '>');
    tagEnd = close ? close : tag + std::strlen(tag);
    // The bound keeps p[nameLength] before the tag's end, so the '=' is looked for inside the tag
    // only.
    for (const char* p = tag; p + nameLength < tagEnd; ++p) {
        if (p != tag && p[-1] != ' ')
            continue;
        const int differs =
            matchCase ? std::strncmp(p, name, nameLength) : strncasecmp(p, name, nameLength);
        if (differs == 0 && p[nameLength] == '=')
            return p + nameLength + 1;
    }
    return nullptr;
}

void BuildOnlineAddress(CString& out, UINT commandId) {
    // Kept for a command not listed below; 32819, for one, ends the address in 4588151e.
    char letter = 'a';
    switch (commandId) {
    case 32819:
        letter = 'e';
        break;
    case 32821:
        letter = 'd';
        break;
    case 32822:
        letter = 'f';
        break;
    case 32823:
        letter = 'b';
        break;
    case 32825:
        letter = 'c';
        break;
    default:
        break;
    }
    out = kOnlineHost;
    out += "/net/online.asp?ln=4588151";
    out += letter;
}
