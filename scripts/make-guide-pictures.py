#!/usr/bin/env python3
"""Makes the pictures of the README and the user guide (docs/images/*.png) from the running
program: the built Ardenix11 on a virtual X display of its own (Xvfb, 1600x1000, with the openbox
window manager), started with a home and XDG folders of its own for each picture and driven from
outside as a user drives it (xdotool: clicks, keys and the menus' shortcuts). Each picture is taken
once the part of the screen it shows stands still, cut to its window and made smaller.

Usage: scripts/make-guide-pictures.py [--program PROGRAM] [--out FOLDER] [PICTURE ...]

  PICTURE   the pictures to make (all when none is named): portal, play, analysis, database,
            crosstable, board3d, lobby
  --program the program to run (build/app/Ardenix11)
  --out     the folder of the pictures (docs/images)

Needs Xvfb, openbox, xdotool, xwininfo and xprop (x11-utils), and ImageMagick's import and
convert, all in packages.txt; the play window's pictures need stockfish, the lobby's openssl and
the bundled test server (testing/lobbyserver/lobbyserver.py), which it starts on a free port.
Build the program first (make build, or cmake --build build --target Ardenix11), then run the
script from anywhere: it finds the repository from its own place. A picture that fails leaves
the screen it ended on in the temporary folder, named in the message.
"""
import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 1600, 1000
# The ceiling of every wait for a window or a picture: only a hang reaches it.
WAIT = 60
# The default board design's squares, as the play and game windows draw them.
LIGHT_SQUARE, DARK_SQUARE = (238, 238, 238), (205, 91, 78)
# The portal's items, from its client area's corner.
PORTAL_PLAY, PORTAL_ONLINE = (160, 328), (160, 376)
# The games the pictures show: the Fischer games of pgn-extract's tests (testdata/pgn).
GAMES = os.path.join(ROOT, "testdata", "pgn", "pgn-extract_test_fischer.pgn")
PICTURES = ("portal", "play", "analysis", "database", "crosstable", "board3d", "lobby")


class Failure(Exception):
    """A step that did not show what it waited for."""


def run(*argv, check=True, **kwargs):
    return subprocess.run(argv, check=check, capture_output=True, text=True, **kwargs)


# The root window property the window manager's start-up command sets.
READY_MARK = "_ARDENIX_GUIDE_WM_READY"


