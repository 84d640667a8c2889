"""The game list of the watching paths: the room's game list (the sessions scene's, sent now
and as the answer to the client's room data request) with the watching scene's game between
Orlanda and Grimbald (session 3211) in place of the sessions scene's game of the two, so that
watching that entry of the lobby's game list watches a game the server plays on.

Steps:
  gamelist-watched     the game list above
"""

import scenes
from scenes import sessions, watching


@scenes.step('gamelist-watched')
async def gamelist_watched_step(session, argument):
    sessions.GAMES[:] = [watching.WATCHED_GAME if game[1:5] == watching.WATCHED_GAME[1:5]
                         else game for game in sessions.GAMES]
    await sessions.send_games(session)
