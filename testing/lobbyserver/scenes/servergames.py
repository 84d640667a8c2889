"""The played server games scene: games between two logged-on clients, every message of the
game going through the server, which relays it and keeps its own clock of the game.

Steps:
  servergame:MIN:INC[:GAMES]
                       once a second client logged on (within WAIT_FOR_SECOND seconds), a game
                       (routed 10) between the first logged-on client (first player, White) and
                       the second, MIN minutes + INC seconds, timed; from then on the scene
                       relays the game's messages. With GAMES, that many games in a row in the
                       one log-on: each new game starts NEXT_GAME_PAUSE seconds after the
                       server finished the one before. Every game has a session id of its own,
                       the first GAME_ID, each next one more ("START GAME id")
  opponentgames:MIN:INC
                       once three clients logged on, three games as servergame's, each
                       NEXT_GAME_PAUSE seconds after the server finished the one before: the
                       first client (White) against the second, then against the third, then
                       against the second again
  robotgame:ID         a game between the room's player with the user id (first player, White),
                       played by the scene, and this client: the scene answers the client's
                       handshake, plays e2-e4 and offers a draw
  restartgame:ID       the restart record (routed 11) of the running game to this client, who
                       logged on again under a new id; ID is the opponent's current user id

Handled messages (each reported): the requests only played games send, also outside a game of
the scene ("REQUEST code=C from=U to=V"); and of a running game:
  session requests (routed 400) are relayed to the header value's user with the sender's id,
  "REQUEST code=C from=U to=V"; a result (0 to 3) ends the game: both clients get request 285
  from the server, "RESULT code=C"; the game's other requests are still relayed after it (the
  flag report follows the loser's result);
  game actions (routed 200) are relayed to the header value's user; a move record (action kind
  5) is judged against the server's clock: "MOVE ply=P reported=R measured=M";
  the game report (routed 19): "REPORT switches=S processors=N activity=A flags=F";
  the machine report (routed 401): "MACHINE bytes=B".

The game is the room's: at its start every client gets it as a game added (routed 13), as does
a client entering the room later (and the room's game list, the answer to a room data request,
holds it), and
at its end every client gets its result and then code 3 (finished) as status records (routed
400 from user 0). Any other client may watch it:
  following one of the players (routed 26): his game (routed 28), "FOLLOW user=U";
  request 500 (join): "WATCHJOIN user=U"; 501 (leave): "WATCHLEAVE user=U"; each client learns
  of a spectator who came or went as the game's status 500 or 405 (with his id);
  request 502 (observers): the spectators' ids (routed 36), "WATCHOBSERVERS";
  request 503 (the whole game, also a player's after his reconnection): the record of the
  start position (routed 17, from servergamestart.bin), then the game's moves so far as their
  game actions, "WATCHGAME moves=N"; the players' later moves go to every spectator too
  ("WATCHMOVE to=U")."""

import asyncio
import os
import struct
import time

import scenes
import wire
from scenes import gamelist, room

# The session id of the first game; every later game of the scene takes the next.
GAME_ID = 3301
# Seconds between the server's finish of a game and the start of the next one of a series.
NEXT_GAME_PAUSE = 1.0
# The longest wait for the second client, in seconds.
WAIT_FOR_SECOND = 60
SERVER_ID = 1
# Request codes of the server.
SERVER_FINISH = 285
RESULTS = (0, 1, 2, 3)
# The spectator's requests, and the status code of a finished game.
JOIN, LEAVE, OBSERVERS, WHOLE_GAME = 500, 501, 502, 503
FINISHED = 3
# The game's status codes of a spectator who came and one who went.
SPECTATOR_JOINED, SPECTATOR_LEFT = 500, 405
# Following a player (routed 26) and the answer with his game (routed 28).
FOLLOW, FOLLOW_STATUS = 26, 28
# The game's word (a blitz game) and flags (its clock shown) in the room's game list.
GAME_WORD, GAME_FLAGS = 0x0081, 0x2

GAME = {}
# The requests only a played game's clients send: the handshake and the reconnection, the
# offers, claims and answers. The scene reports them as requests, not as status changes.
PLAYED_CODES = set(range(260, 287)) | {301, 400, 401, 402, 403, 404, 406, 411, 412, 413}


def i32(value):
    return struct.pack('<i', value)


def game_id():
    """The session id of the scene's current game."""
    return GAME.get('id', GAME_ID)


def u16(value):
    return struct.pack('<H', value & 0xFFFF)


