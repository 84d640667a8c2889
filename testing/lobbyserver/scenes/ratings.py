"""The ratings scene: answers the lobby's rating requests and top-list requests with records
written from their layouts, field by field.

Requests (routed 1000, each reported):
  500 rating request (aux2 the member's user id, then his name)  "RATINGS 500 id name"
      answered with 501 (aux2 the id): the member's rating history, his ranks and his tactics
      rating
  502 top ratings of a category (two values)                     "RATINGS 502 a b"
      answered with 503: the best ratings of the category
  505, 507, 509 name-and-value lists (one value)                 "RATINGS 505 value"
      answered with 506, 508, 510

Steps:
  ratings-damaged   from now on the rating data's history lies about its count
  ratings-empty     from now on the lists and histories carry no entry
"""

import struct

import scenes
import wire

SERVER_ID = 1
STATE = {'mode': 'good'}

# The rated games of the member: category flags, opponent id, opponent rating, the member's
# score in half points and whether he had White. Blitz (2) and bullet (1) games.
OPPONENTS = [(4711, 1720), (815, 1655), (9001, 1810), (4711, 1700), (2323, 1590)]
BLITZ_GAMES = 36
BULLET_GAMES = 14
# Category 0 to 10: total games, current rating, base rating and the packed date of the last
# game (day | month << 5 | year << 9).
DATE = 19 | (12 << 5) | (2026 << 9)
CATEGORY_FLAGS = [1, 2, 4, 8, 16, 12, 34, 66, 130, 4098, 9]
TOP_NAMES = ['Orlanda', 'Grimbald', 'Abcdefghijklmnopqrstuvwxyz1234', 'Kiri', 'Ulfberht']


def i32(value):
    return struct.pack('<i', value)


def u16(value):
    return struct.pack('<H', value & 0xFFFF)


def byte(value):
    return struct.pack('<B', value & 0xFF)


def f64(value):
    return struct.pack('<d', value)


def block(data):
    return i32(len(data)) + data


def games():
    played = []
    for k in range(BULLET_GAMES):
        opponent, rating = OPPONENTS[k % len(OPPONENTS)]
        played.append((1, opponent, rating + 5 * k, (k * 2) % 3, k % 2))
    for k in range(BLITZ_GAMES):
        opponent, rating = OPPONENTS[(k * 3) % len(OPPONENTS)]
        played.append((2, opponent, rating + (k * 13) % 90, (k * 5) % 3, (k + 1) % 2))
    return played


def result_item(flags, opponent, rating, score, white):
    return (i32(opponent) + byte(score) + byte(flags & 0xFF) + byte(0)
            + u16((rating & 0xFFF) | (flags & 0x1000)) + byte(white))


def history():
    played = [] if STATE['mode'] == 'empty' else games()
    totals = {1: BULLET_GAMES + 20, 2: BLITZ_GAMES + 60}
    body = b''
    for group in (range(0, 5), range(5, 10), range(10, 11)):
        for i in group:
            body += i32(totals.get(CATEGORY_FLAGS[i], 0) if played else 0) + i32(0)
        for i in group:
            body += f64(2400.0 if CATEGORY_FLAGS[i] & 0x18 else 1590.0)
        for i in group:
            body += i32(DATE if played and CATEGORY_FLAGS[i] in totals else 0)
    count = len(played) + (40 if STATE['mode'] == 'damaged' else 0)
    items = b''.join(result_item(*game) for game in played)
    return i32(500) + i32(count) + items + block(body)


def ranks():
    return i32(2) + byte(2) + i32(17) + i32(2250) + byte(1) + i32(3) + i32(410) + block(b'')


def tactics():
    rating = f64(1612.5) + i32(14) + i32(DATE) + i32(140) + i32(97)
    return block(i32(1) + block(rating))


def top_ratings(kind):
    names = [] if STATE['mode'] == 'empty' else TOP_NAMES
    entries = b''.join(block(wire.text(name) + i32(2600 - 40 * k) + i32(0) + i32(DATE))
                       for k, name in enumerate(names))
    return i32(kind) + i32(len(names)) + entries


def named_values():
    names = [] if STATE['mode'] == 'empty' else TOP_NAMES
    return i32(len(names)) + b''.join(block(wire.text(name) + i32(900 - 100 * k))
                                      for k, name in enumerate(names))


async def send(session, sub_type, payload, aux2=0):
    await session.send(wire.Message(1000, SERVER_ID, 0, payload, sub_type=sub_type, aux2=aux2))


@scenes.step('ratings-damaged')
async def ratings_damaged(session, argument):
    STATE['mode'] = 'damaged'


@scenes.step('ratings-empty')
async def ratings_empty(session, argument):
    STATE['mode'] = 'empty'


EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def routed(session, message):
    payload = message.payload or b''
    reader = wire.Reader(payload)
    if message.sub_type == 500:
        name = reader.text()
        print('RATINGS 500 %d %s' % (message.aux2, name), flush=True)
        await send(session, 501, history() + ranks() + tactics(), aux2=message.aux2)
        return None
    if message.sub_type == 502:
        a, b = struct.unpack('<ii', payload[:8]) if len(payload) >= 8 else (0, 0)
        print('RATINGS 502 %d %d' % (a, b), flush=True)
        await send(session, 503, top_ratings(a))
        return None
    if message.sub_type in (505, 507, 509):
        value = struct.unpack('<i', payload[:4])[0] if len(payload) >= 4 else 0
        print('RATINGS %d %d' % (message.sub_type, value), flush=True)
        await send(session, message.sub_type + 1, named_values())
        return None
    if EARLIER_ROUTED is not None:
        return await EARLIER_ROUTED(session, message)
    return None
