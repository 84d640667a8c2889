"""The media rooms scene: the rooms of the room tree (rooms.py, with --rooms) carry broadcasts.

Steps:
  media-rooms    every room of the tree gets the room flag of rooms with media (0x80000), so
                 that a member with the broadcasting grant broadcasts the room he is in; at
                 the head of the steps it runs before the log-on is answered, so the client's
                 first tree already carries the flag
"""

import scenes
from scenes import rooms

MEDIA_FLAG = 0x80000


@scenes.step('media-rooms', changes_tree=True)
async def media_rooms(session, argument):
    rooms.ROOMS[:] = [room[:7] + (room[7] | MEDIA_FLAG,) for room in rooms.ROOMS]
    rooms.ROOM_IDS.clear()
    rooms.ROOM_IDS.update({room[2]: room for room in rooms.ROOMS})
    return None
