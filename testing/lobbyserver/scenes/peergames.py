"""The linked played games scene: a played server game (the played games scene) whose two
clients the server then asks to link directly (the peer links scene), so that the game's moves
and requests cross the direct link besides the server.

Steps:
  peergame:MIN:INC[:DELAY]  the played games scene's game of MIN minutes + INC seconds between
                            the first two logged-on clients; once it started, the first is asked
                            to listen for the second ("PEERREQUEST first second"). With DELAY
                            (milliseconds) the server holds each relayed game action back that
                            long, so that the copy over the direct link arrives first; each
                            relayed action is reported after the wait, just before it goes out
                            ("RELAY ply=P to=U")
"""

import asyncio
import struct

import scenes
from scenes import peerlinks
from scenes import servergames

# Milliseconds the relay of a game action waits (0: none).
RELAY_DELAY = {'ms': 0}


def action_ply(payload):
    """The ply index of the move record inside a game action of kind 5, or -1."""
    if len(payload) < 32 + 19 or struct.unpack_from('<i', payload, 24)[0] != 5:
        return -1
    return struct.unpack_from('<h', payload, 43)[0]


def install_delay():
    """Puts the delayed relay of game actions in front of the played games scene's handler."""
    current = scenes.HANDLERS.get(1000)
    if getattr(current, 'peergames', False):
        return

    async def routed(session, message):
        payload = message.payload or b''
        if RELAY_DELAY['ms'] > 0 and message.sub_type == 200 and servergames.GAME \
                and not servergames.GAME.get('over'):
            servergames.judge_move(payload)
            await asyncio.sleep(RELAY_DELAY['ms'] / 1000.0)
            print('RELAY ply=%d to=%d' % (action_ply(payload), message.value), flush=True)
            await servergames.relay(message, message.value)
            return None
        return await current(session, message)
    routed.peergames = True
    scenes.HANDLERS[1000] = routed


@scenes.step('peergame')
async def peergame_step(session, argument):
    minutes, _, rest = argument.partition(':')
    increment, _, delay = rest.partition(':')
    RELAY_DELAY['ms'] = int(delay or 0)
    await servergames.servergame_step(session, '%s:%s' % (minutes, increment or '0'))
    if not servergames.GAME:
        return None
    install_delay()
    await peerlinks.pair(1)
    return None
