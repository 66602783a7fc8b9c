#!/usr/bin/env python3
"""Makes the form font QOR.TTF: DejaVu Sans regular and bold in one font
collection, renamed to the face "QOR" (the fonts' licence asks that a changed
font carry another name), with the characters 0xA2 and 0xA3 drawn as a
ticked and an empty check box.

    make_qor_font.py <regular.ttf> <bold.ttf> <out QOR.TTF>
"""
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

FAMILY = "QOR"


def box(pen, x0, y0, x1, y1, stroke):
    # Outer contour clockwise, inner one counter-clockwise: an outline.
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    pen.moveTo((x0 + stroke, y0 + stroke))
    pen.lineTo((x1 - stroke, y0 + stroke))
    pen.lineTo((x1 - stroke, y1 - stroke))
    pen.lineTo((x0 + stroke, y1 - stroke))
    pen.closePath()


def check_glyphs(font, bold):
    em = font["head"].unitsPerEm
    stroke = em * (0.07 if bold else 0.05)
    x0, y0, x1, y1 = em * 0.08, 0, em * 0.72, em * 0.64
    advance = int(em * 0.80)
    empty = TTGlyphPen(None)
    box(empty, x0, y0, x1, y1, stroke)
    ticked = TTGlyphPen(None)
    box(ticked, x0, y0, x1, y1, stroke)
    t = stroke * 1.6
    # The tick: a short stroke down to the bottom corner, a long one up.
    ticked.moveTo((x0 + em * 0.12, y0 + em * 0.34))
    ticked.lineTo((x0 + em * 0.12 + t, y0 + em * 0.34 + t))
    ticked.lineTo((x0 + em * 0.26, y0 + em * 0.20 + t))
    ticked.lineTo((x1 - em * 0.06, y1 - em * 0.06))
    ticked.lineTo((x1 - em * 0.06 + t * 0.2, y1 - em * 0.06 - t))
    ticked.lineTo((x0 + em * 0.26, y0 + em * 0.14))
    ticked.closePath()
    return [("qor.checked", ticked.glyph(), advance), ("qor.unchecked", empty.glyph(), advance)]


def convert(path, bold):
    font = TTFont(path)
    order = font.getGlyphOrder()
    for name, glyph, advance in check_glyphs(font, bold):
        order.append(name)
        font["glyf"].glyphs[name] = glyph
        glyph.recalcBounds(font["glyf"])
        font["hmtx"].metrics[name] = (advance, int(glyph.xMin))
    font.setGlyphOrder(order)
    font["maxp"].numGlyphs = len(order)
    for table in font["cmap"].tables:
        if table.isUnicode() or table.platformID == 3:
            table.cmap[0xA2] = "qor.checked"
            table.cmap[0xA3] = "qor.unchecked"
    style = "Bold" if bold else "Regular"
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    names.setName(FAMILY, 1, 3, 1, 0x409)
    names.setName(FAMILY, 1, 1, 0, 0)
    names.setName(style, 2, 3, 1, 0x409)
    names.setName(style, 2, 1, 0, 0)
    full = FAMILY if not bold else FAMILY + " Bold"
    for platform in ((3, 1, 0x409), (1, 0, 0)):
        names.setName(full, 4, *platform)
        names.setName(FAMILY + "-" + style, 6, *platform)
        names.setName(FAMILY + " " + style, 3, *platform)
    return font


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    collection = TTCollection()
    collection.fonts = [convert(argv[1], False), convert(argv[2], True)]
    collection.save(argv[3])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
