"""Chat and chat channels: chat lines (900) and typing notices (903) are routed between the
logged-on clients, and the channel requests (142 to 149) are answered from a small channel table.

Every chat, notice and channel message is reported with its room field, as
  CHAT type=T user=U value=V aux2=A payload=HEX
so that a test can compare what the client sent byte for byte.

Routing: a line to one player (the header's value) goes to the client of that user id; a line
with an id list (flag 0x10000) to each listed client; a room line (0x2000) and a channel line
(0x8000) to every other client (room lines only to those in the sender's room, channel lines
only to the channel's members). Typing notices go to the client of the header's value. The
receiver gets the message as it came, header and payload, except a room line, which a server
addresses to each receiver as it hands it on: the header's value is the receiver's id (the
header's user id stays the sender's). Room lines handed on are counted (ROOM_LINES).

Channels: --channel ID:NAME[:FLAGS] adds one (default: 50 to 56 named "Channel <id>");
142 answers with the list (141), 143 and 144 join and leave, 146 answers with the members (147),
148 creates a temporary channel of the next free id and sends it to every client as an addition
(141 of kind 1), 149 answers with that one channel as an addition.

Delivery probes (--probe): every message the scene hands to a client is followed by a round
trip request (10) whose user id is PROBE_BASE + N, and the scene reports
  DELIVER user=U type=T from=F n=N
(the receiver, the message's type and its header's user id) before it writes the message. The client answers the request (11, value PROBE_BASE + N) once it
has taken in everything received before it, so a test that waits for a line at the client can
end as soon as the answer came without it, rather than at its ceiling.

Steps (--then):
  say:NAME:TEXT       a private line to the client from the logged-on user NAME (or, when no
                      such client is connected, from the room player NAME of scenes/room.py,
                      else from the made-up user 7000 carrying the name)
  server:COLOUR:TEXT  a line of the server (user 1, flag 0x1000) in the colour to the client
  channels            the channel list (141) to every logged-on client
  counts:ID=N,...[:complete]  member counts (140), complete when asked
  damagedchat         chat lines cut short or lying about their lengths
  typing:NAME:VALUE   a typing notice (903) from the writer NAME, found as for say
"""

import struct

import scenes
import wire
from scenes import room

SERVER_ID = 1
STRANGER_ID = 7000
GROUP_FLAGS = 0x2000 | 0x4000 | 0x8000 | 0x20000
ROOM_LINE = 0x2000
CHANNEL_LINE = 0x8000
ID_LIST = 0x10000
TEMPORARY = 0x1

# id -> [name, flags, set of member user ids]
CHANNELS = {}


@scenes.option
def add_options(parser):
    parser.add_argument('--channel', action='append', default=[], help='ID:NAME[:FLAGS]')
    parser.add_argument('--probe', action='store_true',
                        help='follow every message handed to a client by a round trip request')


def report(line):
    print(line, flush=True)


def ensure_channels(options):
    if CHANNELS:
        return
    entries = options.channel or ['%d:Channel %d' % (k, k) for k in range(50, 57)]
    for entry in entries:
        parts = entry.split(':')
        flags = int(parts[2]) if len(parts) > 2 else 0
        CHANNELS[int(parts[0])] = [parts[1], flags, set()]


def report_message(message):
    report('CHAT type=%d user=%d value=%d aux2=%d payload=%s' % (
        message.type, message.user_id, message.value, message.aux2,
        (message.payload or b'').hex()))


def chat_line(text, flags=0, colour=15, sender_name=''):
    """A chat line's payload: text, weight, colour, spare, ping, flags, recipient count,
    context id, aux value, sender name."""
    return (wire.text(text) + struct.pack('<hhhhiiii', 400, colour, 0,
                                          1 if text == 'ping' else 0, flags, 1, 0, 0)
            + wire.text(sender_name))


def line_flags_and_ids(payload):
    """The flags of a chat line's payload and its id list (empty without flag 0x10000)."""
    data = wire.Reader(payload)
    data.text()
    data.at += 8
    flags = data.int32() & 0xFFFFFFFF
    data.at += 12
    data.text()
    ids = []
    if flags & ID_LIST:
        count = data.int32()
        ids = [data.int32() for _ in range(max(0, min(count, 1000)))]
    return flags, ids


def context_id(payload):
    data = wire.Reader(payload)
    data.text()
    data.at += 8 + 4 + 4
    return data.int32()


def channel_list_payload(channels, kind=0):
    body = struct.pack('<ihhi', len(channels), kind, 0, 0)
    for channel_id, (name, flags, members) in channels:
        body += wire.text(name) + struct.pack('<iiiihh', 0, channel_id, flags, len(members), 0, 0)
        body += struct.pack('<i', 0)
    return body


def session_of(user_id):
    for session in scenes.connected():
        if session.user_id == user_id:
            return session
    return None


def session_named(name):
    for session in scenes.connected():
        if session.name == name:
            return session
    return None


def writer_id(name):
    """The user id of the writer NAME: its client's, a room player's, or the made-up stranger's."""
    writer = session_named(name)
    if writer is not None:
        return writer.user_id
    for player in room.ROOM_PLAYERS + room.ENTERING:
        if player[0] == name:
            return player[1]
    return STRANGER_ID


PROBE_BASE = 90000
# The delivery probes sent so far.
PROBES = [0]


async def deliver(session, message):
    """The message to the client, followed by a delivery probe when probes are asked for."""
    if not session.options.probe:
        await session.send(message)
        return
    PROBES[0] += 1
    report('DELIVER user=%d type=%d from=%d n=%d' % (session.user_id, message.type,
                                                     message.user_id, PROBES[0]))
    await session.send(message)
    await session.send(wire.Message(10, PROBE_BASE + PROBES[0], session.user_id))


