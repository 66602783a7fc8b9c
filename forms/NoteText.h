// The text side of field notes: the key a note is kept under in the
// business file, reading a stored note into the dialog's buffer, turning the
// edit's soft line breaks into hard ones, and splitting a note into the
// lines it prints as.
#pragma once

#include <string>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace notes {

// The note buffer the dialog and its callers share: 802 characters and
// the terminating zero.
constexpr size_t kTextSize = 803;
// What the user may type into the note's edit.
constexpr int kEditLimit = 760;
// Printed lines on one page of a note.
constexpr int kLinesPerPage = 50;

// "MOD_ND 012 001 001 007" for form 12, copy 1, field type 1, index 7.
CString MakeNoteKey(WORD form, BYTE copy, BYTE type, WORD index);

// Where a note's field lies, as a printed note names it.
struct FieldRef {
    WORD form = 0;
    BYTE copy = 0;
    // The field's index shifted left by 5, its type in the low 5 bits.
    WORD field = 0;
    static FieldRef Make(WORD form, BYTE copy, BYTE type, WORD index) {
        return {form, copy, static_cast<WORD>((index << 5) | (type & 0x1F))};
    }
    BYTE Type() const { return static_cast<BYTE>(field & 0x1F); }
    WORD Index() const { return static_cast<WORD>(field >> 5); }
};

// Copies a stored value into `out` (`outSize` bytes, the zero among them):
// the text up to its first zero, cut to fit.  A value too long for the
// buffer loses its tail rather than running past it.  Returns the length.
size_t LoadStoredNote(const BYTE* data, size_t size, char* out, size_t outSize);

// The edit's text with its soft breaks made visible (CR CR LF) turned into
// ordinary line breaks (CR LF).
std::string HardenBreaks(const char* text);

// The printed lines of a note: a line ends at a CR, and a CR LF or CR CR
// LF that ends it is passed over.  A text ending in a line break has no
// empty line after it.
std::vector<std::string> SplitNoteLines(const char* text);

// How many pages `lines` note lines take: a new page only begins when a
// line is left for it.
int NotePageCount(size_t lines);

} // namespace notes
