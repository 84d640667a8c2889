"""The watching scene: a running game between two other members of the room (Orlanda, white,
and Grimbald, black, neither connected) that the client watches, written from the records the
client sends and the ones it reads.

  routed 26            a follow request for Orlanda or Grimbald: answered with the follow
                       status (routed 28: int32 game id, int32 followed user, int32 0, int16
                       status 1, a text, then the game's entry in a block)
  routed 400 code 500  the client starts watching ("WATCHJOIN")
  routed 400 code 501  the client stops watching ("WATCHLEAVE")
  routed 400 code 502  the observers are asked for ("WATCHOBSERVERS"): the clients that joined
                       and did not stop watching (routed 36)
  routed 400 code 503  the whole game is asked for ("WATCHGAME"): answered with the game record
                       (routed 17, aux2 = session id: int32 session id, int32 1, int32 0, then
                       the game with its cursor, 1. e4 e5, from watchedgame.bin); after the
                       first record the players' moves WATCHED_MOVES follow as their game
                       actions (routed 200), one a second
  routed 400 codes 408 and 409   live time and chat permission ("LIVETIME", "CHATRANK")
  routed 402           an applause ("APPLAUSE name=N mark=K": the player named and the mark set)
  routed 751           the room's moves ("ROOMMOVES")
  routed 152           the end of a transmission ("STOPBROADCAST")

Steps:
  watch-gap            the next moves begin with five actions on a position the client does
                       not have, so that it asks for the whole game again
  no-engines           the server forbids engines in the watched game (routed 400, code 570)
  focus-to:ID          the focus of the watched game goes to the user (session action 7)
  chat-rank:RANK       the chat permission of the watched game (routed 400, code 409)

Each handled message is reported as named above, with "session=S"."""

import asyncio
import os
import struct

import scenes
import wire
from scenes import room, sessions, sharedsessions

WATCHED = 3211
WHITE, BLACK = 7002, 7003
WATCHED_GAME = (WATCHED, 'Orlanda', WHITE, 'Grimbald', BLACK, 0x1002, 0x2, (2310, 2450), 4)
# After the record's 1. e4 e5.
WATCHED_MOVES = ['g1f3', 'b8c6', 'f1b5']
START_REFERENCE = 'e7e5'
JOIN, STOP, OBSERVERS, GAME = 500, 501, 502, 503
LIVE_TIME, CHAT_RANK, NO_ENGINES = 408, 409, 570
STATE = {'moving': False, 'gap': False, 'records': 0, 'watchers': []}


def i32(value):
    return struct.pack('<i', value)


def game_record(session_id):
    """The program's own game record of 1. e4 e5 with the session id as its first number."""
    folder = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, 'watchedgame.bin'), 'rb') as stored:
        record = stored.read()
    return i32(session_id) + record[4:]


def follow_status(game):
    entry = sessions.game_item(game)
    return (i32(game[0]) + i32(game[2]) + i32(0) + struct.pack('<h', 1) + i32(0)
            + room.block(entry))


async def play_moves(client):
    await asyncio.sleep(1)
    reference = START_REFERENCE
    if STATE['gap']:
        STATE['gap'] = False
        for index in range(5):
            await client.send(wire.Message(
                1000, BLACK, 1, sharedsessions.move_action(WATCHED, index, 'a7a6', 'h2h3'),
                sub_type=200, aux2=WATCHED))
            print('GAPMOVE session=%d' % WATCHED, flush=True)
        # The client asks for the whole game again; the moves follow that record.
        STATE['moving'] = False
        return
    for index, move in enumerate(WATCHED_MOVES):
        player = WHITE if index % 2 == 0 else BLACK
        await client.send(wire.Message(
            1000, player, 1, sharedsessions.move_action(WATCHED, index, move, reference),
            sub_type=200, aux2=WATCHED))
        print('WATCHMOVE session=%d %s' % (WATCHED, move), flush=True)
        reference = move
        await asyncio.sleep(1)
    STATE['moving'] = False


async def watch_request(client, payload):
    session_id, code, user_id, extra = struct.unpack('<iiii', payload[:16])
    if session_id != WATCHED:
        return False
    watchers = STATE['watchers']
    if code == JOIN:
        if client.user_id not in watchers:
            watchers.append(client.user_id)
        print('WATCHJOIN session=%d user=%d' % (session_id, client.user_id), flush=True)
    elif code == STOP:
        if client.user_id in watchers:
            watchers.remove(client.user_id)
        print('WATCHLEAVE session=%d user=%d' % (session_id, client.user_id), flush=True)
    elif code == OBSERVERS:
        print('WATCHOBSERVERS session=%d' % session_id, flush=True)
        await room.send(client, 1000, i32(len(watchers)) + b''.join(i32(w) for w in watchers),
                        sub_type=36, aux2=session_id)
    elif code == GAME:
        print('WATCHGAME session=%d' % session_id, flush=True)
        STATE['records'] += 1
        await room.send(client, 1000, game_record(session_id), sub_type=17, aux2=session_id)
        if not STATE['moving']:
            STATE['moving'] = True
            scenes.background(play_moves(client))
    elif code == LIVE_TIME:
        print('LIVETIME session=%d hours=%d' % (session_id, extra), flush=True)
    elif code == CHAT_RANK:
        print('CHATRANK session=%d rank=%d' % (session_id, extra), flush=True)
    else:
        return False
    return True


def applause(payload):
    length = struct.unpack('<i', payload[:4])[0]
    name = payload[4:4 + length].decode('latin-1')
    marks = struct.unpack('<7h', payload[4 + length:4 + length + 14])
    return name, marks


@scenes.step('watch-gap')
async def watch_gap_step(session, argument):
    STATE['gap'] = True


@scenes.step('no-engines')
async def no_engines_step(session, argument):
    await room.send(session, 1000, sharedsessions.status_change(NO_ENGINES, WATCHED, 1),
                    value=1, sub_type=400)


@scenes.step('chat-rank')
async def chat_rank_step(session, argument):
    await room.send(session, 1000, sharedsessions.status_change(CHAT_RANK, WATCHED, 1,
                                                                int(argument)),
                    value=1, sub_type=400)


@scenes.step('focus-to')
async def focus_to_step(session, argument):
    granted = struct.pack('<h', 7) + i32(int(argument)) + b'\x00' * 16
    await room.send(session, 1000, granted, value=1, sub_type=220, aux2=WATCHED)


EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def routed(session, message):
    payload = message.payload or b''
    if message.sub_type == 26 and len(payload) >= 4:
        followed = struct.unpack('<i', payload[:4])[0]
        if followed in (WHITE, BLACK):
            print('FOLLOW user=%d' % followed, flush=True)
            await room.send(session, 1000, follow_status(WATCHED_GAME), sub_type=28)
            return None
    elif message.sub_type == 400 and len(payload) >= 16:
        if await watch_request(session, payload):
            return None
    elif message.sub_type == 402 and len(payload) >= 18:
        name, marks = applause(payload)
        mark = next((k for k, value in enumerate(marks) if value), -1)
        print('APPLAUSE name=%s mark=%d' % (name, mark), flush=True)
        return None
    elif message.sub_type == 751:
        print('ROOMMOVES room=%d' % message.aux2, flush=True)
        return None
    elif message.sub_type == 152:
        print('STOPBROADCAST session=%d' % message.aux2, flush=True)
        return None
    if EARLIER_ROUTED:
        return await EARLIER_ROUTED(session, message)
    return None
