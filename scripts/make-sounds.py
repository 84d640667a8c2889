#!/usr/bin/env python3
"""Makes the program's sound data in resources/: the board and server effects (sox synth), the
spoken notation files and the spoken draw (espeak-ng), and short MIDI pieces for the background
music. Everything is small: 8-bit mono at a low rate, silence trimmed.

Run from anywhere: python3 scripts/make-sounds.py  (needs sox and espeak-ng)."""
import os
import struct
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
SOUNDS = os.path.join(ROOT, "sounds")
MUSIC = os.path.join(ROOT, "music", "pelvorn")
# 8-bit mono: small files the wave reader plays.
FORMAT = ["-r", "8000", "-b", "8", "-c", "1", "-e", "unsigned-integer"]


def sox(out, *effects):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["sox", "-n", *FORMAT, out, *effects], check=True)


def effect(out, seconds, *synth, fade=0.02):
    sox(out, "synth", str(seconds), *synth, "fade", "0", str(seconds), str(fade), "vol", "0.7")


def board_effects():
    board = os.path.join(SOUNDS, "board")
    # Six wooden knocks of slightly different pitch for moves, five sharper ones for captures.
    for i, pitch in enumerate([420, 460, 500, 380, 440, 520]):
        effect(os.path.join(board, "move%s.wav" % ("" if i == 0 else i + 1)), 0.09,
               "pluck", str(pitch))
    for i, pitch in enumerate([700, 760, 820, 660, 880]):
        effect(os.path.join(board, "capture%s.wav" % ("" if i == 0 else i + 1)), 0.14,
               "square", str(pitch))
    effect(os.path.join(board, "castle.wav"), 0.2, "pluck", "330", "pluck", "392")
    effect(os.path.join(board, "newgame.wav"), 0.35, "sine", "523:784")
    effect(os.path.join(board, "tick.wav"), 0.03, "square", "1500")
    effect(os.path.join(board, "Hit.wav"), 0.12, "triangle", "600")
    effect(os.path.join(board, "Illegal.wav"), 0.2, "square", "180")
    effect(os.path.join(board, "FailHigh.wav"), 0.2, "sine", "880:1320")
    effect(os.path.join(board, "Coach.wav"), 0.25, "sine", "660")


def server_effects():
    server = os.path.join(SOUNDS, "server")
    for name, synth in [("FriendEntered", ["sine", "523:659"]), ("Ping", ["sine", "1200"]),
                        ("Gong", ["sine", "150"]), ("ChallengeReceived", ["square", "440:660"]),
                        ("ChatReceived", ["sine", "880"]), ("Applause", ["pinknoise"]),
                        ("Clapping", ["whitenoise"]), ("MailReceived", ["sine", "700:500"])]:
        effect(os.path.join(server, name + ".wav"), 0.25, *synth, fade=0.1)


def speak(out, text):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".wav") as raw:
        subprocess.run(["espeak-ng", "-v", "en", "-s", "210", "-w", raw.name, text], check=True)
        subprocess.run(["sox", raw.name, *FORMAT, out, "silence", "1", "0.01", "1%",
                        "reverse", "silence", "1", "0.01", "1%", "reverse"], check=True)


def notation():
    folder = os.path.join(SOUNDS, "English", "Notation")
    for letter, word in [("K", "King"), ("Q", "Queen"), ("N", "Knight"), ("B", "Bishop"),
                         ("R", "Rook"), ("P", "Pawn")]:
        speak(os.path.join(folder, letter + "a.wav"), word)
    for file in "abcdefgh":
        for rank in "12345678":
            square = os.path.join(folder, file + rank + ".wav")
            speak(square, file + " " + rank)
            # The departure square is spoken alike (git keeps one copy of equal files).
            with open(square, "rb") as source, \
                    open(os.path.join(folder, file + rank + "_lv.wav"), "wb") as departure:
                departure.write(source.read())
    speak(os.path.join(folder, "takes.wav"), "takes")
    speak(os.path.join(folder, "00.wav"), "castles short")
    speak(os.path.join(folder, "000.wav"), "castles long")
    speak(os.path.join(SOUNDS, "English", "Draw.wav"), "Draw")


def midi(path, notes, program):
    """A one-track MIDI file of (pitch, beats) notes at 120 beats a minute."""
    def number(value):
        out = [value & 0x7F]
        value >>= 7
        while value:
            out.insert(0, 0x80 | (value & 0x7F))
            value >>= 7
        return bytes(out)
    track = bytes([0x00, 0xC0, program])
    for pitch, beats in notes:
        track += bytes([0x00, 0x90, pitch, 90]) + number(int(96 * beats)) + bytes([0x80, pitch, 0])
    track += bytes([0x00, 0xFF, 0x2F, 0x00])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96))
        out.write(b"MTrk" + struct.pack(">I", len(track)) + track)


def music():
    # Each style folder holds two short pieces: a rising and a falling phrase in the folder's
    # own key and instrument (General MIDI programs: choir, organ, harpsichord, strings).
    folders = [("Cantatas", 52, 60), ("Dunvale", 52, 62), ("XMasOrat", 52, 64),
               ("BMinMass", 52, 59), ("Organ", 19, 60), ("Toccatas", 6, 62),
               ("Partitas", 6, 57), ("English", 6, 64), ("French", 6, 65),
               ("Concert", 48, 60)]
    scale = [0, 2, 4, 5, 7, 9, 11, 12]
    for name, program, key in folders:
        rising = [(key + step, 0.5) for step in scale] + [(key + 12, 1.5)]
        falling = [(key + 12 - step, 0.5) for step in scale] + [(key, 1.5)]
        midi(os.path.join(MUSIC, name, "Phrase1.mid"), rising, program)
        midi(os.path.join(MUSIC, name, "Phrase2.mid"), falling, program)


if __name__ == "__main__":
    board_effects()
    server_effects()
    notation()
    music()
