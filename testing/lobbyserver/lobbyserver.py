#!/usr/bin/env python3
"""The project's loopback playing server for tests: it speaks the program's framing and message
format (see wire.py), logs users on over TLS, answers round trips and, on request, misbehaves in
scripted ways. It listens on 127.0.0.1 at the given port (0: a free one) and writes
"PORT <number>" as its first output line; later lines report what it saw.

Scripts (--script):
  lobby     log-on 15 answered by 14 (a known user and password, or the guest), or refused
            with the code given by --refuse, or answered late (--late); new members and the
            password change as scenes/logon.py says; round trips 10/11; 16 ends
  echo      every frame body is sent back as it came
  split     sends a frame of --body bytes in 7-byte pieces, then two frames in one write
  length    sends a length word announcing --length bytes, then 16 bytes
  illegal   after the log-on message: two illegal frames, a round-trip request 10, and once
            its answer 11 came, a third illegal frame
  close     closes each connection in order as soon as it is accepted
  silent    accepts and says nothing

After the first accepted log-on of the lobby script (later sessions, such as the client's
reconnection, run none), each --then step runs in order (a step may be
given more than once; steps that only change the room tree, such as media-rooms, run before
that log-on is answered while they lead the list):
  quiet          keep-alives 12 go unanswered from now on (they are answered with 13 until then)
  drop           the connection is closed without a word (after the client's next message, or
                 a second)
  redirect:PORT  message 26 naming 127.0.0.1 and the port
  redirectloop   from now on every accepted log-on, this one too, is answered by message 26
                 naming this server itself (a redirect loop)
  badlength      a frame whose length word announces more than a frame may hold
  flood:N:SIZE   N server chat lines 900 to the client of SIZE characters ("flood K" and dots, K
                 also in the header's last word), each after a type-800 message of SIZE bytes,
                 written as fast as the client takes them; "FLOOD SENT" once all are written
  end            message 27, the end of the connection by the server
  outcome:N      message 18 with the account outcome N in its last header word
  burst:N        N lobby messages in one go: chat lines 900, status records 103 and 104 and user
                 lists 147, 151 and 155 in turn, numbered by their value from 1
  routed         one type-1000 container of each routed sub-type the client knows, and some
                 it does not
  damaged        chat, status, user-list and routed messages whose payloads are cut or lie about
                 their lengths
  wait:SECONDS   a pause
The modules in scenes/ add further steps, message handlers and options (see scenes/__init__.py).
"""

import argparse
import asyncio
import os
import socket
import ssl
import struct
import sys

import scenes
import wire

SERVER_ID = 1
# The routed sub-types a type-1000 container may carry, known ones and others.
ROUTED_KINDS = [1, 10, 11, 12, 13, 14, 16, 17, 18, 21, 28, 30, 35, 36, 37, 38, 41, 43, 151, 152,
                200, 220, 400, 451, 452, 454, 455, 457, 458, 461, 462, 464, 466, 467, 472, 474,
                501, 503, 504, 506, 508, 510, 602, 605, 607, 676, 678, 680, 686, 688, 701, 703,
                800, 804, 805, 806, 9999]
# The lobby messages of a burst, in turn.
BURST_TYPES = [900, 103, 104, 147, 151, 155]
SESSION_KEY = 0x1B873593


def guid_text(raw):
    """The registry text form of a stored identifier: three little-endian words, eight bytes."""
    if len(raw) < 16:
        return '?'
    first, second, third = struct.unpack('<IHH', raw[:8])
    rest = raw[8:16].hex().upper()
    return '{%08X-%04X-%04X-%s-%s}' % (first, second, third, rest[:4], rest[4:])


def status_record(user_id, state):
    """A player-status record carrying a state word: mask, two 16-bit words, user id, state."""
    return struct.pack('<ihhiI', 0x1, 0, 0, user_id, state)


