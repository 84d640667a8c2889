"""The playing server's wire format, written apart from the program's C++ so that each checks
the other: the byte scrambler, the frame-length word, the message body with its seed word and
check byte, and the payload primitives."""

import struct

MASK32 = 0xFFFFFFFF
MIX_MASK = 0x9E377900
TAIL_MIX = (0x5C, 0xA3, 0x3A)

FRAME_LENGTH_KEY = 0x6A09E667
CHECK_KEY = 0x3C6EF372
CHECK_START = 0x5A
INITIAL_FRAME_KEY = 0x41524458
EDITION_FRAME_KEY = 0x58314E32
HEADER_LENGTH = 24
SCRAMBLED_LENGTH = 50
MAX_FRAME_BODY = 0x40000


def _make_tables():
    state = 0x2545F491

    def following():
        nonlocal state
        state ^= (state << 13) & MASK32
        state ^= state >> 17
        state ^= (state << 5) & MASK32
        return state

    forward = []
    for _ in range(16):
        table = list(range(256))
        for v in range(255, 0, -1):
            other = following() % (v + 1)
            table[v], table[other] = table[other], table[v]
        forward.append(table)
    inverse = []
    for table in forward:
        back = [0] * 256
        for v, s in enumerate(table):
            back[s] = v
        inverse.append(back)
    words = [following() for _ in range(256)]
    groups = [(a, b, c, 6 - a - b - c) for a in range(4) for b in range(4) for c in range(4)
              if a != b and a != c and b != c]
    return forward, inverse, words, groups


FORWARD, INVERSE, WORDS, GROUPS = _make_tables()


def _rotr8(v, n):
    n %= 8
    return ((v >> n) | (v << ((8 - n) % 8))) & 0xFF


def _rotl8(v, n):
    n %= 8
    return ((v << n) | (v >> ((8 - n) % 8))) & 0xFF


def _rotl32(v, n):
    return ((v << n) | (v >> (32 - n))) & MASK32


def _rotr32(v, n):
    return ((v >> n) | (v << (32 - n))) & MASK32


class Scrambler:
    def __init__(self, key):
        self.key = key & MASK32
        self.selector = self.key & 15
        self.mix = self.key & 0xFF

    def byte(self, b):
        return FORWARD[self.selector][_rotr8(b, self.selector) ^ self.mix]

    def unbyte(self, b):
        return _rotl8(INVERSE[self.selector][b] ^ self.mix, self.selector)

    def _index(self, i):
        return (i * 157 + (self.key >> 8) + (self.key >> 24)) & 0xFF

    def _word(self, word, index):
        word = _rotl32(word ^ WORDS[index], index % 31 + 1)
        ins = word.to_bytes(4, 'little')
        order = GROUPS[index % 24]
        return int.from_bytes(bytes(self.byte(ins[order[k]]) for k in range(4)), 'little')

    def _unword(self, word, index):
        outs = word.to_bytes(4, 'little')
        order = GROUPS[index % 24]
        ins = [0] * 4
        for k in range(4):
            ins[order[k]] = self.unbyte(outs[k])
        return _rotr32(int.from_bytes(bytes(ins), 'little'), index % 31 + 1) ^ WORDS[index]

    def scramble(self, data):
        data = bytearray(data)
        words = len(data) // 4
        previous = self.key
        for i in range(words):
            plain = int.from_bytes(data[4 * i:4 * i + 4], 'little')
            scrambled = self._word(plain, self._index(i)) ^ previous
            data[4 * i:4 * i + 4] = scrambled.to_bytes(4, 'little')
            previous = scrambled
        for j in range(len(data) % 4):
            data[4 * words + j] = self.byte(data[4 * words + j] ^ TAIL_MIX[j])
        return bytes(data)

    def unscramble(self, data):
        data = bytearray(data)
        words = len(data) // 4
        for j in range(len(data) % 4):
            data[4 * words + j] = self.unbyte(data[4 * words + j]) ^ TAIL_MIX[j]
        previous = self.key
        for i in range(words):
            scrambled = int.from_bytes(data[4 * i:4 * i + 4], 'little')
            data[4 * i:4 * i + 4] = self._unword(scrambled ^ previous, self._index(i)).to_bytes(
                4, 'little')
            previous = scrambled
        return bytes(data)


