#!/usr/bin/env python3
"""Makes the supplied openings keys of resources/Default.cko/English: Small.cko with its
position file Small.cpo from the opening lines of scripts/make-eco.py, and Big.cko with
Big.cpo, which classifies one level deeper from the real games of testdata/pgn.

Run by hand from the repository's top folder after changing the lines, the names or the games:
    python3 scripts/make-supplied-key.py
The small key is a tree of five volumes (A to E) with one entry per ECO code of the lines, named
"B12 - Caro-Kann defence"; its position file names, for the final position of every line, the
entry of its code. The big key has the same volumes and codes; below a code it adds one entry
for each continuation of two plies that at least MIN_GAMES of the real games play from the
final position of one of the code's lines, named by its moves ("B12 4.e5 Bf5"), and its position
file names the position after the continuation as well. Both files are written field by field
in the layouts that the key-file readers document (app/db/keys/ckoio.h, app/db/keys/cpoio.h):
big-endian, 80-byte key records, 34-byte position records.
"""
import collections
import glob
import importlib.util
import os
import re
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

# The big key's continuations: plies after a line's final position, and how many real games
# must play one for it to become an entry.
CONTINUATION_PLIES = 2
MIN_GAMES = 3
GAMES = os.path.join(TOP, "testdata", "pgn", "*.pgn")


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


def node_of(board):
    """The position file's key of the board: the plain board (pieces 1-6, + 8 for black) and
    the side to move (1 white, 2 black), with the record's 24-byte bit stream."""
    packed = bytes((board.squares[i] << 4) | board.squares[i + 1] for i in range(0, 64, 2))
    bits = "".join("1" + format(c, "04b") if c else "0" for c in board.squares).ljust(24 * 8, "0")
    stream = bytes(int(bits[i:i + 8], 2) for i in range(0, 24 * 8, 8))
    return (packed, 2 if board.black else 1), stream


def games_moves(path):
    """The moves of each game of the PGN file, as SAN tokens (comments, variations, numbers
    and annotation glyphs left out)."""
    with open(path, encoding="latin-1") as source:
        text = source.read()
    text = re.sub(r"\{[^}]*\}", " ", text)
    text = re.sub(r";[^\n]*", " ", text)
    while re.search(r"\([^()]*\)", text):
        text = re.sub(r"\([^()]*\)", " ", text)
    games = []
    for block in re.split(r"\n\s*\n(?=\[)", text):
        body = "\n".join(line for line in block.splitlines() if not line.startswith("["))
        moves = [token for token in re.sub(r"\d+\.(\.\.)?", " ", body).split()
                 if not token.startswith("$") and token not in ("1-0", "0-1", "1/2-1/2", "*")]
        if moves:
            games.append(moves)
    return games


def move_text(ply, sans):
    """The moves from the ply on with their numbers: "4.e5 Bf5", "4...Nf6 5.Nc3"."""
    words = []
    for offset, san in enumerate(sans):
        current = ply + offset
        if current % 2 == 0:
            words.append("%d.%s" % (current // 2 + 1, san))
        elif offset == 0:
            words.append("%d...%s" % (current // 2 + 1, san))
        else:
            words.append(san)
    return " ".join(words)


def continuations(depth, line_nodes):
    """(line node, ply, continuation moves) -> the number of games that play it from their
    deepest line position, and -> the position after it with its bit stream."""
    counts = collections.Counter()
    after = {}
    for path in sorted(glob.glob(GAMES)):
        for moves in games_moves(path):
            board = ECO.Board()
            boards = []
            try:
                for san in moves[:depth + CONTINUATION_PLIES]:
                    board.play_san(san)
                    boards.append((san,) + node_of(board))
            except (SystemExit, KeyError, ValueError, IndexError):
                pass  # a move the simple board does not take ends the game's walk
            deepest = None
            for ply, (_, node, _) in enumerate(boards[:depth]):
                if node in line_nodes:
                    deepest = ply
            if deepest is None or deepest + CONTINUATION_PLIES >= len(boards):
                continue
            follow = tuple(san for san, _, _ in boards[deepest + 1:deepest + 1 + CONTINUATION_PLIES])
            _, target, stream = boards[deepest + CONTINUATION_PLIES]
            if target in line_nodes:
                continue  # the continuation reaches another line's position: that line names it
            key = (boards[deepest][1], deepest + 1, follow)
            counts[key] += 1
            after[key] = (target, stream)
    return counts, after


def write_key_files(name, key, nodes, depth):
    folder = os.path.join(TOP, "resources", "Default.cko", "English")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".cko"), "wb") as out:
        out.write(key.encode())
    with open(os.path.join(folder, name + ".cpo"), "wb") as out:
        out.write(encode_positions(depth, nodes))
    print("%s: %d entries, %d positions, depth %d" % (name, key.entries, len(nodes), depth))


def main():
    depth, lines = read_lines()
    key = KeyWriter()
    volumes = {letter: key.add_entry(0, name) for letter, name in VOLUMES}
    codes = {}
    for code in sorted({code for code, _ in lines}):
        codes[code] = key.add_entry(volumes[code[0]], "%s - %s" % (code, name_of(code)))
    # The position file compares the plain board and the side to move; later lines win when
    # two reach one position.
    nodes = {}
    code_of_node = {}
    for code, board in lines:
        node, stream = node_of(board)
        nodes[node] = (codes[code], stream)
        code_of_node[node] = code
    write_key_files("Small", key, nodes, depth)

    # The big key: the same tree, one level deeper where the real games agree.
    counts, after = continuations(depth, code_of_node)
    order = sorted(counts.items(), key=lambda item: (code_of_node[item[0][0]], item[0][1:]))
    for (node, ply, follow), games in order:
        if games < MIN_GAMES:
            continue
        code = code_of_node[node]
        entry = key.add_entry(codes[code], "%s %s" % (code, move_text(ply, follow)))
        target, stream = after[(node, ply, follow)]
        nodes[target] = (entry, stream)
    write_key_files("Big", key, nodes, depth + CONTINUATION_PLIES)


if __name__ == "__main__":
    main()
