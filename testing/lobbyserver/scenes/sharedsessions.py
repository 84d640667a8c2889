"""The shared sessions scene: a chairman's game session that other clients join, watch and
leave, written from the session requests and actions the clients send.

A session begins with its chairman's invitation (routed 400, code 520, to the invited user in
the record's extra field), which the server hands to the invited client. The server then keeps
the session's members:

  routed 400 code 3    join: the sender becomes an observer; every member gets the observer
                       list (routed 36, aux2 = session id: int32 count, the user ids)
  routed 400 code 405  leave: the others get the leave (routed 400, code 405, the leaver)
  routed 400 code 502  the sender gets the observer list
  routed 400 code 503  the game is asked for (reported only)
  routed 200, 21, 38   relayed to every other member of the session in arrival order
  routed 220           session actions: 0, 1 and 9 go to the observer in #3; 10 and 11 to
                       the chairman, and 11 makes the sender chairman and grants him the focus
                       (action 7); 14 kicks the observer in #3 (he and the others get his leave)

Steps:
  invite-from:ID   a player of the room (user ID, not connected) invites the client into his
                   session VIRTUAL_SESSION; once the client joins, the player's moves
                   VIRTUAL_MOVES follow as his game actions (routed 200), one a second

A stream request (type 850, payload: int32 session id) is answered with that session's
publishing point (type 851: the session id, flag 1, the point "board<ID>" on media.local).

Each handled message is reported ("INVITE", "JOIN", "LEAVE", "OBSERVERS", "GAME", "RELAY",
"SESSIONACTION", "KICK", "STREAM", "MOVE", "SESSIONCHAT").

A chat line (900) of the observers' kinds whose context id names a session goes to the
session's other members."""

import asyncio
import struct

import scenes
import wire
# The lobby chat's handler of 900 must be registered before this module takes it as the one it
# passes other lines to, whichever module imports this one first.
from scenes import chat, room

INVITE, JOIN, LEAVE, OBSERVERS, GAME = 520, 3, 405, 502, 503
RELAYED = (200, 21, 38)
# Session id: {'chairman': client or None, 'members': [clients]}; a session of a player who
# is not connected names him in 'player'.
SESSIONS = {}
VIRTUAL_SESSION = 3302
VIRTUAL_MOVES = ['e2e4', 'e7e5', 'g1f3']
# GameAction kind 4 (a move) and the mode it is added with (overwrite).
MOVE_ACTION, OVERWRITE = 4, 128


def i32(value):
    return struct.pack('<i', value)


def find_client(user_id):
    for client in scenes.connected():
        if client.user_id == user_id:
            return client
    return None


def participants(session_id):
    shared = SESSIONS.get(session_id)
    if not shared:
        return []
    chairman = [shared['chairman']] if shared['chairman'] else []
    return chairman + shared['members']


def square(name):
    return (ord(name[0]) - ord('a')) * 8 + ord(name[1]) - ord('1')


def move_action(session_id, index, move, reference):
    """A session game action record: index, fourth, session id, the reference move, the two
    spares, then the move action (kind, mode, from, to, special, promotion)."""
    ref = bytes([square(reference[:2]), square(reference[2:]), 0, 0]) if reference else bytes(4)
    return (i32(index) + i32(0) + i32(session_id) + ref + i32(0) + i32(0) + i32(MOVE_ACTION)
            + i32(OVERWRITE) + bytes([square(move[:2]), square(move[2:]), 0, 0]))


async def play_virtual_moves(client, session_id, player):
    reference = None
    for index, move in enumerate(VIRTUAL_MOVES):
        await asyncio.sleep(1)
        await client.send(wire.Message(1000, player, 1, move_action(session_id, index, move,
                                                                    reference),
                                       sub_type=200, aux2=session_id))
        print('MOVE session=%d %s' % (session_id, move), flush=True)
        reference = move


async def relay(client, message):
    await client.send(wire.Message(message.type, message.user_id, message.value,
                                   message.payload, sub_type=message.sub_type,
                                   aux2=message.aux2))


def status_change(code, session_id, user_id, extra=0):
    return i32(session_id) + i32(code) + i32(user_id) + i32(extra) + b'\x00' * 4


async def send_observers(client, session_id):
    members = SESSIONS.get(session_id, {}).get('members', [])
    payload = i32(len(members)) + b''.join(i32(member.user_id) for member in members)
    await room.send(client, 1000, payload, sub_type=36, aux2=session_id)


async def send_leave(session_id, user_id, clients):
    for client in clients:
        await room.send(client, 1000, status_change(LEAVE, session_id, user_id), value=1,
                        sub_type=400)


async def leave(session_id, client):
    shared = SESSIONS.get(session_id)
    if not shared or client not in shared['members']:
        return
    shared['members'].remove(client)
    await send_leave(session_id, client.user_id, participants(session_id))


