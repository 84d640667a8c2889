#!/usr/bin/env python3
"""Makes the nation flag pictures resources/bitmaps/<1000+n>.bmp (32 x 32) and
resources/bitmaps/<1410+n>.bmp (16 x 16) for the nation numbers n = 0 to 253.

Run by hand from the repository's top folder after changing the table:
    python3 scripts/make-flags.py
Each picture is a 4-bit BMP: the flag fills a band across the middle, framed in dark grey;
the pixels above and below it are magenta (255, 0, 255), the colour the program treats as
transparent. Simple designs (stripes, crosses, discs, triangles) are drawn as they are; where a
flag carries an emblem, the emblem becomes a disc or is left out; nations without an entry in
the table get a plain grey field.
"""
import os
import struct

CODES = (
    "--- AFG ALB ALG AND ANG ANT ARG ARM AUS AUT AZE BAH BHN BAN BAR BLR BEL BLZ BER BOL BIH "
    "BOT BRA IVB BRU BUL BUR CAN CHI CHN COL CRI CRO CUB CYP CZE DEN DJI DOM ECU EGY ENG ESP "
    "EST ETH FAI FIJ FIN FRA FRM GAM GEO GER GHA GRE GUA GCI GUY HAI HON HKG HUN ISL IND INA "
    "IRI IRQ ISR IRL ITA IVO JAM JPN JCI JOR KAZ KEN KOR KGZ KUW LAT LBN LBY LIE LTU LUX MAC "
    "MAD MAS MLI MLT MAU MRI MEX MDA MNC MGL MAR MOZ MYA NAM NEP NED AHO NZL NCA NGR NOR PAK "
    "PLE PAN PNG PAR PER PHI POL POR PUR QAT ROM RUS ESA SMR SCO SEN SEY SIN SVK SLO RSA SRI "
    "SUD SUR SWE SUI SYR TJK TAN THA TRI TUN TUR TKM UGA UKR UAE USA URU URS UZB VEN VIE ISV "
    "WLS YEM YUG ZAM ZIM ZRE DDR CSR CHD CAM KAP KBA COM CON NKO LAO LES MWI MDV MSH OMN NAU "
    "MIC NIG SAU TOG TON VAN VAT TUV SWA SIE SLU PAP SVI SAM SKI SAL GE2 ZAR RWA LBR NET TWN "
    "ASU AGG ARN BNN BTN BRI CMB CAY CAR CIB CIA COA CIN ELG ERI FGB FRG FRP GAB GGB GRA GRL "
    "FGA GMA GUI GUB IOM JMY MFR MYF MSG NCF NNN NNA NMI OTM PAL PIG RUF SAO SOM SVN HGB PGB "
    "TKI TCI WFR NIR ISS GBR SAA MNT SER CAT BAS KOS"
).split()
assert len(CODES) == 254

MAGENTA = (255, 0, 255)
FRAME = (64, 64, 64)
GREY = (176, 176, 176)

K = (0, 0, 0)
W = (255, 255, 255)
R = (206, 17, 38)
DR = (128, 20, 40)   # maroon and carmine
B = (0, 56, 168)
NB = (1, 33, 105)    # navy
LB = (100, 170, 225)
G = (0, 122, 61)
Y = (252, 209, 22)
O = (255, 130, 0)


# ---- The drawing operations: each answers the colour at (u, v), or None to leave it ----
# u runs from 0 (hoist) to 1 (fly), v from 0 (top) to 1 (bottom); `aspect` is width/height.

def h(colors, weights=None):
    """Horizontal stripes, top to bottom, of the relative heights."""
    weights = weights or [1] * len(colors)
    total = float(sum(weights))

    def paint(u, v, aspect):
        edge = 0.0
        for color, weight in zip(colors, weights):
            edge += weight / total
            if v < edge:
                return color
        return colors[-1]
    return paint


def vs(colors, weights=None):
    """Vertical stripes, hoist to fly, of the relative widths."""
    stripes = h(colors, weights)
    return lambda u, v, aspect: stripes(v, u, aspect)


def rect(u0, v0, u1, v1, color):
    """A rectangle of the flag's fractions."""
    return lambda u, v, aspect: color if u0 <= u < u1 and v0 <= v < v1 else None