def burst_payload(kind, number):
    """The payload of a lobby message kind as its record reads it: a chat line, status records
    or user lists."""
    if kind == 900:
        return (wire.text('line %d' % number) + struct.pack('<hhhhiiii', 400, 10, 0, 0, 0, 0, 0, 0)
                + wire.text('Server'))
    if kind == 103:
        return status_record(5000 + number, 0x8)
    if kind == 104:
        records = struct.pack('<i', 2) + status_record(5000, 0x8) + status_record(5001, 0x8)
        return struct.pack('<i', len(records)) + records
    ids = struct.pack('<i', 3) + struct.pack('<iii', 5000, 5001, 5002)
    return struct.pack('<i', number) + ids + struct.pack('<ii', 0, 0) + wire.text('members')


def burst_message(number):
    """The burst's message of the number: the lobby messages in turn, each carrying its number."""
    kind = BURST_TYPES[(number - 1) % len(BURST_TYPES)]
    return wire.Message(kind, SERVER_ID, number, burst_payload(kind, number))


# Payloads that are cut short or announce more than they hold.
DAMAGED = [
    (900, struct.pack('<i', 100000) + b'abc'),
    (900, b'\x01'),
    (103, struct.pack('<i', 0x1)),
    (104, struct.pack('<ii', 4, 4001)),
    (147, struct.pack('<i', -1)),
    (151, struct.pack('<i', 1000) + wire.text('x' * 70)),
    (1000, b''),
]


def report(line):
    print(line, flush=True)


# The port the server listens on, once it listens.
LISTENING_PORT = [0]


def redirect_message(port):
    """Message 26: the host text, then the address record (family, port, IPv4, padding)."""
    address = struct.pack('<H', 2) + struct.pack('>H', port) + bytes([127, 0, 0, 1]) + bytes(8)
    return wire.Message(26, SERVER_ID, 0, wire.text('127.0.0.1') + address)


