#!/usr/bin/env python3
"""Writes the 3-D board's own assets into the program's 3-D data folder (the argument): the
meshes of the three chess clocks in "Clock/Analogue", "Clock/Digital" and "Clock/Turk", made of
boxes and discs in the ".x" text format with one material per subset, the meshes of the rooms
("Room" for the room design, "Character/<name>/Room/standard" for the character designs' rooms
with their tables and mirrors), and the twelve pictures of the navigation pad in "Control"
(150 x 150 pixels with alpha, ".tga")."""
import math
import os
import struct
import sys


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="") as out:
        out.write(text)


class Mesh:
    """Triangles with flat normals, texture coordinates and a material per triangle."""

    def __init__(self):
        self.vertices, self.normals, self.uvs, self.triangles, self.materials = [], [], [], [], []

    def quad(self, corners, normal, material):
        start = len(self.vertices)
        for k, corner in enumerate(corners):
            self.vertices.append(corner)
            self.normals.append(normal)
            self.uvs.append(((k in (1, 2)) * 1.0, (k in (2, 3)) * 1.0))
        self.triangles += [(start, start + 1, start + 2), (start, start + 2, start + 3)]
        self.materials += [material, material]

    def box(self, centre, half, material):
        cx, cy, cz = centre
        hx, hy, hz = half
        faces = [((1, 0, 0), [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)]),
                 ((-1, 0, 0), [(-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)]),
                 ((0, 1, 0), [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)]),
                 ((0, -1, 0), [(-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)]),
                 ((0, 0, 1), [(1, -1, 1), (1, 1, 1), (-1, 1, 1), (-1, -1, 1)]),
                 ((0, 0, -1), [(-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1)])]
        for normal, corners in faces:
            self.quad([(cx + sx * hx, cy + sy * hy, cz + sz * hz) for sx, sy, sz in corners],
                      normal, material)

    def disc(self, centre, radius, z_normal, material, segments=32):
        """A flat disc in the x-y plane facing -z (z_normal -1) or +z."""
        cx, cy, cz = centre
        for k in range(segments):
            a0 = 2 * math.pi * k / segments
            a1 = 2 * math.pi * (k + 1) / segments
            p0 = (cx + radius * math.cos(a0), cy + radius * math.sin(a0), cz)
            p1 = (cx + radius * math.cos(a1), cy + radius * math.sin(a1), cz)
            corners = [(cx, cy, cz), p1, p0, (cx, cy, cz)] if z_normal < 0 else \
                      [(cx, cy, cz), p0, p1, (cx, cy, cz)]
            self.quad(corners, (0, 0, z_normal), material)

    def text(self, palette):
        count = len(self.vertices)
        def rows(values, fmt):
            return ["  " + fmt % v + ("," if i + 1 < len(values) else ";")
                    for i, v in enumerate(values)]
        lines = ["xof 0303txt 0032", "", "Mesh Part {", "  %d;" % count]
        lines += rows(self.vertices, "%.4f;%.4f;%.4f;")
        lines += ["  %d;" % len(self.triangles)]
        lines += rows(self.triangles, "3;%d,%d,%d;")
        lines += ["  MeshNormals {", "  %d;" % count]
        lines += rows(self.normals, "%.4f;%.4f;%.4f;")
        lines += ["  %d;" % len(self.triangles)]
        lines += rows(self.triangles, "3;%d,%d,%d;")
        lines += ["  }", "  MeshTextureCoords {", "  %d;" % count]
        lines += rows(self.uvs, "%.4f;%.4f;")
        lines += ["  }", "  MeshMaterialList {", "  %d;" % len(palette),
                  "  %d;" % len(self.triangles)]
        lines += rows(self.materials, "%d")
        for r, g, b, a, power, specular in palette:
            lines += ["  Material {", "    %.6f;%.6f;%.6f;%.6f;;" % (r, g, b, a),
                      "    %.6f;" % power, "    %.6f;%.6f;%.6f;;" % (specular, specular, specular),
                      "    0.000000;0.000000;0.000000;;", "  }"]
        lines += ["  }", "}"]
        return crlf(lines)


def save(folder, name, mesh, palette):
    write(os.path.join(folder, name), mesh.text(palette))


