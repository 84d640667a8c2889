"""The linked played games scene: a played server game (the played games scene) whose two
clients the server then asks to link directly (the peer links scene), so that the game's moves
and requests cross the direct link besides the server.

Steps:
  peergame:MIN:INC[:DELAY]  the played games scene's game of MIN minutes + INC seconds between
                            the first two logged-on clients; once it started, the first is asked
                            to listen for the second ("PEERREQUEST first second"). With DELAY
                            (milliseconds) the server holds each relayed game action back that
                            long, so that the copy over the direct link arrives first; each
                            relayed action is reported after the wait, just before it goes out
                            ("RELAY ply=P to=U")
  peerrobotgame:ID          the played games scene's robot game (the room's player with the user
                            id plays White against this client), with the robot's client played
                            by the scene as well: it listens on the loopback address and offers
                            it, with the link's token, to the client (50 from the robot), which
                            connects and says hello ("PEER HELLO from=U token=ok", or "bad" and
                            the link is closed). The robot answers the handshake through the
                            server, sends e2-e4 over the link ("PEER ROBOT MOVE e2e4") and, after
                            HOLD_SERVER_COPY seconds, the server's copy ("ROBOT MOVE e2e4"); it
                            answers the link's pings. What the client sends over the link is
                            reported: "PEER MOVE ply=P", "PEER REQUEST code=C"; its end:
                            "PEER CLOSED"
"""

import asyncio
import secrets
import struct
import time

import scenes
from scenes import peerlinks
from scenes import room
from scenes import servergames
import wire

# Milliseconds the relay of a game action waits (0: none).
RELAY_DELAY = {'ms': 0}
# The scene's end of the robot's direct link: its writer once the client linked.
ROBOT_LINK = {}
# Seconds the server's copy of the robot's move follows the copy over the link.
HOLD_SERVER_COPY = 3
# The peer link's message types: hello, ping and its answer.
PEER_HELLO = 2000
PEER_PING = 2001
PEER_PING_ANSWER = 2002
# The move record of the link (routed sub-type 12) and a session request (routed 400).
PEER_MOVE = 12
PEER_REQUEST = 400
# The server's message that passes a player's address offer on.
ADDRESS_OFFER = 50


def action_ply(payload):
    """The ply index of the move record inside a game action of kind 5, or -1."""
    if len(payload) < 32 + 19 or struct.unpack_from('<i', payload, 24)[0] != 5:
        return -1
    return struct.unpack_from('<h', payload, 43)[0]


def install_delay():
    """Puts the delayed relay of game actions in front of the played games scene's handler."""
    current = scenes.HANDLERS.get(1000)
    if getattr(current, 'peergames', False):
        return

    async def routed(session, message):
        payload = message.payload or b''
        if ROBOT_LINK and await robot_handshake(session, message):
            return None
        if RELAY_DELAY['ms'] > 0 and message.sub_type == 200 and servergames.GAME \
                and not servergames.GAME.get('over'):
            servergames.judge_move(payload)
            await asyncio.sleep(RELAY_DELAY['ms'] / 1000.0)
            print('RELAY ply=%d to=%d' % (action_ply(payload), message.value), flush=True)
            await servergames.relay(message, message.value)
            return None
        return await current(session, message)
    routed.peergames = True
    # The played games scene's handler stands behind this one: it is not put in front again.
    routed.servergames = True
    scenes.HANDLERS[1000] = routed


@scenes.step('peergame')
async def peergame_step(session, argument):
    minutes, _, rest = argument.partition(':')
    increment, _, delay = rest.partition(':')
    RELAY_DELAY['ms'] = int(delay or 0)
    await servergames.servergame_step(session, '%s:%s' % (minutes, increment or '0'))
    if not servergames.GAME:
        return None
    install_delay()
    await peerlinks.pair(1)
    return None


def link_send(message):
    writer = ROBOT_LINK.get('writer')
    # A link the client has closed takes nothing more.
    if writer is not None and not writer.is_closing():
        writer.write(wire.frame(message.pack(wire.INITIAL_FRAME_KEY)))


