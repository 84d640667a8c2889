"""The server's event calendar: the calendar message 230 and the calendar password 444.

Handled messages (each reported):
  230 sub-type 1 or 5, the calendar request ("CALENDAR sub-type"): the calendar (230 sub-type 0)
      with the server's zone offset (minutes west of UTC) and its entries; sub-types 2, 3 and 4
      add, replace or delete an entry ("CALENDAR ADD id", "CALENDAR EDIT id", "CALENDAR DELETE
      id") when the session gave the password, and are refused ("CALENDAR REFUSED") otherwise
  444 the calendar password ("PASSWORD ok" or "PASSWORD wrong"; the password itself is never
      printed): the right one is confirmed with 444 value 1
"""

import struct

import scenes
import wire

SERVER_ID = 1
PASSWORD = 'calendar-test'
# Central European time: one hour east of UTC.
ZONE_OFFSET = -60
# Kind, room, day, month, year, hour, minute, titles by language.
ENTRIES = [
    (100, 10, 12, 6, 2027, 18, 30, {0: 'Grandmaster lecture', 9: 'Grandmaster lecture'}),
    (400, 11, 13, 6, 2027, 19, 30, {9: 'Weekend blitz tournament'}),
    (2, 10, 14, 6, 2027, 20, 0, {9: 'Hidden entry'}),
    (600, 12, 14, 6, 2027, 21, 30, {9: 'Chat evening'}),
]


def i32(value):
    return struct.pack('<i', value)


def packed_date(day, month, year):
    return day | (month << 5) | (year << 9)


def packed_time(hour, minute):
    return (hour << 24) | (minute << 16)


def entry(number, kind, room, day, month, year, hour, minute, titles):
    """An entry as the client reads it: status, kind, date, time, two texts, the minutes
    before and after, the entry id, the room id, the titles, four words, an empty block."""
    title_part = i32(len(titles)) + b''.join(i32(language) + wire.text(text)
                                             for language, text in sorted(titles.items()))
    return (i32(0) + i32(kind) + i32(packed_date(day, month, year))
            + i32(packed_time(hour, minute)) + wire.text('') + wire.text('') + i32(60)
            + i32(60) + i32(number) + i32(room) + title_part + i32(0) * 4 + i32(0))


def calendar(entries=ENTRIES):
    return (i32(ZONE_OFFSET) + i32(len(entries))
            + b''.join(entry(number + 1, *fields) for number, fields in enumerate(entries)))


@scenes.handles(230)
async def calendar_message(session, message):
    if message.sub_type in (1, 5):
        print('CALENDAR %d' % message.sub_type, flush=True)
        await session.send(wire.Message(230, SERVER_ID, 0, calendar(), sub_type=0))
        return
    if not getattr(session, 'calendar_authorised', False):
        print('CALENDAR REFUSED', flush=True)
        return
    words = {2: 'ADD', 3: 'EDIT', 4: 'DELETE'}
    print('CALENDAR %s %d' % (words.get(message.sub_type, '?'), message.aux2), flush=True)


@scenes.handles(444)
async def calendar_password(session, message):
    payload = message.payload or b''
    given = ''
    if len(payload) >= 4:
        length = struct.unpack('<i', payload[:4])[0]
        given = payload[4:4 + max(0, length)].decode('latin-1')
    right = given == PASSWORD
    session.calendar_authorised = right
    print('PASSWORD %s' % ('ok' if right else 'wrong'), flush=True)
    if right:
        await session.send(wire.Message(444, SERVER_ID, 1))
