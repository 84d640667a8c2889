#!/usr/bin/env python3
"""Makes the icon of the 3D board options' pages that set none of their own, as a 24-bit BMP
file in resources/bitmaps (288.bmp): a small board of four by four squares, seen a little from
above, on magenta (255, 0, 255, the colour drawn transparent); and the same board at twice the
size (290.bmp), the large picture the online lists give every row whose small picture is added
masked, so that both picture lists keep one number per row. Run by hand from the repository's
top folder after changing the picture:
    python3 scripts/make-design-page-icon.py
"""
import os
import struct

SIZE = 16
MAGENTA = (255, 0, 255)
LIGHT = (236, 214, 170)
DARK = (140, 90, 50)
EDGE = (70, 40, 20)


def write_bmp(path, pixels):
    size = len(pixels)
    row_size = (size * 3 + 3) & ~3
    data = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray()
        for x in range(size):
            r, g, b = pixels[y][x]
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def board():
    pixels = [[MAGENTA] * SIZE for _ in range(SIZE)]
    # Rows 3 to 12 hold the board; each row is narrower towards the top (the far side).
    top, bottom = 3, 12
    for y in range(top, bottom + 1):
        depth = (y - top) / (bottom - top)
        half = 5 + 2.5 * depth
        left, right = round(7.5 - half), round(7.5 + half)
        for x in range(left, right + 1):
            if x in (left, right) or y in (top, bottom):
                pixels[y][x] = EDGE
                continue
            column = int(4 * (x - left) / (right - left + 1))
            row = int(4 * (y - top) / (bottom - top + 1))
            pixels[y][x] = LIGHT if (column + row) % 2 == 0 else DARK
    # The board's front edge, its thickness.
    for x in range(1, 15):
        pixels[13][x] = EDGE
    return pixels


def doubled(pixels):
    return [[pixel for pixel in row for _ in (0, 1)] for row in pixels for _ in (0, 1)]


def main():
    folder = os.path.join("resources", "bitmaps")
    write_bmp(os.path.join(folder, "288.bmp"), board())
    write_bmp(os.path.join(folder, "290.bmp"), doubled(board()))


if __name__ == "__main__":
    main()
