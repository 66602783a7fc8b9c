// Which addresses the program hands to a web browser.  Addresses come from
// pages, bookmarks and saved searches in a business file, so they are not
// trusted: only web and mail addresses open, and never one that could split
// into more than one argument or be taken for a file or a switch.
#pragma once

#include "platform/core/WinTypes.h"

// The longest address that may open; a browser's command line holds the
// program and the address in at most 999 characters.
constexpr int kMaxBrowserAddress = 900;

// TRUE when the address starts with "http:", "https:" or "mailto:" (any
// letter case) and holds no blank, control character or double quote.
BOOL IsOpenableAddress(LPCTSTR address);