class Session:
    next_id = 5000
    steps_done = False
    # How many of the --then steps ran before the first log-on was answered (the room tree's).
    tree_steps_run = 0
    redirect_loop = False

    def __init__(self, options, reader, writer):
        self.options = options
        self.reader = reader
        self.writer = writer
        self.key = wire.INITIAL_FRAME_KEY
        Session.next_id += 1
        self.user_id = Session.next_id
        self.record = open(options.record, 'ab') if options.record else None
        self.answer_keepalive = True
        self.name = None

    async def read_frame(self):
        word = await self.reader.readexactly(4)
        length = wire.read_length(word)
        if length < 0 or length > wire.MAX_FRAME_BODY:
            raise ValueError('bad length %d' % length)
        body = await self.reader.readexactly(length)
        if self.record:
            self.record.write(word + body)
            self.record.flush()
        return body

    def gone(self):
        """Whether the connection is lost or being closed: nothing more is written into it and
        the steps end, as a playing server's do once a write failed; what the client sent before
        it went is still read (and answered into nothing) up to the connection's end."""
        return self.writer.is_closing()

    async def send(self, message):
        await self.send_raw(wire.frame(message.pack(self.key)))

    async def send_all(self, messages):
        """The messages in one write."""
        await self.send_raw(b''.join(wire.frame(message.pack(self.key)) for message in messages))

    async def send_batches(self, messages, size):
        """The messages the size at a time, each batch in one write, as fast as the client takes
        them; none more once the connection is gone. Answers whether all went out."""
        batch = []
        for message in messages:
            batch.append(message)
            if len(batch) == size:
                await self.send_all(batch)
                batch = []
                if self.gone():
                    return False
        await self.send_all(batch)
        return not self.gone()

    async def send_raw(self, data):
        """Writes the bytes and waits until the client takes them; nothing once the connection
        is gone. asyncio tells the writer of a TLS connection's loss only on the event loop's next
        turn, so each write lets that turn go by: the next one finds the connection gone."""
        if self.gone():
            return
        self.writer.write(data)
        await self.writer.drain()
        await asyncio.sleep(0)

    async def receive_message(self):
        body = await self.read_frame()
        message = wire.Message.unpack(body, self.key)
        if message is None:
            report('ILLEGAL len=%d' % len(body))
        else:
            report('RECEIVED type=%d user=%d value=%d payload=%s' % (
                message.type, message.user_id, message.value, (message.payload or b'').hex()))
        return message

    async def logon(self, message):
        data = wire.Reader(message.payload)
        name = data.text()
        # Behind the name: the version record (20 bytes), the system snapshot (28), 16 zero
        # bytes, the installation identifier (16) and the client kind (4).
        data.at += 20 + 28 + 16
        installation = guid_text(data.data[data.at:data.at + 16])
        data.at += 16 + 4
        password = data.text()
        report('LOGON name=%s installation=%s' % (name, installation))
        # The program switches to its edition's key right after writing the log-on message.
        self.key = wire.EDITION_FRAME_KEY
        refusals = dict(entry.split(':') for entry in self.options.refuse)
        if name in refusals:
            await self.send(wire.Message(int(refusals[name]), SERVER_ID, 0))
            report('REFUSED %s' % refusals[name])
            return
        users = dict(entry.split(':', 1) for entry in self.options.user)
        kind = scenes.logon.logon_kind(self.options, users, name, password)
        if kind == scenes.logon.GUEST and self.options.no_guests:
            await self.send(wire.Message(23, SERVER_ID, 0))
            report('REFUSED 23')
            return None
        if kind == scenes.logon.NEW_MEMBER:
            await self.send(scenes.logon.outcome(1))
            report('NEW MEMBER %s' % name)
            return None
        if kind == scenes.logon.MEMBER and users.get(name) != password:
            await self.send(wire.Message(17, SERVER_ID, 0))
            report('REFUSED 17')
            return
        lateness = dict(entry.split(':') for entry in self.options.late)
        if name in lateness:
            await asyncio.sleep(float(lateness[name]))
        # A scene may give the name the id of its choice (another's old id after a new log-on).
        self.user_id = scenes.ASSIGNED_IDS.get(name, self.user_id)
        if self.options.rooms and not Session.steps_done:
            await self.run_tree_steps()
        limits = struct.pack('<HHHH', 3, 10, 20, 2 | (7 << 4) | (1 << 8))
        # The room the client is to enter: the Main Hall of the room tree, else the root.
        room_to_enter = scenes.rooms.ROOM_TO_ENTER if self.options.rooms else 1
        payload = struct.pack('<ii', self.user_id, room_to_enter) + struct.pack(
            '<IIII', 0, SESSION_KEY, 0, 0) + limits + struct.pack('<ii', 0, 0)
        await self.send(wire.Message(14, SERVER_ID, 1, payload))
        self.key = SESSION_KEY
        report('ACCEPTED %s id=%d' % (name, self.user_id))
        self.name = name
        scenes.CONNECTED.append(self)
        await self.send(wire.Message(10, SERVER_ID, self.user_id))
        for hook in scenes.LOGON_HOOKS:
            await hook(self)
        if Session.redirect_loop:
            await self.send(redirect_message(LISTENING_PORT[0]))
            report('REDIRECTED')
        if Session.steps_done:
            return None
        Session.steps_done = True
        if self.options.rooms:
            # In the room tree the client's requests are answered while the steps run.
            scenes.background(self.run_steps())
            return None
        return await self.run_steps()

    async def run_tree_steps(self):
        """The steps that change the room tree, while they lead the --then list: they run before
        the log-on is answered, since the client asks for the tree as soon as it is in."""
        for step in self.options.then:
            if step.partition(':')[0] not in scenes.TREE_STEPS:
                return
            await self.run_step(step)
            Session.tree_steps_run += 1

    async def run_steps(self):
        for step in self.options.then[Session.tree_steps_run:]:
            if await self.run_step(step) == 'closed' or self.gone():
                return 'closed'
        return None

    async def run_step(self, step):
        """One --then step; 'closed' when the step ended the connection."""
        what, _, argument = step.partition(':')
        report('STEP %s' % step)
        if what == 'quiet':
            self.answer_keepalive = False
        elif what == 'drop':
            # The client's first words after the log-on (its room tree request) are read
            # first, so that the drop, not a write into a closed connection, ends the session.
            try:
                await asyncio.wait_for(self.receive_message(), 1.0)
            except asyncio.TimeoutError:
                pass
            return 'closed'
        elif what == 'redirect':
            await self.send(redirect_message(int(argument)))
        elif what == 'redirectloop':
            Session.redirect_loop = True
            await self.send(redirect_message(LISTENING_PORT[0]))
            report('REDIRECTED')
        elif what == 'flood':
            count, _, size = argument.partition(':')
            # Fifty lines, each behind its ignored message, in a write.
            if not await self.send_batches(self.flood(int(count), int(size or 100)), 100):
                return 'closed'
            report('FLOOD SENT')
        elif what == 'badlength':
            await self.send_raw(wire.length_word(wire.MAX_FRAME_BODY + 1) + bytes(16))
        elif what == 'end':
            await self.send(wire.Message(27, SERVER_ID, 0))
        elif what == 'outcome':
            await self.send(wire.Message(18, SERVER_ID, 0, aux2=int(argument)))
        elif what == 'burst':
            await self.send_all(burst_message(number) for number in range(1, int(argument) + 1))
        elif what == 'routed':
            for kind in ROUTED_KINDS:
                await self.send(wire.Message(1000, SERVER_ID, 0, struct.pack('<i', kind),
                                             sub_type=kind))
        elif what == 'damaged':
            for kind, payload in DAMAGED:
                await self.send(wire.Message(kind, SERVER_ID, 0, payload,
                                             sub_type=13 if kind == 1000 else 0))
        elif what == 'wait':
            await asyncio.sleep(float(argument))
        elif what in scenes.STEPS:
            return await scenes.STEPS[what](self, argument)
        return None

    def flood(self, count, size):
        """The flood step's messages: each chat line 900 of the size behind a type-800 message of
        the size."""
        for number in range(1, count + 1):
            yield wire.Message(800, SERVER_ID, number, bytes(size))
            line = ('flood %d ' % number).ljust(size, '.')
            # Weight, colour, spare, ping, the server line's flags, one recipient.
            yield wire.Message(900, SERVER_ID, self.user_id, wire.text(line) + struct.pack(
                '<hhhhiiii', 400, 15, 0, 0, 0x1000, 1, 0, 0) + wire.text(''), aux2=number)

    async def lobby(self):
        message = await self.receive_message()
        if message is None or message.type != 15:
            # A client begins with its log-on: a connection that begins with anything else,
            # or with a message that cannot be read, is closed, as a playing server does.
            report('NOT A LOG-ON')
            return
        while True:
            if message is not None and await self.lobby_message(message) == 'closed':
                return
            message = await self.receive_message()

    async def lobby_message(self, message):
        if message.type == 15:
            return await self.logon(message)
        if message.type == 12:
            if self.answer_keepalive:
                await self.send(wire.Message(13, SERVER_ID, message.user_id))
        elif message.type == 10:
            await self.send(wire.Message(11, self.user_id, message.user_id))
        elif message.type == 16:
            return 'closed'
        elif message.type in scenes.HANDLERS:
            return await scenes.HANDLERS[message.type](self, message)
        return None

    async def echo(self):
        while True:
            body = await self.read_frame()
            await self.send_raw(wire.frame(body))

    async def split(self):
        data = wire.frame(bytes(k % 251 for k in range(self.options.body)))
        for at in range(0, len(data), 7):
            await self.send_raw(data[at:at + 7])
            await asyncio.sleep(0.001)
        await self.send_raw(wire.frame(b'first') + wire.frame(b'second'))
        await self.reader.read()

    async def length(self):
        await self.send_raw(wire.length_word(self.options.length) + bytes(16))
        await self.reader.read()

    async def illegal(self):
        message = await self.receive_message()
        if message is not None and message.type == 15:
            self.key = wire.EDITION_FRAME_KEY
        garbage = wire.frame(bytes(range(30)))
        await self.send_raw(garbage)
        await self.send_raw(wire.frame(b'short'))
        await self.send(wire.Message(10, SERVER_ID, 4242))
        message = await self.receive_message()
        if message is None or message.type != 11:
            # The request is answered before anything else: a client that does not answer
            # it has nothing more to show here.
            report('NOT A ROUND-TRIP ANSWER')
            return
        await self.send_raw(garbage)
        await self.reader.read()

    async def run(self):
        try:
            if self.options.script == 'close':
                return
            if self.options.script == 'silent':
                await self.reader.read()
            else:
                await getattr(self, self.options.script)()
        except (asyncio.IncompleteReadError, ConnectionError, ValueError, ssl.SSLError):
            pass
        except Exception as error:  # pylint: disable=broad-except
            # A fault of a scene ends the session as a lost connection would; the line says so.
            scenes.report_error(error)
        finally:
            if self in scenes.CONNECTED:
                scenes.CONNECTED.remove(self)
            report('EOF')
            if self.record:
                self.record.close()
            self.writer.close()


