#!/usr/bin/python3
"""Makes the program's chess fonts from the glyphs of DejaVu Sans.

Usage: make-figurine-fonts.py <output folder> [<DejaVu Sans file>]

Move texts carry piece and evaluation symbols as single bytes; 8-bit text reaches the screen
through code page 1252, so each symbol glyph sits at the code point its byte decodes to there
(the bytes 1252 leaves unassigned pass as the C1 controls of the same number). The byte 0x9E
is drawn as U+009E on purpose, so its glyph is placed at both code points, and every symbol
also at U+F000 plus its byte.

Fonts made:
- "Ardenix Figurine" and "Ardenix Figurine Script": the printable ASCII characters, the
  figurines at 0xA2-0xA7 (king, queen, knight, bishop, rook, pawn) and the evaluation
  symbols at the other figurine bytes;
- "Ardenix Score Sheet": the same characters, the face of printed score sheets (its name has
  no "Figurine", so the program writes piece letters with it);
- "DiagramTTArdenix": the diagram writer's characters: pieces, white at "KQNLRP", black at
  "kqnlrp", the dark squares' overlays, the empty squares, the frame with its coordinates and
  the side-to-move markers.

Run with Debian's python3 (python3-fontforge).
"""
import contextlib
import os
import sys

import fontforge
import psMat

DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
# Every figurine byte also has its glyph at this base plus the byte, in the private use area
# (as symbol fonts keep theirs): text layout hides some code page characters, such as the
# soft hyphen of 0xAD, so the program draws figurine runs through these code points.
PRIVATE_BASE = 0xF000

# Piece glyphs of the Unicode chess block.
WHITE = {"K": 0x2654, "Q": 0x2655, "R": 0x2656, "B": 0x2657, "N": 0x2658, "P": 0x2659}
BLACK = {"K": 0x265A, "Q": 0x265B, "R": 0x265C, "B": 0x265D, "N": 0x265E, "P": 0x265F}

# Byte -> source code point in DejaVu Sans. A tuple stacks two glyphs, the first on top.
FIGURINE_BYTES = {
    0x81: 0x2207,  # better is
    0x82: 0x2192,  # with attack
    0x83: 0x2191,  # with initiative
    0x84: 0x21C6,  # counterplay
    0x85: 0x2206,  # with the idea
    0x86: 0x25CB,  # space advantage
    0x87: 0x2299,  # zugzwang
    0x89: 0x21BB,  # development
    0x8B: 0x2264,  # worse is
    0x91: 0x2194,  # line
    0x92: 0x2197,  # diagonal
    0x93: 0x2295,  # centre
    0x94: 0x229E,  # with compensation
    0x95: 0x25E6,  # bishop pair
    0x99: 0x25A1,  # only move
    0x9B: 0x21D4,  # equivalent
    0x9E: 0x0023,  # mate
    0xA2: BLACK["K"],
    0xA3: BLACK["Q"],
    0xA4: BLACK["N"],
    0xA5: BLACK["B"],
    0xA6: BLACK["R"],
    0xA7: BLACK["P"],
    0xA9: 0x224C,  # compensation
    0xAA: 0x2514,  # file
    0xAB: 0x226A,  # queen side
    0xAC: 0x22A5,  # ending
    0xAD: 0x21C8,  # united pawns
    0xAE: 0x21E1,  # separated pawns
    0xAF: 0x21D1,  # passed pawn
    0xB0: 0x2243,  # with compensation for the material
    0xB1: 0x00B1,  # white is better
    0xB2: (0x002B, 0x003D),  # white stands slightly better
    0xB3: (0x003D, 0x002B),  # black stands slightly better
    0xB5: 0x2213,  # black is better
    0xB9: 0x2265,  # better is
    0xBA: 0x2518,  # rank
    0xBB: 0x226B,  # king side
    0xBC: 0x00BC,
    0xBE: 0x00BE,
    0xD7: 0x22C8,  # time trouble
    0xDE: 0x2298,  # doubled pawns
    0xF7: 0x221E,  # unclear
    0xFE: 0x25D3,  # weak point
}


# The figurines are the filled pieces, drawn larger than the letters beside them: the outlined
# pieces of the chess block read faint and small at the sizes of move texts.
FIGURINES = range(0xA2, 0xA8)
FIGURINE_SCALE = 1.15


def target_points(byte):
    """The code points at which a byte's glyph must be found."""
    try:
        points = [ord(bytes([byte]).decode("cp1252"))]
    except UnicodeDecodeError:
        points = [byte]
    if byte == 0x9E:
        points.append(0x9E)
    points.append(PRIVATE_BASE + byte)
    return points


