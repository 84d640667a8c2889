#!/usr/bin/env python3
"""Makes the button pictures of the product play frame's six tool bars as 24-bit BMP files in
resources/bitmaps, one strip per bar with one square per button on the button grey
(192, 192, 192): a coloured circle, square, diamond or triangle with a white mark, each button
in a colour of its own. The colours are lighter than menu text, so that the menu bar's titles
stay apart from the buttons beside them.

- 1924 (small, 16 pixels) and 1939 (large, 32 pixels): bar 2, seven buttons;
- 1928 and 1936: bar 3, six buttons; 1925 and 1935: bar 4, eight buttons;
- 1927 and 1937: bar 5, six buttons; 1926 and 1930: bar 6, five buttons;
- 1929 and 1931: bar 7, three buttons.

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-play-toolbar-images.py
"""
import os
import struct

BARS = {2: (1924, 1939, 7), 3: (1928, 1936, 6), 4: (1925, 1935, 8), 5: (1927, 1937, 6),
        6: (1926, 1930, 5), 7: (1929, 1931, 3)}
PALETTE = [(0x2e, 0x6d, 0xb4), (0x3a, 0x9a, 0x4a), (0xc0, 0x3a, 0x2b), (0xd9, 0x8c, 0x1f),
           (0x8b, 0x4f, 0xb0), (0x1f, 0x8a, 0x8c), (0x80, 0x80, 0x80), (0xa8, 0x6b, 0x2d)]
GREY = (0xc0, 0xc0, 0xc0)
WHITE = (0xff, 0xff, 0xff)


def in_shape(kind, x, y, n):
    c = (n - 1) / 2
    dx, dy, r = x - c, y - c, n * 0.42
    shape = kind % 4
    if shape == 0:
        return dx * dx + dy * dy <= r * r
    if shape == 1:
        return abs(dx) <= r * 0.85 and abs(dy) <= r * 0.85
    if shape == 2:
        return abs(dx) + abs(dy) <= r * 1.15
    return dy >= -r and abs(dx) <= (dy + r) * 0.55


def in_mark(kind, x, y, n):
    c = (n - 1) / 2
    dx, dy, r = x - c, y - c, n * 0.14
    if (kind // 4) % 2 == 0:
        return dx * dx + dy * dy <= r * r
    return abs(dx) <= r and abs(dy) <= n * 0.25


def write(path, count, n, seed):
    width, height = count * n, n
    row_length = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            kind = x // n + seed
            if in_shape(kind, x % n, y, n):
                colour = WHITE if in_mark(kind, x % n, y, n) else PALETTE[kind % len(PALETTE)]
            else:
                colour = GREY
            row += bytes((colour[2], colour[1], colour[0]))
        pixels += row + b'\0' * (row_length - len(row))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as out:
        out.write(header + info + pixels)


def main():
    folder = os.path.join('resources', 'bitmaps')
    for index, (small, large, count) in BARS.items():
        write(os.path.join(folder, '%d.bmp' % small), count, 16, index * 3)
        write(os.path.join(folder, '%d.bmp' % large), count, 32, index * 3)


if __name__ == '__main__':
    main()