def bound_socket(port):
    """A socket bound to the port of 127.0.0.1 (0: a free one), not listening yet. Other sockets
    of this user that say so too may share the port (SO_REUSEPORT): one that holds it while the
    server is down, here or in the test that restarts the server on it."""
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
    sock.bind(('127.0.0.1', port))
    return sock


class Listener:
    """The listening socket: started on a port, stopped (connections are refused meanwhile) and
    started again on the same port, as a server that went down and came back. While it is
    stopped a socket that does not listen keeps the port, so that no other program on the
    machine takes it before the server is back."""

    def __init__(self, options, context):
        self.options = options
        self.context = context
        self.server = None
        self.held = None
        self.port = 0

    async def serve(self, reader, writer):
        await Session(self.options, reader, writer).run()

    async def start(self, port):
        listening = bound_socket(port)
        self.port = listening.getsockname()[1]
        self.server = await asyncio.start_server(self.serve, sock=listening, ssl=self.context)
        if self.held:
            self.held.close()
            self.held = None

    async def stop(self):
        self.held = bound_socket(self.port)
        self.server.close()
        await self.server.wait_closed()


async def end_with_parent():
    """Ends the server once the test that started it has gone: a test program that crashed
    would otherwise leave its server running."""
    parent = os.getppid()
    while os.getppid() == parent:
        await asyncio.sleep(0.5)
    os._exit(0)


