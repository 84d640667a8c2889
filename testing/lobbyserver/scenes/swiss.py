"""The Swiss scene: the eight players of the room scene play the games of the director's server
tournament on the server's side. With --swiss-results, every start request of a tournament
game (routed sub-type 22, to the server) becomes a game of its two players, played out at once
by their script: the player who stands earlier in the room scene's list wins, except that two
neighbours in that list agree a draw. Each game is reported as
  SWISSGAME round=R white=NAME black=NAME result=R
(result 2 White won, 1 a draw, 0 Black won) and the room's game list (routed 16) then lists
the games of that round so far, finished with their results, as the server lists finished
tournament games: the director's lobby takes the results from it. The list is reported as
  SWISSLIST round=R games=N
The start requests themselves are still reported by the events scene.
"""

import struct

import scenes
import wire
from scenes import gamelist, room

START_REQUEST = 22
# A finished game of the list: the tournament flag of its game flags, and its game word.
TOURNAMENT_FLAG = 0x80
FINISHED_WORD = 0x0001
# The start record in front of the names: session id, room id, flags, then the clock.
CLOCK_AT = 12
CLOCK_LENGTH = 16
NAMES_AT = CLOCK_AT + CLOCK_LENGTH
# Behind the names: session id, first and second player id, own id, mode flag, two values.
START_FIXED = 4 + 4 + 4 + 4 + 1 + 4 + 4
GAME_IDS = iter(range(6001, 1 << 30))
# The games of each round: round number -> list of game items.
ROUNDS = {}

# Routed messages go on to the handler the scenes before this one registered.
EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.option
def add_options(parser):
    parser.add_argument('--swiss-results', action='store_true',
                        help='the room\'s players play the director\'s tournament games out')


def start_request(payload):
    """The clock bytes, the two names, the round and the game number of a tournament game's
    start request; None when it is cut short."""
    if len(payload) < NAMES_AT:
        return None
    reader = wire.Reader(payload)
    reader.at = NAMES_AT
    white = reader.text()
    black = reader.text()
    reader.at += START_FIXED
    if reader.at > len(payload):
        return None
    reader.text()  # the event's title
    if reader.at + 4 > len(payload):
        return None
    round_number, game_number = struct.unpack_from('<hh', payload, reader.at)
    return payload[CLOCK_AT:NAMES_AT], white, black, round_number, game_number


def room_player(name):
    for index, player in enumerate(room.ROOM_PLAYERS):
        if player[0] == name:
            return index, player
    return None, None


def scripted_result(white, black):
    white_index, _ = room_player(white)
    black_index, _ = room_player(black)
    if abs(white_index - black_index) == 1:
        return 1
    return 2 if white_index < black_index else 0


def finished_game(clock, white, black, round_number, game_number):
    """The game list's item of the finished game: the session item, the ids, the flags, the
    event, the ratings, round and game number, the viewers' block and the game's own clock."""
    _, white_player = room_player(white)
    _, black_player = room_player(black)
    result = scripted_result(white, black)
    print('SWISSGAME round=%d white=%s black=%s result=%d'
          % (round_number, white, black, result), flush=True)
    game = (next(GAME_IDS), white, white_player[1], black, black_player[1], FINISHED_WORD,
            TOURNAMENT_FLAG, (0, 0), 0, '', round_number, game_number, 0, (0, 0), result, 0)
    item = gamelist.game_item(game)
    # The list's item ends with the clock, which is the start request's own.
    return item[:-CLOCK_LENGTH] + clock


@scenes.handles(1000)
async def routed(session, message):
    request = None
    if message.sub_type == START_REQUEST and session.options.swiss_results:
        request = start_request(message.payload or b'')
    result = await EARLIER_ROUTED(session, message) if EARLIER_ROUTED else None
    if request is None:
        return result
    clock, white, black, round_number, game_number = request
    if room_player(white)[1] is None or room_player(black)[1] is None:
        return result
    games = ROUNDS.setdefault(round_number, [])
    games.append(finished_game(clock, white, black, round_number, game_number))
    print('SWISSLIST round=%d games=%d' % (round_number, len(games)), flush=True)
    await room.send(session, 1000, room.i32(len(games)) + b''.join(games), sub_type=16,
                    aux2=room.ROOM_ID)
    return result
