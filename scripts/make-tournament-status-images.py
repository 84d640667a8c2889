#!/usr/bin/env python3
"""Makes the status pictures of the tournament director's game list as 24-bit BMP files in
resources/bitmaps, 16 x 16 on magenta (255, 0, 255, the colour drawn transparent):

- 5246 waiting for its start: a grey ring;
- 5247 under way: a green disc;
- 5244 game finished: a blue square;
- 5248 match decided: a dark blue disc with a white check mark;
- 5245 nothing to play: a short grey dash.

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-tournament-status-images.py
"""
import os
import struct

MAGENTA = (255, 0, 255)
SIZE = 16
CENTRE = SIZE / 2
WHITE = (255, 255, 255)


def write_bmp(path, width, height, colour_at):
    row_size = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = colour_at(x, y)
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def distance(x, y):
    return ((x + 0.5 - CENTRE) ** 2 + (y + 0.5 - CENTRE) ** 2) ** 0.5


def ring(x, y):
    return (128, 128, 128) if 4.5 <= distance(x, y) <= 6.5 else MAGENTA


def playing(x, y):
    return (0, 170, 0) if distance(x, y) <= 6.5 else MAGENTA


def finished(x, y):
    return (40, 90, 200) if 3 <= x <= 12 and 3 <= y <= 12 else MAGENTA


def on_check(x, y):
    # Two strokes: down from (4, 8) to (7, 11), then up to (12, 5).
    if 4 <= x <= 7 and abs((y - 8) - (x - 4)) <= 1:
        return True
    return 7 <= x <= 12 and abs((y - 11) + (x - 7) * 6 / 5) <= 1


def decided(x, y):
    if distance(x, y) > 6.5:
        return MAGENTA
    return WHITE if on_check(x, y) else (20, 40, 120)


def dash(x, y):
    return (150, 150, 150) if 7 <= y <= 8 and 5 <= x <= 10 else MAGENTA


PICTURES = {5246: ring, 5247: playing, 5244: finished, 5248: decided, 5245: dash}


def main():
    folder = os.path.join("resources", "bitmaps")
    for number, colour_at in PICTURES.items():
        write_bmp(os.path.join(folder, f"{number}.bmp"), SIZE, SIZE, colour_at)


if __name__ == "__main__":
    main()
