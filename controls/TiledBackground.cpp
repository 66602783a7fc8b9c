/*
 * Repeats a picture in rows from the client area's origin until the right and bottom edges are
 * covered.
 */
#include "controls/TiledBackground.h"

#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"
#include "platform/core/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/CDC.h"

bool TileBackground(CWnd* window, CDC* dc, CBMPImage& picture, bool transparent) {
    // The loops below step by the picture's size, so a zero width or height would never end them.
    if (picture.IsEmpty() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return false;
    CRect client;
    window->GetClientRect(&client);
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    // A client width of 250 with a picture 100 wide puts tiles at 0, 100 and 200, the last
    // reaching past the edge.
    for (int y = 0; y < client.bottom; y += h)
        for (int x = 0; x < client.right; x += w)
            if (transparent)
                picture.DrawTransparent(dc, x, y, w, h, 0, 0, CBMPButton::kKeyColour);
            else
                picture.Draw(dc, x, y, w, h, 0, 0);
    return true;
}
