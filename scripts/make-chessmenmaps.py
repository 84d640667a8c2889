#!/usr/bin/python3
"""Makes the bitmap piece maps of the program from the chess glyphs of DejaVu Sans.

Usage: make-chessmenmaps.py <output folder> [<DejaVu Sans file>]

Each map is a 24-bit BMP named after its resource number, three rows of square cells of
side a and seven columns:
- row 0: the white pieces (outline glyphs) king, queen, knight, bishop, rook, pawn in black
  on white; column 6 the hatched dark square of diagrams;
- row 1: the black pieces (filled glyphs) in black on white; column 6 the hatch pattern;
- row 2: the silhouettes of the pieces in black on white; column 6 the square marker.

Run with Debian's python3 (python3-fontforge), at build time.
"""
import os
import struct
import sys

import fontforge

DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# Resource number -> cell side in pixels.
MAPS = {130: 15, 131: 32, 132: 80, 133: 20, 134: 40, 135: 50, 136: 64, 137: 16, 25135: 8}

# King, queen, knight, bishop, rook, pawn.
WHITE_GLYPHS = [0x2654, 0x2655, 0x2658, 0x2657, 0x2656, 0x2659]
BLACK_GLYPHS = [0x265A, 0x265B, 0x265E, 0x265D, 0x265C, 0x265F]

# Samples per pixel side when deciding whether a pixel is ink.
OVERSAMPLE = 4
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
MARKER = (128, 128, 128)


def flatten(contour):
    """The contour as a closed polygon of font units (quadratic pieces cut into lines)."""
    points = [(p.x, p.y, p.on_curve) for p in contour]
    if not points:
        return []
    # Make sure the walk starts on an on-curve point.
    start = next((i for i, p in enumerate(points) if p[2]), None)
    if start is None:
        a, b = points[0], points[1 % len(points)]
        points.insert(0, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True))
        start = 0
    points = points[start:] + points[:start]
    polygon = [(points[0][0], points[0][1])]
    current = polygon[0]
    control = None
    for x, y, on in points[1:] + [points[0]]:
        if on:
            if control is None:
                polygon.append((x, y))
            else:
                polygon.extend(quadratic(current, control, (x, y)))
                control = None
            current = (x, y)
        else:
            if control is not None:
                middle = ((control[0] + x) / 2, (control[1] + y) / 2)
                polygon.extend(quadratic(current, control, middle))
                current = middle
            control = (x, y)
    return polygon


def quadratic(a, c, b, steps=8):
    out = []
    for i in range(1, steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u * u * a[0] + 2 * u * t * c[0] + t * t * b[0],
                    u * u * a[1] + 2 * u * t * c[1] + t * t * b[1]))
    return out