def start_record(first, second, own, minutes, increment):
    """The session part (ids, timed, the clock, the names), the ids, the mode flag, the two
    values and the server's extension block."""
    clock = i32(minutes) + i32(increment) + u16(0) + u16(0) + i32(0)
    data = (i32(game_id()) + i32(room.ROOM_ID) + i32(0x2) + clock
            + wire.text(first.name) + wire.text(second.name))
    data += i32(game_id()) + i32(first.user_id) + i32(second.user_id) + i32(own.user_id)
    data += b'\x00' + i32(0) + i32(0)
    return data + room.block(u16(0) + u16(0) + i32(0))


def find_session(user_id):
    for session in scenes.connected():
        if session.user_id == user_id:
            return session
    return None


async def relay(message, target_id):
    target = find_session(target_id)
    if target is None:
        return
    await target.send(wire.Message(1000, message.user_id, message.value, message.payload,
                                   sub_type=message.sub_type, aux2=message.aux2))


async def finish(code):
    # A result the other client sends while this one is being told ends nothing more: the
    # game ends once (and a series starts one next game).
    if GAME.get('finishing'):
        return
    GAME['finishing'] = True
    print('RESULT code=%d' % code, flush=True)
    for user_id in GAME.get('players', ()):
        target = find_session(user_id)
        if target is not None:
            record = (i32(game_id()) + i32(SERVER_FINISH) + i32(SERVER_ID) + i32(0) + u16(0)
                      + u16(0))
            await room.send(target, 1000, record, sub_type=400)
    GAME['over'] = True
    GAME['result'] = code
    # The room learns the result, then that the game is finished; the spectators' windows end
    # the game with the result.
    for client in scenes.connected():
        for status in (code, FINISHED):
            await room.send(client, 1000, i32(game_id()) + i32(status) + i32(0) + i32(0)
                            + u16(0) + u16(0), sub_type=400)
    if SERIES.get('left', 0) > 0 and GAME.get('players') == (SERIES['first'].user_id,
                                                              SERIES['second'].user_id):
        scenes.background(next_series_game())


def listed_game():
    """The game as the room's game list holds it: the names, ids, clock and result."""
    first, second = GAME['names']
    white_id, black_id = GAME['players']
    return (game_id(), first, white_id, second, black_id, GAME_WORD, GAME_FLAGS, (0, 0),
            len(GAME.get('watchers', ())), '', 0, 0, 0, GAME['clock'], GAME.get('result', -1),
            int(GAME['started']))


def follow_status(followed):
    """The followed player's game (routed 28): the game id, the player, 0, status 1, an empty
    text, then the game's entry in a block."""
    return (i32(game_id()) + i32(followed) + i32(0) + struct.pack('<h', 1) + i32(0)
            + room.block(gamelist.game_item(listed_game())))


def start_position_record(session_id=None):
    """The record of the start position (servergamestart.bin), of the current game or of the
    session given: its first word is the session id."""
    folder = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, 'servergamestart.bin'), 'rb') as stored:
        return i32(session_id or game_id()) + stored.read()[4:]


async def send_to_watchers(message):
    for user_id in GAME.get('watchers', ()):
        target = find_session(user_id)
        if target is not None:
            print('WATCHMOVE to=%d' % user_id, flush=True)
            await target.send(wire.Message(1000, message.user_id, message.value, message.payload,
                                           sub_type=message.sub_type, aux2=message.aux2))


async def tell_room(code, user):
    """A spectator's arrival or departure, as the game's status to every client: the room's
    game list counts the game's watchers."""
    for client in scenes.connected():
        await room.send(client, 1000, i32(game_id()) + i32(code) + i32(user) + i32(0) + u16(0)
                        + u16(0), sub_type=400)


async def watch_request(session, code):
    """A spectator's request about the game; False for another request."""
    watchers = GAME.setdefault('watchers', [])
    user = session.user_id
    if code == JOIN:
        if user not in watchers:
            watchers.append(user)
            await tell_room(SPECTATOR_JOINED, user)
        print('WATCHJOIN user=%d' % user, flush=True)
    elif code == LEAVE:
        if user in watchers:
            watchers.remove(user)
            await tell_room(SPECTATOR_LEFT, user)
        print('WATCHLEAVE user=%d' % user, flush=True)
    elif code == OBSERVERS:
        print('WATCHOBSERVERS', flush=True)
        await room.send(session, 1000, i32(len(watchers)) + b''.join(i32(w) for w in watchers),
                        sub_type=36, aux2=game_id())
    elif code == WHOLE_GAME:
        actions = GAME.get('actions', [])
        print('WATCHGAME moves=%d' % len(actions), flush=True)
        await room.send(session, 1000, start_position_record(), sub_type=17, aux2=game_id())
        for action in actions:
            await session.send(wire.Message(1000, action.user_id, action.value, action.payload,
                                            sub_type=action.sub_type, aux2=action.aux2))
    else:
        return False
    return True