async def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--cert', help='PEM certificate; with --key the server speaks TLS')
    parser.add_argument('--key')
    parser.add_argument('--script', default='lobby',
                        choices=['lobby', 'echo', 'split', 'length', 'illegal', 'close',
                                 'silent'])
    parser.add_argument('--user', action='append', default=[], help='NAME:PASSWORD')
    parser.add_argument('--refuse', action='append', default=[], help='NAME:CODE')
    parser.add_argument('--late', action='append', default=[], help='NAME:SECONDS')
    parser.add_argument('--body', type=int, default=100000)
    parser.add_argument('--length', type=int, default=0x40001)
    parser.add_argument('--record', help='file that receives every frame as it arrived')
    parser.add_argument('--then', action='append', default=[],
                        help='a step after an accepted log-on (see above)')
    for add_options in scenes.OPTIONS:
        add_options(parser)
    options = parser.parse_args()

    context = None
    if options.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)

    listener = Listener(options, context)
    scenes.LISTENER[0] = listener
    await listener.start(options.port)
    LISTENING_PORT[0] = listener.port
    report('PORT %d' % LISTENING_PORT[0])
    # Held, so that the task is not collected while it waits.
    watch = asyncio.create_task(end_with_parent())
    await asyncio.Event().wait()


if __name__ == '__main__':
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    scenes.load_all()
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