GREY = [(0.8, 0.8, 0.8, 1, 8, 0.3)]


def analogue(folder):
    """The two-dial clock. Its parts are drawn turned a quarter about y: a part's x runs along
    the clock's width (world z), its -z side faces the viewer (world +x)."""
    wood = (0.35, 0.18, 0.08, 1, 4, 0.1)
    dial = (0.95, 0.93, 0.85, 1, 8, 0.2)
    black = (0.05, 0.05, 0.05, 1, 16, 0.5)
    body = Mesh()
    body.box((0, 2.5, 0), (5.2, 2.5, 0.6), 0)
    for x in (-2.5, 2.5):
        body.disc((x, 3.0, -0.62), 2.0, -1, 1)
        for hour in range(12):
            a = 2 * math.pi * hour / 12
            body.box((x + 1.75 * math.sin(a), 3.0 + 1.75 * math.cos(a), -0.64),
                     (0.05, 0.05, 0.01), 2)
        body.disc((x + 0.9, 3.0, -0.63), 0.42, -1, 2)
    save(folder, "body.x", body, [wood, dial, black])
    for name, length, width in (("hour.x", 1.1, 0.09), ("minute.x", 1.7, 0.06),
                                ("second.x", 0.4, 0.03)):
        hand = Mesh()
        hand.box((0, length / 2 - 0.1, -0.02), (width, length / 2, 0.02), 0)
        save(folder, name, hand, [black])
    flag = Mesh()
    flag.box((0.12, -0.25, -0.02), (0.12, 0.25, 0.01), 0)
    save(folder, "flag.x", flag, [(0.8, 0.1, 0.1, 1, 8, 0.2)])
    button = Mesh()
    button.box((-4.525, 5.2, 0), (0.6, 0.2, 0.4), 0)
    save(folder, "button.x", button, [black])
    ring = Mesh()
    for x in (-2.5, 2.5):
        for dx, dy, hx, hy in ((0, 2.1, 2.2, 0.1), (0, -2.1, 2.2, 0.1), (2.1, 0, 0.1, 2.2),
                               (-2.1, 0, 0.1, 2.2)):
            ring.box((x + dx, 3.0 + dy, -0.66), (hx, hy, 0.05), 0)
    save(folder, "ring.x", ring, [(0.85, 0.7, 0.3, 1, 32, 0.8)])
    glass = Mesh()
    for x in (-2.5, 2.5):
        glass.disc((x, 3.0, -1.1), 2.05, -1, 0)
    save(folder, "glass.x", glass, [(0.25, 0.25, 0.3, 1, 32, 1.0)])


def digital(folder):
    """The digital clock at the origin, its display facing -z at y 5."""
    palette = [(0.05, 0.05, 0.05, 1, 4, 0.1), (0.9, 0.9, 0.9, 1, 8, 0.3),
               (0.1, 0.1, 0.1, 1, 8, 0.3), (0.4, 0.45, 0.35, 1, 4, 0.1),
               (0.9, 0.9, 0.9, 1, 8, 0.3), (0.5, 0.55, 0.45, 1, 4, 0.1),
               (0.05, 0.05, 0.05, 1, 32, 1.1)]
    body = Mesh()
    body.box((0, 3, 0), (8, 3, 5), 0)
    body.box((-5, 6.2, 0), (1.5, 0.2, 1), 1)
    body.box((5, 6.2, 0), (1.5, 0.2, 1), 2)
    body.box((0, 4.8, -5.02), (7.4, 1.4, 0.02), 3)
    body.box((0, 1.5, -5.03), (1.0, 0.3, 0.02), 4)
    body.box((0, 5, -5.05), (7, 1, 0.02), 5)
    body.box((0, 0.1, 0), (8.1, 0.1, 5.1), 6)
    save(folder, "body.x", body, palette)
    rocker = Mesh()
    rocker.box((0, 6.3, 0), (3.5, 0.15, 0.8), 0)
    save(folder, "rocker.x", rocker, [(0.7, 0.7, 0.7, 1, 8, 0.3)])