def request(code, sender):
    return i32(game_id()) + i32(code) + i32(sender) + i32(0) + u16(0) + u16(0)


def move_action(ply, from_square, to_square, hundredths):
    """A game action of kind 5 with the move record: session id, the three move bytes, the
    time, the ply index, the flags and the engine information."""
    record = (i32(game_id()) + bytes([from_square, to_square, 0]) + i32(hundredths)
              + struct.pack('<hH', ply, 0) + i32(0))
    return (i32(-1) + i32(0) + i32(game_id()) + bytes(4) + i32(0) + i32(0) + i32(5) + i32(0)
            + record)


async def robot_answers(session, code):
    """The scene's player answers the client's handshake, moves and offers a draw."""
    robot = GAME['robot']
    answers = {400: 401, 411: 412}
    if code not in answers:
        return
    await session.send(wire.Message(1000, robot, session.user_id,
                                    request(answers[code], robot), sub_type=400))
    await asyncio.sleep(0.5)
    # e2-e4: squares numbered file by file from a1 = 0 (a2 = 1, b1 = 8).
    await session.send(wire.Message(1000, robot, session.user_id, move_action(0, 33, 35, 150),
                                    sub_type=200, aux2=game_id()))
    print('ROBOT MOVE e2e4', flush=True)
    await asyncio.sleep(0.5)
    await session.send(wire.Message(1000, robot, session.user_id, request(270, robot),
                                    sub_type=400))
    print('ROBOT DRAW OFFER', flush=True)


def judge_move(payload):
    """The move record inside a game action of kind 5, against the server's clock."""
    if len(payload) < 32 + 19:
        return
    kind = struct.unpack('<i', payload[24:28])[0]
    if kind != 5:
        return
    # The record: session id, the three move bytes, the time, the ply index, flags, engine.
    reported, ply = struct.unpack('<ih', payload[39:45])
    now = time.monotonic()
    measured = int((now - GAME.get('last', now)) * 100)
    GAME['last'] = now
    print('MOVE ply=%d reported=%d measured=%d' % (ply, reported, measured), flush=True)


def make_handler(earlier):
    async def routed(session, message):
        payload = message.payload or b''
        running = GAME and not GAME.get('over')
        if message.sub_type == 400 and len(payload) >= 12:
            game, code = struct.unpack('<ii', payload[:8])
            # A request of the scene's game is relayed also once the game is over: the
            # client whose flag fell sends its result and then its flag report (261).
            ended = GAME.get('over') and game == game_id() and code not in RESULTS
            if not running and not ended and code in PLAYED_CODES:
                print('REQUEST code=%d from=%d to=%d' % (code, message.user_id, message.value),
                      flush=True)
                return None
            spectator = session.user_id not in GAME.get('players', ())
            # A player back after a lost connection asks for the whole game as well (503).
            watching = spectator or code == WHOLE_GAME
            if GAME and game == game_id() and watching and await watch_request(session, code):
                return None
            if (running or ended) and game == game_id():
                print('REQUEST code=%d from=%d to=%d' % (code, message.user_id, message.value),
                      flush=True)
                if running and GAME.get('robot') == message.value:
                    await robot_answers(session, code)
                elif message.value != SERVER_ID:
                    await relay(message, message.value)
                if running and code in RESULTS:
                    await finish(code)
                return None
        if running and message.sub_type == 200:
            judge_move(payload)
            await relay(message, message.value)
            GAME.setdefault('actions', []).append(message)
            await send_to_watchers(message)
            return None
        if GAME.get('names') and message.sub_type == FOLLOW and len(payload) >= 4:
            followed = struct.unpack('<i', payload[:4])[0]
            if followed in GAME['players'] and session.user_id not in GAME['players']:
                print('FOLLOW user=%d' % followed, flush=True)
                await room.send(session, 1000, follow_status(followed), sub_type=FOLLOW_STATUS)
                return None
        if GAME.get('names') and message.sub_type == 15:
            # The room's game list holds the game for a client that asks after its start.
            session.listed_games = gamelist.game_list([listed_game()])
        if message.sub_type == 19 and len(payload) >= 4 + 28 + 12:
            switches, processors = struct.unpack('<ii', payload[24:32])
            activity, _, flags = struct.unpack('<iii', payload[32:44])
            print('REPORT switches=%d processors=%d activity=%d flags=%d'
                  % (switches, processors, activity, flags), flush=True)
            return None
        if message.sub_type == 401:
            print('MACHINE bytes=%d' % len(payload), flush=True)
            return None
        if earlier:
            return await earlier(session, message)
        return None
    return routed


