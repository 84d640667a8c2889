#!/usr/bin/env python3
"""Makes the pictures of the navigation strip's buttons that the replay dialog does not
already have, as 16 x 16 24-bit BMP files on magenta (the colour the buttons leave out):
resources/bitmaps/261.bmp (take the last move back: a hooked arrow to the left),
resources/bitmaps/263.bmp (previous line: a bar and a triangle to the left),
resources/bitmaps/25134.bmp (next line: a triangle to the right and a bar),
resources/bitmaps/25097.bmp and resources/bitmaps/25098.bmp (the two extra buttons: a ring
and a square).

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-replay-icons.py
"""
import os
import struct

SIZE = 16
KEY = (255, 0, 255)
INK = (0, 0, 0)


def left_triangle(x, y, tip):
    # Points left with its tip at column tip, seven rows high around row 7.
    row = abs(y - 7)
    return tip + row * 2 // 2 <= x <= tip + 5 and row <= 3 and x >= tip + row


def take_back(x, y):
    arrow = 2 <= x <= 5 and abs(y - 5) <= (x - 2) and y >= 2 and y <= 8
    shaft = 5 <= x <= 11 and 4 <= y <= 6
    hook = 10 <= x <= 12 and 4 <= y <= 12
    foot = 6 <= x <= 12 and 11 <= y <= 12
    return arrow or shaft or hook or foot


def previous_line(x, y):
    bar = 3 <= x <= 4 and 4 <= y <= 10
    return bar or left_triangle(x, y, 6)


def next_line(x, y):
    return previous_line(SIZE - 1 - x, y)


def ring(x, y):
    d = (x - 7.5) ** 2 + (y - 7.5) ** 2
    return 9 <= d <= 25


def square(x, y):
    return 4 <= x <= 11 and 4 <= y <= 11 and not (6 <= x <= 9 and 6 <= y <= 9)


def write_bmp(path, inked):
    row_size = (SIZE * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):
        row = bytearray()
        for x in range(SIZE):
            r, g, b = INK if inked(x, y) else KEY
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def main():
    folder = os.path.join("resources", "bitmaps")
    for number, inked in ((261, take_back), (263, previous_line), (25134, next_line),
                          (25097, ring), (25098, square)):
        write_bmp(os.path.join(folder, "%d.bmp" % number), inked)


if __name__ == "__main__":
    main()
