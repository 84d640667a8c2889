"""The peer links scene: the server's part in linking two players' clients directly, the game
status list, and the staff's account request.

Peer links. The server asks one client to listen for the other (51, header user id = the other
player) and names, as its payload, the link's token (a text) and the address it sees the other
player at (the stored network address: host text, then the 16-byte IPv4 socket address). The
listening client offers its own address through the server (50 from the client: value = the
other player, payload the address); the server passes the offer on to the other player (50,
header user id = the offering player, value 1) with the link's token behind the address, so
that only that player can say hello on the listener. Each pair has its own random token.

Steps:
  peer-pair            once two clients are logged on, the first (in log-on order) is asked to
                       listen for the second ("PEERREQUEST first second")
  peer-pair-twice      the same request twice
  status-list:N        the client gets a game status list (type 106: a block holding a count
                       and N records of the routed 400 form: value, code, user id, extra and
                       the two small values), record k for session 4000 + k with code k % 300
  status-list-count:N  a list whose count says N but which holds no record

Handles:
  50    the address offer, passed on ("OFFER from to port")
  400   the staff's account request (a text), answered with 401 ("ACCOUNTREQUEST text")
"""

import asyncio
import secrets
import socket
import struct

import scenes
import wire

SERVER_ID = 1
# (listening user, other user): the link's token.
TOKENS = {}


def i32(value):
    return struct.pack('<i', value)


def network_address(host, port):
    raw = socket.inet_aton(host)
    return wire.text(host) + struct.pack('<H', 2) + struct.pack('>H', port) + raw + bytes(8)


def find_client(user_id):
    for client in scenes.connected():
        if client.user_id == user_id:
            return client
    return None


async def two_clients():
    for _ in range(600):
        clients = scenes.connected()
        if len(clients) >= 2:
            return clients[0], clients[1]
        await asyncio.sleep(0.05)
    return None, None


async def request_link(listener, other):
    token = TOKENS.setdefault((listener.user_id, other.user_id), secrets.token_hex(16))
    host, _ = other.writer.get_extra_info('peername')[:2]
    await listener.send(wire.Message(51, other.user_id, 1,
                                     wire.text(token) + network_address(host, 0)))
    print('PEERREQUEST %d %d' % (listener.user_id, other.user_id), flush=True)


async def pair(times):
    listener, other = await two_clients()
    if listener is not None:
        for _ in range(times):
            await request_link(listener, other)


# The pairing waits for the second client beside the first one's session, which goes on
# answering its client meanwhile.
@scenes.step('peer-pair')
async def peer_pair(session, argument):
    scenes.background(pair(1))
    return None


@scenes.step('peer-pair-twice')
async def peer_pair_twice(session, argument):
    scenes.background(pair(2))
    return None


@scenes.handles(50)
async def address_offer(session, message):
    target = find_client(message.value)
    token = TOKENS.get((session.user_id, message.value))
    if target is None or token is None:
        print('OFFER REFUSED %d %d' % (session.user_id, message.value), flush=True)
        return None
    payload = message.payload or b''
    port = 0
    data = wire.Reader(payload)
    data.text()
    if data.at + 4 <= len(payload):
        port = struct.unpack_from('>H', payload, data.at + 2)[0]
    await target.send(wire.Message(50, session.user_id, 1, payload + wire.text(token)))
    print('OFFER %d %d %d' % (session.user_id, message.value, port), flush=True)
    return None


def status_record(session_id, code, user_id):
    return i32(session_id) + i32(code) + i32(user_id) + i32(0) + struct.pack('<HH', 0, 0)


async def send_status_list(session, count, records):
    body = i32(count) + b''.join(status_record(4000 + k, k % 300, SERVER_ID)
                                 for k in range(records))
    await session.send(wire.Message(106, SERVER_ID, 0, i32(len(body)) + body))
    print('STATUSLIST %d' % count, flush=True)


@scenes.step('status-list')
async def status_list(session, argument):
    await send_status_list(session, int(argument), int(argument))
    return None


@scenes.step('status-list-count')
async def status_list_count(session, argument):
    await send_status_list(session, int(argument), 0)
    return None


@scenes.handles(400)
async def account_request(session, message):
    text = wire.Reader(message.payload).text()
    await session.send(wire.Message(401, SERVER_ID, 0))
    print('ACCOUNTREQUEST %s' % text, flush=True)
    return None
