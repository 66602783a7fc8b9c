/*
 * Pushes and pops font words in a fixed array, settling ignored pushes before stored ones.
 */
#include "pages/HTMLFontStack.h"

void HTMLFontStack::Reset(DWORD base) {
    m_words[0] = base;
    m_count = 0;
    m_ignored = 0;
}

BOOL HTMLFontStack::Push(DWORD word) {
    // With 31 words pushed, 31 + 1 reaches 32 and the word is dropped.
    if (m_count + 1 >= kDepth) {
        ++m_ignored;
        return FALSE;
    }
    m_words[++m_count] = word;
    return TRUE;
}

BOOL HTMLFontStack::Pop() {
    if (m_ignored > 0) {
        --m_ignored;
        return FALSE;
    }
    if (m_count == 0)
        return FALSE;
    --m_count;
    return TRUE;
}
