"""The streaming scene: the room's broadcasts, their pictures and the media host.

  --then streams:HOST/NAME[,HOST/NAME...]    the room's channel list (type 120): one publishing
                                             point a channel on the media host HOST
  --then mediahost:HOST                      the media host this client broadcasts to (914)
  --then broadcasthost:HOST                  the media host with the broadcasting grant (916):
                                             the client opens its encoder pane
  --then picture:URL|CAPTION                 a picture notice (type 123)
  --then room-streams:HOST/NAME[,HOST/NAME...]
                                             the channels of the room the log-on names: a
                                             client that enters it asks for them (124) and
                                             gets them as the room's channel list (120)

The broadcasts' announcements (119, 121, 125, 126), the leader stream (919, 920) and the
watching notices (852, 853) are reported as "STREAMING <type> <point name>"; a room broadcast's
start (119) gives the others in the broadcaster's room his point as their channel list (120),
its end (121) an empty list; a broadcaster's picture notice (122) goes to the others in his room
as 123 and is reported as "PICTURE <url>". A room's stream list request (124) is reported as
"ROOMSTREAMS room=ID" and answered with the channel list of that room: its room-streams and the
room broadcasts running in it.
"""

import struct

import scenes
import wire
from scenes import rooms

SERVER_ID = 1
BROADCASTING = (119, 121, 125, 126)
LEADER = (919, 920)
WATCHING = (852, 853)


def point_record(host, name, flags=0x03):
    # Server, point name, price, stream flags, language, duration, bandwidth bits, lowest
    # rank, largest number of players, a further value, the author and a further counter.
    return (wire.text(host) + wire.text(name) + struct.pack('<ihiihiii', 0, flags, 0, 0, 0x10,
                                                             1, 0, 0)
            + wire.text('') + struct.pack('<i', 0))


def read_text(payload, at):
    (length,) = struct.unpack_from('<i', payload, at)
    start = at + 4
    return payload[start:start + length].decode('latin-1'), start + length


@scenes.step('streams')
async def streams(session, argument):
    points = [entry.split('/', 1) for entry in argument.split(',') if '/' in entry]
    payload = struct.pack('<ii', 0, len(points))
    for host, name in points:
        payload += point_record(host, name)
    await rooms.send(session, 120, payload)
    return None


# The channels by room id: the room-streams step's and the running room broadcasts'.
ROOM_STREAMS = {}


def channel_list(points):
    return struct.pack('<ii', 0, len(points)) + b''.join(point_record(h, n) for h, n in points)


@scenes.step('room-streams')
async def room_streams(session, argument):
    points = [tuple(entry.split('/', 1)) for entry in argument.split(',') if '/' in entry]
    ROOM_STREAMS.setdefault(rooms.ROOM_TO_ENTER, []).extend(points)
    return None


@scenes.handles(124)
async def room_stream_request(session, message):
    print('ROOMSTREAMS room=%d' % message.aux2, flush=True)
    await rooms.send(session, 120, channel_list(ROOM_STREAMS.get(message.aux2, [])))


@scenes.step('mediahost')
async def media_host(session, argument):
    await rooms.send(session, 914, wire.text(argument))
    return None


@scenes.step('broadcasthost')
async def broadcast_host(session, argument):
    await rooms.send(session, 916, wire.text(argument))
    return None


@scenes.step('picture')
async def picture(session, argument):
    url, _, caption = argument.partition('|')
    await rooms.send(session, 123, struct.pack('<i', 0) + wire.text(url) + wire.text(caption))
    return None


ROOM_START, ROOM_STOP = 119, 121


@scenes.handles(*BROADCASTING)
async def broadcast(session, message):
    payload = message.payload or b''
    host, at = read_text(payload, 4)
    name, _ = read_text(payload, at)
    print('STREAMING %d %s' % (message.type, name), flush=True)
    if message.type not in (ROOM_START, ROOM_STOP):
        return
    points = [(host, name)] if message.type == ROOM_START else []
    listing = channel_list(points)
    room = getattr(session, 'room', None)
    running = ROOM_STREAMS.setdefault(room, [])
    if message.type == ROOM_START:
        running.append((host, name))
    elif (host, name) in running:
        running.remove((host, name))
    for other in rooms.members(room, but=session):
        await rooms.send(other, 120, listing)


@scenes.handles(*LEADER, *WATCHING)
async def leader_or_watching(session, message):
    name, _ = read_text(message.payload or b'', 0)
    print('STREAMING %d %s' % (message.type, name), flush=True)


@scenes.handles(122)
async def picture_notice(session, message):
    payload = message.payload or b''
    url, at = read_text(payload, 4)
    caption, _ = read_text(payload, at)
    print('PICTURE %s' % url, flush=True)
    room = getattr(session, 'room', None)
    for other in rooms.members(room, but=session):
        await rooms.send(other, 123, struct.pack('<i', room or 0) + wire.text(url)
                         + wire.text(caption))