def disc(cu, cv, radius, color):
    """A disc at (cu, cv) with the radius as a fraction of the flag's height."""
    def paint(u, v, aspect):
        du = (u - cu) * aspect
        return color if du * du + (v - cv) ** 2 <= radius * radius else None
    return paint


def tri(depth, color):
    """A triangle on the hoist reaching `depth` of the width at mid-height."""
    return lambda u, v, aspect: color if u <= depth * (1 - abs(2 * v - 1)) else None


def cross(cu, width, color):
    """A cross of the width (fraction of height) with its upright at cu."""
    def paint(u, v, aspect):
        half = width / 2
        return color if abs(v - 0.5) <= half or abs((u - cu) * aspect) <= half else None
    return paint


def saltire(width, color):
    """Diagonal bands from corner to corner, width as a fraction of the height."""
    def paint(u, v, aspect):
        x, y = u * aspect, v
        length = (aspect * aspect + 1) ** 0.5
        d1 = abs(x - aspect * y) / length
        d2 = abs(x - aspect * (1 - y)) / length
        return color if min(d1, d2) <= width / 2 else None
    return paint


def diag(upper, lower, width=0.0, band=None):
    """Splits the flag from bottom hoist to top fly; an optional band along the line."""
    def paint(u, v, aspect):
        side = u + v - 1
        if band is not None and abs(side) <= width / 2:
            return band
        return upper if side < 0 else lower
    return paint


def plain(color):
    return lambda u, v, aspect: color


def nordic(field, color, inner=None):
    layers = [plain(field), cross(0.36, 0.28, color)]
    if inner:
        layers.append(cross(0.36, 0.12, inner))
    return layers


