"""The room scene: a room of players, their challenges and seeks, rank requirements, friends and
foes, name requests and route-trace reports, written from the records' layouts.

Steps:
  room           the room's client list (102, room id 0) of the logged-on user and the players
                 of ROOM_PLAYERS, then the rank requirements (153)
  entered:NAME   one more player enters (100): the player of ENTERING with that name
  left:ID        the player with the user id leaves (101)
  challenge:ID   a challenge (routed sub-type 1, state 1) from the player with the user id to the
                 logged-on user: 3 minutes and 2 seconds, rated
  seek:ID        an open seek (state 7, to the server's id 1) of the player with the user id
  room-damaged   client lists and a challenge whose records are cut short or lie about their
                 lengths, then a good list of one player
  infopage       the room's page (116) as HTML text (INFO_PAGE)

Handled messages (each reported): friends 150 ("FRIENDS n name,name"), foes 152 ("FOES ..."),
name requests (routed 504, answered with the names of ROOM_PLAYERS and NAMED, "NAMES id,id"),
challenges sent by the client (routed 1, "CHALLENGE state=S from=F to=T") and route-trace hops
(911, "TRACE address")."""

import os
import struct

import scenes
import wire
from scenes import lobbystaff

SERVER_ID = 1
ROOM_ID = 0
PAYLOADS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'payloads')

# Name, user id, rank code, rank extra bits, ratings by category index (index 1 is the first
# rating column), latitude, longitude, nation, connection word (lag units of 30 ms in the high
# byte), state word, status text.
ROOM_PLAYERS = [
    ('Fenna', 7001, 2, 0x1, {1: 1480, 0: 1510, 2: 1400}, 52.37, 4.9, 103, 0x0305, 0x0, 'hi all'),
    ('Orlanda', 7002, 5, 0x0, {1: 2310, 0: 2250, 2: 2200}, 41.9, 12.5, 70, 0x0A10, 0x0, ''),
    ('Grimbald', 7003, 4, 0x0, {1: 2450, 0: 2380, 2: 0}, 40.42, -3.7, 43, 0x2840, 0x0, ''),
    ('Ludo', 7004, 0, 0x0, {1: 0, 0: 0, 2: 0}, 0.0, 0.0, 0, 0x0002, 0x0, 'guest'),
    ('Maren', 7005, 6, 0x2, {1: 2005, 0: 1990, 2: 1850}, 59.33, 18.06, 134, 0x0608, 0x0, ''),
    ('Tobias', 7006, 1, 0x0, {1: 1210, 0: 1150, 2: 0}, 47.37, 8.54, 135, 0x1520, 0x0, 'blitz?'),
    ('Vesna', 7007, 3, 0x40, {1: 1795, 0: 1820, 2: 1760}, 45.81, 15.98, 33, 0x0304, 0x0, ''),
    ('Ramon', 7008, 9, 0x0, {1: 1700, 0: 0, 2: 0}, 41.39, 2.17, 43, 0xFF90, 0x0, ''),
]
ENTERING = [
    ('Quirin', 7010, 3, 0x0, {1: 1655, 0: 1600, 2: 0}, 50.94, 6.96, 53, 0x0406, 0x0, ''),
]
# Players who are not in the room but whose names a request may ask for.
NAMED = {4711: 'Tessa', 815: 'Arvid', 42: 'Mirela'}
# The position of the logged-on user.
OWN_POSITION = (53.55, 9.99, 53)


def i32(value):
    return struct.pack('<i', value)


def u32(value):
    return struct.pack('<I', value & 0xFFFFFFFF)


def u16(value):
    return struct.pack('<H', value & 0xFFFF)


def f32(value):
    return struct.pack('<f', value)


def block(content=b''):
    return i32(len(content)) + content


def ratings(categories):
    """The rating set: category 0 (32 bits), 5 and 10 (16 bits), 1, 6, 2, 7, 3, 8, 4, 9 (32
    bits, low 12 bits), then the count of extension bytes."""
    words = [categories.get(index, 0) for index in range(11)]
    data = i32(words[0]) + u16(words[5]) + u16(words[10])
    for index in (1, 6, 2, 7, 3, 8, 4, 9):
        data += i32(words[index] & 0xFFF)
    return data + i32(0)


# The players whose first flag word marks them as taking thalers payments (thalers.py's
# --payable).
PAYABLE = set()


def client_record(player):
    """A chess client record: user id, state bits, rank word, option bits, two spare bytes, a
    16-bit spare, the connection word, name and status text; then the rating, title flags, the
    full state word, the position, two flag words and the ratings in a block."""
    (name, user_id, code, extra, categories, latitude, longitude, nation, connection, state,
     status) = player
    return (i32(user_id) + u32(state) + u32(code | extra << 16) + bytes([0, 0]) + u16(0)
            + u16(0) + u16(connection) + wire.text(name) + wire.text(status)
            + i32(categories.get(1, 0)) + i32(0) + u32(state)
            + f32(latitude) + f32(longitude) + i32(nation)
            + u16(1 if name in PAYABLE else 0) + u16(0)
            + block(ratings(categories)))


def client_list(players, flag=None):
    data = i32(len(players)) + b''.join(client_record(player) for player in players)
    return data + (bytes([flag]) if flag is not None else b'')


def own_player(session):
    latitude, longitude, nation = OWN_POSITION
    # The guest has rank code 0, a member 3.
    code = 0 if (session.name or '').lower() == 'guest' else 3
    # The staff scene's ranks and helper role (--staff NAME:RANK, --helper NAME).
    code, extra = lobbystaff.own_rank(session, code)
    return (session.name or 'tester', session.user_id, code, extra, {1: 1650, 0: 1600, 2: 0},
            latitude, longitude, nation, 0x0203, 0x0, '')


