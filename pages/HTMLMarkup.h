// Reading the page mark-up: which body tag stands at a '<', the value of a
// tag's attribute, the entities, and the font word that a <FONT or
// <BASEFONT tag makes.  The layout, the exports and the search all read
// pages through these, so every reader agrees on what a page says.
#pragma once

#include <cstddef>

#include "platform/core/CString.h"

enum class HTMLTag {
    Unknown, // any other tag: skipped up to its '>'
    EndBody,
    Comment,
    LineBreak,
    Font,
    BaseFont,
    EndFont,
    BulletList,
    NumberedList,
    DefinitionList,
    EndList,
    ListItem,
    Anchor,
    EndAnchor,
    Popup,
    EndPopup,
    Image,
    Rule,
    PageBreak,
    Paragraph,
};

// Attribute values are cut to this many characters.
constexpr int kHTMLMaxAttribute = 255;

// The body tag that the text at `p` (a '<') begins with.  Tags compare by
// prefix, case-sensitively, in a fixed order: the first that matches wins,
// so "<P" also takes a paragraph tag with attributes.
HTMLTag ClassifyBodyTag(const char* p);
// TRUE when the text at `p` begins with `tag`.
bool BeginsWith(const char* p, const char* tag);
// The value of NAME= in the tag at `tag` (read up to its '>'), without
// quotes, at most kHTMLMaxAttribute characters; empty when missing.
CString GetHTMLAttribute(const char* tag, LPCTSTR name);
// The entity at `p` (an '&'): "&gt", "&lt" or "&amp" give their character
// and the number of bytes they take; any other '&' gives 0 and takes 1.
size_t ReadHTMLEntity(const char* p, char& character);
// Moves `p` past the entity at it (an '&'); TRUE with its character, FALSE
// for any other '&', which is passed over alone and stands for nothing.
bool TakeHTMLEntity(const char*& p, char& character);
// The font word that a <FONT or <BASEFONT tag makes from `from`: SIZE 1 to 7
// (others ignored), COLOR always (missing or unknown is black), FACE by
// prefix (no match keeps the face), STYLE bits only added.  Plain-text mode
// keeps Courier New at size 3.
DWORD ApplyFontTag(DWORD from, const char* tag, BOOL plainText);
