"""The room tree and the rooms clients move between, the relays between clients in a room and
the start of their games; active with --rooms (the log-on then names room ROOM_TO_ENTER).

Handled messages (each reported):
  110 the room tree below a root ("ROOMTREE root"): the room list 113 of every room
  118 one room ("ROOMINFO id"): a room list 113 holding it, or none when unknown
  111 entering a room ("ENTER id"): the room's client list 102 and its welcome page 116 to the
      client, the client's arrival (100) to the others in that room and its departure (101) to
      those of the room it left
  103 a status record ("STATUS id state"), relayed to the others in the room
  31, 32 a player ping and its answer, relayed to the player the value names ("PING a b")
  routed 15 the room data request ("ROOMDATA room")
Challenges between clients (routed 1) are relayed by scenes/room.py through relay_challenge
below; an accepted one (state 2) starts the game: both players get the start record (routed
10, "START session first second").

Steps:
  upgrade:URL,VERSION,SHA256  the upgrade offer 29 (package address, version, no libraries,
                              the package's digest)
  crowd:PLAYERS,STATUS,CHALLENGES  a room of that many players, status records and challenge
                              changes in one go (the lobby's room benchmark)
  visitor:NAME                once the client is in a room, a player of that name (no
                              connection; the scene speaks for him) enters it
  visitor-challenge:NAME      the visitor challenges the client; the client's acceptance starts
                              their game
With --rooms the steps run beside the client's requests, which the room tree needs; with
--event-hall the Main Hall the log-on names is an event room (room flag 0x2000) in every room
list the server sends: its director's players register there. (As a step it could come after
the client's first room list, when the client's first messages reach the server together.)
"""

import asyncio
import struct

import scenes
import wire

SERVER_ID = 1
ROOM_TO_ENTER = 10
# Name, kind, room id, welcome page, folder word, category word, word 2, flags.
ROOMS = [
    ('Ardenix Server', 0, 1, '', 1, 0, 1, 0x818),
    ('Main Hall', 0, 10, 'Welcome to the Main Hall of the Ardenix test server.', 0, 0, 1, 0x81A),
    ('Blitz Corner', 0, 11, 'Welcome to the Blitz Corner.', 0, 0, 1, 0x818),
    ('Event Hall', 0, 12, 'The Event Hall.', 0, 0, 1, 0x818 | 0x2000),
]
ROOM_IDS = {room[2]: room for room in ROOMS}
next_session = [9000]


@scenes.option
def add_options(parser):
    parser.add_argument('--rooms', action='store_true',
                        help='serve the room tree; the log-on names the Main Hall')
    parser.add_argument('--event-hall', action='store_true',
                        help='the Main Hall is an event room (room flag 0x2000)')


def i32(value):
    return struct.pack('<i', value)


def u32(value):
    return struct.pack('<I', value & 0xFFFFFFFF)


def room_record(room, count=0):
    """A room of the list: name, kind, id, welcome page, folder, category word, word 2, flags,
    word 3, user count, two shorts, then a block of the extra text, no media servers and
    word 4."""
    name, kind, room_id, welcome, folder, category, word2, flags = room
    extension = wire.text('') + i32(0) + i32(0)
    return (wire.text(name) + i32(kind) + i32(room_id) + wire.text(welcome) + i32(folder)
            + i32(category) + i32(word2) + u32(flags) + i32(0) + i32(count)
            + struct.pack('<hh', 0, 0) + i32(len(extension)) + extension)


def room_list(rooms):
    return (i32(len(rooms)) + i32(0) + i32(0)
            + b''.join(room_record(room, members_count(room[2])) for room in rooms))


def members(room_id, but=None):
    return [other for other in scenes.connected()
            if getattr(other, 'room', None) == room_id and other is not but]


def members_count(room_id):
    """The room's players as a server counts them: its clients and the scene's visitors."""
    visitors = [visitor for visitor in VISITORS.values() if visitor.room == room_id]
    return len(members(room_id)) + len(visitors)


async def send(session, kind, payload=b'', value=0, aux2=0, sub_type=0, user_id=SERVER_ID):
    await session.send(wire.Message(kind, user_id, value, payload, sub_type=sub_type,
                                    aux2=aux2))


def client_of(session):
    import scenes.room as room
    return room.own_player(session)


def client_list(sessions, flag=None):
    import scenes.room as room
    return room.client_list([client_of(other) for other in sessions], flag)