class Display:
    """An X server of its own with openbox; DISPLAY names it while it stands."""

    def __enter__(self):
        # A display number far above the ones that others' programs on this machine may still
        # name in their DISPLAY: only the program's own windows are in the pictures.
        free = [n for n in range(600, 1000) if not os.path.exists(f"/tmp/.X{n}-lock")
                and not os.path.exists(f"/tmp/.X11-unix/X{n}")]
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", ":" + str(random.choice(free)), "-displayfd", str(write), "-screen", "0",
             f"{WIDTH}x{HEIGHT}x24",
             "-nolisten", "tcp", "-noreset"], pass_fds=[write],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = os.read(read, 32).decode().strip()
        os.close(read)
        if not number:
            raise Failure("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        # Openbox takes new windows only once its start-up command has run: a window mapped
        # before that may stay unmapped in its event queue.
        self.manager = subprocess.Popen(
            ["openbox", "--sm-disable", "--startup",
             f"xprop -root -f {READY_MARK} 8s -set {READY_MARK} 1"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        until(lambda: '= "1"' in run("xprop", "-root", READY_MARK, check=False).stdout,
              "openbox to run")
        return self

    def __exit__(self, *exc):
        for child in (self.manager, self.server):
            stop(child)


def stop(child):
    if child.poll() is None:
        child.terminate()
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


def until(condition, what, ceiling=WAIT):
    """Waits for the condition; its last true value, or Failure naming what was awaited."""
    end = time.monotonic() + ceiling
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    raise Failure(f"no {what} within {ceiling} s")


class Program:
    """One run of the program with folders of its own, as the desktop tests start it."""

    def __init__(self, program, arguments=()):
        self.folder = tempfile.mkdtemp(prefix="ardenix-pictures-")
        self.home = os.path.join(self.folder, "home")
        env = dict(os.environ)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        for name, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                          ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                          ("XDG_RUNTIME_DIR", "run")):
            os.makedirs(os.path.join(self.folder, sub), mode=0o700)
            env[name] = os.path.join(self.folder, sub)
        env["QT_QPA_PLATFORM"] = "xcb"
        # The games a picture opens, where a user keeps them.
        shutil.copy(GAMES, os.path.join(self.home, "Fischer games.pgn"))
        argv = [program] + [a.replace("~", self.home) for a in arguments]
        self.child = subprocess.Popen(argv, env=env, cwd=self.home,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        stop(self.child)
        shutil.rmtree(self.folder, ignore_errors=True)

    def windows(self, title):
        """The program's visible windows whose title matches the expression."""
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.child.pid),
                    "--name", title, check=False).stdout.split()
        return [int(w) for w in found]

    def window(self, title, ceiling=WAIT, wanted=lambda rect: True):
        """Waits for a visible window of the title (whose rectangle is wanted)."""
        def seen():
            for window in self.windows(title):
                area = rect(window)
                if area and wanted(area):
                    return window
            return None
        if self.child.poll() is not None:
            raise Failure("the program ended")
        return until(seen, f"window titled {title!r}", ceiling)


def rect(window):
    """The window's area on the screen (x, y, width, height), without the manager's frame."""
    report = run("xwininfo", "-id", str(window), check=False).stdout
    if "IsViewable" not in report:
        return None
    field = lambda name: int(re.search(name + r":\s+(-?\d+)", report).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height"))


def key(*keys):
    run("xdotool", "key", "--delay", "60", *keys)


def type_text(text):
    run("xdotool", "type", "--delay", "30", text)


def click(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


def drag(start, end):
    run("xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1")
    for step in range(1, 6):
        x = start[0] + (end[0] - start[0]) * step // 5
        y = start[1] + (end[1] - start[1]) * step // 5
        run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.05)
    run("xdotool", "mouseup", "1")


def screen():
    """The screen's pixels, three bytes each, row by row."""
    return subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout


def pixel(image, x, y):
    at = (y * WIDTH + x) * 3
    return tuple(image[at:at + 3])


def area_bytes(image, area):
    x, y, width, height = area
    return b"".join(image[((y + row) * WIDTH + x) * 3:((y + row) * WIDTH + x + width) * 3]
                    for row in range(height))


def settle(area, ceiling=WAIT):
    """Waits until two pictures of the area in a row agree; the last picture."""
    previous = area_bytes(screen(), area)
    end = time.monotonic() + ceiling
    while time.monotonic() < end:
        time.sleep(0.5)
        image = screen()
        now = area_bytes(image, area)
        if now == previous:
            return image
        previous = now
    raise Failure(f"the area {area} kept changing for {ceiling} s")


def changed(area, before, ceiling=WAIT):
    """Waits until the area differs from the picture before."""
    old = area_bytes(before, area)
    until(lambda: area_bytes(screen(), area) != old, f"change in {area}", ceiling)


def save(name, area, out, width, trim=False):
    """Cuts the area out of the screen, scales it to the width and writes it as a small PNG;
    trimmed, the area loses its margins of the background's colour first."""
    x, y, w, h = area
    target = os.path.join(out, name + ".png")
    capture = subprocess.run(["import", "-window", "root", "png:-"], check=True,
                             capture_output=True).stdout
    subprocess.run(["convert", "png:-", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                    *(["-fuzz", "2%", "-trim", "+repage", "-bordercolor", "#f7f5f0", "-border",
                       "16"] if trim else []),
                    "-resize", f"{width}x>", "-strip", "-colors", "96", "png8:" + target],
                   input=capture, check=True)
    print(f"{target}: {w}x{h} shown as {min(width, w)} wide, "
          f"{os.path.getsize(target) // 1024} KB")


def board_of(image, frame):
    """The board's squares in the frame: its left, top and square size, found by the default
    design's colours along the middle of the frame's left part."""
    fx, fy, fw, fh = frame
    middle = fy + fh // 2
    xs = [x for x in range(fx, fx + fw * 2 // 3)
          if pixel(image, x, middle) in (LIGHT_SQUARE, DARK_SQUARE)]
    if not xs:
        raise Failure("no board in the window")
    left, right = xs[0], xs[-1] + 1
    column = left + 3
    ys = [y for y in range(fy, fy + fh) if pixel(image, column, y) in (LIGHT_SQUARE, DARK_SQUARE)]
    return left, ys[0], (right - left) // 8


def square(board, name):
    """The middle of the square ("e2") on the board of White seen from below."""
    left, top, size = board
    file, rank = ord(name[0]) - ord("a"), int(name[1])
    return left + file * size + size // 2, top + (8 - rank) * size + size // 2


def start_to_portal(program):
    portal = program.window("^Ardenix$", wanted=lambda area: area[2] < WIDTH)
    settle(rect(portal))
    return portal


def open_play_frame(program):
    portal = start_to_portal(program)
    x, y, _, _ = rect(portal)
    click(x + PORTAL_PLAY[0], y + PORTAL_PLAY[1])
    frame = program.window("Ardenix", wanted=lambda area: area[2] == WIDTH)
    settle(board_area(frame))
    return frame


def board_area(frame):
    """The left part of the frame, where the board stands (the clocks run elsewhere)."""
    x, y, width, height = rect(frame)
    return x, y, width // 2, height


def squares_changed(before, after, board):
    """How many squares of the board show another picture in the two screens."""
    left, top, size = board
    count = 0
    for file in range(8):
        for rank in range(8):
            area = (left + file * size + size // 4, top + rank * size + size // 4, size // 2,
                    size // 2)
            count += area_bytes(before, area) != area_bytes(after, area)
    return count


def play_moves(frame, moves):
    """Plays the moves as White, each answered by the engine before the next: a move of ours
    changes two squares, the engine's answer two more."""
    for start, end in moves:
        before = settle(board_area(frame))
        board = board_of(before, rect(frame))
        drag(square(board, start), square(board, end))
        until(lambda: squares_changed(before, settle(board_area(frame)), board) > 2,
              f"answer to {start}-{end}", 3 * WAIT)


def picture_portal(program, out):
    portal = start_to_portal(program)
    save("portal", rect(portal), out, 640)


def picture_play(program, out):
    frame = open_play_frame(program)
    play_moves(frame, [("e2", "e4"), ("g1", "f3"), ("f1", "c4"), ("b1", "c3")])
    settle(board_area(frame))
    save("play", rect(frame), out, 800)


def picture_analysis(program, out):
    frame = program.window("Fischer", wanted=lambda area: area[2] == WIDTH)
    settle(board_area(frame))
    # The game's 14th move, then the kibitzer's lines beside it.
    for _ in range(27):
        key("Right")
    before = settle(board_area(frame))
    key("alt+F2")
    x, y, width, height = rect(frame)
    changed((x + width // 2, y, width // 2, height), before)
    time.sleep(6)
    save("analysis", rect(frame), out, 800)


def open_database(program):
    frame = open_play_frame(program)
    key("ctrl+o")
    dialog = program.window("Select Database")
    settle(rect(dialog))
    type_text(os.path.join(program.home, "Fischer games.pgn"))
    key("Return")
    window = program.window("Fischer games")
    settle(rect(window))
    return window


def picture_database(program, out):
    window = open_database(program)
    # The list's upper part, where the 34 games stand.
    x, y, width, height = rect(window)
    save("database", (x, y, width * 5 // 8, height * 2 // 5), out, 800)


def picture_crosstable(program, out):
    window = open_database(program)
    # Game 6 is one of Fischer's at the Candidates' tournament of 1959.
    for _ in range(5):
        key("Down")
    settle(rect(window))
    key("t")
    table = program.window("Yugoslavia")
    settle(rect(table))
    # Its games as the grid of an all-play-all, cut below the menu and tool bar.
    key("r")
    x, y, width, height = rect(table)
    area = (x, y + 40, width, height - 80)
    time.sleep(1)
    settle(area)
    save("crosstable", area, out, 640, trim=True)


def picture_board3d(program, out):
    frame = open_play_frame(program)
    key("ctrl+alt+x")
    before = screen()
    changed(board_area(frame), before)
    time.sleep(4)
    settle(board_area(frame))
    # The board's part of the frame, left of the panes.
    x, y, width, height = rect(frame)
    save("board3d", (x, y, width * 5 // 8, height), out, 640)


def picture_lobby(program, out):
    folder = tempfile.mkdtemp(prefix="ardenix-server-")
    server = None
    try:
        certificate, port, server = start_test_server(folder)
        portal = start_to_portal(program)
        x, y, _, _ = rect(portal)
        besides = lambda area: area != rect(portal)
        click(x + PORTAL_ONLINE[0], y + PORTAL_ONLINE[1])
        # No server is set up yet: the program says so and opens the Servers page, where the
        # server's host, port and certificate are entered as a user enters them.
        message = program.window("^Info$", wanted=besides)
        settle(rect(message))
        key("Return")
        settings = program.window("Online Settings", wanted=besides)
        settle(rect(settings))
        sx, sy, sw, sh = rect(settings)
        for place, text in (((780, 176), "localhost"), ((800, 232), str(port))):
            click(sx + sw * place[0] // 1000, sy + sh * place[1] // 1000)
            key("ctrl+a", "BackSpace")
            type_text(text)
        click(sx + sw * 940 // 1000, sy + sh * 592 // 1000)
        chooser = program.window("^Open$", wanted=besides)
        settle(rect(chooser))
        type_text(certificate)
        key("Return")
        settle(rect(settings))
        key("Return")
        logon = program.window("Log On", wanted=besides)
        settle(rect(logon))
        lx, ly, lw, lh = rect(logon)
        click(lx + lw * 660 // 1000, ly + lh * 155 // 1000)
        key("ctrl+a", "BackSpace")
        type_text("alice")
        click(lx + lw * 660 // 1000, ly + lh * 265 // 1000)
        type_text("secret")
        key("Return")
        lobby = program.window("^Lobby$", wanted=lambda area: area[2] == WIDTH)
        # Logged on once the welcome stands: the room's players in the central tabs (the
        # Players tab, their second).
        chat_shown = settle(rect(lobby))
        bx, by, bw, bh = rect(lobby)
        click(bx + 54, by + 38)
        changed((bx, by + 30, bw // 3, bh // 3), chat_shown)
        settle(rect(lobby))
        save("lobby", rect(lobby), out, 800)
    finally:
        if server:
            stop(server)
        shutil.rmtree(folder, ignore_errors=True)


def start_test_server(folder):
    """The bundled test server on a free port with a certificate of its own: the certificate's
    file, the port and the server's process."""
    key_file, certificate = os.path.join(folder, "key.pem"), os.path.join(folder, "cert.pem")
    run("openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
        "-nodes", "-days", "30", "-subj", "/CN=localhost", "-addext",
        "subjectAltName=DNS:localhost", "-keyout", key_file, "-out", certificate)
    server = subprocess.Popen(
        [sys.executable, os.path.join(ROOT, "testing", "lobbyserver", "lobbyserver.py"),
         "--cert", certificate, "--key", key_file, "--port", "0", "--rooms",
         "--user", "alice:secret", "--user", "bob:secret"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    first = server.stdout.readline().split()
    if len(first) != 2 or first[0] != "PORT":
        stop(server)
        raise Failure("the test server did not start")
    return certificate, int(first[1]), server


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "app", "Ardenix11"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "images"))
    parser.add_argument("pictures", nargs="*", metavar="PICTURE")
    options = parser.parse_args()
    unknown = [name for name in options.pictures if name not in PICTURES]
    if unknown:
        parser.error("no such picture: " + ", ".join(unknown))
    if not os.access(options.program, os.X_OK):
        sys.exit(f"{options.program} is not built (make build)")
    os.makedirs(options.out, exist_ok=True)
    failed = []
    with Display():
        for name in options.pictures or PICTURES:
            arguments = ["~/Fischer games.pgn"] if name == "analysis" else []
            program = Program(options.program, arguments)
            try:
                globals()["picture_" + name](program, options.out)
            except Failure as failure:
                failed.append(name)
                shown = os.path.join(tempfile.gettempdir(), f"ardenix-{name}-failed.png")
                run("import", "-window", "root", shown, check=False)
                print(f"{name}: {failure} (the screen then: {shown})", file=sys.stderr)
            finally:
                program.close()
    if failed:
        sys.exit("not made: " + ", ".join(failed))


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    main()
