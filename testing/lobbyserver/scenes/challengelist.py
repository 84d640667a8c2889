"""The challenge list scene: the challenges and seeks that reach the user in their states, and
chat lines of other users and of the server in chosen colours for the chat's receiver rules,
written from the records' layouts field by field.

Steps:
  challenges          new challenges (state 1) to the user: a rated one of Orlanda (7002), an
                      unrated one of Maren (7005) and one of Vesna (7007) with thaler stakes;
                      and an open seek (state 7) of Grimbald (7003)
  challenge-state:ID:S  a challenge of the player with the id to the user in state S (1 new,
                      3 declined, 4 withdrawn, 5 changed)
  coloured:ID:C:TEXT  a chat line of the player with the id to the user in chat colour C
"""

import struct

import scenes
import wire
from scenes import room

SERVER_ID = 1
CHALLENGE_SUB_TYPE = 1
FLAG_RATED = 0x1
FLAG_TIMED = 0x2
FLAG_STAKES = 0x2000


def i32(value):
    return struct.pack('<i', value)


def u16(value):
    return struct.pack('<H', value & 0xFFFF)


def clock(minutes, increment):
    return i32(minutes) + i32(increment) + u16(0) + u16(0) + i32(0)


def challenge_record(state, challenger, target, flags=FLAG_RATED | FLAG_TIMED, minutes=3,
                     increment=2, rating=1800, stakes=None):
    """State, challenger, target, sender (the challenger), colour 1, spare 0, the flags, the
    connection words, the clock, rating flags 2, the challenger's ratings, no formula; then a
    block of the stakes (with flag 0x2000: the two 16-bit amounts, the owner and two words, an
    empty block), the variation and the challenger's name."""
    player = room.find_player(challenger)
    name = player[0] if player else ''
    data = (i32(state) + i32(challenger) + i32(target) + i32(challenger) + i32(1) + i32(0)
            + i32(flags) + u16(0x0305) + u16(0) + clock(minutes, increment)
            + struct.pack('<h', 2) + room.ratings({1: rating, 0: rating}) + b'\x00')
    inner = b''
    if flags & FLAG_STAKES:
        first, second = stakes or (10, 5)
        inner += u16(first) + u16(second) + i32(0) + i32(0) + i32(0) + room.block()
    inner += i32(0) + i32(0) + wire.text(name)
    return data + room.block(inner)


async def send_challenge(session, record):
    await room.send(session, 1000, record, value=session.user_id, sub_type=CHALLENGE_SUB_TYPE)


@scenes.step('challenges')
async def challenges_step(session, argument):
    own = session.user_id
    await send_challenge(session, challenge_record(1, 7002, own, rating=1800))
    await send_challenge(session, challenge_record(7, 7003, SERVER_ID, rating=2450))
    await send_challenge(session, challenge_record(1, 7005, own, FLAG_TIMED, rating=2005,
                                                   minutes=5, increment=0))
    await send_challenge(session, challenge_record(1, 7007, own, FLAG_RATED | FLAG_TIMED
                                                   | FLAG_STAKES, rating=1795, stakes=(20, 10)))


@scenes.step('challenge-state')
async def challenge_state_step(session, argument):
    challenger, state = (int(part) for part in argument.split(':'))
    await send_challenge(session, challenge_record(state, challenger, session.user_id))


@scenes.step('coloured')
async def coloured_step(session, argument):
    sender, colour, text = argument.split(':', 2)
    player = room.find_player(int(sender))
    name = player[0] if player else ''
    payload = (wire.text(text) + struct.pack('<hhhhiiii', 400, int(colour), 0, 0, 0, 1, 0, 0)
               + wire.text(name))
    await session.send(wire.Message(900, int(sender), session.user_id, payload))
