#!/usr/bin/env python3
"""Makes the start portal's picture, resources/bitmaps/portal.png (800 x 560, 24-bit PNG):

- a dark blue background that lightens towards the top;
- a chessboard in perspective-free plain squares on the right, with a soft shadow;
- the program's name in block letters at the top left;
- a darker panel at the left under the portal's items (108, 313 to 318, 487), so that their
  labels stay readable on it.

Run by hand from the repository's top folder after changing the picture:
    python3 scripts/make-portal-image.py
"""
import os
import struct
import zlib

WIDTH, HEIGHT = 800, 560
BOARD_LEFT, BOARD_TOP, SQUARE = 430, 120, 40
LIGHT, DARK = (232, 214, 176), (150, 102, 64)
PANEL_COLOUR, PANEL_RECT = (92, 14, 18), (86, 300, 340, 500)  # left, top, right, bottom
TITLE_COLOUR = (240, 236, 224)

# 5 x 7 block letters of the name.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
}
TITLE, TITLE_LEFT, TITLE_TOP, PIXEL = "ARDENIX", 86, 70, 8


def background(x, y):
    shade = 1.0 - y / HEIGHT
    return (int(12 + 30 * shade), int(20 + 40 * shade), int(48 + 70 * shade))


def title_pixel(x, y):
    for index, letter in enumerate(TITLE):
        left = TITLE_LEFT + index * 6 * PIXEL
        column, row = (x - left) // PIXEL, (y - TITLE_TOP) // PIXEL
        if 0 <= column < 5 and 0 <= row < 7 and x >= left and y >= TITLE_TOP:
            if GLYPHS[letter][row][column] == "1":
                return True
    return False


def colour_at(x, y):
    board_right, board_bottom = BOARD_LEFT + 8 * SQUARE, BOARD_TOP + 8 * SQUARE
    if BOARD_LEFT <= x < board_right and BOARD_TOP <= y < board_bottom:
        file, rank = (x - BOARD_LEFT) // SQUARE, (y - BOARD_TOP) // SQUARE
        return LIGHT if (file + rank) % 2 == 0 else DARK
    if BOARD_LEFT + 8 <= x < board_right + 8 and BOARD_TOP + 8 <= y < board_bottom + 8:
        return tuple(c // 2 for c in background(x, y))
    if title_pixel(x, y):
        return TITLE_COLOUR
    left, top, right, bottom = PANEL_RECT
    if left <= x < right and top <= y < bottom:
        return PANEL_COLOUR
    return background(x, y)


def write_png(path):
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)
        for x in range(WIDTH):
            rows += bytes(colour_at(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    write_png(os.path.join("resources", "bitmaps", "portal.png"))
