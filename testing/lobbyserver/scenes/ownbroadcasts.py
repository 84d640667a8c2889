"""The own-broadcasts scene: a staff member's broadcasts of the last games of PGN files on the
many-boards window. Each start of a broadcast (routed 150, the broadcast record) is reported as
"STARTBROADCAST" followed by the record's texts (the players, the event) joined by "|".

With --broadcast-handover the server opens the broadcast as a game session of its own and
hands it to its broadcaster, as it hands a chairman his transmission: the broadcast record
(routed 151) with the new session's id and the user as broadcaster, asking for no game (the
session is new), reported as "BROADCAST HANDED session=N". Every other client in the
broadcaster's room is a viewer: he gets the same record announcing the broadcast ("BROADCAST
ANNOUNCED session=N to=U"), and the broadcast goes to the viewers who join it:
  request 500 (join) of the session: "BROADCAST JOIN user=U"; 501 (leave) ends it for him;
  request 503 (the whole game): the record of the start position (routed 17, as the played
  games scene sends it), then the broadcaster's game actions so far, "BROADCAST GAME
  actions=N";
  the broadcaster's game actions (routed 200) of the session go to every joined viewer,
  "BROADCAST ACTION to=U";
  the broadcaster's result (his request 0, 1 or 2 of the session) goes to every joined viewer
  as the session's status (routed 400, from user 0), then the finished code (3), "BROADCAST
  RESULT code=C";
  the broadcaster's stop (routed 152) ends it: every joined viewer gets the finished code (3)
  as the session's status (routed 400), "BROADCAST STOPPED session=N"."""

import re
import struct

import scenes
import wire

START_BROADCAST = 150
BROADCAST_ANNOUNCE = 151
SERVER_ID = 1
# The session ids of the broadcasts the server opens.
BROADCAST_SESSIONS = iter(range(8801, 1 << 30))
# The record's session part in front of the names: session id, room id, flags, the clock.
NAMES_AT = 4 + 4 + 4 + 16


@scenes.option
def add_options(parser):
    parser.add_argument('--broadcast-handover', action='store_true',
                        help='a started broadcast comes back to its broadcaster as his session')
    install_relay()


def install_relay():
    """The broadcasts' messages are seen before the scenes loaded later (whose handlers take
    every session request); the scenes that put their handler in front of all (servergames)
    hand these on."""
    inner = scenes.HANDLERS.get(1000)

    async def relayed(session, message):
        if await relay_broadcast(session, message):
            return None
        return await inner(session, message) if inner else None
    scenes.HANDLERS[1000] = relayed


def handed_over(payload, session_id, broadcaster):
    """The started broadcast's record as the server hands it back: its session id and
    broadcaster set, no request for the game."""
    if len(payload) < NAMES_AT:
        return None
    reader = wire.Reader(payload)
    reader.at = NAMES_AT
    reader.text()
    reader.text()
    if reader.at + 5 > len(payload):
        return None
    record = bytearray(payload)
    struct.pack_into('<i', record, 0, session_id)
    struct.pack_into('<i', record, reader.at, broadcaster)
    record[reader.at + 4] = 0
    return bytes(record)

EARLIER_ROUTED = scenes.HANDLERS.get(1000)
# The broadcasts handed over: session id -> their broadcaster, his game actions so far and the
# viewers who joined.
BROADCASTS = {}
STOP_BROADCAST = 152
GAME_ACTION = 200
SESSION_REQUEST = 400
JOIN, LEAVE, WHOLE_GAME = 500, 501, 503
GAME_RECORD = 17
FINISHED = 3
RESULTS = (0, 1, 2)


async def announce_to_viewers(broadcaster, record, session_id):
    BROADCASTS[session_id] = {'broadcaster': broadcaster.user_id, 'actions': [], 'viewers': []}
    room = getattr(broadcaster, 'room', None)
    for viewer in scenes.connected():
        if viewer is broadcaster or getattr(viewer, 'room', None) != room:
            continue
        print('BROADCAST ANNOUNCED session=%d to=%d' % (session_id, viewer.user_id), flush=True)
        await viewer.send(wire.Message(1000, SERVER_ID, viewer.user_id, record,
                                       sub_type=BROADCAST_ANNOUNCE, aux2=session_id))


