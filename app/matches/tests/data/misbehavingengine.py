#!/usr/bin/env python3
"""A UCI engine for the match tests that plays well, then misbehaves.

It relays everything to a real engine (the first argument) and answers its first two searches
with that engine's moves; from its third search on it misbehaves as the second argument says:
  crash    - ends at once, without a move;
  silent   - never answers the search (nor "stop");
  illegal  - answers a king's move of three squares, never legal;
  garbage  - answers a move no one can read.

Usage: misbehavingengine.py ENGINE BEHAVIOUR
"""
import os
import subprocess
import sys
import threading

GOOD_SEARCHES = 2


def main():
    engine, behaviour = sys.argv[1], sys.argv[2]
    relay = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                             bufsize=1)
    silenced = threading.Event()

    def pass_on():
        for line in relay.stdout:
            if not silenced.is_set():
                sys.stdout.write(line)
                sys.stdout.flush()

    threading.Thread(target=pass_on, daemon=True).start()
    searches = 0
    for line in sys.stdin:
        words = line.split()
        if words[:1] == ["go"]:
            searches += 1
            if searches > GOOD_SEARCHES:
                if behaviour == "crash":
                    relay.kill()
                    os._exit(3)
                if behaviour == "silent":
                    silenced.set()
                    continue
                answer = "e1e4" if behaviour == "illegal" else "zz99"
                print("info depth 1 score cp 0 pv " + answer, flush=True)
                print("bestmove " + answer, flush=True)
                continue
        if words[:1] == ["stop"] and silenced.is_set():
            continue
        if words[:1] == ["quit"]:
            relay.kill()
            return
        relay.stdin.write(line)
        relay.stdin.flush()


if __name__ == "__main__":
    main()
