"""Events: the messages of invited events (server tournaments and simultaneous exhibitions)
that travel as routed containers (type 1000). Each is reported as
  EVENT sub=N from=SENDER to=RECEIVER bytes=LENGTH
and a message addressed to a logged-on client (its header value) is passed on to that client
with the sender's user id in the header, as the server does between the director and his
players. An announcement (sub-type 23, to the server) is reported with its fields as
  ANNOUNCE text=TEXT tail=N category=C type=T
and a tournament record (sub-type 44) with its length and the name of its organiser as
  TOURNAMENT bytes=LENGTH
A room text the director sends (type 115) is reported with its length.
A simul master's board start (sub-type 31, or 32 for a reconnect) opens the board's game as
the server does: the game gets a session id of its own and its start (sub-type 10, the start
record with the server's block behind it, naming the receiver as its own player) goes to both
players; it is reported as
  SIMULSTART sub=N session=ID white=NAME black=NAME
From then on the scene relays the board games' session requests (routed 400) and game actions
(routed 200) between the two players, reported as
  SIMULREQUEST code=C session=ID from=U to=V
  SIMULMOVE session=ID from=U to=V
and plays a participant who is no logged-on client (a player of the room scene) as far as the
start: it answers the master's handshake for him.
The sub-types are those of the event messages: 10 and 11 (invitation and answer), 22 (a
director's request to start a tournament game), 23 (the announcement), 25, 29 to 32, 35 (clear), 37 and 44 (the tournament record).
"""

import struct

import scenes
import wire

EVENT_KINDS = {10, 11, 22, 23, 25, 29, 30, 31, 32, 35, 37, 44}
SERVER_ID = 1

# Routed messages of other kinds go to the handler a scene before this one registered.
EARLIER_ROUTED = scenes.HANDLERS.get(1000)


def announcement_fields(payload):
    """The text of the chat record that opens an announcement, and the three words behind it."""
    reader = wire.Reader(payload)
    text = reader.text()
    # weight, colour, spare, isPing (16 bits each), flags, recipient count, context, aux (32
    # bits each), then the sender's name.
    reader.at += 4 * 2 + 4 * 4
    reader.text()
    words = []
    while len(words) < 3 and reader.at + 4 <= len(reader.data):
        words.append(reader.int32())
    return text, words


@scenes.handles(1000)
async def routed_event(session, message):
    if message.sub_type not in EVENT_KINDS:
        if EARLIER_ROUTED is not None:
            return await EARLIER_ROUTED(session, message)
        return None
    payload = message.payload or b''
    print('EVENT sub=%d from=%d to=%d bytes=%d' % (message.sub_type, session.user_id,
                                                    message.value, len(payload)), flush=True)
    if message.sub_type == 23:
        text, words = announcement_fields(payload)
        words += [0] * (3 - len(words))
        print('ANNOUNCE text=%s tail=%d category=%d type=%d' % (text, *words), flush=True)
        return None
    if message.sub_type == 44:
        print('TOURNAMENT bytes=%d' % len(payload), flush=True)
    if message.sub_type in (31, 32):
        await start_simul_board(message)
        return None
    for other in scenes.connected():
        if other is not session and other.user_id == message.value:
            await other.send(wire.Message(1000, session.user_id, message.value, payload,
                                          sub_type=message.sub_type, aux2=message.aux2))
    return None


@scenes.handles(115)
async def room_text(session, message):
    """A director's room text (the event's invitation page or its cross table), reported as
      ROOMTEXT from=SENDER bytes=LENGTH"""
    print('ROOMTEXT from=%d bytes=%d' % (session.user_id, len(message.payload or b'')),
          flush=True)
    return None


# Session ids of the simul games the server opens.
SIMUL_SESSIONS = iter(range(9001, 1 << 30))
# The start record's session part in front of the names: session id, room id, flags, clock.
SESSION_FIXED = 4 + 4 + 4 + 16
# Behind the names: session id, first and second player id, own id, mode flag, two values.
START_FIXED = 4 + 4 + 4 + 4 + 1 + 4 + 4
# Flags of a start that carries a game body or rating stakes, which a simul start never has.
START_EXTRAS = 0x200 | 0x2000


