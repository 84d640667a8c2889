#!/usr/bin/env python3
"""Writes the program's synthetic 3-D characters as text-format DirectX ".x" meshes.

  make-characters.py OUTPUT_FOLDER

writes into OUTPUT_FOLDER:
  Skeleton3.x     a column of three bones (Bone1 to Bone3 under Root), each bone's box of the
                  mesh bound wholly to its bone, for the skinning and inverse-kinematics tests;
  <Name>/...      a small humanoid per character name, with a frame for each of the 50 logical
                  bones of Links.txt, one box per bone (the head, chest and upper arms in meshes
                  of their own frames, which touches name), and the character folder's files:
                  Model/<Name>.x, Rest, Hand, Link, Touches, Constraints, Light and Poses.
                  The humanoid stands at its board: the model's origin is the middle of the
                  board's surface, and its joint limits (Constraints) are those of a person,
                  so that it reaches every square leaning a little, its feet where they stand.

The figures are the program's own: plain boxes in a few flat colours (skin, shirt, trousers,
shoes, lips and brows), nothing taken from another product. The jaw turns about
its back edge, so an opened mouth shows.
Every text file ends its lines with CR LF, as the character files are written.
"""
import math
import os
import sys

CHARACTERS = ("Mia", "Turk")

# The 50 logical bones: Links.txt's name, the model's frame name, the parent's frame name and
# the bone's offset from its parent in the rest pose (x to the character's left, y up, z towards
# the board), and the half size of its box. The sizes are in the figure's own units; the model is
# written at the character's scale.
FINGERS = ("thumb", "pointfinger", "middlefinger", "ringfinger", "littlefinger")
FINGER_FRAMES = ("Thumb", "Index", "Middle", "Ring", "Little")
JOINTS = ("up", "middle", "top")

# The figure stands at its board: the model's origin is the middle of the board's surface, the
# figure stands this far behind it (in the scene's units), facing it, with the board's surface at
# this height of its hips. Its arms are long enough to reach the far corners leaning a little over
# the board. The pelvis, which carries the legs, is no logical bone: the waist above it ("hip")
# and the chest lean and turn within their limits, and the stance stays.
SCALE = 3.5
STANCE_DISTANCE = 15.0
BOARD_AT_HIP_FRACTION = 1.0
HIP_HEIGHT = 9.0
# Where the left hand rests (the right one at the mirrored point), in the scene's units.
REST_POINT = (12.5, 2.0, -12.0)


def bones():
    table = [
        ("hip", "Waist", "Pelvis", (0, 0, 0), (1.2, 0.8, 0.7)),
        ("brest", "Chest", "Waist", (0, 2.5, 0), (1.4, 1.2, 0.8)),
        ("head", "Head", "Chest", (0, 1.3, 0), (0.8, 0.9, 0.8)),
        ("mouth", "Jaw", "Head", (0, 0.45, 0.5), (0.38, 0.1, 0.3)),
        ("lefteyebrow", "BrowLeft", "Head", (0.35, 1.4, 0.8), (0.2, 0.05, 0.05)),
        ("righteyebrow", "BrowRight", "Head", (-0.35, 1.4, 0.8), (0.2, 0.05, 0.05)),
    ]
    for side, sign in (("left", 1), ("right", -1)):
        prefix = side.capitalize()
        table += [
            (side + "upperarm", prefix + "Arm", "Chest", (sign * 1.7, 1.0, 0), (0.35, 1.65, 0.35)),
            (side + "lowerarm", prefix + "Forearm", prefix + "Arm", (0, -3.3, 0),
             (0.3, 1.55, 0.3)),
            (side + "hand", prefix + "Palm", prefix + "Forearm", (0, -3.1, 0), (0.3, 0.5, 0.12)),
        ]
        for finger, frame in zip(FINGERS, FINGER_FRAMES):
            spread = {"thumb": 0.35, "pointfinger": 0.2, "middlefinger": 0.05,
                      "ringfinger": -0.1, "littlefinger": -0.25}[finger]
            parent = prefix + "Palm"
            for index, joint in enumerate(JOINTS):
                name = prefix + frame + str(index + 1)
                offset = (sign * spread, -0.6, 0.1) if index == 0 else (0, -0.25, 0)
                table.append((side + finger + joint, name, parent, offset, (0.05, 0.1, 0.05)))
                parent = name
        table += [
            (side + "legupper", prefix + "Thigh", "Pelvis", (sign * 0.7, -0.6, 0),
             (0.45, 1.8, 0.45)),
            (side + "legknee", prefix + "Knee", prefix + "Thigh", (0, -3.6, 0), (0.35, 0.3, 0.35)),
            (side + "leglower", prefix + "Shin", prefix + "Knee", (0, -0.4, 0), (0.35, 1.6, 0.35)),
            (side + "legfeet", prefix + "Foot", prefix + "Shin", (0, -3.2, 0.3), (0.35, 0.2, 0.7)),
        ]
    return table


