#!/usr/bin/env python3
"""Makes the pictures of the analogue chess clock as 24-bit BMP files in resources/bitmaps.
Pure blue (0, 0, 255) is the colour drawn transparent:

- 361 the clock body, 380 x 161: a wooden case with two white dials (centres at x 96 and 279,
  y 80) with hour and minute marks and a red flag near twelve;
- 362 a pressed push button and 363 a raised one, 30 x 29 each.

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-clock-images.py
"""
import math
import os
import struct

BLUE = (0, 0, 255)
CASE = (120, 72, 36)
CASE_EDGE = (70, 40, 18)
DIAL = (250, 250, 240)
DIAL_RIM = (40, 40, 40)
MARK = (20, 20, 20)
FLAG = (200, 0, 0)
BUTTON_TOP = (60, 60, 60)
BUTTON_LIGHT = (150, 150, 150)
BUTTON_DARK = (25, 25, 25)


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


def near_mark(dx, dy, radius):
    """Whether the point lies on one of the twelve hour marks or sixty minute dots of a dial."""
    distance = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(dx, -dy)) % 360
    hour_offset = min(angle % 30, 30 - angle % 30)
    if radius - 9 <= distance <= radius - 2 and hour_offset * math.pi / 180 * distance < 1.6:
        return True
    minute_offset = min(angle % 6, 6 - angle % 6)
    return radius - 4 <= distance <= radius - 2 and minute_offset * math.pi / 180 * distance < 0.8


def body(x, y):
    left, top, right, bottom = 4, 4, 375, 156
    if not (left <= x <= right and top <= y <= bottom):
        return BLUE
    # Rounded top corners of the case.
    for cx in (left + 14, right - 14):
        if y < top + 14 and abs(x - cx) > 0 and (x < left + 14 or x > right - 14):
            if math.hypot(x - cx, y - (top + 14)) > 14:
                return BLUE
    for cx in (96, 279):
        dx, dy = x + 0.5 - cx, y + 0.5 - 80
        distance = math.hypot(dx, dy)
        if distance <= 68:
            if distance > 65:
                return DIAL_RIM
            if near_mark(dx, dy, 65):
                return MARK
            if -4 <= dx <= 4 and -62 <= dy <= -50 and dx > -4 + (dy + 62) * 0.4:
                return FLAG
            return DIAL
    if x in (left, right) or y in (top, bottom):
        return CASE_EDGE
    return CASE


def button(pressed):
    def colour(x, y):
        if y < 4 or x < 2 or x > 27:
            return BLUE
        top = 10 if pressed else 4
        if y < top:
            return BLUE
        if y < top + 3:
            return BUTTON_LIGHT if not pressed else BUTTON_TOP
        if x in (2, 27) or y == 28:
            return BUTTON_DARK
        return BUTTON_TOP
    return colour


def main():
    folder = os.path.join("resources", "bitmaps")
    write_bmp(os.path.join(folder, "361.bmp"), 380, 161, body)
    write_bmp(os.path.join(folder, "362.bmp"), 30, 29, button(True))
    write_bmp(os.path.join(folder, "363.bmp"), 30, 29, button(False))


if __name__ == "__main__":
    main()