def turk(folder):
    """The Turk's wall clock: the hands turn about their part's z, the wheels about x."""
    black = [(0.05, 0.05, 0.05, 1, 8, 0.3)]
    for name, length in (("minute.x", 1.4), ("hour.x", 1.0), ("Left.x", 0.5), ("Right.x", 0.5)):
        hand = Mesh()
        hand.box((0, length / 2, -0.02), (0.05, length / 2, 0.02), 0)
        save(folder, name, hand, black)
    for n in range(1, 6):
        wheel = Mesh()
        radius = 0.8 + 0.2 * n
        for k in range(8):
            a = math.pi * k / 8
            wheel.box((0, 0, 0), (0.05, radius * abs(math.cos(a)) + 0.05,
                                  radius * abs(math.sin(a)) + 0.05), 0)
        save(folder, "wheel%d.x" % n, wheel, [(0.75, 0.6, 0.25, 1, 32, 0.8)])


# The pad's parts (left, top, right, bottom, shape) by region number; the picture of region k
# (file number k + 1) shows part k lit, the first picture none.
PAD_PARTS = {1: (50, 0, 100, 30, "up"), 2: (125, 40, 150, 90, "right"),
             3: (55, 105, 100, 150, "down"), 4: (0, 40, 25, 90, "left"),
             7: (115, 105, 150, 150, "plus"), 8: (0, 110, 40, 135, "minus"),
             9: (0, 0, 40, 35, "fit"), 10: (45, 45, 105, 105, "ball")}


