#!/usr/bin/env python3
"""Writes the watching eye into its folder (the argument, the program's "3d/Eye"): the seven
parts "Eye1.x" to "Eye7.x" in the ".x" text format (the column, the turret, the arm and the
forearm, the gold head, its lid and the lens), each in the frame its pose places it in, and the
arrow pictures "arrowred.tga" and "ArrowGreen.tga" (32 x 32 pixels with alpha) whose sprites
make the eye's two arrow trails."""
import importlib.util
import math
import os
import sys

_spec = importlib.util.spec_from_file_location(
    "d3assets", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-d3assets.py"))
d3assets = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(d3assets)

METAL = (0.35, 0.36, 0.4, 1, 16, 0.5)
DARK = (0.2, 0.2, 0.22, 1, 8, 0.3)
GOLD = (1.0, 0.78, 0.3, 1, 32, 0.8)
LENS = (0.6, 0.8, 1.0, 1, 64, 1.0)

# Where the forearm ends (the head's joint) in the arm's frame, and the head's ball in the
# head's frame: the lens and the arrow bases of the eye's pose sit on its front.
HEAD_JOINT = (-6.3622, 0.0, -8.9442)
HEAD_CENTRE = (0.4, -1.2, -0.9)
HEAD_RADIUS = 1.0


class Part(d3assets.Mesh):
    def beam(self, start, end, half, material):
        """A box of the half width and height from start to end in the x-z plane."""
        dx, dz = end[0] - start[0], end[2] - start[2]
        length = math.hypot(dx, dz)
        ux, uz = dx / length, dz / length
        sx, sz = uz * half, -ux * half

        def corner(at_end, side, up):
            base = end if at_end else start
            return (base[0] + side * sx, base[1] + up * half, base[2] + side * sz)
        faces = [((sx / half, 0, sz / half), [(0, 1, -1), (0, 1, 1), (1, 1, 1), (1, 1, -1)]),
                 ((-sx / half, 0, -sz / half), [(1, -1, -1), (1, -1, 1), (0, -1, 1), (0, -1, -1)]),
                 ((0, 1, 0), [(0, -1, 1), (0, 1, 1), (1, 1, 1), (1, -1, 1)]),
                 ((0, -1, 0), [(1, -1, -1), (1, 1, -1), (0, 1, -1), (0, -1, -1)]),
                 ((ux, 0, uz), [(1, -1, -1), (1, -1, 1), (1, 1, 1), (1, 1, -1)]),
                 ((-ux, 0, -uz), [(0, 1, -1), (0, 1, 1), (0, -1, 1), (0, -1, -1)])]
        for normal, corners in faces:
            self.quad([corner(e, s, u) for e, s, u in corners], normal, material)

    def sphere(self, centre, radius, material, rings=12, segments=20, top_only=False):
        """A ball with smooth normals; top_only keeps the upper half (a cap)."""
        start = len(self.vertices)
        last_ring = rings // 2 if top_only else rings
        for ring in range(last_ring + 1):
            polar = math.pi * ring / rings
            for segment in range(segments + 1):
                azimuth = 2 * math.pi * segment / segments
                n = (math.sin(polar) * math.cos(azimuth), math.cos(polar),
                     math.sin(polar) * math.sin(azimuth))
                self.vertices.append(tuple(c + radius * k for c, k in zip(centre, n)))
                self.normals.append(n)
                self.uvs.append((segment / segments, ring / rings))
        for ring in range(last_ring):
            for segment in range(segments):
                a = start + ring * (segments + 1) + segment
                b = a + segments + 1
                self.triangles += [(a, a + 1, b), (a + 1, b + 1, b)]
                self.materials += [material, material]


def parts():
    """The arm slides along the turret's rail (its reach) and the forearm along the arm (its
    drop); a crossbar at the forearm's end carries the head."""
    column = Part()
    column.box((0, 0.25, 0), (2.0, 0.25, 2.0), 0)
    column.box((0, 14.1, 0), (0.45, 14.1, 0.45), 0)
    turret = Part()
    turret.box((0, 28.22, 0), (0.9, 0.6, 0.9), 0)
    turret.box((-1.2, 28.22, 0), (2.6, 0.3, 0.45), 0)
    elbow = (0.0, 0.0, HEAD_JOINT[2])
    arm = Part()
    arm.sphere((0, 0, 0), 0.7, 0)
    arm.beam((0, 0, 0), (0, 0, -5.5), 0.45, 0)
    forearm = Part()
    forearm.beam((0, 0, -3.0), elbow, 0.32, 0)
    forearm.sphere(elbow, 0.45, 0)
    forearm.beam(elbow, HEAD_JOINT, 0.3, 0)
    head = Part()
    head.sphere(HEAD_CENTRE, HEAD_RADIUS, 0)
    lid = Part()
    lid.sphere(HEAD_CENTRE, HEAD_RADIUS * 1.08, 0, top_only=True)
    lens = Part()
    lens.sphere((0, 0, 0), 0.22, 0)
    return [(column, [DARK]), (turret, [METAL]), (arm, [METAL]), (forearm, [METAL]),
            (head, [GOLD]), (lid, [GOLD]), (lens, [LENS])]


def arrow_picture(red, green, blue):
    """A soft round dot: full colour in the middle, fading to transparent at the rim."""
    size = 32
    pixels = bytearray()
    for y in range(size):
        for x in range(size):
            r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            a = max(0, min(255, int(255 * (1 - r) * 1.6)))
            pixels += bytes((blue * a // 255, green * a // 255, red * a // 255, a))
    return size, bytes(pixels)


def main():
    folder = sys.argv[1]
    for number, (mesh, palette) in enumerate(parts(), start=1):
        d3assets.save(folder, "Eye%d.x" % number, mesh, palette)
    for name, colour in (("arrowred.tga", (255, 40, 30)), ("ArrowGreen.tga", (40, 255, 60))):
        size, pixels = arrow_picture(*colour)
        d3assets.write_tga(os.path.join(folder, name), size, size, pixels)


if __name__ == "__main__":
    main()
