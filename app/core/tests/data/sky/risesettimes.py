# Rise and set times of the Sun or the Moon by python3-ephem, the peer of the rise and set tests.
# Arguments: latitude longitude year month day zone-hours sun|moon. Prints two lines,
# "rise <minutes after local midnight>" and "set <minutes>", or "none" for an event that does
# not happen on that local day.
import datetime
import sys

import ephem

latitude, longitude, year, month, day, zone, body = sys.argv[1:8]
observer = ephem.Observer()
observer.lat = latitude
observer.lon = longitude
observer.elevation = 0
midnight = datetime.datetime(int(year), int(month), int(day)) - datetime.timedelta(hours=float(zone))
start = ephem.Date(midnight)
target = ephem.Sun() if body == "sun" else ephem.Moon()
for name, search in (("rise", observer.next_rising), ("set", observer.next_setting)):
    observer.date = start
    try:
        when = search(target)
        minutes = (when - start) * 24 * 60
        print(name, "%.2f" % minutes if minutes < 24 * 60 else "none")
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        print(name, "none")