LENGTH_SCRAMBLER = Scrambler(FRAME_LENGTH_KEY)


def length_word(length):
    """The 4 bytes in front of a body of the length (negative lengths as their 32-bit form)."""
    return LENGTH_SCRAMBLER.scramble((length & MASK32).to_bytes(4, 'little'))


def frame(body):
    return length_word(len(body)) + body


def read_length(word):
    return struct.unpack('<i', LENGTH_SCRAMBLER.unscramble(word))[0]


def check_byte(serial, header_length, type_, sub_type, user_id, value):
    fields = struct.pack('<IBHHII', serial & MASK32, header_length, type_, sub_type,
                         user_id & MASK32, value & MASK32)
    scrambler = Scrambler(CHECK_KEY)
    c = CHECK_START
    for b in fields:
        c = scrambler.byte(c ^ b)
    return c


class Message:
    counter = 0x7000

    def __init__(self, type_=0, user_id=0, value=0, payload=None, sub_type=0, aux=0, aux2=0,
                 serial=None):
        if serial is None:
            Message.counter += 1
            serial = Message.counter
        self.serial = serial
        self.type = type_
        self.sub_type = sub_type
        self.aux = aux
        self.user_id = user_id
        self.value = value
        self.aux2 = aux2
        self.payload = payload

    def pack(self, key):
        seed = Scrambler(key).scramble(struct.pack('<I', self.serial & MASK32))
        head = struct.pack('<BBHHHiii', HEADER_LENGTH,
                           check_byte(self.serial, HEADER_LENGTH, self.type, self.sub_type,
                                      self.user_id, self.value),
                           self.type, self.sub_type, self.aux, self.user_id, self.value,
                           self.aux2)
        if self.payload is not None:
            head += struct.pack('<I', len(self.payload)) + self.payload
        n = min(len(head), SCRAMBLED_LENGTH)
        scrambler = Scrambler((key + self.serial) & MASK32)
        return seed + scrambler.scramble(head[:n]) + head[n:]

    @staticmethod
    def unpack(body, key):
        """The message of the body, or None when it is not a valid one."""
        if len(body) < HEADER_LENGTH or len(body) > 0x100000:
            return None
        serial = struct.unpack('<I', Scrambler(key).unscramble(body[:4]))[0]
        n = min(len(body) - 4, SCRAMBLED_LENGTH)
        rest = Scrambler((key + serial) & MASK32).unscramble(body[4:4 + n]) + body[4 + n:]
        header_length, check, type_, sub_type, aux, user_id, value, aux2 = struct.unpack(
            '<BBHHHiii', rest[:20])
        if header_length < 24 or header_length > 60:
            return None
        if check != check_byte(serial, header_length, type_, sub_type, user_id, value):
            return None
        payload = None
        at = header_length - 4
        if at < len(rest):
            payload = b''
            if len(rest) - at >= 4:
                p = struct.unpack('<i', rest[at:at + 4])[0]
                if 1 <= p <= len(rest) - at - 4:
                    payload = rest[at + 4:at + 4 + p]
        return Message(type_, user_id, value, payload, sub_type, aux, aux2, serial)


class Reader:
    """Reads payload fields; values missing at the end read as 0 and texts as empty."""

    def __init__(self, data):
        self.data = data or b''
        self.at = 0

    def int32(self):
        if self.at + 4 > len(self.data):
            self.at = len(self.data)
            return 0
        value = struct.unpack_from('<i', self.data, self.at)[0]
        self.at += 4
        return value

    def text(self):
        n = self.int32()
        if n < 0 or self.at + n > len(self.data):
            return ''
        value = self.data[self.at:self.at + n].decode('latin-1')
        self.at += n
        return value


def text(value):
    raw = value.encode('latin-1')
    return struct.pack('<i', len(raw)) + raw
