#!/usr/bin/env python3
"""Writes the seed corpus of the lobby manager's dispatch fuzz target from the messages the
loopback server sends (the scenes' own payload builders): each file is a run of messages in the
target's input form, a 2-byte type, a 2-byte sub-type, a 4-byte last header word, a 2-byte
payload length and the payload, all little-endian.

    testing/lobbyserver/make_fuzz_corpus.py app/online/lobby/fuzz/corpus/lobbydispatch_fuzz
"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenes  # noqa: E402
import wire  # noqa: E402

scenes.load_all()
room = scenes.room
rooms = scenes.rooms


class Client:
    """A stand-in of a logged-on session for the scenes' record builders."""

    def __init__(self, name, user_id):
        self.name = name
        self.user_id = user_id


def entry(kind, payload=b'', sub_type=0, aux2=0):
    return struct.pack("<HHiH", kind, sub_type, aux2,
                       len(payload)) + payload


def i32(value):
    return struct.pack('<i', value)


def text(value):
    return wire.text(value)


def run_room():
    member = Client('tester', 5001)
    guest = Client('Guest', 5002)
    players = [room.own_player(member), room.own_player(guest)] + room.ROOM_PLAYERS[:3]
    return (entry(113, rooms.room_list(rooms.ROOMS))
            + entry(102, room.client_list(players), aux2=10)
            + entry(116, i32(10) + text(rooms.ROOMS[1][3]))
            + entry(100, room.client_list(room.ENTERING, flag=0), aux2=10)
            + entry(101, i32(2) + i32(7001) + i32(7010))
            + entry(112, rooms.room_list(rooms.ROOMS[2:3]))
            + entry(25, aux2=3))


def run_challenges():
    first = Client('tester', 5001)
    second = Client('Orlanda', 7002)
    players = [room.own_player(first)] + room.ROOM_PLAYERS
    data = entry(102, room.client_list(players), aux2=0)
    for state in (1, 7, 5, 3, 4):
        data += entry(1000, room.challenge(state, 7002, 5001, 7002), sub_type=1)
    data += entry(1000, room.challenge(1, 7003, 5001, 7003), sub_type=1)
    data += entry(1000, rooms.start_record(9001, 0, first, second, 5001), sub_type=10)
    data += entry(1000, rooms.start_record(9001, 0, first, second, 5001), sub_type=11)
    return data


def run_notices():
    data = b''
    for number in (0, 6, 7, -1):
        data += entry(38, i32(number)) + entry(176, i32(number))
    for aux2 in (1, 2, 3, 4):
        data += entry(902, aux2=aux2)
    data += entry(901, text('Maintenance at noon') + i32(1))
    data += entry(33, text('https://example.org/news')) + entry(34, text('/bin/sh'))
    data += entry(29, text('http://127.0.0.1:1/pack.bin') + i32(5) + text('') + text('0' * 64))
    data += entry(202) + entry(204) + entry(203)
    return data


def run_mail_and_payments():
    mail = text('Fenna') + text('tester') + text('Hello') + text('{\\rtf1 hi}') + b'\x01'
    data = entry(175, mail)
    data += entry(1000, i32(31) + i32(20) + text('Broadcast'), sub_type=455)
    data += entry(1000, i32(31) + b'\x01' + text(''), sub_type=457)
    data += entry(1000, i32(31) + i32(1) + text(''), sub_type=458)
    data += entry(1000, text('stream'), sub_type=462)
    data += entry(1000, i32(1) + i32(2) + text('check'), sub_type=464)
    data += entry(1000, text('stream') + b'\x01' + i32(15), sub_type=466)
    data += entry(1000, i32(0) * 3 + struct.pack('<h', 2) + text(''), sub_type=28)
    data += entry(1000, b'\x01', sub_type=30) + entry(1000, sub_type=35)
    data += entry(1000, i32(2) + text('first') + text('second'), sub_type=506)
    return data


def run_own_data_and_places():
    address = struct.pack('<H', 2) + struct.pack('>H', 4711) + bytes([127, 0, 0, 1]) + bytes(8)
    place = struct.pack('<ffi', 53.55, 9.99, 53)
    data = entry(918, text('127.0.0.1') + address)
    data += entry(922, place) + entry(912, text('Hamburg') + text('Germany') + place)
    data += entry(1000, text('tester') + b'\x01' + i32(3) + b'\xff\xd8\xff', sub_type=701)
    data += entry(201, text('Orlanda') + i32(0))
    data += entry(31) + entry(13)
    return data


RUNS = {
    'room-tree-and-clients': run_room,
    'challenges-and-starts': run_challenges,
    'notices-and-boxes': run_notices,
    'mail-and-payments': run_mail_and_payments,
    'own-data-and-places': run_own_data_and_places,
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, run in RUNS.items():
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(run())


if __name__ == '__main__':
    main()
