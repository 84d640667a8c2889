#!/usr/bin/env python3
"""Makes the two button pictures of the pane grid's gripper bar:
resources/bitmaps/25284.bmp (the close button, a cross) and resources/bitmaps/25285.bmp (the
menu button, a small triangle pointing down), each 23 x 14 pixels like the buttons, as 24-bit
BMP files on the light grey of the bar's buttons.

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-gripper-images.py
"""
import os
import struct

WIDTH, HEIGHT = 23, 14
FACE = (212, 208, 200)
INK = (64, 64, 64)


def cross_pixel(x, y):
    cx, cy = WIDTH // 2, HEIGHT // 2
    dx, dy = x - cx, y - cy
    if abs(dx) > 3 or abs(dy) > 3:
        return False
    # Two diagonals, two pixels thick.
    return dx == dy or dx == -dy or dx == dy + 1 or dx == -dy + 1


def triangle_pixel(x, y):
    cx, top = WIDTH // 2, HEIGHT // 2 - 2
    row = y - top
    return 0 <= row <= 3 and abs(x - cx) <= 3 - row


def write_bmp(path, inked):
    row_size = (WIDTH * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = INK if inked(x, y) else FACE
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def main():
    folder = os.path.join("resources", "bitmaps")
    write_bmp(os.path.join(folder, "25284.bmp"), cross_pixel)
    write_bmp(os.path.join(folder, "25285.bmp"), triangle_pixel)


if __name__ == "__main__":
    main()
