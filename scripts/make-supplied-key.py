#!/usr/bin/env python3
"""Makes the supplied openings key resources/Default.cko/English/Small.cko with its position
file Small.cpo from the opening lines of scripts/make-eco.py.

Run by hand from the repository's top folder after changing the lines or the names:
    python3 scripts/make-supplied-key.py
The key is a tree of five volumes (A to E) with one entry per ECO code of the lines, named
"B12 - Caro-Kann defence"; the position file names, for the final position of every line, the
entry of its code. Both files are written field by field in the layouts that the key-file
readers document (app/db/keys/ckoio.h, app/db/keys/cpoio.h): big-endian, 80-byte key records,
34-byte position records.
"""
import importlib.util
import os
import struct

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ECO_MODULE = importlib.util.spec_from_file_location("make_eco", os.path.join(TOP, "scripts", "make-eco.py"))
ECO = importlib.util.module_from_spec(ECO_MODULE)
ECO_MODULE.loader.exec_module(ECO)

VOLUMES = [
    ("A", "A - Flank openings"),
    ("B", "B - Semi-open games"),
    ("C", "C - Open games and the French defence"),
    ("D", "D - Closed and semi-closed games"),
    ("E", "E - Indian defences"),
]

KEY_RECORD = 80
ROOT, ENTRY, SHORT_LIST = 1, 2, 3
SHORT_CAPACITY = 24
REFERENCE = 0x800000  # bit 23 of a short-list value marks a sub-entry reference
NAME_FORM_PLAIN = 2   # names stored in the program's own character set

POSITION_RECORD = 34


def be24(value):
    return struct.pack(">I", value)[1:]


def name_of(code):
    index = ECO.code_of(code) // 128
    starts = [(ECO.code_of(first) // 128, name) for first, name in ECO.NAMES]
    return [name for start, name in starts if start <= index][-1]


def read_lines():
    """(code, board after the line) for every line, in table order."""
    lines = []
    depth = 0
    for line in ECO.LINES.strip().splitlines():
        fields = line.split()
        board = ECO.Board()
        for san in fields[1:]:
            board.play_san(san)
        depth = max(depth, len(fields) - 1)
        lines.append((fields[0], board))
    return depth, lines


class KeyWriter:
    """Lays out the key file: the root, its list and the entries with their lists."""

    def __init__(self):
        self.records = [None, None]  # record 0 the root, record 1 the root's first list
        self.children = {0: []}
        self.entries = 0

    def add_entry(self, parent, name):
        number = len(self.records)
        self.records.append(("entry", parent, name))
        self.children[parent].append(number)
        self.children[number] = []
        self.entries += 1
        return number

    def lists_of(self, owner, first):
        """Allocates the list records of the owner's references; answers (first, last)."""
        values = [child | REFERENCE for child in self.children[owner]]
        chunks = [values[i:i + SHORT_CAPACITY] for i in range(0, len(values), SHORT_CAPACITY)] or [[]]
        numbers = [first] if first else []
        while len(numbers) < len(chunks):
            numbers.append(len(self.records))
            self.records.append(None)
        for i, chunk in enumerate(chunks):
            previous = owner if i == 0 else numbers[i - 1]
            following = numbers[i + 1] if i + 1 < len(chunks) else 0
            self.records[numbers[i]] = ("list", following, previous, chunk)
        return numbers[0], numbers[-1]

    def encode(self):
        owners = [n for n in self.children if n != 0 and self.children[n]]
        list_heads = {0: self.lists_of(0, 1)}
        for owner in owners:
            list_heads[owner] = self.lists_of(owner, 0)
        out = bytearray()
        for number, record in enumerate(self.records):
            bytes_ = bytearray(KEY_RECORD)
            if number == 0:
                count = len(self.records)
                bytes_[0] = ROOT
                bytes_[2:5] = be24(list_heads[0][0])
                bytes_[8:11] = be24(self.entries + 1)
                bytes_[11:14] = be24(count)
                bytes_[63:67] = struct.pack(">I", count)
            elif record[0] == "entry":
                _, parent, name = record
                first, last = list_heads.get(number, (0, 0))
                bytes_[0] = ENTRY
                bytes_[1] = NAME_FORM_PLAIN
                bytes_[2:5] = be24(first)
                bytes_[5:8] = be24(parent)
                bytes_[8:11] = be24(last)
                text = name.encode("cp1252")[:67]
                bytes_[11:11 + len(text)] = text
            else:
                _, following, previous, values = record
                bytes_[0] = SHORT_LIST
                bytes_[2:5] = be24(following)
                bytes_[5:8] = be24(previous)
                for i, value in enumerate(values):
                    bytes_[8 + 3 * i:11 + 3 * i] = be24(value)
            out += bytes_
        return bytes(out)


def position_record(side, left, right, value, stream):
    return bytes([side]) + be24(left) + be24(right) + be24(value) + stream


def encode_positions(depth, nodes):
    """The position file: the header, then a balanced search tree of the sorted nodes in
    preorder, so that record 1 is its root."""
    ordered = sorted(nodes.items())
    records = []

    def place(low, high):
        if low >= high:
            return 0
        middle = (low + high) // 2
        number = len(records) + 1
        records.append(None)
        left = place(low, middle)
        right = place(middle + 1, high)
        (packed, side), (entry, stream) = ordered[middle]
        records[number - 1] = position_record(side, left, right, entry, stream)
        return number

    place(0, len(ordered))
    header = bytearray(POSITION_RECORD)
    header[1:4] = be24(depth)
    header[7:10] = be24(len(records) + 1)
    return bytes(header) + b"".join(records)


def main():
    depth, lines = read_lines()
    key = KeyWriter()
    volumes = {letter: key.add_entry(0, name) for letter, name in VOLUMES}
    codes = {}
    for code in sorted({code for code, _ in lines}):
        codes[code] = key.add_entry(volumes[code[0]], "%s - %s" % (code, name_of(code)))
    nodes = {}
    for code, board in lines:
        # The position file compares the plain board (pieces 1-6, + 8 for black) and the side
        # to move (1 white, 2 black); later lines win when two reach one position.
        packed = bytes((board.squares[i] << 4) | board.squares[i + 1] for i in range(0, 64, 2))
        bits = "".join("1" + format(c, "04b") if c else "0" for c in board.squares).ljust(24 * 8, "0")
        stream = bytes(int(bits[i:i + 8], 2) for i in range(0, 24 * 8, 8))
        nodes[(packed, 2 if board.black else 1)] = (codes[code], stream)
    folder = os.path.join(TOP, "resources", "Default.cko", "English")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Small.cko"), "wb") as out:
        out.write(key.encode())
    with open(os.path.join(folder, "Small.cpo"), "wb") as out:
        out.write(encode_positions(depth, nodes))
    print("%d entries, %d positions, depth %d" % (key.entries, len(nodes), depth))


if __name__ == "__main__":
    main()