def pelvis_offset():
    """Where the pelvis stands from the model's origin, in the figure's units."""
    return (0, HIP_HEIGHT * (1 - BOARD_AT_HIP_FRACTION), -STANCE_DISTANCE / SCALE)


# The joint limits of a human figure, radians about x, y and z (lowest, highest): x bends forward
# (negative for the arms and the thighs, whose bones hang down), y turns about the bone, z swings
# sideways (outwards for the left limbs when positive); the head and the jaw, a quarter turn
# about z, turn to the sides about x and nod about y. The pelvis never moves.
def limits_of(frame):
    left = frame.startswith("Left") or frame == "BrowLeft"
    out = 1 if left else -1

    def sideways(outwards, inwards):
        return (-inwards, outwards) if out > 0 else (-outwards, inwards)

    if frame == "Pelvis":
        return ((0, 0), (0, 0), (0, 0))
    if frame == "Waist":
        return ((0, 0.5), (-0.4, 0.4), (-0.15, 0.15))
    if frame == "Chest":
        return ((0, 0.3), (-0.3, 0.3), (-0.15, 0.15))
    if frame == "Head":
        return ((-1.3, 1.3), (-0.8, 0.6), (-0.4, 0.4))
    if frame == "Jaw":
        return ((-0.1, 0.1), (-0.4, 0.05), (-0.1, 0.1))
    if frame.startswith("Brow"):
        return ((-0.3, 0.3), (-0.3, 0.3), (-0.3, 0.3))
    if frame.endswith("Forearm"):
        return ((-2.6, 0), (-1.4, 1.4), (-0.15, 0.15))
    if frame.endswith("Arm"):
        return ((-3.0, 0.8), (-1.2, 1.2), sideways(2.6, 1.0))
    if frame.endswith("Palm"):
        return ((-0.6, 0.6), (-1.0, 1.0), (-0.8, 0.8))
    if "Thumb" in frame:
        return ((-0.3, 1.6), (-0.8, 0.8), (-0.8, 0.8))
    if any(f in frame for f in FINGER_FRAMES):
        return ((-0.3, 1.6), (-0.3, 0.3), (-0.3, 0.3))
    if frame.endswith("Thigh"):
        return ((-1.8, 0.5), (-0.6, 0.6), sideways(0.8, 0.3))
    if frame.endswith("Knee"):
        return ((0, 2.4), (-0.1, 0.1), (-0.1, 0.1))
    if frame.endswith("Shin"):
        return ((0, 0.3), (-0.2, 0.2), (-0.1, 0.1))
    if frame.endswith("Foot"):
        return ((-0.6, 0.8), (-0.3, 0.3), (-0.3, 0.3))
    raise ValueError("no limits for " + frame)


# The flat colours (red, green, blue) of the materials, and the material of each frame's box.
MATERIALS = {"skin": (0.85, 0.68, 0.56), "shirt": (0.33, 0.45, 0.62), "trousers": (0.25, 0.25, 0.3),
             "shoes": (0.14, 0.11, 0.09), "lips": (0.6, 0.16, 0.16), "brows": (0.2, 0.14, 0.1),
             "grey": (0.7, 0.7, 0.7)}
MATERIAL_ORDER = list(MATERIALS)


