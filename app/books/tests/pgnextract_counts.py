#!/usr/bin/env python3
"""Prints the expected statistics of the most frequent positions of a PGN file's first 20
plies, computed from pgn-extract's FEN comments (independent of the program's own reader):
    pgnextract_counts.py FILE.pgn [ROWS]
Each row: FEN (placement, side, castling, en passant), games, White wins, Black wins, draws."""
import collections
import re
import subprocess
import sys


def positions_by_game(path):
    text = subprocess.run(["/usr/games/pgn-extract", "--fencomments", "--plylimit", "20", "-s", path],
                          capture_output=True, text=True, check=True).stdout
    for game in re.split(r"\n(?=\[Event )", text):
        result = re.search(r'\[Result "([^"]*)"\]', game)
        fens = [" ".join(c.split()[:4]) for c in re.findall(r"\{([^}]*)\}", game)]
        yield (result.group(1) if result else "*"), fens


def main():
    counts = collections.defaultdict(lambda: [0, 0, 0, 0])
    for result, fens in positions_by_game(sys.argv[1]):
        for fen in fens:
            row = counts[fen]
            row[0] += 1
            row[1] += result == "1-0"
            row[2] += result == "0-1"
            row[3] += result == "1/2-1/2"
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    for fen, (games, white, black, draws) in sorted(counts.items(), key=lambda item: (-item[1][0], item[0]))[:rows]:
        print('{"%s", %d, %d, %d, %d},' % (fen, games, white, black, draws))


if __name__ == "__main__":
    main()
