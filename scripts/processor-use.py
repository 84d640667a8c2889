#!/usr/bin/env python3
"""Runs a command and prints, after it, the processor time it and all its descendants took
(user and system) over its wall time, as the line

    [ processors ] <processor seconds> s over <wall seconds> s: <cores> cores

so that a test run through it tells how many cores it keeps busy. The descendants count even
when they outlive their parents (an engine the program left running, the X server a harness
ended by a signal): this process is their subreaper, so they become its children when
orphaned and their times are added when it reaps them. It exits with the command's status.
scripts/measure-test-processors.sh runs the desktop paths through it.

    scripts/processor-use.py COMMAND [ARGUMENT...]
"""
import ctypes
import os
import resource
import signal
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
# How long descendants still running after the command has ended are waited for.
ORPHAN_WAIT_SECONDS = 10


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def wait_for_command(pid):
    """Reaps children until the command ends (orphans come and go meanwhile); its status."""
    while True:
        reaped, status = os.waitpid(-1, 0)
        if reaped == pid:
            return os.waitstatus_to_exitcode(status)


def reap_orphans():
    """Reaps the descendants the command left, waiting for them a bounded time."""
    end = time.monotonic() + ORPHAN_WAIT_SECONDS
    while time.monotonic() < end:
        try:
            reaped, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if reaped == 0:
            time.sleep(0.05)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    become_subreaper()
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        try:
            os.execvp(sys.argv[1], sys.argv[1:])
        finally:
            os._exit(127)
    # ctest ends a test that overruns its time with SIGTERM or SIGKILL to the wrapper: pass a
    # SIGTERM on so that the command can end its descendants.
    signal.signal(signal.SIGTERM, lambda number, frame: os.kill(pid, number))
    code = wait_for_command(pid)
    wall = time.monotonic() - start
    reap_orphans()
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    processor = used.ru_utime + used.ru_stime
    print(f"[ processors ] {processor:.2f} s over {wall:.2f} s: {processor / max(wall, 1e-3):.2f} cores",
          flush=True)
    sys.exit(code if code >= 0 else 128 - code)


if __name__ == "__main__":
    main()
