// How the bookmark and search dialogs measure and draw their owner-drawn
// title lists: a mark picture at the item's left, the title word-wrapped
// 20 pixels right of it, one text line high or two when the title is wider
// than the list less the mark and a scroll thumb.
#pragma once

#include "platform/window/WinUser.h"

class CBMPImage;
class CListBox;

namespace HitListItems {

constexpr int kTextInset = 20;

// The item height for the title at `index` of `list`.
UINT MeasureTitle(CListBox& list, int index);
// Draws the item `dis` describes with `mark` (magenta transparent) before it.
void DrawTitle(CListBox& list, const DRAWITEMSTRUCT* dis, CBMPImage* mark);

} // namespace HitListItems
