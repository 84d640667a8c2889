#!/usr/bin/env python3
"""Writes the payload fixtures of the lobby's models from their layouts, apart from the
program's C++ so that each checks the other. Unit tests read the files and the test server
sends them; run this script again after changing a layout here.

Files: challenge-*.bin (routed challenges, sub-type 1: a good one with formula and stakes, one
whose name is too long, one cut short), rank-requirements-*.bin (type 153: seven value pairs,
one cut short) and elonames2-three.cache (a player id cache file of three players)."""

import os
import struct


def i16(value):
    return struct.pack("<h", value)


def u16(value):
    return struct.pack("<H", value & 0xFFFF)


def i32(value):
    return struct.pack("<i", value)


def f32(value):
    return struct.pack("<f", value)


def text(value):
    data = value.encode("latin-1")
    return i32(len(data)) + data


def block(content=b""):
    return i32(len(content)) + content


def ratings(categories):
    """The rating set: category 0 (32 bits), 5 and 10 (16 bits), 1, 6, 2, 7, 3, 8, 4, 9 (32
    bits, low 12 bits), then the count of extension bytes."""
    words = [categories.get(index, 0) for index in range(11)]
    data = i32(words[0]) + u16(words[5]) + u16(words[10])
    for index in (1, 6, 2, 7, 3, 8, 4, 9):
        data += i32(words[index] & 0xFFF)
    return data + i32(0)


def clock(minutes, increment, extra=0):
    return i32(minutes) + i32(increment) + u16(extra) + u16(0) + i32(0)


def formula(elo=(1200, 2400), total=(3, 30), increment=(0, 10), rank=2, flags=0x231, thalers=5):
    return block(i16(elo[0]) + i16(elo[1]) + i16(total[0]) + i16(total[1]) + i16(increment[0])
                 + i16(increment[1]) + i16(rank) + i32(flags) + i16(thalers))


def stakes(a, b, owner):
    return i16(a) + i16(b) + i32(owner) + i32(0) + i32(0) + block()


def challenge(name="Tessa", flags=0x2003, cut=0):
    """State 0, challenger 4711, target 815, sender 4711, colour 1, spare 0, the flags, the
    connection word 0x2864 and 0, 3 min + 2 s, rating flags 2, ratings, the formula, then the
    block of stakes (-4, 8), variation (1 min, 2 s) and the name."""
    data = i32(0) + i32(4711) + i32(815) + i32(4711) + i32(1) + i32(0) + i32(flags)
    data += u16(0x2864) + u16(0) + clock(3, 2) + i16(2)
    data += ratings({0: 1850, 1: 1720, 2: 1650}) + b"\x01" + formula()
    tail = (stakes(-4, 8, 4711) if flags & 0x2000 else b"") + i32(1) + i32(2) + text(name)
    data += block(tail)
    return data[:len(data) - cut] if cut else data


def rank_requirements(pairs=7, cut=0):
    """Flags 0x10 | 0x100, rank 3, 12 games, ratings stored, extra 9, the value pairs
    (upper 2000 + k, lower 1500 + k) and a block holding 77 and a newer sender's word."""
    data = i32(0x110) + i32(3) + i32(12) + b"\x01" + i32(9) + i32(pairs)
    for k in range(pairs):
        data += i32(2000 + k) + i32(1500 + k)
    data += block(i32(77) + i32(123))
    return data[:len(data) - cut] if cut else data


def place(user_id, name, latitude, longitude, nation):
    return i32(user_id) + text(name) + f32(latitude) + f32(longitude) + i32(nation)


def id_cache():
    """The byte count, then the count and three players."""
    entries = (place(4711, "Tessa", 53.5, 10.0, 82) + place(815, "Arvid", 59.25, 18.0, 214)
               + place(42, "Mirela", -33.75, 151.25, 13))
    return block(i32(3) + entries)


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    files = {
        "challenge-good.bin": challenge(),
        "challenge-name-41.bin": challenge(name="N" * 41),
        "challenge-cut.bin": challenge(cut=40),
        "rank-requirements-7.bin": rank_requirements(),
        "rank-requirements-cut.bin": rank_requirements(cut=30),
        "elonames2-three.cache": id_cache(),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
