# The peer of the part-system benchmark: reads "<time> <status> <data1> <data2>" lines, then,
# timed, builds a mido message for each event and sorts them into the MIDI sequence's order
# (time, then the greater status first), as often as asked; prints the seconds of one run.
import sys
import time

import mido

KINDS = {0x80: "note_off", 0x90: "note_on", 0xB0: "control_change"}

rows = [tuple(int(v) for v in line.split()) for line in open(sys.argv[1])]
runs = int(sys.argv[2])


def build(row):
    when, status, data1, data2 = row
    kind = KINDS[status & 0xF0]
    channel = status & 0x0F
    if kind == "control_change":
        message = mido.Message(kind, channel=channel, control=data1, value=data2)
    else:
        message = mido.Message(kind, channel=channel, note=data1, velocity=data2)
    return (when, -status, message)


start = time.perf_counter()
for _ in range(runs):
    events = [build(row) for row in rows]
    events.sort(key=lambda event: (event[0], event[1]))
print((time.perf_counter() - start) / runs)
