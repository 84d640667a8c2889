"""Thalers: the account (450 answered with 451), payments (452) routed to the client of the
header's value with the writer's id in the header, the purchase (453 answered with 454), the
subscription extension (471 answered with 472), vouchers (473 answered with 474), the premium
question (step premium, answer 468 reported) and the challenge formula (routed 2) reported.

Reports:
  THALERS account user=NAME
  PAYMENT kind=K amount=A from=FROM to=TO reason=R to_user=U
  THALERS buy user=NAME first=F last=L
  THALERS extend price=P user=NAME
  THALERS voucher code=CODE user=NAME
  PREMIUM answer=A value=V name=NAME own=OWN
  FORMULA bytes=N

Options: --balance N (default 150), --extension-price N (default 100), --shop ADDRESS (default
empty: the client opens nothing), --voucher-result N (default 1), --payable NAME (the room
player takes payments: his flag word marks it, and he confirms a payment proposed to him; the
proposer's answer is followed by the server's notice that the payment is done).

Steps (--then):
  premium:NAME:STATUS:VALUE  a premium thalers question (467) for 30 and 2 of the name
  account                    the account (451) without being asked
"""

import struct

import scenes
import wire

SERVER_ID = 1


@scenes.option
def add_options(parser):
    parser.add_argument('--balance', type=int, default=150)
    parser.add_argument('--extension-price', type=int, default=100)
    parser.add_argument('--shop', default='')
    parser.add_argument('--voucher-result', type=int, default=1)
    parser.add_argument('--payable', action='append', default=[])


def money_account(balance):
    """The account record: its numbers, two holder texts, an extension block (sent with three
    bytes, which the client skips), three holder texts and an empty extension block."""
    record = struct.pack('<iihhiiIBi', balance, 0, 0, 0, 0, 0, 0, 0, 0)
    record += wire.text('Holder') + wire.text('')
    record += struct.pack('<i', 3) + b'\x01\x02\x03'
    record += wire.text('') + wire.text('') + wire.text('')
    record += struct.pack('<i', 0)
    return record


def read_payment(payload):
    reader = wire.Reader(payload)
    kind, amount = reader.int32(), reader.int32()
    reason = reader.text()
    reader.int32()
    code, sender, receiver = reader.text(), reader.text(), reader.text()
    return kind, amount, reason, code, sender, receiver


async def answer(session, sub_type, payload):
    await session.send(wire.Message(1000, SERVER_ID, session.user_id, payload, sub_type=sub_type))


PAYMENT_CONFIRMED = 2
PAYMENT_PROPOSER_ANSWER = 20
PAYMENT_COMPLETED = 21


def payable_player(session, user_id):
    """The room player of the user id who takes payments (--payable), or None."""
    from scenes import room
    for player in room.ROOM_PLAYERS:
        if player[1] == user_id and player[0] in session.options.payable:
            return player
    return None


async def answer_for_payable(session, user_id, kind, payload):
    """A payable room player confirms a proposal; the proposer's answer completes it."""
    if not payable_player(session, user_id):
        return
    if kind == 1:
        confirmed = struct.pack('<i', PAYMENT_CONFIRMED) + payload[4:]
        await session.send(wire.Message(1000, user_id, session.user_id, confirmed, sub_type=452))
    elif kind == PAYMENT_PROPOSER_ANSWER:
        done = struct.pack('<i', PAYMENT_COMPLETED) + payload[4:]
        await session.send(wire.Message(1000, SERVER_ID, session.user_id, done, sub_type=452))


EARLIER_ROUTED = scenes.HANDLERS.get(1000)


@scenes.handles(1000)
async def routed(session, message):
    payload = message.payload or b''
    options = session.options
    reader = wire.Reader(payload)
    if message.sub_type == 450:
        print('THALERS account user=%s' % reader.text(), flush=True)
        date = 19 + 12 * 32 + 2026 * 512
        await answer(session, 451, money_account(options.balance)
                     + struct.pack('<Ii', date, options.extension_price))
        return None
    if message.sub_type == 452:
        kind, amount, reason, code, sender, receiver = read_payment(payload)
        print('PAYMENT kind=%d amount=%d from=%s to=%s reason=%s to_user=%d' % (
            kind, amount, sender, receiver, reason, message.value), flush=True)
        for other in scenes.connected():
            if other.user_id == message.value and other is not session:
                await other.send(wire.Message(1000, session.user_id, other.user_id, payload,
                                              sub_type=452))
                return None
        await answer_for_payable(session, message.value, kind, payload)
        return None
    if message.sub_type == 453:
        user, first, last = reader.text(), reader.text(), reader.text()
        print('THALERS buy user=%s first=%s last=%s' % (user, first, last), flush=True)
        await answer(session, 454, wire.text(options.shop) + wire.text('c0in'))
        return None
    if message.sub_type == 471:
        price = reader.int32()
        reader.int32()
        print('THALERS extend price=%d user=%s' % (price, reader.text()), flush=True)
        await answer(session, 472, struct.pack('<ii', 1, 0))
        return None
    if message.sub_type == 473:
        code = reader.text()
        reader.int32()
        print('THALERS voucher code=%s user=%s' % (code, reader.text()), flush=True)
        await answer(session, 474, struct.pack('<ii', options.voucher_result, 0))
        return None
    if message.sub_type == 468:
        name, own = reader.text(), reader.text()
        print('PREMIUM answer=%d value=%d name=%s own=%s' % (
            reader.int32(), reader.int32(), name, own), flush=True)
        return None
    if message.sub_type == 2:
        print('FORMULA bytes=%d' % len(payload), flush=True)
        return None
    if EARLIER_ROUTED is not None:
        return await EARLIER_ROUTED(session, message)
    return None


@scenes.step('premium')
async def premium(session, argument):
    name, status, value = (argument or 'Aldo:1:0').split(':')
    await answer(session, 467, wire.text(name) + struct.pack('<iiii', 30, 2, int(value),
                                                              int(status)))
    return None


@scenes.step('account')
async def account(session, argument):
    date = 19 + 12 * 32 + 2026 * 512
    await answer(session, 451, money_account(session.options.balance)
                 + struct.pack('<Ii', date, session.options.extension_price))
    return None
