#!/usr/bin/env python3
"""Writes the stored-text fixtures of the document tests from the byte layouts alone.

Each fixture is a pair NAME.chars (the characters, byte for byte) and NAME.format (the format
string). All words are 16-bit, longs 32-bit, little-endian.

Format string: word version; word link count (companions included); word file-link count;
link records (word type, position: long from version 310 on else word, word size, data);
word style count; per entry word table index + style record; runs (word length, word style,
word kind); word 0xFFFF; from version 200 on three heading style records.
Style record: word property count; per property word tag, word payload size, payload, in the
tag order 0 4 1 2 3 5 6 7 8 9.

Run from this folder: python3 make_text_fixtures.py
"""
import os
import struct


def word(v):
    return struct.pack("<H", v)


def long(v):
    return struct.pack("<i", v)


def string(s):
    b = s.encode("latin-1")
    return word(len(b)) + b


def prop(tag, payload):
    return word(tag) + word(len(payload)) + payload


def style(face="Times New Roman", height=22, bold=0, italic=0, underline=0, align=0,
          indent=0, palette=0, tabs=(), rgb=(0, 0, 0), only=None, extra=b""):
    props = {
        0: string(face),
        4: word(height) + word(0),
        1: bytes([bold]),
        2: bytes([italic]),
        3: bytes([underline]),
        5: word(align),
        6: word(indent),
        7: word(palette),
        8: word(len(tabs)) + b"".join(word(t) for t in tabs),
        9: b"".join(word(c) for c in rgb),
    }
    order = [0, 4, 1, 2, 3, 5, 6, 7, 8, 9]
    chosen = [t for t in order if only is None or t in only]
    body = b"".join(prop(t, props[t]) for t in chosen)
    count = len(chosen) + (1 if extra else 0)
    return word(count) + extra + body


HEADINGS = (style(height=30, underline=1, align=2) + style(height=24, italic=1) +
            style(height=22, bold=1))


def record(version, type_, position, data):
    pos = long(position) if version >= 310 else word(position)
    return word(type_) + pos + word(len(data)) + data


def text_link_data(title, event, place, year, display=None):
    out = string(title) + string(event) + string(place) + word(year)
    if display is not None:
        out += string(display)
    return out


def fmt(version, records, styles, runs, headings=True):
    out = word(version) + word(len(records)) + word(0) + b"".join(records)
    out += word(len(styles))
    for index, st in styles:
        out += word(index) + st
    for length, st, kind in runs:
        out += word(length) + word(st) + word(kind)
    out += word(0xFFFF)
    if headings:
        out += HEADINGS
    return out


def fixtures():
    # A new, empty text.
    yield "empty", b"", fmt(300, [], [], [])

    # Headings, two table styles (one with tab stops), a tab and a page break.
    chars = b"Title\rBody\ttext\x05More\r"
    yield "styled300", chars, fmt(
        300, [],
        [(0, style(face="Arial", height=18)),
         (1, style(face="Arial", height=18, bold=1, tabs=(120, 200), rgb=(255, 0, 0)))],
        [(6, 0, 1), (5, 1, 0), (10, 0, 0)])

    # Links at versions 300 and 310: a text link first (its companion before it), a table
    # link, and a second text link (its companion after it).
    chars = b"See \x04 and \x04 or \x04."
    first = text_link_data("Intro", "Open", "Bern", 1999, "the intro")
    second = text_link_data("Ending", "", "", 0, "")
    for version in (300, 310):
        yield "links%d" % version, chars, fmt(
            version,
            [record(version, 5, 5, text_link_data("Intro", "Open", "Bern", 1999)),
             record(version, 25, 5, first),
             record(version, 4, 11, long(42)),
             record(version, 25, 16, second),
             record(version, 5, 16, text_link_data("Ending", "", "", 0))],
            [(0, style(face="Arial", height=18))],
            [(len(chars), 0, 0)])

    # Version 150: no heading records; the first line is heading 2.
    chars = b"Old\rtext"
    yield "old150", chars, fmt(150, [], [(0, style(face="Arial", height=18))],
                               [(4, 0, 2), (4, 0, 0)], headings=False)

    # A style record with an unknown tag 12 of size 6 before the properties it still carries.
    chars = b"abc"
    yield "unknowntag", chars, fmt(
        300, [], [(0, style(height=40, bold=1, only=(4, 1), extra=prop(12, b"\x01" * 6)))],
        [(3, 0, 0)])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, chars, format_ in fixtures():
        with open(os.path.join(here, name + ".chars"), "wb") as out:
            out.write(chars)
        with open(os.path.join(here, name + ".format"), "wb") as out:
            out.write(format_)


if __name__ == "__main__":
    main()
