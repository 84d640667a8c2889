#!/usr/bin/env python3
"""Makes the sets of mates from real games that the mate plug-in's benchmark times beside
stockfish: testdata/pgn/real_game_mates_in_{3,4,5}.pgn.

A game that ends in mate gives, for each number of moves N, the position 2N - 1 plies before
its mating move: the side that mated is to move there, and the game shows one way to mate in
N. The position joins the set of N when stockfish's "go mate N" finds a mate in exactly N
moves and "go mate N-1" finds no shorter one within a second (so that a quicker mate that
the game missed does not put it into the wrong set). Positions that two games share are kept once.

The games come from two sources:
- the real games of testdata/pgn that end in mate (pgn-extract --checkmate picks them);
- games that Debian's engines play against each other at low levels: each game starts with a
  few seeded random moves, then every move is the engine's answer to "go nodes n" or
  "go depth d" from a fresh process per game, so a seed always gives the same game.
  Stockfish referees: it lists the legal moves ("go perft 1"), gives the position's FEN and
  checkers ("d"). A game ends in mate, stalemate, a threefold repetition, fifty moves without
  a capture or pawn move, or after 400 plies.

Each set keeps its first 150 problems (the real games' first, then the engine games' by seed).

Usage: scripts/make-real-game-mates.py [--games N] [--jobs J] [--most M]. Needs stockfish, toga2,
glaurung and pgn-extract (Debian packages stockfish, toga2, glaurung, pgn-extract).
"""

import argparse
import concurrent.futures
import os
import queue
import random
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PGN_DIR = os.path.join(ROOT, "testdata", "pgn")
GAMES_FILES = [
    "gnuchess-book_book_1.02_first5000.pgn",
    "pgn-extract_test_fischer.pgn",
    "pgn-extract_test_petrosian.pgn",
    "scid_gtest_gameUTF8.pgn",
]
PGN_EXTRACT = "/usr/games/pgn-extract"
STOCKFISH = "/usr/games/stockfish"
START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
MOVES = (3, 4, 5)
MAX_PLIES = 400
# The players of the engine games: program, the limit of each move's search.
PLAYERS = [
    ("stockfish", "go nodes 60"),
    ("stockfish", "go nodes 250"),
    ("stockfish", "go nodes 1000"),
    ("toga2", "go depth 2"),
    ("toga2", "go depth 4"),
    ("glaurung", "go depth 2"),
    ("glaurung", "go depth 4"),
]
# Positions that the checks above take for mates in N but that have a shorter mate: stockfish
# misses the mate in 2 of the first, and under load its one second for "go mate N-1" was too
# short for the others. The mate plug-in's benchmark names any such problem it meets.
SHORTER_MATES = {
    "2K5/8/2n5/2n5/2k1b3/8/1pp5/6q1 b - -": 2,
    "K3Q3/8/1p1k1N2/8/5p2/4b3/4R3/8 w - -": 4,
    "5R2/8/3PR3/4p1k1/2p5/p7/PP1K1PP1/8 w - -": 4,
    "Q7/3k4/8/7p/3p3B/8/3N4/6K1 w - -": 4,
    "8/8/8/8/8/1K1k4/2p1p3/8 b - -": 4,
    "8/8/8/Q2NK3/8/3k4/P7/8 w - -": 4,
}
# Seconds within which "go mate N" must find the mate, and within which "go mate N-1" finds
# none.
MATE_SECONDS = 3.0
SHORTER_SECONDS = 0.5