async def list_game_for(client):
    """The game as a game added (routed 13), once to each client."""
    listed = GAME.setdefault('listed_to', set())
    if client.user_id in listed:
        return
    listed.add(client.user_id)
    await room.send(client, 1000, gamelist.game_item(listed_game()), sub_type=13)


def make_room_entry_handler(earlier):
    async def enter(session, message):
        result = await earlier(session, message) if earlier else None
        # A client entering the room while the game is known finds it in the game list.
        if GAME.get('names'):
            await list_game_for(session)
        return result
    return enter


def install_handler():
    """The scene sees the routed messages first; the other scenes' handlers follow. Its room
    entry follows the room scene's."""
    current = scenes.HANDLERS.get(1000)
    if getattr(current, 'servergames', False):
        return
    handler = make_handler(current)
    handler.servergames = True
    scenes.HANDLERS[1000] = handler
    scenes.HANDLERS[111] = make_room_entry_handler(scenes.HANDLERS.get(111))


@scenes.option
def add_options(parser):
    """No options of its own: called once every scene is loaded, it puts the scene's handler
    in front of the others'."""
    del parser
    install_handler()


async def wait_for_clients(count):
    """The logged-on clients once there are that many (within WAIT_FOR_SECOND seconds); None
    when they did not come."""
    for _ in range(int(WAIT_FOR_SECOND / 0.05)):
        if len(scenes.connected()) >= count:
            break
        await asyncio.sleep(0.05)
    players = scenes.connected()
    return players if len(players) >= count else None


@scenes.step('servergame')
async def servergame_step(session, argument):
    minutes, _, rest = argument.partition(':')
    increment, _, games = rest.partition(':')
    # The steps run on the first client's session: the game starts once a second one is in.
    players = await wait_for_clients(2)
    if players is None:
        return None
    first, second = players[0], players[1]
    # The second client's room entry comes first, so that its lobby stands when the game does.
    await asyncio.sleep(0.5)
    install_handler()
    SERIES.clear()
    SERIES.update(first=first, second=second, clock=(int(minutes), int(increment or 0)),
                  left=int(games or 1), next_id=GAME_ID)
    await start_series_game()
    return None


@scenes.step('opponentgames')
async def opponentgames_step(session, argument):
    minutes, _, increment = argument.partition(':')
    players = await wait_for_clients(3)
    if players is None:
        return None
    first, second, third = players[0], players[1], players[2]
    await asyncio.sleep(0.5)
    install_handler()
    SERIES.clear()
    SERIES.update(first=first, second=second, opponents=[third, second],
                  clock=(int(minutes), int(increment or 0)), left=3, next_id=GAME_ID)
    await start_series_game()
    return None


# The games of the servergame and opponentgames steps still to start, their players and
# clock, and the first player's opponents of the next games (each game takes the next).
SERIES = {}


async def start_series_game():
    """The next game of the series between its two clients, under a session id of its own."""
    first, second = SERIES['first'], SERIES['second']
    minutes, increment = SERIES['clock']
    SERIES['left'] -= 1
    game = SERIES['next_id']
    SERIES['next_id'] += 1
    GAME.clear()
    GAME.update(id=game, players=(first.user_id, second.user_id), last=time.monotonic(),
                names=(first.name, second.name), clock=(minutes, increment),
                started=time.time())
    print('START GAME %d' % game_id(), flush=True)
    for own in (first, second):
        await room.send(own, 1000, start_record(first, second, own, minutes, increment),
                        sub_type=10)
    for client in scenes.connected():
        await list_game_for(client)


async def next_series_game():
    """After a finished game of the series, the next one, while both clients are still in."""
    await asyncio.sleep(NEXT_GAME_PAUSE)
    if SERIES.get('opponents'):
        SERIES['second'] = SERIES['opponents'].pop(0)
    connected = scenes.connected()
    if SERIES['first'] in connected and SERIES['second'] in connected:
        await start_series_game()


@scenes.step('robotgame')
async def robotgame_step(session, argument):
    robot = room.find_player(int(argument))
    if robot is None:
        return None
    install_handler()
    GAME.clear()

    class Player:
        pass
    first = Player()
    first.user_id = int(argument)
    first.name = robot[0]
    GAME.update(players=(first.user_id, session.user_id), robot=first.user_id,
                last=time.monotonic())
    print('START GAME %d' % game_id(), flush=True)
    await room.send(session, 1000, start_record(first, session, session, 5, 0), sub_type=10)
    return None


@scenes.step('restartgame')
async def restartgame_step(session, argument):
    opponent = find_session(int(argument))
    if opponent is None:
        return None
    install_handler()
    GAME['players'] = (opponent.user_id, session.user_id)
    GAME['over'] = False
    await room.send(session, 1000, start_record(opponent, session, session, 5, 0), sub_type=11)
    return None