def inside(shape, box, x, y):
    left, top, right, bottom = box
    u = (x - left) / max(1, right - left)
    v = (y - top) / max(1, bottom - top)
    if not (0 <= u <= 1 and 0 <= v <= 1):
        return False
    if shape == "ball":
        return (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.25
    if shape == "up":
        return v >= 0.2 and abs(u - 0.5) <= (v - 0.2) * 0.6
    if shape == "down":
        return v <= 0.8 and abs(u - 0.5) <= (0.8 - v) * 0.6
    if shape == "left":
        return u >= 0.1 and abs(v - 0.5) <= (u - 0.1) * 0.6
    if shape == "right":
        return u <= 0.9 and abs(v - 0.5) <= (0.9 - u) * 0.6
    if shape == "plus":
        return abs(u - 0.5) < 0.12 or abs(v - 0.35) < 0.08 and v < 0.7
    if shape == "minus":
        return abs(v - 0.5) < 0.15 and 0.15 < u < 0.85
    return (u < 0.15 or u > 0.85 or v < 0.15 or v > 0.85)  # fit: a frame


def pad_picture(lit):
    """The BGRA rows of one picture, premultiplied (the pad blends one, inverse alpha)."""
    rows = bytearray()
    for y in range(150):
        for x in range(150):
            colour = (0, 0, 0, 0)
            if (x - 75) ** 2 + (y - 75) ** 2 <= 74 ** 2:
                colour = (40, 40, 40, 90)
            for region, (left, top, right, bottom, shape) in PAD_PARTS.items():
                if inside(shape, (left, top, right, bottom), x, y):
                    colour = (90, 230, 255, 255) if region == lit else (200, 200, 200, 220)
            b, g, r, a = colour
            rows += bytes((b * a // 255, g * a // 255, r * a // 255, a))
    return bytes(rows)


def write_tga(path, width, height, pixels):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    with open(path, "wb") as out:
        out.write(header + pixels)


def pad(folder):
    for number in range(1, 13):
        lit = number - 1 if number <= 11 else 0
        write_tga(os.path.join(folder, "nbutton.1.%d.tga" % number), 150, 150, pad_picture(lit))


def room(folder):
    """The room design's room: walls round the board's table, the board's rim, two chairs."""
    objects = os.path.join(folder, "Objects")
    os.makedirs(os.path.join(folder, "Textures"), exist_ok=True)
    walls = Mesh()
    walls.box((0, -31, 0), (70, 1, 70), 0)       # floor
    walls.box((0, 0, 70), (70, 32, 1), 1)        # far wall
    walls.box((-70, 0, 0), (1, 32, 70), 1)
    walls.box((70, 0, 0), (1, 32, 70), 1)
    save(objects, "room.x", walls, [(0.45, 0.3, 0.2, 1, 4, 0.1), (0.75, 0.72, 0.62, 1, 4, 0.1)])
    # The table carries the board, the clock at its left and the captured pieces at its right.
    table = Mesh()
    table.box((0, -0.75, 0), (24, 0.25, 12.5), 0)
    for x in (-22.5, 22.5):
        for z in (-11.5, 11.5):
            table.box((x, -15.5, z), (0.6, 14.5, 0.6), 0)
    save(objects, "table.x", table, [(0.35, 0.2, 0.1, 1, 8, 0.2)])
    rim = Mesh()
    for x, z, hx, hz in ((0, 11.9, 12.4, 0.5), (0, -11.9, 12.4, 0.5), (11.9, 0, 0.5, 12.4),
                         (-11.9, 0, 0.5, 12.4)):
        rim.box((x, 0.2, z), (hx, 0.45, hz), 0)
    save(objects, "rim.x", rim, [(0.25, 0.12, 0.05, 1, 16, 0.4)])
    for name, z in (("chair.x", -16), ("chair2.x", 16)):
        chair = Mesh()
        z = z * 1.3
        chair.box((0, -8, z), (4, 0.4, 4), 0)
        chair.box((0, -2, z + (3.6 if z > 0 else -3.6)), (4, 6, 0.4), 0)
        chair.box((0, -20, z), (0.6, 12, 0.6), 0)
        save(objects, name, chair, [(0.6, 0.6, 0.65, 1, 32, 0.8)])


def character_room(folder, parts):
    objects = os.path.join(folder, "Objects")
    os.makedirs(os.path.join(folder, "Textures"), exist_ok=True)
    for name, boxes, colour in parts:
        mesh = Mesh()
        for centre, half in boxes:
            mesh.box(centre, half, 0)
        save(objects, name, mesh, [colour])


def character_rooms(data):
    walls = [((0, -31, 0), (70, 1, 70)), ((0, 0, 70), (70, 32, 1)), ((-70, 0, 0), (1, 32, 70))]
    table = [((0, -0.75, 0), (36.4, 0.25, 17.9))]
    mirror = [((0, 12, 68), (20, 10, 0.3))]
    character_room(os.path.join(data, "Character", "Mia", "Room", "standard"), [
        ("nonreflecting.x", walls, (0.6, 0.55, 0.7, 1, 4, 0.1)),
        ("table.x", table, (0.15, 0.15, 0.2, 1, 32, 0.9)),
        ("objects.x", [((-30, 2, -10), (2, 3, 2))], (0.8, 0.6, 0.2, 1, 16, 0.5)),
        ("sticks1.x", [((30, 1, 10), (0.2, 2, 0.2))], (0.3, 0.2, 0.1, 1, 8, 0.2)),
        ("mirror.x", mirror, (0.7, 0.75, 0.8, 1, 64, 1.0))])
    character_room(os.path.join(data, "Character", "Turk", "Room", "standard"), [
        ("oem1x.x", walls, (0.5, 0.4, 0.3, 1, 4, 0.1)),
        ("oem2x.x", [((0, -14, 0), (36.4, 13.5, 17.9))], (0.35, 0.2, 0.1, 1, 8, 0.2)),
        ("em1x.x", table, (0.3, 0.2, 0.12, 1, 32, 0.8)),
        ("em2x.x", mirror, (0.7, 0.75, 0.8, 1, 64, 1.0)),
        ("glass.x", [((-26, 7.5, 0), (0.1, 2.5, 2.5))], (0.6, 0.6, 0.7, 0.4, 64, 1.0)),
        ("piecebox.x", [((22, 1, 0), (3, 1.5, 5))], (0.4, 0.25, 0.1, 1, 8, 0.3))])


def main():
    data = sys.argv[1]
    room(os.path.join(data, "Room"))
    character_rooms(data)
    pad(os.path.join(data, "Control"))
    analogue(os.path.join(data, "Clock", "Analogue"))
    digital(os.path.join(data, "Clock", "Digital"))
    turk(os.path.join(data, "Clock", "Turk"))
    write(os.path.join(data, "Clock", "assets.stamp"), "")


if __name__ == "__main__":
    main()
