"""The crowded lobby's games: with the crowd scene's room (room id 0) the server lists games of
its players.

Steps:
  crowd-games:N   the room's game list (routed 16) of N games, each of two crowd players
"""

import scenes
import wire
from scenes import sessions


def crowd_game(index):
    white, black = 2 * index, 2 * index + 1
    return (40000 + index, 'crowd%04d' % white, 20000 + white, 'crowd%04d' % black,
            20000 + black, 0x0002, 0x2, (1500 + index % 700, 1600 + index % 500), index % 9)


@scenes.step('crowd-games')
async def crowd_games(session, argument):
    count = int(argument)
    payload = sessions.i32(count) + b''.join(sessions.game_item(crowd_game(k))
                                             for k in range(count))
    await session.send(wire.Message(1000, 1, 0, payload, sub_type=16, aux2=0))
    print('CROWD GAMES %d' % count, flush=True)
