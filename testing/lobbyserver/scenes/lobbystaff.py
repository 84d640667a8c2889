"""The staff scene: the requests of the server staff (rank 10) and the system operators (rank 9),
each checked against the rank the server knows for the sender, never the rank a client claims.
The accounts the users dialogs find and change are the administration scene's (admin.py).

Options:
  --staff NAME:RANK     the user's rank code (every other user is a member of rank 3, the guest 0)
  --helper NAME         the user has the helper role (rank extra bit 0x40)
  --broadcast-entries N the entries of the broadcast accounting answer (150 by default)

Requests (each a text request: one string) and their answers:
  400 new account (10)       401, the account creation may begin
  410 greeting (9)           411, the greeting record (two strings)
  413 statistics (10)        414, the full statistics record (admin.py's full_statistics)
  415 server message (10)    416, the server's message to every user for the staff member to
                             write (a mail record to "All"); the written one comes back as
                             417, which the mail scene reports
  436 users, staff (10)      437 (the users dialog opens), then 406
  438 users, operator (9)    439, then 406
  453 users, helper role     454, then 406
  446 broadcast info (10)    449, the broadcast accounting (count, then a string and two ints each)
  449 edited accounting (10) reported as "BROADCASTS <count>"

A request from a lower rank is refused: the server reports "STAFF REFUSED <type> <name> rank
<rank>" and answers 405 with the type. An accepted one is reported as "STAFF <type> <name>
length <n>": the typed text is a staff word and never printed.
"""

import struct

import scenes
import wire

SERVER_ID = 1
MEMBER_RANK = 3
HELPER_BIT = 0x40
# The least rank of each request; None: the helper role is asked for.
REQUIRED = {400: 10, 410: 9, 413: 10, 415: 10, 436: 10, 438: 9, 446: 10, 449: 10, 453: None}
ANSWERS = {400: [401], 410: [411], 413: [414], 415: [416], 436: [437, 406],
           438: [439, 406], 453: [454, 406], 446: [449]}
REFUSED = 405
SETTINGS = {'staff': {}, 'helpers': set(), 'broadcasts': 150}


@scenes.option
def add_options(parser):
    parser.add_argument('--staff', action='append', default=[], help='NAME:RANK')
    parser.add_argument('--helper', action='append', default=[], help='NAME')
    parser.add_argument('--broadcast-entries', type=int, default=150)


def i32(value):
    return struct.pack('<i', value)


def configure(session):
    options = session.options
    SETTINGS['staff'] = {name.lower(): int(rank) for name, _, rank in
                         (entry.partition(':') for entry in options.staff)}
    SETTINGS['helpers'] = {name.lower() for name in options.helper}
    SETTINGS['broadcasts'] = options.broadcast_entries


def rank_of(session):
    name = (session.name or '').lower()
    if name == 'guest':
        return 0
    return SETTINGS['staff'].get(name, MEMBER_RANK)


def own_rank(session, code):
    """The rank code and extra bits of the session's own player record: its staff rank when it
    has one, else the code given; the helper role as the extra bit."""
    configure(session)
    name = (session.name or '').lower()
    code = SETTINGS['staff'].get(name, code)
    return code, HELPER_BIT if name in SETTINGS['helpers'] else 0


def allowed(session, kind):
    needed = REQUIRED[kind]
    if needed is None:
        return (session.name or '').lower() in SETTINGS['helpers']
    return rank_of(session) >= needed


def payload_of(kind):
    if kind == 411:
        return wire.text('Welcome to the loopback server') + wire.text('Have fun')
    if kind == 414:
        from scenes import admin
        return admin.full_statistics()
    if kind == 416:
        from scenes import mail
        return mail.mail_record('Server', 'All', 'Message of the server', '')
    if kind == 449:
        count = SETTINGS['broadcasts']
        return i32(count) + b''.join(wire.text('Broadcast %d' % number) + i32(number) + i32(1)
                                     for number in range(count))
    return b''


def request_text(message):
    return wire.Reader(message.payload).text()


@scenes.handles(*REQUIRED)
async def staff_request(session, message):
    configure(session)
    kind = message.type
    if not allowed(session, kind):
        print('STAFF REFUSED %d %s rank %d' % (kind, session.name, rank_of(session)), flush=True)
        await session.send(wire.Message(REFUSED, SERVER_ID, 0, i32(kind)))
        return None
    if kind == 449:
        print('BROADCASTS %d' % wire.Reader(message.payload).int32(), flush=True)
        return None
    print('STAFF %d %s length %d' % (kind, session.name, len(request_text(message))), flush=True)
    for answer in ANSWERS[kind]:
        await session.send(wire.Message(answer, SERVER_ID, 0, payload_of(answer)))
    return None
