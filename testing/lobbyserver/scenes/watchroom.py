"""The room of the watching paths: the room scene's players, with Orlanda and Grimbald playing
the watching scene's game against each other (state word 0x4), so that a double click on
either of them in the player list follows their game.

Steps:
  watch-room           the room's players (102) with the two players playing, then the rank
                       requirements (153)"""

import scenes
from scenes import room, watching

PLAYING = 0x4
STATE_FIELD = 9


def playing(player):
    if player[1] not in (watching.WHITE, watching.BLACK):
        return player
    return player[:STATE_FIELD] + (PLAYING,) + player[STATE_FIELD + 1:]


@scenes.step('watch-room')
async def watch_room(session, argument):
    players = [room.own_player(session)] + [playing(player) for player in room.ROOM_PLAYERS]
    await room.send(session, 102, room.client_list(players), aux2=room.ROOM_ID)
    await room.send(session, 153, room.payload_file('rank-requirements-7.bin'))
