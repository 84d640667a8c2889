# Positions by python3-sgp4 (Vallado's SGP4 with WGS 72), the peer of the satellite tests:
# arguments line 1, line 2 and minutes after the epoch; one line "minutes x y z" (km, TEME) each.
import sys

from sgp4.api import WGS72, Satrec

satellite = Satrec.twoline2rv(sys.argv[1], sys.argv[2], WGS72)
for argument in sys.argv[3:]:
    error, position, _ = satellite.sgp4_tsince(float(argument))
    print(f"{argument} {error} {position[0]:.6f} {position[1]:.6f} {position[2]:.6f}", flush=True)
