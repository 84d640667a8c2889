"""The rematch scene: the opponent of a game of the played server games scene offers the next
game once it is over.

Steps:
  rematch:ID   waits (in the background, within WAIT_FOR_END seconds) until the running game of
               the played games scene is over, then the room's player with the id challenges
               this client to the same game again (five minutes, timed, unrated), the challenge
               that the client's rematch dialog answers: "REMATCH OFFER from=ID"; the answer
               comes back as the room's challenge report ("CHALLENGE state=S from=F to=T")
"""

import asyncio

import scenes
from scenes import challengelist
from scenes import servergames

# The longest wait for the end of the game, in seconds.
WAIT_FOR_END = 300


async def offer_when_over(session, challenger):
    for _ in range(int(WAIT_FOR_END / 0.1)):
        if servergames.GAME.get('over'):
            break
        await asyncio.sleep(0.1)
    else:
        return
    # The result reaches the client first, so that its game stands finished when the offer does.
    await asyncio.sleep(0.5)
    record = challengelist.challenge_record(1, challenger, session.user_id,
                                            challengelist.FLAG_TIMED, minutes=5, increment=0)
    await challengelist.send_challenge(session, record)
    print('REMATCH OFFER from=%d' % challenger, flush=True)


@scenes.step('rematch')
async def rematch_step(session, argument):
    scenes.background(offer_when_over(session, int(argument)))
    return None