def new_font(source, family, style="Book"):
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.is_quadratic = True
    font.em = source.em
    font.ascent = source.ascent
    font.descent = source.descent
    for attribute in ("os2_winascent", "os2_windescent", "os2_typoascent", "os2_typodescent",
                      "os2_typolinegap", "hhea_ascent", "hhea_descent", "hhea_linegap"):
        setattr(font, attribute, getattr(source, attribute))
    font.os2_winascent_add = font.os2_windescent_add = False
    font.os2_typoascent_add = font.os2_typodescent_add = False
    font.hhea_ascent_add = font.hhea_descent_add = False
    font.familyname = family
    font.fontname = family.replace(" ", "") + "-" + style
    font.fullname = family
    font.weight = style
    font.copyright = "Generated from DejaVu Sans (Bitstream Vera licence) by the Ardenix build."
    # Many single-byte symbols decode to control characters; mark the font as a plain
    # Latin text font so that font matchers take it for those code points.
    font.os2_codepages = (1, 0)
    return font


def copy_glyph(source, font, source_point, target_point):
    glyph = font.createChar(target_point, "uni%04X" % target_point)
    glyph.foreground = source[source_point].foreground.dup()
    glyph.width = source[source_point].width


def copy_figurine(source, font, source_point, target_point):
    """A piece glyph scaled about its baseline, its advance widened alike."""
    copy_glyph(source, font, source_point, target_point)
    glyph = font[target_point]
    glyph.transform(psMat.scale(FIGURINE_SCALE))
    glyph.width = int(round(source[source_point].width * FIGURINE_SCALE))


def stack_glyphs(source, font, top_point, bottom_point, target_point):
    """A glyph of two source glyphs, each at 60 per cent, one above the other."""
    scale = 0.6
    glyph = font.createChar(target_point, "uni%04X" % target_point)
    width = max(source[top_point].width, source[bottom_point].width)
    layer = fontforge.layer()
    layer.is_quadratic = True
    for point, lift in ((top_point, 0.45), (bottom_point, -0.05)):
        part = source[point].foreground.dup()
        part.transform(psMat.compose(psMat.scale(scale),
                                     psMat.translate(width * (1 - scale) / 2, source.ascent * lift)))
        layer += part
    glyph.foreground = layer
    glyph.width = width


def build_figurine_font(source, family, output):
    font = new_font(source, family)
    for point in range(0x20, 0x7F):
        copy_glyph(source, font, point, point)
    for byte, glyph in sorted(FIGURINE_BYTES.items()):
        for target in target_points(byte):
            if isinstance(glyph, tuple):
                stack_glyphs(source, font, glyph[0], glyph[1], target)
            elif byte in FIGURINES:
                copy_figurine(source, font, glyph, target)
            else:
                copy_glyph(source, font, glyph, target)
    font.generate(output)
    font.close()


# The diagram writer's characters, as the printed diagrams and the diagram texts of the
# exported files use them ("Ardenix Standard"; "Ardenix Alternate" differs only in its empty
# light square, a blank). Each is one board square wide, except the dark-square overlays, which
# have no advance: the writer puts one before the piece that stands on a dark square, and the
# piece is drawn over it in the same square.
DIAGRAM_PIECES = {"K": "K", "Q": "Q", "N": "N", "B": "L", "R": "R", "P": "P"}
DIAGRAM_OVERLAYS = {"K": "m", "Q": "w", "N": "s", "B": "v", "R": "t", "P": "z"}
LIGHT_EMPTY = "-"
DARK_EMPTY = "+"
# The frame: edges and corners, each a square's cell with its part of the frame line on the
# board's side.
FRAME_CELLS = {"I": "top", "i": "bottom", "9": "left", "0": "right",
               "X": "top left", "Y": "top right", "x": "bottom left", "y": "bottom right"}
# The frame cells that name a file or rank: file a-h above ("A"-"H") and below ("a"-"h"), rank
# 1-8 on the left ("1"-"8") and on the right ("!" to "(").
COORDINATE_CELLS = {}
for index, file_letter in enumerate("abcdefgh"):
    COORDINATE_CELLS[chr(ord("A") + index)] = ("top", file_letter)
    COORDINATE_CELLS[file_letter] = ("bottom", file_letter)
for rank in range(1, 9):
    COORDINATE_CELLS[str(rank)] = ("left", str(rank))
    COORDINATE_CELLS[chr(0x20 + rank)] = ("right", str(rank))
# The side-to-move marker after the board's top or bottom row: a white or a black circle.
MARKERS = {"[": 0x25CB, "{": 0x25CF}
# Proportions of the square: the frame line, the dark squares' hatching (lines per square and
# the share of each period that is ink), the clear margin kept around a piece on a dark square,
# the height of coordinate letters and digits and the marker's diameter.
FRAME_LINE = 1 / 24
HATCH_LINES = 8
HATCH_INK = 0.35
PIECE_MARGIN = 1 / 20
COORDINATE_HEIGHT = 0.4
MARKER_SIZE = 0.45


