# Geocentric places by python3-ephem, the peer of the astronomy tests: for each modified Julian
# date (universal time) given as an argument, one line per body "mjd body ra dec" with the
# apparent right ascension and declination of the date in radians.
import sys

import ephem

BODIES = [("sun", ephem.Sun), ("moon", ephem.Moon), ("mercury", ephem.Mercury),
          ("venus", ephem.Venus), ("mars", ephem.Mars), ("jupiter", ephem.Jupiter),
          ("saturn", ephem.Saturn), ("uranus", ephem.Uranus), ("neptune", ephem.Neptune),
          ("pluto", ephem.Pluto)]
# ephem counts days from 1899-12-31 12h, modified Julian dates from 1858-11-17 0h.
EPHEM_DAY_OF_MJD_ZERO = -15019.5

for argument in sys.argv[1:]:
    mjd = float(argument)
    for name, kind in BODIES:
        body = kind()
        body.compute(ephem.Date(mjd + EPHEM_DAY_OF_MJD_ZERO))
        print(f"{argument} {name} {float(body.g_ra):.9f} {float(body.g_dec):.9f}", flush=True)
