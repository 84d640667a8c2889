"""A flood of room arrivals: players entering the client's room one record at a time, as fast
as the client reads them.

Steps:
  arrivals:N  N messages 100 (clients entered), each with the record of one new player of the
              room (user id 100001 on, named "arrival000001" on, rank, ratings and place spread
              over the flood), written as fast as the client takes them; "ARRIVALS SENT" once
              all are written
"""

import scenes
import wire
from scenes import room

SERVER_ID = 1
FIRST_ARRIVAL_ID = 100001


def arrival(index):
    """The record of the flood's player of the index."""
    return ('arrival%06d' % index, FIRST_ARRIVAL_ID + index - 1, index % 8, 0,
            {1: 1200 + (index * 37) % 1500, 0: 1100 + (index * 53) % 1400, 2: 0},
            40.0 + index % 20, -5.0 + index % 30, 1 + index % 200,
            (index % 40) << 8 | index % 200, 0x0, '')


@scenes.step('arrivals')
async def arrivals(session, argument):
    arrivals = (wire.Message(100, SERVER_ID, 0, room.client_list([arrival(index)], flag=0),
                             aux2=room.ROOM_ID) for index in range(1, int(argument) + 1))
    if await session.send_batches(arrivals, 50):
        print('ARRIVALS SENT', flush=True)
    return None

