# A copy of app/music/midi/tests/data/midievents.py (this project's own), for the drum checks.
# Reads a standard MIDI file with mido and prints its channel messages in file order as
# "<kind> <channel> <data1> <data2> <milliseconds>", the time from mido's own conversion of
# ticks to seconds. Kinds: on (a sounding note-on), off (note-off or silent note-on), cc.
import sys

import mido

elapsed = 0.0
for message in mido.MidiFile(sys.argv[1]):
    elapsed += message.time
    ms = "%.3f" % (elapsed * 1000.0)
    if message.type == "note_on" and message.velocity > 0:
        print("on", message.channel, message.note, message.velocity, ms)
    elif message.type in ("note_on", "note_off"):
        print("off", message.channel, message.note, 0, ms)
    elif message.type == "control_change":
        print("cc", message.channel, message.control, message.value, ms)
