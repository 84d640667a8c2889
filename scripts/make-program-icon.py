#!/usr/bin/python3
"""Makes the program's icon (packaging/ardenix.svg): a white knight, drawn from the chess glyphs of
DejaVu Sans, on four squares in the colours of the program's board.

    /usr/bin/python3 scripts/make-program-icon.py

FontForge for Python (Debian's python3-fontforge) reads the glyphs; the outlines are written as
SVG paths, so the icon needs no font where it is drawn. The build renders it at the icon
theme's sizes (packaging/CMakeLists.txt).
"""
import os
import re
import sys
import tempfile

import fontforge

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "ardenix.svg")

# The board's squares (the program's own default colours) and the knight's two layers.
LIGHT, DARK = "#e8d6b0", "#966640"
SIZE = 512


def glyph_path(font, code):
    """The glyph's outline as SVG path data in the font's units, y pointing down."""
    with tempfile.TemporaryDirectory() as folder:
        file = os.path.join(folder, "glyph.svg")
        font[code].export(file)
        text = open(file).read()
    return re.search(r'd="([^"]+)"', text, re.S).group(1).replace("\n", " ")


def main():
    font = fontforge.open(FONT)
    silhouette = glyph_path(font, 0x265E)  # the black knight: the whole shape
    outline = glyph_path(font, 0x2658)  # the white knight: its lines and details
    left, bottom, right, top = font[0x265E].boundingBox()
    # The glyph's box, centred on the board with a margin of a tenth.
    scale = SIZE * 0.78 / max(right - left, top - bottom)
    dx = SIZE / 2 - scale * (left + right) / 2
    # The exported paths put the baseline at the font's ascent (y down).
    dy = SIZE / 2 - scale * (font.ascent - (top + bottom) / 2)
    half = SIZE // 2
    svg = f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- The Ardenix icon, made by scripts/make-program-icon.py from DejaVu Sans's chess glyphs. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <clipPath id="corners"><rect width="{SIZE}" height="{SIZE}" rx="{SIZE // 8}"/></clipPath>
  <g clip-path="url(#corners)">
    <rect width="{SIZE}" height="{SIZE}" fill="{LIGHT}"/>
    <rect width="{half}" height="{half}" fill="{DARK}"/>
    <rect x="{half}" y="{half}" width="{half}" height="{half}" fill="{DARK}"/>
  </g>
  <g transform="translate({dx:.2f} {dy:.2f}) scale({scale:.5f})">
    <path fill="#ffffff" d="{silhouette}"/>
    <path fill="#1a1a1a" d="{outline}"/>
  </g>
</svg>
"""
    with open(OUT, "w") as out:
        out.write(svg)
    return 0


if __name__ == "__main__":
    sys.exit(main())
