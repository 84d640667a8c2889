#!/usr/bin/python3
"""Writes mate_fixture.txt: stockfish's shortest forced mate for every puzzle of the two
pychess mate files, found by a fixed-depth search (depth 22).

Usage: make_mate_fixture.py <folder of the pgn files> <output file>

Each output line: "<file> <index> <k> <fen>", k the number of moves of stockfish's shortest
mate for the side to move, 0 when stockfish finds no forced mate. A fixed-depth search can
miss a quiet sacrifice, so where its answer differs from the file's nominal mate length,
stockfish is asked again with "go mate j" for j = 1 .. nominal + 1 (10 s each), and the
first mate it proves wins."""
import subprocess
import sys

FILES = ["pychess_mate_in_2.pgn", "pychess_mate_in_3.pgn"]
DEPTH = 22


def fens(path):
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("[FEN "):
                yield line.split('"')[1]


def mate_of(engine, fen, go):
    engine.stdin.write("ucinewgame\nposition fen %s\n%s\n" % (fen, go))
    engine.stdin.flush()
    mate = 0
    while True:
        line = engine.stdout.readline()
        if not line:
            raise RuntimeError("stockfish ended")
        words = line.split()
        if "score" in words:
            i = words.index("score")
            if words[i + 1] == "mate":
                k = int(words[i + 2])
                mate = k if k > 0 else 0
            else:
                mate = 0
        if line.startswith("bestmove"):
            return mate


def shortest_mate(engine, fen, nominal):
    k = mate_of(engine, fen, "go depth %d" % DEPTH)
    if k == nominal:
        return k
    for j in range(1, nominal + 2):
        m = mate_of(engine, fen, "go mate %d movetime 10000" % j)
        if 0 < m <= j:
            return m
    return k


def main():
    folder, out = sys.argv[1], sys.argv[2]
    engine = subprocess.Popen(["/usr/games/stockfish"], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    engine.stdin.write("uci\nsetoption name Threads value 1\nisready\n")
    engine.stdin.flush()
    while engine.stdout.readline().strip() != "readyok":
        pass
    with open(out, "w") as result:
        for nominal, name in enumerate(FILES, start=2):
            for index, fen in enumerate(fens(folder + "/" + name)):
                k = shortest_mate(engine, fen, nominal)
                result.write("%s %d %d %s\n" % (name, index, k, fen))
                result.flush()
    engine.stdin.write("quit\n")
    engine.stdin.flush()
    engine.wait()


if __name__ == "__main__":
    main()
