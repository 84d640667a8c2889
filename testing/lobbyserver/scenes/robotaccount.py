"""The computer account scene: the account whose engine plays for it, and the room player who
ends a game against that engine.

  --computer-account NAME  the user of this name is listed in the room with the computer
                           account's mark in his rank word (0x800), which lets him choose the
                           computer mode of his playing mode

Steps:
  robotaccountgame:ID  in the background, so that the client's messages are read meanwhile:
                   waits (up to two minutes) until the client announces the computer mode in
                   its status (103 with 0x800): "COMPUTER MODE"; then the room player with the
                   user id starts the game of scenes/servergames.py (robotgame:ID); once the
                   client's engine has answered the player's first move (a move record of
                   ply 1), the player resigns two seconds later (request 260 from him) and
                   the server finishes the game (request 285 to the client): "ROBOT RESIGNS"
"""

import asyncio
import struct

import scenes
import wire
from scenes import room, servergames

# The rank word's mark of a computer account.
COMPUTER_ACCOUNT_BIT = 0x800
# The longest wait for the engine's answer, in seconds.
WAIT_FOR_ANSWER = 120
RESIGNATION = 260
# Seconds between the engine's answer and the resignation.
SHOWN_BEFORE_RESIGNING = 2
SETTINGS = {'computer': set()}
LISTED_OWN_PLAYER = room.own_player
# The own status's bit of the computer mode.
COMPUTER_MODE_BIT = 0x800


@scenes.option
def add_options(parser):
    parser.add_argument('--computer-account', action='append', default=[],
                        help='a user listed with the computer account mark')
    watch_status()


def watch_status():
    """The status records (103) are seen here before the room scenes pass them on."""
    earlier = scenes.HANDLERS.get(103)

    async def status(session, message):
        payload = message.payload or b''
        if len(payload) >= 16 and struct.unpack('<I', payload[12:16])[0] & COMPUTER_MODE_BIT:
            SETTINGS['announced'] = True
        if earlier is not None:
            return await earlier(session, message)
        return None
    scenes.HANDLERS[103] = status


def own_player(session):
    """The room scene's own player record, with the mark for a computer account."""
    SETTINGS['computer'] = {name.lower() for name in session.options.computer_account}
    player = LISTED_OWN_PLAYER(session)
    if (session.name or '').lower() not in SETTINGS['computer']:
        return player
    return player[:2] + (player[2] | COMPUTER_ACCOUNT_BIT,) + player[3:]


# The room scenes list the own player through this record.
room.own_player = own_player
LISTED_JUDGE = servergames.judge_move


def judge_move(payload):
    """The game scene's judgement of a move record; a move of ply 1 is the engine's answer."""
    LISTED_JUDGE(payload)
    if len(payload) >= 45 and struct.unpack('<i', payload[24:28])[0] == 5:
        if struct.unpack('<h', payload[43:45])[0] >= 1:
            servergames.GAME['answered'] = True


servergames.judge_move = judge_move


async def wait_for(condition):
    for _ in range(int(WAIT_FOR_ANSWER / 0.05)):
        if condition():
            return True
        await asyncio.sleep(0.05)
    return False


async def play_account_game(session, opponent):
    if not await wait_for(lambda: SETTINGS.get('announced')):
        return
    print('COMPUTER MODE', flush=True)
    await servergames.robotgame_step(session, str(opponent))
    if not await wait_for(lambda: servergames.GAME.get('answered', False)):
        return
    # The client's window shows the answered move for a while.
    await asyncio.sleep(SHOWN_BEFORE_RESIGNING)
    print('ROBOT RESIGNS', flush=True)
    await session.send(wire.Message(1000, opponent, session.user_id,
                                    servergames.request(RESIGNATION, opponent), sub_type=400))
    await servergames.finish(0)


@scenes.step('robotaccountgame')
async def account_game_step(session, argument):
    scenes.background(play_account_game(session, int(argument)))
    return None
