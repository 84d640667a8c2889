#!/usr/bin/env python3
"""Makes the button pictures of the frames' tool bars as 24-bit BMP files in resources/bitmaps:
one strip per bar with one square cell per button, the pictures on the button grey
(192, 192, 192). Each picture is drawn for the program as an SVG file of 32 x 32 units in
resources/icons and rendered at the bar's size with rsvg-convert (Debian's librsvg2-bin).

The product play frame's six bars (small 16 pixels, large 32 pixels):
- 1924 and 1939, bar 2: new game, flip board, move now, hint, infinite analysis, offer draw,
  resign;
- 1928 and 1936, bar 3: blitz level, tournament level, rated game, handicap, friend,
  sparring;
- 1925 and 1935, bar 4: engine, book options, board design, layouts, full screen, player
  information, options, database window;
- 1927 and 1937, bar 5: save game, replace game, previous game, next game, find position,
  game header;
- 1926 and 1930, bar 6: cancel the serious game, offer draw, resign, double, j'adoube;
- 1929 and 1931, bar 7: stop, adjudicate, cross table.
Every frame's stop button: 1921 (16 pixels) and 1938 (24 pixels).

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-play-toolbar-images.py
"""
import os
import struct
import subprocess
import zlib

GREY = (0xc0, 0xc0, 0xc0)
ICONS = os.path.join('resources', 'icons')
BITMAPS = os.path.join('resources', 'bitmaps')

# Strips: (small bitmap, large bitmap, small size, large size, pictures left to right).
STRIPS = [
    (1924, 1939, 16, 32, ['game-new', 'flip-board', 'move-now', 'hint', 'infinite-analysis',
                          'offer-draw', 'resign']),
    (1928, 1936, 16, 32, ['level-blitz', 'level-tournament', 'rated-game', 'level-handicap',
                          'level-friend', 'level-sparring']),
    (1925, 1935, 16, 32, ['engine', 'book', 'design-board', 'layout', 'fullscreen', 'user-info',
                          'options', 'database']),
    (1927, 1937, 16, 32, ['save-game', 'replace-game', 'previous-game', 'next-game',
                          'find-position', 'edit-header']),
    (1926, 1930, 16, 32, ['cancel-serious', 'offer-draw', 'resign', 'double', 'jadoube']),
    (1929, 1931, 16, 32, ['stop', 'adjudicate', 'crosstable']),
    (1921, 1938, 16, 24, ['stop']),
]


def decode_png(data):
    """The rows of (r, g, b) pixels of an 8-bit, non-interlaced RGB or RGBA PNG."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    at, idat, width, height, channels = 8, b'', 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunk)
            assert depth == 8 and colour in (2, 6) and interlace == 0
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += chunk
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                    else corner)) & 255
        rows.append([tuple(row[x * channels:x * channels + 3]) for x in range(width)])
        previous = row
    return rows


def render(name, size):
    """The picture of the SVG file at the size, on the button grey."""
    png = subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-b', '#c0c0c0',
                          os.path.join(ICONS, name + '.svg')],
                         check=True, capture_output=True).stdout
    return decode_png(png)


def write_strip(path, names, size):
    """A 24-bit BMP, bottom row first, of the pictures side by side in cells of the size."""
    pictures = [render(name, size) for name in names]
    width, height = len(names) * size, size
    row_length = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for picture in pictures:
            for red, green, blue in picture[y]:
                row += bytes((blue, green, red))
        pixels += row + b'\0' * (row_length - len(row))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as out:
        out.write(header + info + pixels)


def write_strips(strips):
    for small, large, small_size, large_size, names in strips:
        write_strip(os.path.join(BITMAPS, '%d.bmp' % small), names, small_size)
        write_strip(os.path.join(BITMAPS, '%d.bmp' % large), names, large_size)


def main():
    write_strips(STRIPS)


if __name__ == '__main__':
    main()