def material_of(frame):
    if frame in ("Head",) or "Palm" in frame or any(f in frame for f in FINGER_FRAMES):
        return "skin"
    if frame in ("Chest",) or frame.endswith("Arm") or frame.endswith("Forearm"):
        return "shirt"
    if frame.endswith("Foot"):
        return "shoes"
    if frame == "Jaw":
        return "lips"
    if frame.startswith("Brow"):
        return "brows"
    if frame == "Waist" or any(frame.endswith(p) for p in ("Thigh", "Knee", "Shin")):
        return "trousers"
    return "grey"


# Where a box lies from its joint, for the boxes that neither hang below it nor sit on it: the
# head stands above the neck, the jaw reaches forward from its hinge.
BOX_OFFSETS = {"Head": lambda half: (0, half[1], 0), "Jaw": lambda half: (0, 0, half[2])}


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="") as out:
        out.write(text)


IDENTITY = ((1, 0, 0), (0, 1, 0), (0, 0, 1))
# The head and the jaw lie a quarter turn about z, so that their x angle turns them to the sides,
# their y angle nods them (negative: the face goes down, the jaw opens) and z tilts them.
QUARTER_TURN = ((0, 1, 0), (-1, 0, 0), (0, 0, 1))
TURNED_FRAMES = ("Head", "Jaw")


def orientation_of(frame):
    return QUARTER_TURN if frame in TURNED_FRAMES else IDENTITY


def transposed(rotation):
    return tuple(tuple(rotation[j][i] for j in range(3)) for i in range(3))


def times(a, b):
    """Row vectors: a then b."""
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3))
                 for i in range(3))


def applied(point, rotation):
    return tuple(sum(point[k] * rotation[k][j] for k in range(3)) for j in range(3))


def matrix_text(offset, rotation=IDENTITY):
    values = [v for row in rotation for v in tuple(row) + (0,)] + list(offset) + [1]
    return ",".join("%.6f" % v for v in values) + ";;"


def inverse_text(position, rotation):
    """The matrix that takes a point of the bind pose into the space of a bone standing at the
    position with the rotation."""
    back = transposed(rotation)
    x, y, z = applied(position, back)
    return matrix_text((-x, -y, -z), back)


def box(centre, half):
    """The 24 vertices (four a face, for flat normals) and 12 triangles of a box."""
    cx, cy, cz = centre
    hx, hy, hz = half
    faces = [((1, 0, 0), [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)]),
             ((-1, 0, 0), [(-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)]),
             ((0, 1, 0), [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)]),
             ((0, -1, 0), [(-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)]),
             ((0, 0, 1), [(1, -1, 1), (1, 1, 1), (-1, 1, 1), (-1, -1, 1)]),
             ((0, 0, -1), [(-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1)])]
    vertices, normals, triangles = [], [], []
    for normal, corners in faces:
        start = len(vertices)
        for sx, sy, sz in corners:
            vertices.append((cx + sx * hx, cy + sy * hy, cz + sz * hz))
            normals.append(normal)
        triangles += [(start, start + 1, start + 2), (start, start + 2, start + 3)]
    return vertices, normals, triangles


