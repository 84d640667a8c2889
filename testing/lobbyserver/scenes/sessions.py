"""The sessions scene: the start of a game, its restart, the room's game list and the status
changes of listed games, written from the records' layouts.

Steps:
  start:ID       a start record (routed 10) of a game between the player with the user id (first,
                 white) and the logged-on user, session id SESSION_ID, 5 min + 3 s, timed
  restart:ID     the same record as a restart (routed 11)
  foe-start:ID   the start record with the player first, as a foe's game would come
  games          the room's game list (routed 16): the games of GAMES
  status:ID:CODE a status change (routed 400) of the listed game with the id

Handled messages (each reported): status changes the client sends (routed 400,
"STATUS code=C game=G user=U") and the room data request (routed 15, "ROOMDATA room=R"),
answered with the game list the client was last sent (another scene's), else with GAMES."""

import struct

import scenes
import wire
from scenes import room

SESSION_ID = 3101
# Game id, white name, white id, black name, black id, game word, game flags, ratings, viewers.
GAMES = [
    (3201, 'Orlanda', 7002, 'Grimbald', 7003, 0x1002, 0x2, (2310, 2450), 4),
    (3202, 'Maren', 7005, 'Vesna', 7007, 0x2022, 0x2, (2005, 1795), 9),
    (3203, 'Fenna', 7001, 'Tobias', 7006, 0x0002, 0x402, (1480, 1210), 0),
]


def i32(value):
    return struct.pack('<i', value)


def u16(value):
    return struct.pack('<H', value & 0xFFFF)


def clock(minutes, increment):
    return i32(minutes) + i32(increment) + u16(0) + u16(0) + i32(0)


def start_record(session_id, first, second, own_id):
    """The session part (ids, flags timed, clock, names), then the ids, the mode flag, the two
    values and the server's extension block."""
    first_name = (room.find_player(first) or ('Player',))[0] if first != own_id else 'tester'
    second_name = (room.find_player(second) or ('Player',))[0] if second != own_id else 'tester'
    data = (i32(session_id) + i32(room.ROOM_ID) + i32(0x2) + clock(5, 3)
            + wire.text(first_name) + wire.text(second_name))
    data += i32(session_id) + i32(first) + i32(second) + i32(own_id) + b'\x00' + i32(0) + i32(0)
    return data + room.block(u16(0) + u16(0) + i32(0))


def game_item(game):
    game_id, white, white_id, black, black_id, word, flags, ratings, viewers = game
    data = (wire.text(white) + u16(word) + wire.text(black) + i32(game_id) + i32(0) + i32(-1)
            + i32(0) + i32(white_id) + i32(black_id) + i32(0) + i32(flags) + wire.text('')
            + u16(ratings[0]) + u16(ratings[1]) + b'\x00\x00' + u16(0))
    return data + room.block(i32(viewers) + u16(0)) + clock(5, 3)


@scenes.step('start')
async def start_step(session, argument):
    await room.send(session, 1000, start_record(SESSION_ID, int(argument), session.user_id,
                                                session.user_id), sub_type=10)


@scenes.step('restart')
async def restart_step(session, argument):
    await room.send(session, 1000, start_record(SESSION_ID, int(argument), session.user_id,
                                                session.user_id), sub_type=11)


@scenes.step('foe-start')
async def foe_start_step(session, argument):
    await room.send(session, 1000, start_record(SESSION_ID + 1, int(argument), session.user_id,
                                                session.user_id), sub_type=10)


async def send_games(session):
    payload = i32(len(GAMES)) + b''.join(game_item(game) for game in GAMES)
    await room.send(session, 1000, payload, sub_type=16, aux2=room.ROOM_ID)


def listed_games(session):
    """The room's game list as this client was last sent it (the game list scene's), or the
    scene's own list: the answer to the room data request, which must not replace the list."""
    listed = getattr(session, 'listed_games', None)
    if listed is not None:
        return listed
    return i32(len(GAMES)) + b''.join(game_item(game) for game in GAMES)


@scenes.step('games')
async def games_step(session, argument):
    await send_games(session)


@scenes.step('status')
async def status_step(session, argument):
    game_id, code = (int(part) for part in argument.split(':'))
    record = i32(game_id) + i32(code) + i32(0) + i32(0) + u16(0) + u16(0)
    await room.send(session, 1000, record, sub_type=400)


EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def routed(session, message):
    payload = message.payload or b''
    if message.sub_type == 400 and len(payload) >= 12:
        game, code, user = struct.unpack('<iii', payload[:12])
        print('STATUS code=%d game=%d user=%d' % (code, game, user), flush=True)
        return None
    if message.sub_type == 15:
        print('ROOMDATA room=%d' % message.aux2, flush=True)
        await room.send(session, 1000, listed_games(session), sub_type=16, aux2=room.ROOM_ID)
        return None
    if EARLIER_ROUTED:
        return await EARLIER_ROUTED(session, message)
    return None
