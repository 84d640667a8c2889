#!/usr/bin/env python3
"""Makes the chat's emoticon pictures as 24-bit BMP files in resources/bitmaps, 16 x 16 on
magenta (255, 0, 255, the colour drawn transparent):

- 25112 happy, 25113 wink, 25114 sad, 25104 angry, 25105 surprised, 25106 hug, 25107 kiss,
  25108 question, 25109 laughing, 25110 sleeping, 25111 unfair, 25133 slap (the twelve
  emoticons of the chat codes [EMO_HAPPY] ... [EMO_SLAP], in code order 1 to 12);
- 25101: the picture of the chat window's emoticon button (and of an unknown code): a plain
  smiling face.

Each face is a yellow disc with a dark outline; eyes and mouth say the mood, a few carry a sign
beside the face. Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-emoticon-images.py
"""
import math
import os
import struct

SIZE = 16
MAGENTA = (255, 0, 255)
FACE = (255, 215, 0)
RED_FACE = (240, 90, 40)
OUTLINE = (110, 70, 0)
DARK = (40, 30, 0)
RED = (210, 0, 0)
BLUE = (30, 60, 220)
WHITE = (255, 255, 255)


def write_bmp(path, pixels):
    row_size = (SIZE * 3 + 3) & ~3
    data = bytearray()
    for y in range(SIZE - 1, -1, -1):
        row = bytearray()
        for x in range(SIZE):
            r, g, b = pixels[y][x]
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


class Picture:
    def __init__(self):
        self.pixels = [[MAGENTA] * SIZE for _ in range(SIZE)]

    def set(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = colour

    def disc(self, cx, cy, radius, fill, outline=None):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= radius:
                    self.set(x, y, outline if outline and d > radius - 1.0 else fill)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for k in range(steps + 1):
            self.set(round(x0 + (x1 - x0) * k / steps), round(y0 + (y1 - y0) * k / steps), colour)

    def arc(self, cx, cy, radius, start, end, colour):
        for k in range(60):
            a = math.radians(start + (end - start) * k / 59)
            self.set(int(cx + radius * math.cos(a)), int(cy + radius * math.sin(a)), colour)


def face(fill=FACE):
    p = Picture()
    p.disc(8, 8, 7.5, fill, OUTLINE)
    return p


def eyes(p, left=True, right=True):
    for x, on in ((5, left), (10, right)):
        if on:
            p.set(x, 5, DARK)
            p.set(x, 6, DARK)


def smile(p):
    p.arc(7.5, 7.5, 4, 30, 150, DARK)


def happy():
    p = face()
    eyes(p)
    smile(p)
    return p


def wink():
    p = face()
    eyes(p, right=False)
    p.line(9, 6, 11, 6, DARK)
    smile(p)
    return p


def sad():
    p = face()
    eyes(p)
    p.arc(7.5, 14, 4, 215, 325, DARK)
    return p


def angry():
    p = face(RED_FACE)
    eyes(p)
    p.line(4, 3, 6, 4, DARK)
    p.line(11, 3, 9, 4, DARK)
    p.line(5, 11, 10, 11, DARK)
    return p


def surprised():
    p = face()
    eyes(p)
    p.disc(8, 11, 2, DARK)
    return p


def hug():
    p = face()
    eyes(p)
    smile(p)
    p.line(0, 10, 3, 13, RED)
    p.line(15, 10, 12, 13, RED)
    return p


def kiss():
    p = face()
    eyes(p)
    p.disc(8, 11, 1.6, RED)
    p.set(12, 2, RED)
    p.set(13, 2, RED)
    p.set(12, 3, RED)
    return p


def question():
    p = face()
    eyes(p)
    p.line(6, 11, 10, 11, DARK)
    for x, y in ((12, 0), (13, 0), (14, 1), (14, 2), (13, 3), (13, 4), (13, 6)):
        p.set(x, y, BLUE)
    return p


def laughing():
    p = face()
    p.line(4, 5, 6, 6, DARK)
    p.line(11, 5, 9, 6, DARK)
    for y in range(9, 13):
        width = 4 - abs(y - 10)
        p.line(8 - width, y, 7 + width, y, DARK)
    p.line(6, 9, 9, 9, WHITE)
    return p


def sleeping():
    p = face()
    p.line(4, 6, 6, 6, DARK)
    p.line(9, 6, 11, 6, DARK)
    p.line(7, 11, 8, 11, DARK)
    p.line(11, 0, 14, 0, BLUE)
    p.line(14, 0, 11, 3, BLUE)
    p.line(11, 3, 14, 3, BLUE)
    return p


def unfair():
    p = face()
    eyes(p)
    p.line(5, 12, 7, 10, DARK)
    p.line(7, 10, 9, 12, DARK)
    p.line(9, 12, 11, 10, DARK)
    return p


def slap():
    p = face(RED_FACE)
    p.line(4, 5, 6, 6, DARK)
    p.line(4, 7, 6, 6, DARK)
    eyes(p, left=False)
    p.line(6, 11, 10, 11, DARK)
    p.disc(14, 8, 2.5, WHITE, OUTLINE)
    return p


PICTURES = {
    25112: happy, 25113: wink, 25114: sad, 25104: angry, 25105: surprised, 25106: hug,
    25107: kiss, 25108: question, 25109: laughing, 25110: sleeping, 25111: unfair,
    25133: slap, 25101: happy,
}


def main():
    folder = os.path.join("resources", "bitmaps")
    for number, draw in PICTURES.items():
        write_bmp(os.path.join(folder, f"{number}.bmp"), draw().pixels)


if __name__ == "__main__":
    main()
