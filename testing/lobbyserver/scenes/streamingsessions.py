"""The streaming sessions scene: a game broadcast's publishing point given to its viewers.

A game broadcast's start (125: int32 session id, then the broadcaster's point in the client
form) makes its point the session's; its end (126) forgets it. A stream request (850, int32
session id) for a broadcast session is answered with that point (851: the session id, the flag
1, the point in the server form with the broadcaster's stream flags) and reported as
"STREAM session=<id> point=<name>"; a request for another session goes on to the shared
sessions scene.

Steps:
  streamed-game:ID|HOST/NAME   the listed game ID (of the sessions scene's game list, sent
                               again) is streamed: its entry carries the streamed flag and its
                               stream requests are answered with the point NAME on HOST

The module's name sorts after the streaming and shared sessions scenes, so it takes their
handlers of these types over and hands on to them.
"""

import struct

import scenes
from scenes import room, sessions, streaming

GAME_START, GAME_STOP, STREAM_REQUEST, STREAM_ANSWER = 125, 126, 850, 851
EARLIER_BROADCAST = scenes.HANDLERS.get(GAME_START)
EARLIER_REQUEST = scenes.HANDLERS.get(STREAM_REQUEST)
# Session id: (media host, point name, stream flags) of its running broadcast.
GAME_POINTS = {}
# A game list entry's flag of a streamed game, and the flags of a point with pictures and sound.
STREAMED_FLAG, PICTURES_AND_SOUND = 0x800, 0x03


def read_client_point(payload, at):
    host, at = streaming.read_text(payload, at)
    name, at = streaming.read_text(payload, at)
    if len(payload) < at + 6:
        return None
    (flags,) = struct.unpack_from('<H', payload, at + 4)
    return host, name, flags


@scenes.step('streamed-game')
async def streamed_game_step(session, argument):
    game, _, address = argument.partition('|')
    host, _, name = address.partition('/')
    game_id = int(game)
    GAME_POINTS[game_id] = (host, name, PICTURES_AND_SOUND)
    sessions.GAMES[:] = [entry[:6] + (entry[6] | STREAMED_FLAG,) + entry[7:]
                         if entry[0] == game_id else entry for entry in sessions.GAMES]
    await sessions.send_games(session)
    return None


@scenes.handles(GAME_START, GAME_STOP)
async def game_broadcast(session, message):
    payload = message.payload or b''
    if len(payload) >= 4:
        (session_id,) = struct.unpack_from('<i', payload, 0)
        point = read_client_point(payload, 4)
        if message.type == GAME_START and point:
            GAME_POINTS[session_id] = point
        else:
            GAME_POINTS.pop(session_id, None)
    if EARLIER_BROADCAST:
        await EARLIER_BROADCAST(session, message)


@scenes.handles(STREAM_REQUEST)
async def stream_request(session, message):
    payload = message.payload or b''
    session_id = struct.unpack_from('<i', payload, 0)[0] if len(payload) >= 4 else 0
    point = GAME_POINTS.get(session_id)
    if not point:
        if EARLIER_REQUEST:
            await EARLIER_REQUEST(session, message)
        return
    host, name, flags = point
    print('STREAM session=%d point=%s' % (session_id, name), flush=True)
    record = streaming.point_record(host, name, flags)
    await room.send(session, STREAM_ANSWER, struct.pack('<i', session_id) + b'\x01' + record)
