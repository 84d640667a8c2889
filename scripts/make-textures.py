#!/usr/bin/python3
"""Draws the program's board and background textures and writes them as one C++ source of
24-bit BMP images keyed by resource number, which the texture library is built from.

Usage: make-textures.py <output.cpp>

Every picture is computed here from fixed seeds (wood grain, marble veins, brushed metal), so
the output is the same on every machine and nothing is taken from elsewhere.
"""
import math
import random
import struct
import sys

SQUARE = 256  # side of the square textures
SMALL = 64  # side of borders and backgrounds


def clamp(value):
    return max(0, min(255, int(value)))


def bmp(width, height, pixel):
    """A BMP file of 24-bit rows, bottom row first, each padded to four bytes."""
    pad = (4 - width * 3 % 4) % 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            red, green, blue = pixel(x, y)
            row += bytes((clamp(blue), clamp(green), clamp(red)))
        rows.append(bytes(row) + b"\0" * pad)
    bits = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    return header + info + bits


def noise_table(seed, size):
    rng = random.Random(seed)
    return [[rng.random() for _ in range(size)] for _ in range(size)]


def smooth_noise(table, x, y, scale):
    """Value noise: the table read at x / scale, y / scale with bilinear blending, wrapping."""
    size = len(table)
    fx, fy = x / scale, y / scale
    x0, y0 = int(fx) % size, int(fy) % size
    x1, y1 = (x0 + 1) % size, (y0 + 1) % size
    tx, ty = fx - int(fx), fy - int(fy)
    top = table[y0][x0] * (1 - tx) + table[y0][x1] * tx
    bottom = table[y1][x0] * (1 - tx) + table[y1][x1] * tx
    return top * (1 - ty) + bottom * ty


def wood(base, seed):
    table = noise_table(seed, 16)
    grain = noise_table(seed + 1, 32)

    def pixel(x, y):
        bend = smooth_noise(table, x, y, 24) * 9
        ring = 0.5 + 0.5 * math.sin((x + bend) * 0.35 + smooth_noise(grain, x, y, 6) * 1.5)
        shade = 0.82 + 0.18 * ring + (smooth_noise(grain, x, y, 2) - 0.5) * 0.08
        return tuple(c * shade for c in base)

    return pixel


def marble(base, vein, seed):
    table = noise_table(seed, 16)

    def pixel(x, y):
        turbulence = sum(smooth_noise(table, x, y, s) / (i + 1) for i, s in enumerate((32, 16, 8, 4)))
        line = abs(math.sin((x + y) * 0.06 + turbulence * 4.0))
        weight = line ** 0.35
        return tuple(v * (1 - weight) + b * weight for b, v in zip(base, vein))

    return pixel


def metal(base, seed):
    rng = random.Random(seed)
    streaks = [rng.random() for _ in range(SQUARE)]
    table = noise_table(seed + 1, 16)

    def pixel(x, y):
        shade = 0.9 + 0.08 * streaks[y % len(streaks)] + 0.06 * smooth_noise(table, x, y, 20)
        return tuple(c * shade for c in base)

    return pixel


def darker(pixel, factor):
    return lambda x, y: tuple(c * factor for c in pixel(x, y))


# Boards in library order: (light, dark, border) painters.
BOARDS = [
    (wood((226, 190, 140), 11), wood((150, 96, 52), 12), darker(wood((120, 74, 38), 13), 0.9)),
    (marble((236, 234, 228), (150, 150, 156), 21), marble((110, 122, 116), (40, 52, 48), 22),
     marble((80, 84, 86), (30, 32, 34), 23)),
    (metal((206, 208, 214), 31), metal((112, 118, 130), 32), metal((70, 74, 82), 33)),
]
BOARD_BACKGROUNDS = [darker(wood((150, 96, 52), 14), 0.7), marble((200, 198, 192), (120, 120, 126), 24),
                     metal((150, 154, 162), 34)]
WINDOW_BACKGROUNDS = [wood((200, 170, 130), 15), metal((190, 192, 198), 35)]
DIALOG_BACKGROUND = marble((240, 238, 232), (200, 198, 192), 25)


def images():
    """(resource number, BMP bytes) of every picture, in the numbering of the library's tables."""
    for index, (light, dark, border) in enumerate(BOARDS):
        yield 1000 + 10 * index + 1, bmp(SQUARE, SQUARE, light)
        yield 1000 + 10 * index + 2, bmp(SQUARE, SQUARE, dark)
        yield 1000 + 10 * index + 3, bmp(SMALL, SMALL, border)
    for index, painter in enumerate(BOARD_BACKGROUNDS):
        yield 1101 + index, bmp(SMALL, SMALL, painter)
    for index, painter in enumerate(WINDOW_BACKGROUNDS):
        yield 1201 + index, bmp(SMALL, SMALL, painter)
    yield 1301, bmp(SMALL, SMALL, DIALOG_BACKGROUND)


def literal(data):
    """The bytes as a C string literal in lines of 32 bytes."""
    lines = []
    for start in range(0, len(data), 32):
        chunk = data[start:start + 32]
        lines.append('    "' + "".join("\\x%02x" % b for b in chunk) + '"')
    return "\n".join(lines)


def main():
    out = [
        "// Made by scripts/make-textures.py: the texture library's pictures as BMP files.",
        '#include "app/looks/chessmen/textures/texturedata.h"',
        "",
        "namespace {",
    ]
    table = []
    for number, data in images():
        out.append("const char kImage%d[] =\n%s;" % (number, literal(data)))
        table.append("    {%d, reinterpret_cast<const unsigned char*>(kImage%d), %d}," %
                     (number, number, len(data)))
    out.append("} // namespace")
    out.append("")
    out.append("const TextureImage kTextureImages[] = {")
    out.extend(table)
    out.append("};")
    out.append("const int kTextureImageCount = %d;" % len(table))
    with open(sys.argv[1], "w") as target:
        target.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
