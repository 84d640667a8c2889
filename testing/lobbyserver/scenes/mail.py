"""Mail: mail messages (175) are routed by their recipient's name to that logged-on client, the
opened inbox (177) and completed server mail (417) are reported, and the server hands a client
a mail to complete (416).

Every mail is reported with its record's fields as
  MAIL from=SENDER to=RECIPIENT subject=SUBJECT receipt=R auto=A allowance=N text=HEX
where allowance is the sender's messaging allowance left (--mail-allowance, default 10, one
less for each mail that is not an automatic receipt). A mail to a name no client is logged on
with is reported and dropped. The receiver gets the message with the writer's user id in the
header and the payload as it came, so receipts travel back the same way.

With --mail-answers, a player of the room (scenes.room) who gets a mail answers it: his mail
"Re: SUBJECT" with the same text goes back to the writer, reported as
  MAIL answer from=PLAYER to=WRITER

Steps (--then):
  servermail:RECIPIENT:SUBJECT  a mail record for the client to complete (416)
"""

import struct

import scenes
import wire

SERVER_ID = 1
ALLOWANCE = {}


@scenes.option
def add_options(parser):
    parser.add_argument('--mail-allowance', type=int, default=10)
    parser.add_argument('--mail-answers', action='store_true')


def read_mail(payload):
    """The fields of a mail record that the reports name."""
    reader = wire.Reader(payload)
    sender, recipient, text = reader.text(), reader.text(), reader.text()
    reader.int32()
    reader.int32()
    receipt = reader.data[reader.at] if reader.at < len(reader.data) else 0
    reader.at += 1
    reader.int32()
    reader.int32()
    reader.int32()
    subject = reader.text()
    # reservedB, outgoing, reservedC, bias, daylight, reservedD: the automatic-receipt byte
    # follows.
    at = reader.at + 4 + 4 + 1 + 2 + 2 + 1
    auto = reader.data[at] if at < len(reader.data) else 0
    return sender, recipient, subject, text, receipt, auto


def mail_record(sender, recipient, subject, text):
    """A mail record of the 18 fields with the given texts, dated 1 March 2026, 14:30."""
    record = wire.text(sender) + wire.text(recipient) + wire.text(text)
    record += struct.pack('<IIBiii', 1 + 3 * 32 + 2026 * 512, 0x0E1E0000, 0, 0, 0, 0)
    record += wire.text(subject)
    record += struct.pack('<iiBhhBBB', 1, 0, 0, 0, 0, 0, 0, 0)
    return record


@scenes.handles(175)
async def route_mail(session, message):
    sender, recipient, subject, text, receipt, auto = read_mail(message.payload)
    left = ALLOWANCE.setdefault(session.user_id, session.options.mail_allowance)
    if not auto:
        left = max(left - 1, 0)
        ALLOWANCE[session.user_id] = left
    print('MAIL from=%s to=%s subject=%s receipt=%d auto=%d allowance=%d text=%s' % (
        sender, recipient, subject, receipt, auto, left, text.encode('latin-1').hex()),
        flush=True)
    for other in scenes.connected():
        if other is not session and (other.name or '').lower() == recipient.lower():
            await other.send(wire.Message(175, session.user_id, other.user_id,
                                          message.payload, sub_type=message.sub_type))
            return None
    player = room_player(recipient)
    if player and session.options.mail_answers and not auto:
        await answer_mail(session, player, subject, text)
        return None
    print('MAIL unknown recipient %s' % recipient, flush=True)
    return None


def room_player(name):
    """The room scene's player of the name (name and user id), or None."""
    from scenes import room
    for player in room.ROOM_PLAYERS:
        if player[0].lower() == name.lower():
            return player[0], player[1]
    return None


async def answer_mail(session, player, subject, text):
    name, user_id = player
    record = mail_record(name, session.name or '', 'Re: ' + subject, text)
    print('MAIL answer from=%s to=%s' % (name, session.name), flush=True)
    await session.send(wire.Message(175, user_id, session.user_id, record, sub_type=1))


@scenes.handles(177)
async def mailbox_opened(session, message):
    print('MAILBOX opened user=%d sub=%d' % (message.user_id, message.sub_type), flush=True)
    return None


@scenes.handles(417)
async def completed_mail(session, message):
    sender, recipient, subject, text, _, _ = read_mail(message.payload)
    print('MAIL completed to=%s subject=%s text=%s' % (
        recipient, subject, text.encode('latin-1').hex()), flush=True)
    return None


@scenes.step('servermail')
async def server_mail(session, argument):
    recipient, _, subject = (argument or '').partition(':')
    record = mail_record('Duelhall', recipient, subject, '{\\rtf1 Please complete}')
    await session.send(wire.Message(416, SERVER_ID, session.user_id, record))
    return None
