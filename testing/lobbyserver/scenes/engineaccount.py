"""The engine account scene: the server's engine start for an engine account and challenges to
the account's robot, written from the records' layouts.

Steps:
  engine-start             the server tells the client to load the account's engine (routed
                           404, no payload)
  robot-challenge:ID:FLAGS a challenge (routed sub-type 1, state 1) from the room player with
                           the user id to the logged-on user, with the challenge flags given
                           (decimal: 3 rated and timed, 1 rated without a clock, 7 with flag 4)

Handled messages (routed 1000, each reported): the robot's machine report (401,
"MACHINE bytes=N") and the engine account settings the client registers (403, "ENGINE
SETTINGS" with the engine name, the engine file and the two further texts, each quoted). The client's answers to challenges are reported by scenes/room.py and its
private lines by scenes/chat.py.
"""

import struct

import scenes
import wire
from scenes import room

SERVER_ID = 1


def i32(value):
    return struct.pack('<i', value)


def flagged_challenge(challenger, target, flags):
    """The room scene's challenge record with the challenge flags replaced (bytes 24 to 27)."""
    data = room.challenge(1, challenger, target, challenger)
    return data[:24] + i32(flags) + data[28:]


@scenes.step('engine-start')
async def engine_start(session, argument):
    await session.send(wire.Message(1000, SERVER_ID, 0, b'', sub_type=404))


@scenes.step('robot-challenge')
async def robot_challenge(session, argument):
    challenger, _, flags = argument.partition(':')
    await session.send(wire.Message(1000, SERVER_ID, session.user_id,
                                    flagged_challenge(int(challenger), session.user_id,
                                                      int(flags or 3)), sub_type=1))


EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def routed(session, message):
    if message.sub_type == 401:
        print('MACHINE bytes=%d' % len(message.payload or b''), flush=True)
        return None
    if message.sub_type == 403:
        fields = wire.Reader(message.payload)
        texts = [fields.text() for _ in range(4)]
        print('ENGINE SETTINGS ' + ' '.join(repr(text) for text in texts), flush=True)
        return None
    if EARLIER_ROUTED is not None:
        return await EARLIER_ROUTED(session, message)
    return None
