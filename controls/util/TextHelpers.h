// Small string edits shared by every part of the program.
#pragma once

#include "platform/core/CString.h"

class CDC;

// The width of the first `length` characters in the DC's font, in logical
// units; 0 when there is no DC or text.
int GetTextWidth(CDC* dc, LPCTSTR text, int length);
// Removes characters from the end until the text, measured in device units,
// fits the width (or nothing is left).
void TruncateToWidth(CDC* dc, CString& text, int width);
// Cuts blanks and control characters (codes below 33) at both ends.
void TrimBoth(CString& text);
// Cuts blanks and control characters at the end.
void TrimTrailingBlanks(CString& text);
// Fills the text up to the length with the character; a longer text stays.
void PadWith(CString& text, TCHAR character, int length);
void PadWithBlanks(CString& text, int length);
// Inserts the character at the position when it lies within the text or at
// its end; otherwise the text stays.
void InsertChar(TCHAR character, CString& text, int position);
// TRUE for a text of blanks only, or an empty one.
BOOL IsAllBlanks(LPCTSTR text);
// Replaces every occurrence from left to right; inserted text is not
// searched again.
void ReplaceAll(CString& text, LPCTSTR oldText, LPCTSTR newText);
// The value of name= in a hypertext tag (looked for before the first '>'),
// without its double quotes; empty when the tag has no such attribute.
void GetTagAttribute(CString& out, LPCTSTR tag, LPCTSTR name);
// Where the value of name= starts in a hypertext tag (just after the '='),
// the name standing first or after a blank, before the tag's first '>';
// null when there is none.  `tagEnd` receives the tag's '>' or, without
// one, its terminator.  Names compare in either case unless `matchCase`.
const char* FindTagAttributeValue(const char* tag, const char* name, bool matchCase,
                                  const char*& tagEnd);
// The address of the online service page for a menu command.
void BuildOnlineAddress(CString& out, UINT commandId);
