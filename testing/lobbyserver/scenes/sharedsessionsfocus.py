"""The analysis focus scene: the player of the shared session VIRTUAL_SESSION asks the joined
client into the analysis, and the server hands the focus on request.

  routed 220 action 3   a focus request: the sender is granted the focus (action 7)
  routed 220 action 4   the focus given back: the sender hears the focus is free (action 8,
                        naming him)

Every other routed message goes on to the shared sessions scene.

Steps:
  focus-invite   once the client has joined VIRTUAL_SESSION, its player invites him into the
                 analysis (action 0)

Each handled action is reported ("FOCUSINVITE", "FOCUSREQUEST", "FOCUSBACK")."""

import asyncio
import struct

import scenes
from scenes import room, sharedsessions

REQUEST, GIVE_BACK = 3, 4
INVITE, GRANTED, FREE = 0, 7, 8
# How long the invitation waits for the client to join.
JOIN_WAIT_SECONDS = 120
EARLIER_ROUTED = scenes.HANDLERS.get(1000)


def focus_action(kind, first=0, second=0, third=0):
    return struct.pack('<hiiiii', kind, first, second, third, 0, 0)


async def invite_when_joined(session):
    session_id = sharedsessions.VIRTUAL_SESSION
    for _ in range(JOIN_WAIT_SECONDS * 10):
        shared = sharedsessions.SESSIONS.get(session_id)
        if shared and session in shared['members']:
            break
        await asyncio.sleep(0.1)
    else:
        return
    print('FOCUSINVITE session=%d user=%d' % (session_id, session.user_id), flush=True)
    await room.send(session, 1000,
                    focus_action(INVITE, shared.get('player', 0), 0, session.user_id),
                    value=1, sub_type=220, aux2=session_id)


@scenes.step('focus-invite')
async def focus_invite_step(session, argument):
    # The join comes through the session's own loop, which the steps hold up: the invitation
    # waits for it on its own.
    scenes.background(invite_when_joined(session))


@scenes.handles(1000)
async def focus_routed(session, message):
    payload = message.payload or b''
    if message.sub_type == 220 and len(payload) >= 2:
        kind = struct.unpack('<h', payload[:2])[0]
        if kind == REQUEST:
            print('FOCUSREQUEST session=%d from=%d' % (message.aux2, session.user_id),
                  flush=True)
            await room.send(session, 1000, focus_action(GRANTED, session.user_id), value=1,
                            sub_type=220, aux2=message.aux2)
            return None
        if kind == GIVE_BACK:
            print('FOCUSBACK session=%d from=%d' % (message.aux2, session.user_id), flush=True)
            await room.send(session, 1000, focus_action(FREE, session.user_id), value=1,
                            sub_type=220, aux2=message.aux2)
            return None
    if EARLIER_ROUTED:
        return await EARLIER_ROUTED(session, message)
    return None
