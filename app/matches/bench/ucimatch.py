#!/usr/bin/env python3
"""Plays engine games the plainest way, as the yardstick of the engine match's speed.

Two processes of one UCI engine play games from the start position at a fixed node count,
White and Black alternating between them, each game until an engine has no move or the ply
limit is reached. Writes the number of plies played to the result file.

Usage: ucimatch.py ENGINE GAMES NODES MAX_PLIES RESULT_FILE
"""
import subprocess
import sys


class Engine:
    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)
        self.send("uci")
        self.wait_for("uciok")
        self.send("setoption name Threads value 1")
        self.ready()

    def send(self, line):
        self.process.stdin.write(line + "\n")

    def wait_for(self, word):
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the engine ended")
            if line.split()[:1] == [word]:
                return line.split()

    def ready(self):
        self.send("isready")
        self.wait_for("readyok")

    def best_move(self, moves, nodes):
        self.send("position startpos moves " + " ".join(moves) if moves else "position startpos")
        self.send("go nodes %d" % nodes)
        words = self.wait_for("bestmove")
        return words[1] if len(words) > 1 else "(none)"

    def quit(self):
        self.send("quit")
        self.process.wait()


def main():
    path, games, nodes, max_plies, result_file = sys.argv[1:6]
    engines = [Engine(path), Engine(path)]
    plies = 0
    for game in range(int(games)):
        for engine in engines:
            engine.send("ucinewgame")
            engine.ready()
        moves = []
        while len(moves) < int(max_plies):
            move = engines[(len(moves) + game) % 2].best_move(moves, int(nodes))
            if move in ("(none)", "0000"):
                break
            moves.append(move)
        plies += len(moves)
    for engine in engines:
        engine.quit()
    with open(result_file, "w") as out:
        out.write("%d\n" % plies)


if __name__ == "__main__":
    main()
