#!/usr/bin/env python3
"""Makes the chat's weather pictures as 24-bit BMP files in resources/bitmaps, 16 x 16 on
magenta (255, 0, 255, the colour drawn transparent): one picture for each id of the weather
codes' picture table in app/online/chatcodes.cpp, drawn from the code's name there
("[WTH_2CLOUD_LIGHTRAIN]", "[WTH_0CLOUD_N]", "[WTH_WIND_NE]", "[WTH_TEMP_LOW]" ...):

- a sun (a moon for the night names ending in "_N") behind 0 to 3 clouds;
- under the clouds rain in three strengths, snow, hail, a lightning bolt, or fog bands;
- the wind as an arrow flying where the wind blows to (from the named direction), a ring
  for no direction, a wavy line for variable wind;
- a thermometer, blue for a low and red for a high temperature;
- a grey cloud with a question mark for the codes without a name.

The weather report of the lobby writes these codes into the chat. Run by hand from the
repository's top folder after changing a picture or the table:
    python3 scripts/make-weather-images.py
"""
import math
import os
import re
import struct

SIZE = 16
MAGENTA = (255, 0, 255)
SUN = (255, 200, 0)
SUN_EDGE = (220, 120, 0)
MOON = (235, 235, 180)
MOON_EDGE = (150, 150, 90)
CLOUD = (235, 235, 240)
DARK_CLOUD = (150, 150, 165)
CLOUD_EDGE = (90, 90, 105)
RAIN = (30, 90, 230)
SNOW = (120, 170, 255)
HAIL = (90, 110, 140)
BOLT = (255, 220, 0)
FOG = (170, 170, 170)
ARROW = (40, 90, 40)
COLD = (40, 80, 230)
WARM = (220, 30, 30)
GLASS = (90, 90, 90)
DARK = (40, 40, 40)

SOURCE = os.path.join("app", "online", "chatcodes.cpp")
TARGET = os.path.join("resources", "bitmaps")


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


def sky(p, night, clouds):
    """The sun or moon, smaller and higher the more clouds cover it."""
    if clouds >= 3:
        return
    cx, cy, r = (8, 8, 5.5) if clouds == 0 else (10.5, 5, 4)
    if night:
        p.disc(cx, cy, r, MOON, MOON_EDGE)
        p.disc(cx + 2, cy - 1.5, r - 0.5, MAGENTA)
    else:
        p.disc(cx, cy, r, SUN, SUN_EDGE)
        if clouds == 0:
            for k in range(8):
                a = math.radians(45 * k)
                p.line(round(cx + 6.5 * math.cos(a)), round(cy + 6.5 * math.sin(a)),
                       round(cx + 7.5 * math.cos(a)), round(cy + 7.5 * math.sin(a)), SUN_EDGE)


def cloud(p, cx, cy, fill):
    for dx, dy, r in ((-3, 1, 2.6), (0, -1, 3.2), (3, 1, 2.6)):
        p.disc(cx + dx, cy + dy, r, fill, CLOUD_EDGE)
    for x in range(cx - 5, cx + 6):
        p.set(x, cy + 3, CLOUD_EDGE)
        for y in range(cy + 1, cy + 3):
            p.set(x, y, fill)


def clouds(p, count, wet):
    fill = DARK_CLOUD if wet or count >= 3 else CLOUD
    if count >= 1:
        cloud(p, 7, 7, fill)
    if count >= 2:
        cloud(p, 10, 5, fill)
        cloud(p, 7, 7, fill)
    if count >= 3:
        cloud(p, 5, 4, fill)


def below(p, kind):
    """What falls from the clouds (or hangs under them)."""
    if kind == "FOG":
        for y in (12, 14):
            p.line(2, y, 13, y, FOG)
    elif kind in ("LIGHTRAIN", "MODRAIN", "HEAVYRAIN"):
        drops = {"LIGHTRAIN": (6,), "MODRAIN": (4, 9), "HEAVYRAIN": (3, 7, 11)}[kind]
        for x in drops:
            p.line(x + 1, 12, x, 15, RAIN)
    elif kind == "SNOW":
        for x, y in ((4, 13), (8, 14), (12, 13)):
            p.set(x, y, SNOW)
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                p.set(x + dx, y + dy, SNOW)
    elif kind == "HAIL":
        for x, y in ((4, 13), (8, 14), (12, 13)):
            p.disc(x + 0.5, y + 0.5, 1.3, HAIL)
    elif kind == "THUNDERS":
        for a, b in (((8, 11), (6, 13)), ((6, 13), (9, 13)), ((9, 13), (7, 15))):
            p.line(a[0], a[1], b[0], b[1], BOLT)