def payload_file(name):
    with open(os.path.join(PAYLOADS, name), 'rb') as data:
        return data.read()


def challenge(state, challenger, target, sender):
    """A challenge record: state, challenger, target, sender, colour 1, spare 0, flags rated and
    timed, the connection words, 3 min + 2 s, rating flags 2, the challenger's ratings, no
    formula, then a block of the variation and an empty name."""
    clock = i32(3) + i32(2) + u16(0) + u16(0) + i32(0)
    data = (i32(state) + i32(challenger) + i32(target) + i32(sender) + i32(1) + i32(0)
            + i32(0x3) + u16(0x0305) + u16(0) + clock + struct.pack('<h', 2)
            + ratings({0: 1510, 1: 1480}) + b'\x00')
    return data + block(i32(0) + i32(0) + wire.text(''))


def find_player(user_id):
    for player in ROOM_PLAYERS + ENTERING:
        if player[1] == user_id:
            return player
    return None


async def send(session, kind, payload, value=0, aux2=0, sub_type=0):
    await session.send(wire.Message(kind, SERVER_ID, value, payload, sub_type=sub_type,
                                    aux2=aux2))


@scenes.step('room')
async def room(session, argument):
    PAYABLE.update(getattr(session.options, 'payable', []))
    players = [own_player(session)] + ROOM_PLAYERS
    await send(session, 102, client_list(players), aux2=ROOM_ID)
    await send(session, 153, payload_file('rank-requirements-7.bin'))


# The room's Info page as HTML: a sea-green page with a heading.
INFO_PAGE = ('<html><head><title>Room news</title></head><body style="background:#2e8b57">'
             '<h1 style="color:#ffffff">News of the room</h1></body></html>')


@scenes.step('infopage')
async def infopage_step(session, argument):
    """The room's page (116) as HTML text."""
    await send(session, 116, i32(ROOM_ID) + wire.text(INFO_PAGE))


@scenes.step('entered')
async def entered(session, argument):
    players = [player for player in ENTERING if player[0] == argument] or ENTERING[:1]
    await send(session, 100, client_list(players, flag=0), aux2=ROOM_ID)


@scenes.step('left')
async def left(session, argument):
    await send(session, 101, i32(1) + i32(int(argument)))


@scenes.step('challenge')
async def challenge_step(session, argument):
    challenger = int(argument)
    await send(session, 1000, challenge(1, challenger, session.user_id, challenger),
               value=session.user_id, sub_type=1)


@scenes.step('seek')
async def seek_step(session, argument):
    seeker = int(argument)
    await send(session, 1000, challenge(7, seeker, SERVER_ID, seeker), sub_type=1)


@scenes.step('room-damaged')
async def room_damaged(session, argument):
    good = client_record(ROOM_PLAYERS[0])
    # A count above the records, a record cut inside its name, a name that announces more than
    # the payload holds, and a challenge cut inside its clock.
    await send(session, 102, i32(3) + good, aux2=ROOM_ID)
    await send(session, 102, i32(1) + good[:30], aux2=ROOM_ID)
    lying = good[:20] + i32(100000) + good[24:]
    await send(session, 100, i32(1) + lying + b'\x00', aux2=ROOM_ID)
    await send(session, 1000, challenge(1, 7001, session.user_id, 7001)[:40],
               value=session.user_id, sub_type=1)
    await send(session, 102, client_list([ROOM_PLAYERS[1]]), aux2=ROOM_ID)


def read_names(payload):
    """The count and that many texts of a friends or foes message."""
    data = wire.Reader(payload)
    count = data.int32()
    return [data.text() for _ in range(max(0, min(count, 100)))]


@scenes.handles(150)
async def friends(session, message):
    names = read_names(message.payload or b'')
    print('FRIENDS %d %s' % (len(names), ','.join(names)), flush=True)


@scenes.handles(152)
async def foes(session, message):
    names = read_names(message.payload or b'')
    print('FOES %d %s' % (len(names), ','.join(names)), flush=True)


@scenes.handles(911)
async def trace_hop(session, message):
    print('TRACE %s' % wire.Reader(message.payload or b'').text(), flush=True)


def name_answer(ids):
    """The names and ids of the asked players that are known, without positions."""
    known = [(user_id, NAMED.get(user_id) or (find_player(user_id) or ('',))[0])
             for user_id in ids]
    known = [(user_id, name) for user_id, name in known if name]
    data = i32(2) + i32(len(known))
    for user_id, name in known:
        data += wire.text(name) + i32(user_id)
    return data + block(i32(0))


def requested_ids(payload):
    """The ids of a name request: kind, count, then pairs of a name and an id."""
    data = wire.Reader(payload)
    data.int32()
    count = data.int32()
    ids = []
    for _ in range(max(0, min(count, 999))):
        data.text()
        ids.append(data.int32())
    return ids


# Routed messages of other kinds go to the handler a scene before this one registered.
EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def routed(session, message):
    if message.sub_type == 504:
        ids = requested_ids(message.payload or b'')
        print('NAMES %s' % ','.join(str(user_id) for user_id in ids), flush=True)
        await send(session, 1000, name_answer(ids), sub_type=504)
        return None
    if message.sub_type == 1:
        state, challenger, target = struct.unpack('<iii', (message.payload or b'')[:12])
        print('CHALLENGE state=%d from=%d to=%d' % (state, challenger, target), flush=True)
        import scenes.rooms as rooms
        await rooms.relay_challenge(session, message, state, challenger, target)
        return None
    if message.sub_type == 15:
        print('ROOMDATA %d' % message.aux2, flush=True)
        return None
    if EARLIER_ROUTED is not None:
        return await EARLIER_ROUTED(session, message)
    return None
