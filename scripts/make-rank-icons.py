#!/usr/bin/env python3
"""Draws the member rank icons of the player lists: 16 x 16 24-bit BMP files in
resources/ranks/, named by their resource ids (a picture set of their own: the ids of the ranks
with plus marks are the chat's emoticons in resources/bitmaps/). Each rank is a coloured disc with its letter;
the forms with plus marks carry a yellow plus in the upper right corner. Magenta is the
transparent colour of the lists' picture sets."""

import os
import struct

SIZE = 16
MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
OUTLINE = (40, 40, 40)
PLUS = (255, 215, 0)

# 5 x 7 letters.
GLYPHS = {
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'Q': ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'V': ['10001', '10001', '10001', '10001', '10001', '01010', '00100'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'H': ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
}

# Resource id: letter, disc colour, with plus mark.
ICONS = {
    5062: ('G', (150, 150, 150), False),
    5052: ('P', (120, 170, 90), False),
    5049: ('N', (70, 140, 200), False),
    5051: ('B', (60, 90, 200), False),
    5054: ('R', (150, 80, 190), False),
    5053: ('Q', (200, 60, 60), False),
    5050: ('K', (200, 140, 30), False),
    5063: ('V', (30, 30, 30), False),
    5060: ('S', (0, 120, 120), False),
    5104: ('A', (0, 0, 120), False),
    25114: ('P', (120, 170, 90), True),
    25111: ('N', (70, 140, 200), True),
    25113: ('B', (60, 90, 200), True),
    25116: ('R', (150, 80, 190), True),
    25115: ('Q', (200, 60, 60), True),
    25112: ('K', (200, 140, 30), True),
    25119: ('H', (30, 150, 60), False),
    25128: ('H', (30, 150, 60), False),
}


def draw(letter, colour, plus):
    pixels = [[MAGENTA] * SIZE for _ in range(SIZE)]
    centre = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            distance = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if distance <= 7.4:
                pixels[y][x] = OUTLINE if distance > 6.4 else colour
    for row, bits in enumerate(GLYPHS[letter]):
        for column, bit in enumerate(bits):
            if bit == '1':
                pixels[4 + row][5 + column] = WHITE
    if plus:
        for k in range(5):
            pixels[2][11 + k] = PLUS
            pixels[k][13] = PLUS
    return pixels


def write_bmp(path, pixels):
    row_bytes = SIZE * 3
    data = b''.join(bytes(channel for rgb in reversed_row for channel in (rgb[2], rgb[1], rgb[0]))
                    for reversed_row in reversed(pixels))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    assert row_bytes % 4 == 0
    with open(path, 'wb') as out:
        out.write(header + info + data)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'ranks')
    for number, (letter, colour, plus) in ICONS.items():
        write_bmp(os.path.join(folder, '%d.bmp' % number), draw(letter, colour, plus))


if __name__ == '__main__':
    main()
