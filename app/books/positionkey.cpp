/*
 * Packs a chess position into a variable-length byte key, unpacks it again and hashes it. Encoding
 * writes the squares as a bit stream behind the header byte, then ORs the castling and en-passant
 * fields into the low bits of the last byte, and finally stores the length in the header. Decoding
 * takes the fields from the last byte first and then reads the stream. The hash covers the whole
 * key and steers the tree's node walk, so changing the packing or the hash would make existing
 * records unreachable.
 */
#include "app/books/positionkey.h"

#include "app/chess/position.h"

#include <array>
#include <cstring>

namespace {

// Hash adds one entry per key nibble. The values belong to the stored format, because a different
// hash would lead to a different tree node.
constexpr std::array<std::uint32_t, 64> kT64 = {
    0x3100D2BF, 0x3118E3DE, 0x34AB1372, 0x2807A847, 0x1633F566, 0x2143B359, 0x26D56488, 0x3B9E6F59,
    0x37755656, 0x3089CA7B, 0x18E92D85, 0x0CD0E9D8, 0x1A9E3B54, 0x3EAA902F, 0x0D9BFAAE, 0x2F32B45B,
    0x31ED6102, 0x3D3C8398, 0x146660E3, 0x0F8D4B76, 0x02C77A5F, 0x146C8799, 0x1C47F51F, 0x249F8F36,
    0x24772043, 0x1FBC1E4D, 0x1E86B3FA, 0x37DF36A6, 0x16ED30E4, 0x02C3148E, 0x216E5929, 0x0636B34E,
    0x317F9F56, 0x15F09D70, 0x131026FB, 0x38C784B1, 0x29AC3305, 0x2B485DC5, 0x3C049DDC, 0x35A9FBCD,
    0x31D5373B, 0x2B246799, 0x0A2923D3, 0x08A96E9D, 0x30031A9F, 0x08F525B5, 0x33611C06, 0x2409DB98,
    0x0CA4FEB2, 0x1000B71E, 0x30566E32, 0x39447D31, 0x194E3752, 0x08233A95, 0x0F38FE36, 0x29C7CD57,
    0x0F7B3A39, 0x328E8A16, 0x1E7D1388, 0x0FBA78F5, 0x274C7E7C, 0x1E8BE65C, 0x2FA0B0BB, 0x1EB6C371};

// T16[k] = 61 - 4k.
constexpr std::uint16_t T16(int k) {
    return static_cast<std::uint16_t>(61 - 4 * k);
}

// A square code: length significant bits, right-aligned in bits. No code is the start of another,
// so a reader needs no separators; piece numbers p and p + 8 differ in the last bit for p from 1
// to 6.
struct PieceCode {
    std::uint8_t bits;
    std::uint8_t length;
};

// The codes of the piece numbers 0-15 (0 and the unused numbers 7, 8 and 15 are empty squares).
constexpr PieceCode kPieceCodes[16] = {{0, 1},       {0b100000, 6}, {0b100010, 6}, {0b10010, 5},
                                       {0b10100, 5}, {0b10110, 5},  {0b110, 3},    {0, 1},
                                       {0, 1},       {0b100001, 6}, {0b100011, 6}, {0b10011, 5},
                                       {0b10101, 5}, {0b10111, 5},  {0b111, 3},    {0, 1}};

PieceCode CodeOf(int piece) {
    return kPieceCodes[piece & 15];
}

// Writes bits most significant bit first from byte 1 of a key on, a byte at a time; Flush
// writes the bits of a byte not yet full.
class BitWriter {
public:
    explicit BitWriter(std::uint8_t* key) : key_(key) {}

    void Put(std::uint32_t bits, int length) {
        // The value must fit in length bits. Writing 110, 0 and 10010 collects nine bits: the byte
        // 11001001 goes out and one 0 stays pending.
        pending_ = (pending_ << length) | bits;
        pendingBits_ += length;
        used_ += length;
        while (pendingBits_ >= 8) {
            pendingBits_ -= 8;
            key_[next_++] = static_cast<std::uint8_t>(pending_ >> pendingBits_);
        }
        pending_ &= (1u << pendingBits_) - 1;
    }
    // Leaves next_ alone and assigns the byte, so it has to run before the trailing fields are
    // ORed in; the unused low bits come out as 0.
    void Flush() const {
        if (pendingBits_ > 0)
            key_[next_] = static_cast<std::uint8_t>(pending_ << (8 - pendingBits_));
    }
    // Bits taken in the byte the next bit goes to.
    int BitsInCurrentByte() const { return used_ % 8; }
    // Index of the byte the next bit goes to.
    int CurrentByte() const { return 1 + used_ / 8; }

private:
    std::uint8_t* key_;
    std::uint32_t pending_ = 0;
    int pendingBits_ = 0;
    int next_ = 1;
    int used_ = 0;
};

// Reads bits back, most significant first, from byte 1 up to the key's length.
class BitReader {
public:
    // The limit takes in low bits that may hold trailing fields, so callers must stop by count.
    BitReader(const std::uint8_t* key, int length) : key_(key), limit_((length - 1) * 8) {}

