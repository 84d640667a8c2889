#!/usr/bin/env python3
"""Writes the mail-store fixtures of the tests, field by field, independently of the program:
threemails.mail  three inbox messages 1 -> 2 -> 3 (user word 4), for Fenna from Aldo, Bram, Cato
cutfile.mail     the same file cut in the middle of slot 3, its prolog still naming 3 slots
size1000.mail    a prolog naming a record size of 1000
Run it in this folder; the files are kept in the repository."""
import struct

SLOT = 1189


def text(s):
    b = s.encode("latin-1")
    return struct.pack("<I", len(b)) + b


def record(sender, recipient, body, subject, nxt, read=0):
    r = text(sender) + text(recipient) + text(body)
    r += struct.pack("<IIBiii", 9 + 12 * 32 + 2026 * 512, 0x0E1E0000, 0, 0, 0, nxt)
    r += text(subject)
    r += struct.pack("<iiBhhBBB", 1, 0, 0, -60, 0, 0, 0, read)
    assert len(r) <= SLOT
    return r + bytes(SLOT - len(r))


def prolog(size, count, user):
    return struct.pack("<IIIII", 1, size, count, user, 0) + bytes(492)


def main():
    slots = [record("Aldo", "Fenna", "{\\rtf1 one}", "First", 2),
             record("Bram", "Fenna", "{\\rtf1 two}", "Second", 3),
             record("Cato", "Fenna", "{\\rtf1 three}", "Third", 0)]
    whole = prolog(SLOT, 3, 4) + b"".join(slots)
    with open("threemails.mail", "wb") as f:
        f.write(whole)
    with open("cutfile.mail", "wb") as f:
        f.write(whole[: 512 + 2 * SLOT + 100])
    with open("size1000.mail", "wb") as f:
        f.write(prolog(1000, 1, 2) + bytes(1000))


main()