class Engine:
    """A UCI engine over its pipes; a thread reads its lines into a queue."""

    def __init__(self, program):
        self.process = subprocess.Popen(
            ["/usr/games/" + program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read_lines, daemon=True).start()
        self.send("uci")
        self.wait_for("uciok")
        self.send("setoption name Threads value 1")
        self.ready()

    def _read_lines(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def read(self, timeout=None):
        """The next line; None when none came within the timeout (seconds)."""
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            return None
        if line is None:
            raise RuntimeError("the engine closed its output")
        return line

    def wait_for(self, word):
        lines = []
        while True:
            line = self.read()
            lines.append(line)
            if line.split(" ")[0] == word:
                return lines

    def ready(self):
        self.send("isready")
        self.wait_for("readyok")

    def best_move(self, position, go):
        self.send(position)
        self.send(go)
        return self.wait_for("bestmove")[-1].split()[1]

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=5)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()


class Referee(Engine):
    """Stockfish telling the legal moves, the FEN and whether the side to move is in check."""

    def __init__(self):
        super().__init__("stockfish")

    def look(self, position):
        self.send(position)
        self.send("d")
        fen, in_check = None, False
        for line in self.wait_for("Checkers:"):
            if line.startswith("Fen: "):
                fen = line[5:]
            if line.startswith("Checkers:"):
                in_check = line[len("Checkers:"):].strip() != ""
        self.send("go perft 1")
        moves = []
        for line in self.wait_for("Nodes"):
            if ": " in line and not line.startswith("Nodes"):
                moves.append(line.split(":")[0])
        return fen, in_check, moves

    def mate(self, fen, moves, seconds):
        """The mate distance in moves that "go mate n" reports within the seconds; 0 when it
        finds none in time."""
        self.send("ucinewgame")
        self.send("position fen " + fen)
        self.ready()
        self.send("go mate %d" % moves)
        deadline = time.monotonic() + seconds
        mate, stopped = 0, False
        while True:
            line = self.read(None if stopped else max(deadline - time.monotonic(), 0.001))
            if line is None:
                self.send("stop")
                stopped = True
                continue
            words = line.split()
            if "score" in words and "bound" not in words:
                at = words.index("score")
                if words[at + 1] == "mate":
                    mate = int(words[at + 2])
            if words and words[0] == "bestmove":
                return 0 if stopped else mate


def board_part(fen):
    return " ".join(fen.split()[:4])


def play_game(seed):
    """The moves of one engine game (long algebraic) and its players, with whether it ended in
    mate."""
    rng = random.Random(seed)
    white, black = rng.sample(PLAYERS, 2)
    referee = Referee()
    engines = [Engine(white[0]), Engine(black[0])]
    for engine in engines:
        engine.send("ucinewgame")
        engine.ready()
    opening = rng.randint(2, 8)
    moves = []
    seen = {}
    mated = False
    try:
        for ply in range(MAX_PLIES):
            position = "position startpos" + (" moves " + " ".join(moves) if moves else "")
            fen, in_check, legal = referee.look(position)
            key = board_part(fen)
            seen[key] = seen.get(key, 0) + 1
            if not legal:
                mated = in_check
                break
            if seen[key] >= 3 or int(fen.split()[4]) >= 100:
                break
            if ply < opening:
                moves.append(rng.choice(sorted(legal)))
                continue
            player = (white, black)[ply % 2]
            move = engines[ply % 2].best_move(position, player[1])
            if move not in legal:
                break
            moves.append(move)
    finally:
        referee.close()
        for engine in engines:
            engine.close()
    names = ["%s (%s)" % (player[0], player[1][3:]) for player in (white, black)]
    return moves, names, mated


def book_games():
    """The real games of testdata that end in mate: (source, white, black, moves)."""
    games = []
    for name in GAMES_FILES:
        text = subprocess.run([PGN_EXTRACT, "--checkmate", "-Wuci", "--nocomments", "--novars",
                               "--nonags", "-w", "100000", os.path.join(PGN_DIR, name)],
                              capture_output=True, text=True, check=True).stdout
        tags = {}
        for line in text.splitlines():
            if line.startswith("["):
                key, value = line[1:].split(" ", 1)
                tags[key] = value.strip().rstrip("]").strip('"')
            elif line.strip():
                moves = [w for w in line.split() if w not in ("1-0", "0-1", "1/2-1/2", "*")]
                source = "%s: %s - %s, %s, %s" % (name, tags.get("White", "?"),
                                                   tags.get("Black", "?"), tags.get("Site", "?"),
                                                   tags.get("Date", "?"))
                games.append((source, tags.get("White", "?"), tags.get("Black", "?"), moves))
                tags = {}
    return games


def engine_games(count, jobs):
    """The engine games of seeds 1 to count that ended in mate: (source, white, black, moves)."""
    games = []
    with concurrent.futures.ProcessPoolExecutor(jobs) as pool:
        for seed, (moves, names, mated) in zip(range(1, count + 1),
                                               pool.map(play_game, range(1, count + 1))):
            if mated:
                games.append(("engine game, seed %d: %s - %s" % (seed, names[0], names[1]),
                              names[0], names[1], moves))
    return games


def candidates(games):
    """For each game and number of moves N, the position 2N - 1 plies before the mating move,
    as (N, FEN, source, white, black, the game's moves from there); positions kept once per
    N."""
    referee = Referee()
    found, seen = [], set()
    try:
        for source, white, black, moves in games:
            for n in MOVES:
                start = len(moves) - (2 * n - 1)
                if start < 0:
                    continue
                before = moves[:start]
                fen, _, _ = referee.look(
                    "position startpos" + (" moves " + " ".join(before) if before else ""))
                if (n, board_part(fen)) in seen:
                    continue
                seen.add((n, board_part(fen)))
                found.append((n, fen, source, white, black, moves[start:]))
    finally:
        referee.close()
    return found


def confirm(candidate):
    """True when stockfish finds the mate in exactly the candidate's number of moves."""
    n, fen = candidate[0], candidate[1]
    if board_part(fen) in SHORTER_MATES:
        return False
    referee = Referee()
    try:
        if referee.mate(fen, n, MATE_SECONDS) != n:
            return False
        # "go mate N-1" may also end on a longer mate than it was asked for.
        shorter = referee.mate(fen, n - 1, SHORTER_SECONDS)
        return not 0 < shorter < n
    finally:
        referee.close()


def write_set(n, problems):
    """The set of mates in n as PGN, the games' moves in SAN (by pgn-extract)."""
    text = ""
    for index, (_, fen, source, white, black, moves) in enumerate(problems, 1):
        number, side = int(fen.split()[5]), fen.split()[1]
        movetext, first = [], True
        for move in moves:
            if side == "w":
                movetext.append("%d. %s" % (number, move))
            else:
                movetext.append(("%d... %s" % (number, move)) if first else move)
                number += 1
            side = "b" if side == "w" else "w"
            first = False
        text += ('[Event "Mate in %d from a real game, %d"]\n[Site "%s"]\n[Date "????.??.??"]\n'
                 '[Round "?"]\n[White "%s"]\n[Black "%s"]\n[Result "*"]\n[SetUp "1"]\n'
                 '[FEN "%s"]\n\n%s *\n\n' % (n, index, source, white, black, fen,
                                             " ".join(movetext)))
    san = subprocess.run([PGN_EXTRACT, "-s", "-w", "80"], input=text, capture_output=True,
                         text=True, check=True).stdout
    path = os.path.join(PGN_DIR, "real_game_mates_in_%d.pgn" % n)
    with open(path, "w") as out:
        out.write(san)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--games", type=int, default=1000, help="engine games to play")
    parser.add_argument("--jobs", type=int, default=8, help="games and checks side by side")
    parser.add_argument("--most", type=int, default=150,
                        help="problems a set keeps at most (the first ones)")
    args = parser.parse_args()
    games = book_games()
    print("%d real games end in mate" % len(games), file=sys.stderr)
    played = engine_games(args.games, args.jobs)
    print("%d of %d engine games end in mate" % (len(played), args.games), file=sys.stderr)
    found = candidates(games + played)
    with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
        confirmed = list(pool.map(confirm, found))
    for n in MOVES:
        problems = [c for c, ok in zip(found, confirmed) if ok and c[0] == n][:args.most]
        tried = len([c for c in found if c[0] == n])
        path = write_set(n, problems)
        kept = len([c for c, ok in zip(found, confirmed) if ok and c[0] == n])
        print("mate in %d: %d of %d positions confirmed, the first %d kept, %s" %
              (n, kept, tried, len(problems), path), file=sys.stderr)


if __name__ == "__main__":
    main()
