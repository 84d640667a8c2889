"""Tournament games: the games a director's tournament asks the server for (routed sub-type 22)
are opened as the server does, so that a real client plays his round's game and the director
hears its result.

For each start the scene takes the start payload the director sent, gives the game a session id
of its own and sends its start (routed 10, the ids filled in and the server's block behind it)
to each player who is a logged-on client; every logged-on client gets the game as a new game of
the room (routed 13, the game item with the tournament's flags, clock, round and board).
Reported as
  TOURNAMENTGAME session=ID round=R board=B white=NAME black=NAME
From then on the game's session requests (routed 400) and game actions (routed 200) are relayed
between the players ("TREQUEST code=C from=U to=V", "TMOVE from=U to=V"). A player who is no
client (a visitor of scenes/rooms.py) is played by the scene: it answers the handshake and plays
the losing side of the shortest mate, f2-f3 and g2-g4 as White (Qh4 mates), g7-g5 and f7-f6 as
Black (Qh5 mates after e4 and d4), one move after each of the client's. A result (request 0 to
3: Black won, draw, White won, other) ends the game: both players get request 285 and every
client the status change of the game with the result ("TRESULT session=ID code=C"). When the
client's mating move is not followed by his result, the scene ends the game itself, as the
server judges the mate.

The director's notices to the room (chat lines 900 with the room-line and server-line flags, the
round's start and the standings) reach every other client of his room addressed to that client,
as a server delivers a line ("CHAT ..." as scenes/chat.py reports it).
"""

import asyncio
import struct

import scenes
import wire
from scenes import chat, rooms

SERVER_ID = 1
TOURNAMENT_START = 22
GAME_START = 10
NEW_GAME = 13
REQUEST = 400
ACTION = 200
SERVER_FINISH = 285
RESULTS = (0, 1, 2, 3)
BLACK_WON, WHITE_WON = 0, 2
# The handshakes a client sends as White and as Black, and the answers.
HANDSHAKE_ANSWERS = {400: 401, 411: 412}
# The session part's fixed fields in front of the names, and the start fields behind them.
SESSION_FIXED = 4 + 4 + 4 + 16
START_FIXED = 4 + 4 + 4 + 4 + 1 + 4 + 4
# Squares are numbered file by file from a1 = 0 (a2 = 1, b1 = 8).
SCRIPTS = {True: ['f2f3', 'g2g4'], False: ['g7g5', 'f7f6']}
# The plies played once the client has mated, by his colour (White mates with the fifth).
MATING_PLY = {True: 5, False: 4}
# How long the scene waits for the client's result after his mating move, in seconds.
RESULT_WAIT = 2.0

GAMES = {}
SESSIONS = iter(range(9501, 1 << 30))


def i32(value):
    return struct.pack('<i', value)


def u16(value):
    return struct.pack('<H', value & 0xFFFF)


def square(name):
    return (ord(name[0]) - ord('a')) * 8 + ord(name[1]) - ord('1')


class Game:
    def __init__(self, session_id, white, black):
        self.session_id = session_id
        self.white = white
        self.black = black
        self.ply = 0
        self.over = False
        self.robot = None
        self.script = []

    def players(self):
        return (self.white[1], self.black[1])


def player_named(name):
    """(name, user id, client or None) of a logged-on client or a visitor of that name."""
    for session in scenes.connected():
        if session.name == name:
            return (name, session.user_id, session)
    for visitor in rooms.VISITORS.values():
        if visitor.name == name:
            return (name, visitor.user_id, None)
    return None


def start_fields(payload):
    """The names, where the start fields end, and the round and board behind them."""
    reader = wire.Reader(payload)
    reader.at = SESSION_FIXED
    white = reader.text()
    black = reader.text()
    end = reader.at + START_FIXED
    reader.at = end
    reader.text()
    round_number, board = struct.unpack_from('<hh', payload, reader.at)
    return white, black, end, round_number, board


def start_record(payload, end, game, own_id):
    record = bytearray(payload[:end])
    struct.pack_into('<i', record, 0, game.session_id)
    struct.pack_into('<iiii', record, end - START_FIXED, game.session_id, game.white[1],
                     game.black[1], own_id)
    return bytes(record) + struct.pack('<ihhi', 8, 0, 0, 0)


def game_item(payload, game, round_number, board, title):
    """The room's game item: names, game word, ids, the start's flags, the event, ratings,
    round and board, the block of viewers and ECO word, and the start's clock."""
    flags = struct.unpack_from('<I', payload, 8)[0]
    clock = payload[12:SESSION_FIXED]
    session_item = (wire.text(game.white[0]) + u16(0x0081) + wire.text(game.black[0])
                    + i32(game.session_id) + i32(0) + i32(-1) + struct.pack('<I', 0))
    content = i32(0) + u16(0)
    return (session_item + i32(game.white[1]) + i32(game.black[1]) + i32(0) + i32(flags)
            + wire.text(title) + u16(0) + u16(0) + bytes([round_number & 0xFF, board & 0xFF])
            + u16(0) + i32(len(content)) + content + clock)


def event_title(payload, end):
    reader = wire.Reader(payload)
    reader.at = end
    return reader.text()


def request(game, code, sender):
    return i32(game.session_id) + i32(code) + i32(sender) + i32(0) + u16(0) + u16(0)


def move_action(game, move):
    """A game action of kind 5 with the move record: session id, the three move bytes, the
    time, the ply index, the flags and the engine information."""
    record = (i32(game.session_id) + bytes([square(move[:2]), square(move[2:]), 0]) + i32(150)
              + struct.pack('<hH', game.ply, 0) + i32(0))
    return (i32(-1) + i32(0) + i32(game.session_id) + bytes(4) + i32(0) + i32(0) + i32(5)
            + i32(0) + record)