def simul_start_fields(payload):
    """The flags, the two names, the two player ids and the length of the start record at the
    front of a simul board start; None when it is cut short."""
    if len(payload) < SESSION_FIXED:
        return None
    reader = wire.Reader(payload)
    reader.at = 8
    flags = reader.int32()
    reader.at = SESSION_FIXED
    white = reader.text()
    black = reader.text()
    names_end = reader.at
    if names_end + START_FIXED > len(payload):
        return None
    first_id, second_id = struct.unpack_from('<ii', payload, names_end + 4)
    return flags, white, black, first_id, second_id, names_end + START_FIXED


async def start_simul_board(message):
    fields = simul_start_fields(message.payload or b'')
    if fields is None:
        return
    flags, white, black, first_id, second_id, record_end = fields
    if flags & START_EXTRAS:
        return
    session_id = next(SIMUL_SESSIONS)
    SIMUL_GAMES[session_id] = (first_id, second_id)
    install_simul_relay()
    record = bytearray(message.payload[:record_end])
    struct.pack_into('<i', record, 0, session_id)
    struct.pack_into('<i', record, record_end - START_FIXED, session_id)
    # The server's block: two 16-bit and one 32-bit extension, all 0.
    record += struct.pack('<ihhi', 8, 0, 0, 0)
    print('SIMULSTART sub=%d session=%d white=%s black=%s' % (message.sub_type, session_id,
                                                              white, black), flush=True)
    for other in scenes.connected():
        if other.user_id in (first_id, second_id):
            # Each player's start names him as its own player, as the server sends it: the
            # master's request names the master.
            own = bytearray(record)
            struct.pack_into('<i', own, record_end - START_FIXED + 12, other.user_id)
            await other.send(wire.Message(1000, SERVER_ID, other.user_id, bytes(own),
                                          sub_type=10))


# The simul games opened: session id -> (first player's id, second player's id).
SIMUL_GAMES = {}
# The handshakes of a played game: White's and Black's, and White's answer.
HANDSHAKE_WHITE = 400
HANDSHAKE_WHITE_ANSWER = 401
HANDSHAKE_BLACK = 411


def client_of(user_id):
    for other in scenes.connected():
        if other.user_id == user_id:
            return other
    return None


def request_record(session_id, code, sender):
    return struct.pack('<iiiiHH', session_id, code, sender, 0, 0, 0)


async def answer_for_participant(sender, participant, session_id, code):
    """The scripted participant's side of the start: White's handshake is answered, Black's
    is met with White's own."""
    reply = {HANDSHAKE_WHITE: HANDSHAKE_WHITE_ANSWER, HANDSHAKE_BLACK: HANDSHAKE_WHITE}.get(code)
    if reply is None:
        return
    await sender.send(wire.Message(1000, participant, sender.user_id,
                                   request_record(session_id, reply, participant),
                                   sub_type=400, aux2=session_id))


def install_simul_relay():
    """Puts the relay of the simul games in front of the routed handlers, once: the scenes
    loaded after this one have put theirs in place by the time a simul starts."""
    current = scenes.HANDLERS.get(1000)
    if getattr(current, 'simul_relay', False):
        return

    async def routed(session, message):
        game = SIMUL_GAMES.get(message.aux2)
        payload = message.payload or b''
        if game is None or message.sub_type not in (200, 400) or session.user_id not in game:
            return await current(session, message) if current else None
        target = message.value
        if message.sub_type == 400 and len(payload) >= 8:
            code = struct.unpack_from('<i', payload, 4)[0]
            print('SIMULREQUEST code=%d session=%d from=%d to=%d'
                  % (code, message.aux2, session.user_id, target), flush=True)
        else:
            code = None
            print('SIMULMOVE session=%d from=%d to=%d' % (message.aux2, session.user_id, target),
                  flush=True)
        other = client_of(target)
        if other is not None:
            await other.send(wire.Message(1000, session.user_id, target, payload,
                                          sub_type=message.sub_type, aux2=message.aux2))
        elif code is not None and target in game:
            await answer_for_participant(session, target, message.aux2, code)
        return None

    routed.simul_relay = True
    scenes.HANDLERS[1000] = routed