# Where each named wind comes from, in degrees clockwise from north.
WIND_FROM = {"NNN": 0, "NNE": 22.5, "NE": 45, "NEE": 67.5, "EEE": 90, "SEE": 112.5, "SE": 135,
             "SSE": 157.5, "SSS": 180, "SSW": 202.5, "SW": 225, "SWW": 247.5, "WWW": 270,
             "NWW": 292.5, "NW": 315, "NNW": 337.5}


def wind(p, direction):
    if direction == "NODIR":
        p.disc(8, 8, 5, MAGENTA, ARROW)
        return
    if direction == "VBR":
        for x in range(2, 14):
            p.set(x, round(8 + 2.5 * math.sin(x * 0.9)), ARROW)
        return
    # The arrow flies from the named side towards the opposite one.
    a = math.radians(WIND_FROM[direction])
    fx, fy = 8 + 6 * math.sin(a), 8 - 6 * math.cos(a)
    tx, ty = 8 - 6 * math.sin(a), 8 + 6 * math.cos(a)
    p.line(round(fx), round(fy), round(tx), round(ty), ARROW)
    for side in (-1, 1):
        h = math.atan2(ty - fy, tx - fx) + math.pi + side * 0.5
        p.line(round(tx), round(ty), round(tx + 4 * math.cos(h)), round(ty + 4 * math.sin(h)),
               ARROW)


def thermometer(p, warm):
    colour = WARM if warm else COLD
    for y in range(2, 11):
        p.set(7, y, GLASS)
        p.set(9, y, GLASS)
    p.line(8, 1, 8, 1, GLASS)
    p.disc(8.5, 12.5, 2.8, colour, GLASS)
    for y in range(6 if warm else 9, 11):
        p.set(8, y, colour)


def unknown():
    p = Picture()
    cloud(p, 8, 8, DARK_CLOUD)
    for x, y in ((7, 4), (8, 3), (9, 3), (10, 4), (10, 5), (9, 6), (8, 7), (8, 9)):
        p.set(x, y, DARK)
    return p


def picture_of(name):
    if name is None:
        return unknown()
    parts = name.split("_")[1:]
    p = Picture()
    if parts[0] == "WIND":
        wind(p, parts[1])
    elif parts[0] == "TEMP":
        thermometer(p, parts[1] == "HIGH")
    else:
        count = int(parts[0][0])
        night = parts[-1] == "N"
        kind = parts[1] if len(parts) > 1 and parts[1] != "N" else "NORAIN"
        wet = kind not in ("NORAIN", "FOG")
        sky(p, night, count)
        clouds(p, count, wet)
        below(p, kind)
    return p


def table(source, variable):
    text = open(source, encoding="utf-8").read()
    body = re.search(variable + r"\[\] = \{(.*?)\};", text, re.S).group(1)
    return body


def main():
    names = [None if item.strip() == "nullptr" else item.strip().strip('"')
             for item in table(SOURCE, "kWeatherNames").split(",")]
    pictures = [int(item) for item in re.findall(r"\d+", table(SOURCE, "kWeatherPictures"))]
    # Code k (1-based) has names[k-1]; codes 16 and 43 show the names of 8 and 42.
    named = {}
    for code, picture in enumerate(pictures):
        name = names[code - 1] if 1 <= code <= len(names) else None
        if code == 16:
            name = names[8 - 1]
        elif code == 43:
            name = names[42 - 1]
        if picture not in named or named[picture] is None:
            named[picture] = name
    for picture, name in sorted(named.items()):
        write_bmp(os.path.join(TARGET, f"{picture}.bmp"), picture_of(name).pixels)
    print(f"{len(named)} weather pictures written")


if __name__ == "__main__":
    main()
