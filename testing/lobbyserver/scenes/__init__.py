"""Scenes of the loopback server, one module a topic: each module in this folder is imported at
start and registers what it adds through the decorators below.

  @step('name')        an async function (session, argument) run for the --then step name:ARG;
                       it returns 'closed' when it ended the connection
  @handles(type, ...)  an async function (session, message) run for each received message of
                       these types after log-on (log-on 15, keep-alive 12, round trip 10 and the
                       goodbye 16 stay the server's own)
  @option              a function (parser) that adds the module's command-line options
  @on_logon            an async function (session) run after every accepted log-on, the
                       client's reconnections too, once the server's own answer went out

Sessions see each other through `connected()` (the logged-on sessions in log-on order), so a
scene can route a message from one client to another. A scene may choose the user id a name
logs on with (`ASSIGNED_IDS`, name -> id; other names take the server's next id), and the
listening socket is reachable as `LISTENER` (see lobbyserver.py's Listener) to stop and start
taking connections.
"""

import asyncio
import importlib
import os
import pkgutil
import sys
import traceback

STEPS = {}
# The steps that only change the room tree (see step()).
TREE_STEPS = set()
HANDLERS = {}
OPTIONS = []
CONNECTED = []
LOGON_HOOKS = []
ASSIGNED_IDS = {}
LISTENER = [None]
# The tasks run beside the sessions, held until they end.
BACKGROUND = set()


def step(name, changes_tree=False):
    """Registers a --then step. A step that changes_tree only changes the room tree the
    server hands out; while such steps lead the list they run before the first log-on is
    answered."""
    def register(function):
        # Two scenes naming one step would silently take each other's place.
        if name in STEPS:
            raise ValueError(f"step {name!r} is named by two scenes")
        STEPS[name] = function
        if changes_tree:
            TREE_STEPS.add(name)
        return function
    return register


def handles(*types):
    def register(function):
        for kind in types:
            HANDLERS[kind] = function
        return function
    return register


def option(function):
    OPTIONS.append(function)
    return function


def on_logon(function):
    LOGON_HOOKS.append(function)
    return function


def background(coroutine):
    """Runs the coroutine beside the sessions. The task is held until it ends (the event loop
    keeps only weak references to its tasks), and an exception that ends it is reported as an
    ERROR line, with its trace on standard error: a test that reads the server's lines then
    sees why a scene stopped instead of waiting for what never comes."""
    task = asyncio.ensure_future(coroutine)
    BACKGROUND.add(task)
    task.add_done_callback(background_done)
    return task


def background_done(task):
    BACKGROUND.discard(task)
    if task.cancelled() or task.exception() is None:
        return
    report_error(task.exception())


def report_error(error):
    traceback.print_exception(error, file=sys.stderr)
    print('ERROR %s: %s' % (type(error).__name__, error), flush=True)


def connected():
    return list(CONNECTED)


def load_all():
    folder = os.path.dirname(os.path.abspath(__file__))
    for module in pkgutil.iter_modules([folder]):
        importlib.import_module('scenes.' + module.name)