async def forward(message, receivers):
    for session in receivers:
        await deliver(session, wire.Message(message.type, message.user_id, message.value,
                                            message.payload, aux2=message.aux2))


# The room lines the scene handed on so far.
ROOM_LINES = [0]


async def forward_room_line(sender, message, receivers):
    """A room line to each receiver, addressed to him."""
    ROOM_LINES[0] += 1
    for session in receivers:
        await deliver(session, wire.Message(message.type, sender.user_id, session.user_id,
                                            message.payload, aux2=message.aux2))


@scenes.handles(900)
async def route_chat(session, message):
    report_message(message)
    flags, ids = line_flags_and_ids(message.payload or b'')
    others = [s for s in scenes.connected() if s is not session]
    if flags & CHANNEL_LINE:
        channel = CHANNELS.get(context_id(message.payload))
        members = channel[2] if channel else set()
        receivers = [s for s in others if s.user_id in members]
    elif flags & ROOM_LINE:
        room = getattr(session, 'room', None)
        await forward_room_line(session, message,
                                [s for s in others if getattr(s, 'room', None) == room])
        return
    elif flags & ID_LIST:
        receivers = [s for s in others if s.user_id in ids]
    else:
        receivers = [s for s in others if s.user_id == message.value]
    await forward(message, receivers)


@scenes.handles(903)
async def route_typing(session, message):
    report_message(message)
    receiver = session_of(message.value)
    if receiver is not None and receiver is not session:
        await forward(message, [receiver])


@scenes.handles(142, 143, 144, 145, 146, 148, 149)
async def channel_request(session, message):
    report_message(message)
    ensure_channels(session.options)
    data = wire.Reader(message.payload)
    if message.type == 142:
        await deliver(session, wire.Message(141, SERVER_ID, session.user_id,
                                            channel_list_payload(sorted(CHANNELS.items()))))
    elif message.type == 143:
        count = data.int32()
        for _ in range(max(0, min(count, 300))):
            channel = CHANNELS.get(data.int32())
            if channel:
                channel[2].add(session.user_id)
    elif message.type == 144:
        channel = CHANNELS.get(message.aux2)
        if channel:
            channel[2].discard(session.user_id)
    elif message.type == 146:
        channel = CHANNELS.get(message.aux2)
        members = sorted(channel[2]) if channel else []
        ids = struct.pack('<i', len(members)) + b''.join(struct.pack('<i', m) for m in members)
        empty = struct.pack('<i', 0)
        await deliver(session, wire.Message(147, SERVER_ID, session.user_id,
                                            struct.pack('<i', message.aux2) + ids + empty + empty
                                            + wire.text(channel[0] if channel else '')))
    elif message.type == 148:
        name = data.text()
        new_id = max(CHANNELS) + 1 if CHANNELS else 100
        CHANNELS[new_id] = [name, TEMPORARY, {session.user_id}]
        report('CREATED %d %s' % (new_id, name))
        payload = channel_list_payload([(new_id, CHANNELS[new_id])], kind=1)
        for receiver in scenes.connected():
            await deliver(receiver, wire.Message(141, SERVER_ID, receiver.user_id, payload))
    elif message.type == 149:
        wanted = data.int32()
        if wanted in CHANNELS:
            payload = channel_list_payload([(wanted, CHANNELS[wanted])], kind=1)
            await deliver(session, wire.Message(141, SERVER_ID, session.user_id, payload))


@scenes.step('say')
async def say(session, argument):
    name, _, text = argument.partition(':')
    await deliver(session, wire.Message(900, writer_id(name), session.user_id,
                                        chat_line(text, 0, 15, name)))


@scenes.step('server')
async def server_line(session, argument):
    colour, _, text = argument.partition(':')
    await deliver(session, wire.Message(900, SERVER_ID, session.user_id,
                                        chat_line(text, 0x1000, int(colour or 15))))


@scenes.step('channels')
async def send_channels(session, argument):
    ensure_channels(session.options)
    payload = channel_list_payload(sorted(CHANNELS.items()))
    for receiver in scenes.connected():
        await deliver(receiver, wire.Message(141, SERVER_ID, receiver.user_id, payload))


@scenes.step('counts')
async def send_counts(session, argument):
    pairs, _, complete = argument.partition(':')
    triples = []
    for pair in filter(None, pairs.split(',')):
        channel_id, _, count = pair.partition('=')
        triples.append((int(channel_id), int(count)))
    body = struct.pack('<i', len(triples))
    for channel_id, count in triples:
        body += struct.pack('<iii', channel_id, count, 0)
    body += struct.pack('<Bi', 1 if complete == 'complete' else 0, 0)
    await deliver(session, wire.Message(140, SERVER_ID, session.user_id, body))


@scenes.step('typing')
async def typing(session, argument):
    name, _, value = argument.partition(':')
    await deliver(session, wire.Message(903, writer_id(name), session.user_id,
                                        struct.pack('<i', int(value))))


# Chat lines a broken server might send: a text longer than the payload, a negative length, a
# payload of one byte, and a good line behind them.
DAMAGED_LINES = [
    struct.pack('<i', 100000) + b'abc',
    struct.pack('<i', -5) + b'abcdefgh',
    b'\x01',
]


@scenes.step('damagedchat')
async def damaged_chat(session, argument):
    for payload in DAMAGED_LINES:
        await deliver(session, wire.Message(900, STRANGER_ID, session.user_id, payload))
    await deliver(session, wire.Message(900, SERVER_ID, session.user_id,
                                        chat_line('after the damage', 0x1000)))
