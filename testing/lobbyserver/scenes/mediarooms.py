"""The media rooms scene: the rooms of the room tree (rooms.py, with --rooms) carry broadcasts.

Steps:
  media-rooms    every room of the tree gets the room flag of rooms with media (0x80000), so
                 that a member with the broadcasting grant broadcasts the room he is in; run
                 before the client asks for the tree (right after the log-on)
"""

import scenes
from scenes import rooms

MEDIA_FLAG = 0x80000


@scenes.step('media-rooms')
async def media_rooms(session, argument):
    rooms.ROOMS[:] = [room[:7] + (room[7] | MEDIA_FLAG,) for room in rooms.ROOMS]
    rooms.ROOM_IDS.clear()
    rooms.ROOM_IDS.update({room[2]: room for room in rooms.ROOMS})
    return None