def polygon_contour(points):
    contour = fontforge.contour()
    contour.is_quadratic = True
    contour.moveTo(*points[0])
    for point in points[1:]:
        contour.lineTo(*point)
    contour.closed = True
    return contour


def rectangle(left, bottom, right, top):
    return polygon_contour([(left, bottom), (left, top), (right, top), (right, bottom)])


def clip_to_square(points, size):
    """The polygon cut to the square 0..size (Sutherland-Hodgman, convex polygons)."""
    edges = [(lambda p: p[0] >= 0, 0, 0), (lambda p: p[0] <= size, 0, size),
             (lambda p: p[1] >= 0, 1, 0), (lambda p: p[1] <= size, 1, size)]
    for inside, axis, limit in edges:
        result = []
        for i, current in enumerate(points):
            previous = points[i - 1]
            if inside(current) != inside(previous):
                t = (limit - previous[axis]) / (current[axis] - previous[axis])
                result.append(tuple(previous[k] + t * (current[k] - previous[k])
                                    for k in range(2)))
            if inside(current):
                result.append(current)
        points = result
        if not points:
            break
    return points


def hatch_layer(em):
    """The dark square: diagonal bands rising to the right, cut to the square, each running
    clockwise as outer contours do."""
    layer = fontforge.layer()
    layer.is_quadratic = True
    period = 2 * em / HATCH_LINES
    ink = period * HATCH_INK
    start = -em
    while start < em:
        band = [(start, 0), (start + em, em), (start + ink + em, em), (start + ink, 0)]
        clipped = clip_to_square(band, em)
        if len(clipped) >= 3:
            layer += polygon_contour([(round(x), round(y)) for x, y in clipped])
        start += period
    return layer


def piece_placement(source, em):
    """The scale and the transformation of each piece: every piece scaled alike so that the
    tallest fills 90 % of the square, centred, on a baseline 5 % up."""
    codes = list(WHITE.values()) + list(BLACK.values())
    top = max(source[code].boundingBox()[3] for code in codes)
    bottom = min(source[code].boundingBox()[1] for code in codes)
    scale = 0.9 * em / (top - bottom)

    def placement(code):
        xmin, _, xmax, _ = source[code].boundingBox()
        left = (em - (xmax - xmin) * scale) / 2
        return psMat.compose(psMat.compose(psMat.translate(-xmin, -bottom), psMat.scale(scale)),
                             psMat.translate(left, 0.05 * em))
    return placement


def silhouette(source, code, matrix):
    """The area a piece covers: its outer contours (the clockwise ones) filled, holes and all."""
    layer = fontforge.layer()
    layer.is_quadratic = True
    for contour in source[code].foreground:
        if contour.isClockwise() == 1:
            layer += contour.dup()
    layer.transform(matrix)
    return layer


def add_overlay(source, font, piece, placement):
    """The dark square with the piece's place left clear, a little wider than both the white and
    the black piece, so that either drawn over it reads on the hatching. The hatching is cut to
    what lies also inside the square around the cleared place, which runs the other way."""
    em = font.em
    clear = font.createChar(-1, "clear" + piece)
    for code in (WHITE[piece], BLACK[piece]):
        clear.foreground += silhouette(source, code, placement(code))
    clear.removeOverlap()
    outline = clear.foreground.dup()
    clear.stroke("circular", 2 * PIECE_MARGIN * em, "round", "round")
    clear.foreground += outline
    clear.removeOverlap()
    clear.correctDirection()
    target = ord(DIAGRAM_OVERLAYS[piece])
    glyph = font.createChar(target, "uni%04X" % target)
    layer = hatch_layer(em)
    layer += rectangle(-1, -1, em + 1, em + 1)
    for contour in clear.foreground:
        around = contour.dup()
        around.reverseDirection()
        layer += around
    glyph.foreground = layer
    glyph.intersect()
    glyph.correctDirection()
    glyph.width = 0
    font.removeGlyph(clear)


def add_square(font, character, layer):
    glyph = font.createChar(ord(character), "uni%04X" % ord(character))
    glyph.foreground = layer
    glyph.removeOverlap()
    glyph.correctDirection()
    glyph.width = font.em


def frame_layer(em, side):
    """The frame line of a frame cell: along the board's side of an edge cell, the small
    square joining two lines in a corner."""
    line = round(em * FRAME_LINE)
    parts = {
        "top": (0, 0, em, line), "bottom": (0, em - line, em, em),
        "left": (em - line, 0, em, em), "right": (0, 0, line, em),
        "top left": (em - line, 0, em, line), "top right": (0, 0, line, line),
        "bottom left": (em - line, em - line, em, em), "bottom right": (0, em - line, line, em),
    }
    layer = fontforge.layer()
    layer.is_quadratic = True
    layer += rectangle(*parts[side])
    return layer


