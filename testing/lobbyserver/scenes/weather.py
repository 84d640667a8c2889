"""The weather scene: answers the lobby's weather requests with made-up stations around the
place asked for, written from the records' layouts.

Requests (routed 1000, each reported): area 675 ("WEATHER 675 latA lonA latB lonB"), own-area
report 677 ("WEATHER 677 ..."), own weather 679 ("WEATHER 679") and the weather picture 685
("WEATHER 685"). They are answered with 676, 678 (stations with hourly pressures), 680 and 686
(one small JPEG picture), each followed by the ignored 688.

Steps:
  weather-damaged:N   after N good answers the answers are cut short or lie about their counts
  weather-empty       from now on the station answers carry no station
  weather-failed      from now on the station answers carry status 1
"""

import struct

import scenes
import wire

SERVER_ID = 1
STATE = {'mode': 'good', 'good_left': 0}

# Offsets from the centre of the request (degrees), sky symbol, wind force byte, wind direction
# byte, temperature (-120 none) and pressure - 1013 (-100 none). The nearest station has no
# temperature: the report takes the farthest one's.
STATIONS = [
    (0.05, 0.05, 7, 4, 27, -120, 7),
    (0.4, 0.3, 0, 9, 35, 18, -100),
    (0.9, -0.8, 13, 3, 155, 21, 5),
]
# The smallest JPEG picture: start of image, a comment, end of image.
PICTURE = b'\xff\xd8\xff\xfe\x00\x06test\xff\xd9'


def i32(value):
    return struct.pack('<i', value)


def f32(value):
    return struct.pack('<f', value)


def byte(value):
    return struct.pack('<B', value & 0xFF)


def centre(payload):
    """The centre of a 675 or 677 area: the middle of its two corners."""
    if len(payload) < 28:
        return 0.0, 0.0, (0.0, 0.0, 0.0, 0.0)
    _, lat_a, lon_a, _, lat_b, lon_b, _ = struct.unpack('<iffiffi', payload[:28])
    return (lat_a + lat_b) / 2, (lon_a + lon_b) / 2, (lat_a, lon_a, lat_b, lon_b)


def station(latitude, longitude, entry, history):
    d_lat, d_lon, sky, force, direction, temperature, pressure = entry
    data = (f32(latitude + d_lat) + f32(longitude + d_lon) + byte(sky) + byte(force)
            + byte(direction) + byte(temperature) + byte(pressure) + byte(0) + byte(0))
    if history is None:
        return data + byte(0)
    pairs = b''.join(byte(hour) + byte(value) for hour, value in history)
    return data + byte(len(history)) + pairs


def hourly():
    """A pressure rising by one hPa an hour through the whole day (UTC hours)."""
    return [(hour, hour - 10) for hour in range(24)]


def current_mode():
    """The mode of the next answer: damaged ones wait for their good answers first."""
    if STATE['mode'] == 'damaged' and STATE['good_left'] > 0:
        STATE['good_left'] -= 1
        return 'good'
    return STATE['mode']


def stations_answer(latitude, longitude, with_history):
    mode = current_mode()
    status = 1 if mode == 'failed' else 0
    entries = [] if mode == 'empty' else STATIONS
    records = b''.join(station(latitude, longitude, entry, hourly() if with_history else None)
                       for entry in entries)
    if mode == 'damaged':
        # Three stations announced, one and a half sent.
        return i32(0) + i32(0) + i32(3) + records[:24]
    return i32(0) + i32(status) + i32(len(entries)) + records


def picture_answer():
    if current_mode() == 'damaged':
        return i32(0) + i32(0) + i32(1) + i32(0) + i32(0) + f32(60) + f32(-10)
    record = (i32(0) + i32(0) + f32(60) + f32(-10) + f32(35) + f32(30) + wire.text('Europe')
              + wire.text('satellite') + i32(0) + i32(0) + wire.text('') + i32(0)
              + i32(len(PICTURE)) + PICTURE)
    return i32(0) + i32(0) + i32(1) + record


async def answer(session, sub_type, payload):
    await session.send(wire.Message(1000, SERVER_ID, 0, payload, sub_type=sub_type))
    await session.send(wire.Message(1000, SERVER_ID, 0, i32(0), sub_type=688))


@scenes.step('weather-damaged')
async def weather_damaged(session, argument):
    STATE['mode'] = 'damaged'
    STATE['good_left'] = int(argument or 0)


@scenes.step('weather-empty')
async def weather_empty(session, argument):
    STATE['mode'] = 'empty'


@scenes.step('weather-failed')
async def weather_failed(session, argument):
    STATE['mode'] = 'failed'


# Routed messages of other kinds go to the handler a scene before this one registered.
EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def routed(session, message):
    payload = message.payload or b''
    if message.sub_type in (675, 677):
        latitude, longitude, corners = centre(payload)
        print('WEATHER %d %.2f %.2f %.2f %.2f' % ((message.sub_type,) + corners), flush=True)
        await answer(session, message.sub_type + 1,
                     stations_answer(latitude, longitude, message.sub_type == 677))
        return None
    if message.sub_type == 679:
        print('WEATHER 679', flush=True)
        import scenes.room as room
        latitude, longitude, _ = room.OWN_POSITION
        await answer(session, 680, stations_answer(latitude, longitude, False))
        return None
    if message.sub_type == 685:
        print('WEATHER 685', flush=True)
        await answer(session, 686, picture_answer())
        return None
    if EARLIER_ROUTED is not None:
        return await EARLIER_ROUTED(session, message)
    return None