@scenes.handles(110)
async def room_tree(session, message):
    print('ROOMTREE %d' % message.aux2, flush=True)
    mark_event_hall(session.options)
    if session.options.rooms:
        await send(session, 113, room_list(ROOMS))


@scenes.handles(118)
async def room_info(session, message):
    print('ROOMINFO %d' % message.aux2, flush=True)
    mark_event_hall(session.options)
    room = ROOM_IDS.get(message.aux2)
    await send(session, 113, room_list([room] if room else []))


@scenes.handles(111)
async def enter_room(session, message):
    room_id = message.aux2
    print('ENTER %d' % room_id, flush=True)
    old = getattr(session, 'room', None)
    session.room = room_id
    if old is not None and old != room_id:
        for other in members(old):
            await send(other, 101, i32(1) + i32(session.user_id), aux2=old)
    room = ROOM_IDS.get(room_id)
    if room is None or room[4] != 0:
        return
    await send(session, 102, client_list(members(room_id)), aux2=room_id)
    await send(session, 116, i32(room_id) + wire.text(room[3]))
    for other in members(room_id, but=session):
        await send(other, 100, client_list([session], flag=0), aux2=room_id)


@scenes.handles(103)
async def status(session, message):
    payload = message.payload or b''
    state = struct.unpack('<I', payload[12:16])[0] if len(payload) >= 16 else 0
    print('STATUS %d %#x' % (session.user_id, state), flush=True)
    for other in members(getattr(session, 'room', None), but=session):
        await other.send(wire.Message(103, SERVER_ID, 0, payload))


def find_session(user_id):
    for other in scenes.connected():
        if other.user_id == user_id:
            return other
    return None


@scenes.handles(31, 32)
async def ping(session, message):
    print('PING %d %d' % (session.user_id, message.value), flush=True)
    target = find_session(message.value)
    if target is not None:
        await target.send(wire.Message(message.type, session.user_id, target.user_id))


def start_record(session_id, room_id, first, second, own_id):
    """A game's start (routed 10): the session part (ids, flags rated and timed, 3 min + 2 s,
    the names), the start fields and the server's block."""
    clock = i32(3) + i32(2) + struct.pack('<hh', 0, 0) + i32(0)
    session_part = (i32(session_id) + i32(room_id) + u32(0x3) + clock + wire.text(first.name)
                    + wire.text(second.name))
    fields = (i32(session_id) + i32(first.user_id) + i32(second.user_id) + i32(own_id)
              + bytes([0]) + i32(0) + i32(0))
    extension = struct.pack('<hhi', 0, 0, 0)
    return session_part + fields + i32(len(extension)) + extension


async def relay_challenge(session, message, state, challenger, target):
    """Hands a client's challenge record to the client it names; an accepted one starts the
    game for both."""
    addressee = find_session(message.value)
    visitor = VISITORS.get(message.value)
    if addressee is None and visitor is not None and state == 2:
        # The visitor takes the acceptance: the game starts for the client.
        next_session[0] += 1
        print('START %d %d %d' % (next_session[0], visitor.user_id, session.user_id), flush=True)
        await send(session, 1000, start_record(next_session[0], visitor.room, visitor, session,
                                               session.user_id), value=session.user_id,
                   sub_type=10)
        return
    if addressee is None:
        return
    await addressee.send(wire.Message(1000, session.user_id, addressee.user_id,
                                      message.payload, sub_type=1))
    if state != 2:
        return
    first = find_session(challenger)
    second = find_session(target)
    if first is None or second is None:
        return
    next_session[0] += 1
    room_id = getattr(first, 'room', 0) or 0
    print('START %d %d %d' % (next_session[0], first.user_id, second.user_id), flush=True)
    for player in (first, second):
        await send(player, 1000, start_record(next_session[0], room_id, first, second,
                                              player.user_id), value=player.user_id,
                   sub_type=10)


class Visitor:
    """A player of the room who is no connection: the scene speaks for him."""

    def __init__(self, name, user_id, room_id):
        self.name = name
        self.user_id = user_id
        self.room = room_id


VISITORS = {}


def visitor_record(visitor):
    import scenes.room as room
    latitude, longitude, nation = 41.9, 12.5, 70
    return (visitor.name, visitor.user_id, 5, 0, {1: 2310, 0: 2250, 2: 2200}, latitude, longitude,
            nation, 0x0A10, 0x0, '')


