#!/usr/bin/python3
"""Draws the 26 square pictures of HTML diagrams from the chess glyphs of DejaVu Sans, the
faces the program's piece maps and figurine fonts are made from.

Usage: make-square-gifs.py <output folder> [<DejaVu Sans file>]

Each picture is a GIF of one square: "w.gif" and "b.gif" are an empty light and dark square;
"<c><p><s>.gif" a piece of colour c ("w" white, "b" black) and kind p (k, q, n, b, r, p) on a
square of colour s ("w" light, "b" dark). A white piece is its outline glyph on a white
silhouette, a black piece its filled glyph with its inner lines in white.

Run with Debian's python3 (python3-fontforge), at build time.
"""
import importlib.util
import os
import struct
import sys

import fontforge

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("chessmenmaps",
                                               os.path.join(HERE, "make-chessmenmaps.py"))
maps = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(maps)

SIDE = 40  # square side in pixels
LETTERS = "kqnbrp"  # the order of the glyph tables
# Palette: light square, dark square, ink, white. The square colours are the board's defaults.
PALETTE = [(231, 208, 167), (167, 126, 92), (0, 0, 0), (255, 255, 255)]
LIGHT, DARK, INK, PAPER = range(4)


def piece_pixels(font, code, outline_code, square):
    """The square's palette indices with the glyph drawn on it."""
    boxes = [font[c].boundingBox() for c in maps.WHITE_GLYPHS + maps.BLACK_GLYPHS]
    top = max(b[3] for b in boxes)
    bottom = min(b[1] for b in boxes)
    scale = SIDE * 0.9 / (top - bottom)

    def ink_of(glyph):
        xmin, _, xmax, _ = font[glyph].boundingBox()
        left = (SIDE - (xmax - xmin) * scale) / 2

        def transform(p):
            return ((p[0] - xmin) * scale + left, SIDE * 0.95 - (p[1] - bottom) * scale)

        return maps.rasterise(maps.glyph_polygons(font, glyph), SIDE, transform)

    ink = ink_of(code)
    body = maps.silhouette(ink_of(outline_code))
    pixels = []
    for y in range(SIDE):
        row = []
        for x in range(SIDE):
            row.append(INK if ink[y][x] else PAPER if body[y][x] else square)
        pixels.append(row)
    return pixels


def lzw(indices, minimum):
    """The GIF variant of LZW: variable code width from minimum + 1 up to 12 bits, codes packed
    least significant bit first, a clear code first and whenever the table is full."""
    clear, end = 1 << minimum, (1 << minimum) + 1
    width = minimum + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    bits = 0
    count = 0
    out = bytearray()

    def emit(code):
        nonlocal bits, count
        bits |= code << count
        count += width
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8

    emit(clear)
    current = ()
    for index in indices:
        candidate = current + (index,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code - 1 == (1 << width) and width < 12:
                width += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            width = minimum + 1
        current = (index,)
    if current:
        emit(table[current])
    emit(end)
    if count:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(pixels):
    height, width = len(pixels), len(pixels[0])
    palette = b"".join(bytes(colour) for colour in PALETTE)
    data = lzw([index for row in pixels for index in row], 2)
    blocks = b"".join(bytes((len(data[i:i + 255]),)) + data[i:i + 255]
                      for i in range(0, len(data), 255))
    return (b"GIF89a" + struct.pack("<HHBBB", width, height, 0x81, 0, 0) + palette +
            b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) + b"\x02" + blocks + b"\x00" +
            b";")


def write(path, data):
    with open(path + ".tmp", "wb") as out:
        out.write(data)
    os.replace(path + ".tmp", path)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    font = fontforge.open(sys.argv[2] if len(sys.argv) > 2 else maps.DEJAVU_SANS)
    os.makedirs(folder, exist_ok=True)
    for square_letter, square in (("w", LIGHT), ("b", DARK)):
        write(os.path.join(folder, square_letter + ".gif"),
              gif([[square] * SIDE for _ in range(SIDE)]))
        for colour, glyphs in (("w", maps.WHITE_GLYPHS), ("b", maps.BLACK_GLYPHS)):
            for letter, code, outline in zip(LETTERS, glyphs, maps.WHITE_GLYPHS):
                name = colour + letter + square_letter + ".gif"
                write(os.path.join(folder, name), gif(piece_pixels(font, code, outline, square)))


if __name__ == "__main__":
    main()
