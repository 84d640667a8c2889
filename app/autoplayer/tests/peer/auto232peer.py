#!/usr/bin/env python3
"""A scripted outside chess computer on the Auto232 link, for the tests.

It opens a pseudo-terminal pair, prints its process id and the terminal's path on its first
line, and speaks the link's text lines on the terminal: "C <code>" and
"M <from> <to> <piece> <promotion>" come in, "E <kind> <protocol> <from> <to> <promotion>" go
out (squares file * 8 + rank). Its moves are fairymax's. Every line it receives is written to
the log file, one a line. It ends on SIGTERM or after --lifetime seconds.

Modes: normal answers the link request (770); refusing breaks the link (771); silent never
answers anything. With --moves N a normal computer breaks the link (772) after its Nth move.

A test tells it two things by signal. SIGUSR1: the program holds the line; the computer closes
its own copy of the program's end, so that the program's closing of the line reaches it.
SIGUSR2: everything the program sent is on the line by now; the computer reads what is there
and writes "synced" to its log. It leaves, printing why on its second line, when the program
has closed the line or sends a line that is no command or move (a move between two squares of
the board); it ends when the test that started it has gone (its output has no reader).
"""
import argparse
import errno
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
        try:
            os.write(self.fd, f"E {kind} {PROTOCOL} {sq_from} {sq_to} {promotion}\n".encode())
        except OSError:
            raise Leave("the program closed the line")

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
                return
            squares = [int(word) for word in words[1:3]]
            if words[0] == "M" and len(words) == 5 and squares[0] != squares[1] and \
                    max(squares) < 64:
                self.program_move(squares[0], squares[1], int(words[4]))
                return
        except (ValueError, IndexError):
            pass
        raise Leave("an unreadable line: " + repr(line))

    def note(self, text):
        self.log.write(text + "\n")
        self.log.flush()


class Leave(Exception):
    """The computer leaves the link, for the reason given."""


class Line:
    """The computer's end of the pseudo-terminal, read without waiting."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave, termios.TCSANOW)
        os.set_blocking(self.master, False)
        self.pending = b""

    def let_go(self):
        if self.slave >= 0:
            os.close(self.slave)
            self.slave = -1

    def read(self, computer):
        """Hands every whole line that has arrived to the computer: a read of this end first
        takes in all the program's end has written."""
        while True:
            try:
                data = os.read(self.master, 256)
            except BlockingIOError:
                return
            except OSError as error:
                if error.errno != errno.EIO:
                    raise
                data = b""
            if not data:
                raise Leave("the program closed the line")
            self.pending += data
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                computer.handle(line.decode(errors="replace").strip())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", choices=["normal", "refusing", "silent"], default="normal")
    parser.add_argument("--log", required=True)
    parser.add_argument("--lifetime", type=float, default=120.0)
    parser.add_argument("--moves", type=int, default=0)
    options = parser.parse_args()
    line = Line()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    # The test's signals wake the loop through this pipe.
    wake_read, wake_write = os.pipe()
    os.set_blocking(wake_write, False)
    signal.set_wakeup_fd(wake_write)
    for told in (signal.SIGUSR1, signal.SIGUSR2):
        signal.signal(told, lambda *_: None)
    print(os.getpid(), os.ttyname(line.slave), flush=True)
    computer = Computer(line.master, options.mode, open(options.log, "w"), options.moves)
    waits = select.poll()
    waits.register(line.master, select.POLLIN)
    waits.register(wake_read, select.POLLIN)
    # No events asked: a pipe without a reader reports its error all the same.
    waits.register(sys.stdout.fileno(), 0)
    end = time.monotonic() + options.lifetime
    try:
        while time.monotonic() < end:
            ready = dict(waits.poll(1000))
            if ready.get(sys.stdout.fileno(), 0) & (select.POLLERR | select.POLLHUP):
                break
            told = os.read(wake_read, 64) if wake_read in ready else b""
            for number in told:
                if number == signal.SIGUSR1:
                    line.let_go()
                elif number == signal.SIGUSR2:
                    line.read(computer)
                    computer.note("synced")
            if line.master in ready:
                line.read(computer)
    except Leave as reason:
        try:
            print(reason, flush=True)
        except OSError:
            pass
    finally:
        if computer.engine:
            computer.engine.close()


if __name__ == "__main__":
    main()
