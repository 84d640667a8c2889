#!/usr/bin/env python3
"""Makes the player pane's mute button pictures as 24-bit BMP files in resources/bitmaps, 20 x 20
on magenta (255, 0, 255, the colour drawn transparent):

- 5107 the speaker with two sound waves (the sound is on; a click mutes it);
- 5108 the speaker with a red cross instead of the waves (muted; a click gives the sound back).

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-mute-images.py
"""
import os
import struct

SIZE = 20
MAGENTA = (255, 0, 255)
SPEAKER = (40, 40, 40)
WAVE = (30, 90, 200)
CROSS = (210, 20, 20)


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


def in_speaker(x, y):
    # The box at the left and the cone that widens to the right.
    if 2 <= x <= 5 and 7 <= y <= 12:
        return True
    if 6 <= x <= 10:
        spread = x - 6
        return 6 - spread <= y <= 13 + spread
    return False


def on_wave(x, y, radius):
    distance = ((x + 0.5 - 7) ** 2 + (y + 0.5 - 10) ** 2) ** 0.5
    return x >= 12 and abs(distance - radius) < 0.9


def on_cross(x, y):
    return 12 <= x <= 18 and 6 <= y <= 13 and (abs((x - 12) - (y - 6)) <= 1 or
                                             abs((x - 12) - (13 - y)) <= 1)


def sound_on(x, y):
    if in_speaker(x, y):
        return SPEAKER
    if on_wave(x, y, 6.5) or on_wave(x, y, 10):
        return WAVE
    return MAGENTA


def muted(x, y):
    if in_speaker(x, y):
        return SPEAKER
    if on_cross(x, y):
        return CROSS
    return MAGENTA


def main():
    folder = os.path.join("resources", "bitmaps")
    write_bmp(os.path.join(folder, "5107.bmp"), SIZE, SIZE, sound_on)
    write_bmp(os.path.join(folder, "5108.bmp"), SIZE, SIZE, muted)


if __name__ == "__main__":
    main()
