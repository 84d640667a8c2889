#!/usr/bin/python3
"""Makes the world map's layer files resources/Globe/worldEx.rzw (countries), lakes.rzw and
rivers.rzw: the main files of ESRI shapefiles, under the program's extension ".rzw".

Run by hand from the repository's top folder (needs the Debian packages gmt, gmt-dcw,
gmt-gshhg-low and python3-pyshp):
    /usr/bin/python3 scripts/make-map-layers.py
Sources: the countries of the Digital Chart of the World as gmt-dcw ships them (public domain),
simplified to 3 km; the lakes (level 2 shores, 300 km^2 and more, joined into closed rings) and
the permanent major rivers of GSHHG at its low resolution (gmt-gshhg-low, LGPL 3). Each country
is one record, its parts the DCW's segments; each lake one record of one part; each river
segment one record. Read them back with `shpdump` (shapelib) or `ogrinfo` (gdal-bin) after
copying a file to a ".shp" name.
"""
import os
import shutil
import subprocess
import tempfile

import shapefile  # python3-pyshp

OUT = os.path.join("resources", "Globe")


# gmt keeps a history file in its working folder: it runs in the system's temporary folder.
GMT_FOLDER = tempfile.gettempdir()


def gmt(*args, stdin=None):
    return subprocess.run(["gmt", *args], input=stdin, capture_output=True, text=True,
                          check=True, cwd=GMT_FOLDER).stdout


def segments(text):
    """The multi-segment text of gmt as lists of (longitude, latitude)."""
    parts, current = [], []
    for line in text.splitlines():
        if line.startswith(">"):
            if current:
                parts.append(current)
            current = []
        elif line.strip():
            x, y = line.split()[:2]
            current.append((round(float(x), 4), round(float(y), 4)))
    if current:
        parts.append(current)
    return parts


def across_date_line(ring):
    """A ring that jumps across 180 degrees as two copies, one shifted east of it and one west,
    so that the flat map draws each piece on its own side without a stroke across the world."""
    if all(abs(a[0] - b[0]) <= 180 for a, b in zip(ring, ring[1:])):
        return [ring]
    east = [(x + 360 if x < 0 else x, y) for x, y in ring]
    west = [(x - 360, y) for x, y in east]
    return [east, west]


def write(name, shape_type, records):
    """Writes the records (lists of parts) as a shapefile and keeps its main file."""
    with tempfile.TemporaryDirectory() as folder:
        base = os.path.join(folder, "layer")
        with shapefile.Writer(base, shapeType=shape_type) as w:
            w.field("NAME", "C", 40)
            for label, parts in records:
                if shape_type == shapefile.POLYGON:
                    w.poly(parts)
                else:
                    w.line(parts)
                w.record(label[:40])
        shutil.copyfile(base + ".shp", os.path.join(OUT, name))
    print(name, len(records), "records")


def countries():
    records = []
    for line in gmt("coast", "-E+l").splitlines():
        code, _, label = line.partition("\t")
        if len(code) != 2:
            continue
        dumped = gmt("coast", "-E" + code, "-M")
        parts = segments(gmt("simplify", "-T3k", stdin=dumped))
        parts = [q for p in parts if len(p) >= 4 for q in across_date_line(p)]
        if parts:
            records.append((label, parts))
    return records


def lakes():
    shores = gmt("coast", "-Dl", "-Rd", "-W2/thin", "-A300/2/2", "-M")
    with tempfile.TemporaryDirectory() as folder:
        closed = os.path.join(folder, "closed.txt")
        subprocess.run(["gmt", "connect", "-T0.001", "-C" + closed], input=shores, text=True,
                       capture_output=True, check=True, cwd=GMT_FOLDER)
        with open(closed) as f:
            rings = segments(f.read())
    return [("lake", across_date_line(ring)) for ring in rings if len(ring) >= 4]


def rivers():
    lines = segments(gmt("coast", "-Dl", "-Rd", "-I1", "-M"))
    return [("river", [line]) for line in lines if len(line) >= 2]


def main():
    os.makedirs(OUT, exist_ok=True)
    write("worldEx.rzw", shapefile.POLYGON, countries())
    write("lakes.rzw", shapefile.POLYGON, lakes())
    write("rivers.rzw", shapefile.POLYLINE, rivers())


if __name__ == "__main__":
    main()
