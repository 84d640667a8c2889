#!/usr/bin/env python3
"""A UCI engine for the match tests that plays one fixed game, whatever the position.

Each search after n plies answers the game's move n + 1 with a line naming a reply that is
never the one the game goes on with, so that every move out of the books differs from the
reply its opponent expected. The searches of the plies given (1 for White's first move)
report depth 0, as a move from an engine's book does.

Usage: scriptedgameengine.py [BOOK_PLIES], BOOK_PLIES like 2,4,6
"""
import sys

# The game's moves, and after each the reply its mover names as expected.
GAME = ["e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1", "f8e7",
        "f1e1", "b7b5", "a4b3", "d7d6"]
EXPECTED = ["d7d5", "d2d4", "g8f6", "d2d4", "g8f6", "b5c6", "b7b5", "d2d3", "f6e4", "d2d4",
            "e8g8", "c2c3", "e8g8", "c2c3"]


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def main():
    book = {int(p) for p in sys.argv[1].split(",") if p} if len(sys.argv) > 1 else set()
    played = 0
    pondering = False

    def answer():
        if played >= len(GAME):
            say("bestmove 0000")
            return
        ply = played + 1
        depth = "depth 0 " if ply in book else "depth 1 "
        say("info " + depth + "score cp 0 nodes 1 pv " + GAME[played] + " " + EXPECTED[played])
        say("bestmove " + GAME[played])

    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "uci":
            say("id name Scripted game")
            say("id author Ardenix tests")
            say("uciok")
        elif words[0] == "isready":
            say("readyok")
        elif words[0] == "position":
            played = len(words) - words.index("moves") - 1 if "moves" in words else 0
        elif words[0] == "go":
            if "ponder" in words:
                pondering = True
            else:
                answer()
        elif words[0] in ("ponderhit", "stop"):
            if pondering:
                pondering = False
                answer()
        elif words[0] == "quit":
            return


if __name__ == "__main__":
    main()
