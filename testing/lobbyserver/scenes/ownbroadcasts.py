"""The own-broadcasts scene: a staff member's broadcasts of the last games of PGN files on the
many-boards window. Each start of a broadcast (routed 150, the broadcast record) is reported as
"STARTBROADCAST" followed by the record's texts (the players, the event) joined by "|".

With --broadcast-handover the server opens the broadcast as a game session of its own and
hands it to its broadcaster, as it hands a chairman his transmission: the broadcast record
(routed 151) with the new session's id and the user as broadcaster, asking for no game (the
session is new), reported as "BROADCAST HANDED session=N"."""

import re
import struct

import scenes
import wire

START_BROADCAST = 150
BROADCAST_ANNOUNCE = 151
SERVER_ID = 1
# The session ids of the broadcasts the server opens.
BROADCAST_SESSIONS = iter(range(8801, 1 << 30))
# The record's session part in front of the names: session id, room id, flags, the clock.
NAMES_AT = 4 + 4 + 4 + 16


@scenes.option
def add_options(parser):
    parser.add_argument('--broadcast-handover', action='store_true',
                        help='a started broadcast comes back to its broadcaster as his session')


def handed_over(payload, session_id, broadcaster):
    """The started broadcast's record as the server hands it back: its session id and
    broadcaster set, no request for the game."""
    if len(payload) < NAMES_AT:
        return None
    reader = wire.Reader(payload)
    reader.at = NAMES_AT
    reader.text()
    reader.text()
    if reader.at + 5 > len(payload):
        return None
    record = bytearray(payload)
    struct.pack_into('<i', record, 0, session_id)
    struct.pack_into('<i', record, reader.at, broadcaster)
    record[reader.at + 4] = 0
    return bytes(record)

EARLIER_ROUTED = scenes.HANDLERS.get(1000)


def record_texts(payload):
    """The readable texts of a record: runs of at least three printable characters."""
    return [text.decode('latin-1') for text in re.findall(rb'[\x20-\x7e]{3,}', payload)]


@scenes.handles(1000)
async def routed(session, message):
    if message.sub_type == START_BROADCAST:
        print('STARTBROADCAST ' + '|'.join(record_texts(message.payload or b'')), flush=True)
        if session.options.broadcast_handover:
            session_id = next(BROADCAST_SESSIONS)
            record = handed_over(message.payload or b'', session_id, session.user_id)
            if record is not None:
                print('BROADCAST HANDED session=%d' % session_id, flush=True)
                await session.send(wire.Message(1000, SERVER_ID, session.user_id, record,
                                                sub_type=BROADCAST_ANNOUNCE, aux2=session_id))
        return None
    if EARLIER_ROUTED:
        return await EARLIER_ROUTED(session, message)
    return None
