#!/usr/bin/env python3
"""Writes the payload fixtures of the lobby's records from their layouts, apart from the
program's C++ so that each checks the other. Unit tests read the files and the test server
sends them; run this script again after changing a layout here.

Files: player-*.bin (player data records, good and failing), chat-line.bin (a chat line to a
list of users), status-list-4001.bin (a status list that announces too many records) and
user-lists.bin (three lists of user ids)."""

import os
import struct


def i16(value):
    return struct.pack("<h", value)


def u16(value):
    return struct.pack("<H", value & 0xFFFF)


def i32(value):
    return struct.pack("<i", value)


def u32(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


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


def conduct(counters):
    """Eleven 16-bit counters in the order c1, c0, c2, c3, c5, c4, c6, c7, c8, c9, c10, then an
    empty block."""
    return b"".join(i16(counters[index]) for index in (1, 0, 2, 3, 5, 4, 6, 7, 8, 9, 10)) + block()


PLAYER = {
    "name": "Ilse Brandt",
    "password": "",
    "hint": "",
    "email": "ilse@example.org",
    "note": "Likes the French",
    "info": 77,
    "first": "Ilse",
    "last": "Brandt",
    "kind": 2,
    "rating": 1875,
    "rank": (5, 0x11),
    "title": 0x10,
    "position": (53.5, 10.0, 75),
    "birth": (3 | 7 << 5 | 1990 << 9),
    "finger": "Club player from Hamburg.",
    "guid": bytes(range(1, 17)),
    "bounds": (1, 5),
    "ratings": {0: 1700, 1: 1875, 2: 1990, 5: 1500, 10: 1400},
    "connection": 0x0312,
    "conduct": [-1, 12, 30, -2, 4, 5, 6, -3, 1, 2, 3],
}


def player(**changes):
    """A player data record in its wire order."""
    p = dict(PLAYER, **changes)
    code, extra = p["rank"]
    latitude, longitude, country = p["position"]
    return (
        text(p["name"])
        + text(p["password"])
        + text(p["hint"])
        + text(p["email"])
        + text(p["note"])
        + i32(p["info"])
        + text(p["first"])
        + text(p["last"])
        + i32(p["kind"])
        + i32(p["rating"])
        + u32(code | (extra & 0xFFFF) << 16)
        + i32(p["title"])
        + f32(latitude)
        + f32(longitude)
        + i32(country)
        + u32(p["birth"])
        + text(p["finger"])
        + p["guid"]
        + i32(p["bounds"][0])
        + i32(p["bounds"][1])
        + ratings(p["ratings"])
        + u16(p["connection"])
        + conduct(p["conduct"])
        + block()
    )


def chat_line():
    """A chat line to a list of users (flag 0x10000): text, weight, colour, spare, ping,
    flags, recipient count, context id, aux value, sender name, then the recipients."""
    return (
        text("Good luck [EMO_HAPPY] everybody")
        + i16(700)
        + i16(12)
        + i16(0)
        + i16(0)
        + u32(0x10000 | 0x1)
        + i32(3)
        + i32(0)
        + i32(9)
        + text("Ilse Brandt")
        + i32(4)
        + i32(4711)
        + i32(-5)
        + i32(0)
        + i32(815)
    )


def status_list(count):
    """A status list whose block announces count records but holds one."""
    record = u32(0x1) + u16(0) + u16(0) + i32(4711) + u32(0x4)
    return block(i32(count) + record)


def user_lists():
    """listValue, three lists of ids (listB's values carry high bits), and the text."""
    return (
        i32(6)
        + i32(2) + i32(12) + i32(13)
        + i32(2) + u32(0x00050021) + u32(0xFFFF0007)
        + i32(0)
        + text("Room of the week")
    )


FIXTURES = {
    "player-good.bin": player(),
    "player-name-1.bin": player(name="I"),
    "player-name-41.bin": player(name="I" * 41),
    "player-rank-11.bin": player(rank=(11, 0)),
    "player-title-32768.bin": player(title=32768),
    "player-title-negative.bin": player(title=-1),
    "player-country-455.bin": player(position=(53.5, 10.0, 455)),
    "player-kind-6.bin": player(kind=6),
    # A profile text of 401 characters: skipped whole, the record is still good.
    "player-long-fingertext.bin": player(finger="F" * 401),
    # The good record cut inside its installation id.
    "player-cut.bin": player()[:-100],
    "chat-line.bin": chat_line(),
    "status-list-4001.bin": status_list(4001),
    "user-lists.bin": user_lists(),
}


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, data in FIXTURES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
