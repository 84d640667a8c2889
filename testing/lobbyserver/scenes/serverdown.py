"""The server going down and coming back, and the user ids a new log-on hands out.

Steps:
  down:SECONDS[:PLIES]  once the played games scene's game (servergames.py) has PLIES plies (0,
                        the default: at once), every client's connection is closed and no
                        connection is taken for SECONDS seconds ("DOWN", then "UP" once the
                        server listens on its port again)
  rotate-ids[:CLIENTS:LINES]
                        once CLIENTS clients are logged on and the chat scene has handed on
                        LINES room lines (both 0 by default), every logged-on client's
                        connection is closed; from then on each of those names logs on under
                        the id the client that logged on after it had (the last one under the
                        first one's), so that an id stands for another player ("ROTATED
                        name=id,...")
  waitclients:N         the steps after it wait until N clients are logged on

A player of the played games scene's running game who logs on again (known by his name, his
former client gone) gets the game's restart record (routed 11) with the ids as they are now, "RESTART GAME id user=U",
as a server that kept the game hands it back to him.
"""

import asyncio

import scenes
from scenes import chat, room, servergames


def report(line):
    print(line, flush=True)


class Player:
    """A player of the game as the restart record names him."""

    def __init__(self, name, user_id):
        self.name = name
        self.user_id = user_id


def close_every_connection():
    for session in scenes.connected():
        session.writer.close()


async def wait_for_plies(plies):
    while len(servergames.GAME.get('actions', [])) < plies:
        await asyncio.sleep(0.05)


@scenes.step('down')
async def down(session, argument):
    seconds, _, plies = argument.partition(':')
    await wait_for_plies(int(plies or 0))
    listener = scenes.LISTENER[0]
    await listener.stop()
    close_every_connection()
    report('DOWN')
    await asyncio.sleep(float(seconds))
    await listener.start(listener.port)
    report('UP')
    return 'closed'


@scenes.step('waitclients')
async def wait_for_clients(session, argument):
    while len(scenes.connected()) < int(argument or 1):
        await asyncio.sleep(0.05)


@scenes.step('rotate-ids')
async def rotate_ids(session, argument):
    clients, _, lines = argument.partition(':')
    while (len(scenes.connected()) < int(clients or 0)
           or chat.ROOM_LINES[0] < int(lines or 0)):
        await asyncio.sleep(0.05)
    clients = scenes.connected()
    for index, client in enumerate(clients):
        following = clients[(index + 1) % len(clients)]
        scenes.ASSIGNED_IDS[client.name] = following.user_id
    report('ROTATED ' + ','.join('%s=%d' % (name, user_id)
                                 for name, user_id in scenes.ASSIGNED_IDS.items()))
    close_every_connection()
    return 'closed'


@scenes.on_logon
async def restart_running_game(session):
    game = servergames.GAME
    names = game.get('names')
    if not names or game.get('over') or game.get('robot') or session.name not in names:
        return
    # The game's players under their ids now: the one logging on, and the other as the scene
    # knows him (his client may be back already, or still away under his old id).
    players = list(game['players'])
    index = names.index(session.name)
    # Another client under the name (two guests) while the player's own is still in: no return.
    if any(other.user_id == players[index] for other in scenes.connected() if other is not session):
        return
    players[index] = session.user_id
    game['players'] = tuple(players)
    first, second = (Player(name, user_id) for name, user_id in zip(names, players))
    minutes, increment = game['clock']
    report('RESTART GAME %d user=%d' % (servergames.game_id(), session.user_id))
    await room.send(session, 1000, servergames.start_record(first, second, session, minutes,
                                                            increment), sub_type=11)