    bool Get(int& bit) {
        if (used_ >= limit_)
            return false;
        bit = (key_[1 + used_ / 8] >> (7 - used_ % 8)) & 1;
        ++used_;
        return true;
    }

private:
    const std::uint8_t* key_;
    int limit_;
    int used_ = 0;
};

// The piece number of the next square code; false at the end of the key or for a pattern that
// is no code.
bool ReadPiece(BitReader& reader, int& piece) {
    int code = 0;
    for (int length = 1; length <= 6; ++length) {
        int bit = 0;
        if (!reader.Get(bit))
            return false;
        code = (code << 1) | bit;
        // Numbers 7, 8 and 15 share the code of 0 and are left out, so that pattern is read as 0.
        for (int candidate : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
            const PieceCode c = CodeOf(candidate);
            if (c.length == length && c.bits == code) {
                piece = candidate;
                return true;
            }
        }
    }
    return false;
}

int ReadBits(BitReader& reader, int length) {
    int value = 0;
    for (int i = 0; i < length; ++i) {
        int bit = 0;
        // Past the end of the key, bit keeps its 0, so missing bits read as zeros.
        reader.Get(bit);
        value = (value << 1) | bit;
    }
    return value;
}

// Appends the castling and en-passant fields and answers the number of bytes opened.
int PutTrailingFields(const ChessPosition& position, BitWriter& writer, std::uint8_t* key) {
    const int castling = position.castlingRights & 15;
    const int enPassant = position.enPassantFile;
    const int fieldBits = (castling != 0 ? 4 : 0) + (enPassant != 0 ? 3 : 0);
    int last = writer.CurrentByte();
    if (fieldBits == 0)
        return last + 1;
    // Fields are not divided between bytes. With 3 stream bits used, castling alone fits (3 + 4 =
    // 7), while castling plus en passant (3 + 7 = 10) opens another byte.
    if (writer.BitsInCurrentByte() + fieldBits > 8)
        ++last;
    if (castling != 0) {
        key[0] |= PositionKey::kHasCastling;
        key[last] |= static_cast<std::uint8_t>(castling);
    }
    if (enPassant != 0) {
        key[0] |= PositionKey::kHasEnPassant;
        // Files 1-8 are stored as 0-7 to fit three bits; the field moves down to bit 0 when no
        // castling field lies below it.
        key[last] |= static_cast<std::uint8_t>((enPassant - 1) << (castling != 0 ? 4 : 0));
    }
    return last + 1;
}

void PutSquares(const ChessPosition& position, BitWriter& writer) {
    for (int square = 0; square < 64; ++square) {
        const PieceCode code = CodeOf(position.board[square]);
        writer.Put(code.bits, code.length);
    }
}

void PutRookFiles(const ChessPosition& position, BitWriter& writer, std::uint8_t* key) {
    std::uint8_t square = 0;
    // Squares are numbered file by file (a1 = 0, a2 = 1), so dividing by 8 gives the file. The
    // order of the four must match DecodeKeyWithVariant.
    writer.Put(position.GetWhiteShortRookStart(square) / 8, 3);
    writer.Put(position.GetWhiteLongRookStart(square) / 8, 3);
    writer.Put(position.GetBlackShortRookStart(square) / 8, 3);
    writer.Put(position.GetBlackLongRookStart(square) / 8, 3);
    key[0] |= PositionKey::kHasRookFiles;
}

// The key's length: every byte opened, without a last byte that holds neither stream bits nor
// fields unless the classical variant keeps it.
int FinishLength(std::uint8_t* key, int opened, const BitWriter& writer, bool keepEmptyByte) {
    const bool hasFields = (key[0] & (PositionKey::kHasCastling | PositionKey::kHasEnPassant)) != 0;
    int length = opened;
    // Sixty-four empty squares fill bytes 1 to 8 exactly: opened is 10, and the length becomes 9,
    // or stays 10 when the empty byte is kept.
    if (!hasFields && writer.BitsInCurrentByte() == 0 && !keepEmptyByte)
        --length;
    key[0] |= static_cast<std::uint8_t>(length);
    return length;
}

void ReadTrailingFields(ChessPosition& position, const std::uint8_t* key, int length) {
    const std::uint8_t last = key[length - 1];
    const bool castling = (key[0] & PositionKey::kHasCastling) != 0;
    const bool enPassant = (key[0] & PositionKey::kHasEnPassant) != 0;
    position.castlingRights = castling ? static_cast<std::uint8_t>(last & 15) : 0;
    if (enPassant)
        position.enPassantFile = static_cast<std::uint8_t>(((last >> (castling ? 4 : 0)) & 7) + 1);
    else
        position.enPassantFile = 0;
}

void ReadSquares(ChessPosition& position, BitReader& reader) {
    for (int square = 0; square < 64; ++square) {
        int piece = 0;
        if (!ReadPiece(reader, piece))
            return;
        position.board[square] = static_cast<std::uint8_t>(piece);
    }
}

int StartDecoding(ChessPosition& position, const std::uint8_t* key) {
    // Cleared first, so a key that is too short, or ends early in ReadSquares, leaves the
    // remaining squares empty.
    position.board.Clear();
    const int length = PositionKey::LengthOf(key);
    if (length < PositionKey::kMinLength)
        return 0;
    ReadTrailingFields(position, key, length);
    return length;
}

} // namespace

