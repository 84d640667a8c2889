"""Steps the test gives while the session runs: after the step below, every line the server
reads on its input is run as a step of this session, so that a test decides when a step comes
(for instance once the program has shown what the step answers).

Steps:
  commands   from now on each input line is a step (NAME or NAME:ARGUMENT) of this session
"""

import asyncio
import sys

import scenes


async def run_commands(session):
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    while True:
        line = await reader.readline()
        if not line:
            return
        step = line.decode().strip()
        if step and await session.run_step(step) == 'closed':
            return


@scenes.step('commands')
async def commands(session, argument):
    # The steps come while the session goes on reading the client's messages.
    scenes.background(run_commands(session))
