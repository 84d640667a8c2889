"""The chairman scene: the server hands the logged-on user the transmission of the watching
scene's game (session 3211, Orlanda against Grimbald), as the broadcast record of his own
broadcast, and reports what the chairman sends.

Steps:
  chairman-broadcast   once the user has entered a room (or at once without --rooms), the
                       broadcast record (routed 151) of session 3211 with the user as its
                       broadcaster, asking for the whole game (the watching scene answers the
                       request and relays the players' moves)
  thematic-hall        with --rooms: the Main Hall the log-on names is a thematic room (room
                       flag 0x40000) in the room tree from now on

Handled messages (each reported): the chairman's clock state (routed 21,
"CLOCKSTATE white=W black=B flags=F session=S"). The watching scene reports the room moves
(routed 751) and the end of the transmission (routed 152); the events scene the room's text
(115)."""

import asyncio
import struct

import scenes
import wire
from scenes import room, rooms, watching

BROADCAST_ANNOUNCE = 151
CLOCK_STATE = 21
THEMATIC_ROOM = 0x40000
FLAGS_FIELD = 7
# How long the announcement waits for the user's room: 600 polls of a tenth of a second.
ROOM_POLLS = 600
ROOM_POLL_SECONDS = 0.1


def i32(value):
    return struct.pack('<i', value)


def broadcast_record(session):
    """The broadcast record of the watched game: the session part (session id, room id, flags
    with the clock, a 5-minute clock, both names), then the broadcaster, the whole-game request,
    both ratings, the event and the round."""
    game = watching.WATCHED_GAME
    session_part = (i32(watching.WATCHED) + i32(room.ROOM_ID) + i32(0x2) + i32(5) + i32(0)
                    + struct.pack('<hh', 0, 0) + i32(0) + wire.text(game[1])
                    + wire.text(game[3]))
    return (session_part + i32(session.user_id) + bytes([1]) + i32(game[7][0]) + i32(game[7][1])
            + wire.text('Ardenix Open') + i32(3))


async def announce_in_room(session):
    # The lobby enters the room the log-on names once its window is up; the record follows.
    for _ in range(ROOM_POLLS):
        if not session.options.rooms or getattr(session, 'room', None) is not None:
            break
        await asyncio.sleep(ROOM_POLL_SECONDS)
    print('CHAIRMAN session=%d' % watching.WATCHED, flush=True)
    await room.send(session, 1000, broadcast_record(session), sub_type=BROADCAST_ANNOUNCE,
                    aux2=watching.WATCHED)


@scenes.step('chairman-broadcast')
async def chairman_broadcast(session, argument):
    scenes.background(announce_in_room(session))


@scenes.step('thematic-hall', changes_tree=True)
async def thematic_hall(session, argument):
    for index, entry in enumerate(rooms.ROOMS):
        if entry[2] == rooms.ROOM_TO_ENTER:
            thematic = entry[:FLAGS_FIELD] + (entry[FLAGS_FIELD] | THEMATIC_ROOM,)
            rooms.ROOMS[index] = thematic
            rooms.ROOM_IDS[entry[2]] = thematic


EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def routed(session, message):
    payload = message.payload or b''
    if message.sub_type == CLOCK_STATE and len(payload) >= 16:
        white, black, _, flags = struct.unpack('<iiii', payload[:16])
        print('CLOCKSTATE white=%d black=%d flags=%d session=%d'
              % (white, black, flags, message.aux2), flush=True)
        return None
    if EARLIER_ROUTED:
        return await EARLIER_ROUTED(session, message)
    return None
