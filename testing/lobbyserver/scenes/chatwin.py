"""The chat panes' scene: a scripted partner writes to the logged-on client.

  --then chatline:TEXT   one private chat line (type 900) with the text from the partner
                         "Partner" (user id 6100) to the session's user
"""

import struct

import wire
from scenes import step

PARTNER_ID = 6100
PARTNER_NAME = 'Partner'


def chat_payload(text, sender_name):
    # Text, weight 400, colour 15, two spare words, flags 0 (a private line), recipient count 1,
    # context 0, a spare word and the sender's name.
    return (wire.text(text) + struct.pack('<hhhh', 400, 15, 0, 0) +
            struct.pack('<iiii', 0, 1, 0, 0) + wire.text(sender_name))


@step('chatline')
async def chat_line(session, argument):
    await session.send(wire.Message(900, PARTNER_ID, session.user_id,
                                    chat_payload(argument, PARTNER_NAME)))
    return None