def canton_stripes(colors, count, canton, u1=0.4, v1=None):
    rows = [colors[i % len(colors)] for i in range(count)]
    v1 = v1 if v1 is not None else (count // 2 + 1) / count if count > 7 else 0.5
    return [h(rows), rect(0, 0, u1, v1, canton)]


def crescent(cu, cv, radius, color, field):
    return [disc(cu, cv, radius, color), disc(cu + 0.06, cv, radius * 0.8, field)]


# ---- The table: code -> (layers, simplified) ----
FLAGS = {
    "AFG": ([vs([K, R, G])], True),
    "ALB": ([plain(R), disc(0.5, 0.5, 0.25, K)], True),
    "ALG": ([vs([G, W])] + crescent(0.5, 0.5, 0.25, R, W), True),
    "AND": ([vs([B, Y, R])], True),
    "ANG": ([h([R, K])], True),
    "ANT": ([h([K, LB, W])], True),
    "ARG": ([h([LB, W, LB]), disc(0.5, 0.5, 0.1, Y)], False),
    "ARM": ([h([R, B, O])], False),
    "AUS": ([plain(NB), disc(0.25, 0.75, 0.12, W), disc(0.75, 0.5, 0.08, W)], True),
    "AUT": ([h([R, W, R])], False),
    "AZE": ([h([LB, R, G])], True),
    "BAH": ([h([(0, 171, 201), Y, (0, 171, 201)]), tri(0.4, K)], False),
    "BHN": ([vs([W, R], [1, 3])], True),
    "BAN": ([plain((0, 106, 78)), disc(0.45, 0.5, 0.3, (244, 42, 65))], False),
    "BAR": ([vs([(0, 38, 127), Y, (0, 38, 127)])], True),
    "BLR": ([h([R, G], [2, 1])], True),
    "BEL": ([vs([K, Y, R])], False),
    "BLZ": ([h([R, B, R], [1, 8, 1]), disc(0.5, 0.5, 0.3, W)], True),
    "BER": ([plain(R)], True),
    "BOL": ([h([R, Y, G])], False),
    "BIH": ([plain(NB), lambda u, v, a: Y if 0.3 < u < 0.75 and v < (u - 0.3) / 0.45 else None], True),
    "BOT": ([h([LB, W, K, W, LB], [9, 1, 4, 1, 9])], False),
    "BRA": ([plain(G), lambda u, v, a: Y if abs(u - 0.5) / 0.42 + abs(v - 0.5) / 0.4 <= 1 else None,
             disc(0.5, 0.5, 0.2, NB)], True),
    "IVB": ([plain(NB)], True),
    "BRU": ([plain(Y), diag(None, None, 0.2, W)], True),
    "BUL": ([h([W, G, R])], False),
    "BUR": ([h([R, G]), disc(0.5, 0.5, 0.12, Y)], True),
    "CAN": ([vs([R, W, R], [1, 2, 1]), disc(0.5, 0.5, 0.2, R)], True),
    "CHI": ([h([W, R]), rect(0, 0, 1 / 3, 0.5, B), disc(1 / 6, 0.25, 0.09, W)], True),
    "CHN": ([plain((222, 41, 16)), disc(0.17, 0.27, 0.12, (255, 222, 0))], True),
    "COL": ([h([Y, B, R], [2, 1, 1])], False),
    "CRI": ([h([B, W, R, W, B], [1, 1, 2, 1, 1])], False),
    "CRO": ([h([R, W, B]), disc(0.5, 0.45, 0.15, R)], True),
    "CUB": ([h([B, W, B, W, B]), tri(0.42, R)], True),
    "CYP": ([plain(W), disc(0.5, 0.45, 0.2, (212, 118, 0))], True),
    "CZE": ([h([W, R]), tri(0.5, (17, 69, 126))], False),
    "DEN": (nordic(R, W), False),
    "DJI": ([h([LB, G]), tri(0.45, W), disc(0.15, 0.5, 0.08, R)], True),
    "DOM": ([rect(0, 0, 0.5, 0.5, NB), rect(0.5, 0, 1, 0.5, R), rect(0, 0.5, 0.5, 1, R),
             rect(0.5, 0.5, 1, 1, NB), cross(0.5, 0.16, W)], True),
    "ECU": ([h([Y, B, R], [2, 1, 1])], True),
    "EGY": ([h([R, W, K])], True),
    "ENG": ([plain(W), cross(0.5, 0.2, R)], False),
    "ESP": ([h([(198, 11, 30), (255, 196, 0), (198, 11, 30)], [1, 2, 1])], True),
    "EST": ([h([(0, 114, 206), K, W])], False),
    "ETH": ([h([G, Y, R]), disc(0.5, 0.5, 0.22, B)], True),
    "FAI": (nordic(W, B, R), False),
    "FIJ": ([plain(LB)], True),
    "FIN": (nordic(W, (0, 47, 108)), False),
    "FRA": ([vs([(0, 35, 149), W, (237, 41, 57)])], False),
    "FRM": ([plain(R), disc(0.5, 0.5, 0.22, Y)], True),
    "GAM": ([h([R, W, B, W, G], [6, 1, 4, 1, 6])], False),
    "GEO": ([plain(W), cross(0.5, 0.2, R)], True),
    "GER": ([h([K, (221, 0, 0), (255, 206, 0)])], False),
    "GHA": ([h([R, Y, G]), disc(0.5, 0.5, 0.12, K)], True),
    "GRE": (canton_stripes([(13, 94, 175), W], 9, (13, 94, 175), 0.37, 5 / 9)
            + [lambda u, v, a: W if u < 0.37 and v < 5 / 9 and
               (abs(v - 5 / 18) < 1 / 18 or abs(u - 0.185) * a < 1 / 18) else None], False),
    "GUA": ([vs([LB, W, LB])], True),
    "GUY": ([plain(G), tri(1.0, Y), tri(0.5, R)], False),
    "HAI": ([h([B, R])], True),
    "HON": ([h([B, W, B])], True),
    "HKG": ([plain(R), disc(0.5, 0.5, 0.25, W)], True),
    "HUN": ([h([R, W, G])], False),
    "ISL": (nordic((2, 82, 156), W, (220, 30, 53)), False),
    "IND": ([h([(255, 153, 51), W, (19, 136, 8)]), disc(0.5, 0.5, 0.12, NB)], True),
    "INA": ([h([R, W])], False),
    "IRI": ([h([G, W, R])], True),
    "IRQ": ([h([R, W, K])], True),
    "ISR": ([h([W, B, W, B, W], [2, 1, 5, 1, 2]), disc(0.5, 0.5, 0.15, B)], True),
    "IRL": ([vs([(22, 155, 98), W, (255, 136, 62)])], False),
    "ITA": ([vs([(0, 146, 70), W, (206, 43, 55)])], False),
    "IVO": ([vs([O, W, G])], False),
    "JAM": ([plain(K), lambda u, v, a: G if abs(v - 0.5) > abs(u - 0.5) / a * 1 and
             abs(v - 0.5) * a > abs(u - 0.5) else None, saltire(0.15, Y)], False),
    "JPN": ([plain(W), disc(0.5, 0.5, 0.3, (188, 0, 45))], False),
    "JOR": ([h([K, W, G]), tri(0.5, R)], True),
    "KAZ": ([plain((0, 175, 202)), disc(0.5, 0.45, 0.2, Y)], True),
    "KEN": ([h([K, W, R, W, G], [6, 1, 6, 1, 6])], True),
    "KOR": ([plain(W), disc(0.5, 0.5, 0.25, R)], True),
    "KGZ": ([plain(R), disc(0.5, 0.5, 0.25, Y)], True),
    "KUW": ([h([G, W, R]), lambda u, v, a: K if u < 0.25 * (1 - max(0, abs(2 * v - 1) - 1 / 3) * 1.5) else None], False),
    "LAT": ([h([(158, 48, 57), W, (158, 48, 57)], [2, 1, 2])], False),
    "LBN": ([h([R, W, R], [1, 2, 1]), disc(0.5, 0.5, 0.2, G)], True),
    "LBY": ([h([R, K, G], [1, 2, 1])] + crescent(0.5, 0.5, 0.18, W, K), True),
    "LIE": ([h([B, R])], True),
    "LTU": ([h([(253, 185, 19), (0, 106, 68), (193, 39, 45)])], False),
    "LUX": ([h([R, W, (0, 161, 222)])], False),
    "MAC": ([plain(G), disc(0.5, 0.5, 0.25, W)], True),
    "MAD": ([vs([W, R], [1, 2]), rect(1 / 3, 0.5, 1, 1, G)], False),
    "MAS": (canton_stripes([R, W], 14, NB, 0.5, 8 / 14) + [disc(0.22, 0.28, 0.14, Y)], True),
    "MLI": ([vs([(20, 181, 58), (252, 209, 22), (206, 17, 38)])], False),
    "MLT": ([vs([W, R])], True),
    "MAU": ([plain(G)] + crescent(0.5, 0.55, 0.22, Y, G), True),
    "MRI": ([h([R, B, Y, G])], False),
    "MEX": ([vs([(0, 104, 71), W, (206, 17, 38)]), disc(0.5, 0.5, 0.12, (140, 90, 40))], True),
    "MDA": ([vs([B, Y, R]), disc(0.5, 0.5, 0.12, (140, 90, 40))], True),
    "MNC": ([h([R, W])], False),
    "MGL": ([vs([(196, 39, 45), (1, 95, 170), (196, 39, 45)]), disc(1 / 6, 0.5, 0.12, Y)], True),
    "MAR": ([plain((193, 39, 45)), disc(0.5, 0.5, 0.2, G)], True),
    "MOZ": ([h([G, W, K, W, Y], [5, 1, 5, 1, 5]), tri(0.45, R)], True),
    "MYA": ([h([Y, G, R]), disc(0.5, 0.55, 0.25, W)], True),
    "NAM": ([diag(B, G, 0.3, R)], True),
    "NED": ([h([(174, 28, 40), W, (33, 70, 139)])], False),
    "AHO": ([plain(W), rect(0, 0.4, 1, 0.6, B), rect(0.45, 0, 0.55, 1, R)], True),
    "NZL": ([plain(NB), disc(0.7, 0.3, 0.08, R), disc(0.8, 0.65, 0.08, R)], True),
    "NCA": ([h([B, W, B])], True),
    "NGR": ([vs([G, W, G])], False),
    "NOR": (nordic((186, 12, 47), W, (0, 32, 91)), False),
    "PAK": ([vs([W, (1, 65, 28)], [1, 3])] + crescent(0.6, 0.5, 0.25, W, (1, 65, 28)), True),
    "PLE": ([h([K, W, G]), tri(0.45, R)], False),
    "PAN": ([rect(0, 0, 0.5, 0.5, W), rect(0.5, 0, 1, 0.5, R), rect(0, 0.5, 0.5, 1, B),
             rect(0.5, 0.5, 1, 1, W), disc(0.25, 0.25, 0.1, B), disc(0.75, 0.75, 0.1, R)], True),
    "PNG": ([diag(R, K)], True),
    "PAR": ([h([R, W, B])], True),
    "PER": ([vs([R, W, R])], False),
    "PHI": ([h([B, R]), tri(0.45, W), disc(0.15, 0.5, 0.1, Y)], True),
    "POL": ([h([W, (220, 20, 60)])], False),
    "POR": ([vs([(0, 102, 0), (255, 0, 0)], [2, 3]), disc(0.4, 0.5, 0.22, Y)], True),
    "PUR": ([h([R, W, R, W, R]), tri(0.45, B)], True),
    "QAT": ([vs([W, (138, 21, 56)], [1, 2.5])], True),
    "ROM": ([vs([(0, 43, 127), (252, 209, 22), (206, 17, 38)])], False),
    "RUS": ([h([W, (0, 57, 166), (213, 43, 30)])], False),
    "ESA": ([h([B, W, B])], True),
    "SMR": ([h([W, LB])], True),
    "SCO": ([plain((0, 94, 184)), saltire(0.2, W)], False),
    "SEN": ([vs([(0, 133, 63), (253, 239, 66), (227, 27, 35)]), disc(0.5, 0.5, 0.12, (0, 133, 63))], True),
    "SEY": ([vs([B, Y, R, W, G])], True),
    "SIN": ([h([R, W])] + crescent(0.22, 0.25, 0.15, W, R), True),
    "SVK": ([h([W, B, R]), disc(0.33, 0.5, 0.25, R)], True),
    "SLO": ([h([W, B, R]), disc(0.3, 0.38, 0.15, B)], True),
    "RSA": ([h([R, G, B], [2, 1, 2]), tri(0.45, G), tri(0.3, K)], True),
    "SRI": ([plain(Y), rect(0.3, 0.08, 0.95, 0.92, (141, 32, 41))], True),
    "SUD": ([h([R, W, K]), tri(0.35, G)], False),
    "SUR": ([h([G, W, R, W, G], [2, 1, 4, 1, 2]), disc(0.5, 0.5, 0.15, Y)], True),
    "SWE": (nordic((0, 106, 167), (254, 204, 0)), False),
    "SUI": ([plain((218, 41, 28)), lambda u, v, a: W if (abs(u - 0.5) * a < 0.1 and abs(v - 0.5) < 0.32)
             or (abs(v - 0.5) < 0.1 and abs(u - 0.5) * a < 0.32) else None], False),
    "SYR": ([h([R, W, K]), disc(0.35, 0.5, 0.09, G), disc(0.65, 0.5, 0.09, G)], True),
    "TJK": ([h([R, W, G], [2, 3, 2]), disc(0.5, 0.5, 0.12, Y)], True),
    "TAN": ([diag(G, (0, 163, 221), 0.35, Y), diag(None, None, 0.22, K)], False),
    "THA": ([h([R, W, NB, W, R], [1, 1, 2, 1, 1])], False),
    "TRI": ([plain(R), diag(None, None, 0.4, W), diag(None, None, 0.3, K)], False),
    "TUN": ([plain(R), disc(0.5, 0.5, 0.28, W)] + crescent(0.5, 0.5, 0.2, R, W), True),
    "TUR": ([plain((227, 10, 23))] + crescent(0.4, 0.5, 0.25, W, (227, 10, 23)), True),
    "TKM": ([vs([G, DR, G], [1, 1, 5])], True),
    "UGA": ([h([K, Y, R, K, Y, R]), disc(0.5, 0.5, 0.2, W)], True),
    "UKR": ([h([(0, 87, 183), (255, 215, 0)])], False),
    "UAE": ([h([G, W, K]), rect(0, 0, 0.25, 1, R)], False),
    "USA": (canton_stripes([(178, 34, 52), W], 13, (60, 59, 110), 0.4, 7 / 13), True),
    "URU": (canton_stripes([W, B], 9, W, 0.35, 5 / 9) + [disc(0.17, 0.28, 0.16, Y)], True),
    "URS": ([plain((204, 0, 0)), disc(0.15, 0.25, 0.1, Y)], True),
    "UZB": ([h([(0, 153, 181), R, W, R, (30, 181, 58)], [10, 1, 10, 1, 10])], True),
    "VEN": ([h([Y, (0, 36, 125), R])], True),
    "VIE": ([plain((218, 37, 29)), disc(0.5, 0.5, 0.25, Y)], True),
    "ISV": ([plain(W), disc(0.5, 0.5, 0.22, Y)], True),
    "WLS": ([h([W, (0, 177, 64)]), disc(0.5, 0.5, 0.3, R)], True),
    "YEM": ([h([R, W, K])], False),
    "YUG": ([h([B, W, R])], True),
    "ZAM": ([plain((25, 138, 0)), rect(0.7, 0.4, 0.8, 1, R), rect(0.8, 0.4, 0.9, 1, K), rect(0.9, 0.4, 1, 1, O)], True),
    "ZIM": ([h([G, Y, R, K, R, Y, G]), tri(0.45, W)], True),
    "ZRE": ([plain(G), disc(0.5, 0.5, 0.28, Y)], True),
    "DDR": ([h([K, R, Y]), disc(0.5, 0.5, 0.2, Y)], True),
    "CSR": ([h([W, R]), tri(0.5, (17, 69, 126))], False),
    "CHD": ([vs([(0, 122, 94), (206, 17, 38), (252, 209, 22)]), disc(0.5, 0.5, 0.1, Y)], True),
    "CAM": ([vs([(0, 38, 100), (254, 203, 0), (198, 12, 48)])], False),
    "KAP": ([h([B, W, R, W, B], [6, 1, 1, 1, 3])], True),
    "KBA": ([h([R, B], [1, 1]), disc(0.5, 0.5, 0.18, Y)], True),
    "COM": ([h([Y, W, R, B]), tri(0.45, G)], True),
    "CON": ([diag(G, R, 0.35, Y)], False),
    "NKO": ([h([B, W, R, W, B], [4, 1, 12, 1, 4]), disc(0.35, 0.5, 0.2, W)], True),
    "LAO": ([h([R, (0, 40, 104), R], [1, 2, 1]), disc(0.5, 0.5, 0.2, W)], False),
    "LES": ([h([B, W, G], [3, 4, 3])], True),
    "MWI": ([h([K, R, G]), disc(0.5, 0.2, 0.15, R)], True),
    "MDV": ([plain(R), rect(0.25, 0.25, 0.75, 0.75, G)] + crescent(0.5, 0.5, 0.16, W, G), True),
    "MSH": ([plain((0, 56, 147)), diag(None, None, 0.15, O)], True),
    "OMN": ([h([W, R, G]), rect(0, 0, 0.3, 1, R)], True),
    "NAU": ([h([NB, Y, NB], [10, 1, 10]), disc(0.25, 0.72, 0.12, W)], True),
    "MIC": ([plain(LB), disc(0.5, 0.5, 0.15, W)], True),
    "NIG": ([h([(224, 82, 6), W, (13, 176, 43)]), disc(0.5, 0.5, 0.12, (224, 82, 6))], False),
    "SAU": ([plain((0, 108, 53)), rect(0.2, 0.65, 0.8, 0.72, W)], True),
    "TOG": (canton_stripes([G, Y], 5, R, 0.4, 3 / 5) + [disc(0.2, 0.3, 0.12, W)], True),
    "TON": ([plain((193, 0, 0)), rect(0, 0, 0.42, 0.5, W),
             lambda u, v, a: (193, 0, 0) if u < 0.42 and v < 0.5 and
             (abs(v - 0.25) < 0.07 or abs(u - 0.21) * a < 0.07) else None], False),
    "VAN": ([h([R, G]), rect(0, 0.45, 1, 0.55, K), tri(0.4, K)], True),
    "VAT": ([vs([(255, 224, 0), W])], True),
    "TUV": ([plain(LB)], True),
    "SWA": ([h([B, Y, R, Y, B], [3, 1, 8, 1, 3])], True),
    "SIE": ([h([(30, 181, 58), W, (0, 114, 198)])], False),
    "SLU": ([plain((102, 204, 255)), lambda u, v, a: Y if v > 0.2 and abs(u - 0.5) * 2 < (v - 0.2) * 0.9 else None,
             lambda u, v, a: K if v > 0.2 and abs(u - 0.5) * 2 < (v - 0.2) * 0.5 else None], True),
    "PAP": ([diag(R, K)], True),
    "SVI": ([vs([B, Y, G], [1, 2, 1])], True),
    "SAM": ([plain((206, 17, 38)), rect(0, 0, 0.5, 0.5, (0, 43, 127))], True),
    "SKI": ([diag(G, R, 0.35, Y), diag(None, None, 0.25, K)], True),
    "SAL": ([diag((0, 81, 186), (33, 94, 33), 0.1, Y)], True),
    "GE2": ([h([K, W, R])], False),
    "ZAR": ([h([K, Y, W])], False),
    "RWA": ([h([(0, 161, 222), Y, (32, 96, 61)], [2, 1, 1]), disc(0.85, 0.25, 0.12, Y)], True),
    "LBR": (canton_stripes([R, W], 11, NB, 0.35, 5 / 11) + [disc(0.17, 0.23, 0.1, W)], True),
    "NET": ([plain(LB), disc(0.5, 0.5, 0.35, B)], True),
    "TWN": ([plain((254, 0, 0)), rect(0, 0, 0.5, 0.5, (0, 0, 149)), disc(0.25, 0.25, 0.12, W)], True),
    "ASU": ([plain(NB), tri(1.0, W), tri(0.9, R)], True),
    "ARN": ([h([LB, Y, LB, Y, LB], [12, 1, 1, 1, 3])], True),
    "BNN": ([h([Y, R]), rect(0, 0, 0.4, 1, G)], False),
    "BTN": ([diag(Y, O)], True),
    "BRI": ([rect(0, 0, 1, 1, R), lambda u, v, a: G if abs(u - 0.5) * 2 > abs(v - 0.5) * 2 else None,
             saltire(0.15, W), disc(0.5, 0.5, 0.25, W)], True),
    "CMB": ([h([(3, 46, 161), (224, 0, 37), (3, 46, 161)], [1, 2, 1]), disc(0.5, 0.5, 0.15, W)], True),
    "CAR": ([h([B, W, G, Y]), rect(0.45, 0, 0.55, 1, R)], True),
    "ELG": ([h([G, W, R]), tri(0.3, B)], True),
    "ERI": ([h([G, LB]), lambda u, v, a: R if u <= 1 - abs(2 * v - 1) else None], True),
    "FRP": ([h([R, W, R], [1, 2, 1]), disc(0.5, 0.5, 0.2, Y)], True),
    "GAB": ([h([(0, 158, 96), (252, 209, 22), (58, 117, 196)])], False),
    "GGB": ([h([W, R], [2, 1])], True),
    "GRA": ([plain(R), rect(0.1, 0.15, 0.9, 0.85, Y),
             lambda u, v, a: G if 0.1 <= u < 0.9 and 0.15 <= v < 0.85 and (abs(u - 0.5) * 0.7 > abs(v - 0.5)) else None], True),
    "GRL": ([h([W, R]), lambda u, v, a: (R if v < 0.5 else W) if ((u - 0.38) * a) ** 2 + (v - 0.5) ** 2 <= 0.09 else None], False),
    "GMA": ([plain(NB), disc(0.5, 0.5, 0.28, LB)], True),
    "GUI": ([vs([(206, 17, 38), (252, 209, 22), (0, 148, 96)])], False),
    "GUB": ([h([Y, G]), rect(0, 0, 0.35, 1, R), disc(0.17, 0.5, 0.1, K)], True),
    "IOM": ([plain(R), disc(0.5, 0.5, 0.2, W)], True),
    "NNN": ([plain(Y)], True),
    "NNA": ([vs([G, W, G], [7, 9, 7]), disc(0.5, 0.5, 0.2, G)], True),
    "NMI": ([plain(B), disc(0.5, 0.5, 0.2, W)], True),
    "OTM": ([plain(R), tri(0.5, Y), tri(0.33, K)], True),
    "PAL": ([plain(LB), disc(0.45, 0.5, 0.3, Y)], False),
    "SAO": ([h([G, Y, G], [1, 2, 1]), tri(0.3, R)], True),
    "SOM": ([plain((65, 137, 221)), disc(0.5, 0.5, 0.2, W)], True),
    "PGB": ([plain(B), disc(0.5, 0.5, 0.2, Y)], True),
    "NIR": ([plain(W), cross(0.5, 0.2, R)], True),
    "GBR": ([plain((1, 33, 105)), saltire(0.2, W), saltire(0.07, (200, 16, 46)), cross(0.5, 0.33, W),
             cross(0.5, 0.2, (200, 16, 46))], True),
    "SAA": (nordic(B, W), True),
    "MNT": ([plain((212, 175, 55)), rect(0.05, 0.08, 0.95, 0.92, (197, 12, 31)), disc(0.5, 0.5, 0.2, (212, 175, 55))], True),
    "SER": ([h([(198, 54, 60), (12, 64, 118), W])], True),
    "CAT": ([h([Y, R, Y, R, Y, R, Y, R, Y])], False),
    "BAS": ([plain((213, 43, 30)), saltire(0.16, (0, 148, 64)), cross(0.5, 0.14, W)], False),
    "KOS": ([plain((36, 74, 165)), disc(0.5, 0.55, 0.25, (208, 167, 43))], True),
}

# Territories that fly their country's flag, and colonial flags drawn as the plain ensign.
SAME_AS = {"FRG": "FRA", "FGA": "FRA", "MFR": "FRA", "MYF": "FRA", "RUF": "FRA", "WFR": "FRA",
           "NCF": "FRA", "JMY": "NOR", "SVN": "NOR", "CIA": "AUS", "COA": "AUS"}
BLUE_ENSIGN = {"AGG", "CAY", "CIB", "CIN", "FGB", "MSG", "PIG", "HGB", "TKI", "TCI"}


def design(code):
    """The layers of the nation's flag and whether they simplify it."""
    if code in FLAGS:
        return FLAGS[code]
    if code in SAME_AS:
        return FLAGS[SAME_AS[code]][0], False
    if code in BLUE_ENSIGN:
        return [plain(NB)], True
    return [plain(GREY)], True


def render(layers, size):
    """Rows of colours of a size x size picture: magenta above and below a framed flag band."""
    height = size * 11 // 16
    top = (size - height) // 2
    rows = [[MAGENTA] * size for _ in range(size)]
    aspect = (size - 2) / (height - 2)
    for y in range(top, top + height):
        for x in range(size):
            if y in (top, top + height - 1) or x in (0, size - 1):
                rows[y][x] = FRAME
                continue
            u = (x - 0.5) / (size - 2)
            v = (y - top - 0.5) / (height - 2)
            color = GREY
            for layer in layers:
                c = layer(u, v, aspect)
                if c is not None:
                    color = c
            rows[y][x] = color
    return rows


def bmp4(rows):
    """The bytes of a 4-bit BMP file of the rows (at most 16 colours)."""
    palette = sorted({c for row in rows for c in row})
    assert len(palette) <= 16, palette
    index = {c: i for i, c in enumerate(palette)}
    width, height = len(rows[0]), len(rows)
    stride = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, c in enumerate(row):
            line[x // 2] |= index[c] << (0 if x % 2 else 4)
        pixels += line
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 2835, 2835,
                       len(palette), len(palette))
    return header + info + table + bytes(pixels)


def main():
    folder = os.path.join("resources", "bitmaps")
    os.makedirs(folder, exist_ok=True)
    for nation, code in enumerate(CODES):
        layers, _ = design(code)
        for base, size in ((1000, 32), (1410, 16)):
            with open(os.path.join(folder, "%d.bmp" % (base + nation)), "wb") as out:
                out.write(bmp4(render(layers, size)))


if __name__ == "__main__":
    main()