async def wait_until_entered(session):
    for _ in range(600):
        if getattr(session, 'room', None) is not None and ROOM_IDS.get(session.room, (0,) * 5)[4] == 0:
            return True
        await asyncio.sleep(0.05)
    return False


EVENT_ROOM = 0x2000
FLAGS_FIELD = 7


def mark_event_hall(options):
    """With --event-hall, the room the log-on names gets the event room's flag, before any
    room list goes out."""
    if not options.event_hall:
        return
    for index, entry in enumerate(ROOMS):
        if entry[2] == ROOM_TO_ENTER:
            hall = entry[:FLAGS_FIELD] + (entry[FLAGS_FIELD] | EVENT_ROOM,)
            ROOMS[index] = hall
            ROOM_IDS[entry[2]] = hall


@scenes.step('visitor')
async def visitor_arrives(session, argument):
    """visitor:NAME: once the client is in a room, a player of that name enters it."""
    import scenes.room as room
    if not await wait_until_entered(session):
        return None
    visitor = Visitor(argument, 8000 + len(VISITORS) + 1, session.room)
    VISITORS[visitor.user_id] = visitor
    print('VISITOR %s id=%d room=%d' % (visitor.name, visitor.user_id, visitor.room), flush=True)
    await send(session, 100, room.client_list([visitor_record(visitor)], flag=0),
               aux2=visitor.room)
    return None


@scenes.step('visitor-challenge')
async def visitor_challenges(session, argument):
    """visitor-challenge:NAME: the visitor challenges the client (3 minutes and 2 s)."""
    import scenes.room as room
    for visitor in VISITORS.values():
        if visitor.name == argument:
            await send(session, 1000, room.challenge(1, visitor.user_id, session.user_id,
                                                     visitor.user_id),
                       value=session.user_id, sub_type=1, user_id=visitor.user_id)
            print('VISITOR CHALLENGE %d' % visitor.user_id, flush=True)
    return None


@scenes.step('upgrade')
async def upgrade(session, argument):
    address, version, digest = argument.rsplit(',', 2)
    await send(session, 29, wire.text(address) + i32(int(version)) + wire.text('')
               + wire.text(digest))


def crowd_player(index):
    """A player of the crowd: rank, ratings, place and connection spread over the crowd."""
    return ('crowd%04d' % index, 20000 + index, index % 8, 0,
            {1: 1200 + (index * 37) % 1500, 0: 1100 + (index * 53) % 1400, 2: 0},
            40.0 + index % 20, -5.0 + index % 30, 1 + index % 200, (index % 40) << 8 | index % 200,
            0x400, '')


@scenes.step('crowd')
async def crowd(session, argument):
    """crowd:PLAYERS,STATUS,CHALLENGES: a room (102, room id 0) of the user and that many
    players, then that many status records (103) of them and that many challenge changes
    (routed 1: new, updated and withdrawn in turn), written in one go."""
    import scenes.room as room
    players, statuses, challenges = (int(part) for part in argument.split(','))
    crowd_list = [room.own_player(session)] + [crowd_player(k) for k in range(players)]
    frames = [wire.Message(102, SERVER_ID, 0, room.client_list(crowd_list), aux2=0)]
    for k in range(statuses):
        state = 0x4 if k % 4 == 0 else 0x400
        record = struct.pack('<ihhiI', 0x1, 0, 0, 20000 + (k * 13) % players, state)
        frames.append(wire.Message(103, SERVER_ID, k + 1, record))
    for k in range(challenges):
        challenger = 20000 + (k * 7) % players
        state = (1, 5, 4)[k % 3]
        frames.append(wire.Message(1000, SERVER_ID, session.user_id,
                                   room.challenge(state, challenger, session.user_id,
                                                  challenger), sub_type=1))
    await session.send_all(frames)
    print('CROWD SENT %d' % len(frames), flush=True)


# The player counts of the room tree (117, "ROOMCOUNTS"): a full count report 114 of every
# room (n triples of room id, players and a word, then a closing word), the folders' counts
# those of the rooms below them.
ROOM_COUNTS = {10: 7, 11: 3, 12: 0}


def count_report(counts):
    return (i32(len(counts)) + b''.join(i32(room) + i32(count) + i32(0)
                                        for room, count in counts) + i32(0))


@scenes.handles(117)
async def room_counts(session, message):
    print('ROOMCOUNTS', flush=True)
    counts = [(room_id, ROOM_COUNTS.get(room_id, 0) + members_count(room_id))
              for room_id in ROOM_IDS]
    await send(session, 114, count_report(counts))