namespace PositionKey {

// The index carries over from nibble to nibble, so their order matters. For a first byte 0x10,
// nibble 0 gives 61 and picks entry 61; nibble 1 adds 57, and 118 & 63 picks entry 54.
std::uint32_t Hash(const std::uint8_t* key) {
    std::uint16_t index = 0;
    std::uint32_t hash = 0;
    const int length = LengthOf(key);
    for (int i = 0; i < length; ++i) {
        const std::uint8_t c = key[i];
        index = static_cast<std::uint16_t>(index + T16(c & 15));
        hash += kT64[index & 63];
        index = static_cast<std::uint16_t>(index + T16(c >> 4));
        hash += kT64[index & 63];
    }
    return hash;
}

} // namespace PositionKey

int EncodeKeyWithVariant(const ChessPosition& position, std::uint8_t* out) {
    // Header flags and trailing fields are ORed into the buffer, so it has to start as zeros.
    std::memset(out, 0, PositionKey::kMaxLength);
    BitWriter writer(out);
    PutSquares(position, writer);
    if (position.GetVariant() == Variant::kChess960)
        PutRookFiles(position, writer, out);
    writer.Flush();
    const int opened = PutTrailingFields(position, writer, out);
    FinishLength(out, opened, writer, position.GetVariant() == Variant::kClassical);
    return 0;
}

int EncodeKeyWithSide(const ChessPosition& position, std::uint8_t* out) {
    std::memset(out, 0, PositionKey::kMaxLength);
    BitWriter writer(out);
    // The side bit leads and shifts the whole square stream by one bit, so the two key forms are
    // not interchangeable.
    writer.Put(position.IsBlackToMove() ? 1 : 0, 1);
    PutSquares(position, writer);
    writer.Flush();
    const int opened = PutTrailingFields(position, writer, out);
    FinishLength(out, opened, writer, false);
    return 0;
}

int DecodeKeyWithVariant(ChessPosition& position, const std::uint8_t* key) {
    const int length = StartDecoding(position, key);
    if (length == 0)
        return 1;
    BitReader reader(key, length);
    position.SetSideToMove(0);
    ReadSquares(position, reader);
    if (key[0] & PositionKey::kHasRookFiles) {
        position.SetWhiteShortRookStart(static_cast<std::uint8_t>(ReadBits(reader, 3) * 8));
        position.SetWhiteLongRookStart(static_cast<std::uint8_t>(ReadBits(reader, 3) * 8));
        // Adding 7 moves from rank 1 to rank 8: file 7 gives 56 (h1) for White and 63 (h8) for
        // Black.
        position.SetBlackShortRookStart(static_cast<std::uint8_t>(ReadBits(reader, 3) * 8 + 7));
        position.SetBlackLongRookStart(static_cast<std::uint8_t>(ReadBits(reader, 3) * 8 + 7));
    }
    // Needs the filled board, and has to precede the king starts, which copy the squares it finds.
    position.FindKings();
    if (position.GetVariant() == Variant::kChess960) {
        position.SetWhiteKingStart(position.whiteKingSquare);
        position.SetBlackKingStart(position.blackKingSquare);
    }
    return 0;
}

int DecodeKeyWithSide(ChessPosition& position, const std::uint8_t* key) {
    const int length = StartDecoding(position, key);
    if (length == 0)
        return 1;
    BitReader reader(key, length);
    position.SetSideToMove(ReadBits(reader, 1));
    ReadSquares(position, reader);
    position.FindKings();
    return 0;
}