def skinned_mesh(parts, mesh_name="Body"):
    """A Mesh of the boxes, each bound wholly to its frame; parts are (frame, world centre,
    half size, world position of the frame, material name)."""
    vertices, normals, triangles, weights, face_materials = [], [], [], [], []
    bound = {}
    for frame, centre, half, position, material in parts:
        v, n, t = box(centre, half)
        base = len(vertices)
        vertices += v
        normals += n
        triangles += [(a + base, b + base, c + base) for a, b, c in t]
        face_materials += [MATERIAL_ORDER.index(material)] * len(t)
        if frame not in bound:
            bound[frame] = len(weights)
            weights.append((frame, [], position))
        weights[bound[frame]][1].extend(range(base, base + len(v)))
    lines = ["Mesh %s {" % mesh_name, "  %d;" % len(vertices)]
    lines += ["  %.4f;%.4f;%.4f;%s" % (x, y, z, "," if i + 1 < len(vertices) else ";")
              for i, (x, y, z) in enumerate(vertices)]
    lines += ["  %d;" % len(triangles)]
    lines += ["  3;%d,%d,%d;%s" % (a, b, c, "," if i + 1 < len(triangles) else ";")
              for i, (a, b, c) in enumerate(triangles)]
    lines += ["  MeshNormals {", "    %d;" % len(normals)]
    lines += ["    %.4f;%.4f;%.4f;%s" % (x, y, z, "," if i + 1 < len(normals) else ";")
              for i, (x, y, z) in enumerate(normals)]
    lines += ["    %d;" % len(triangles)]
    lines += ["    3;%d,%d,%d;%s" % (a, b, c, "," if i + 1 < len(triangles) else ";")
              for i, (a, b, c) in enumerate(triangles)]
    lines += ["  }", "  MeshMaterialList {", "    %d;" % len(MATERIAL_ORDER),
              "    %d;" % len(triangles)]
    lines += ["    %d%s" % (m, "," if i + 1 < len(triangles) else ";")
              for i, m in enumerate(face_materials)]
    for name in MATERIAL_ORDER:
        r, g, b = MATERIALS[name]
        lines += ["    Material {", "      %.6f;%.6f;%.6f;1.000000;;" % (r, g, b), "      8.000000;",
                  "      0.200000;0.200000;0.200000;;", "      0.000000;0.000000;0.000000;;",
                  "    }"]
    lines += ["  }"]
    lines += ["  XSkinMeshHeader {", "    1;", "    3;", "    %d;" % len(weights), "  }"]
    for frame, indices, (px, py, pz) in weights:
        lines += ["  SkinWeights {", '    "%s";' % frame, "    %d;" % len(indices)]
        lines += ["    %d%s" % (i, "," if k + 1 < len(indices) else ";")
                  for k, i in enumerate(indices)]
        lines += ["    1.000000%s" % ("," if k + 1 < len(indices) else ";")
                  for k in range(len(indices))]
        # The offset takes a point of the bind pose into the bone's own space.
        lines += ["    " + inverse_text((px, py, pz), orientation_of(frame)), "  }"]
    lines += ["}"]
    return lines


def hierarchy_text(frames, meshes):
    """The .x text of the frames (name -> (parent, offset)) with the mesh lines of each frame
    that holds a mesh (name -> lines)."""
    children = {}
    for name, (parent, _) in frames.items():
        children.setdefault(parent, []).append(name)
    positions = world_positions(frames)

    def local_text(name):
        # The frame's place in its parent's space: its world place after the parent's is undone.
        if name not in frames:
            return matrix_text((0, 0, 0))
        parent = frames[name][0]
        back = transposed(orientation_of(parent))
        step = tuple(positions[name][i] - positions[parent][i] for i in range(3))
        return matrix_text(applied(step, back), times(orientation_of(name), back))

    def frame_lines(name, depth):
        pad = "  " * depth
        lines = [pad + "Frame %s {" % name, pad + "  FrameTransformMatrix {",
                 pad + "    " + local_text(name), pad + "  }"]
        lines += [pad + "  " + line for line in meshes.get(name, [])]
        for child in children.get(name, []):
            lines += frame_lines(child, depth + 1)
        lines += [pad + "}"]
        return lines

    return crlf(["xof 0303txt 0032", ""] + frame_lines("Root", 0))


def world_positions(frames):
    positions = {"Root": (0, 0, 0)}
    pending = dict(frames)
    while pending:
        for name, (parent, offset) in list(pending.items()):
            if parent in positions:
                px, py, pz = positions[parent]
                positions[name] = (px + offset[0], py + offset[1], pz + offset[2])
                del pending[name]
    return positions


# The frames that hold the meshes of the parts a user can touch, so that a hit names them
# (Touches.h); every other box belongs to the body's mesh in the root frame.
TOUCH_HOLDERS = {"Head": ("Head", "Jaw", "BrowLeft", "BrowRight"), "Chest": ("Chest",),
                 "LeftArm": ("LeftArm",), "RightArm": ("RightArm",)}


def write_model(path, frames, halves):
    positions = world_positions(frames)
    parts = []
    for name in halves:
        x, y, z = positions[name]
        hx, hy, hz = halves[name]
        if name in BOX_OFFSETS:
            ox, oy, oz = BOX_OFFSETS[name](halves[name])
            centre = (x + ox, y + oy, z + oz)
        elif hy > hx:
            # Arms, legs and fingers hang below their joint.
            centre = (x, y - hy, z)
        else:
            centre = (x, y, z)
        parts.append((name, centre, (hx, hy, hz), positions[name], material_of(name)))
    holder_of = {frame: holder for holder, held in TOUCH_HOLDERS.items() for frame in held}
    meshes = {"Root": skinned_mesh([p for p in parts if p[0] not in holder_of])}
    for holder in TOUCH_HOLDERS:
        meshes[holder] = skinned_mesh([p for p in parts if holder_of.get(p[0]) == holder],
                                      holder + "Mesh")
    write(path, hierarchy_text(frames, meshes))


