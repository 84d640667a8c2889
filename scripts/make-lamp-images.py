#!/usr/bin/env python3
"""Makes the lamp pictures of the display widgets as 24-bit BMP files in resources/bitmaps:

- the indicator lamps, 13 x 13 on light grey (192, 192, 192, the colour drawn transparent):
  267 off (grey), 268 red, 270 yellow, 273 green;
- the board area's busy lamp, 25 x 25 on cyan (0, 255, 255, the colour drawn transparent):
  524 off (the still picture), 523 half lit and 522 lit (the frames);
- the traffic lights, 32 x 90, a dark housing with three lamps from top to bottom red, yellow
  and green, one of them lit: 5057 red, 5059 yellow, 5058 green.

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-lamp-images.py
"""
import os
import struct

LIGHT_GREY = (192, 192, 192)
LAMP_COLOURS = {267: (128, 128, 128), 268: (255, 0, 0), 270: (255, 255, 0), 273: (0, 200, 0)}
HOUSING = (40, 40, 40)
LIT = [(255, 0, 0), (255, 220, 0), (0, 220, 0)]
UNLIT = [(90, 20, 20), (90, 80, 20), (20, 80, 20)]
TRAFFIC_LIGHTS = {5057: 0, 5059: 1, 5058: 2}
CYAN = (0, 255, 255)
BOARD_LAMPS = {524: (110, 110, 110), 523: (150, 110, 20), 522: (255, 190, 0)}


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


def in_circle(x, y, cx, cy, radius):
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius


def indicator(colour, size=13, background=LIGHT_GREY):
    centre = size / 2
    radius = size / 2 - 1
    def colour_at(x, y):
        if in_circle(x, y, centre, centre, radius):
            # A small highlight at the upper left makes the lamp look round.
            if in_circle(x, y, centre - 1.5, centre - 1.5, radius / 4):
                return tuple(min(255, c + 90) for c in colour)
            return colour
        return background
    return colour_at


def traffic_light(lit_index):
    def colour_at(x, y):
        for index in range(3):
            if in_circle(x, y, 16, 15 + 30 * index, 11):
                return LIT[index] if index == lit_index else UNLIT[index]
        return HOUSING
    return colour_at


def main():
    folder = os.path.join("resources", "bitmaps")
    for number, colour in LAMP_COLOURS.items():
        write_bmp(os.path.join(folder, f"{number}.bmp"), 13, 13, indicator(colour))
    for number, colour in BOARD_LAMPS.items():
        write_bmp(os.path.join(folder, f"{number}.bmp"), 25, 25, indicator(colour, 25, CYAN))
    for number, lit in TRAFFIC_LIGHTS.items():
        write_bmp(os.path.join(folder, f"{number}.bmp"), 32, 90, traffic_light(lit))


if __name__ == "__main__":
    main()
