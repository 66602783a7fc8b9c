// The records a page layout produces: positioned text runs and pictures,
// the pieces of links and pop-up sections, and named places.  Text items
// point into the page text (or into fixed strings for labels, entities,
// rules and page breaks), so they are valid only until the text changes.
#pragma once

#include <memory>

#include "controls/CBMPImage.h"
#include "platform/core/CRect.h"
#include "platform/core/CString.h"

// A picture named by an <IMG SRC=...>, loaded once per page.
struct HTMLImage {
    CString name;
    std::unique_ptr<CBMPImage> bitmap;
};

// One laid-out run of text.  A page-break item holds a single form feed and
// an empty rectangle; painting skips it.
struct HTMLTextItem {
    CRect rect;
    int ascent = 0;
    DWORD fontWord = 0;
    const char* text = nullptr;
    int length = 0;

    bool IsPageBreak() const { return length == 1 && text && text[0] == '\f'; }
};

enum : BYTE {
    HTML_IMAGE_BACKGROUND = 1,
    HTML_IMAGE_TRANSPARENT = 2,
    HTML_IMAGE_NOTEXTALIGN = 4,
};

struct HTMLImageItem {
    CRect rect;
    int image = 0; // 1-based into the page's pictures
    BYTE style = 0;
};

enum : BYTE {
    HTML_LINK_ANCHOR = 1,  // <A HREF=...>
    HTML_LINK_POPUP = 2,   // <POPUP HREF=...>
    HTML_LINK_SECTION = 3, // <POPUP NAME=...>: marks a section, not a link
};

// One piece of a link or a pop-up section: the text item or picture it
// covers (1-based, 0 for none) and the target in the page text.
struct HTMLLinkPart {
    int textItem = 0;
    int imageItem = 0;
    BYTE kind = 0;
    BYTE flags = 0; // bit 0: has the keyboard focus
    const char* target = nullptr;
    int targetLength = 0;
};

struct HTMLAnchor {
    int x = 0;
    int y = 0;
    const char* name = nullptr;
    int nameLength = 0;
};

// The running state of one layout: pen, line, limits and floating
// pictures, all in device pixels of the target.
struct HTMLLayoutState {
    BOOL printing = FALSE;
    int align = 1;      // 1 left, 2 centre, 3 right
    int x = 0;          // pen on the current line
    int y = 0;          // top of the current line
    int indent = 0;     // left edge of new lines
    int right = 0;      // right limit
    int valign = 6;     // inline pictures: 4 top, 5 middle, 6 bottom
    int leftWrap = 0;   // room a left float takes
    int rightWrap = 0;  // room a right or centred float takes
    int wrapBottom = 0; // 0: no float in force
};