def is_move(payload):
    return len(payload) >= 28 and struct.unpack_from('<i', payload, 24)[0] == 5


async def send_routed(target, sender, payload, sub_type, aux2=0):
    await target.send(wire.Message(1000, sender, target.user_id, payload, sub_type=sub_type,
                                   aux2=aux2))


async def open_game(payload):
    white_name, black_name, end, round_number, board = start_fields(payload)
    white = player_named(white_name)
    black = player_named(black_name)
    if white is None or black is None:
        return
    game = Game(next(SESSIONS), white, black)
    for side, is_white in ((white, True), (black, False)):
        if side[2] is None:
            game.robot = (side[1], is_white)
            game.script = list(SCRIPTS[is_white])
    GAMES[game.session_id] = game
    print('TOURNAMENTGAME session=%d round=%d board=%d white=%s black=%s'
          % (game.session_id, round_number, board, white_name, black_name), flush=True)
    for _, user_id, client in (white, black):
        if client is not None:
            await send_routed(client, SERVER_ID, start_record(payload, end, game, user_id),
                              GAME_START)
    item = game_item(payload, game, round_number, board, event_title(payload, end))
    for client in scenes.connected():
        await send_routed(client, SERVER_ID, item, NEW_GAME)


async def robot_moves(client, game):
    if not game.script or game.over:
        return
    action = move_action(game, game.script.pop(0))
    game.ply += 1
    await send_routed(client, game.robot[0], action, ACTION, aux2=game.session_id)


async def finish(game, code):
    if game.over:
        return
    game.over = True
    print('TRESULT session=%d code=%d' % (game.session_id, code), flush=True)
    for client in scenes.connected():
        if client.user_id in game.players():
            await send_routed(client, SERVER_ID, request(game, SERVER_FINISH, SERVER_ID), REQUEST)
        await send_routed(client, SERVER_ID, request(game, code, SERVER_ID), REQUEST)


async def judge_mate(game):
    await asyncio.sleep(RESULT_WAIT)
    await finish(game, BLACK_WON if game.robot[1] else WHITE_WON)


async def on_request(session, message, game, code):
    print('TREQUEST code=%d from=%d to=%d' % (code, session.user_id, message.value), flush=True)
    if game.robot is not None and message.value == game.robot[0]:
        answer = HANDSHAKE_ANSWERS.get(code)
        if answer is not None:
            await send_routed(session, game.robot[0], request(game, answer, game.robot[0]),
                              REQUEST, aux2=game.session_id)
            if game.robot[1]:
                await robot_moves(session, game)
    elif message.value != SERVER_ID:
        target = rooms.find_session(message.value)
        if target is not None:
            await send_routed(target, session.user_id, message.payload, REQUEST,
                              aux2=message.aux2)
    if code in RESULTS:
        await finish(game, code)


async def on_action(session, message, game):
    payload = message.payload or b''
    print('TMOVE from=%d to=%d' % (session.user_id, message.value), flush=True)
    if game.robot is None:
        target = rooms.find_session(message.value)
        if target is not None:
            await send_routed(target, session.user_id, payload, ACTION, aux2=message.aux2)
        return
    if not is_move(payload):
        return
    game.ply += 1
    print('TPLY %d' % game.ply, flush=True)
    if game.ply == MATING_PLY[not game.robot[1]]:
        scenes.background(judge_mate(game))
        return
    await asyncio.sleep(0.3)
    await robot_moves(session, game)


def game_of(message):
    payload = message.payload or b''
    if message.aux2 in GAMES:
        return GAMES[message.aux2]
    if len(payload) >= 4:
        return GAMES.get(struct.unpack_from('<i', payload, 0)[0])
    return None


def make_handler(earlier):
    async def routed(session, message):
        payload = message.payload or b''
        if message.sub_type == TOURNAMENT_START:
            result = await earlier(session, message) if earlier else None
            await open_game(payload)
            return result
        game = game_of(message) if message.sub_type in (REQUEST, ACTION) else None
        if game is not None and session.user_id in game.players():
            if message.sub_type == REQUEST and len(payload) >= 8:
                await on_request(session, message, game, struct.unpack_from('<i', payload, 4)[0])
            elif message.sub_type == ACTION:
                await on_action(session, message, game)
            return None
        return await earlier(session, message) if earlier else None
    return routed


# The flags of a director's notice to his room.
ROOM_NOTICE = 0x1000 | 0x2000


def make_chat_handler(earlier):
    async def route(session, message):
        flags, _ = chat.line_flags_and_ids(message.payload or b'')
        if flags & ROOM_NOTICE != ROOM_NOTICE or flags & chat.CHANNEL_LINE:
            return await earlier(session, message) if earlier else None
        chat.report_message(message)
        room_id = getattr(session, 'room', None)
        for other in scenes.connected():
            if other is not session and getattr(other, 'room', None) == room_id:
                await other.send(wire.Message(message.type, message.user_id, other.user_id,
                                              message.payload, aux2=message.aux2))
        return None
    return route


@scenes.option
def add_options(parser):
    """No options of its own: called once every scene is loaded, it puts the scene's handler
    in front of the others' (this module's name sorts after theirs)."""
    del parser
    current = scenes.HANDLERS.get(1000)
    if not getattr(current, 'tournamentgames', False):
        handler = make_handler(current)
        handler.tournamentgames = True
        scenes.HANDLERS[1000] = handler
        scenes.HANDLERS[900] = make_chat_handler(scenes.HANDLERS.get(900))
