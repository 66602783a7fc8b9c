#!/usr/bin/env python3
"""Writes the program's icon (a Windows .ico of 32-bit pictures) as PNG
files in the sizes the desktop's icon theme asks for.

Usage: ico_to_png.py ICON SIZE OUT.png [SIZE OUT.png ...]

Each size is drawn from the icon's largest picture: a smaller size takes the
mean of each block of pixels, a larger one repeats each pixel, so the
picture's hard edges stay hard."""
import struct
import sys
import zlib


def read_icon(path):
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count == 0:
        sys.exit(f"{path}: not an icon file")
    best = None
    for i in range(count):
        w, h, _, _, _, bpp, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        w, h = w or 256, h or 256
        if best is None or w > best[0]:
            best = (w, h, bpp, size, offset)
    w, h, bpp, size, offset = best
    image = data[offset:offset + size]
    if image[:8] == b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: PNG pictures inside an icon are not read here")
    header_size, bw, bh2, _, bits = struct.unpack_from("<IiiHH", image, 0)
    if bits != 32:
        sys.exit(f"{path}: a {bits}-bit picture; only 32-bit pictures are read")
    pixels = image[header_size:]
    row = w * 4
    mask_row = ((w + 31) // 32) * 4
    mask = pixels[row * h:]
    has_alpha = any(pixels[i + 3] for i in range(0, row * h, 4))
    rgba = []
    for y in range(h):
        src = h - 1 - y  # rows are stored bottom up
        line = []
        for x in range(w):
            b, g, r, a = pixels[src * row + 4 * x:src * row + 4 * x + 4]
            if not has_alpha:
                transparent = mask and (mask[src * mask_row + x // 8] >> (7 - x % 8)) & 1
                a = 0 if transparent else 255
            line.append((r, g, b, a))
        rgba.append(line)
    return w, h, rgba


def scale(w, h, rgba, size):
    out = []
    for y in range(size):
        line = []
        for x in range(size):
            if size >= w:
                line.append(rgba[y * h // size][x * w // size])
                continue
            y0, y1 = y * h // size, (y + 1) * h // size
            x0, x1 = x * w // size, (x + 1) * w // size
            block = [rgba[j][i] for j in range(y0, y1) for i in range(x0, x1)]
            alpha = sum(p[3] for p in block)
            if alpha == 0:
                line.append((0, 0, 0, 0))
                continue
            # Colours weighed by their cover, so transparent pixels lend none.
            line.append(tuple(sum(p[c] * p[3] for p in block) // alpha for c in range(3)) +
                        (alpha // len(block),))
        out.append(line)
    return out


def write_png(path, size, rgba):
    raw = b"".join(b"\0" + bytes(v for p in line for v in p) for line in rgba)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 4 or len(argv) % 2:
        sys.exit(__doc__)
    w, h, rgba = read_icon(argv[1])
    for i in range(2, len(argv), 2):
        size = int(argv[i])
        write_png(argv[i + 1], size, scale(w, h, rgba, size))


if __name__ == "__main__":
    main(sys.argv)