async def robot_link_session(reader, writer):
    """The robot's end of the direct link: the client's hello, its pings, moves and requests."""
    robot = servergames.GAME.get('robot', 0)
    try:
        while True:
            word = await reader.readexactly(4)
            length = wire.read_length(word)
            if length < 0 or length > wire.MAX_FRAME_BODY:
                break
            message = wire.Message.unpack(await reader.readexactly(length),
                                          wire.INITIAL_FRAME_KEY)
            if message is None:
                continue
            payload = message.payload or b''
            if message.type == PEER_HELLO:
                good = wire.Reader(payload).text() == ROBOT_LINK.get('token')
                print('PEER HELLO from=%d token=%s' % (message.user_id, 'ok' if good else 'bad'),
                      flush=True)
                if not good:
                    break
                ROBOT_LINK['writer'] = writer
                link_send(wire.Message(PEER_HELLO, robot, 0, wire.text(ROBOT_LINK['token'])))
            elif 'writer' not in ROBOT_LINK:
                break
            elif message.type == PEER_PING:
                link_send(wire.Message(PEER_PING_ANSWER, robot, 0))
            elif message.type == 1000 and message.sub_type == PEER_MOVE and len(payload) >= 13:
                print('PEER MOVE ply=%d' % struct.unpack_from('<h', payload, 11)[0], flush=True)
            elif message.type == 1000 and message.sub_type == PEER_REQUEST and len(payload) >= 8:
                print('PEER REQUEST code=%d' % struct.unpack_from('<i', payload, 4)[0],
                      flush=True)
    except (asyncio.IncompleteReadError, ConnectionError):
        pass
    ROBOT_LINK.pop('writer', None)
    writer.close()
    print('PEER CLOSED', flush=True)


def peer_move_record(ply, from_square, to_square, hundredths):
    """The move record as the link carries it: session id, the three move bytes, the time, the
    ply index, the flags and the engine information."""
    return (struct.pack('<i', servergames.game_id()) + bytes([from_square, to_square, 0])
            + struct.pack('<ihHi', hundredths, ply, 0, 0))


async def robot_handshake(session, message):
    """The robot answers the client's handshake through the server, then moves over the link
    first and through the server after; true when the message was the handshake."""
    payload = message.payload or b''
    robot = servergames.GAME.get('robot')
    if message.sub_type != 400 or len(payload) < 8 or message.value != robot:
        return False
    game, code = struct.unpack('<ii', payload[:8])
    answers = {400: 401, 411: 412}
    if game != servergames.game_id() or code not in answers:
        return False
    print('REQUEST code=%d from=%d to=%d' % (code, message.user_id, message.value), flush=True)
    await session.send(wire.Message(1000, robot, session.user_id,
                                    servergames.request(answers[code], robot), sub_type=400))
    # The moves follow beside the client's session, which goes on answering it meanwhile.
    scenes.background(robot_moves(session, robot))
    return True


async def robot_moves(session, robot):
    await asyncio.sleep(0.5)
    # e2-e4: squares numbered file by file from a1 = 0 (a2 = 1, b1 = 8).
    link_send(wire.Message(1000, robot, session.user_id, peer_move_record(0, 33, 35, 150),
                           sub_type=PEER_MOVE))
    print('PEER ROBOT MOVE e2e4', flush=True)
    await asyncio.sleep(HOLD_SERVER_COPY)
    await session.send(wire.Message(1000, robot, session.user_id,
                                    servergames.move_action(0, 33, 35, 150), sub_type=200,
                                    aux2=servergames.game_id()))
    print('ROBOT MOVE e2e4', flush=True)


@scenes.step('peerrobotgame')
async def peerrobotgame_step(session, argument):
    robot = room.find_player(int(argument))
    if robot is None:
        return None
    servergames.install_handler()
    install_delay()
    servergames.GAME.clear()
    ROBOT_LINK.clear()
    ROBOT_LINK['token'] = secrets.token_hex(16)

    class Player:
        pass
    first = Player()
    first.user_id = int(argument)
    first.name = robot[0]
    servergames.GAME.update(players=(first.user_id, session.user_id), robot=first.user_id,
                            last=time.monotonic())
    listener = await asyncio.start_server(robot_link_session, '127.0.0.1', 0)
    ROBOT_LINK['listener'] = listener
    port = listener.sockets[0].getsockname()[1]
    print('START GAME %d' % servergames.game_id(), flush=True)
    await room.send(session, 1000, servergames.start_record(first, session, session, 5, 0),
                    sub_type=10)
    await session.send(wire.Message(ADDRESS_OFFER, first.user_id, 1,
                                    peerlinks.network_address('127.0.0.1', port)
                                    + wire.text(ROBOT_LINK['token'])))
    print('PEER OFFER port=%d' % port, flush=True)
    return None
