// How interview answers turn from the text a user types into the values a
// form field keeps, and back: numbers with implied decimal places, and the
// closest pick-list item to what has been typed so far.
#pragma once

#include <vector>

#include "platform/core/CString.h"

// The whole number a number or percent field with `decimals` implied places
// keeps for `text`: "12.345" with 2 places is 1235 (rounded half away from
// zero).  "$", thousands separators and blanks are passed over, and
// "(1,234.50)" is negative; "7.5%" is 7.5.  FALSE, leaving `value` alone, when that number
// does not fit in 32 bits; a text that is no number counts as 0.
BOOL InterviewNumberOfText(LPCTSTR text, WORD decimals, LONG& value);
// Shows a stored number with its implied places: "1235" with 2 is "12.35",
// "5" is "0.05" and "-5" is "-0.05".  An empty text stays empty.
CString InterviewDecimalText(const CString& stored, WORD decimals);
// The item that begins with most of `typed` (trimmed, any letter case): the
// first of the longest matches, -1 when none matches even one character.
int InterviewAutoCompleteMatch(const CString& typed, const std::vector<CString>& items);
// Why the text typed into an input of `inputType` over a field of module
// type `fieldType` (0 for none) cannot be kept, as the message the user is
// shown; empty when it can.  NUMBER inputs, and free-text inputs over a
// number or percent field, must hold a number (with `decimals` implied
// places) within the range, a percentage from 0 to 100; DATE inputs a date.
// The other kinds are held in shape by their controls.
CString InterviewAnswerProblem(WORD inputType, int fieldType, LPCTSTR text, WORD decimals);