def scaled_glyph_layer(source, code, scale, centre_x, baseline):
    """A glyph of the source scaled, its ink centred on the column, its baseline at the height."""
    xmin, _, xmax, _ = source[code].boundingBox()
    layer = source[code].foreground.dup()
    layer.transform(psMat.compose(psMat.translate(-(xmin + xmax) / 2, 0), psMat.scale(scale)))
    layer.transform(psMat.translate(centre_x, baseline))
    return layer


def coordinate_layer(source, em, side, text):
    """A frame edge cell with the file letter or rank digit in the room beside the line, all
    letters at one size on one baseline (the ascenders' height centred), the digits alike."""
    layer = frame_layer(em, side)
    line = em * FRAME_LINE
    tallest = source[ord("h" if text.isalpha() else "8")].boundingBox()[3]
    scale = em * COORDINATE_HEIGHT / tallest
    centre_x, centre_y = {
        "top": (em / 2, line + (em - line) / 2), "bottom": (em / 2, (em - line) / 2),
        "left": ((em - line) / 2, em / 2), "right": (line + (em - line) / 2, em / 2),
    }[side]
    layer += scaled_glyph_layer(source, ord(text), scale, centre_x,
                                centre_y - em * COORDINATE_HEIGHT / 2)
    return layer


def marker_layer(source, em, code):
    """A circle of the source, its ink the marker's diameter, in the cell's left part."""
    _, ymin, _, ymax = source[code].boundingBox()
    scale = em * MARKER_SIZE / (ymax - ymin)
    return scaled_glyph_layer(source, code, scale, em * 0.4, em / 2 - (ymin + ymax) / 2 * scale)


def build_diagram_font(source, family, output):
    """A diagram face whose em square is one board square: ascent em, no descent; the pieces on
    light squares, the overlays of the dark ones, the empty squares, the frame with and without
    coordinates and the side-to-move markers."""
    font = new_font(source, family)
    em = font.em
    font.ascent, font.descent = em, 0
    for attribute in ("os2_winascent", "os2_typoascent", "hhea_ascent"):
        setattr(font, attribute, em)
    for attribute in ("os2_windescent", "os2_typodescent", "hhea_descent", "os2_typolinegap",
                      "hhea_linegap"):
        setattr(font, attribute, 0)
    copy_glyph(source, font, 0x20, 0x20)
    font[0x20].width = em
    placement = piece_placement(source, em)
    for piece, letter in DIAGRAM_PIECES.items():
        for code, target in ((WHITE[piece], ord(letter)), (BLACK[piece], ord(letter.lower()))):
            copy_glyph(source, font, code, target)
            glyph = font[target]
            glyph.transform(placement(code))
            glyph.width = em
        add_overlay(source, font, piece, placement)
    add_square(font, LIGHT_EMPTY, fontforge.layer())
    add_square(font, DARK_EMPTY, hatch_layer(em))
    for character, side in FRAME_CELLS.items():
        add_square(font, character, frame_layer(em, side))
    for character, (side, text) in COORDINATE_CELLS.items():
        add_square(font, character, coordinate_layer(source, em, side, text))
    for character, code in MARKERS.items():
        add_square(font, character, marker_layer(source, em, code))
    font.generate(output)
    font.close()


@contextlib.contextmanager
def messages_to(log_path):
    """Sends what FontForge's library prints (warnings about the source font) to a log."""
    sys.stdout.flush()
    sys.stderr.flush()
    saved = [os.dup(1), os.dup(2)]
    with open(log_path, "w") as log:
        os.dup2(log.fileno(), 1)
        os.dup2(log.fileno(), 2)
        try:
            yield
        finally:
            os.dup2(saved[0], 1)
            os.dup2(saved[1], 2)
            for descriptor in saved:
                os.close(descriptor)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    source_file = sys.argv[2] if len(sys.argv) > 2 else DEJAVU_SANS
    os.makedirs(folder, exist_ok=True)
    with messages_to(os.path.join(folder, "fontforge.log")):
        source = fontforge.open(source_file)
        # Accented letters are references to their parts; the copies need plain outlines.
        source.selection.all()
        source.unlinkReferences()
        build_figurine_font(source, "Ardenix Figurine",
                            os.path.join(folder, "ArdenixFigurine.ttf"))
        build_figurine_font(source, "Ardenix Figurine Script",
                            os.path.join(folder, "ArdenixFigurineScript.ttf"))
        build_figurine_font(source, "Ardenix Score Sheet",
                            os.path.join(folder, "ArdenixScoreSheet.ttf"))
        build_diagram_font(source, "DiagramTTArdenix",
                           os.path.join(folder, "DiagramTTArdenix.ttf"))
        source.close()

if __name__ == "__main__":
    main()
