"""The administration scene: an account store that the staff find, change, kick, lock and
extend. Every request is checked against the rank the server knows for the sender (the staff
scene's --staff and --helper), never against what a client claims.

Options:
  --account NAME:RANK   an account of the store besides joe (rank 3, last address 10.0.0.7)

Requests and answers (all but 455 need rank 9 or above):
  402 find (string)            403, the account record; 419 for an unknown name
  455 restricted find          403 without address and client identifier (helper role or 9+)
  404 save (account record)    reported as "ACCOUNT SAVED name rank=LOW..HIGH flags=0x.. title=N
                               deleted=N expiry=DATE remarks='...' password=changed|kept"
  405 kick (string)            "ACCOUNT KICKED name"; the user's own connection is closed
  421 look-up by identifier    422, the names with that identifier
  425 look-up by address       426, the names last seen at that address
  423 / 424 lock               "LOCK GUID|IP name key days=N remarks='...'"
  450 extend                   "ACCOUNT EXTENDED name days=N reason='...'"
Every member edits his own account data: the own name (21) is answered with the own record
(22), the routed own name (1000 / 700) with his picture (1000 / 701, none); the saved record
(22) and picture (1000 / 701) are reported as "OWN DATA name first='..' last='..' email='..'
title=N" and "OWN PICTURE name bytes=N".

Every member asks for a player's profile (200, a name), answered with 201: names, notes, home
page, nation, no picture, a date, votes and rank; reported as "PROFILE name".

Every member may ask for the statistics summary (40), answered with 41: the counters, a day
histogram of 96 quarter hours, the server version 3.1 and the traffic record; reported as
"STATISTICS SUMMARY name".

Every member asks for his rank information (153, a name), answered with 153: rank 3, the
name and 70 minutes missing, a blitz rating of at least 1450 and 12 games played; reported as
"RANK INFO name". The titled players' list (154) is answered with the member list 155 of the
room's Orlanda (queen), Maren (king) and Arvid (vip, 815), whose name the client asks
for; reported as "TITLED name".
The world map's places query (1000 / 601) is answered with 1000 / 602: Fenna and joe with their
places; reported as "GEO QUERY name".

A refused request is reported as "ADMIN REFUSED <type> <name> rank <rank>" and answered 405
with the type, as the staff scene does. Passwords are never printed.
"""

import struct

import scenes
import wire
from scenes import lobbystaff

SERVER_ID = 1
OPERATOR_RANK = 9
NOT_FOUND = 419

JOE_GUID = bytes(range(0x10, 0x20))


def day_word(day, month, year):
    return day + month * 32 + year * 512


def i32(value):
    return struct.pack('<i', value)


def u16(value):
    return struct.pack('<H', value & 0xFFFF)


def block(content):
    return i32(len(content)) + content


def new_account(name, rank, address, guid):
    return {'name': name, 'password': 'secret', 'email': name.lower() + '@example.test',
            'first': name.capitalize(), 'last': 'Tester', 'rank': rank, 'low': rank,
            'high': rank, 'title': 0, 'guid': guid, 'address': address, 'flags': 0,
            'deleted': 0, 'remark': '', 'expiry': 0, 'created': day_word(1, 3, 2008),
            'last_login': day_word(14, 12, 2026), 'rating': 1650, 'thalers': 250}


STORE = {}


@scenes.option
def add_options(parser):
    parser.add_argument('--account', action='append', default=[], help='NAME:RANK')


def store(session):
    if not STORE:
        STORE['joe'] = new_account('Joe', 3, (10, 0, 0, 7), JOE_GUID)
        for number, entry in enumerate(session.options.account):
            name, _, rank = entry.partition(':')
            STORE[name.lower()] = new_account(name, int(rank or 3), (10, 0, 1, number + 1),
                                              bytes([0x40 + number] * 16))
    return STORE


# ---- the account record's wire form ----

def socket_address(host, address):
    """The host text, then the family (little-endian), the port (network order), the four
    address bytes and eight zero bytes."""
    return wire.text(host) + struct.pack('<H', 2) + struct.pack('>H', 0) + bytes(address) + bytes(8)


def rating_history(rating):
    categories = b''
    for first, last in ((0, 4), (5, 9), (10, 10)):
        count = last - first + 1
        categories += (i32(20) + i32(rating)) * count
        categories += struct.pack('<d', float(rating)) * count
        categories += i32(day_word(10, 12, 2026)) * count
    return i32(400) + i32(0) + block(categories)


