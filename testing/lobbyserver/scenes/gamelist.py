"""The game list scene: the room's game list message (routed 16) with the session and game
items of games under way, a game added (routed 13) and removed (routed 14), written from the
records' layouts field by field.

Steps:
  gamelist             the game list of LISTED: a timed blitz game between two other clients of
                       the room (Orlanda and Grimbald), an open analysis session, a featured
                       tournament game with round, sub-number and ECO code, and an entry the
                       users rated ("[4,18]" in the second name)
  gamelist-damaged     five games whose last entry is cut in its viewer block
  gamelist-many:N      N timed games between the room's players, ids from 4000
  game-added:ID        the game of LISTED with the id as a new game
  game-removed:ID      the game with the id is gone

The list sent is the room's list for the client: the room data request is answered with it.
"""

import struct

import scenes
import wire
from scenes import room

# Game id, white, white id, black, black id, game word, game flags, ratings, viewers, event,
# round, sub-number, ECO word, clock (minutes, increment), result, start time.
LISTED = [
    (3301, 'Orlanda', 7002, 'Grimbald', 7003, 0x0081, 0x2, (2310, 2450), 3, 'Blitz Arena',
     0, 0, 0, (3, 2), -1, 1797426300),
    (3302, 'Maren', 7005, 'Vesna', 7007, 0x0002, 0x0, (2005, 1795), 1, '',
     0, 0, 0, (0, 0), -1, 1797426360),
    (3303, 'Fenna', 7001, 'Tobias', 7006, 0x2101, 0x2, (1480, 1210), 12, 'Club Cup',
     4, 2, (242 + 1) * 128, (15, 5), -1, 1797426420),
    (3304, 'Lecture', 7008, 'Ramon [4,18]', 7008, 0x0802, 0x0, (0, 0), 0, 'Endgames',
     0, 0, 0, (0, 0), -1, 1797426480),
]


def i32(value):
    return struct.pack('<i', value)


def u16(value):
    return struct.pack('<H', value & 0xFFFF)


def u8(value):
    return struct.pack('<B', value & 0xFF)


def clock(minutes, increment):
    return i32(minutes) + i32(increment) + u16(0) + u16(0) + i32(0)


def session_item(game):
    """Name, game word, second name, game id, session value, result, start time."""
    (game_id, white, _, black, _, word, _, _, _, _, _, _, _, _, result, start) = game
    return (wire.text(white) + u16(word) + wire.text(black) + i32(game_id) + i32(0)
            + i32(result) + struct.pack('<I', start))


def game_item(game, cut_block=False):
    """The session item, the three ids, the game flags, the event, the two ratings, round and
    sub-number, the spare word, the block of viewers and ECO word, the time control."""
    (_, _, white_id, _, black_id, _, flags, ratings, viewers, event, round_number, sub_number,
     eco, (minutes, increment), _, _) = game
    data = (session_item(game) + i32(white_id) + i32(black_id) + i32(0) + i32(flags)
            + wire.text(event) + u16(ratings[0]) + u16(ratings[1]) + u8(round_number)
            + u8(sub_number) + u16(0))
    if cut_block:
        return data + room.block(i32(viewers))[:6]
    return data + room.block(i32(viewers) + u16(eco)) + clock(minutes, increment)


def game_list(games, cut_last=False):
    items = [game_item(game, cut_last and k + 1 == len(games)) for k, game in enumerate(games)]
    return i32(len(games)) + b''.join(items)


def many_games(count):
    players = room.ROOM_PLAYERS
    games = []
    for k in range(count):
        white = players[k % len(players)]
        black = players[(k + 3) % len(players)]
        games.append((4000 + k, white[0], white[1], black[0], black[1], 0x0081, 0x2,
                      (1200 + k % 900, 1300 + k % 700), k % 9, 'Arena %d' % (k % 5),
                      k % 7, 0, 0, (3 + k % 4, 2), -1, 1797426300 + k))
    return games


def find_game(game_id):
    for game in LISTED:
        if game[0] == game_id:
            return game
    return None


@scenes.step('gamelist')
async def gamelist_step(session, argument):
    session.listed_games = game_list(LISTED)
    await room.send(session, 1000, session.listed_games, sub_type=16, aux2=room.ROOM_ID)


@scenes.step('gamelist-damaged')
async def gamelist_damaged_step(session, argument):
    session.listed_games = game_list(many_games(5), cut_last=True)
    await room.send(session, 1000, session.listed_games, sub_type=16,
                    aux2=room.ROOM_ID)


@scenes.step('gamelist-many')
async def gamelist_many_step(session, argument):
    session.listed_games = game_list(many_games(int(argument)))
    await room.send(session, 1000, session.listed_games, sub_type=16,
                    aux2=room.ROOM_ID)


@scenes.step('game-added')
async def game_added_step(session, argument):
    game = find_game(int(argument))
    if game:
        await room.send(session, 1000, game_item(game), sub_type=13)


@scenes.step('game-removed')
async def game_removed_step(session, argument):
    await room.send(session, 1000, i32(int(argument)), sub_type=14)
