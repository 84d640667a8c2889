"""The sky scene: places the logged-on user where a body of the sky crosses the horizon soon,
so that the lobby's horizon watch has a rising to announce while a test looks on.

Steps:
  sun-rising:S   the user's own position (room.OWN_POSITION, sent by the room step that follows)
                 moves to latitude 0.5 and the longitude at which the Sun rises S seconds from
                 now ("SKY sun-rising lon=L")

The Sun's place is the low-precision form of the astronomical almanac (about 0.01 degrees, a
few seconds of time at this latitude), enough for a watch that looks once a minute.
"""

import math
import time

import scenes
from scenes import room

LATITUDE = 0.5
# The nation of the default own position (room.OWN_POSITION).
NATION = 53


def report(line):
    print(line, flush=True)


def sun_equatorial(days):
    """Right ascension and declination (degrees) of the Sun, days after J2000.0 (UT)."""
    mean_longitude = 280.460 + 0.9856474 * days
    anomaly = math.radians(357.528 + 0.9856003 * days)
    ecliptic = math.radians(mean_longitude + 1.915 * math.sin(anomaly)
                            + 0.020 * math.sin(2 * anomaly))
    obliquity = math.radians(23.439 - 0.0000004 * days)
    ascension = math.atan2(math.cos(obliquity) * math.sin(ecliptic), math.cos(ecliptic))
    declination = math.asin(math.sin(obliquity) * math.sin(ecliptic))
    return math.degrees(ascension), math.degrees(declination)


def rising_longitude(latitude, unix_time):
    """The east longitude (degrees, -180..180) at which the Sun's centre rises at the time."""
    days = unix_time / 86400.0 + 2440587.5 - 2451545.0
    ascension, declination = sun_equatorial(days)
    sidereal = 280.46061837 + 360.98564736629 * days
    hour_angle = math.degrees(math.acos(-math.tan(math.radians(latitude))
                                        * math.tan(math.radians(declination))))
    longitude = ascension - hour_angle - sidereal
    return (longitude + 180.0) % 360.0 - 180.0


@scenes.step('sun-rising')
async def sun_rising(session, argument):
    seconds = float(argument or 0)
    longitude = rising_longitude(LATITUDE, time.time() + seconds)
    room.OWN_POSITION = (LATITUDE, longitude, NATION)
    report(f'SKY sun-rising lon={longitude:.3f}')