def money_account(balance):
    record = struct.pack('<iihhiiIBi', balance, 0, 0, 0, 0, 0, 0, 0, 0)
    record += wire.text('') + wire.text('') + block(b'')
    record += wire.text('') + wire.text('') + wire.text('') + block(b'')
    return record


def player_data(account, restricted):
    guid = bytes(16) if restricted else account['guid']
    ratings = i32(account['rating']) + u16(0) + u16(0) + i32(0) * 8 + i32(0)
    return (wire.text(account['name']) + wire.text('') + wire.text('')
            + wire.text(account['email']) + wire.text('plays every day') + i32(0)
            + wire.text(account['first']) + wire.text(account['last'])
            + i32(0) + i32(account['rating']) + i32(account['rank'])
            + i32(account['title']) + struct.pack('<ffi', 48.1, 11.5, 7)
            + i32(day_word(1, 1, 1980)) + wire.text('') + guid
            + i32(account['low']) + i32(account['high']) + ratings + u16(0)
            + struct.pack('<11h', *([0] * 11)) + block(b'') + block(b''))


def account_record(account, restricted=False):
    address = (0, 0, 0, 0) if restricted else account['address']
    host = '' if restricted else '.'.join(str(part) for part in address)
    return (player_data(account, restricted)
            + i32(account['created']) + i32(account['last_login'])
            + i32(0) + i32(1000) + i32(30) + bytes([account['deleted']])
            + i32(0) + i32(0) + i32(account['flags']) + i32(0)
            + rating_history(account['rating'])
            + i32(0) + i32(account['expiry']) + i32(0) + wire.text(account['remark'])
            + i32(0) + i32(3) + socket_address(host, address) + bytes([0])
            + i32(0) * 2 + i32(0) * 3 + u16(0) * 3 + u16(10)
            + i32(0) + i32(0) + i32(0)
            + money_account(account['thalers']) + bytes([0]) + u16(0) * 7
            + wire.text('') + i32(0)
            + block(struct.pack('<q', 0) + block(i32(0))))


class Fields(wire.Reader):
    """Reads the parts of an account record the store keeps."""

    def int16(self):
        value = struct.unpack_from('<h', self.data, self.at)[0] if self.at + 2 <= len(self.data) else 0
        self.at = min(self.at + 2, len(self.data))
        return value

    def skip(self, count):
        self.at = min(self.at + count, len(self.data))

    def skip_block(self):
        self.skip(max(self.int32(), 0))


def read_account(payload):
    """The stored fields of a saved record; None when it is cut short."""
    r = Fields(payload)
    saved = {'name': r.text(), 'password': r.text()}
    r.text(), r.text(), r.text()
    r.int32()
    r.text(), r.text()
    r.int32(), r.int32()
    saved['rank'] = r.int32() & 0xFF
    saved['title'] = r.int32()
    r.skip(12 + 4)
    r.text()
    r.skip(16)
    saved['low'], saved['high'] = r.int32(), r.int32()
    r.skip(4 + 2 + 2 + 32)
    r.skip_block()
    r.skip(2 + 22)
    r.skip_block()
    r.skip_block()
    r.skip(8 + 12)
    saved['deleted'] = r.data[r.at] if r.at < len(r.data) else 0
    r.skip(1 + 8)
    saved['flags'] = r.int32()
    r.int32()
    r.int32()
    if r.int32() != 0:
        return None  # the store sends no rated games, so none come back
    r.skip_block()
    r.int32()
    saved['expiry'] = r.int32()
    r.int32()
    saved['remark'] = r.text()
    return saved if r.at <= len(r.data) else None


def date_text(word):
    if not word:
        return '0'
    return '%02d.%02d.%04d' % (word & 0x1F, (word >> 5) & 0xF, word >> 9)


# ---- the statistics ----

def day_histogram():
    """96 quarter hours rising to a peak in the evening."""
    values = [120 + 9 * slot if slot < 80 else 840 - 30 * (slot - 80) for slot in range(96)]
    return (i32(96) + i32(15) + b''.join(i32(value) for value in values) + i32(0)
            + block(b''))


def full_statistics():
    """Answer 414: the counters, two system rows, three client versions, the mail figures."""
    head = [day_word(1, 12, 2026), 0x08000000, 1234, 6, 1000, 2000, day_word(1, 1, 2026), 0,
            55, 7000, 800, 42, 9000, 8800, 512, 3]
    data = b''.join(i32(value) for value in head) + struct.pack('<qq', 5000000, 7000000)
    systems = [(1, 10, 4096, 1920, 1080, 0, 0, 30), (0, 6, 2048, 1280, 1024, 0, 0, 12)]
    data += i32(len(systems)) + b''.join(struct.pack('<8i', *row) for row in systems)
    versions = [(1, 5), (2, 40), (3, 12)]
    data += i32(len(versions)) + b''.join(
        struct.pack('<6h2i', 11, 1, 26, minor, 0, 0, 0, 0) + i32(count)
        for minor, count in versions)
    return data + i32(321) + i32(654)


