#!/usr/bin/env python3
"""Makes the ten notation icons as 24-bit BMP files in resources/bitmaps, 16 x 16 each:

- 252 and 251: the collapse box of a move with variations, "+" (collapsed) and "-" (shown),
  on magenta (255, 0, 255), the colour drawn transparent;
- 254 audio (a loudspeaker), 253 video (a film strip), 256 picture (a framed landscape),
  257 game (a small board), 258 pawn structure or piece path (a pawn), 260 arrows and
  coloured squares (an arrow over a square), 255 and 25096 correspondence (an envelope,
  closed and opened), all on white.

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-notation-icons.py
"""
import os
import struct

SIZE = 16
MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
BLUE = (0, 0, 200)
GREEN = (0, 150, 0)
RED = (220, 0, 0)
BROWN = (150, 100, 50)
LIGHT = (240, 220, 170)


def write_bmp(path, colour_at):
    row_size = (SIZE * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):
        row = bytearray()
        for x in range(SIZE):
            r, g, b = colour_at(x, y)
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def collapse_box(plus):
    def colour_at(x, y):
        if 3 <= x <= 12 and 3 <= y <= 12:
            if x in (3, 12) or y in (3, 12):
                return GREY
            if y == 7 or y == 8:
                return BLACK if 5 <= x <= 10 else WHITE
            if plus and x in (7, 8) and 5 <= y <= 10:
                return BLACK
            return WHITE
        return MAGENTA
    return colour_at


def loudspeaker(x, y):
    if 2 <= x <= 5 and 6 <= y <= 9:
        return BLACK
    if 6 <= x <= 9 and abs(y - 7.5) <= x - 3.5:
        return BLACK
    if x in (11, 13) and 4 + (x - 11) // 2 <= y <= 11 - (x - 11) // 2:
        return BLUE
    return WHITE


def film(x, y):
    if 3 <= y <= 12 and 1 <= x <= 14:
        if y in (3, 4, 11, 12):
            return WHITE if x % 3 == 0 else BLACK
        return BLUE if 3 <= x <= 12 else BLACK
    return WHITE


def picture(x, y):
    if x in (1, 14) or y in (2, 13):
        return BROWN if 1 <= x <= 14 and 2 <= y <= 13 else WHITE
    if 2 <= x <= 13 and 3 <= y <= 12:
        if y >= 9 - abs(x - 6) // 2:
            return GREEN
        if (x - 11) ** 2 + (y - 5) ** 2 <= 2:
            return RED
        return (170, 210, 255)
    return WHITE


def board(x, y):
    if 2 <= x <= 13 and 2 <= y <= 13:
        return BROWN if ((x - 2) // 3 + (y - 2) // 3) % 2 else LIGHT
    return WHITE


def pawn(x, y):
    if (x - 7.5) ** 2 + (y - 4.5) ** 2 <= 5:
        return BLACK
    if 6 <= x <= 9 and 7 <= y <= 10:
        return BLACK
    if 4 <= x <= 11 and 11 <= y <= 13:
        return BLACK
    return WHITE


def arrow(x, y):
    if 2 <= x <= 13 and 8 <= y <= 13:
        return (255, 200, 200) if not (x in (2, 13) or y in (8, 13)) else RED
    if 7 <= x <= 8 and 4 <= y <= 9:
        return GREEN
    if 2 <= y <= 4 and abs(x - 7.5) <= y - 1.5:
        return GREEN
    return WHITE


def envelope(opened):
    def colour_at(x, y):
        if 1 <= x <= 14 and 4 <= y <= 12:
            if x in (1, 14) or y in (4, 12):
                return BLACK
            if abs(y - 4 - (x - 1) * 0.5) < 0.6 or abs(y - 4 - (14 - x) * 0.5) < 0.6:
                return BLACK
            return LIGHT if opened else WHITE
        if opened and 1 <= y <= 3 and abs(x - 7.5) <= (y + 1) * 2:
            return BLACK if y == 1 or abs(x - 7.5) > (y + 1) * 2 - 1 else LIGHT
        return WHITE
    return colour_at


ICONS = {
    252: collapse_box(True),
    251: collapse_box(False),
    254: loudspeaker,
    253: film,
    256: picture,
    257: board,
    258: pawn,
    260: arrow,
    255: envelope(False),
    25096: envelope(True),
}


def main():
    folder = os.path.join("resources", "bitmaps")
    for number, colour_at in ICONS.items():
        write_bmp(os.path.join(folder, f"{number}.bmp"), colour_at)


if __name__ == "__main__":
    main()