def write_skeleton(folder):
    frames = {"Bone1": ("Root", (0, 0, 0)), "Bone2": ("Bone1", (0, 2, 0)),
              "Bone3": ("Bone2", (0, 2, 0))}
    positions = world_positions(frames)
    parts = [(name, (positions[name][0], positions[name][1] + 1, positions[name][2]),
              (0.3, 1.0, 0.3), positions[name], "grey") for name in frames]
    write(os.path.join(folder, "Skeleton3.x"),
          hierarchy_text(frames, {"Root": skinned_mesh(parts)}))


def scaled(values):
    return tuple(SCALE * v for v in values)


def write_character(folder, name):
    table = bones()
    frames = {"Pelvis": ("Root", scaled(pelvis_offset()))}
    frames.update({frame: (parent, scaled(offset)) for _, frame, parent, offset, _ in table})
    halves = {frame: scaled(half) for _, frame, _, _, half in table}
    base = os.path.join(folder, name)
    write_model(os.path.join(base, "Model", name + ".x"), frames, halves)
    os.makedirs(os.path.join(base, "Model", "Textures"), exist_ok=True)
    links = ["Links of the logical bones to the model's frames"]
    for logical, frame, _, _, _ in table:
        links += [logical, frame]
    write(os.path.join(base, "Link", "Links.txt"), crlf(links))
    write(os.path.join(base, "Touches", "Touches.h"),
          crlf(["Head", "psUserTouchesHead", "Chest", "psUserTouchesChest",
                "LeftArm", "psUserTouchesLeftArm", "RightArm", "psUserTouchesRightArm"]))
    # The hand that does not reach rests beside the board, off its pieces.
    for side, point in (("leftHand", REST_POINT), ("rightHand", (-REST_POINT[0],) + REST_POINT[1:])):
        write(os.path.join(base, "Rest", side + ".txt"),
              crlf(["Rest point"] + ["%.2f" % v for v in point]))
    for side in ("Left", "Right"):
        for shape, bend in (("Open", 0.0), ("Close", 1.2)):
            lines = []
            for finger in FINGERS:
                lines.append(finger)
                for joint in ("Up", "Middle", "Top"):
                    lines += [joint, "%.3f" % bend, "0.000", "0.000"]
            write(os.path.join(base, "Hand", side + shape + ".h"), crlf(lines))
    constraints = []
    for frame in frames:
        constraints.append(frame)
        constraints += ["%1.2f" % v for axis in limits_of(frame) for v in axis] + ["0.05"] * 3
    write(os.path.join(base, "Constraints", "constraints.h"), crlf(constraints))
    lights = []
    for index in range(8):
        kind = 3 if index < 2 else 0
        lights += ["%d" % kind] + ["%1.2f" % v for v in (0.8, 0.8, 0.8, 1) + (0.2,) * 4 +
                                   (0.1, 0.1, 0.1, 1)]
        lights += ["%2.2f" % v for v in (0, 20, -10, 0, -1, 0.5)]
        lights += ["%3.2f" % v for v in (100, 1, 1, 0, 0, 0.5, 1)]
    write(os.path.join(base, "Light", "LIGHT.h"), crlf(lights))
    # Two poses of an idle group: 0 ms at rest, 1500 ms with the head turned.
    for number, head in ((0, 0.0), (1500, 0.3)):
        lines = ["1", "0", "0", "0", "2"] + ["%2.5f" % 0.0] * 6
        lines += ["Head", "%2.5f" % head, "%2.5f" % 0.0, "%2.5f" % 0.0]
        write(os.path.join(base, "Poses", "Idle-%d.h" % number), crlf(lines))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    write_skeleton(folder)
    for name in CHARACTERS:
        write_character(folder, name)


if __name__ == "__main__":
    main()