def statistics_summary():
    """Message 41: the summary, the version 3.1 and the traffic record."""
    inner = i32(0x0B030100) + i32(0x0C000000) + day_histogram()
    summary = (i32(1234) + i32(day_word(1, 1, 2026)) + i32(0) + i32(55) + i32(7000) + i32(800)
               + i32(day_word(1, 12, 2026)) + i32(0x08000000) + block(inner))
    return summary + u16(3) + u16(1) + i32(1) + struct.pack('<qq', 5000000, 7000000)


@scenes.handles(40)
async def summary_request(session, message):
    print('STATISTICS SUMMARY %s' % session.name, flush=True)
    await answer(session, 41, statistics_summary())
    return None


# ---- the profiles ----

def profile(name):
    votes = struct.pack('<11h', -2, 12, 9, 0, 0, 0, 0, 0, 4, 0, 0) + block(b'')
    return (wire.text(name) + wire.text(name) + wire.text('Tester')
            + wire.text('Plays blitz in the evening.') + wire.text('https://example.test/')
            + wire.text('') + i32(7) + i32(0) + i32(day_word(3, 4, 2021)) + votes + i32(4 | 1 << 16))


@scenes.handles(200)
async def profile_request(session, message):
    name = Fields(message.payload).text()
    print('PROFILE %s' % name, flush=True)
    await answer(session, 201, profile(name))
    return None


# ---- the rank information, the titled players and the places query ----

def rank_requirements():
    """flags (name and minutes missing, blitz lower bound), rank, minutes, ratings listed,
    extra, five value pairs (upper, lower) by category index, then the games played in a
    block."""
    pairs = [(0, 0), (0, 1450), (0, 0), (0, 0), (0, 0)]
    return (i32(0x1 | 0x20 | 0x100) + i32(3) + i32(70) + bytes([1]) + i32(0) + i32(len(pairs))
            + b''.join(i32(upper) + i32(lower) for upper, lower in pairs) + block(i32(12)))


@scenes.handles(153)
async def rank_info_request(session, message):
    name = Fields(message.payload).text() if message.payload else session.name
    print('RANK INFO %s' % name, flush=True)
    await answer(session, 153, rank_requirements())
    return None


def member_list(members, text=''):
    """The member list of 147, 151 and 155: the number, the ids, their sessions and rank words,
    and the text."""
    def array(values):
        return i32(len(values)) + b''.join(i32(value) for value in values)
    return (i32(0) + array([m[0] for m in members]) + array([m[1] for m in members])
            + array([m[2] for m in members]) + wire.text(text))


TITLED = [(7002, 0, 5), (7005, 0, 6), (815, 0, 8)]


@scenes.handles(154)
async def titled_request(session, message):
    print('TITLED %s' % session.name, flush=True)
    await answer(session, 155, member_list(TITLED))
    return None


def position(latitude, longitude, nation):
    return struct.pack('<ffi', latitude, longitude, nation)


def geo_places():
    places = [('Fenna', 52.37, 4.9, 103), ('joe', 48.14, 11.58, 53)]
    items = b''.join(block(position(lat, lon, nation) + wire.text(name) + i32(0))
                     for name, lat, lon, nation in places)
    return (position(50.0, 0.0, 0) + position(55.0, 15.0, 0) + i32(1) + i32(len(places))
            + items)


# ---- the own account data ----

def own_account(session):
    name = session.name or 'tester'
    account = new_account(name, lobbystaff.own_rank(session, 3)[0], (127, 0, 0, 1), bytes(16))
    account['first'], account['last'] = 'Tess', 'Tester'
    return account


@scenes.handles(21)
async def own_name(session, message):
    await answer(session, 22, player_data(own_account(session), False))
    return None


@scenes.handles(22)
async def own_record(session, message):
    r = Fields(message.payload)
    name = r.text()
    r.text(), r.text()
    email = r.text()
    r.text()
    r.int32()
    first, last = r.text(), r.text()
    r.int32(), r.int32(), r.int32()
    title = r.int32()
    print("OWN DATA %s first='%s' last='%s' email='%s' title=%d" % (name, first, last, email,
                                                                  title), flush=True)
    return None


EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def own_picture(session, message):
    if message.sub_type == 700:
        await session.send(wire.Message(1000, SERVER_ID, 0, wire.text(session.name or '')
                                        + bytes([0]) + i32(0), sub_type=701))
        return None
    if message.sub_type == 601:
        print('GEO QUERY %s' % session.name, flush=True)
        await session.send(wire.Message(1000, SERVER_ID, 0, geo_places(), sub_type=602))
        return None
    if message.sub_type == 701:
        r = Fields(message.payload)
        name = r.text()
        r.skip(1)
        print('OWN PICTURE %s bytes=%d' % (name, r.int32()), flush=True)
        return None
    if EARLIER_ROUTED is not None:
        return await EARLIER_ROUTED(session, message)
    return None


# ---- the requests ----

def allowed(session, kind):
    lobbystaff.configure(session)
    if kind == 455:
        return lobbystaff.rank_of(session) >= OPERATOR_RANK or \
            (session.name or '').lower() in lobbystaff.SETTINGS['helpers']
    return lobbystaff.rank_of(session) >= OPERATOR_RANK


async def answer(session, kind, payload):
    await session.send(wire.Message(kind, SERVER_ID, 0, payload))


def names_where(test):
    return [account['name'] for account in STORE.values() if test(account)]


def string_list(names):
    return i32(len(names)) + b''.join(wire.text(name) for name in names)


@scenes.handles(402, 404, 405, 421, 423, 424, 425, 450, 455)
async def admin_request(session, message):
    kind = message.type
    if not allowed(session, kind):
        print('ADMIN REFUSED %d %s rank %d' % (kind, session.name,
                                              lobbystaff.rank_of(session)), flush=True)
        await answer(session, lobbystaff.REFUSED, i32(kind))
        return None
    accounts = store(session)
    reader = Fields(message.payload)
    if kind in (402, 455):
        name = reader.text().strip().lower()
        account = accounts.get(name)
        print('ACCOUNT FIND %s %s' % (name, 'found' if account else 'unknown'), flush=True)
        if account:
            await answer(session, 403, account_record(account, kind == 455))
        else:
            await answer(session, NOT_FOUND, b'')
    elif kind == 404:
        saved = read_account(message.payload or b'')
        account = accounts.get((saved or {}).get('name', '').lower())
        if not saved or not account:
            print('ACCOUNT SAVE REFUSED', flush=True)
            return None
        changed = saved.pop('password') not in ('', account['password'])
        if changed:
            account['password'] = 'reset'
        account.update({key: saved[key] for key in
                        ('low', 'high', 'title', 'flags', 'deleted', 'expiry', 'remark')})
        print("ACCOUNT SAVED %s rank=%d..%d flags=0x%x title=%d deleted=%d expiry=%s "
              "remarks='%s' password=%s" % (
                  account['name'].lower(), account['low'], account['high'], account['flags'],
                  account['title'], account['deleted'], date_text(account['expiry']),
                  account['remark'], 'changed' if changed else 'kept'), flush=True)
    elif kind == 405:
        name = reader.text().lower()
        print('ACCOUNT KICKED %s' % name, flush=True)
        for other in scenes.connected():
            if (other.name or '').lower() == name and other is not session:
                other.writer.close()
    elif kind in (421, 425):
        if kind == 421:
            key = message.payload[:16]
            names = names_where(lambda account: account['guid'] == key)
        else:
            key = tuple((message.payload or bytes(4))[:4])
            names = names_where(lambda account: tuple(account['address']) == key)
        print('ACCOUNT LOOKUP %d %d names' % (kind, len(names)), flush=True)
        await answer(session, kind + 1, string_list(names))
    elif kind in (423, 424):
        if kind == 423:
            key = message.payload[:16].hex()
            reader.skip(16)
        else:
            host = reader.text()
            reader.skip(4)
            key = '.'.join(str(part) for part in reader.data[reader.at:reader.at + 4])
            reader.skip(12)
            key = key or host
        reader.int32()
        days = reader.int32()
        user = reader.text()
        remarks = reader.text()
        print("LOCK %s %s %s days=%d remarks='%s'" % ('GUID' if kind == 423 else 'IP', user,
                                                     key, days, remarks), flush=True)
    elif kind == 450:
        name = reader.text()
        days = reader.int32()
        reason = reader.text()
        print("ACCOUNT EXTENDED %s days=%d reason='%s'" % (name.lower(), days, reason),
              flush=True)
    return None
