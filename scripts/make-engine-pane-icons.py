#!/usr/bin/env python3
"""Makes the pictures of the engine-output pane as 24-bit BMP files in resources/bitmaps:

- 541 and 540: the evaluation signal's arrows, 20 x 20 on light grey (192, 192, 192): a red
  arrow pointing down (the evaluation falls) and a green arrow pointing up (it rises);
- 25130, 25131 and 25132: the pane's buttons, 16 x 16 on light grey: "+" (one line more),
  "-" (one line fewer) and a small list with a pen (the display settings).

The lamps of the signal (267, 268, 270, 273) come from scripts/make-lamp-images.py.
Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-engine-pane-icons.py
"""
import os
import struct

LIGHT_GREY = (192, 192, 192)
BLACK = (0, 0, 0)
DARK_GREY = (96, 96, 96)
WHITE = (255, 255, 255)
RED = (200, 30, 30)
DARK_RED = (120, 0, 0)
GREEN = (30, 160, 30)
DARK_GREEN = (0, 90, 0)
BLUE = (40, 60, 170)


def write_bmp(path, size, colour_at):
    row_size = (size * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray()
        for x in range(size):
            r, g, b = colour_at(x, y)
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def arrow(pointing_up, fill, edge):
    """A 20 x 20 arrow: a head of rows 2-10 and a shaft of rows 10-17 (mirrored for down)."""
    def colour_at(x, y):
        row = y if pointing_up else 19 - y
        inside = False
        border = False
        if 2 <= row <= 10:
            half = row - 2
            inside = abs(x - 9.5) <= half + 0.5
            border = inside and (abs(x - 9.5) > half - 0.5 or row == 10 and abs(x - 9.5) > 3)
        elif 10 < row <= 17:
            inside = 6 <= x <= 13
            border = inside and (x in (6, 13) or row == 17)
        if border:
            return edge
        if inside:
            return fill
        return LIGHT_GREY
    return colour_at


def plus_button(x, y):
    if 3 <= x <= 12 and 7 <= y <= 8:
        return BLACK
    if 7 <= x <= 8 and 3 <= y <= 12:
        return BLACK
    return LIGHT_GREY


def minus_button(x, y):
    if 3 <= x <= 12 and 7 <= y <= 8:
        return BLACK
    return LIGHT_GREY


def settings_button(x, y):
    # A white sheet with three lines of text and a blue pen across its corner.
    if x + y in (21, 22) and 7 <= x <= 14:
        return BLUE
    if 2 <= x <= 11 and 1 <= y <= 14:
        if x in (2, 11) or y in (1, 14):
            return DARK_GREY
        if y in (4, 7, 10) and 4 <= x <= 9:
            return BLACK
        return WHITE
    return LIGHT_GREY


def main():
    folder = os.path.join("resources", "bitmaps")
    write_bmp(os.path.join(folder, "541.bmp"), 20, arrow(False, RED, DARK_RED))
    write_bmp(os.path.join(folder, "540.bmp"), 20, arrow(True, GREEN, DARK_GREEN))
    write_bmp(os.path.join(folder, "25130.bmp"), 16, plus_button)
    write_bmp(os.path.join(folder, "25131.bmp"), 16, minus_button)
    write_bmp(os.path.join(folder, "25132.bmp"), 16, settings_button)


if __name__ == "__main__":
    main()
