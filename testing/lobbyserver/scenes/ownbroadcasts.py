"""The own-broadcasts scene: a staff member's broadcasts of the last games of PGN files on the
many-boards window. Each start of a broadcast (routed 150, the broadcast record) is reported as
"STARTBROADCAST" followed by the record's texts (the players, the event) joined by "|"."""

import re

import scenes

START_BROADCAST = 150

EARLIER_ROUTED = scenes.HANDLERS.get(1000)


def record_texts(payload):
    """The readable texts of a record: runs of at least three printable characters."""
    return [text.decode('latin-1') for text in re.findall(rb'[\x20-\x7e]{3,}', payload)]


@scenes.handles(1000)
async def routed(session, message):
    if message.sub_type == START_BROADCAST:
        print('STARTBROADCAST ' + '|'.join(record_texts(message.payload or b'')), flush=True)
        return None
    if EARLIER_ROUTED:
        return await EARLIER_ROUTED(session, message)
    return None
