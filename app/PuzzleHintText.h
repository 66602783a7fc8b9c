// The start page draws a hint as the plain text of one pop-up section of the
// "PUZZLE" page ("<POPUP NAME=PRELIM1>" up to "</POPUP>"): tags dropped,
// breaks and paragraphs as line ends, runs of blanks and line ends of the
// mark-up as one space, the common entities put back.
#pragma once

#include <cstddef>

#include "platform/core/CString.h"

// Empty when the mark-up holds no section of that name (names compare
// exactly, tag and attribute names ignoring case).
CString PopupSectionText(const char* markup, size_t length, const char* section);
