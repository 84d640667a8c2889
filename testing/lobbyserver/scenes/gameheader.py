"""The game-data scene: an operator's corrected header of a listed game (routed 39: game id,
change mask, white, black and tournament texts, white and black ratings, round, result, the
important byte and the ECO word) is reported as

  GAMEHEADER game=<id> mask=0x<mask> white=<text> black=<text> event=<text> ratings=<w>,<b>
             round=<n> result=<n> important=<0|1> eco=<word> from=<user id> value=<value>

on one line, so that a test sees what the game list sent."""

import struct

import scenes
import wire

GAME_HEADER = 39

EARLIER_ROUTED = scenes.HANDLERS.get(1000)


def header_line(message):
    reader = wire.Reader(message.payload)
    game, mask = reader.int32(), reader.int32()
    white, black, event = reader.text(), reader.text(), reader.text()
    white_elo, black_elo, round_number, result = (reader.int32() for _ in range(4))
    rest = reader.data[reader.at:reader.at + 3].ljust(3, b'\0')
    important, eco = struct.unpack('<BH', rest)
    return ('GAMEHEADER game=%d mask=0x%x white=%s black=%s event=%s ratings=%d,%d round=%d '
            'result=%d important=%d eco=%d from=%d value=%d'
            % (game, mask & 0xFFFFFFFF, white, black, event, white_elo, black_elo, round_number,
               result, important, eco, message.user_id, message.value))


@scenes.handles(1000)
async def routed(session, message):
    if message.sub_type == GAME_HEADER:
        print(header_line(message), flush=True)
        return None
    if EARLIER_ROUTED:
        return await EARLIER_ROUTED(session, message)
    return None
