// Keeping a view's erase and paint off the page windows it holds.
#pragma once

class CDC;
class CHTMLWnd;
class CWnd;

// Keeps a later erase of `window` off a child that paints its own
// background (the page window): the view is not clipped to its children, so
// erasing after the child has painted would wipe the child's picture.
void KeepEraseOffChild(CWnd* window, CDC* dc, CWnd* child);

// The same for a page window and the scroll bar that stands beside it (a
// child of `window` too): a paint of `window` after theirs would cover them
// without making them paint again.
void KeepPaintOffPageWindow(CWnd* window, CDC* dc, CHTMLWnd* page);
