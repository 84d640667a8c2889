"""The server-wide message: the message a staff member wrote to all users (the completed server
mail 417, which the mail scene reports) goes to every logged-on client, the writer's own too,
as a mail (175) from the writer addressed to that client's name, as a server hands its message
on to every user. Each delivery is reported as "SERVERWIDE to=NAME"."""

import scenes
import wire
# The mail scene reports the completed mail; its handler is in place before this one.
from scenes import mail  # noqa: F401

SERVER_MAIL = 417
MAIL = 175
EARLIER = scenes.HANDLERS.get(SERVER_MAIL)


def addressed_to(payload, name):
    """The mail record with its recipient, the record's second text, replaced by the name."""
    reader = wire.Reader(payload)
    reader.text()
    start = reader.at
    reader.text()
    return payload[:start] + wire.text(name) + payload[reader.at:]


@scenes.handles(SERVER_MAIL)
async def deliver_to_everybody(session, message):
    if EARLIER is not None:
        await EARLIER(session, message)
    for client in scenes.connected():
        print('SERVERWIDE to=%s' % client.name, flush=True)
        await client.send(wire.Message(MAIL, session.user_id, client.user_id,
                                       addressed_to(message.payload or b'', client.name or ''),
                                       sub_type=1))
    return None

