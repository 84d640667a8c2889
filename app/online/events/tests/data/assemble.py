#!/usr/bin/env python3
"""Assembles the tournament files of the tests from their field listings.

Each *.fields file lists the tournament record field by field, one field a line, as the
record's layout gives it: i32, i16, u8 and u16 numbers (little-endian), str "text" (a 32-bit
byte count and the bytes), and { ... } for a block (a 32-bit count of the bytes inside). The
tournament file is a 32-bit big-endian byte count, then the record. Run it after editing a
listing: python3 assemble.py
"""
import glob
import os
import shlex
import struct


def assemble(lines):
    stack = [bytearray()]
    for raw in lines:
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        if line == '{':
            stack.append(bytearray())
            continue
        if line == '}':
            inner = stack.pop()
            stack[-1] += struct.pack('<i', len(inner)) + inner
            continue
        kind, value = line.split(None, 1)
        if kind == 'str':
            text = shlex.split(value)[0].encode('cp1252')
            stack[-1] += struct.pack('<i', len(text)) + text
        else:
            fmt = {'i32': '<i', 'i16': '<h', 'u8': '<B', 'u16': '<H'}[kind]
            stack[-1] += struct.pack(fmt, int(value, 0))
    assert len(stack) == 1, 'unclosed block'
    return bytes(stack[0])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for listing in sorted(glob.glob(os.path.join(here, '*.fields'))):
        with open(listing, encoding='utf-8') as source:
            record = assemble(source.readlines())
        target = listing[:-len('.fields')] + '.online-tourn'
        with open(target, 'wb') as out:
            out.write(struct.pack('>i', len(record)) + record)


if __name__ == '__main__':
    main()
