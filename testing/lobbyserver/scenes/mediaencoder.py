"""The media encoder scene: a session window's request for the encoder pane (913) is granted
with the media host the client broadcasts to (914), and a chairman who claims the exclusive
focus of his transmission gets it, so that the moves he enters go out and into his recording.

Steps:
  encoder-grant:HOST     from now on each request for the encoder pane is reported
                         ("ENCODERREQUEST user=U") and answered with the media host HOST (914)
  chairman-focus         from now on a claim of a session's exclusive focus (routed 220, action
                         2) is reported ("FOCUSCLAIM session=S from=U") and granted (action 7)
"""

import struct

import scenes
import wire
from scenes import room, rooms
from scenes.sharedsessionsfocus import focus_action

ENCODER_REQUEST = 913
MEDIA_HOST = 914
ROUTED, SESSION_ACTION = 1000, 220
CLAIM_FOCUS, FOCUS_GRANTED = 2, 7
STATE = {'host': None}


@scenes.handles(ENCODER_REQUEST)
async def encoder_request(session, message):
    if STATE['host'] is None:
        return None
    print('ENCODERREQUEST user=%d' % session.user_id, flush=True)
    await rooms.send(session, MEDIA_HOST, wire.text(STATE['host']))
    return None


@scenes.step('encoder-grant')
async def encoder_grant(session, argument):
    STATE['host'] = argument
    return None


@scenes.step('chairman-focus')
async def chairman_focus(session, argument):
    # Installed over the routed handlers of every scene, which take each session action as
    # their own.
    routed = scenes.HANDLERS.get(ROUTED)

    async def claimed(client, message):
        payload = message.payload or b''
        if message.sub_type == SESSION_ACTION and len(payload) >= 2:
            if struct.unpack('<h', payload[:2])[0] == CLAIM_FOCUS:
                print('FOCUSCLAIM session=%d from=%d' % (message.aux2, client.user_id),
                      flush=True)
                await room.send(client, ROUTED, focus_action(FOCUS_GRANTED, client.user_id),
                                value=1, sub_type=SESSION_ACTION, aux2=message.aux2)
                return None
        return await routed(client, message) if routed else None

    scenes.HANDLERS[ROUTED] = claimed
    return None
