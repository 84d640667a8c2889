#!/usr/bin/env python3
"""Writes the opponent pane's default picture, resources/bitmaps/5089.bmp: a person's outline
(head and shoulders) in dark grey on a light blue ground, 80 x 80 pixels, 24-bit BMP.

The picture is drawn here point by point (four samples a pixel for smooth edges), so the
file is the same on every run. Licence: the project's own, as its code."""

import os
import struct

SIZE = 80
GROUND = (196, 214, 232)
FIGURE = (72, 78, 88)
OUT = os.path.join(os.path.dirname(__file__), '..', 'resources', 'bitmaps', '5089.bmp')


def inside(x, y):
    """Whether the point (in pixels, origin top left) lies on the figure."""
    head = (x - 40) ** 2 + (y - 30) ** 2 <= 15 ** 2
    # The shoulders: the upper half of an ellipse standing on the bottom edge.
    shoulders = y >= 52 and ((x - 40) / 32) ** 2 + ((y - 84) / 32) ** 2 <= 1
    return head or shoulders


def pixel(x, y):
    samples = [(x + dx, y + dy) for dx in (0.25, 0.75) for dy in (0.25, 0.75)]
    share = sum(inside(px, py) for px, py in samples) / len(samples)
    return tuple(round(g + (f - g) * share) for g, f in zip(GROUND, FIGURE))


def main():
    row_length = (SIZE * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):
        row = bytearray()
        for x in range(SIZE):
            red, green, blue = pixel(x, y)
            row += bytes((blue, green, red))
        pixels += row + b'\0' * (row_length - len(row))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(OUT, 'wb') as out:
        out.write(header + info + pixels)


if __name__ == '__main__':
    main()
