# Reads a standard MIDI file with mido and prints each sounding note-on as
# "<key> <velocity> <milliseconds>", the time from mido's own tick-to-second conversion.
import sys

import mido

elapsed = 0.0
for message in mido.MidiFile(sys.argv[1]):
    elapsed += message.time
    if message.type == "note_on" and message.velocity > 0:
        print(message.note, message.velocity, "%.3f" % (elapsed * 1000.0))