def rasterise(polygons, side, transform):
    """Coverage of each pixel of a side x side cell (non-zero winding), as ink booleans."""
    edges = []
    for polygon in polygons:
        pts = [transform(p) for p in polygon]
        for i in range(len(pts)):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
            if y0 != y1:
                edges.append((x0, y0, x1, y1, 1 if y1 > y0 else -1))
    # Edges by their lowest y: a scan line only looks at the edges it has reached and that
    # still reach below it, not at every edge of the glyph.
    edges.sort(key=lambda edge: min(edge[1], edge[3]))
    active = []
    reached = 0
    samples = side * OVERSAMPLE
    counts = [[0] * side for _ in range(side)]
    for sy in range(samples):
        y = (sy + 0.5) / OVERSAMPLE
        while reached < len(edges) and min(edges[reached][1], edges[reached][3]) <= y:
            active.append(edges[reached])
            reached += 1
        active = [edge for edge in active if y < max(edge[1], edge[3])]
        crossings = []
        for x0, y0, x1, y1, direction in active:
            crossings.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), direction))
        crossings.sort()
        winding = 0
        for (xa, direction), nxt in zip(crossings, crossings[1:] + [None]):
            winding += direction
            if winding != 0 and nxt is not None:
                first = max(0, int(xa * OVERSAMPLE + 0.5))
                last = min(samples, int(nxt[0] * OVERSAMPLE + 0.5))
                row = counts[sy // OVERSAMPLE]
                for sx in range(first, last):
                    row[sx // OVERSAMPLE] += 1
    # A quarter covered is ink: the thin strokes of the outline pieces stay closed.
    quarter = OVERSAMPLE * OVERSAMPLE // 4
    return [[count >= quarter for count in row] for row in counts]


def silhouette(ink):
    """Ink plus every pixel the outside cannot reach through blank pixels. Gaps of a pixel in a
    thin outline are closed first (grown by one pixel, the fill, then shrunk back), so that the
    inside of an outline piece never leaks out."""
    side = len(ink)

    def neighbours(x, y):
        return [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)
                if 0 <= x + dx < side and 0 <= y + dy < side]

    grown = [[any(ink[v][u] for u, v in neighbours(x, y)) for x in range(side)]
             for y in range(side)]
    outside = [[False] * side for _ in range(side)]
    stack = [(x, y) for x in range(side) for y in (0, side - 1)]
    stack += [(x, y) for y in range(side) for x in (0, side - 1)]
    while stack:
        x, y = stack.pop()
        if 0 <= x < side and 0 <= y < side and not outside[y][x] and not grown[y][x]:
            outside[y][x] = True
            stack.extend(((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))
    inside = [[not outside[y][x] for x in range(side)] for y in range(side)]
    return [[ink[y][x] or all(inside[v][u] for u, v in neighbours(x, y)) for x in range(side)]
            for y in range(side)]


def glyph_polygons(font, code):
    return [flatten(contour) for contour in font[code].foreground]


def make_map(font, side):
    width, height = 7 * side, 3 * side
    pixels = [[WHITE] * width for _ in range(height)]
    # One scale for every piece: the tallest glyph fills 90 % of the cell, baselines shared.
    boxes = [font[c].boundingBox() for c in WHITE_GLYPHS + BLACK_GLYPHS]
    top = max(b[3] for b in boxes)
    bottom = min(b[1] for b in boxes)
    scale = side * 0.9 / (top - bottom)
    for column in range(6):
        for row, code in ((0, WHITE_GLYPHS[column]), (1, BLACK_GLYPHS[column])):
            xmin, _, xmax, _ = font[code].boundingBox()
            left = (side - (xmax - xmin) * scale) / 2

            def transform(p, xmin=xmin, left=left):
                return ((p[0] - xmin) * scale + left, side * 0.95 - (p[1] - bottom) * scale)

            ink = rasterise(glyph_polygons(font, code), side, transform)
            put(pixels, column, row, side, ink)
            if row == 0:
                put(pixels, column, 2, side, silhouette(ink))
    step = max(3, side // 6)
    for y in range(side):
        for x in range(side):
            if (x + y) % step == 0:
                pixels[y][6 * side + x] = BLACK
                pixels[side + y][6 * side + x] = BLACK
    frame = max(1, side // 16)
    for y in range(side):
        for x in range(side):
            if min(x, y, side - 1 - x, side - 1 - y) < frame:
                pixels[2 * side + y][6 * side + x] = MARKER
    return width, height, pixels


def put(pixels, column, row, side, ink):
    for y in range(side):
        for x in range(side):
            if ink[y][x]:
                pixels[row * side + y][column * side + x] = BLACK


def write_bmp(path, width, height, pixels):
    row_size = (width * 3 + 3) & ~3
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        body += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path + ".tmp", "wb") as out:
        out.write(header + info + body)
    os.replace(path + ".tmp", path)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    source_file = sys.argv[2] if len(sys.argv) > 2 else DEJAVU_SANS
    os.makedirs(folder, exist_ok=True)
    font = fontforge.open(source_file)
    for number, side in MAPS.items():
        write_bmp(os.path.join(folder, "%d.bmp" % number), *make_map(font, side))


if __name__ == "__main__":
    main()
