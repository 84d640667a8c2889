#!/usr/bin/env python3
"""Makes the pictures of the perspective board's camera buttons as 24-bit BMP files in
resources/bitmaps, dark symbols on the button grey (192, 192, 192):

- 485 higher and 490 lower (25 x 36): an arrow up and an arrow down;
- 486 turn right and 488 turn left (45 x 24): an arrow to the right and to the left;
- 489 zoom in and 487 zoom out (45 x 24): a plus and a minus;
- 492 closer and 493 farther (45 x 24): a large and a small square, as seen near and far.

Run by hand from the repository's top folder after changing a picture:
    python3 scripts/make-nav-images.py
"""
import importlib.util
import os

FACE = (192, 192, 192)
INK = (32, 32, 96)

_spec = importlib.util.spec_from_file_location(
    "lamp_images", os.path.join(os.path.dirname(__file__), "make-lamp-images.py"))
_lamps = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_lamps)


def arrow(direction, width, height):
    """A filled triangle pointing up, down, left or right, centred in the picture."""
    cx, cy = width / 2, height / 2
    size = min(width, height) * 0.35

    def colour_at(x, y):
        px, py = x + 0.5 - cx, y + 0.5 - cy
        along, across = {"up": (-py, px), "down": (py, px), "left": (-px, py),
                         "right": (px, py)}[direction]
        inside = -size <= along <= size and abs(across) <= (size - along) / 2
        return INK if inside else FACE
    return colour_at


def sign(plus, width, height):
    cx, cy = width // 2, height // 2

    def colour_at(x, y):
        horizontal = abs(y - cy) <= 1 and abs(x - cx) <= 7
        vertical = plus and abs(x - cx) <= 1 and abs(y - cy) <= 7
        return INK if horizontal or vertical else FACE
    return colour_at


def square(half, width, height):
    cx, cy = width // 2, height // 2

    def colour_at(x, y):
        edge = max(abs(x - cx), abs(y - cy))
        return INK if half - 1 <= edge <= half else FACE
    return colour_at


PICTURES = {
    485: (25, 36, arrow("up", 25, 36)),
    490: (25, 36, arrow("down", 25, 36)),
    486: (45, 24, arrow("right", 45, 24)),
    488: (45, 24, arrow("left", 45, 24)),
    489: (45, 24, sign(True, 45, 24)),
    487: (45, 24, sign(False, 45, 24)),
    492: (45, 24, square(8, 45, 24)),
    493: (45, 24, square(4, 45, 24)),
}


def main():
    folder = os.path.join("resources", "bitmaps")
    for number, (width, height, colour_at) in PICTURES.items():
        _lamps.write_bmp(os.path.join(folder, "%d.bmp" % number), width, height, colour_at)


if __name__ == "__main__":
    main()
