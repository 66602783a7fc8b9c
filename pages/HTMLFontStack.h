// The fonts of a page being read: a base font word at the bottom and the
// words that <FONT and links push over it.  The stack holds a fixed number
// of words; a push beyond them is ignored, and so is the pop that matches
// it, so a page nesting fonts too deep keeps its last font instead of
// running past the stack.
#pragma once

#include "platform/core/WinTypes.h"

class HTMLFontStack {
public:
    static constexpr int kDepth = 32; // the base word and 31 pushed ones

    explicit HTMLFontStack(DWORD base = 0) { Reset(base); }

    void Reset(DWORD base);
    // FALSE when the stack is full: the word is not used.
    BOOL Push(DWORD word);
    // FALSE when nothing was pushed or the pop matches an ignored push: the
    // current word stays.  The base word is never popped.
    BOOL Pop();
    void SetBase(DWORD word) { m_words[0] = word; }
    DWORD GetBase() const { return m_words[0]; }
    DWORD GetTop() const { return m_words[m_count]; }
    // Words pushed over the base (ignored pushes not counted).
    int GetPushed() const { return m_count; }

private:
    DWORD m_words[kDepth] = {};
    int m_count = 0;
    int m_ignored = 0;
};