async def session_request(client, payload):
    session_id, code, user_id, extra = struct.unpack('<iiii', payload[:16])
    if code == INVITE:
        SESSIONS.setdefault(session_id, {'chairman': client, 'members': []})
        print('INVITE session=%d user=%d' % (session_id, extra), flush=True)
        invited = find_client(extra)
        if invited:
            await room.send(invited, 1000, status_change(INVITE, session_id, user_id, extra),
                            value=1, sub_type=400)
        return True
    if session_id not in SESSIONS:
        return False
    if code == JOIN:
        if client not in participants(session_id):
            SESSIONS[session_id]['members'].append(client)
        print('JOIN session=%d user=%d' % (session_id, client.user_id), flush=True)
        for member in participants(session_id):
            await send_observers(member, session_id)
        player = SESSIONS[session_id].get('player')
        if player:
            scenes.background(play_virtual_moves(client, session_id, player))
    elif code == LEAVE:
        print('LEAVE session=%d user=%d' % (session_id, client.user_id), flush=True)
        await leave(session_id, client)
    elif code == OBSERVERS:
        print('OBSERVERS session=%d' % session_id, flush=True)
        await send_observers(client, session_id)
    elif code == GAME:
        print('GAME session=%d' % session_id, flush=True)
    else:
        return False
    return True


async def session_action(client, message):
    payload = message.payload or b''
    if len(payload) < 22:
        return
    kind = struct.unpack('<h', payload[:2])[0]
    first, second, third = struct.unpack('<iii', payload[2:14])
    session_id = message.aux2
    print('SESSIONACTION session=%d type=%d from=%d to=%d'
          % (session_id, kind, client.user_id, third), flush=True)
    shared = SESSIONS.get(session_id)
    if not shared:
        return
    if kind in (0, 1, 9):
        target = find_client(third)
        if target:
            await relay(target, message)
    elif kind in (10, 11):
        if shared['chairman']:
            await relay(shared['chairman'], message)
        if kind == 11 and client in shared['members']:
            shared['members'].remove(client)
            if shared['chairman']:
                shared['members'].append(shared['chairman'])
            shared['chairman'] = client
            granted = struct.pack('<h', 7) + i32(client.user_id) + b'\x00' * 16
            await room.send(client, 1000, granted, value=1, sub_type=220, aux2=session_id)
    elif kind == 14 and client is shared['chairman']:
        kicked = find_client(third)
        if kicked and kicked in shared['members']:
            print('KICK session=%d user=%d' % (session_id, third), flush=True)
            shared['members'].remove(kicked)
            await send_leave(session_id, third, participants(session_id) + [kicked])


@scenes.step('invite-from')
async def invite_from_step(session, argument):
    player = int(argument)
    SESSIONS[VIRTUAL_SESSION] = {'chairman': None, 'members': [], 'player': player}
    await room.send(session, 1000, status_change(INVITE, VIRTUAL_SESSION, player,
                                                 session.user_id), value=1, sub_type=400)


@scenes.handles(850)
async def stream_request(session, message):
    payload = message.payload or b''
    session_id = struct.unpack('<i', payload[:4])[0] if len(payload) >= 4 else 0
    print('STREAM session=%d' % session_id, flush=True)
    point = (wire.text('media.local') + wire.text('board%d' % session_id) + i32(0)
             + struct.pack('<h', 1) + i32(0) + i32(0) + struct.pack('<h', 0) + i32(1) + i32(0)
             + i32(0) + wire.text('') + i32(0))
    await room.send(session, 851, i32(session_id) + b'\x01' + point)


EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def routed(session, message):
    payload = message.payload or b''
    if message.sub_type == 400 and len(payload) >= 16:
        if await session_request(session, payload):
            return None
    elif message.sub_type in RELAYED and message.aux2 in SESSIONS:
        print('RELAY session=%d sub=%d from=%d' % (message.aux2, message.sub_type,
                                                   session.user_id), flush=True)
        for member in participants(message.aux2):
            if member is not session:
                await relay(member, message)
        return None
    elif message.sub_type == 220:
        await session_action(session, message)
        return None
    if EARLIER_ROUTED:
        return await EARLIER_ROUTED(session, message)
    return None


# Session chat: a line of the observers' kinds (0x4000, 0x20000) whose context id names a
# session goes to the session's other members.
SESSION_LINE = 0x4000 | 0x20000
EARLIER_CHAT = scenes.HANDLERS.get(900)


@scenes.handles(900)
async def session_chat(session, message):
    payload = message.payload or b''
    flags, _ = chat.line_flags_and_ids(payload)
    session_id = chat.context_id(payload)
    if flags & SESSION_LINE and session_id in SESSIONS:
        text = wire.Reader(payload).text()
        print('SESSIONCHAT session=%d user=%d text=%s' % (session_id, session.user_id, text),
              flush=True)
        others = [member for member in participants(session_id) if member is not session]
        await chat.forward(message, others)
        return None
    if EARLIER_CHAT:
        return await EARLIER_CHAT(session, message)
    return None
