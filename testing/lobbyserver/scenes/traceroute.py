"""The places of a route trace's hops: the server's answer to a hop's address (912), a place
text, a detail text and the place's position (single latitude, single longitude, nation).

Steps:
  located:NAME:LATITUDE:LONGITUDE   the located text of a hop at that place
"""

import struct

import scenes
import wire

SERVER_ID = 1


@scenes.step('located')
async def located(session, argument):
    name, latitude, longitude = argument.split(':')
    payload = (wire.text(name) + wire.text('hop') +
               struct.pack('<ffi', float(latitude), float(longitude), 0))
    await session.send(wire.Message(912, SERVER_ID, session.user_id, payload))