def find_client(user_id):
    for client in scenes.connected():
        if client.user_id == user_id:
            return client
    return None


def status(session_id, code):
    """A status change of the session (routed 400): the id, the code, no user, no value."""
    return struct.pack('<iiii', session_id, code, 0, 0) + struct.pack('<HH', 0, 0)


async def tell_viewers(broadcast, session_id, codes):
    for user_id in broadcast['viewers']:
        viewer = find_client(user_id)
        if viewer is not None:
            for code in codes:
                await viewer.send(wire.Message(1000, SERVER_ID, 0, status(session_id, code),
                                               sub_type=SESSION_REQUEST))


async def broadcast_request(session, broadcast, session_id, code):
    """A viewer's request of a broadcast, or the broadcaster's result; False for another
    request."""
    viewers = broadcast['viewers']
    if session.user_id == broadcast['broadcaster']:
        if code not in RESULTS:
            return False
        print('BROADCAST RESULT code=%d' % code, flush=True)
        await tell_viewers(broadcast, session_id, (code, FINISHED))
        return True
    if code == JOIN:
        if session.user_id not in viewers:
            viewers.append(session.user_id)
        print('BROADCAST JOIN user=%d' % session.user_id, flush=True)
    elif code == LEAVE:
        if session.user_id in viewers:
            viewers.remove(session.user_id)
    elif code == WHOLE_GAME:
        print('BROADCAST GAME actions=%d' % len(broadcast['actions']), flush=True)
        from scenes import servergames
        await session.send(wire.Message(1000, SERVER_ID, session.user_id,
                                        servergames.start_position_record(session_id),
                                        sub_type=GAME_RECORD, aux2=session_id))
        for action in broadcast['actions']:
            await session.send(wire.Message(1000, action.user_id, session.user_id,
                                            action.payload, sub_type=GAME_ACTION,
                                            aux2=session_id))
    else:
        return False
    return True


async def relay_broadcast(session, message):
    """The broadcaster's game actions and stop, and the viewers' requests, of a broadcast the
    server handed over; False for any other message."""
    payload = message.payload or b''
    if message.sub_type == GAME_ACTION and message.aux2 in BROADCASTS:
        broadcast = BROADCASTS[message.aux2]
        if session.user_id != broadcast['broadcaster']:
            return False
        broadcast['actions'].append(message)
        for user_id in broadcast['viewers']:
            viewer = find_client(user_id)
            if viewer is not None:
                print('BROADCAST ACTION to=%d' % user_id, flush=True)
                await viewer.send(wire.Message(1000, session.user_id, user_id, payload,
                                               sub_type=GAME_ACTION, aux2=message.aux2))
        return True
    if message.sub_type == STOP_BROADCAST and message.aux2 in BROADCASTS:
        broadcast = BROADCASTS.pop(message.aux2)
        print('BROADCAST STOPPED session=%d' % message.aux2, flush=True)
        await tell_viewers(broadcast, message.aux2, (FINISHED,))
        return True
    if message.sub_type == SESSION_REQUEST and len(payload) >= 8:
        session_id, code = struct.unpack('<ii', payload[:8])
        if session_id in BROADCASTS:
            return await broadcast_request(session, BROADCASTS[session_id], session_id, code)
    return False


def record_texts(payload):
    """The readable texts of a record: runs of at least three printable characters."""
    return [text.decode('latin-1') for text in re.findall(rb'[\x20-\x7e]{3,}', payload)]


@scenes.handles(1000)
async def routed(session, message):
    if message.sub_type == START_BROADCAST:
        print('STARTBROADCAST ' + '|'.join(record_texts(message.payload or b'')), flush=True)
        if session.options.broadcast_handover:
            session_id = next(BROADCAST_SESSIONS)
            record = handed_over(message.payload or b'', session_id, session.user_id)
            if record is not None:
                print('BROADCAST HANDED session=%d' % session_id, flush=True)
                await session.send(wire.Message(1000, SERVER_ID, session.user_id, record,
                                                sub_type=BROADCAST_ANNOUNCE, aux2=session_id))
                await announce_to_viewers(session, record, session_id)
        return None
    if EARLIER_ROUTED:
        return await EARLIER_ROUTED(session, message)
    return None
