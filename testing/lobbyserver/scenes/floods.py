"""Floods of the lists the server fills, written as fast as the client takes them: each step
sends its messages until N are written (or the client goes), then reports "FLOOD SENT".

Steps:
  flood-games:N          N games added to the room's game list (routed 13), each a new game id
                         from 100000, between players of the room
  flood-gamelists:N:K    N whole game lists (routed 16) of K games each, every list with new
                         game ids
  flood-calendar:N:K     N event calendars (230) of K entries each
  flood-mail:N           N mails (175) to the logged-on user from senders "Flooder1", ...
"""

import struct

import scenes
import wire
from scenes import calendar, gamelist, mail, room

SERVER_ID = 1
# Write this many messages before waiting for the client to take them.
BATCH = 50


def i32(value):
    return struct.pack('<i', value)


def flood_game(number):
    """A timed blitz game of the room's players with a game id of its own."""
    players = room.ROOM_PLAYERS
    white = players[number % len(players)]
    black = players[(number + 3) % len(players)]
    return (100000 + number, white[0], white[1], black[0], black[1], 0x0081, 0x2,
            (1200 + number % 900, 1300 + number % 700), number % 9, 'Flood %d' % (number % 50),
            0, 0, 0, (3, 2), -1, 1797426300 + number)


async def flood(session, count, message_of):
    """Writes the messages 1 .. count, BATCH at a time, then reports that all were sent (none
    more are written once the connection is gone)."""
    if await session.send_batches((message_of(number) for number in range(1, count + 1)), BATCH):
        print('FLOOD SENT', flush=True)


def numbers(argument, defaults):
    """The step's numbers, separated by colons, each missing one taken from the defaults."""
    given = [int(part) for part in argument.split(':') if part]
    return given + defaults[len(given):]


@scenes.step('flood-games')
async def flood_games(session, argument):
    (count,) = numbers(argument, [1000])
    await flood(session, count, lambda n: wire.Message(
        1000, SERVER_ID, 0, gamelist.game_item(flood_game(n)), sub_type=13))


@scenes.step('flood-gamelists')
async def flood_gamelists(session, argument):
    count, size = numbers(argument, [100, 1000])
    await flood(session, count, lambda n: wire.Message(
        1000, SERVER_ID, 0,
        gamelist.game_list([flood_game(n * size + k) for k in range(size)]),
        sub_type=16, aux2=room.ROOM_ID))


def flood_calendar(number, size):
    entries = [(100, 10, 1 + k % 28, 1 + number % 12, 2027, k % 24, 0,
                {9: 'Flood %d.%d' % (number, k)}) for k in range(size)]
    return calendar.calendar(entries)


@scenes.step('flood-calendar')
async def flood_calendar_step(session, argument):
    count, size = numbers(argument, [100, 1000])
    await flood(session, count, lambda n: wire.Message(
        230, SERVER_ID, 0, flood_calendar(n, size), sub_type=0))


@scenes.step('flood-mail')
async def flood_mail(session, argument):
    (count,) = numbers(argument, [1000])
    await flood(session, count, lambda n: wire.Message(
        175, SERVER_ID + n, 1,
        mail.mail_record('Flooder%d' % n, session.name or 'tester', 'Flood %d' % n,
                         '{\\rtf1 flood %d\\par}' % n),
        sub_type=1))
