#!/usr/bin/env python3
"""A scripted outside chess computer on the Auto232 link, for the tests.

It opens a pseudo-terminal pair, prints its process id and the terminal's path on its first
line, and speaks the link's text lines on the terminal: "C <code>" and
"M <from> <to> <piece> <promotion>" come in, "E <kind> <protocol> <from> <to> <promotion>" go
out (squares file * 8 + rank). Its moves are fairymax's. Every line it receives is written to
the log file, one a line. It ends on SIGTERM or after --lifetime seconds.

Modes: normal answers the link request (770); refusing breaks the link (771); silent never
answers anything. With --moves N a normal computer breaks the link (772) after its Nth move.
"""
import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import termios
import time
import tty

PROTOCOL = 102


def square_name(square):
    return "abcdefgh"[square // 8] + str(square % 8 + 1)


def square_of(name):
    return "abcdefgh".index(name[0]) * 8 + int(name[1]) - 1


PROMOTIONS = {"q": 2, "r": 5, "b": 4, "n": 3}
PROMOTION_LETTERS = {v: k for k, v in PROMOTIONS.items()}


class Fairymax:
    """fairymax in xboard mode, kept in force mode except while it finds a move."""

    def __init__(self):
        program = shutil.which("fairymax") or "/usr/games/fairymax"
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send("xboard")
        self.send("protover 2")
        self.new()

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def new(self):
        self.send("new")
        self.send("force")
        self.send("sd 2")

    def play(self, move):
        self.send(move)

    def think(self):
        self.send("go")
        while True:
            line = self.process.stdout.readline()
            if not line:
                return None
            words = line.split()
            if len(words) >= 2 and words[0] == "move":
                self.send("force")
                return words[1]

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=2)
        except Exception:
            self.process.kill()


class Computer:
    def __init__(self, fd, mode, log, moves=0):
        self.fd = fd
        self.mode = mode
        self.moves_left = moves
        self.log = log
        self.engine = Fairymax() if mode == "normal" else None
        self.transfer = False

    def say(self, kind, sq_from=0, sq_to=0, promotion=0):
        os.write(self.fd, f"E {kind} {PROTOCOL} {sq_from} {sq_to} {promotion}\n".encode())

    def move(self):
        text = self.engine.think()
        if not text or len(text) < 4:
            return
        promotion = PROMOTIONS.get(text[4:5], 0)
        self.say(1, square_of(text[0:2]), square_of(text[2:4]), promotion)
        if self.moves_left > 0:
            self.moves_left -= 1
            if self.moves_left == 0:
                self.say(772)

    def command(self, code):
        if self.mode == "silent":
            return
        if code == 769:
            self.say(770 if self.mode == "normal" else 771)
        elif code == 3:
            self.engine.new()
        elif code == 260:
            self.transfer = True
        elif code == 261:
            self.transfer = False
        elif code == 257:
            self.move()
        elif code == 513:
            self.say(515)

    def program_move(self, sq_from, sq_to, promotion):
        if self.mode != "normal":
            return
        text = square_name(sq_from) + square_name(sq_to) + PROMOTION_LETTERS.get(promotion, "")
        self.engine.play(text)
        if not self.transfer:
            self.move()

    def handle(self, line):
        self.log.write(line + "\n")
        self.log.flush()
        words = line.split()
        try:
            if words[0] == "C" and len(words) == 2:
                self.command(int(words[1]))
            elif words[0] == "M" and len(words) == 5:
                self.program_move(int(words[1]), int(words[2]), int(words[4]))
        except (ValueError, IndexError):
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", choices=["normal", "refusing", "silent"], default="normal")
    parser.add_argument("--log", required=True)
    parser.add_argument("--lifetime", type=float, default=120.0)
    parser.add_argument("--moves", type=int, default=0)
    options = parser.parse_args()
    master, slave = os.openpty()
    tty.setraw(slave, termios.TCSANOW)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print(os.getpid(), os.ttyname(slave), flush=True)
    computer = Computer(master, options.mode, open(options.log, "w"), options.moves)
    pending = b""
    end = time.monotonic() + options.lifetime
    try:
        while time.monotonic() < end:
            ready, _, _ = select.select([master], [], [], 1.0)
            if master not in ready:
                continue
            try:
                data = os.read(master, 256)
            except OSError:
                continue
            pending += data
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                computer.handle(line.decode(errors="replace").strip())
    finally:
        if computer.engine:
            computer.engine.close()


if __name__ == "__main__":
    main()
